#include "game/CardFilling.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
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
    if (!name || name->isScheduled(kReadableNameKey)) return;
    const float layoutSize = name->getFontSize();
    const engine::Size layoutArea = name->getTextAreaSize();
    auto fit = [name, layoutSize, layoutArea, width] { fitName(name, layoutSize, layoutArea, width); };
    fit();
    // A card is scaled and placed after its fill, often by a list building its rows in the very
    // update whose frame then draws it; fitted again once this frame's updates have run, it is
    // drawn readable from its first frame. The task holds the name until it has run or is dropped.
    auto hold = std::make_shared<engine::RefGuard>(name);
    engine::Runtime::postToMainThread([hold, fit] { fit(); });
    // Then on every frame, for the scales that change later (a card picked grows); the callback
    // lives and dies with the name's own node.
    name->schedule([fit](float) { fit(); }, kReadableNameKey);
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
