#include "platform/engine/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutFields.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// How one kind of node is made and which fields of its own it reads.
struct Kind {
    const char* type;
    std::function<Node*()> create;
    std::function<void(Node*, LayoutFields&)> apply;
};

void noFields(Node*, LayoutFields&) {}

template <typename T>
std::function<void(Node*, LayoutFields&)> fieldsOf(void (*apply)(T*, LayoutFields&)) {
    return [apply](Node* node, LayoutFields& f) { apply(static_cast<T*>(node), f); };
}

void applyImageView(ui::ImageView* v, LayoutFields& f) {
    std::string path;
    if (f.text("image", path)) v->loadTexture(path);
}

void applyButton(ui::Button* b, LayoutFields& f) {
    std::string s;
    if (f.text("normal", s)) b->loadTextureNormal(s);
    if (f.text("pressed", s)) b->loadTexturePressed(s);
    if (f.text("disabled", s)) b->loadTextureDisabled(s);
    if (f.text("title", s)) b->setTitleText(s);
    if (f.text("titleFont", s)) b->setTitleFontName(s);
    float size = 0;
    if (f.number("titleSize", size)) b->setTitleFontSize(size);
    Color3B colour;
    if (f.color3("titleColor", colour)) b->setTitleColor(colour);
}

void applyText(ui::Text* t, LayoutFields& f) {
    std::string s;
    if (f.text("text", s)) t->setString(s);
    if (f.text("font", s)) t->setFontName(s);
    float size = 0;
    if (f.number("fontSize", size)) t->setFontSize(size);
    Color4B colour;
    if (f.color4("textColor", colour)) t->setTextColor(colour);
    Size area;
    if (f.size("areaSize", area)) t->setTextAreaSize(area);
}

void applyTextBMFont(ui::TextBMFont* t, LayoutFields& f) {
    std::string s;
    if (f.text("fnt", s)) t->setFntFile(s);
    if (f.text("text", s)) t->setString(s);
}

void applyTextField(ui::TextField* t, LayoutFields& f) {
    std::string s;
    if (f.text("text", s)) t->setString(s);
    if (f.text("placeholder", s)) t->setPlaceHolder(s);
    if (f.text("font", s)) t->setFontName(s);
    float size = 0;
    if (f.number("fontSize", size)) t->setFontSize(size);
    int length = 0;
    if (f.integer("maxLength", length, 0)) t->setMaxLength(length);
}

void applyLoadingBar(ui::LoadingBar* b, LayoutFields& f) {
    std::string s;
    if (f.text("image", s)) b->loadTexture(s);
    float percent = 0;
    if (f.number("percent", percent)) b->setPercent(percent);
    bool scale9 = false;
    if (f.boolean("scale9", scale9)) b->setScale9Enabled(scale9);
    ui::LoadingBar::Direction direction = ui::LoadingBar::Direction::Left;
    if (f.choice("direction", direction,
                 {{"left", ui::LoadingBar::Direction::Left}, {"right", ui::LoadingBar::Direction::Right}})) {
        b->setDirection(direction);
    }
}

void applySlider(ui::Slider* s, LayoutFields& f) {
    std::string path;
    if (f.text("bar", path)) s->loadBarTexture(path);
    if (f.text("progressBar", path)) s->loadProgressBarTexture(path);
    if (f.text("ball", path)) s->loadSlidBallTextureNormal(path);
    int percent = 0;
    if (f.integer("percent", percent, 0, 100)) s->setPercent(percent);
}

void applyPanel(ui::Layout* l, LayoutFields& f) {
    bool clipping = false;
    if (f.boolean("clipping", clipping)) l->setClippingEnabled(clipping);
}

void applyScrollView(ui::ScrollView* v, LayoutFields& f) {
    applyPanel(v, f);
    using D = ui::ScrollView::Direction;
    D direction = D::Vertical;
    if (f.choice("direction", direction,
                 {{"none", D::None},
                  {"vertical", D::Vertical},
                  {"horizontal", D::Horizontal},
                  {"both", D::Both}})) {
        v->setDirection(direction);
    }
    Size inner;
    if (f.size("innerSize", inner)) v->setInnerContainerSize(inner);
}

