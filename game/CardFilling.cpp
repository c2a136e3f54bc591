#include "game/CardFilling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/WidgetSearch.h"

namespace tq {
namespace cardfill {
namespace {

engine::Node* find(engine::Node* root, const char* name, engine::ui::Lookup lookup) {
    if (!root) return nullptr;
    return engine::ui::findNodeByName(root, name, lookup);
}

const char kReadableNameKey[] = "keepNameReadable";
// What a name widened to its card's frame keeps clear of the frame's edges on either side.
constexpr float kNameInset = 1.0f;

// How many design points one point of the node's own space is drawn high.
float drawnScale(const engine::Node* node) {
    const engine::Vec2 up = node->getNodeToWorldTransform().transformVector(engine::Vec2(0, 1));
    return std::sqrt(up.x * up.x + up.y * up.y);
}

void fitName(engine::ui::Text* name, float layoutSize, const engine::Size& layoutArea, float width) {
    const float scale = drawnScale(name);
    float size = layoutSize;
    engine::Size area = layoutArea;
    if (scale > 0.0f && layoutSize * scale < kReadableNameHeight) {
        // Whole quarter points, so that the rounding of a scale never makes it fit anew.
        size = std::ceil(kReadableNameHeight / scale * 4.0f) / 4.0f;
        area = engine::Size(std::max(layoutArea.width, width), std::max(layoutArea.height, size));
    }
    if (name->getFontSize() != size) name->setFontSize(size);
    if (name->getTextAreaSize() != area) name->setTextAreaSize(area);
}

// Keeps a name readable as its card is drawn. A node of no size beside the name (a child of the
// name's parent, below every other), so it is visited in every frame that draws the parent, just
// before the name is placed and drawn, with the parent's drawn transform at hand. It fits the name
// again only when the name's drawn scale, or the font and area the last fit left, have changed
// since it last looked: a card picked grows, a popup scales in, a screen scales its cards after
// filling them. A name out of view or hidden costs nothing (the fitter's box is the name's, so it
// is left out with the name); a still one costs a comparison. A name without a parent holds its
// fitter itself.
class NameFitter : public engine::Node {
public:
    static NameFitter* create(engine::ui::Text* name, float width) {
        auto* fitter = new NameFitter(name, width);
        if (!fitter->init()) {
            delete fitter;
            return nullptr;
        }
        fitter->autorelease();
        return fitter;
    }

    bool fits(const engine::ui::Text* name) const { return name_ == name; }

    void fit() {
        fitName(name_, layoutSize_, layoutArea_, width_);
        fittedSize_ = name_->getFontSize();
        if (name_->getTextAreaSize() != fittedArea_) {
            fittedArea_ = name_->getTextAreaSize();
            markDrawBoxDirty();
        }
    }

    void visit(engine::Renderer&, const engine::Mat4& parentTransform, uint32_t) override {
        engine::Vec2 up(0, 1);
        if (beside_) {
            // A name taken away from its card is no longer this fitter's to fit.
            if (name_->getParent() != getParent()) return;
            up = name_->getNodeToParentTransform().transformVector(up);
        }
        up = parentTransform.transformVector(up);
        const float scale = std::sqrt(up.x * up.x + up.y * up.y);
        if (scale == seenScale_ && name_->getFontSize() == fittedSize_ &&
            name_->getTextAreaSize() == fittedArea_)
            return;
        seenScale_ = scale;
        fit();
    }

    // Where the name draws, in this node's space: the fitter is visited whenever the name may be.
    bool getOwnDrawBox(engine::Rect& box) const override {
        if (!beside_) {
            box = engine::Rect(engine::Vec2(), name_->getContentSize());
        } else {
            box = name_->getParent() == getParent() ? name_->getBoundingBox() : engine::Rect();
        }
        return true;
    }

    ~NameFitter() override {
        if (beside_) name_->release();
    }

private:
    NameFitter(engine::ui::Text* name, float width)
        : name_(name),
          beside_(name->getParent() != nullptr),
          layoutSize_(name->getFontSize()),
          layoutArea_(name->getTextAreaSize()),
          width_(width),
          fittedSize_(layoutSize_),
          fittedArea_(layoutArea_) {
        // Held beside it, so that a name taken away from its card is never reached freed.
        if (beside_) name_->retain();
    }

