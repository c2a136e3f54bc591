/*
 * Builds a snapshot of one node for assertions. describe copies the plain getters, then lets
 * readShown fill in what the node's concrete class displays and readClip work out whether clipping
 * ancestors hide it. Fields that do not apply to the node's class keep the defaults of the struct.
 * The smaller readers, such as worldBox and className, also work alone, and nothing here changes
 * the node.
 */
#include "tests/support/NodeState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"

namespace testsupport {
namespace {

void showPicture(NodeState& s, const engine::ui::WidgetPicture& picture) {
    s.texture = picture.drawnPath();
    s.textureLoaded = picture.isLoaded();
    s.spriteFrame = picture.frameName();
}

void readShown(const engine::Node* node, NodeState& s) {
    namespace ui = engine::ui;
    // The casts are independent tests, not an else chain: a node that matches several classes is
    // read by each, and a later match overwrites what an earlier one stored.
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) s.text = label->getString();
    if (const auto* text = dynamic_cast<const ui::Text*>(node)) s.text = text->getString();
    if (const auto* font = dynamic_cast<const ui::TextBMFont*>(node)) s.text = font->getString();
    if (const auto* field = dynamic_cast<const ui::TextField*>(node)) {
        s.text = field->getString();
        s.placeholder = field->getPlaceHolder();
        s.attachedWithIME = field->isAttachedWithIME();
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(node)) {
        s.text = s.title = button->getTitleText();
        showPicture(s, button->getCurrentPicture());
    }
    if (const auto* image = dynamic_cast<const ui::ImageView*>(node)) showPicture(s, image->getPicture());
    if (const auto* bar = dynamic_cast<const ui::LoadingBar*>(node)) {
        showPicture(s, bar->getPicture());
        s.percent = bar->getPercent();
    }
    if (const auto* slider = dynamic_cast<const ui::Slider*>(node)) {
        showPicture(s, slider->getBarPicture());
        s.percent = slider->getShownPercent();
    }
    if (const auto* timer = dynamic_cast<const engine::ProgressTimer*>(node)) s.percent = timer->getPercentage();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        s.texture = sprite->getTexturePath();
        s.textureLoaded = sprite->getTexture() != nullptr;
        s.spriteFrame = sprite->getSpriteFrameName();
        // A nine-patch without a loaded texture falls back on the name its picture was given, so
        // an assertion can still tell which picture was meant.
        if (const auto* nine = dynamic_cast<const ui::Scale9Sprite*>(node)) {
            if (!s.textureLoaded) s.texture = nine->getPicture().name();
        }
    }
    if (const auto* widget = dynamic_cast<const ui::Widget*>(node)) {
        s.highlighted = widget->isHighlighted();
        s.enabled = widget->isEnabled();
        s.touchEnabled = widget->isTouchEnabled();
        s.clipping = widget->isClippingEnabled();
    }
}

engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    // The overlap runs from the larger minimum to the smaller maximum. For 0..10 and 20..30 that
    // is 20 to 10, a width of -10, which is clamped to 0; outside then takes the empty clip as
    // hiding the node.
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The same rule as the renderer's: a box with an area needs an overlap with an area; a box
// without one needs to lie inside or on the edge.
bool outside(const engine::Rect& box, const engine::Rect& clip) {
    // An empty clip shows nothing, not even a box without an area that lies exactly on it.
    if (clip.size.width <= 0 || clip.size.height <= 0) return true;
    if (box.size.width > 0 && box.size.height > 0) {
        // Touching edges count as outside here: a box over 0..10 and a clip over 10..20 share the
        // line x = 10 but no area.
        return box.getMaxX() <= clip.getMinX() || box.getMinX() >= clip.getMaxX() ||
               box.getMaxY() <= clip.getMinY() || box.getMinY() >= clip.getMaxY();
    }
    // The comparisons are strict for a box without an area, so a zero-width box at x = 10 still
    // counts as inside a clip over 10..20.
    return box.getMaxX() < clip.getMinX() || box.getMinX() > clip.getMaxX() ||
           box.getMaxY() < clip.getMinY() || box.getMinY() > clip.getMaxY();
}