void applySprite(Sprite* sprite, LayoutFields& f) {
    std::string s;
    if (f.text("image", s)) sprite->setTexture(s);
    if (f.text("frame", s)) sprite->setSpriteFrame(s);
    bool flip = false;
    if (f.boolean("flipX", flip)) sprite->setFlippedX(flip);
    if (f.boolean("flipY", flip)) sprite->setFlippedY(flip);
}

// The particle system node is not part of the engine yet: a plain node stands in, and its
// fields are read (so layouts may carry them) but not used.
void applyParticle(Node*, LayoutFields& f) {
    std::string file;
    bool active = false;
    f.text("file", file);
    f.boolean("active", active);
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = {
        {"node", [] { return Node::create(); }, noFields},
        {"sprite", [] { return Sprite::create(); }, fieldsOf(applySprite)},
        {"panel", [] { return ui::Layout::create(); }, fieldsOf(applyPanel)},
        {"imageView", [] { return ui::ImageView::create(); }, fieldsOf(applyImageView)},
        {"button", [] { return ui::Button::create(); }, fieldsOf(applyButton)},
        {"text", [] { return ui::Text::create(); }, fieldsOf(applyText)},
        {"textBMFont", [] { return ui::TextBMFont::create(); }, fieldsOf(applyTextBMFont)},
        {"textField", [] { return ui::TextField::create(); }, fieldsOf(applyTextField)},
        {"loadingBar", [] { return ui::LoadingBar::create(); }, fieldsOf(applyLoadingBar)},
        {"slider", [] { return ui::Slider::create(); }, fieldsOf(applySlider)},
        {"scrollView", [] { return ui::ScrollView::create(); }, fieldsOf(applyScrollView)},
        {"listView", [] { return ui::ListView::create(); }, fieldsOf(applyScrollView)},
        {"particle", [] { return Node::create(); }, applyParticle},
    };
    return list;
}

const Kind* findKind(const std::string& type) {
    for (const Kind& k : kinds()) {
        if (type == k.type) return &k;
    }
    return nullptr;
}

void applyCommon(Node* node, LayoutFields& f) {
    std::string name;
    if (f.text("name", name)) node->setName(name);
    int i = 0;
    if (f.integer("tag", i)) node->setTag(i);
    if (f.integer("z", i)) node->setLocalZOrder(i);
    Vec2 v;
    if (f.pair("position", v)) node->setPosition(v);
    if (f.pair("anchor", v)) node->setAnchorPoint(v);
    Size size;
    if (f.size("size", size)) node->setContentSize(size);
    if (f.scale("scale", v)) node->setScale(v.x, v.y);
    float rotation = 0;
    if (f.number("rotation", rotation)) node->setRotation(rotation);
    bool flag = false;
    if (f.boolean("visible", flag)) node->setVisible(flag);
    Color3B colour;
    if (f.color3("color", colour)) node->setColor(colour);
    if (f.integer("opacity", i, 0, 255)) node->setOpacity(static_cast<uint8_t>(i));
    if (f.boolean("cascadeColor", flag)) node->setCascadeColorEnabled(flag);
    if (f.boolean("cascadeOpacity", flag)) node->setCascadeOpacityEnabled(flag);
}

void applyWidget(ui::Widget* w, LayoutFields& f) {
    bool flag = false;
    if (f.boolean("touchEnabled", flag)) w->setTouchEnabled(flag);
    if (f.boolean("enabled", flag)) w->setEnabled(flag);
    if (f.boolean("swallowTouches", flag)) w->setSwallowTouches(flag);
}

// Deep enough for any screen; a deeper tree is taken for a runaway file.
constexpr int kMaxDepth = 64;

