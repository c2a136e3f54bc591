#include "platform/engine/LayoutLoader.h"

#include <rapidjson/document.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/LayoutFields.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Runtime.h"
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
    // What else a node of the kind is, known here so that building a tree needs no casts.
    enum Family { Plain, Widget, Scroll };

    std::string_view type;
    Node* (*create)();
    void (*apply)(Node*, LayoutFields&);
    Family family = Plain;
};

void noFields(Node*, LayoutFields&) {}

template <typename T>
Node* make() {
    return T::create();
}

template <typename T, void (*Apply)(T*, LayoutFields&)>
void fieldsOf(Node* node, LayoutFields& f) {
    Apply(static_cast<T*>(node), f);
}

// --- The fields of each kind ------------------------------------------------------------------
// One apply function per kind, listed in kinds() below; the fields every node and every widget
// have are read by applyCommon and applyWidget. A kind's new field is one more getter here.

void applyImageView(ui::ImageView* v, LayoutFields& f) {
    std::string& path = f.scratch();
    if (f.text("image", path)) v->loadTexture(path);
}

void applyButton(ui::Button* b, LayoutFields& f) {
    std::string& s = f.scratch();
    if (f.text("normal", s)) b->loadTextureNormal(s);
    if (f.text("pressed", s)) b->loadTexturePressed(s);
    if (f.text("disabled", s)) b->loadTextureDisabled(s);
    // The title's look before its text, so that the text is laid out once.
    if (f.text("titleFont", s)) b->setTitleFontName(s);
    float size = 0;
    if (f.number("titleSize", size)) b->setTitleFontSize(size);
    Color3B colour;
    if (f.color3("titleColor", colour)) b->setTitleColor(colour);
    if (f.text("title", s)) b->setTitleText(s);
}

// The look of a text before the text itself, so that it is laid out once.
void applyText(ui::Text* t, LayoutFields& f) {
    std::string& s = f.scratch();
    if (f.text("font", s)) t->setFontName(s);
    float size = 0;
    if (f.number("fontSize", size)) t->setFontSize(size);
    Color4B colour;
    if (f.color4("textColor", colour)) t->setTextColor(colour);
    Size area;
    if (f.size("areaSize", area)) t->setTextAreaSize(area);
    if (f.text("text", s)) t->setString(s);
}

void applyTextBMFont(ui::TextBMFont* t, LayoutFields& f) {
    std::string& s = f.scratch();
    if (f.text("fnt", s)) t->setFntFile(s);
    if (f.text("text", s)) t->setString(s);
}

void applyTextField(ui::TextField* t, LayoutFields& f) {
    std::string& s = f.scratch();
    if (f.text("font", s)) t->setFontName(s);
    float size = 0;
    if (f.number("fontSize", size)) t->setFontSize(size);
    int length = 0;
    if (f.integer("maxLength", length, 0)) t->setMaxLength(length);
    if (f.text("placeholder", s)) t->setPlaceHolder(s);
    if (f.text("text", s)) t->setString(s);
}

void applyLoadingBar(ui::LoadingBar* b, LayoutFields& f) {
    std::string& s = f.scratch();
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
    std::string& path = f.scratch();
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
    std::string& s = f.scratch();
    if (f.text("image", s)) sprite->setTexture(s);
    if (f.text("frame", s)) sprite->setSpriteFrame(s);
    bool flip = false;
    if (f.boolean("flipX", flip)) sprite->setFlippedX(flip);
    if (f.boolean("flipY", flip)) sprite->setFlippedY(flip);
}

// A system emits from the start unless it is inactive. A particle file that does not load is
// logged and leaves an empty, stopped system: the rest of the layout still loads.
void applyParticle(ParticleSystemQuad* system, LayoutFields& f) {
    bool active = true;
    f.boolean("active", active);
    std::string& file = f.scratch();
    if (f.text("file", file)) system->initWithFile(file, active);
}

