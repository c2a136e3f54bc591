/*
 * Handles two exchanges with the server, a suggested name and the chosen name. A suggestion only
 * fills the text field; confirming checks the field, remembers its text in enteredName and sends
 * it, and acceptance writes that name into the local records. The forced flag decides the price,
 * the ways out and the next screen. It has to be set before onInit, which reads it to set up the
 * leave button.
 */
#include "screens/hub/MenuChangeNickName.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextField.h"
#include "randName_types.h"
#include "screens/hub/MenuMain.h"
#include "setName_types.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

bool MenuChangeNickName::onInit() {
    loadCSB(kLayout, true, false, "firstInput");
    initbutton();
    return true;
}

void MenuChangeNickName::initbutton() {
    engine::Node* root = getRootNode();
    auto* confirm = seek<engine::ui::Button>(root, "btnIgnore");
    auto* random = seek<engine::ui::Button>(root, "btnBack");
    if (confirm) {
        confirm->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onOk();
        });
    }
    if (random) {
        enableoutline(random);
        random->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onRandom();
        });
    }
    registersimplebutton("", random, engine::Vec2(100, 0));
    registersimplebutton("", confirm, engine::Vec2(100, 0));
    // Opened from the profile (or a script) the screen can be left without a new name; the
    // forced first name has no way out but a name.
    if (auto* leave = seek<engine::ui::Button>(root, "btnLeave")) {
        leave->setVisible(!forceSet);
        if (!forceSet) {
            leave->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                onLeave();
            });
            registersimplebutton("btnLeave", leave, engine::Vec2(100, 0));
        }
    }
    initex(this);
    // The first suggestion is asked for at once, as if the random button had been pressed.
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    onRandom();
}

// The forced test stands here and again in onLeave, because the leave button calls onLeave
// directly.
void MenuChangeNickName::back() {
    if (!forceSet) onLeave();
}

void MenuChangeNickName::onLeave() {
    if (forceSet) return;
    // The base version is named explicitly: a plain back() would call this class's override, which
    // calls onLeave again without end.
    MenuCommon::back();
}

void MenuChangeNickName::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Several suggestions may be requested in a row; each accepted answer overwrites the field. A name
// already sent is not affected, since onOk keeps its own copy.
void MenuChangeNickName::onRandom() {
    clubsim::transport::randName::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kRandNameCode, &request, nullptr);
    showWebHint();
}

void MenuChangeNickName::onOk() {
    // This test has to come before enteredName is assigned. Otherwise a second confirm would
    // replace the name the server is still judging, and the answer would store the wrong one.
    if (namePending) return;
    auto* field = seek<engine::ui::TextField>(getRootNode(), "edtNickName");
    enteredName = field ? field->getString() : std::string();
    // The field is compared with the current name first, so an empty field gets the unchanged-name
    // message when the stored name is empty as well.
    if (enteredName == data()->getUserbase().Name) {
        ConfirmDialog::confirm(text(110), text(111), 0, nullptr, 0, 0);
        return;
    }
    if (enteredName.empty()) {
        ConfirmDialog::confirm(text(112), text(113), 0, nullptr, 0, 0);
        return;
    }
    // A new player's compulsory first name costs nothing.
    if (!forceSet && !checkIsDiamondEnough(data()->getGlobalVals().ChangeNameCostHardMoney, true)) return;
    // Up to this point the diamonds have only been checked; they are deducted in onNameAccepted,
    // so a refused name costs nothing locally.
    clubsim::transport::setName::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_Name(enteredName);
    sendBinaryRequestone(kSetNameCode, &request, nullptr);
    showWebHint();
    namePending = true;
}

void MenuChangeNickName::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Cleared before the success test, because a failed transfer must release the confirm button
    // too; otherwise onOk would return at once from then on.
    if (code == kSetNameCode) namePending = false;
    if (!response->isSucceed()) return;
    switch (code) {
        case kRandNameCode: {
            hideWebHint();
            clubsim::transport::randName::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (auto* field = seek<engine::ui::TextField>(getRootNode(), "edtNickName"))
                field->setString(answer.Name);
            break;
        }
        case kSetNameCode: {
            hideWebHint();
            clubsim::transport::setName::Response answer;
            if (!takeAnswer(response, answer)) return;
            onNameAccepted();
            break;
        }
        default:
            break;
    }
}

void MenuChangeNickName::onNameAccepted() {
    // The name lives in the user record, the team and the active login. All three are set
    // together, and the login before the account system is saved, so that the saved copy holds the
    // new name.
    data()->getUserbase().__set_Name(enteredName);
    data()->getUserTeam().__set_Name(enteredName);
    data()->getAccountSystem().ActiveLoginInfo.__set_UserName(enteredName);
    data()->saveAccountSystem();
    if (forceSet) {
        // The first name was free; the hub's next user values bring the server's figures.
        auto* hub = new MenuMain();
        if (!hub->setInitParams() || !hub->initChecked()) {
            // The scene has not been given to autorelease yet, so it is deleted directly here.
            // Calling autorelease before the checks would leave the pool to release an object
            // already gone.
            delete static_cast<engine::Ref*>(hub);
            return;
        }
        hub->autorelease();
        // Replacing instead of pushing takes the nickname screen off the stack, so leaving the
        // main menu cannot lead back to it.
        QuorvelLib::Director::replaceScene(hub, engine::TransitionFade::create(kFadeSeconds, hub));
        return;
    }
    // Only the paid change arrives here, since both outcomes of the forced branch have returned.
    clubsim::structs::Userbase& record = data()->getUserbase();
    record.__set_HardMoney(balanceAfter(record.HardMoney, data()->getGlobalVals().ChangeNameCostHardMoney));
    QuorvelLib::Director::popScene();
}

}  // namespace tq