// Builds the node described at `where`; null with the fault set on failure. The nodes made
// are autoreleased, so a tree abandoned half-way is freed with the pool.
Node* buildNode(const Json& value, const std::string& where, int depth, std::string& fault,
                std::set<std::string>& names) {
    LayoutFields f(value, where, fault);
    if (!value.IsObject()) {
        f.fail("", "expected an object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        f.fail("", "nested deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    std::string type = "node";
    f.text("type", type);
    const Kind* kind = findKind(type);
    if (!kind) {
        f.fail("type", "unknown kind \"" + type + "\"");
        return nullptr;
    }
    Node* node = kind->create();
    // The kind's own fields first: a picture or a text sets a size that an explicit "size"
    // then overrides.
    kind->apply(node, f);
    applyCommon(node, f);
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) applyWidget(widget, f);
    const Json* children = f.array("children");
    f.finish();
    if (!f.ok()) return nullptr;
    if (!node->getName().empty()) names.insert(node->getName());
    if (!children) return node;
    // A scroll view's content goes into its inner container.
    auto* scroll = dynamic_cast<ui::ScrollView*>(node);
    Node* holder = scroll ? scroll->getInnerContainer() : node;
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        Node* child = buildNode((*children)[i], where + "/children[" + std::to_string(i) + "]", depth + 1,
                                fault, names);
        if (!child) return nullptr;
        holder->addChild(child);
    }
    return node;
}

bool readKeyframe(const Json& value, const std::string& where, TimelineTrack::Property property,
                  TimelineKeyframe& out, std::string& fault) {
    LayoutFields f(value, where, fault);
    if (!f.integer("frame", out.frame, 0)) {
        if (f.ok()) f.fail("frame", "missing");
        return false;
    }
    bool present = false;
    switch (property) {
        case TimelineTrack::Property::Position:
            present = f.pair("value", out.value);
            break;
        case TimelineTrack::Property::Scale:
            present = f.scale("value", out.value);
            break;
        case TimelineTrack::Property::Rotation:
            present = f.number("value", out.value.x);
            break;
        case TimelineTrack::Property::Opacity: {
            int opacity = 0;
            present = f.integer("value", opacity, 0, 255);
            out.value.x = static_cast<float>(opacity);
            break;
        }
        case TimelineTrack::Property::Visible: {
            bool visible = false;
            present = f.boolean("value", visible);
            out.value.x = visible ? 1.0f : 0.0f;
            break;
        }
    }
    if (!present && f.ok()) f.fail("value", "missing");
    f.finish();
    return f.ok();
}

bool readTrack(const Json& value, const std::string& where, const std::set<std::string>& names,
               TimelineTrack& track, int& lastFrame, std::string& fault) {
    LayoutFields f(value, where, fault);
    if (!f.text("node", track.nodeName)) {
        if (f.ok()) f.fail("node", "missing");
        return false;
    }
    using P = TimelineTrack::Property;
    if (!f.choice("property", track.property,
                  {{"position", P::Position},
                   {"visible", P::Visible},
                   {"scale", P::Scale},
                   {"opacity", P::Opacity},
                   {"rotation", P::Rotation}})) {
        if (f.ok()) f.fail("property", "missing");
        return false;
    }
    const Json* frames = f.array("frames");
    f.finish();
    if (!f.ok()) return false;
    if (!names.count(track.nodeName)) {
        f.fail("node", "no node named \"" + track.nodeName + "\" in the layout");
        return false;
    }
    if (!frames) return true;
    for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
        TimelineKeyframe key;
        if (!readKeyframe((*frames)[i], where + ".frames[" + std::to_string(i) + "]", track.property, key,
                          fault)) {
            return false;
        }
        if (!track.keyframes.empty() && key.frame <= track.keyframes.back().frame) {
            f.fail("frames", "frames must rise");
            return false;
        }
        lastFrame = std::max(lastFrame, key.frame);
        track.keyframes.push_back(key);
    }
    return true;
}

