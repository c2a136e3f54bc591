#include "framework/KeyMgr.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

void KeyMgr::initex(engine::Scene* scene) {
    scene_ = scene;
    setInputNode(scene);
}

bool KeyMgr::isKeySceneRunning() const {
    return scene_ && engine::Director::shared().getRunningScene() == scene_;
}

void KeyMgr::updata(float dt, bool flag) {
    // Focus work is done for the running screen only; the focused control's pointer and the
    // focus states are driven from here once screens register them.
    if (!isKeySceneRunning()) return;
}

void KeyMgr::keyBackClicked() {
    back();
}

void KeyMgr::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!isKeySceneRunning()) return;
    switch (code) {
        case engine::KeyCode::Back:
        case engine::KeyCode::Backspace:
            keyBackClicked();
            break;
        default:
            break;
    }
}
