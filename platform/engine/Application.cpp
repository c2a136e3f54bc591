/*
 * Tracks the current application and runs its frame loop. run calls the attribute and launch
 * hooks, then steps the director until the frame count is reached, shouldStop answers true or
 * mainLoop returns false.
 */
#include "platform/engine/Application.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

Application::Application() {
    if (current()) log("Application: a second application replaces the first");
    current() = this;
}

Application::~Application() {
    // An application that was replaced must not unregister its successor when it is destroyed.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() {
    return current();
}

bool Application::openURL(const std::string& url) {
    log("Application: openURL %s", url.c_str());
    return false;
}

void Application::setAnimationInterval(float interval) {
    Director::shared().setAnimationInterval(interval);
}

int Application::run(const RunOptions& options) {
    initGLContextAttrs();
    if (!onLaunch()) {
        log("Application: the launch hook failed");
        return 1;
    }
    Director& director = Director::shared();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.dt));
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (options.beforeFrame) options.beforeFrame(frame + 1);
        if (options.shouldStop && options.shouldStop()) break;
        if (!director.mainLoop(options.dt)) break;
        if (options.afterFrame) options.afterFrame(frame + 1);
        if (options.realClock) {
            // Deadlines advance from the previous deadline, not from the present time, so delays
            // do not add up. With a dt of 0.04 s they fall at 40, 80 and 120 ms; a first frame
            // that takes 50 ms does not sleep and leaves 30 ms for the second.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace engine
