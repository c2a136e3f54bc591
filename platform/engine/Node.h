#pragma once
// The scene-graph node: a reference-counted element of the tree with geometry, colour,
// children ordered by local z then arrival, per-node actions and scheduled callbacks, and the
// lifecycle hooks (enter, exit, transition start and finish, cleanup) that the director and
// the tree call. Every property and hook is virtual so that subclasses can forward or extend
// them.
//
// Geometry: the node-to-parent transform is
//     translate(position) · rotate(rotation, clockwise in degrees) · scale(sx, sy)
//         · translate(-anchor × content size),
// so node space has its origin at the lower-left corner of the content box and the anchor
// is both the point that sits at the position and the pivot of rotation and scale. A node
// that ignores its anchor for placement (scenes and layers do, see Layer.h) is placed by its
// lower-left corner: translate(position + anchor × size) replaces translate(position), so the
// anchor only remains the pivot.
//
// Colour and opacity: each node has its own colour and opacity and a displayed pair, which
// is its own multiplied by the displayed pair of the parent when the parent cascades. Nodes
// cascade colour and opacity by default, so fading a container fades what is in it; either
// switch can be turned off per node.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace engine {

class Action;
class ActionManager;

class Node;
class ProgramState;
class Scheduler;

// Told about every node that enters or leaves the stage or is destroyed. The event
// dispatcher uses it to pause, resume and drop the listeners attached to a node. Observers
// are registered for the life of the process (a test reset does not remove them).
class NodeObserver {
public:
    virtual ~NodeObserver() = default;
    virtual void onNodeEnter(Node* node) {}
    virtual void onNodeExit(Node* node) {}
    // Called from the node's destructor: use the pointer as a key only.
    virtual void onNodeDestroyed(Node* node) {}
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    using Callback = std::function<void(float)>;

    // new, init, autorelease.
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Geometry ---------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual const Vec2& getPosition() const { return position_; }
    virtual void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    virtual float getPositionX() const { return position_.x; }
    virtual void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual float getPositionY() const { return position_.y; }