const Kind kKinds[] = {
    {"node", make<Node>, noFields},
    {"sprite", make<Sprite>, fieldsOf<Sprite, applySprite>},
    {"panel", make<ui::Layout>, fieldsOf<ui::Layout, applyPanel>, Kind::Widget},
    {"imageView", make<ui::ImageView>, fieldsOf<ui::ImageView, applyImageView>, Kind::Widget},
    {"button", make<ui::Button>, fieldsOf<ui::Button, applyButton>, Kind::Widget},
    {"text", make<ui::Text>, fieldsOf<ui::Text, applyText>, Kind::Widget},
    {"textBMFont", make<ui::TextBMFont>, fieldsOf<ui::TextBMFont, applyTextBMFont>, Kind::Widget},
    {"textField", make<ui::TextField>, fieldsOf<ui::TextField, applyTextField>, Kind::Widget},
    {"loadingBar", make<ui::LoadingBar>, fieldsOf<ui::LoadingBar, applyLoadingBar>, Kind::Widget},
    {"slider", make<ui::Slider>, fieldsOf<ui::Slider, applySlider>, Kind::Widget},
    {"scrollView", make<ui::ScrollView>, fieldsOf<ui::ScrollView, applyScrollView>, Kind::Scroll},
    {"listView", make<ui::ListView>, fieldsOf<ui::ScrollView, applyScrollView>, Kind::Scroll},
    {"particle", make<ParticleSystemQuad>, fieldsOf<ParticleSystemQuad, applyParticle>},
};

const Kind* findKind(std::string_view type) {
    for (const Kind& k : kKinds) {
        if (type == k.type) return &k;
    }
    return nullptr;
}

