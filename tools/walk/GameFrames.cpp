/*
 * Steps the director's main loop by hand, so game time moves only by the dt each call passes. The
 * waits build on the same single-frame step: one counts game seconds, one watches the HTTP
 * client's pending count against a real-time limit, and one watches the running scene.
 */
#include "tools/walk/GameFrames.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Timing.h"
#include "ui/NotificationScene.h"

namespace clubsim::walk {

namespace {

engine::KeyCode codeOf(WalkKey key) {
    switch (key) {
        case WalkKey::Left:
            return engine::KeyCode::DpadLeft;
        case WalkKey::Right:
            return engine::KeyCode::DpadRight;
        case WalkKey::Up:
            return engine::KeyCode::DpadUp;
        case WalkKey::Down:
            return engine::KeyCode::DpadDown;
        case WalkKey::Enter:
            return engine::KeyCode::DpadCenter;
        case WalkKey::Back:
            return engine::KeyCode::Back;
        case WalkKey::Menu:
            return engine::KeyCode::Menu;
    }
    // The switch has no default, so a compiler's enum warning can point out a key added without a
    // code.
    return engine::KeyCode::None;
}

}  // namespace

void frame(float dt) {
    engine::Director::shared().mainLoop(dt);
}

void wait(double seconds, float dt) {
    double stepped = 0;
    // dt must be above zero, or stepped never grows; wait(1) at 1/30 s takes about 30 frames.
    while (!engine::timeReached(stepped, seconds)) {
        frame(dt);
        stepped += dt;
    }
}

bool settle() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kSettleLimitSeconds);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    while (client->pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > limit) return false;
        // Real time has to pass for answers to arrive, while the zero-length frame leaves game
        // time where it was.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame(0.0f);
    }
    return true;
}

void untilRunning(engine::Node* scene) {
    // A scene already running gets just the one frame below.
    for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != scene; ++i) frame();
    frame();
}

void pressKey(WalkKey key) {
    engine::InputQueue::keyReleased(codeOf(key));
    frame();
}

bool loadingShown() {
    const tq::NotificationScene* overlay = tq::NotificationScene::shared();
    // No overlay counts as no loading panel.
    return overlay && overlay->isLoadingShown();
}

}  // namespace clubsim::walk
