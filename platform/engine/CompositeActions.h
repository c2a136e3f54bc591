#pragma once
// Actions made of actions: one after another (Sequence), together (Spawn), a number of times
// (Repeat) and for ever (RepeatForever). Factories return autoreleased actions and retain
// their parts; null parts are skipped with a log line.
//
// A sequence lasts the sum of its parts. Time left over when a part ends carries into the
// next part in the same step; every part that a step reaches or passes is completed in
// order (update(1), then stop), so an instant part fires exactly once, in the step that
// reaches it. The last part gets update(1) at the end and is stopped with the sequence.
// A sequence may be driven by an ease with times outside [0, 1]: the first part then sees
// times below 0 and the last part times above 1, completed parts are never run again, and an
// instant part fires at most once. If a part stops the sequence (a call-function that stops
// every action of the node), the rest of that step is dropped.
#include <initializer_list>
#include <vector>

#include "platform/engine/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return createWithVector({first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed parts in reverse order; null when a part has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "Sequence"; }

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

protected:
    Sequence() = default;
    ~Sequence() override;

private:
    // Completes the current part and starts the next; false when the sequence was stopped.
    bool completeCurrent();

    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts together; lasts as long as the longest. Shorter parts complete at their own
// end; instant parts fire on the first step.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return createWithVector({first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "Spawn"; }

protected:
    Spawn() = default;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

// Runs the action the given number of times, restarting it (start hook again) for each
// cycle; leftover time carries into the next cycle.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "Repeat"; }

    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    Repeat() = default;
    ~Repeat() override;

private:
    bool completeCycle();

    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// Restarts the action whenever it completes, for ever; time left over at the end of a cycle
// carries into the next one. Never done: stop it, or stop its node's actions.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    const char* typeName() const override { return "RepeatForever"; }

    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;
    ~RepeatForever() override;

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
