// The cup progress screen (MenuChampionshipFlow.h). Layout "res/uis/ccbChampionshipFlow.csb".
#include "screens/cups/MenuChampionshipFlow.h"

#include "framework/ScreenOpen.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionTeamFormation_types.h"
#include "getChampionshipResults_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChampionshipVsMap_types.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuChart16.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// Shows a cup's progress and rebuilds its controls whenever the base class reports a later state.
// Opening and stepping both go through setStepTitle and setButtons, which read the state and the
// signed-up flag, so these must be set beforehand. Button handlers send requests, and the answers
// return through onHttpRequestCompleted, where the base class takes its own codes first. The cup
// formation is kept in the global store: once it is there the formation screen opens at once,
// otherwise it is requested and opened from the answer. Results are requested on opening and then
// polled until the state passes 11.
constexpr float kPopIn = 0.4f;

// Season counts from zero, so a stored 2 is shown as 3.
std::string cupTitle(const clubsim::structs::Championship& cup) {
    return fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(48),
                     {std::to_string(int(cup.Season) + 1), cup.Name});
}

}  // namespace

// Returns false and pushes nothing while the store holds no cup formation; the caller then has to
// request it.
bool MenuChampionshipFlow::openCupFormation(bool editable) {
    GlobalData* data = GlobalData::sharedGlobalData();
    if (!data->getChampionFormation().isSet) return false;
    data->setCurFormationType(1);
    ScreenCreators::shared().push(ScreenType::MenuFormation, [editable](QuorvelLib::Scene* scene) {
        if (auto* formation = dynamic_cast<FormationEntry*>(scene)) formation->setEnableEditing(editable);
    });
    return true;
}

// The request goes out through the given screen, so that screen's own answer handler must pass
// kFormationCode on to takeCupFormation.
void MenuChampionshipFlow::askCupFormation(MenuCommon* screen) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionTeamFormation::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    screen->sendBinaryRequestone(kFormationCode, &request, nullptr);
    screen->showWebHint();
}

void MenuChampionshipFlow::takeCupFormation(engine::HttpResponse* response, MenuCommon* screen,
                                            bool editable) {
    screen->hideWebHint();
    clubsim::transport::getChampionTeamFormation::Response answer;
    if (!screen->takeAnswer(response, answer)) return;
    ChampionFormation& store = GlobalData::sharedGlobalData()->getChampionFormation();
    store.isSet = true;
    // Clearing first drops formations that the new answer no longer lists. The store is reached
    // only after the answer is accepted, so a refused one keeps the previous formations.
    store.formationList.clear();
    for (const auto& [id, formation] : answer.FormationList) store.formationList[id] = formation;
    store.currentFormationId = answer.currentFormationId;
    openCupFormation(editable);
}

void MenuChampionshipFlow::openBracket(const clubsim::structs::Championship& cup,
                                       engine::HttpResponse* response, MenuCommon* screen, bool guild,
                                       int season) {
    screen->hideWebHint();
    clubsim::transport::getChampionshipVsMap::Response answer;
    if (!screen->takeAnswer(response, answer)) return;
    // The setup borrows the answer and the cup by reference, so it has to run before this function
    // returns. The season is handed over as stored, without the +1 of the title.
    QuorvelLib::pushScreen<MenuChart16>([&](MenuChart16* chart) {
        chart->setIsGuild(guild);
        MenuChart16::VsMap map(answer.ChampionshipVsMap.begin(), answer.ChampionshipVsMap.end());
        chart->setVsMap(map);
        chart->setChampionshipName(cup.Name);
        chart->setChampionshipNameIcon(cup.TitleImg);
        chart->setChampionshipIcon(cup.Icon);
        chart->setSeason(season);
    });
}

void MenuChampionshipFlow::showSchedule(const std::string& title, const std::vector<std::string>& lines) {
    std::string message;
    // The line break goes before a line and only once there is text, so "a" and "b" become "a\nb"
    // with no trailing break. Empty lines at the front vanish.
    for (const std::string& line : lines) message += (message.empty() ? "" : "\n") + line;
    MessageBoxEx_Tq::showOk(title, message, nullptr, nullptr);
}

bool MenuChampionshipFlow::onInit() {
    loadCSB(kLayout);
    // Everything below looks up nodes of the layout, so a failed load ends here and no request is
    // sent.
    if (layoutFailed()) return false;
    getChampionshipResults(true, false);
    setStepTitle();
    setButtons();
    initex(this);
    // The bracket and the match replay read this flag when their answers arrive; here they are
    // those of a single-player cup.
    setIsGuild(false);
    cups::setLabel(getRootNode(), "cupName", cupTitle(championship));
    return true;
}

void MenuChampionshipFlow::registerButton(const char* name,
                                          void (MenuChampionshipFlow::*handler)(engine::Ref*)) {
    auto* button = seek<engine::ui::Button>(getRootNode(), name);
    if (!button) return;
    cups::onTouch(button, this, handler);
    registersimplebutton("", button, cups::focusOffset());
}

