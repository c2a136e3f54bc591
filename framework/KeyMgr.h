#pragma once
// The remote-key navigator of a screen: the second base of every framework screen, bound to
// it by initex. It owns the screen's keypad and accelerometer switches (through the engine's
// input delegate), hears released keys while its screen is the engine's running scene, and
// turns the remote's back key into back(), which the screen base overrides.
//
// This is the part the screen base relies on: binding, the per-frame update hook, the back
// key. Focusable controls, the finger pointer, the arrow, enter and menu keys and the focus
// states plug in here; until then those keys are ignored and updata has nothing to move.
#include "platform/engine/Event.h"
#include "platform/engine/InputDelegate.h"

namespace engine {
class Scene;
}

class KeyMgr : public engine::InputDelegate {
public:
    KeyMgr() = default;
    ~KeyMgr() override = default;

    // Binds the navigator to its screen: the screen's node owns the key and touch listeners.
    void initex(engine::Scene* scene);
    engine::Scene* getKeyScene() const { return scene_; }
    // True while the bound screen is the engine's running scene (not covered, no transition).
    bool isKeySceneRunning() const;

    // Per-frame focus work; it acts only while the bound screen runs. The flag has no effect.
    virtual void updata(float dt, bool flag);
    // The back chain of the remote: ends in back().
    virtual void keyBackClicked();
    // The remote's back key; nothing here, screens replace it.
    virtual void back() {}

    // Released keys while the bound screen runs: Back and Backspace go to keyBackClicked;
    // every other key is ignored. A key released while another scene runs is dropped.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

private:
    engine::Scene* scene_ = nullptr;
};
