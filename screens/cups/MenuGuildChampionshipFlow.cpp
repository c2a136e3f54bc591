// The guild cup progress screen (MenuGuildChampionshipFlow.h). Layout
// "res/uis/ccbChampionshipFlow.csb".
#include "screens/cups/MenuGuildChampionshipFlow.h"

#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipResults_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChampionshipVsMap_types.h"
#include "getGuildDetail_types.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// Follows a guild cup in progress. onInit asks for the round results and the guild detail and
// hides the content, which initWithGuild reveals once the detail has arrived. After that onUpdate
// drives the countdown, sets the phase marks from the parity of state and repeats the results
// request on a timer. A new step is applied in place by gotoNextChampionshipStep, which stores the
// state and then rebuilds the title and the buttons. State 12, the closed cup, is even but is
// handled apart from the other even states.
constexpr float kPopIn = 0.4f;

}  // namespace

bool MenuGuildChampionshipFlow::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    // Asked for at once, because the timer in onUpdate starts at zero and would bring the first
    // results only after ten seconds.
    getChampionshipResults(true, true);
    setStepTitle();
    setButtons();
    engine::Node* root = getRootNode();
    // The season is shown one higher than it is stored: a stored 4 fills the text with 5.
    cups::setLabel(root, "cupName",
                   fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(48),
                             {std::to_string(int(championship.Season) + 1), championship.Name}));
    // Hidden until the guild detail comes back with Result 0, as the notices and buttons inside
    // depend on whether the guild has a cup team.
    cups::setVisible(root, "root", false);
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getGuildDetail::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    sendBinaryRequestone(kGuildCode, &request, nullptr);
    showWebHint();
    setIsGuild(true);
    return true;
}

void MenuGuildChampionshipFlow::setButtons() {
    engine::Node* root = getRootNode();
    // Both start hidden because this runs again at each step, and the button of the previous step
    // would otherwise stay beside the new one.
    cups::setVisible(root, "btnFormation", false);
    cups::setVisible(root, "btnCheckTeam", false);
    engine::Node* holder = seek<engine::Node>(root, "nodeCB");
    if (state == 12) {
        if (holder) holder->setVisible(false);
        auto* schedule = seek<engine::Node>(root, "btnSchedule");
        auto* chart = seek<engine::Node>(root, "btnChart16");
        if (holder && schedule && chart) {
            // Closes the gap left by the hidden holder by moving each button half the distance
            // inwards. With the holder at 500 and the schedule button at 300, d is 100: the
            // schedule button goes to 400 and the chart button moves 100 to the left.
            const float d = (holder->getPositionX() - schedule->getPositionX()) / 2.0f;
            schedule->runAction(
                engine::EaseBackOut::create(engine::MoveBy::create(kPopIn, engine::Vec2(d, 0))));
            chart->runAction(
                engine::EaseBackOut::create(engine::MoveBy::create(kPopIn, engine::Vec2(-d, 0))));
        }
        return;
    }
    // Odd states offer the team check and even ones the formation: state 3 shows "btnCheckTeam",
    // state 4 "btnFormation". State 12 has already returned above.
    cups::setVisible(root, state % 2 == 1 ? "btnCheckTeam" : "btnFormation", true);
    if (holder) {
        holder->setScale(0.0f);
        holder->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopIn, 1.0f)));
    }
}

void MenuGuildChampionshipFlow::initWithGuild(bool hasTeam) {
    engine::Node* root = getRootNode();
    cups::setVisible(root, "notJoin", !hasTeam);
    // "Still in the running" speaks of a guild with a cup team; it never shows beside "notJoin".
    cups::setVisible(root, "washout", hasTeam);
    if (!hasTeam) {
        // Takes back what setButtons showed in onInit, where the choice rested on the state alone
        // because the team was not yet known.
        cups::setVisible(root, "btnFormation", false);
        cups::setVisible(root, "btnCheckTeam", false);
    }
    cups::setVisible(root, "root", true);
    // The remote reaches the schedule and the bracket once they show.
    for (const char* name : {"btnSchedule", "btnChart16"}) {
        auto* button = seek<engine::ui::Button>(root, name);
        if (!button) continue;
        // The name is wrapped in a std::string so that == compares the text; two plain char
        // pointers would be compared by address.
        cups::onTouch(button, this,
                      std::string(name) == "btnSchedule" ? &MenuGuildChampionshipFlow::onSchedule
                                                         : &MenuGuildChampionshipFlow::onChart16);
        registersimplebutton("", button, cups::focusOffset());
    }
    // Called after the loop, once the buttons that were found are registered. The focus functions
    // are this screen's own, not those of a separate member as on the sign-up screen.
    initex(this);
}

