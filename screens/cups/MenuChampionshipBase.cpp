// The championship screens' base (MenuChampionshipBase.h).
#include "screens/cups/MenuChampionshipBase.h"

#include <boost/make_shared.hpp>

#include "GameResult_types.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getChampionshipStateTime_types.h"
#include "match/MenuLoadingIngame.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/CupWidgets.h"
#include "ui/ScreenLookup.h"
#include "userteam_types.h"

namespace tq {

namespace {

// Counts down to the start and end of the cup's current state and keeps that state in step with
// the server. The screen feeds frame time to updateTimeInfo, which asks for the state once the end
// is reached. The answer comes back through onHttpRequestCompleted, which stores the new times,
// restarts the elapsed count, and then either hands a later state to gotoNextChampionshipStep or
// schedules another request. The cup, state and times must be set before these methods run, since
// requests and labels read them directly. A match-log answer takes a separate path, through the
// global store into the loading screen.
std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

void MenuChampionshipBase::onReturnRunning() {
    getChampionshipStateTime();
}

// Picks the countdown from serverTime alone, so it belongs right after fresh times are set. With
// serverTime 990 and startTime 1000 "n2" shows; with serverTime 1000 "n3" does.
void MenuChampionshipBase::initTimeInfo() {
    engine::Node* root = getRootNode();
    engine::Node* before = seek<engine::Node>(root, "n2", Seek::Optional);
    engine::Node* running = seek<engine::Node>(root, "n3");
    if (before) before->setVisible(false);
    if (running) running->setVisible(false);
    if (serverTime < startTime) {
        if (before) before->setVisible(true);
    } else if (running) {
        running->setVisible(true);
    }
    // The buttons are parked first; the update below brings them back in the same call if "n3" is
    // already visible.
    if (engine::Node* buttons = seek<engine::Node>(root, "buttons", Seek::Optional))
        buttons->setPositionY(kButtonsAway);
    updateTimeInfo(0.0f);
}

void MenuChampionshipBase::updateTimeInfo(float dt) {
    elapsedTime += dt;
    const int moment = now();
    engine::Node* root = getRootNode();
    engine::Node* before = seek<engine::Node>(root, "n2", Seek::Optional);
    engine::Node* running = seek<engine::Node>(root, "n3", Seek::Optional);
    engine::Node* buttons = seek<engine::Node>(root, "buttons", Seek::Optional);
    // The comparison is strict: with startTime 1000 the switch happens at moment 1001, and at 1000
    // the start countdown still stands at zero.
    if (before && before->isVisible() && startTime < moment) {
        before->setVisible(false);
        if (running) {
            running->setVisible(true);
            running->setScale(1.0f);
        }
        if (buttons) buttons->setPositionY(kButtonsY);
    }
    if (before && before->isVisible())
        cups::setLabel(before, "time0",
                       QuorvelLib::timeSnap2StringShort(std::max(0, secondsUntil(startTime, moment))));
    if (running && running->isVisible()) {
        cups::setLabel(running, "time1",
                       QuorvelLib::timeSnap2StringShort(std::max(0, secondsUntil(endTime, moment))));
        if (buttons) buttons->setPositionY(kButtonsY);
    }
    // This runs every frame, so the pending flag keeps it to one request after the end is reached.
    // Later repeats come from the delayed action in the answer handler, not from here.
    if (moment >= endTime && !stateRequestPending) {
        getChampionshipStateTime();
        stateRequestPending = true;
    }
}

void MenuChampionshipBase::getChampionshipStateTime() {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipStateTime::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    // Id names this instance of the cup; the schedule and bracket requests carry ChampionshipId
    // instead.
    request.__set_ChampionshipInstanceId(championship.Id);
    sendBinaryRequestone(kStateCode, &request, nullptr);
    showWebHint();
}

void MenuChampionshipBase::getChampionshipResults(bool, bool guild) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipResults::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ChampionshipInstanceId(championship.Id);
    if (guild) {
        request.__set_GuildId(data->getMyGuild().GuildBase.Id);
        request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD);
    } else {
        request.__set_GuildId(-1);
        request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_NORMAL);
    }
    sendBinaryRequestone(kResultsCode, &request, nullptr);
    showWebHint();
}

void MenuChampionshipBase::refreshResults(
    std::vector<clubsim::transport::getChampionshipResults::ChampionshipMatchResult>&) {}

