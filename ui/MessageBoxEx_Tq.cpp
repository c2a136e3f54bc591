/*
 * Builds a message box in two stages and runs at most one action for it. The show functions go
 * through create, which loads the layout and wires the buttons in onInit, then fills in texts and
 * action with initWithTarget, and they push the result. The box owns one reference on the action
 * from initWithTarget until onOk has run it or the destructor drops it.
 */
#include "ui/MessageBoxEx_Tq.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

MessageBoxEx_Tq* MessageBoxEx_Tq::showOk(const std::string& title, const std::string& message,
                                         engine::Ref* target, engine::CallFunc* action) {
    // Null means the box could not be made; then nothing is pushed and the caller gets the null.
    MessageBoxEx_Tq* box = create(title, message, "OK", target, action);
    if (box) QuorvelLib::Director::pushScene(box);
    return box;
}

MessageBoxEx_Tq* MessageBoxEx_Tq::showYesNo(const std::string& title, const std::string& message,
                                            engine::Ref* target, engine::CallFunc* action) {
    MessageBoxEx_Tq* box = create(title, message, "YesNo", target, action);
    if (box) QuorvelLib::Director::pushScene(box);
    return box;
}

MessageBoxEx_Tq* MessageBoxEx_Tq::showBackIgnore(const std::string& title, const std::string& message,
                                                 engine::Ref* target, engine::CallFunc* action) {
    // Behaves exactly as showYesNo, starting focus included.
    return showYesNo(title, message, target, action);
}

MessageBoxEx_Tq* MessageBoxEx_Tq::showYesNoFocusBack(const std::string& title, const std::string& message,
                                                     engine::Ref* target, engine::CallFunc* action) {
    MessageBoxEx_Tq* box = showYesNo(title, message, target, action);
    // Has to follow creation, because initbutton has already put the focus on OK and this
    // overrides it.
    if (box) box->setquxiao();
    return box;
}

MessageBoxEx_Tq* MessageBoxEx_Tq::create(const std::string& title, const std::string& message,
                                         const std::string& animation, engine::Ref* target,
                                         engine::CallFunc* action) {
    // The animation name must be stored before onInit() runs, as that passes openingAnimation on
    // to the layout load. The texts come afterwards because their nodes exist only once the layout
    // is loaded.
    auto* box = QuorvelLib::makeScreen<MessageBoxEx_Tq>([&](MessageBoxEx_Tq* made) { made->openingAnimation = animation; });
    if (box) box->initWithTarget(title, message, target, action);
    return box;
}

MessageBoxEx_Tq::~MessageBoxEx_Tq() {
    // A box closed with Back still holds its reference on the action.
    if (callFunc) callFunc->release();
}

bool MessageBoxEx_Tq::onInit(const std::string& animation) {
    loadCSB(kLayout, true, false, animation);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

bool MessageBoxEx_Tq::initWithTarget(const std::string& title, const std::string& message, engine::Ref* owner,
                                     engine::CallFunc* action) {
    if (auto* text = seek<engine::ui::Text>(getRootNode(), "title")) text->setString(title);
    if (auto* text = seek<engine::ui::Text>(getRootNode(), "msg")) text->setString(message);
    // Retaining before releasing matters when the same action is given twice: the count goes 1, 2,
    // 1 instead of reaching 0 and destroying the action. The owner is stored without a reference.
    if (action) action->retain();
    if (callFunc) callFunc->release();
    callFunc = action;
    target = owner;
    return true;
}

void MessageBoxEx_Tq::initbutton() {
    auto* ok = seek<engine::ui::Button>(getRootNode(), "btnOk");
    auto* backButton = seek<engine::ui::Button>(getRootNode(), "btnBack");
    if (ok) {
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOk(sender, type); });
    }
    if (backButton) {
        backButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBack(sender, type); });
        registersimplebutton("btnBack", backButton, engine::Vec2(100, 0));
    }
    if (ok) registersimplebutton("btnOk", ok, engine::Vec2(100, 0));
    initex(this);
    // Moves the starting focus to OK; it needs the buttons registered above.
    right();
}

void MessageBoxEx_Tq::onOk(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The box may go with the pop: keep it alive until the action has run.
    retain();
    QuorvelLib::Director::popScene();
    if (target && callFunc) {
        // Ownership moves to the local and the member is cleared first, so neither a second OK nor
        // the destructor can run or release the action again. Without a target the action stays in
        // callFunc and the destructor releases it.
        engine::CallFunc* action = callFunc;
        callFunc = nullptr;
        // The pop above is still pending in the engine, so the action's own screen changes
        // would be refused by the change guard; the flag lets them through for this action
        // only and is cleared again afterwards.
        QuorvelLib::Director::s_forceTransition = true;
        action->execute();
        QuorvelLib::Director::s_forceTransition = false;
        // Gives back the reference taken in initWithTarget.
        action->release();
    }
    // Must stay the last statement, since it may destroy the box.
    release();
}

void MessageBoxEx_Tq::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    QuorvelLib::Director::popScene();
}

void MessageBoxEx_Tq::setquxiao() {
    // The name has to match the one initbutton registered the button under.
    setkeybyname("btnBack");
}

}  // namespace tq
