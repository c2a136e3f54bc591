// The chat's avatar popup (MenuChatTouXiang.h). Layout "res/uis/ccbChat_TouXiang.csb".
#include "screens/social/MenuChatTouXiang.h"

#include "addBlack_types.h"
#include "delBlack_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "requestFriend_types.h"
#include "screens/social/MenuChat.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

void showOk(const std::string& message) {
    MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
}

}  // namespace

bool MenuChatTouXiang::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    if (auto* name = seek<engine::ui::Text>(getRootNode(), "playername")) name->setString(infoName);
    initbutton();
    return true;
}

void MenuChatTouXiang::initbutton() {
    engine::Node* root = getRootNode();
    // Pairs each layout name with its member handler, so that one loop can wire them all. Both
    // private chat buttons share onSiLiao, which tells friend from stranger by isFriend and not by
    // the sender.
    struct Binding {
        const char* name;
        void (MenuChatTouXiang::*handler)(engine::Ref*, TouchEventType);
    };
    // Top to bottom as the layout stacks them; the friend's group holds one button only.
    const Binding bindings[] = {{"Button_SiLiao", &MenuChatTouXiang::onSiLiao},
                                {"Button_QingQiu", &MenuChatTouXiang::onQingQiu},
                                {"Button_HeiMingDan", &MenuChatTouXiang::onHeiMingDan},
                                {"Button_SiLiao_Friend", &MenuChatTouXiang::onSiLiao}};
    for (const Binding& binding : bindings) {
        auto* button = seek<engine::ui::Button>(root, binding.name);
        // A button absent from the layout is skipped whole: no listener, no outline, no focus
        // entry.
        if (!button) continue;
        // The lambda runs long after this loop and its local table are gone, so it captures a copy
        // of the member pointer and not the binding reference.
        auto handler = binding.handler;
        button->addTouchEventListener(
            [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        enableoutline(button);
        focus.registersimplebutton(binding.name, button, kFocusOrigin);
    }
    setbuttonstate();
    // The two groups get opposite visibility from the same flag, so isFriend must be set before
    // onInit; a later setIsFriend does not redraw them.
    if (auto* group = seek<engine::Node>(root, "Node_friend")) group->setVisible(isFriend);
    if (auto* group = seek<engine::Node>(root, "Node_other")) group->setVisible(!isFriend);
    focus.initex(this, kFocusOrigin);
}

// Any non-zero mark counts as blacklisted. Runs once at start and again after each accepted
// blacklist answer, so the title names what the next press will do.
void MenuChatTouXiang::setbuttonstate() {
    if (auto* button = seek<engine::ui::Button>(getRootNode(), "Button_HeiMingDan"))
        button->setTitleText(heiMingDan != 0 ? kRemoveTitle : kAddTitle);
}

void MenuChatTouXiang::onHeiMingDan(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The mark picks the request but is not changed here; onHttpRequestCompleted changes it once
    // the server accepts. With mark 0 a press sends code 120, the accepted answer sets 1 and the
    // remove title, and the next press sends 121. A refused request leaves mark and title as they
    // were.
    if (heiMingDan != 0) {
        clubsim::transport::delBlack::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        // Reads the id back from the client info set one line above, so these two calls must keep
        // their order.
        request.__set_UserId(request.ClientInfo.UserId);
        request.__set_BlackId(userId);
        sendBinaryRequestone(kDelBlackCode, &request, nullptr);
    } else {
        clubsim::transport::addBlack::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(request.ClientInfo.UserId);
        request.__set_BlackId(userId);
        sendBinaryRequestone(kAddBlackCode, &request, nullptr);
    }
    showWebHint();
}

void MenuChatTouXiang::onQingQiu(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // Blacklisted users are turned away locally, before a request is built or the wait hint is
    // shown.
    if (heiMingDan != 0) return showOk(kBlockedRequestText);
    clubsim::transport::requestFriend::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_RequestFriendId(userId);
    sendBinaryRequestone(kRequestFriendCode, &request, nullptr);
    showWebHint();
}

void MenuChatTouXiang::onSiLiao(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The blacklist check comes first and holds for friends too. The stranger setting is tested
    // after it and only for non-friends: with the setting at 1 a friend passes and a stranger gets
    // the refusal text.
    if (heiMingDan != 0) return showOk(kBlockedChatText);
    // The popup reads the saved setting, so a change in the privacy panel holds at once.
    if (!isFriend && data()->getConfig().CurrentUpdatePackId > 0)
        return showOk(MenuChat::kStrangersForbiddenText);
    MenuChat* chat = parentChat;
    const bool friendUser = isFriend;
    const int id = userId;
    const std::string picture = touXiang;
    const std::string name = infoName;
    // The chat takes the target before the popup is popped, and no member is read after popScene.
    // Without a parent chat the popup just closes.
    if (chat) chat->SetSiLiaoID(friendUser, id, picture, name);
    QuorvelLib::Director::popScene();
}

void MenuChatTouXiang::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    // Answers are told apart by request code, since all three requests come back through this one
    // method. Each case hides the hint before it checks the answer, so a refused answer clears it
    // too, and only an accepted one goes on to its text and state change.
    switch (requestCode(response)) {
        case kRequestFriendCode: {
            hideWebHint();
            clubsim::transport::requestFriend::Response answer;
            if (!takeAnswer(response, answer)) return;
            showOk(kRequestSentText);
            break;
        }
        case kAddBlackCode: {
            hideWebHint();
            clubsim::transport::addBlack::Response answer;
            if (!takeAnswer(response, answer)) return;
            showOk(kBlacklistedText);
            // The mark must change before setbuttonstate, which reads it to choose the title.
            heiMingDan = 1;
            setbuttonstate();
            break;
        }
        case kDelBlackCode: {
            hideWebHint();
            clubsim::transport::delBlack::Response answer;
            if (!takeAnswer(response, answer)) return;
            showOk(kUnblacklistedText);
            heiMingDan = 0;
            setbuttonstate();
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