// States 0 to 11 form pairs that share a round text, 86 to 91, and differ in the phase text. State
// 7 gives text 89 followed by text 93, state 6 gives 89 followed by 92. Outside 0 to 12 the phase
// text stands alone.
std::string MenuChampionshipBase::stepTitleOf(int state) {
    if (state == 12) return text(94);
    std::string title;
    if (state >= 0 && state <= 11) title = text(86 + state / 2);
    return title + text(state % 2 == 1 ? 93 : 92);
}

void MenuChampionshipBase::setStepTitle() {
    cups::setLabel(getRootNode(), "steptitle", stepTitleOf(state));
}

bool MenuChampionshipBase::playMatchLog(
    const clubsim::transport::getChampionshipMatchLog::structChampionshipMatchLog& log, bool guild) {
    clubsim::structs::GameResult result;
    clubsim::structs::Userteam team0;
    clubsim::structs::Userteam team1;
    // All three records are decoded into locals before the store is touched, which is what lets a
    // failure leave it unchanged.
    if (!Thriftserialize::deserialize(&result, log.Playback.data(), int(log.Playback.size())) ||
        !Thriftserialize::deserialize(&team0, log.UserTeam0.data(), int(log.UserTeam0.size())) ||
        !Thriftserialize::deserialize(&team1, log.UserTeam1.data(), int(log.UserTeam1.size()))) {
        engine::log("championship: the match log %d does not decode; no replay", log.Id);
        return false;
    }
    auto club0 = boost::make_shared<AClub>(team0);
    auto club1 = boost::make_shared<AClub>(team1);
    club0->initHpsFromServer(result.InitialHps);
    club1->initHpsFromServer(result.InitialHps);
    GlobalData* data = GlobalData::sharedGlobalData();
    data->setCurrentClub0(club0);
    data->setCurrentClub1(club1);
    data->setGameResult(result);
    data->setReplayMode(true);
    data->setReplayGuild(guild);
    // The clubs and result must already be in the store, because this setup reads them back from
    // there.
    cups::pushScreen<MenuLoadingIngame>([data](MenuLoadingIngame* loading) {
        loading->setClub_0(data->CurrentClub0);
        loading->setClub_1(data->CurrentClub1);
        loading->setGameResult(data->getGameResult());
    });
    return true;
}

void MenuChampionshipBase::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kStateCode: {
            hideWebHint();
            // The old window is copied before the setters overwrite it, because the retry check
            // below asks whether that window had run out, not the new one.
            const int keptEnd = endTime;
            const int keptServer = serverTime;
            const float keptElapsed = elapsedTime;
            clubsim::transport::getChampionshipStateTime::Response answer;
            if (!takeAnswer(response, answer)) return;
            setStartTime(answer.StartTime);
            setEndTime(answer.EndTime);
            setServerTime(answer.ServerTime);
            elapsedTime = 0.0f;
            // Clearing the flag lets the next answer get past this branch to the state check
            // instead of showing the dialog again.
            if (!answer.SuccessSignUp && isSignUp) {
                ConfirmDialog::confirm(text(84), text(85), 40, nullptr, 0, 0);
                isSignUp = false;
                return;
            }
            if (int(answer.CurrentState) > state) {
                stopActionByTag(kRetryTag);
                gotoNextChampionshipStep(int(answer.CurrentState), answer.StartTime, answer.EndTime,
                                         answer.ServerTime);
                // Cleared after the step so that the end of the new window can trigger a request
                // of its own.
                stateRequestPending = false;
            } else if (timeAfter(keptServer, saturate32FromDouble(keptElapsed)) >= keptEnd) {
                // With a kept server time of 5000, 61.2 seconds elapsed and an end of 5060, the
                // moment is 5061 and a retry is due. Stopping the tagged action first leaves at
                // most one retry waiting, even when answers to several requests arrive close
                // together.
                stopActionByTag(kRetryTag);
                auto* retry = engine::Sequence::create(
                    engine::DelayTime::create(kRetryDelay),
                    engine::CallFunc::create([this] { getChampionshipStateTime(); }));
                retry->setTag(kRetryTag);
                runAction(retry);
            }
            break;
        }
        case kMatchLogCode: {
            hideWebHint();
            clubsim::transport::getChampionshipMatchLog::Response answer;
            if (!takeAnswer(response, answer)) return;
            playMatchLog(answer.ChampionshipMatchLog, isGuild);
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