    // Normalised to the content size: (0, 0) lower left, (1, 1) upper right.
    virtual void setAnchorPoint(const Vec2& anchor);
    virtual const Vec2& getAnchorPoint() const { return anchor_; }
    // The anchor in node-space points (anchor × content size).
    virtual Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    // The x scale (the uniform scale when both agree).
    virtual float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return scaleX_; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return scaleY_; }

    // Degrees; positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return rotation_; }

    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // The content rectangle in the parent's space (the box around the transformed corners).
    virtual Rect getBoundingBox() const;

    // Turns about the node's own vertical (y) and horizontal (x) axes through the anchor, in
    // degrees, seen without perspective: the content shows cos(aboutY) of its width and
    // cos(aboutX) of its height, so a quarter turn shows the node edge-on and more than that
    // shows its back (mirrored). The camera orbit and the card flip set them.
    virtual void setAxisRotation(float aboutY, float aboutX);
    virtual float getAxisRotationY() const { return axisRotationY_; }
    virtual float getAxisRotationX() const { return axisRotationX_; }

    // --- Identity and state -----------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    virtual void setTag(int tag) { tag_ = tag; }
    virtual int getTag() const { return tag_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual const std::string& getName() const { return name_.str(); }
    virtual void setUserData(void* data) { userData_ = data; }
    virtual void* getUserData() const { return userData_; }

    // Changing the z of a node with a parent re-sorts the siblings; the node then comes after
    // the siblings that already have that z. Setting the same z again changes nothing.
    virtual void setLocalZOrder(int z);
    virtual int getLocalZOrder() const { return localZOrder_; }
    // The arrival stamp that orders siblings of equal z.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Entered and on stage.
    virtual bool isRunning() const { return running_; }

    // --- Hierarchy --------------------------------------------------------------------
    // A child that already has a parent, the node itself or one of its ancestors is refused
    // with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getParent() const { return parent_; }
    // Children in drawing order: by local z, then by arrival.
    virtual const std::vector<Node*>& getChildren() const { return children_; }
    virtual size_t getChildrenCount() const { return children_.size(); }
    // Room for that many more children, so that a tree built from a known count (a layout)
    // grows each list once.
    void reserveChildren(size_t more) { children_.reserve(children_.size() + more); }
    // First direct child with the tag or the name, or null.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Depth-first pre-order search in child order, starting with the node itself.
    Node* findNodeByName(const std::string& name);

    // Removal exits the child when it is running, then cleans it up when asked, then
    // releases the parent's reference.
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    // --- Lifecycle hooks ----------------------------------------------------------------
    // Enter: marks the node running, resumes its actions and callbacks, then enters the
    // children. Exit: pauses, marks it not running, then exits the children. Entering twice
    // is harmless (re-scheduling renews, resuming is idempotent).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops all actions and unschedules all callbacks of the node and its subtree.
    virtual void cleanup();

    // --- Drawing ----------------------------------------------------------------------
    // Visits the subtree: children below z 0, the node's own draw, then the other children.
    // Invisible nodes and their subtrees are skipped. The transform is the parent's world
    // transform; flags are passed on to draw untouched.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // The draw hook. The base appends one "node" entry to the draw log; drawing subclasses
    // append their own entry (see newDrawEntry) and may do other work here.
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags);
    // The renderer's next entry (Renderer::newEntry) with the node's common fields filled in:
    // kind, node, name, transform, size, displayed colour and opacity, program. The caller fills
    // in the rest and keeps it with renderer.keepEntry(). The kind is the hook's own static
    // string, and the hook writes the same fields every time it draws with it, a field it has
    // nothing for back to its default (`e.texture = texture ? texture->sharedPath() : none`,
    // not `if (texture) ...`): the entry may be the one this kind filled in the last frame,
    // taken over without a reset (Renderer::newNodeEntry).
    DrawEntry& newDrawEntry(Renderer& renderer, const SharedText& kind, const Mat4& transform) const;

    // --- Culling ----------------------------------------------------------------------
    // A visit leaves out, with its whole subtree, a node whose drawn box lies wholly outside
    // the clip rectangles pushed above it or the screen (Renderer::culls): its draw hook and
    // those of its descendants do not run that frame. It stays in the tree, visible and
    // focusable; the next frame that brings it into view draws it.
    //
    // What the node's own draw paints, in its node space: the content box by default (a node
    // without a size is the point at its origin). False when that has no bound known here (a
    // particle system, a skeleton, the scenes a transition draws): such a node and its
    // ancestors are never left out.
    virtual bool getOwnDrawBox(Rect& box) const;
    // The box of everything the subtree draws, in the parent's space (remembered until a
    // transform, a size or the children below change); false when unbounded.
    // Inline: a list's visit asks it of every row, most of them out of view and unchanged.
    bool getSubtreeBoxInParent(Rect& box) const {
        if (boundsDirty_) return measureSubtreeBox(box);
        box = subtreeBox_;
        return subtreeBounded_;
    }
    // A subclass whose getOwnDrawBox changes other than with the content size says so here.
    void markDrawBoxDirty() { markBoundsDirty(); }

    // Program state used to draw the node (retained); null draws with the default program.
    virtual void setProgramState(ProgramState* state);
    virtual ProgramState* getProgramState() const { return programState_; }

    // --- Transforms and conversion ----------------------------------------------------
    virtual const Mat4& getNodeToParentTransform() const;
    virtual Mat4 getParentToNodeTransform() const;
    virtual Mat4 getNodeToWorldTransform() const;
    virtual Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node-space points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- Colour and opacity -----------------------------------------------------------
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return realColor_; }
    virtual const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const { return cascadeColor_; }

    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return realOpacity_; }
    virtual uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // --- Actions ----------------------------------------------------------------------
    // Starts the action on this node (its start hook runs now; its first step comes in the
    // next action step). Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // Stops every running action of this node with the tag.
    void stopActionByTag(int tag);
    void stopAllActions();
    // The first running action with the tag, in start order, or null.
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduled callbacks ----------------------------------------------------------
    // Every frame: the virtual update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Every frame, in registration order, under a key; scheduling a key again keeps one entry.
    void schedule(Callback callback, const std::string& key);
    // Every interval seconds of accumulated time (see Scheduler); again with the same key only
    // renews the interval.
    void schedule(Callback callback, float interval, const std::string& key);
    // Once, after the delay (0 = at the next tick).
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function forms; schedule and unschedule with the same member pointer.
    template <class T>
    void schedule(void (T::*method)(float)) {
        schedule(memberCallback(method), memberKey(method));
    }
    template <class T>
    void schedule(void (T::*method)(float), float interval) {
        schedule(memberCallback(method), interval, memberKey(method));
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(memberCallback(method), delay, memberKey(method));
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(memberKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(memberKey(method));
    }

    // Pauses or resumes the node's actions and callbacks (exit and enter do this).
    virtual void pause();
    virtual void resume();

    // --- Observers ----------------------------------------------------------------------
    static void addObserver(NodeObserver* observer);
    static void removeObserver(NodeObserver* observer);

protected:
    Node();

    // Used by subclasses that must know whether they were already told the transition ended.
    bool isTransitionFinished() const { return transitionFinished_; }
    void markTransformDirty() {
        transformDirty_ = true;
        markBoundsDirty();
    }

private:
    static ActionManager& actions();
    static Scheduler& scheduler();
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void updateCascadeColor();
    void updateCascadeOpacity();
    static std::string memberKeyBytes(const void* bytes, size_t size);

    template <class T>
    Callback memberCallback(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }
    template <class M>
    static std::string memberKey(M method) {
        return memberKeyBytes(&method, sizeof method);
    }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorForPosition_ = false;
    float axisRotationY_ = 0.0f;
    float axisRotationX_ = 0.0f;
    mutable bool transformDirty_ = true;
    mutable Mat4 nodeToParent_;
    // The subtree's drawn box in the parent's space. Dirty here means dirty in every ancestor
    // too, so marking stops at the first node already dirty.
    void markBoundsDirty() {
        for (Node* n = this; n && !n->boundsDirty_; n = n->parent_) n->boundsDirty_ = true;
    }
    // Measures the subtree's box again (its own and its children's) and remembers it.
    bool measureSubtreeBox(Rect& box) const;
    mutable bool boundsDirty_ = true;
    mutable bool subtreeBounded_ = true;
    mutable Rect subtreeBox_;

    bool visible_ = true;
    bool running_ = false;
    bool transitionFinished_ = false;
    int tag_ = kInvalidTag;
    // Shared with the draw log's entries of the node.
    SharedText name_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;

    Color3B realColor_ = Color3B::white();
    Color3B displayedColor_ = Color3B::white();
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = true;
    bool cascadeOpacity_ = true;
    bool opacityModifyRGB_ = false;

    ProgramState* programState_ = nullptr;
};

}  // namespace engine