void applyCommon(Node* node, LayoutFields& f) {
    std::string& name = f.scratch();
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

// The node names the timeline's tracks bind to, and which of them the tree holds: a track of
// a node the file lacks is a fault.
class TrackNames {
public:
    // The "node" of every track that gives one as a string; the timeline is checked later.
    explicit TrackNames(const Json* timeline) {
        if (!timeline || !timeline->IsObject()) return;
        auto tracks = timeline->FindMember("tracks");
        if (tracks == timeline->MemberEnd() || !tracks->value.IsArray()) return;
        names_.reserve(tracks->value.Size());
        for (const Json& track : tracks->value.GetArray()) {
            if (!track.IsObject()) continue;
            auto node = track.FindMember("node");
            if (node == track.MemberEnd() || !node->value.IsString()) continue;
            names_.emplace_back(std::string_view(node->value.GetString(), node->value.GetStringLength()),
                                false);
        }
        std::sort(names_.begin(), names_.end());
        names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
        for (const auto& n : names_) slots_ |= slotBit(n.first);
    }

    bool empty() const { return names_.empty(); }
    void noteNode(const std::string& name) {
        // Most nodes are not animated: their name's slot tells so without a search.
        if (!(slots_ & slotBit(name))) return;
        auto it = find(name);
        if (it != names_.end()) it->second = true;
    }
    bool holds(const std::string& name) const {
        auto it = const_cast<TrackNames*>(this)->find(name);
        return it != names_.end() && it->second;
    }

private:
    std::vector<std::pair<std::string_view, bool>>::iterator find(std::string_view name) {
        auto it = std::lower_bound(
            names_.begin(), names_.end(), name,
            [](const std::pair<std::string_view, bool>& n, std::string_view key) { return n.first < key; });
        return it != names_.end() && it->first == name ? it : names_.end();
    }

    static uint64_t slotBit(std::string_view name) {
        return uint64_t(1) << LayoutKey::slotOf(name.data(), name.size());
    }

    // Views into the document, which outlives the reading of the file.
    std::vector<std::pair<std::string_view, bool>> names_;
    // A bit for the slot of each name (LayoutKey::slotOf).
    uint64_t slots_ = 0;
};

// Deep enough for any screen; a deeper tree is taken for a runaway file.
constexpr int kMaxDepth = 64;
// Files whose parsed form is kept, most recently used first, within a byte budget (the text
// and the document's values, LayoutLoader::kCacheBudgetBytes). A screen's layouts, the match's
// card and ball layouts and the rows of its lists fit easily; the layouts of screens visited
// long ago make room for new ones, so the cache does not grow with the screens visited.
constexpr size_t kCachedFiles = 32;

// Builds the node described by the value, added to the parent when one is given; null with the
// fault set on failure. A node goes into its parent before its own children are built, so that
// adding it passes the parent's colour and opacity on to it alone rather than to a subtree built
// before. The nodes made are autoreleased, so a tree abandoned half-way is freed with the pool.
// The names the timeline's tracks ask for are noted when given.
Node* buildNode(const Json& value, const LayoutPlace& place, int depth, std::string& fault, TrackNames* names,
                std::string& scratch, Node* parent) {
    LayoutFields f(value, place, fault, &scratch);
    if (!value.IsObject()) {
        f.fail("", "expected an object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        f.fail("", "nested deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    std::string_view type = "node";
    f.textView("type", type);
    const Kind* kind = findKind(type);
    if (!kind) {
        f.fail("type", "unknown kind \"" + std::string(type) + "\"");
        return nullptr;
    }
    Node* node = kind->create();
    // The kind's own fields first: a picture or a text sets a size that an explicit "size"
    // then overrides.
    kind->apply(node, f);
    applyCommon(node, f);
    if (kind->family != Kind::Plain) applyWidget(static_cast<ui::Widget*>(node), f);
    const Json* children = f.array("children");
    f.finish();
    if (!f.ok()) return nullptr;
    if (names && !node->getName().empty()) names->noteNode(node->getName());
    if (parent) parent->addChild(node);
    if (!children) return node;
    // A scroll view's content goes into its inner container.
    Node* holder =
        kind->family == Kind::Scroll ? static_cast<ui::ScrollView*>(node)->getInnerContainer() : node;
    holder->reserveChildren(children->Size());
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        const LayoutPlace childPlace{&place, "children", '/', static_cast<int>(i)};
        if (!buildNode((*children)[i], childPlace, depth + 1, fault, names, scratch, holder)) return nullptr;
    }
    return node;
}

bool readKeyframe(const Json& value, const LayoutPlace& place, TimelineTrack::Property property,
                  TimelineKeyframe& out, std::string& fault) {
    LayoutFields f(value, place, fault);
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
    using E = TimelineEase;
    f.choice("ease", out.ease,
             {{"linear", E::Linear},
              {"constant", E::Constant},
              {"sineIn", E::SineIn},
              {"sineOut", E::SineOut},
              {"sineInOut", E::SineInOut},
              {"quadIn", E::QuadIn},
              {"quadOut", E::QuadOut},
              {"quadInOut", E::QuadInOut}});
    f.finish();
    return f.ok();
}

bool readTrack(const Json& value, const LayoutPlace& place, const TrackNames& names, TimelineTrack& track,
               int& lastFrame, std::string& fault) {
    LayoutFields f(value, place, fault);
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
    if (!names.holds(track.nodeName)) {
        f.fail("node", "no node named \"" + track.nodeName + "\" in the layout");
        return false;
    }
    if (!frames) return true;
    track.keyframes.reserve(frames->Size());
    for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
        const LayoutPlace keyPlace{&place, "frames", '.', static_cast<int>(i)};
        TimelineKeyframe key;
        if (!readKeyframe((*frames)[i], keyPlace, track.property, key, fault)) return false;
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
std::shared_ptr<const TimelineData> readTimeline(const Json* value, const TrackNames& names,
                                                 const std::string& source, std::string& fault) {
    auto data = std::make_shared<TimelineData>();
    data->source = source;
    if (!value) return data;
    int duration = -1;
    int lastFrame = 0;
    const LayoutPlace place{nullptr, "timeline"};
    LayoutFields f(*value, place, fault);
    f.integer("duration", duration, 0);
    const Json* list = f.array("animations");
    const Json* trackList = f.array("tracks");
    f.finish();
    if (!f.ok()) return nullptr;
    if (list) data->animations.reserve(list->Size());
    if (trackList) data->tracks.reserve(trackList->Size());
    for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
        const LayoutPlace animationPlace{&place, "animations", '.', static_cast<int>(i)};
        LayoutFields a((*list)[i], animationPlace, fault);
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
        for (const TimelineAnimation& other : data->animations) {
            if (other.name == animation.name) {
                a.fail("name", "\"" + animation.name + "\" given twice");
                return nullptr;
            }
        }
        lastFrame = std::max(lastFrame, animation.endFrame);
        data->animations.push_back(animation);
    }
    for (rapidjson::SizeType i = 0; trackList && i < trackList->Size(); ++i) {
        const LayoutPlace trackPlace{&place, "tracks", '.', static_cast<int>(i)};
        TimelineTrack track;
        if (!readTrack((*trackList)[i], trackPlace, names, track, lastFrame, fault)) return nullptr;
        data->tracks.push_back(std::move(track));
    }
    if (duration >= 0 && duration < lastFrame) {
        f.fail("duration", "shorter than its animations and keyframes (" + std::to_string(lastFrame) + ")");
        return nullptr;
    }
    data->durationFrames = duration >= 0 ? duration : lastFrame;
    return data;
}

// What a cache entry knows of the bytes it was parsed from: their length and hash. The bytes
// themselves are not kept twice (the document's buffer holds them, changed by the parse).
struct Fingerprint {
    size_t length = 0;
    size_t hash = 0;
    static Fingerprint of(const std::string& text) {
        return {text.size(), std::hash<std::string_view>()(std::string_view(text))};
    }
    bool operator==(const Fingerprint& o) const { return length == o.length && hash == o.hash; }
};

// A layout file read and checked once: its JSON, kept to build trees from again, and its
// timeline, shared by every timeline made from it.
struct ParsedLayout {
    // The document's values come from one pool sized to the text (a parsed layout takes about
    // as many bytes of values as of text), not from the allocator's default 64 KiB chunks: most
    // layouts are a few KiB, and the cache keeps many.
    explicit ParsedLayout(size_t textSize)
        : pool(std::max<size_t>(textSize + textSize / 2, 1024)), doc(&pool) {}

    std::string key;
    Fingerprint bytes;
    // The bytes that the document was parsed in: its strings point into them.
    std::string buffer;
    rapidjson::MemoryPoolAllocator<> pool;
    rapidjson::Document doc;
    std::shared_ptr<const TimelineData> timeline;

    const Json& root() const { return doc["root"]; }
    // What the entry holds in memory: the text and the document's pool.
    size_t heldBytes() const { return buffer.capacity() + pool.Capacity(); }
};

// The parsed files, most recently used first; bounded, emptied by a runtime reset. A file's
// entry remembers the file utilities' change count it was last read under: while the count
// stays the same, no file can have changed under its name (docs/engine-core.md, "Files"), so
// the entry serves without the file being read again.
class ParsedCache {
public:
    // What no change count is: a text handed in directly has none.
    static constexpr uint64_t kNoStamp = ~uint64_t(0);

    static ParsedCache& shared() {
        static ParsedCache* cache = [] {
            auto* c = new ParsedCache();
            Runtime::onReset([c] { c->reset(); });
            return c;
        }();
        return *cache;
    }

    // The entry of the key read under the change count, or null.
    std::shared_ptr<const ParsedLayout> current(const std::string& key, uint64_t stamp) {
        if (stamp == kNoStamp) return nullptr;
        auto it = locate(key);
        if (it == entries_.end() || it->stamp != stamp) return nullptr;
        return touch(it);
    }

    // The entry of the key when it was parsed from the same bytes (stamped anew), or null; an
    // entry of other bytes is dropped.
    std::shared_ptr<const ParsedLayout> same(const std::string& key, const Fingerprint& bytes, uint64_t stamp) {
        auto it = locate(key);
        if (it == entries_.end()) return nullptr;
        if (!(it->parsed->bytes == bytes)) {
            drop(it);
            return nullptr;
        }
        it->stamp = stamp;
        return touch(it);
    }

    // The newest entry stays even when it alone is over the budget: the file is in use.
    void add(std::shared_ptr<const ParsedLayout> parsed, uint64_t stamp) {
        bytes_ += parsed->heldBytes();
        entries_.push_front(Entry{std::move(parsed), stamp});
        while (entries_.size() > 1 &&
               (entries_.size() > kCachedFiles || bytes_ > LayoutLoader::kCacheBudgetBytes)) {
            drop(std::prev(entries_.end()));
        }
    }

    void forget() {
        entries_.clear();
        bytes_ = 0;
    }
    void reset() {
        forget();
        parses_ = 0;
    }
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    void countParse() { ++parses_; }
    size_t parses() const { return parses_; }

private:
    struct Entry {
        std::shared_ptr<const ParsedLayout> parsed;
        uint64_t stamp;
    };

    std::list<Entry>::iterator locate(const std::string& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->parsed->key == key) return it;
        }
        return entries_.end();
    }
    void drop(std::list<Entry>::iterator it) {
        bytes_ -= it->parsed->heldBytes();
        entries_.erase(it);
    }
    std::shared_ptr<const ParsedLayout> touch(std::list<Entry>::iterator it) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().parsed;
    }

    std::list<Entry> entries_;
    size_t bytes_ = 0;
    size_t parses_ = 0;
};

