#pragma once
// Keeps the running actions of every node and steps them in start order, across all nodes,
// in the first part of each scheduler tick. An action started during a step is first
// stepped in the next one. The action being stepped and its node are kept alive until the
// step returns, so an action or a call-function may remove its own node, or stop every
// action of the node (itself included) and start new ones.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // Retains the action and runs its start hook. An action already running is refused with
    // a log line.
    void addAction(Action* action, Node* target, bool paused);
    // Stops (stop hook) and removes the action.
    void removeAction(Action* action);
    // Stops every action of the target with the tag.
    void removeActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Drops the actions of a node being destroyed without calling into the node.
    void forgetTarget(const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The target's running actions in start order.
    std::vector<Action*> getActionsForTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Releases every action (test isolation).
    void reset();

private:
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
    };
    struct TargetRecord {
        bool paused = false;
        std::vector<Entry*> entries;
    };

    void detach(Entry* entry, bool callStop);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, TargetRecord> targets_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
