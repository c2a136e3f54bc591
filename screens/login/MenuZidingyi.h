#pragma once
// The on-screen digit keypad: pushed over a screen that needs a number typed with the remote
// (a phone number, a password, an amount). It edits one process-wide entry, realmoney, which
// the screen below takes with getrealmoney when it is shown again. OK leaves the entry there;
// back leaves it empty. With the password flag the display masks every character.
//
// Use: create (setInitParams, onInit), set m_maxmoney (0: no limit), setPassword for a
// password, settitle, push; in the caller's onEnterExt take getrealmoney() (empty: nothing was
// entered, keep the field as it was).
//
// Layout "res/uis/ccbCDKey.csb": digit buttons "btnNum0" to "btnNum9" whose tags are their
// digits, "btnOk", "btnqingchu" (clear), "btnhuitui" (delete), the display text "edtNickName"
// and the title text "bmTitle"; neighbours "res/texts/MenuCDkey.json".
#include <string>

#include "framework/TextManager.h"
#include "ui/MenuCommon.h"
#include "ui/focus/key_config.h"

namespace tq {

class MenuZidingyi : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbCDKey.csb";
    static constexpr const char* kNeighbours = "res/texts/MenuCDkey.json";
    // The longest entry the keypad takes.
    static constexpr size_t kMaxDigits = 16;
    static constexpr QuorvelLib::FixedText kTooLong{"超过最大限制"};
    // Shown in place of each character of a password.
    static constexpr char kMask = '*';

    // The entry: digits only, as it stood at the last key.
    static std::string realmoney;
    // The largest number the entry may hold; 0 or less: no limit.
    static int m_maxmoney;
    // The entry, which is emptied, so no entry is ever taken twice.
    static std::string getrealmoney();
    // One mask character per character of the text.
    static std::string masked(const std::string& text);
    // Creates a keypad with no limit, the title and, for a password, the mask, and pushes it.
    // False (nothing pushed) when it could not be created.
    static bool pushFor(const std::string& title, bool password);

    bool onInit() override;
    void onUpdate(float dt) override;
    // The back button and the back key: the entry is emptied, then the exit sound and pop.
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;

    void settitle(const std::string& title);
    void setPassword(bool password) { isPassword = password; }
    bool getPassword() const { return isPassword; }

    void onNum(engine::Ref* sender, engine::ui::TouchEventType type);
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);
    void qingchu(engine::Ref* sender, engine::ui::TouchEventType type);
    void huitui(engine::Ref* sender, engine::ui::TouchEventType type);

    key_config& getKeyState() { return keyState; }

private:
    // The display shows the entry, masked for a password.
    void showEntry();
    bool acceptsTouch(engine::ui::TouchEventType type) const;

    key_config keyState;
    bool isPassword = false;
};

}  // namespace tq