// Parses and checks a whole file: the tree (built once, which is how its fields are checked)
// and the timeline, so a file is either good for every call or for none. The tree built on
// the way is handed out when the caller wants one.
std::shared_ptr<const ParsedLayout> parse(std::string key, std::string text, const Fingerprint& bytes,
                                          const std::string& source, Node** tree) {
    auto parsed = std::make_shared<ParsedLayout>(text.size());
    parsed->key = std::move(key);
    parsed->bytes = bytes;
    rapidjson::Document& doc = parsed->doc;
    parsed->buffer = std::move(text);
    JsonFault jsonFault;
    if (!parseJsonInsitu(&doc, &parsed->buffer[0], &jsonFault)) {
        log("LayoutLoader: \"%s\" is malformed: %s", source.c_str(), jsonFault.text().c_str());
        return nullptr;
    }
    std::string fault;
    const LayoutPlace filePlace{nullptr, "file"};
    LayoutFields top(doc, filePlace, fault);
    const Json* rootValue = top.object("root");
    const Json* timelineValue = top.object("timeline");
    top.finish();
    if (top.ok() && !rootValue) top.fail("root", "missing");
    TrackNames names(timelineValue);
    const LayoutPlace rootPlace{nullptr, "root"};
    std::string scratch;
    Node* root = top.ok()
                     ? buildNode(*rootValue, rootPlace, 0, fault, names.empty() ? nullptr : &names, scratch, nullptr)
                     : nullptr;
    if (root) parsed->timeline = readTimeline(timelineValue, names, source, fault);
    if (!root || !parsed->timeline) {
        log("LayoutLoader: \"%s\" is malformed: %s", source.c_str(), fault.c_str());
        return nullptr;
    }
    if (tree) *tree = root;
    return parsed;
}