// The timeline section; an absent section is an empty timeline.
Timeline* readTimeline(const Json* value, const std::set<std::string>& names, const std::string& source,
                       std::string& fault) {
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
    int duration = -1;
    int lastFrame = 0;
    if (value) {
        LayoutFields f(*value, "timeline", fault);
        f.integer("duration", duration, 0);
        const Json* list = f.array("animations");
        const Json* trackList = f.array("tracks");
        f.finish();
        if (!f.ok()) return nullptr;
        for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
            LayoutFields a((*list)[i], "timeline.animations[" + std::to_string(i) + "]", fault);
            TimelineAnimation animation;
            if (!a.text("name", animation.name) || animation.name.empty()) a.fail("name", "missing");
            if (!a.integer("start", animation.startFrame, 0)) a.fail("start", "missing");
            if (!a.integer("end", animation.endFrame, 0)) a.fail("end", "missing");
            a.finish();
            if (!a.ok()) return nullptr;
            if (animation.endFrame < animation.startFrame) {
                a.fail("end", "before the start");
                return nullptr;
            }
            for (const TimelineAnimation& other : animations) {
                if (other.name == animation.name) {
                    a.fail("name", "\"" + animation.name + "\" given twice");
                    return nullptr;
                }
            }
            lastFrame = std::max(lastFrame, animation.endFrame);
            animations.push_back(animation);
        }
        for (rapidjson::SizeType i = 0; trackList && i < trackList->Size(); ++i) {
            TimelineTrack track;
            if (!readTrack((*trackList)[i], "timeline.tracks[" + std::to_string(i) + "]", names, track,
                           lastFrame, fault)) {
                return nullptr;
            }
            tracks.push_back(std::move(track));
        }
        if (duration >= 0 && duration < lastFrame) {
            f.fail("duration",
                   "shorter than its animations and keyframes (" + std::to_string(lastFrame) + ")");
            return nullptr;
        }
    }
    return Timeline::create(duration >= 0 ? duration : lastFrame, std::move(animations), std::move(tracks),
                            source);
}

struct Parsed {
    Node* root = nullptr;
    Timeline* timeline = nullptr;
};

// Parses a whole file: the tree and the timeline. Both are checked whichever is wanted, so a
// file is either good for every call or for none.
bool parse(const std::string& text, const std::string& source, Parsed& out) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        log("LayoutLoader: \"%s\" is malformed: %s at offset %zu", source.c_str(),
            rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return false;
    }
    std::string fault;
    LayoutFields top(doc, "file", fault);
    const Json* rootValue = top.object("root");
    const Json* timelineValue = top.object("timeline");
    top.finish();
    if (top.ok() && !rootValue) top.fail("root", "missing");
    std::set<std::string> names;
    Node* root = top.ok() ? buildNode(*rootValue, "root", 0, fault, names) : nullptr;
    Timeline* timeline = root ? readTimeline(timelineValue, names, source, fault) : nullptr;
    if (!root || !timeline) {
        log("LayoutLoader: \"%s\" is malformed: %s", source.c_str(), fault.c_str());
        return false;
    }
    out.root = root;
    out.timeline = timeline;
    return true;
}

bool readFile(const std::string& path, std::string& text) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("LayoutLoader: cannot find \"%s\"", path.c_str());
        LayoutRecord::noteFailed(path);
        return false;
    }
    text = files->getStringFromFile(full);
    if (text.empty()) {
        log("LayoutLoader: \"%s\" is empty or cannot be read", path.c_str());
        LayoutRecord::noteFailed(path);
        return false;
    }
    return true;
}

}  // namespace

Node* LayoutLoader::createNodeFromText(const std::string& text, const std::string& source) {
    Parsed parsed;
    return parse(text, source, parsed) ? parsed.root : nullptr;
}

Timeline* LayoutLoader::createTimelineFromText(const std::string& text, const std::string& source) {
    Parsed parsed;
    return parse(text, source, parsed) ? parsed.timeline : nullptr;
}

Node* LayoutLoader::createNode(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return nullptr;
    Node* root = createNodeFromText(text, path);
    if (!root) {
        LayoutRecord::noteFailed(path);
        return nullptr;
    }
    LayoutRecord::noteLoaded(path);
    LayoutRecord::noteOrigin(root, path);
    return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return nullptr;
    Timeline* timeline = createTimelineFromText(text, path);
    if (!timeline) LayoutRecord::noteFailed(path);
    return timeline;
}

}  // namespace engine