    engine::ui::Text* name_;
    const bool beside_;
    const float layoutSize_;
    const engine::Size layoutArea_;
    const float width_;
    float seenScale_ = -1.0f;
    float fittedSize_;
    engine::Size fittedArea_;
};

template <class T>
T* typed(engine::Node* node, const char* name, const char* filler, const char* kind) {
    if (!node) return nullptr;
    T* typedNode = dynamic_cast<T*>(node);
    if (!typedNode) engine::log("%s: %s is not a %s", filler, name, kind);
    return typedNode;
}

}  // namespace

engine::Node* required(engine::Node* root, const char* name, const char* filler) {
    engine::Node* node = find(root, name, engine::ui::Lookup::Required);
    if (!node) engine::log("%s: no %s", filler, name);
    return node;
}

engine::Node* optional(engine::Node* root, const char* name) {
    return find(root, name, engine::ui::Lookup::Optional);
}

engine::Sprite* requiredSprite(engine::Node* root, const char* name, const char* filler) {
    return typed<engine::Sprite>(required(root, name, filler), name, filler, "sprite");
}

engine::Sprite* optionalSprite(engine::Node* root, const char* name, const char* filler) {
    return typed<engine::Sprite>(optional(root, name), name, filler, "sprite");
}

engine::ui::Text* requiredText(engine::Node* root, const char* name, const char* filler) {
    return typed<engine::ui::Text>(required(root, name, filler), name, filler, "text");
}

engine::ui::Text* optionalText(engine::Node* root, const char* name, const char* filler) {
    return typed<engine::ui::Text>(optional(root, name), name, filler, "text");
}

void showNamedPicture(engine::Sprite* sprite, const std::string& name) {
    GlobalData* store = GlobalData::sharedGlobalData();
    if (store->SpriteMap.find(name) == store->SpriteMap.end()) engine::log("not find %s", name.c_str());
    const std::string file = store->getfilepath(name);
    showPictureFile(sprite, file);
}

void showPictureFile(engine::Sprite* sprite, const std::string& file) {
    if (!sprite || file.empty()) return;
    // The texture cache logs why a file does not load; the sprite keeps what it shows.
    if (!engine::TextureCache::shared().addImage(file)) return;
    sprite->setTexture(file);
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(engine::ui::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

void keepNameReadable(engine::ui::Text* name, float width) {
    if (!name) return;
    // Beside the name, so that a fit changes the name's size before the name is placed.
    engine::Node* host = name->getParent() ? name->getParent() : name;
    for (engine::Node* child : host->getChildren()) {
        auto* fitter = dynamic_cast<NameFitter*>(child);
        if (fitter && fitter->fits(name)) return;
    }
    NameFitter* fitter = NameFitter::create(name, width);
    if (!fitter) return;
    fitter->setName(kReadableNameKey);
    // Fitted now, for what reads the name before it is drawn.
    fitter->fit();
    host->addChild(fitter, std::numeric_limits<int>::min());
}

void keepCardNameReadable(engine::Node* card) {
    if (!card) return;
    auto* name = dynamic_cast<engine::ui::Text*>(optional(card, "name"));
    if (!name) return;
    float width = name->getTextAreaSize().width;
    for (const char* frameName : {"bg", "fragImage"}) {
        engine::Node* frame = optional(card, frameName);
        if (frame && frame->getParent() == name->getParent())
            width = std::max(width, frame->getBoundingBox().size.width - 2.0f * kNameInset);
    }
    keepNameReadable(name, width);
}

engine::Node* loadLayout(const std::string& path, const char* filler) {
    engine::Node* node = engine::LayoutLoader::createNode(path);
    if (!node) engine::log("%s: layout %s did not load", filler, path.c_str());
    return node;
}

void placeInBox(engine::Node* card, const engine::Node* target) {
    const engine::Size box = target->getContentSize();
    const engine::Size size = card->getContentSize();
    const engine::Vec2 anchor = card->getAnchorPoint();
    card->setPosition(engine::Vec2(box.width * 0.5f + (anchor.x - 0.5f) * size.width,
                                   box.height * 0.5f + (anchor.y - 0.5f) * size.height));
}

void playOnce(engine::Node* node, const std::string& layout, const std::string& animation) {
    if (!node) return;
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layout);
    if (!timeline) return;
    if (engine::Timeline* earlier = engine::Timeline::findOn(node)) node->stopAction(earlier);
    node->runAction(timeline);
    timeline->play(animation, false);
}

engine::Node* loadBreakthroughControl(int advance, const char* filler) {
    engine::Node* control = loadLayout(kBreakthroughLayout, filler);
    if (!control) return nullptr;
    showPictureFile(requiredSprite(control, "BT", filler),
                    QuorvelLib::string_format("res/images/ui/room/%02d_ui.png", advance));
    return control;
}

int frameRank(const clubsim::structs::Player& player) {
    return player.Rank < player.RankMax ? player.RankMax - 1 : player.RankMax;
}

}  // namespace cardfill
}  // namespace tq
