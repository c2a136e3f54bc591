#pragma once
// The main menu's focus: the neighbour file "res/texts/MenuMain.json" moves the focus over the
// menu's 32 buttons (key_config), and every frame:
//   - on one of the nine buttons of the scrolling map the finger pointer shows and the map
//     jumps so that the pointer comes to the middle of the screen (x 682) as far as the map's
//     range allows; the scroll position is kept as a fraction in [-1, 0];
//   - on any other button the map stays where it was, the pointer shows only on the chat
//     button, and the focused button's own highlight animation (its child tagged 10) plays in
//     front of its neighbours (its parent raised to z order 1000).
// The focus starts on the mode button.
#include <string>
#include <vector>

#include "ui/focus/key_config.h"

namespace tq {

class MenuMain;

class keyControl_gezi_MenuMain : public key_config {
public:
    static constexpr float kMiddleX = 682.0f;
    static constexpr int kHighlightTag = 10;
    static constexpr int kRaisedZOrder = 1000;
    static constexpr const char* kStartButton = "btnMode";
    static constexpr const char* kChatButton = "chatbtn";

    explicit keyControl_gezi_MenuMain(MenuMain* owner) : hub(owner) {}
    ~keyControl_gezi_MenuMain() override = default;

    // key_config's initex, then the focus on the mode button (when it shows); the focused name
    // reads "btnMode" in any case. Returns 1.
    int initex(KeyMgr* manager, const engine::Vec2& origin) override;
    int updata(float dt) override;
    int left() override;
    int right() override;
    int up() override;
    int down() override;
    void setkeybyname(const std::string& name) override;

    // Whether the name is one of the nine map buttons.
    bool has_center(const std::string& name) const;

    const std::string& getFocusedName() const { return focusedName; }
    float getMapScrollPercent() const { return mapScrollPercent; }
    const std::vector<std::string>& getMapButtons() const { return mapButtons; }

private:
    // After a move: the focused name follows the focused entry.
    int followed(int handled);
    void scrollMapToPointer();
    void showHighlights();

    MenuMain* hub = nullptr;
    std::vector<std::string> mapButtons;
    float mapScrollPercent = 0.0f;
    std::string focusedName;
    // A map without room to scroll is logged once, not every frame.
    bool loggedFixedMap = false;
};

}  // namespace tq
