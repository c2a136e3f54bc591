#pragma once
// The base classes of actions: things that change a node over time, run by the action
// manager in the first part of every scheduler tick. Timing rules (see docs/engine-actions.md):
// the start hook runs when the action is run on a node, or when a composite reaches it, and
// captures start values; every later action step advances it by the frame's scaled dt, so k
// steps give k·dt; an action completes at the first step where its elapsed time reaches its
// duration, with update(1) exactly once, and is then stopped and removed. A zero-duration
// action completes on its first step.
//
// Creation follows the engine idiom: factories return autoreleased objects; running an action
// retains it until it is removed. An action runs on one node at a time.
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class Node;
// The memory zone of the legacy copy operation; always null.
struct Zone;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy (autoreleased), or null when the action cannot be copied.
    virtual Action* clone() const = 0;
    // The opposite action (autoreleased), or null when there is none.
    virtual Action* reverse() const = 0;

    // The start hook: binds the target and captures start values.
    virtual void startWithTarget(Node* target);
    // Called once when the action leaves the manager (done or stopped); unbinds the target.
    virtual void stop();
    // Advances by dt seconds of scaled time.
    virtual void step(float dt) = 0;
    // Applies the state at normalised time t (0 at start, 1 at the end; eases may go beyond).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    // Null once the action has stopped.
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The class name, for test readers and logs.
    virtual const char* typeName() const = 0;

    // Unbinds a target that is being destroyed, without running any hook on it.
    void forgetTarget();

protected:
    Action() = default;

    // Composites call into their parts, which may stop the composite or even start it
    // again: compare the start count taken before the call.
    unsigned startCount() const { return startCount_; }
    bool stillRunning(unsigned startCount) const { return target_ && startCount_ == startCount; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    unsigned startCount_ = 0;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float duration_ = 0.0f;
};

// The base of timed actions. Subclasses initialise the duration, capture start values in
// startWithTarget and apply update(t); they may provide clone and reverse (the base gives
// null for both).
class ActionInterval : public FiniteTimeAction {
public:
    // A negative or non-finite duration becomes 0 with a log line; returns true.
    bool initWithDuration(float duration);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    const char* typeName() const override { return "ActionInterval"; }

    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0.0;
};

// The base of actions that happen at one instant: stepped once, with update(1).
class ActionInstant : public FiniteTimeAction {
public:
    // The engine's clone goes through the legacy copy, so a subclass that only defines the
    // legacy copy is cloned by it.
    ActionInstant* clone() const override { return copyWithZone(nullptr); }
    ActionInstant* reverse() const override { return nullptr; }
    // The legacy copy operation; null by default.
    virtual ActionInstant* copyWithZone(Zone* zone) const { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    const char* typeName() const override { return "ActionInstant"; }

private:
    bool done_ = false;
};

}  // namespace engine
