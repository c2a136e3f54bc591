/*
 * Wires the hub's four buttons for touch and remote, and keeps three of them in step with the club
 * level. The level is compared with the server's limits twice: checkFunctionOpen uses it to draw
 * locks and grey shading on entry, and the ladder and championship handlers compare again when
 * pressed, because the drawing alone does not stop a press. The championships open in two steps:
 * onWorldCup sends a request, and onHttpRequestCompleted pushes the screen once a list that isn't
 * empty has arrived.
 */
#include "screens/hub/MenuGameMode.h"

#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionships_types.h"
#include "matchMode_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/MenuMain.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// A row names its limit by a pointer to member, not by value, so the limit is read from the
// current configuration each time the gates are checked.
struct Gate {
    const char* button;
    const char* lock;
    const char* label;
    int16_t clubsim::structs::structGlobalVals::*limit;
};

// In the order the gates are evaluated.
const Gate kGates[] = {
    {"btnCup", "cupLockNode", "lblCupLocker", &clubsim::structs::structGlobalVals::ChampionshipLevelLimit},
    {"btnLadder", "ladderLockNode", "lblLaderLocker",
     &clubsim::structs::structGlobalVals::ReputationLevelLimit},
    {"btnGuild", "guildLockNode", "lblGuildLocker", &clubsim::structs::structGlobalVals::GuildLevelLimit},
};

}  // namespace

// A failed layout stops here, before initbutton searches the node tree.
bool MenuGameMode::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

void MenuGameMode::initbutton() {
    struct Entry {
        const char* name;
        void (MenuGameMode::*handler)();
    };
    const Entry entries[] = {{"btnPVE", &MenuGameMode::zhengfuzhil},
                             {"btnLadder", &MenuGameMode::onLadder},
                             {"btnCup", &MenuGameMode::onWorldCup},
                             {"btnGuild", &MenuGameMode::onUnionCup}};
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (button) {
            // Copied out because the listener outlives the local entries table; capturing the
            // entry by reference would dangle.
            auto handler = entry.handler;
            button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                (this->*handler)();
            });
        }
        // Registration also runs for a button the layout lacks, passing null. initex follows once
        // the whole table is registered.
        keyState.registersimplebutton("", button, engine::Vec2(250, 150));
    }
    keyState.initex(this, engine::Vec2(250, 150));
}

void MenuGameMode::onEnterExt() {
    checkFunctionOpen();
}

void MenuGameMode::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Both branches set the lock and the shading in full, so a mode locked on one entry is restored on
// the next after the level has risen. With a limit of 10, level 9 is locked and level 10 is open.
void MenuGameMode::checkFunctionOpen() {
    const int level = data()->getUserbase().Level;
    const clubsim::structs::structGlobalVals& limits = data()->getGlobalVals();
    engine::Node* root = getRootNode();
    for (const Gate& gate : kGates) {
        const int limit = limits.*gate.limit;
        auto* button = seek<engine::Node>(root, gate.button);
        auto* lock = seek<engine::Node>(root, gate.lock);
        if (level < limit) {
            if (lock) lock->setVisible(true);
            if (auto* label = seek<engine::ui::Text>(root, gate.label))
                label->setString(textWith(260, limit));
            QuorvelLib::shaderGray(button);
        } else {
            if (lock) lock->setVisible(false);
            QuorvelLib::resetShaderGray(button);
        }
    }
}

void MenuGameMode::zhengfuzhil() {
    // The mode is set before the push so that the chapter screen already finds it when it is
    // created.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    ScreenCreators::shared().push(ScreenType::MenuChapter);
}

void MenuGameMode::onLadder() {
    const int limit = data()->getGlobalVals().ReputationLevelLimit;
    if (data()->getUserbase().Level < limit) {
        showRiseUpMsg(textWith(258, limit), RiseUpMsgType_Text, false);
        return;
    }
    ScreenCreators::shared().push(ScreenType::MenuLadder);
}

// A club below the limit gets the message and no request is sent. Otherwise the wait hint stays up
// until the answer is handled below.
void MenuGameMode::onWorldCup() {
    const int limit = data()->getGlobalVals().ChampionshipLevelLimit;
    if (data()->getUserbase().Level < limit) {
        showRiseUpMsg(textWith(257, limit), RiseUpMsgType_Text, false);
        return;
    }
    clubsim::transport::getChampionships::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kChampionshipsCode, &request, nullptr);
    showWebHint();
}

// There is no level check here: the guild gate changes only how the button looks.
void MenuGameMode::onUnionCup() {
    MessageBoxEx_Tq::showOk("", MenuMain::kNotOpenYet, nullptr, nullptr);
}

void MenuGameMode::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests pass through here too, so the request code picks out this screen's
    // own.
    if (!response->isSucceed() || requestCode(response) != kChampionshipsCode) return;
    hideWebHint();
    clubsim::transport::getChampionships::Response answer;
    if (!takeAnswer(response, answer)) return;
    // An empty list is answered with a dialog, and the championships screen is not pushed.
    if (answer.Championships.empty()) {
        const std::string title = QuorvelLib::TextManager::sharedTextManager()->getText(153);
        const std::string message = QuorvelLib::TextManager::sharedTextManager()->getText(155);
        ConfirmDialog::confirm(title, message, 40, nullptr, 0, 0);
        return;
    }
    // The setup captures the local answer by reference, so it must run before push returns. A
    // scene without the ChampionshipListEntry role is left unfilled.
    ScreenCreators::shared().push(ScreenType::MenuChampionships, [&answer](QuorvelLib::Scene* scene) {
        if (auto* list = dynamic_cast<ChampionshipListEntry*>(scene))
            list->setChampionships(answer.Championships);
    });
}

}  // namespace tq
