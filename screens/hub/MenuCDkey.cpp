/*
 * Keeps the code being typed in the layout's text itself: the pad keys read it, change it and
 * write it back. Confirming copies it into a member and sends it, and a successful answer first
 * adds the rewards to the user's state and then opens the popup. The layout has to be loaded
 * before the buttons are set up, since they are looked up in it.
 */
#include "screens/hub/MenuCDkey.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "inputCDKey_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);

}  // namespace

bool MenuCDkey::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

// Connects each button twice: a touch listener for the pointer, and an entry under the button's
// name for the remote, which starts on "btnNum1".
void MenuCDkey::initbutton() {
    engine::Node* root = getRootNode();
    // Clear, backspace and confirm take no argument and can share this helper; the digit buttons
    // need the sender to tell which one was pressed, so they get their own listener below.
    auto attach = [this](engine::ui::Button* button, void (MenuCDkey::*handler)()) {
        if (!button) return;
        button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            (this->*handler)();
        });
    };
    auto* clear = seek<engine::ui::Button>(root, "btnqingchu");
    auto* ok = seek<engine::ui::Button>(root, "btnOk");
    auto* backspace = seek<engine::ui::Button>(root, "btnhuitui");
    attach(clear, &MenuCDkey::qingchu);
    attach(backspace, &MenuCDkey::huitui);
    attach(ok, &MenuCDkey::onOk);
    enableoutline(ok);
    std::vector<engine::ui::Button*> digits;
    for (int digit = 0; digit <= 9; ++digit) {
        auto* button = seek<engine::ui::Button>(root, QuorvelLib::string_format("btnNum%d", digit));
        // A button that was not found is still stored, as null, so that the position in the list
        // stays equal to the digit for the registration loop below.
        digits.push_back(button);
        if (!button) continue;
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onNum(sender);
        });
    }
    keyState.registersimplebutton("btnqingchu", clear, kPointer);
    keyState.registersimplebutton("btnOk", ok, kPointer);
    keyState.registersimplebutton("btnhuitui", backspace, kPointer);
    for (int digit = 0; digit <= 9; ++digit) {
        keyState.registersimplebutton(QuorvelLib::string_format("btnNum%d", digit).c_str(),
                                      digits[static_cast<size_t>(digit)], kPointer);
    }
    keyState.setfilename(kKeyMap);
    keyState.initex(this, kPointer);
    keyState.setkeybyname("btnNum1");
}

void MenuCDkey::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

std::string MenuCDkey::shownCode() const {
    auto* field = seek<engine::ui::Text>(getRootNode(), "edtNickName");
    // A layout without the field reads as an empty code, which onOk answers with its message
    // instead of a request.
    return field ? QuorvelLib::Trim(field->getString()) : std::string();
}

void MenuCDkey::showCode(const std::string& text) {
    if (auto* field = seek<engine::ui::Text>(getRootNode(), "edtNickName")) field->setString(text);
}

void MenuCDkey::onNum(engine::Ref* sender) {
    std::string text = shownCode();
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int digit = button ? button->getTag() : -1;
    // The button's tag is the digit, so tag 7 on "12" gives "127". A sender that is not a node
    // counts as -1, fails the range test and leaves the text as it was.
    if (digit >= 0 && digit <= 9) text.push_back(static_cast<char>('0' + digit));
    showCode(text);
}

void MenuCDkey::qingchu() {
    showCode("");
}

void MenuCDkey::huitui() {
    std::string text = shownCode();
    // Calling pop_back on an empty string is undefined, so an empty pad stops here.
    if (text.empty()) return;
    text.pop_back();
    showCode(text);
}

void MenuCDkey::onOk() {
    code = shownCode();
    if (code.empty()) {
        showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(128), RiseUpMsgType_Text);
        return;
    }
    clubsim::transport::inputCDKey::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_CDKey(code);
    sendBinaryRequestone(kRedeemCode, &request, nullptr);
    showWebHint();
}

void MenuCDkey::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kRedeemCode) return;
    // The hint goes away before the answer is examined, so an answer that is turned down does not
    // leave it on the screen.
    hideWebHint();
    clubsim::transport::inputCDKey::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Rewards are granted only for Result 0; with another value the user's state is untouched and
    // the pad stays open.
    if (answer.Result != 0) return;
    data()->insertRewardsToUserBase(answer.Rewards);
    MenuFragResult::setRewards(answer.Rewards);
    QuorvelLib::pushScreen<MenuFragResult>();
}

}  // namespace tq
