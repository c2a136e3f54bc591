#pragma once
// The focus pointer's resources: builds the animated finger that the key manager shows on the
// focused control. The finger's frames come from the sprite sheet
// "res/images/tv_image/Anim_finger_touch.plist", named "Anim_finger_touch_0001.png",
// "Anim_finger_touch_0002.png" and so on; the animation plays them 0.05 s each, is kept in the
// engine's animation cache under "Anim_finger_touch_", and the pointer repeats it forever.
//
// The first getMe() makes tv_res the key manager's pointer maker (KeyMgr::setPointerMaker);
// until then the key manager shows a plain sprite.
#include <string>

#include "framework/KeyMgr.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace tq {

class tv_res : public KeyMgrPointerMaker {
public:
    static constexpr const char* kFingerAnimation = "Anim_finger_touch_";
    static constexpr const char* kFingerSheet = "res/images/tv_image/Anim_finger_touch.plist";
    static constexpr float kFrameDelay = 0.05f;
    static constexpr int kMaxFrames = 99;

    // The singleton, created on first use; every call makes sure it is the pointer maker.
    static tv_res* getMe();
    ~tv_res() override = default;

    // A new finger sprite running its animation forever.
    engine::Node* createShouzhi() override;
    // Loads the sheet into the sprite-frame cache, makes sure the animation of the name is in
    // the animation cache and returns a new, empty sprite running it forever. The flag is not
    // used.
    engine::Sprite* initListAnimation(const std::string& name, const std::string& sheet, bool flag);
    // Builds the animation of the name from the frames "<name>%04d.png", counting from 1, up
    // to the first name the sprite-frame cache lacks (at most 99): 0.05 s a frame, played once
    // per run, filed in the animation cache under the name. Nothing when the cache already
    // holds the name. With no frame at all nothing is filed, so a later call after the frames
    // arrived builds it. The string is not used.
    void createListAnimationEx(const std::string& name, const std::string& unused);
    void shutdown() {}

private:
    tv_res() = default;
};

}  // namespace tq