// Runs on opening and again at each step, so it first hides both team buttons and then shows at
// most one. A signed-up club gets "btnFormation" in even states such as 4 and "btnCheckTeam" in
// odd ones such as 5; state 12 shows neither.
void MenuChampionshipFlow::setButtons() {
    engine::Node* root = getRootNode();
    auto* formation = seek<engine::ui::Button>(root, "btnFormation");
    auto* checkTeam = seek<engine::ui::Button>(root, "btnCheckTeam");
    if (formation) formation->setVisible(false);
    if (checkTeam) checkTeam->setVisible(false);
    cups::setVisible(root, "notJoin", !isSignUp);
    // "Still in the running" speaks of a club that signed up; it never shows beside "notJoin".
    if (!isSignUp) cups::setVisible(root, "washout", false);
    engine::Node* holder = seek<engine::Node>(root, "nodeCB");
    // A control registered at an earlier state leaves its entry; registering it again is refused.
    if (state == 12) {
        if (holder) holder->setVisible(false);
        auto* schedule = seek<engine::ui::Button>(root, "btnSchedule");
        auto* chart = seek<engine::ui::Button>(root, "btnChart16");
        if (holder && schedule && chart) {
            // Both buttons close half the gap left by the hidden holder. With the schedule button
            // at -200 and the holder at 0, d is 100: the schedule button ends at -100 and the
            // chart button moves 100 to the left. The moves are relative, so a second run in state
            // 12 would shift them again; the base handler prevents this by stepping only to a
            // larger state.
            const float d = (holder->getPositionX() - schedule->getPositionX()) / 2.0f;
            schedule->runAction(
                engine::EaseBackOut::create(engine::MoveBy::create(kPopIn, engine::Vec2(d, 0))));
            chart->runAction(
                engine::EaseBackOut::create(engine::MoveBy::create(kPopIn, engine::Vec2(-d, 0))));
        }
    } else {
        if (isSignUp) {
            if (state % 2 == 1 && checkTeam) {
                checkTeam->setVisible(true);
                cups::onTouch(checkTeam, this, &MenuChampionshipFlow::onCheckTeam);
                registersimplebutton("", checkTeam, cups::focusOffset());
            } else if (state % 2 == 0 && formation) {
                formation->setVisible(true);
                cups::onTouch(formation, this, &MenuChampionshipFlow::onFormation);
                registersimplebutton("", formation, cups::focusOffset());
            }
        }
        if (holder) {
            // Starting from zero replays the pop-in at each step, not just on opening.
            holder->setScale(0.0f);
            holder->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopIn, 1.0f)));
        }
    }
    registerButton("btnSchedule", &MenuChampionshipFlow::onSchedule);
    registerButton("btnChart16", &MenuChampionshipFlow::onChart16);
}

void MenuChampionshipFlow::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    updateTimeInfo(dt);
    // The round notes (preparing in even states, playing in odd ones) have no round to speak of
    // once the cup is closed.
    cups::setVisible(getRootNode(), "s0", state % 2 == 0 && state != 12);
    cups::setVisible(getRootNode(), "s1", state % 2 == 1);
    resultsTimer += dt;
    // The timer restarts from zero after each request. From state 12 on the results no longer
    // change the screen through polling, as no further request is sent here.
    if (state <= 11 && resultsTimer > kResultsInterval) {
        getChampionshipResults(true, false);
        resultsTimer = 0.0f;
    }
}

void MenuChampionshipFlow::gotoNextChampionshipStep(int nextState, int start, int end, int server) {
    // The state comes first because the title and the buttons are both built from it.
    setChampionshipState(nextState);
    setStartTime(start);
    setEndTime(end);
    setServerTime(server);
    setStepTitle();
    setButtons();
    // The new server time is the base for now(), so seconds counted against the old one must not
    // be added to it.
    elapsedTime = 0.0f;
}

// Left and right are exchanged on their way to KeyMgr, and right() mirrors this, so the two have
// to change together.
void MenuChampionshipFlow::left() {
    KeyMgr::right();
}
void MenuChampionshipFlow::right() {
    KeyMgr::left();
}

void MenuChampionshipFlow::onCheckTeam(engine::Ref*) {
    // Remembered because the answer may come much later, and the handler needs to know whether to
    // open the formation for viewing or editing.
    editing = false;
    if (!openCupFormation(false)) askCupFormation(this);
}

void MenuChampionshipFlow::onFormation(engine::Ref*) {
    editing = true;
    if (!openCupFormation(true)) askCupFormation(this);
}

void MenuChampionshipFlow::onSchedule(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipSchedule::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    // The schedule is asked for by ChampionshipId, with -1 as the guild, as in the base class's
    // non-guild results request.
    request.__set_ChampionshipId(championship.ChampionshipId);
    sendBinaryRequestone(kScheduleCode, &request, nullptr);
    showWebHint();
}

void MenuChampionshipFlow::onChart16(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipVsMap::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    request.__set_ChampionshipId(championship.ChampionshipId);
    // ChampionshipId goes together with the season here, so the bracket asked for is that of the
    // season on show.
    request.__set_Season(championship.Season);
    request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_NORMAL);
    sendBinaryRequestone(kVsMapCode, &request, nullptr);
    showWebHint();
}

void MenuChampionshipFlow::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    MenuChampionshipBase::onHttpRequestCompleted(client, response);
    // Checked again because the base handler's early return does not stop this one. By now the
    // base may already have moved the screen to a later state.
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kResultsCode: {
            hideWebHint();
            clubsim::transport::getChampionshipResults::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshResults(answer.ChampionshipMatchResults);
            // The position is absolute, so polled answers that repeat the flag change nothing
            // more. An answer without it leaves the earlier mark in place.
            if (answer.WashedOut) {
                setIsWashedOut(true);
                if (engine::Node* holder = seek<engine::Node>(getRootNode(), "nodeCB"))
                    holder->setPositionY(kWashedOutY);
                cups::setVisible(getRootNode(), "washout", false);
            }
            break;
        }
        case kFormationCode:
            takeCupFormation(response, this, editing);
            break;
        case kScheduleCode: {
            hideWebHint();
            clubsim::transport::getChampionshipSchedule::Response answer;
            if (!takeAnswer(response, answer)) return;
            showSchedule(championship.Name, answer.Schedule);
            break;
        }
        case kVsMapCode:
            openBracket(championship, response, this, isGuild, championship.Season);
            break;
        default:
            break;
    }
}

}  // namespace tq
