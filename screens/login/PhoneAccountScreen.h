#pragma once
// What the phone login (MenuDengLv) and the phone binding (MenuBangding) share on their one
// layout, "res/uis/ccbBangding.csb": the number button "btnzhanghao" and the password button
// "btnmima", each opening the keypad for its field (the password masked), the keypad's entry
// taken into that field when the screen runs again, and the confirm button "btnqueding" wired
// to the screen's own queding. The screens differ only in what confirming sends.
#include <string>

#include "ui/MenuCommon.h"

namespace tq {

class PhoneAccountScreen : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBangding.csb";
    // The field the keypad was last opened for.
    enum Field { None = 0, Account = 1, Password = 2 };

    void onUpdate(float dt) override;
    // Takes the keypad's entry into the field it was opened for.
    void onEnterExt() override;

    void onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onmima(engine::Ref* sender, engine::ui::TouchEventType type);
    virtual void queding(engine::Ref* sender, engine::ui::TouchEventType type) = 0;

protected:
    // Loads the layout and wires the three buttons; the remote reaches the number first, then
    // the confirm button and the password, or, with passwordSecond, the password before the
    // confirm button. False when the layout did not load.
    bool setUpFields(bool passwordSecond);

    int field = None;
    // Held by the screen only; shown masked and sent in its request.
    std::string password;
};

}  // namespace tq