// The parsed form of the text: the cached one when the same key last parsed the same bytes.
std::shared_ptr<const ParsedLayout> parsedFor(std::string key, std::string text, const std::string& source,
                                              Node** tree, uint64_t stamp) {
    ParsedCache& cache = ParsedCache::shared();
    const Fingerprint bytes = Fingerprint::of(text);
    if (auto known = cache.same(key, bytes, stamp)) return known;
    cache.countParse();
    auto parsed = parse(std::move(key), std::move(text), bytes, source, tree);
    if (parsed) cache.add(parsed, stamp);
    return parsed;
}

// A new tree from a parsed file (the first one comes from the parse itself).
Node* treeOf(const ParsedLayout& parsed, Node* built, const std::string& source) {
    if (built) return built;
    std::string fault;
    const LayoutPlace rootPlace{nullptr, "root"};
    std::string scratch;
    Node* root = buildNode(parsed.root(), rootPlace, 0, fault, nullptr, scratch, nullptr);
    if (!root) log("LayoutLoader: \"%s\" is malformed: %s", source.c_str(), fault.c_str());
    return root;
}

// The whole file in one read; false when it cannot be read.
bool readWhole(const std::string& path, std::string& text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info;
    bool ok = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        text.resize(static_cast<size_t>(info.st_size));
        ok = std::fread(&text[0], 1, text.size(), file) == text.size();
    }
    std::fclose(file);
    return ok;
}