void MenuGuildChampionshipFlow::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    updateTimeInfo(dt);
    // The preparation note has no round to speak of once the cup is closed.
    cups::setVisible(getRootNode(), "s0", state % 2 == 0 && state != 12);
    // State 5 shows "s1" and state 4 shows "s0"; state 12 shows neither.
    cups::setVisible(getRootNode(), "s1", state % 2 == 1);
    resultsTimer += dt;
    // The timer keeps adding up in state 12, but no request follows. On a request it returns to
    // zero rather than keeping the excess, so a frame that ends at 10.3 seconds starts the next
    // wait from 0 and requests never come closer than the interval.
    if (state <= 11 && resultsTimer > kResultsInterval) {
        getChampionshipResults(true, true);
        resultsTimer = 0.0f;
    }
}

void MenuGuildChampionshipFlow::onChart16(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipVsMap::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(data->getMyGuild().GuildBase.Id);
    request.__set_ChampionshipId(championship.ChampionshipId);
    // The current season, unlike the sign-up screen, which asks for the one before. The answer is
    // opened with this same number.
    request.__set_Season(championship.Season);
    request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD);
    sendBinaryRequestone(kVsMapCode, &request, nullptr);
    showWebHint();
}

void MenuGuildChampionshipFlow::onSchedule(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipSchedule::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(data->getMyGuild().GuildBase.Id);
    request.__set_ChampionshipId(championship.ChampionshipId);
    sendBinaryRequestone(kScheduleCode, &request, nullptr);
    showWebHint();
}

void MenuGuildChampionshipFlow::gotoNextChampionshipStep(int nextState, int start, int end, int server) {
    // The state is stored before setButtons, which reads it to choose the button.
    setChampionshipState(nextState);
    setStartTime(start);
    setEndTime(end);
    setServerTime(server);
    setStepTitle();
    setButtons();
    // Reset along with the new times, so that time counted during the previous step does not carry
    // over into this one.
    elapsedTime = 0.0f;
}

void MenuGuildChampionshipFlow::onHttpRequestCompleted(engine::HttpClient* client,
                                                       engine::HttpResponse* response) {
    MenuChampionshipBase::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kGuildCode: {
            hideWebHint();
            clubsim::transport::getGuildDetail::Response answer;
            if (!takeAnswer(response, answer)) return;
            GlobalData* data = GlobalData::sharedGlobalData();
            // takeAnswer has taken the achievement bit off: 65 arrives as 1.
            if (answer.Result == 1) {
                // The user is marked as outside a guild, while the stored guild and the hidden
                // content stay as they are.
                data->setIsInGuild(false);
            } else if (answer.Result == 0) {
                data->setIsInGuild(true);
                // Stored before initWithGuild wires the schedule and bracket buttons, since their
                // requests take the guild id from the store.
                data->setMyGuild(answer.GuildDetail);
                // Zero counts as a real team id; a negative one means the guild has no cup team.
                initWithGuild(answer.GuildDetail.GuildBase.guildChampionshipTeamId >= 0);
            }
            break;
        }
        case kResultsCode: {
            hideWebHint();
            clubsim::transport::getChampionshipResults::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshResults(answer.ChampionshipMatchResults);
            break;
        }
        case kScheduleCode: {
            hideWebHint();
            clubsim::transport::getChampionshipSchedule::Response answer;
            if (!takeAnswer(response, answer)) return;
            MenuChampionshipFlow::showSchedule(championship.Name, answer.Schedule);
            break;
        }
        case kVsMapCode:
            MenuChampionshipFlow::openBracket(championship, response, this, true, championship.Season);
            break;
        default:
            break;
    }
}

}  // namespace tq
