// The cup sign-up screen (MenuAChampionship.h). Layout "res/uis/ccbAChampionship.csb".
#include "screens/cups/MenuAChampionship.h"

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipVsMap_types.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "signUpChampion_types.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

constexpr float kPopIn = 0.4f;

// Grows the panel from nothing to full size, overshooting slightly before it settles. ScaleTo
// starts from the current scale, so the scale must be zeroed first or a panel already at 1 would
// show no growth.
void popIn(engine::Node* panel) {
    if (!panel) return;
    panel->setScale(0.0f);
    panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopIn, 1.0f)));
}

}  // namespace

bool MenuAChampionship::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    // Sets the panels from isSignUp, which the opener must therefore have set before onInit.
    // initbutton then binds the buttons of both panels once, hidden or not, so a later switch of
    // panels needs no new binding.
    setButtons();
    initbutton();
    engine::Node* root = getRootNode();
    cups::showCupCard(root, championship, kRuleWidth);
    cups::setLabel(root, "prcie", std::to_string(championship.HardCost));
    cups::setLabel(root, "championName", championship.lastChampionName);
    loadsprite(seek<engine::Sprite>(root, "vipImage"),
               "vipb_" + std::to_string(int(championship.lastChampionVIP)));
    engine::Node* floating = seek<engine::Node>(root, "Node_avatar");
    GlobalData::sharedGlobalData()->setWebimageAvatar(championship.lastChampionProfile,
                                                      seek<engine::Node>(floating, "avatar"));
    if (floating) QuorvelLib::flowNode(floating, 4.0f, 1.0f);
    initTimeInfo();
    return true;
}

// Shows one of the two panels according to isSignUp. It can run again whenever that flag changes,
// as it does after an accepted sign-up and after the base reports the sign-up lost.
void MenuAChampionship::setButtons() {
    engine::Node* root = getRootNode();
    engine::Node* signUpPanel = seek<engine::Node>(root, "n0");
    engine::Node* formationPanel = seek<engine::Node>(root, "n1");
    engine::Node* signUp = seek<engine::Node>(signUpPanel, "onSignUp");
    engine::Node* formation = seek<engine::Node>(formationPanel, "onFormation");
    // Both panels and both buttons are hidden first, so nothing from the previous state stays on
    // screen. A button is shown again together with its panel, since a visible panel alone would
    // not reveal a hidden child.
    for (engine::Node* node : {signUpPanel, formationPanel, signUp, formation})
        if (node) node->setVisible(false);
    if (isSignUp) {
        if (formationPanel) formationPanel->setVisible(true);
        if (formation) formation->setVisible(true);
        popIn(formationPanel);
    } else {
        // The hidden formation panel rests at scale 0; popIn brings it back to 1 when the user has
        // signed up.
        if (formationPanel) formationPanel->setScale(0.0f);
        if (signUpPanel) signUpPanel->setVisible(true);
        if (signUp) signUp->setVisible(true);
        popIn(signUpPanel);
    }
}

void MenuAChampionship::initbutton() {
    engine::Node* root = getRootNode();
    struct Entry {
        const char* name;
        void (MenuAChampionship::*handler)(engine::Ref*);
    };
    const Entry entries[] = {{"onSignUp", &MenuAChampionship::onSignUp},
                             {"onFormation", &MenuAChampionship::onFormation},
                             {"LastSeason", &MenuAChampionship::onLastSeason}};
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(root, entry.name);
        // A button absent from the layout is left out of both the touch binding and the remote's
        // focus.
        if (!button) continue;
        cups::onTouch(button, this, entry.handler);
        focus.registersimplebutton("", button, cups::focusOffset());
    }
    focus.initex(this, cups::focusOffset());
}

void MenuAChampionship::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    updateTimeInfo(dt);
}

// Only sends the request; the panels stay as they are until the answer arrives in
// onHttpRequestCompleted with Result 0. The cup is identified by its Id here, whereas onLastSeason
// uses ChampionshipId with a season.
void MenuAChampionship::onSignUp(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::signUpChampion::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_CpInstanceId(championship.Id);
    sendBinaryRequestone(kSignUpCode, &request, nullptr);
    showWebHint();
}

void MenuAChampionship::onFormation(engine::Ref*) {
    // A false return means the line-up could not be opened directly, so it is requested. That
    // answer comes back under kFormationCode and goes to takeCupFormation with the same true flag.
    if (!MenuChampionshipFlow::openCupFormation(true)) MenuChampionshipFlow::askCupFormation(this);
}

void MenuAChampionship::onLastSeason(engine::Ref*) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipVsMap::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    request.__set_ChampionshipId(championship.ChampionshipId);
    // Season is zero-based, as the card's title shows by adding one. A stored Season of 5 is
    // displayed as 6 and asks for season 4 here, displayed as 5. The kVsMapCode answer hands the
    // same Season - 1 to openBracket, so the two expressions must change together.
    request.__set_Season(int16_t(championship.Season - 1));
    request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_NORMAL);
    sendBinaryRequestone(kVsMapCode, &request, nullptr);
    showWebHint();
}

// Hands the cup, the sign-up flag, the new state and the three times to the progress screen, which
// replaces this one instead of being pushed over it, so going back does not return to an outdated
// sign-up state. If the screen cannot be created, this one stays.
void MenuAChampionship::gotoNextChampionshipStep(int nextState, int start, int end, int server) {
    const clubsim::structs::Championship cup = championship;
    const bool signedUp = isSignUp;
    MenuChampionshipFlow* flow = QuorvelLib::makeScreen<MenuChampionshipFlow>([&](MenuChampionshipFlow* next) {
        next->setChampionship(cup);
        next->setChampionshipState(nextState);
        next->setStartTime(start);
        next->setEndTime(end);
        next->setServerTime(server);
        next->setIsSignUp(signedUp);
    });
    if (flow) QuorvelLib::Director::replaceScene(flow);
}

void MenuAChampionship::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // Remembered before the base runs, because the base may clear isSignUp while handling the
    // state answer. Comparing afterwards limits the rebuild, and its pop-in animation, to the
    // moment the sign-up is actually lost.
    const bool signedUpBefore = isSignUp;
    MenuChampionshipBase::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kStateCode:
            // The base reported the sign-up lost: the sign-up panel comes back.
            if (signedUpBefore && !isSignUp) setButtons();
            break;
        case kSignUpCode: {
            // Hidden before the answer is parsed, so an unreadable answer does not leave the hint
            // standing.
            hideWebHint();
            clubsim::transport::signUpChampion::Response answer;
            if (!takeAnswer(response, answer)) return;
            // The server's message is shown for refusals as well as for success; only Result 0
            // changes the state below.
            ConfirmDialog::confirm(QuorvelLib::TextManager::sharedTextManager()->getText(49), answer.Message,
                                   40, nullptr, 0, 0);
            if (answer.Result == 0) {
                // The flag must be set before setButtons, which reads it to choose the panel.
                setIsSignUp(true);
                setButtons();
            }
            break;
        }
        case kFormationCode:
            MenuChampionshipFlow::takeCupFormation(response, this, true);
            break;
        case kVsMapCode:
            MenuChampionshipFlow::openBracket(championship, response, this, isGuild, championship.Season - 1);
            break;
        default:
            break;
    }
}

}  // namespace tq
