#pragma once
// Engine nodes that write their lifecycle hooks and their destruction into a list, as
// "<name>.<hook>" lines (enter, enterFinished, exitStarted, exit, cleanup, destroyed), for
// tests of the order in which the tree and the director call them. Each hook is written
// before the base hook runs, so a parent's line comes before its children's.
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace testsupport {

template <class Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name, std::vector<std::string>* log) {
        return createAs<Recording>(name, log);
    }
    // For subclasses with a public default constructor.
    template <class T>
    static T* createAs(const std::string& name, std::vector<std::string>* log) {
        T* node = new T();
        node->setName(name);
        node->log_ = log;
        return engine::finishCreate(node, node->init());
    }

    ~Recording() override { write("destroyed"); }
    void onEnter() override {
        write("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        write("enterFinished");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        write("exitStarted");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        write("exit");
        Base::onExit();
    }
    void cleanup() override {
        write("cleanup");
        Base::cleanup();
    }

protected:
    Recording() = default;

    void write(const std::string& hook) {
        if (log_) log_->push_back(this->getName() + "." + hook);
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

using RecordingNode = Recording<engine::Node>;
using RecordingScene = Recording<engine::Scene>;

}  // namespace testsupport
