#pragma once
// The login block screen: pushed over the login flow while a PvP match of the user is still
// running; it counts the seconds down ("3s", "2s", ...) and closes itself at zero, after which
// the flow asks for the game data again.
#include "ui/MenuCommon.h"

namespace tq {

class MenuLoginBlock : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLoginBlockByPvP.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    // Back does not cut the wait short: the server holds the login until the club's match ends,
    // so the chain would only ask again and wait once more.
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The countdown, from the absolute value of the server's seconds.
    void startTimer(float seconds);

    float getCountdown() const { return countdown; }

private:
    float countdown = 0;
    bool closed = false;
};

}  // namespace tq
