/*
 * Scrolls content by moving one inner container under a clipping panel. Size changes go through
 * fitInner, which also resets the scroll position; jumps and drags compute a target position and
 * pass it through clampToRange, so both share the range given by getMinInnerPosition. Child calls
 * are forwarded to the container that init creates. Adding a child or scrolling needs that
 * container, while the child lookups, the removals and setContentSize also accept it being null.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    return finishCreate(v, v->init());
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Until this assignment inner_ is null, so a size set earlier reaches only the base and is not
    // fitted to a container.
    inner_ = Layout::create();
    inner_->setName("innerContainer");
    // Owned as a child of the view; the qualified call keeps it out of the redirect below.
    Node::addChild(inner_, 0);
    return true;
}

// Each axis is raised on its own: in a view of 200 by 400, a request of 300 by 200 becomes 300 by
// 400 at y 0. A request of 300 by 1000 gets y = 400 - 1000 = -600, which puts the container's top
// at the view's top. Any earlier scroll position is lost.
void ScrollView::fitInner(const Size& requested) {
    const Size& view = getContentSize();
    inner_->setContentSize(
        Size(std::max(requested.width, view.width), std::max(requested.height, view.height)));
    inner_->setPosition(0, view.height - inner_->getContentSize().height);
}

// The base size is set first because fitInner reads it. The container's present size is the
// request, so a container once raised to 400 stays 400 when the view shrinks to 300, and 100
// becomes scrollable.
void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (inner_) fitInner(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    fitInner(size);
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// A view 400 high over a container 1000 high gives -600. The cap at 0 covers a container made
// smaller than the view through getInnerContainer, which would otherwise give a low end above 0.
Vec2 ScrollView::getMinInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 low = getMinInnerPosition();
    return Vec2(std::min(0.0f, std::max(low.x, position.x)), std::min(0.0f, std::max(low.y, position.y)));
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}

void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}

void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    if (std::isnan(percent)) {
        log("ScrollView \"%s\": vertical percent is not a number; ignored", getName().c_str());
        return;
    }
    const float low = getMinInnerPosition().y;
    const Vec2& at = inner_->getPosition();
    // With low at -600, 0 percent gives -600, 25 gives -450, and 125 gives 150, which the clamp
    // brings back to 0. The kept x passes through the clamp too, so an x placed outside the range
    // is pulled in.
    inner_->setPosition(clampToRange(Vec2(at.x, low * (1.0f - percent / 100.0f))));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    if (std::isnan(percent)) {
        log("ScrollView \"%s\": horizontal percent is not a number; ignored", getName().c_str());
        return;
    }
    const float low = getMinInnerPosition().x;
    const Vec2& at = inner_->getPosition();
    // Here the percent multiplies low directly, because the left edge is at x 0: with low at -300,
    // 25 percent gives -75.
    inner_->setPosition(clampToRange(Vec2(low * percent / 100.0f, at.y)));
}

// Each axis checks its own percent, so NaN on one does not stop the other from jumping.
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    jumpToPercentVertical(percent.y);
    jumpToPercentHorizontal(percent.x);
}

// With a range of 600 and y at -450 this gives 150 / 600, or 25 percent. Callers must test the
// result with isnan, since comparing NaN with a number tells them nothing.
float ScrollView::getScrolledPercentVertical() const {
    const float range = inner_->getContentSize().height - getContentSize().height;
    if (range <= 0) return std::numeric_limits<float>::quiet_NaN();
    return (inner_->getPositionY() + range) / range * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float range = inner_->getContentSize().width - getContentSize().width;
    if (range <= 0) return std::numeric_limits<float>::quiet_NaN();
    return -inner_->getPositionX() / range * 100.0f;
}

// Walking up the parents accepts a descendant at any depth. The walk starts at the child's parent,
// so the inner container itself is refused, and so is null.
void ScrollView::jumpToChild(const Node* child) {
    bool below = false;
    for (const Node* p = child ? child->getParent() : nullptr; p; p = p->getParent()) {
        if (p == inner_) {
            below = true;
            break;
        }
    }
    if (!below) {
        log("ScrollView \"%s\": jumpToChild: \"%s\" is not in the list", getName().c_str(),
            child ? child->getName().c_str() : "(null)");
        return;
    }
    // The child's box in the inner container's space.
    const Size& size = child->getContentSize();
    // Going through world space takes in each rotation, scale and offset between the child and the
    // container.
    const Mat4 toInner = inner_->getWorldToNodeTransform() * child->getNodeToWorldTransform();
    const Vec2 corners[4] = {toInner.transformPoint({0, 0}), toInner.transformPoint({size.width, 0}),
                             toInner.transformPoint({0, size.height}),
                             toInner.transformPoint({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const Size& view = getContentSize();
    // In a view 200 wide, at.x = -100 shows x 100 to 300. A child from 350 to 400 then gives at.x
    // = 200 - 400 = -200, just enough to show its right edge; one already inside changes nothing.
    Vec2 at = inner_->getPosition();
    // The view shows inner x from −at.x to −at.x + view w, and y likewise.
    if (maxX - minX >= view.width || minX < -at.x) {
        at.x = -minX;
    } else if (maxX > -at.x + view.width) {
        at.x = view.width - maxX;
    }
    // The top is tested first because y grows upwards. With a view 400 high and at.y = -600, y 600
    // to 1000 is visible; a child from 100 to 150 lies below it and gives at.y = -100.
    if (maxY - minY >= view.height || maxY > -at.y + view.height) {
        at.y = view.height - maxY;
    } else if (minY < -at.y) {
        at.y = -minY;
    }
    inner_->setPosition(clampToRange(at));
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Holds a reference so the view outlives whatever the base handler sets off; its members are
    // used again afterwards.
    RefGuard keep(this);
    Layout::onTouchMoved(touch, event);
    // Read after the base call, so a view disabled during that call does not scroll.
    if (!isEnabled()) return;
    // Both points are converted so that the movement is in the view's own units: in a view scaled
    // by 2, a finger moving 10 world points moves the content by 5.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    Vec2 at = inner_->getPosition();
    if (scrollsHorizontally()) at.x += delta.x;
    if (scrollsVertically()) at.y += delta.y;
    // A move with no effect on a scrolling axis sets nothing, so a container placed outside the
    // range stays there until a real drag clamps it.
    if (at != inner_->getPosition()) inner_->setPosition(clampToRange(at));
}

// --- Children in the inner container --------------------------------------------------------

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

// Once the container exists the view's own child list is no longer reported, so the container does
// not appear in its own view's children.
const std::vector<Node*>& ScrollView::getChildren() const {
    return inner_ ? inner_->getChildren() : Layout::getChildren();
}

size_t ScrollView::getChildrenCount() const {
    return inner_ ? inner_->getChildrenCount() : Layout::getChildrenCount();
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_ ? inner_->getChildByTag(tag) : Layout::getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_ ? inner_->getChildByName(name) : Layout::getChildByName(name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (inner_) inner_->removeChild(child, cleanup);
}

// Only the container's children go; the container stays and can be filled again.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (inner_) inner_->removeAllChildrenWithCleanup(cleanup);
}

// --- Cloning -----------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyProperties(const Widget* source) {
    Layout::copyProperties(source);
    const auto* view = dynamic_cast<const ScrollView*>(source);
    if (!view) return;
    direction_ = view->direction_;
    const Layout* from = view->inner_;
    // The container is copied after the base part, because a change of the view's size there would
    // refit it and reset its position. The position is taken unclamped, so a source placed outside
    // its range is matched exactly.
    inner_->setName(from->getName());
    inner_->setContentSize(from->getContentSize());
    inner_->setPosition(from->getPosition());
    inner_->setColor(from->getColor());
    inner_->setOpacity(from->getOpacity());
    inner_->setVisible(from->isVisible());
}

ListView* ListView::create() {
    auto* v = new ListView();
    return finishCreate(v, v->init());
}

// Without this override a cloned list would come out as a plain ScrollView.
Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

}  // namespace ui
}  // namespace engine