void readClip(const engine::Node* node, NodeState& s) {
    // The loop starts at the parent because a node's own clipping switch cuts its children, not
    // the node itself. It goes on to the root, since nested clipping layouts narrow each other.
    for (const engine::Node* p = node->getParent(); p; p = p->getParent()) {
        const auto* layout = dynamic_cast<const engine::ui::Layout*>(p);
        if (!layout || !layout->isClippingEnabled()) continue;
        const engine::Rect rect = layout->getWorldClipRect();
        // The first clip is taken whole; intersecting it with the default clipRect would give a
        // wrong area.
        s.clipRect = s.hasClip ? intersect(s.clipRect, rect) : rect;
        s.hasClip = true;
    }
    s.clippedAway = s.hasClip && outside(worldBox(node), s.clipRect);
}

}  // namespace

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // All four corners are converted because rotation or a negative scale can make any of them the
    // extreme one. A 10 by 20 node turned by 90 degrees, for example, gives a box 20 wide and 10
    // high.
    const engine::Vec2 corners[4] = {
        node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
        node->convertToWorldSpace({0, size.height}), node->convertToWorldSpace({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string className(const engine::Node* node) {
    if (!node) return "null";
    // Dereferencing inside typeid gives the dynamic class of the object, not the static type of
    // the pointer.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the owner releases it with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw mangled name is kept, so the result is never empty for a real
    // node.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    // Cuts after the last "::", so "engine::ui::Button" becomes "Button"; the 2 skips the two
    // colons.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool isEffectivelyVisible(const engine::Node* node) {
    // One hidden ancestor is enough to hide the node, so the walk ends at the first. A null node
    // skips the loop and counts as not visible.
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node != nullptr;
}

engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    // A position is given in the parent's coordinates, so the parent does the conversion; a node
    // without a parent has its position taken as world coordinates already.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::vector<ActionInfo> runningActions(const engine::Node* node) {
    std::vector<ActionInfo> out;
    for (engine::Action* a : engine::Director::shared().getActionManager().getActionsForTarget(node)) {
        // Actions that are not finite-time ones have no duration to ask for and are reported with
        // -1.
        auto* timed = dynamic_cast<engine::FiniteTimeAction*>(a);
        out.push_back({a->typeName(), a->getTag(), timed ? timed->getDuration() : -1.0f});
    }
    return out;
}

NodeState describe(const engine::Node* node) {
    NodeState s;
    // className accepts null, but the reads that follow do not: describe needs a real node.
    s.kind = className(node);
    s.name = node->getName();
    s.tag = node->getTag();
    s.visible = node->isVisible();
    s.effectiveVisible = isEffectivelyVisible(node);
    s.running = node->isRunning();
    s.position = node->getPosition();
    s.worldPosition = worldPosition(node);
    s.anchor = node->getAnchorPoint();
    s.contentSize = node->getContentSize();
    s.scaleX = node->getScaleX();
    s.scaleY = node->getScaleY();
    s.rotation = node->getRotation();
    s.localZOrder = node->getLocalZOrder();
    if (const engine::Node* parent = node->getParent()) {
        const auto& siblings = parent->getChildren();
        auto it = std::find(siblings.begin(), siblings.end(), node);
        // The iterator distance is the position in the parent's current child list, so it can
        // change when siblings are added, removed or reordered.
        if (it != siblings.end()) s.childIndex = static_cast<int>(it - siblings.begin());
    }
    s.color = node->getColor();
    s.displayedColor = node->getDisplayedColor();
    s.opacity = node->getOpacity();
    s.displayedOpacity = node->getDisplayedOpacity();
    s.cascadeColor = node->isCascadeColorEnabled();
    s.cascadeOpacity = node->isCascadeOpacityEnabled();
    if (engine::ProgramState* p = node->getProgramState()) s.program = p->getProgramName();
    s.actions = runningActions(node);
    readShown(node, s);
    readClip(node, s);
    return s;
}

}  // namespace testsupport
