#pragma once
// Actions that happen at one instant: call a function, show, hide, remove the node. Factories
// return autoreleased actions.
#include <functional>

#include "platform/engine/Action.h"

namespace engine {

// Calls a closure when stepped (inside a sequence: when the sequence reaches it). It can also
// be executed directly, without a node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // The closure receives the node the action runs on.
    static CallFunc* createWithNode(std::function<void(Node*)> function);

    // Calls the closure now (the node-taking form gets the current target, possibly null).
    void execute();
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* copyWithZone(Zone* zone) const override { return clone(); }
    const char* typeName() const override { return "CallFunc"; }

private:
    CallFunc() = default;

    std::function<void()> function_;
    std::function<void(Node*)> nodeFunction_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    Show* copyWithZone(Zone* zone) const override { return clone(); }
    ActionInstant* reverse() const override;
    const char* typeName() const override { return "Show"; }

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    Hide* copyWithZone(Zone* zone) const override { return clone(); }
    ActionInstant* reverse() const override;
    const char* typeName() const override { return "Hide"; }

private:
    Hide() = default;
};

// Removes the node from its parent, cleaning it up by default. The node stays valid until the
// action step returns.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }
    RemoveSelf* copyWithZone(Zone* zone) const override { return clone(); }
    const char* typeName() const override { return "RemoveSelf"; }

private:
    RemoveSelf() = default;

    bool cleanup_ = true;
};

}  // namespace engine
