/*
 * Carries out the remote walker's requests on the live engine. Keys, frames and settling pass
 * straight to the shared frame helpers, while reopening goes through the openers held by
 * reference, which must outlive the driver. Waiting for pictures mixes real time for loading with
 * game time for fades.
 */
#include "tools/walk/WalkDriver.h"

#include <chrono>
#include <thread>

#include "framework/QvrlWebImage.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "tools/walk/GameFrames.h"

namespace clubsim::walk {

namespace {

// Whether a web picture under the node is still fading in after its picture arrived.
bool pictureFading(const engine::Node* node) {
    if (const auto* image = dynamic_cast<const QuorvelLib::QvrlWebImage*>(node)) {
        const engine::Node* shown = image->getCurrentImage();
        if (shown && shown->getNumberOfRunningActions() > 0) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (pictureFading(child)) return true;
    }
    return false;
}

}  // namespace

ScreenWalkDriver::ScreenWalkDriver(ScreenOpeners& openers, WalkTarget target)
    : openers_(openers), target_(std::move(target)) {}

void ScreenWalkDriver::press(WalkKey key) {
    pressKey(key);
}

void ScreenWalkDriver::frame() {
    // The full qualification matters: a bare frame() here would name this method and recurse
    // without end.
    clubsim::walk::frame();
}

bool ScreenWalkDriver::settle() {
    return clubsim::walk::settle();
}

QuorvelLib::Scene* ScreenWalkDriver::reopen() {
    // Settles first, so answers still under way reach the old screen before the stack is cut back.
    clubsim::walk::settle();
    openers_.backToBase();
    return openers_.open(target_);
}

int ScreenWalkDriver::exits() const {
    return int(android::SdkPort::shared().callCount(android::SdkMethod::exitgame));
}

void ScreenWalkDriver::showFocus() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kSettleLimitSeconds);
    engine::Director& director = engine::Director::shared();
    for (;;) {
        const bool loading = QuorvelLib::QvrlWebImage::downloadsUnderWay() > 0 ||
                             engine::TextureCache::shared().pendingAsyncCount() > 0;
        const engine::Node* scene = director.getRunningScene();
        // Tested before the limit, so pictures that finish just as time runs out do not count as
        // late.
        if (!loading && !(scene && pictureFading(scene))) return;
        if (std::chrono::steady_clock::now() > limit) {
            // Stays set for the driver's lifetime, as nothing here clears it.
            picturesLate_ = true;
            return;
        }
        if (loading) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A zero step lets finished loads be taken in without advancing game time, however
            // long the download takes.
            director.mainLoop(0.0f);
        } else {
            clubsim::walk::frame();
        }
    }
}

void ScreenWalkDriver::reachedFocus(const FocusSeen& seen) {
    if (onFocus) onFocus(seen);
}

}  // namespace clubsim::walk