// The parsed form of a file, found through the search paths. The cache key is the name asked
// for (it names the file in log lines and in the timeline's source) and the full path it
// resolved to; a file parsed under the current change count is not read again.
std::shared_ptr<const ParsedLayout> parsedFile(const std::string& path, Node** tree) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("LayoutLoader: cannot find \"%s\"", path.c_str());
        LayoutRecord::noteFailed(path);
        return nullptr;
    }
    std::string key = path + '\n' + full;
    const uint64_t stamp = files->getChangeCount();
    if (auto known = ParsedCache::shared().current(key, stamp)) return known;
    std::string text;
    if (!readWhole(files->getSuitableFOpen(full), text) || text.empty()) {
        log("LayoutLoader: \"%s\" is empty or cannot be read", path.c_str());
        LayoutRecord::noteFailed(path);
        return nullptr;
    }
    auto parsed = parsedFor(std::move(key), std::move(text), path, tree, stamp);
    if (!parsed) LayoutRecord::noteFailed(path);
    return parsed;
}

// Text handed in directly is cached under its source name, apart from files.
std::string textKey(const std::string& source) {
    return "\n" + source;
}

}  // namespace

Node* LayoutLoader::createNodeFromText(const std::string& text, const std::string& source) {
    Node* tree = nullptr;
    auto parsed = parsedFor(textKey(source), text, source, &tree, ParsedCache::kNoStamp);
    return parsed ? treeOf(*parsed, tree, source) : nullptr;
}

Timeline* LayoutLoader::createTimelineFromText(const std::string& text, const std::string& source) {
    auto parsed = parsedFor(textKey(source), text, source, nullptr, ParsedCache::kNoStamp);
    return parsed ? Timeline::create(parsed->timeline) : nullptr;
}

Node* LayoutLoader::createNode(const std::string& path) {
    Node* tree = nullptr;
    auto parsed = parsedFile(path, &tree);
    if (!parsed) return nullptr;
    Node* root = treeOf(*parsed, tree, path);
    if (!root) {
        LayoutRecord::noteFailed(path);
        return nullptr;
    }
    LayoutRecord::noteLoaded(path);
    LayoutRecord::noteOrigin(root, path);
    return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& path) {
    auto parsed = parsedFile(path, nullptr);
    return parsed ? Timeline::create(parsed->timeline) : nullptr;
}

void LayoutLoader::clearCache() {
    ParsedCache::shared().forget();
}

size_t LayoutLoader::cachedFileCount() {
    return ParsedCache::shared().size();
}

size_t LayoutLoader::cachedBytes() {
    return ParsedCache::shared().bytes();
}

size_t LayoutLoader::parseCount() {
    return ParsedCache::shared().parses();
}

}  // namespace engine
