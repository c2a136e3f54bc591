/*
 * Keeps a tree of reference-counted nodes, places them in space and turns them into draw entries.
 * Geometry setters mark the cached transform dirty, and the next read rebuilds it. Adding a child
 * retains it, sorts it by z order, passes colour and opacity down, and enters it if the parent is
 * running; detaching exits it and gives the reference back. Actions and callbacks live in the
 * Director's managers under the node's address and are paused while the node is not running. The
 * arrival counter and observer list are shared by all nodes without a lock, so tree changes belong
 * on one thread.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Scheduler.h"

namespace engine {
namespace {

const char* const kUpdateKey = "@update";

// Numbers rise from 1, so a larger value means a later construction, add or reorder.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Holds plain pointers and owns none of them: an observer must be removed before it is destroyed.
std::vector<NodeObserver*>& observers() {
    static std::vector<NodeObserver*> list;
    return list;
}

// Observers may register or leave while being told: walk by index.
template <typename F>
void notifyObservers(F&& f) {
    auto& list = observers();
    // The size is read again at each step, so an observer appended during the walk is told as
    // well.
    for (size_t i = 0; i < list.size(); ++i) f(list[i]);
}

// Treats 255 as one and rounds down: 200 times 128 gives 25600 / 255 = 100. Multiplying by 255
// changes nothing, which makes 255 the neutral value for colour and opacity.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

// Cosine and sine of a clockwise angle; quarter turns are exact.
void clockwise(float degrees, double& c, double& s) {
    const double turn = std::fmod(static_cast<double>(degrees), 360.0);
    // Brings the angle into one positive turn so that the exact cases match: -90 becomes 270,
    // giving c = 0 and s = -1, and 450 becomes 90. Going through radians would leave a tiny
    // nonzero cosine at 90.
    const double normal = turn < 0 ? turn + 360.0 : turn;
    if (normal == 0.0) {
        c = 1;
        s = 0;
    } else if (normal == 90.0) {
        c = 0;
        s = 1;
    } else if (normal == 180.0) {
        c = -1;
        s = 0;
    } else if (normal == 270.0) {
        c = 0;
        s = -1;
    } else {
        const double rad = normal * M_PI / 180.0;
        c = std::cos(rad);
        s = std::sin(rad);
    }
}

}  // namespace

Node::Node() : orderOfArrival_(nextArrival()) {}

Node* Node::create() {
    Node* node = new Node();
    return finishCreate(node, node->init());
}

bool Node::init() {
    return true;
}

// The observers hear first, while the children are still attached. Derived parts are already
// destroyed by then, so a virtual call on the node reaches Node's own version. Actions and
// callbacks must go because they are filed under this address, and the update callback captures
// it.
Node::~Node() {
    notifyObservers([this](NodeObserver* o) { o->onNodeDestroyed(this); });
    actions().forgetTarget(this);
    scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that is retained elsewhere outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    safeRelease(programState_);
}

ActionManager& Node::actions() {
    return Director::shared().getActionManager();
}

Scheduler& Node::scheduler() {
    return Director::shared().getScheduler();
}

// --- Geometry ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

// Rebuilds the cached matrix only when it is dirty. The returned reference is to that cache, so a
// later rebuild changes what it shows.
const Mat4& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        double c = 1;
        double s = 0;
        clockwise(rotation_, c, s);
        // Turns about the node's own axes shorten (or mirror) it along them.
        double turnY = 1;
        double turnX = 1;
        double unused = 0;
        // Only the cosine matters in this flat view: 60 degrees about y halves the width, and 180
        // gives -1, which mirrors it.
        if (axisRotationY_ != 0.0f) clockwise(axisRotationY_, turnY, unused);
        if (axisRotationX_ != 0.0f) clockwise(axisRotationX_, turnX, unused);
        const double sx = scaleX_ * turnY;
        const double sy = scaleY_ * turnX;
        // Clockwise rotation with y up: x' = c·x + s·y, y' = -s·x + c·y.
        const double a = c * sx;
        const double b = -s * sx;
        const double cc = s * sy;
        const double d = c * sy;
        const Vec2 ap = getAnchorPointInPoints();
        double px = position_.x;
        double py = position_.y;
        // The position then places the node's untransformed origin instead of its anchor, yet
        // scaling and rotation still pivot on the anchor.
        if (ignoreAnchorForPosition_) {
            px += ap.x;
            py += ap.y;
        }
        // Chosen so that the anchor lands exactly on (px, py). For a 40 by 20 node with anchor
        // (0.5, 0.5), position (100, 50) and a 90 degree turn, ap is (20, 10) and a, b, cc, d are
        // 0, -1, 1, 0. That gives tx = 90 and ty = 70, and the anchor maps to (10 + 90, -20 + 70)
        // = (100, 50).
        const double tx = px - (a * ap.x + cc * ap.y);
        const double ty = py - (b * ap.x + d * ap.y);
        nodeToParent_ = Mat4::affine(a, b, cc, d, tx, ty);
        transformDirty_ = false;
    }
    return nodeToParent_;
}

void Node::setAxisRotation(float aboutY, float aboutX) {
    axisRotationY_ = aboutY;
    axisRotationX_ = aboutX;
    markTransformDirty();
}

Mat4 Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. The product is not cached and costs one multiplication per ancestor.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

// If this node or an ancestor has scale 0 the result is all NaN, and so are points converted
// through it.
Mat4 Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// Measures from the anchor point instead of the node's origin; the offset is taken in node space,
// after the conversion.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's coordinates and from the content size alone; children that stick out are not
// included, unlike in measureSubtreeBox().
Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.transformPoint({0, 0}), t.transformPoint({contentSize_.width, 0}),
                             t.transformPoint({0, contentSize_.height}),
                             t.transformPoint({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- Hierarchy --------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // Setting the same value keeps the node's place among its siblings, whereas reorderChild()
    // would move it behind those with equal z.
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Keeps children_ sorted by z order, which the drawing order relies on. upper_bound puts a
// newcomer after its equals: adding z 0 to children with z -1, 0, 0, 2 inserts it at index 3.
// References and parent_ are left to the caller.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(pos, child);
    markBoundsDirty();
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    // The add may have been refused, so a child that sits under another parent keeps its tag.
    if (child && child->parent_ == this) child->setTag(tag);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->setName(name);
}

// Refuses a null child, one that has a parent, and one that would close a loop; each refusal is
// logged and leaves the tree unchanged. A child must therefore be removed from its old parent
// before it can move.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: \"%s\" already has a parent", child->name_.c_str());
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught too. A loop would make
    // the walks up through parent_ endless.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("Node::addChild: \"%s\" cannot become its own descendant", child->name_.c_str());
            return;
        }
    }
    child->retain();
    insertChild(child, localZOrder);
    child->parent_ = this;
    // These read the parent's displayed values, so parent_ has to be set first.
    child->updateCascadeColor();
    child->updateCascadeOpacity();
    if (running_) {
        child->onEnter();
        // If this node's own transition is still under way, the child gets the call later, when
        // onEnterTransitionDidFinish() walks the children.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}

// Searches depth first and includes this node itself, whereas getChildByName() looks at direct
// children only.
Node* Node::findNodeByName(const std::string& name) {
    if (getName() == name) return this;
    for (Node* child : children_) {
        if (Node* found = child->findNodeByName(name)) return found;
    }
    return nullptr;
}

// Exits the child while it is still attached, so its hooks can still reach the parent, then
// optionally cleans it up and unlinks it. The index must be valid on entry.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Keeps the child alive through the hooks and through the release() at the end, which may give
    // up the last other reference.
    RefGuard keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Exit hooks may already have moved the child elsewhere.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    markBoundsDirty();
    // With no parent left, these recompute against white and 255, so the detached subtree loses
    // the tint and fade it inherited.
    child->updateCascadeColor();
    child->updateCascadeOpacity();
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Hooks may change children_ during removal, so the loop works on a copy whose nodes are
    // retained. The parent check skips a child that an earlier hook already took away.
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) removeChild(child, cleanup);
        child->release();
    }
}

// Moves the child without exit or enter hooks and without touching its reference count. It gets a
// new arrival number and goes last among equal z values, even when its z is unchanged.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, localZOrder);
}

// --- Lifecycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // Stays false until onEnterTransitionDidFinish(), so a child added in between gets only
    // onEnter() from addChild().
    transitionFinished_ = false;
    running_ = true;
    resume();
    notifyObservers([this](NodeObserver* o) { o->onNodeEnter(this); });
    // Walks by index because a hook may add or remove children, which would invalidate iterators;
    // the guard keeps a child alive if it removes itself.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        RefGuard keep(child);
        child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        RefGuard keep(child);
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        RefGuard keep(child);
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Only pauses: actions and callbacks stay registered, so a node that enters again picks them
    // up through resume(). Dropping them is the job of cleanup().
    pause();
    running_ = false;
    notifyObservers([this](NodeObserver* o) { o->onNodeExit(this); });
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        RefGuard keep(child);
        child->onExit();
    }
}

// Covers the whole subtree. Removing a child with cleanup false skips this and leaves its work
// paused for a later add.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        RefGuard keep(child);
        child->cleanup();
    }
}

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    Rect box;
    // The box is in the parent's space, so it is tested against parentTransform before the world
    // matrix is computed. A subtree without bounds is never culled here.
    if (getSubtreeBoxInParent(box) && renderer.culls(parentTransform, box)) return;
    const Mat4 world = parentTransform * getNodeToParentTransform();
    // A long list's rows out of view cost a comparison each, in this node's space.
    const Renderer::CullArea area = renderer.cullAreaIn(world);
    auto visitChild = [&](Node* child) {
        Rect childBox;
        // The early test applies only when the area is upright in this node's space. An invisible
        // child skips it, and its visit() returns at once.
        if (area.upright && child->visible_ && child->getSubtreeBoxInParent(childBox) &&
            renderer.cullsIn(area, childBox)) {
            return;
        }
        RefGuard keep(child);
        child->visit(renderer, world, parentFlags);
    };
    size_t i = 0;
    // Relies on children_ being sorted: with children at z -1, 0 and 2, the order is -1, this
    // node, 0, 2. A child at z 0 therefore draws over its parent.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) visitChild(children_[i]);
    draw(renderer, world, parentFlags);
    for (; i < children_.size(); ++i) visitChild(children_[i]);
}

// The content rectangle in the node's own space. A false result would mean no known bounds, which
// makes measureSubtreeBox() report the whole subtree as unbounded.
bool Node::getOwnDrawBox(Rect& box) const {
    box = Rect(Vec2(), contentSize_);
    return true;
}

// Joins the node's own box with those of its children, which are already in this node's space,
// then maps the union into the parent's space. An own box of 10 by 10 and a child reaching from
// (8, 8) to (14, 12) give (0, 0) to (14, 12) before mapping.
bool Node::measureSubtreeBox(Rect& out) const {
    {
        Rect own;
        bool bounded = getOwnDrawBox(own);
        float minX = own.getMinX(), minY = own.getMinY(), maxX = own.getMaxX(), maxY = own.getMaxY();
        // Every child is asked, also after an unbounded one: a clean node has clean children,
        // which is what lets marking stop at the first dirty node.
        for (size_t i = 0; i < children_.size(); ++i) {
            Rect child;
            if (!children_[i]->getSubtreeBoxInParent(child)) {
                bounded = false;
                continue;
            }
            minX = std::min(minX, child.getMinX());
            minY = std::min(minY, child.getMinY());
            maxX = std::max(maxX, child.getMaxX());
            maxY = std::max(maxY, child.getMaxY());
        }
        subtreeBounded_ = bounded;
        // When unbounded, subtreeBox_ keeps its earlier value, so callers may use the box only if
        // the result is true.
        if (bounded) subtreeBox_ = getNodeToParentTransform().transformBox(Rect(minX, minY, maxX - minX, maxY - minY));
        boundsDirty_ = false;
    }
    out = subtreeBox_;
    return subtreeBounded_;
}

namespace {
// The kind of the entries drawn here, made once at start-up (no guard checked each draw).
const SharedText kKindDrawn("node");
}  // namespace

void Node::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    newDrawEntry(renderer, kKindDrawn, transform);
    renderer.keepEntry();
}

// Fills in the fields common to node entries and returns the entry, so the caller can add its own.
DrawEntry& Node::newDrawEntry(Renderer& renderer, const SharedText& kind, const Mat4& transform) const {
    DrawEntry& e = renderer.newNodeEntry(kind);
    e.kind = kind;
    e.node = this;
    e.name = name_;
    e.transform = transform;
    e.contentSize = getContentSize();
    e.opacity = getDisplayedOpacity();
    e.color = getDisplayedColor();
    if (isOpacityModifyRGB()) {
        // Scales the colour by the opacity already inherited from the parents: red 200 at opacity
        // 128 is stored as 100. The opacity field itself stays 128.
        e.color = Color3B(multiply(e.color.r, e.opacity), multiply(e.color.g, e.opacity),
                          multiply(e.color.b, e.opacity));
    }
    // Both branches write the field, so the entry never shows a program name it held before.
    if (programState_) {
        e.program = programState_->programName();
    } else {
        e.program.clear();
    }
    return e;
}

void Node::setProgramState(ProgramState* state) {
    if (state == programState_) return;
    // The new state is retained before the old one is released, in case the old one holds the last
    // reference to it.
    if (state) state->retain();
    safeRelease(programState_);
    programState_ = state;
}

// --- Colour and opacity -------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

// Starts again from the parent's displayed colour, which already includes its ancestors, so a
// change only has to travel downwards.
void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->isCascadeColorEnabled()) parentColor = parent_->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                              multiply(realColor_.b, parentColor.b));
    // With cascading off the children receive white and show their own colours, though this node
    // is still tinted by its parent.
    const Color3B passOn = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passOn);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    updateCascadeColor();
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->isCascadeOpacityEnabled()) parentOpacity = parent_->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Always computed from the real opacity, so repeated updates do not fade further: 128 under a
    // parent at 128 shows as 64 each time.
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    const uint8_t passOn = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    updateCascadeOpacity();
}

// --- Actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // On a node that is not running the action is added paused; resume() in onEnter() sets it
    // going.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionsByTag(tag, this);
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduled callbacks ------------------------------------------------------------------

void Node::scheduleUpdate() {
    // Files the callback under a fixed key so that unscheduleUpdate() can find it. The lambda
    // holds a plain pointer to the node, which is why the destructor unschedules everything.
    scheduler().scheduleFrame([this](float dt) { update(dt); }, this, kUpdateKey, !running_, this);
}

void Node::unscheduleUpdate() {
    scheduler().unschedule(this, kUpdateKey);
}

void Node::schedule(Callback callback, const std::string& key) {
    scheduler().scheduleFrame(std::move(callback), this, key, !running_, this);
}

void Node::schedule(Callback callback, float interval, const std::string& key) {
    scheduler().scheduleTimer(std::move(callback), this, key, interval, Scheduler::kRepeatForever, 0.0f,
                              !running_, this);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, key, delay, !running_, this);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Affects this node only: children keep running and running_ is unchanged. Scheduler and action
// manager are paused together so that callbacks and actions stop alike.
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// Writes each byte as two hex digits, so equal bytes give equal keys: 01 ff becomes
// "@member:01ff". The buffer holds two digits and the terminator.
std::string Node::memberKeyBytes(const void* bytes, size_t size) {
    std::string key = "@member:";
    const auto* p = static_cast<const unsigned char*>(bytes);
    char hex[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", p[i]);
        key += hex;
    }
    return key;
}

void Node::addObserver(NodeObserver* observer) {
    if (!observer) return;
    auto& list = observers();
    // Registering twice has no effect, so an observer hears each event once and a single removal
    // is enough.
    if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void Node::removeObserver(NodeObserver* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
