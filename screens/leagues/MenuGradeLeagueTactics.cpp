/*
 * Runs a grade-league match as a chain of server requests, each sent from the answer to the one
 * before: the match, then the reward cards if the result is 0, then the league state, and last the
 * next screen. usePower carries the player's choice from the tap to the end of that chain, and
 * busy holds back a second match while the first is unanswered. The answers are kept in
 * GlobalData. A failed transfer, or an answer that takeAnswer turns down, ends the chain where it
 * stands.
 */
#include "screens/leagues/MenuGradeLeagueTactics.h"

#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/ComputedMatch.h"
#include "game/GlobalData.h"
#include "getRewardCard_types.h"
#include "matchMode_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "userGradeLeague_types.h"

namespace tq {

namespace {

namespace cm = clubsim::transport::calcMatch;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);

int32_t activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

// A touch-ended handler with the click sound.
template <class F>
void whenTapped(engine::ui::Button* button, F handler) {
    // A layout without the button leaves nothing to bind, so null is passed over.
    if (!button) return;
    button->addTouchEventListener([handler](engine::Ref*, engine::ui::TouchEventType type) {
        // One tap brings several touch events; acting on the last alone plays the sound and runs
        // the handler once.
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        handler();
    });
}

}  // namespace

bool MenuGradeLeagueTactics::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    const auto& mine = data()->getMyGradLeague();
    const int power = mine.Power;
    if (auto* label = seek<engine::ui::Text>(root, "power")) label->setString(QuorvelLib::i2string(power));
    if (auto* effect = seek<engine::ui::Text>(root, "powerEffect")) {
        // At power 0 the line is hidden but still given text 1582; from 1 upwards it shows text
        // 1581 with the number filled in.
        effect->setVisible(power > 0);
        effect->setString(power < 1 ? QuorvelLib::TextManager::sharedTextManager()->getText(1582)
                                    : textWith(1581, power));
    }
    if (auto* desc = seek<engine::ui::Text>(root, "desc"))
        desc->setString(QuorvelLib::replace(data()->getGradLeagues().RouseHint, "|", "\n"));
    // MaxPower is the divisor, so at 0 the bar keeps the fill the layout gave it. Power 30 of 120
    // gives 25 percent; the division is done in doubles because 30 / 120 in integers would be 0.
    if (mine.MaxPower > 0) {
        if (auto* bar = seek<engine::ui::LoadingBar>(root, "powerBar"))
            bar->setPercent(float(double(power) / double(mine.MaxPower) * 100.0));
    }
    initbutton();
    return true;
}

void MenuGradeLeagueTactics::initbutton() {
    engine::Node* root = getRootNode();
    auto* usePowerButton = seek<engine::ui::Button>(root, "btnUsePower");
    auto* normal = seek<engine::ui::Button>(root, "btnNormalMatch");
    whenTapped(usePowerButton, [this] { onUsePower(); });
    whenTapped(normal, [this] { onNormalMatch(); });
    keyState.registersimplebutton("btnUsePower", usePowerButton, kPointer);
    keyState.registersimplebutton("btnNormalMatch", normal, kPointer);
    keyState.initex(this, kPointer);
}

void MenuGradeLeagueTactics::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuGradeLeagueTactics::onUsePower() {
    if (busy) return;
    // Without power the tap sends nothing: the player gets text 1582 as a message and can still
    // choose the normal match.
    if (data()->getMyGradLeague().Power > 0) {
        startMatch(true);
        return;
    }
    showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(1582), RiseUpMsgType_Text);
}

void MenuGradeLeagueTactics::onNormalMatch() {
    if (busy) return;
    startMatch(false);
}

void MenuGradeLeagueTactics::startMatch(bool withPower) {
    // Taken before the request goes out, because the league state fetched after the match replaces
    // the stored one and openMatch still has to know what was used. A normal match writes 0, which
    // also wipes an earlier choice.
    usePower = withPower ? int(data()->getMyGradLeague().Power) : 0;
    cm::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_TeamId0(data()->getUserbase().Id);
    request.__set_TeamId1(oppId);
    request.__set_TeamType0(cm::MatchTeamType::MTT_USER);
    request.__set_TeamType1(cm::MatchTeamType::MTT_USER);
    request.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
    request.__set_Rouse(withPower);
    sendBinaryRequestone(kMatchCode, &request, nullptr);
    busy = true;
    showWebHint();
}

// The last request of the chain. Its answer is stored whole by setMyGradLeague, so the table and
// both logs are asked for along with the state.
void MenuGradeLeagueTactics::requestGradeLeagueStatus() {
    clubsim::transport::userGradeLeague::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_ClearGradeChangeFlag(false);
    request.__set_FetchLeaderboard(true);
    request.__set_FetchMatchLog(true);
    request.__set_FetchGradeChangeLog(true);
    sendBinaryRequestone(kStatusCode, &request, nullptr);
    showWebHint();
}

void MenuGradeLeagueTactics::answerMatch(engine::HttpResponse* response) {
    // Cleared ahead of every check, so that a failed transfer or a refused answer does not leave
    // both buttons dead.
    busy = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    cm::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    const int result = int8_t(answer.Result);

    GlobalData* store = data();
    storeComputedMatch(store, answer);
    storeLiveMatchUsers(store, answer);
    store->setMatchBatch(answer.CardBatch);
    store->setCurGameMode(clubsim::structs::MatchMode::MODE_GRADE);
    store->setMatchResult(result);
    // Reward cards are asked for at result 0 only; any other result skips that step. Both ways
    // meet in requestGradeLeagueStatus, whose answer opens the match.
    if (result != 0) {
        requestGradeLeagueStatus();
        return;
    }
    clubsim::transport::getRewardCard::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_CardBatch(answer.CardBatch);
    sendBinaryRequestone(kRewardCardsCode, &request, nullptr);
    showWebHint();
}

void MenuGradeLeagueTactics::openMatch() {
    if (usePower < 1) {
        ScreenCreators::shared().push(ScreenType::ScnPreview);
        return;
    }
    // The callback holds its own copy of the number and so does not depend on this screen, which
    // is the one being replaced.
    const int power = usePower;
    ScreenCreators::shared().replace(ScreenType::MenuGradeLeaguePowerEffect,
                                     [power](QuorvelLib::Scene* scene) {
                                         if (auto* effect = dynamic_cast<MenuGradeLeaguePowerEffect*>(scene))
                                             effect->setPower(power);
                                     });
}

void MenuGradeLeagueTactics::onHttpRequestCompleted(engine::HttpClient* client,
                                                    engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Handled before the success test below, since answerMatch must also see a failed transfer to
    // clear busy.
    if (code == kMatchCode) {
        answerMatch(response);
        return;
    }
    if (!response->isSucceed()) return;
    switch (code) {
        case kRewardCardsCode: {
            hideWebHint();
            clubsim::transport::getRewardCard::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setGradeLeagueRewards(answer);
            requestGradeLeagueStatus();
            break;
        }
        case kStatusCode: {
            hideWebHint();
            clubsim::transport::userGradeLeague::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setMyGradLeague(answer);
            openMatch();
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
