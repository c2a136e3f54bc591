// The guild cup sign-up screen (MenuGuildChampionship.h). Layout
// "res/uis/ccbAChampionshipGuildNew.csb".
#include "screens/cups/MenuGuildChampionship.h"

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipVsMap_types.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "screens/cups/MenuGuildChampionshipFlow.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "voteGuildLeague_types.h"

namespace tq {

namespace {

// Fills the sign-up screen of a guild cup from the championship member and the user's guild in the
// store, so the cup has to be set before onInit. A touch sends either the vote or the request for
// last season's bracket, and onHttpRequestCompleted tells the answers apart by request code. The
// store's VoteLeague decides which of two panels shows: an accepted vote is written there first,
// and setButtons then reads it back. When the cup moves on, gotoNextChampionshipStep replaces this
// screen with the progress screen.
constexpr float kPopIn = 0.4f;

}  // namespace

bool MenuGuildChampionship::onInit() {
    loadCSB(kLayout);
    // Leaving here keeps the lookups and button wiring below from running on a layout that did not
    // load.
    if (layoutFailed()) return false;
    setButtons();
    initbutton();
    engine::Node* root = getRootNode();
    cups::showCupCard(root, championship, kRuleWidth);
    cups::setLabel(root, "championName", championship.lastChampionName);
    GlobalData* data = GlobalData::sharedGlobalData();
    engine::Node* championEmblem = seek<engine::Node>(root, "championEmblem");
    data->setEmblem(championship.lastChampionProfile.c_str(), championEmblem);
    if (championEmblem) QuorvelLib::flowNode(championEmblem, 4.0f, 1.0f);
    const clubsim::structs::structGuildBase& guild = data->getMyGuild().GuildBase;
    // Looked up, never inserted: an emblem id the catalogue lacks shows the default picture.
    const auto& symbols = data->getSymbolSystem().Symbols;
    auto symbol = symbols.find(guild.Symbol);
    data->setEmblem(symbol == symbols.end() ? "" : symbol->second.Name.c_str(),
                    seek<engine::Node>(root, "myemblem"));
    cups::setLabel(root, "unionName", guild.Name);
    cups::setVisible(root, "signuped", guild.VoteLeague == 1);
    initTimeInfo();
    setIsGuild(true);
    return true;
}

// Chooses between the panels "n0" (not voted) and "n1" (voted). It runs at start and again after
// an accepted vote, so both are hidden first and the panel shown before does not linger.
void MenuGuildChampionship::setButtons() {
    engine::Node* root = getRootNode();
    engine::Node* open = seek<engine::Node>(root, "n0");
    engine::Node* voted = seek<engine::Node>(root, "n1");
    if (open) open->setVisible(false);
    if (voted) voted->setVisible(false);
    // The cached flag is what getIsSignUp returns, so it is refreshed from the store each time the
    // panels are chosen.
    guildSignedUp = GlobalData::sharedGlobalData()->getMyGuild().GuildBase.VoteLeague == 1;
    engine::Node* shown = guildSignedUp ? voted : open;
    engine::Node* other = guildSignedUp ? open : voted;
    if (other) other->setScale(0.0f);
    if (shown) {
        shown->setVisible(true);
        shown->setScale(0.0f);
        // The panel grows from nothing to full size; the back-out easing carries it slightly past
        // 1.0 before it settles.
        shown->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopIn, 1.0f)));
    }
}

void MenuGuildChampionship::initbutton() {
    engine::Node* root = getRootNode();
    // The vote first, then last season's bracket.
    if (auto* vote = seek<engine::ui::Button>(root, "onSignUp")) {
        cups::onTouch(vote, this, &MenuGuildChampionship::onSignUp);
        keyControl.registersimplebutton("", vote, cups::focusOffset());
    }
    if (auto* last = seek<engine::ui::Button>(root, "LastSeason")) {
        cups::onTouch(last, this, &MenuGuildChampionship::onLastSeason);
        keyControl.registersimplebutton("", last, cups::focusOffset());
    }
    keyControl.initex(this, cups::focusOffset());
    // A guild that has voted shows no vote: the focus starts on the first control shown.
    keyControl.setkeybyname("");
}

void MenuGuildChampionship::onUpdate(float dt) {
    // The call goes straight to MenuCommon, past the direct base class, so the countdown is driven
    // by the explicit updateTimeInfo call below.
    MenuCommon::onUpdate(dt);
    updateTimeInfo(dt);
}

void MenuGuildChampionship::onLastSeason(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipVsMap::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    // The guild id is -1 here, while the progress screen sends the user's own guild id when it
    // asks for the current bracket.
    request.__set_GuildId(-1);
    request.__set_ChampionshipId(championship.ChampionshipId);
    // Subtracting promotes the season to int, hence the cast back. With the cup in season 5 this
    // asks for 4, and the answer's handler passes the same 4 to openBracket; change both together.
    request.__set_Season(int16_t(championship.Season - 1));
    request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD);
    sendBinaryRequestone(kVsMapCode, &request, nullptr);
    showWebHint();
}

// The vote names the user and the guild, not the cup. Nothing changes on screen or in the store,
// apart from the waiting hint, until the answer arrives.
void MenuGuildChampionship::onSignUp(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::voteGuildLeague::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(data->getMyGuild().GuildBase.Id);
    sendBinaryRequestone(kVoteCode, &request, nullptr);
    showWebHint();
}

void MenuGuildChampionship::gotoNextChampionshipStep(int nextState, int start, int end, int server) {
    const clubsim::structs::Championship cup = getChampionship();
    // The new screen's onInit reads the cup for its title and the state for its buttons, so these
    // values must be set before it runs. The lambda captures by reference and must not outlive
    // this call.
    auto* flow = QuorvelLib::makeScreen<MenuGuildChampionshipFlow>([&](MenuGuildChampionshipFlow* next) {
        next->setChampionship(cup);
        next->setChampionshipState(nextState);
        next->setStartTime(start);
        next->setEndTime(end);
        next->setServerTime(server);
    });
    // Replacing rather than pushing means going back does not return to a sign-up stage that has
    // passed. If no screen was made, this one stays up.
    if (flow) QuorvelLib::Director::replaceScene(flow);
}

void MenuGuildChampionship::onHttpRequestCompleted(engine::HttpClient* client,
                                                   engine::HttpResponse* response) {
    MenuChampionshipBase::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kVoteCode: {
            hideWebHint();
            clubsim::transport::voteGuildLeague::Response answer;
            if (!takeAnswer(response, answer)) return;
            // A refused vote ends here with the hint already hidden, leaving the store and the
            // vote panel as they were.
            if (answer.Result != 0) break;
            // The store must change before setButtons, which takes the panel choice from
            // VoteLeague and would otherwise show the vote again.
            GlobalData::sharedGlobalData()->getMyGuild().GuildBase.__set_VoteLeague(1);
            setButtons();
            cups::setVisible(getRootNode(), "signuped", true);
            // The vote has gone with its panel: the focus moves to the control still shown.
            keyControl.setkeybyname("");
            break;
        }
        case kVsMapCode:
            MenuChampionshipFlow::openBracket(championship, response, this, isGuild,
                                              int(championship.Season) - 1);
            break;
        default:
            break;
    }
}

}  // namespace tq
