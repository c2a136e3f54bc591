/*
 * Gates the way into an opponent search: it shows the shield, the matches played, the fans and the
 * weekly score, and opens the search screen once the checks pass. onInit fixes the price in
 * searchCost, which both the label and the coin check use. Each entry to the screen redraws the
 * user's figures, starts a one-second timer for the shield countdown and normally requests the
 * weekly score, whose reply arrives in onHttpRequestCompleted. A refused reply sets creditRefused,
 * which the next onEnterExt uses up. The shield's end time is read from the shared user record at
 * each use.
 */
#include "screens/leagues/MenuPvPSearch.h"

#include "framework/NodeEffects.h"
#include "framework/QvrlCircleSprite.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getPvPCredit_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

const engine::Vec2 kPointer(100, 0);

}  // namespace

bool MenuPvPSearch::onInit() {
    loadCSB(kLayout);
    initbutton();
    engine::Node* root = getRootNode();
    const char* hosts[] = {"circle_zuo", "circle_you"};
    // The loop index picks the host and is also the strip's start index, so the two strips start
    // at 0 and 1. If a host or a strip is missing, just that side is skipped.
    for (int index = 0; index < 2; ++index) {
        auto* host = seek<engine::Node>(root, hosts[index]);
        auto* strip = QuorvelLib::QvrlCircleSprite::create(kBackground);
        if (!host || !strip) continue;
        strip->setAnchorPoint(engine::Vec2(0, 0));
        strip->setstartindex(index);
        host->addChild(strip);
    }
    // Priced once, at the level the user has now.
    searchCost = priceTimes(data()->getGlobalVals().SearchOpSoftCost, data()->getUserbase().Level);
    if (auto* cost = seek<engine::ui::Text>(root, "cost")) cost->setString(std::to_string(searchCost));
    return true;
}

void MenuPvPSearch::initbutton() {
    struct Entry {
        const char* name;
        void (MenuPvPSearch::*handler)();
        bool outlined;
    };
    const Entry entries[] = {{"btnSearch", &MenuPvPSearch::onSearchWithCheck, true},
                             {"btnBuySheild", &MenuPvPSearch::onBuySheild, true},
                             {"addd", &MenuPvPSearch::onVIP, false}};
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (button) {
            // Copied out of the table because the listener outlives entries, which is local to
            // this method; a reference to the entry would dangle by the first touch.
            auto handler = entry.handler;
            button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                (this->*handler)();
            });
            if (entry.outlined) enableoutline(button);
        }
        keyState.registersimplebutton("", button, kPointer);
    }
    keyState.initex(this, kPointer);
}

void MenuPvPSearch::onEnterExt() {
    // Started on each entry and stopped in onExitExt, so the countdown ticks only while the screen
    // is entered.
    schedule(&MenuPvPSearch::scheduleUpdateExt, 1.0f);
    const clubsim::structs::Userbase& user = data()->getUserbase();
    engine::Node* root = getRootNode();
    auto* shield = seek<engine::Sprite>(root, "shield");
    // ShieldTime is an end time on the server's clock. A shield ending exactly now counts as over,
    // which matches the test in onSearchWithCheck.
    loadsprite(shield, user.ShieldTime > data()->getCurServerTime() ? "protected" : "noprotected");
    if (auto* count = seek<engine::ui::Text>(root, "pvpCount")) {
        // The count is narrowed to a signed byte here and in onSearchWithCheck alike, so the label
        // and the check agree: 5 played of 5 allowed shows "5/5" in red, and the search button
        // then refuses.
        const int played = int8_t(user.pvpCount);
        const int allowance = pvpAllowance();
        count->setString(std::to_string(played) + "/" + std::to_string(allowance));
        count->setColor(played < allowance ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 0, 0));
    }
    if (auto* fans = seek<engine::ui::Text>(root, "fans")) fans->setString(std::to_string(user.Fans));
    updateSheildTime();
    if (shield) QuorvelLib::flowNode(shield, 4.0f, 1.0f);

    // Closing the failure dialog of a refused score enters this screen again: asking once more
    // there would offer the same dialog again and again, with no way off the screen.
    if (creditRefused) {
        // Cleared as it is used, so a refusal suppresses one request and the entry after that asks
        // again.
        creditRefused = false;
        return;
    }
    clubsim::transport::getPvPCredit::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kWeeklyCreditCode, &request, nullptr);
    showWebHint();
}

void MenuPvPSearch::onExitExt() {
    unschedule(&MenuPvPSearch::scheduleUpdateExt);
}

void MenuPvPSearch::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuPvPSearch::scheduleUpdateExt(float) {
    updateSheildTime();
}

void MenuPvPSearch::updateSheildTime() {
    auto* label = seek<engine::ui::Text>(getRootNode(), "shieldTime");
    if (!label) return;
    // Worked out afresh from the end time at each call rather than counted down, so a late tick
    // causes no drift and a changed ShieldTime shows at the next tick.
    const int remaining = secondsUntil(data()->getUserbase().ShieldTime, data()->getCurServerTime());
    label->setTextColor(remaining < 1 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 255, 0, 255));
    label->setString(QuorvelLib::timeStamp2RemineTime(remaining));
}

// The checks run in a fixed order: match allowance, then coins, then the shield. The question
// about the shield therefore comes up only when the search could otherwise go ahead. With a
// ShieldTime of 1000, a server time of 1000 searches at once, while 999 asks first.
void MenuPvPSearch::onSearchWithCheck() {
    const clubsim::structs::Userbase& user = data()->getUserbase();
    if (int8_t(user.pvpCount) >= pvpAllowance()) {
        showRiseUpMsg(text(370), RiseUpMsgType_Text, false);
        return;
    }
    if (!checkIsCoinEnough(searchCost, true)) return;
    if (user.ShieldTime <= data()->getCurServerTime()) {
        onSearch();
        return;
    }
    // The box lies over this screen, so the screen is there when its Yes runs.
    MessageBoxEx_Tq::showYesNo(text(371), text(372), this, engine::CallFunc::create([this] { onSearch(); }));
}

// Reached directly when no shield is running, or from the Yes of the box. The zero must be stored
// before updateSheildTime, which reads it back; in the other order the label would keep the old
// remaining time until the next tick.
void MenuPvPSearch::onSearch() {
    loadsprite(seek<engine::Sprite>(getRootNode(), "shield"), "noprotected");
    // Searching for an opponent ends the shield.
    data()->getUserbase().__set_ShieldTime(0);
    updateSheildTime();
    ScreenCreators::shared().push(ScreenType::MenuPvPDetail);
}

void MenuPvPSearch::onBuySheild() {
    ScreenCreators::shared().push(ScreenType::MenuBuySheild);
}

void MenuPvPSearch::onVIP() {
    ScreenCreators::shared().push(ScreenType::MenuVIP);
}

void MenuPvPSearch::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Replies to requests with other codes end here, after the base class has seen them.
    if (!response->isSucceed() || requestCode(response) != kWeeklyCreditCode) return;
    hideWebHint();
    clubsim::transport::getPvPCredit::Response answer;
    // On a refusal the score nodes are left untouched, and the flag tells the next onEnterExt not
    // to ask.
    if (!takeAnswer(response, answer)) {
        creditRefused = true;
        return;
    }
    engine::Node* root = getRootNode();
    if (auto* score = seek<engine::ui::Text>(root, "score"))
        score->setString(std::to_string(answer.weeklyPvPCredit));
    // Made visible only after an accepted answer, once the number has been written.
    if (auto* group = seek<engine::Node>(root, "weekScore")) group->setVisible(true);
}

}  // namespace tq
