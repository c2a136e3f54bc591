#pragma once
// The simple message box: a screen pushed over the current one with a title, a message and an
// OK button alone ("OK" animation) or OK and Back ("YesNo"). OK closes the box and then runs
// the caller's one-shot action; Back closes it without running anything. The focus starts on
// OK (on Back for the questions of showYesNoFocusBack); up and down do nothing in a box.
//
// Layout "res/uis/ccbMessageBox.csb": texts "title" and "msg", buttons "btnOk" and "btnBack",
// animations "OK" and "YesNo".
#include <string>

#include "framework/Scene.h"

namespace engine {
class CallFunc;
}  // namespace engine

namespace tq {

class MessageBoxEx_Tq : public QuorvelLib::Scene {
public:
    static constexpr const char* kLayout = "res/uis/ccbMessageBox.csb";

    // Each builds a box and pushes it; the action (may be null) runs after OK only when a
    // target (may be null; only tested for presence) was given too.
    static MessageBoxEx_Tq* showOk(const std::string& title, const std::string& message, engine::Ref* target,
                                   engine::CallFunc* action);
    static MessageBoxEx_Tq* showYesNo(const std::string& title, const std::string& message,
                                      engine::Ref* target, engine::CallFunc* action);
    static MessageBoxEx_Tq* showBackIgnore(const std::string& title, const std::string& message,
                                           engine::Ref* target, engine::CallFunc* action);
    // A question whose Yes destroys or spends (cancels the account, logs out, leaves a guild,
    // sells, spends diamonds or cards): showYesNo with the focus on Back, so that Enter pressed
    // out of habit answers No and only a deliberate Right then Enter answers Yes.
    static MessageBoxEx_Tq* showYesNoFocusBack(const std::string& title, const std::string& message,
                                               engine::Ref* target, engine::CallFunc* action);
    // Builds the box playing the animation by the creation idiom and hands it to the release
    // pool, not shown; null when its layout did not load (the damaged-file dialog tells why).
    static MessageBoxEx_Tq* create(const std::string& title, const std::string& message,
                                   const std::string& animation, engine::Ref* target,
                                   engine::CallFunc* action);

    ~MessageBoxEx_Tq() override;

    bool initWithTarget(const std::string& title, const std::string& message, engine::Ref* target,
                        engine::CallFunc* action);
    // Loads the layout playing the animation and wires the buttons; false when the layout did
    // not load.
    virtual bool onInit(const std::string& animation);
    // The creation idiom's form: onInit with the animation that create asked for.
    bool onInit() override { return onInit(openingAnimation); }
    virtual void up() override {}
    virtual void down() override {}
    void initbutton();
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // Puts the focus on Back, so the remote's Enter answers the question with Back.
    void setquxiao();

private:
    std::string openingAnimation;
    engine::Ref* target = nullptr;
    engine::CallFunc* callFunc = nullptr;
};

}  // namespace tq
