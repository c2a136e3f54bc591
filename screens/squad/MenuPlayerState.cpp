// The condition screen (MenuPlayerState.h). Layout "res/uis/ccbPlayerState.csb".
#include "screens/squad/MenuPlayerState.h"

#include "formUp_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// The condition text of each step, -1 to 2.
int descTextOf(int form) {
    switch (form) {
        case -1:
            return 355;
        case 0:
            return 356;
        case 1:
            return 357;
        case 2:
            return 358;
        // 0 stands for "no text" and makes setDesc() leave the label as it is.
        default:
            return 0;
    }
}

void showNamed(engine::Node* root, const char* name, bool visible) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(visible);
}

}  // namespace

// Prepares the screen in dependent steps: the buttons are registered, the raise cost is read, the
// two condition panels are loaded, and only then can setPlayerState() animate them.
bool MenuPlayerState::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    // Called once by hand, since the timer starts on entry and first fires a second later. Without
    // it stateUpCost and its label would not yet be filled from the store.
    onUpdatePreSecond(0);
    curState = seek<engine::Node>(getRootNode(), "curState");
    betterState = seek<engine::Node>(getRootNode(), "betterState");
    if (curState) {
        // setPlayerState() plays its animation on the holder's first child, so the holder should
        // have no other child in front of this panel.
        if (engine::Node* node = engine::LayoutLoader::createNode(kStateLayout)) curState->addChild(node);
    }
    if (betterState) {
        if (engine::Node* node = engine::LayoutLoader::createNode(kStateLayout)) betterState->addChild(node);
    }
    setPlayerState();
    clubsim::structs::Player& player = data()->getCurPlayer();
    if (auto* card = seek<engine::Node>(getRootNode(), "touxiang")) {
        data()->setPlayerCardDetailNew(card, player);
        loadsprite(seek<engine::Sprite>(card, "property"),
                   QuorvelLib::string_format("property%d_big", int(player.Property)));
    }
    return true;
}

// Starts the one-second refresh and rereads the owned amount, so a purchase made in the shop shows
// when this screen is entered again.
void MenuPlayerState::onEnterExt() {
    MenuCommon::onEnterExt();
    schedule(&MenuPlayerState::onUpdatePreSecond, 1.0f);
    updateyingyangji();
}

void MenuPlayerState::onExitExt() {
    MenuCommon::onExitExt();
    // Pairs with the schedule() on entry, so the refresh does not go on after the screen is left.
    unschedule(&MenuPlayerState::onUpdatePreSecond);
}

void MenuPlayerState::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuPlayerState::initbutton() {
    auto* up = seek<engine::ui::Button>(getRootNode(), "btnStateUp");
    auto* buy = seek<engine::ui::Button>(getRootNode(), "btnjiayinyang");
    enableoutline(up);
    enableoutline(buy);
    if (up) {
        up->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onStateUp(sender, type); });
    }
    if (buy) {
        buy->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBuy(sender, type); });
    }
    // setPlayerState() moves the focus by this name, so the string here and the one there must
    // stay equal. The registration has to happen before that first call in onInit().
    registersimplebutton("btnjiayinyang", buy, kPointerOffset);
    registersimplebutton("btnStateUp", up, kPointerOffset);
    initex(this);
}

// Refreshes the current player through the store and keeps the returned cost in stateUpCost, which
// onStateUp() compares with the owned amount.
void MenuPlayerState::onUpdatePreSecond(float) {
    clubsim::structs::Player& player = data()->getCurPlayer();
    stateUpCost = data()->updatePlayerState(player.PlayerId);
    // The cost is written only while a raise is still possible: a cost of 3 reads "x3". At
    // condition 2 the label is left alone, as setPlayerState() hides the cost node.
    if (player.Form <= 1) {
        if (auto* cost = seek<engine::ui::Text>(getRootNode(), "drugCost"))
            cost->setString(QuorvelLib::string_format("x%d", stateUpCost));
    }
}

void MenuPlayerState::setDesc() {
    const int textId = descTextOf(data()->getCurPlayer().Form);
    if (textId == 0) return;
    if (auto* desc = seek<engine::ui::Text>(getRootNode(), "desc"))
        desc->setString(QuorvelLib::TextManager::sharedTextManager()->getText(textId));
}

// Draws the current condition beside the next one. At -1 the panels play "state3_mini" and
// "state0", at 1 they play "state1_mini" and "state2". Needs the panels that onInit() loads; an
// empty holder is skipped.
void MenuPlayerState::setPlayerState() {
    const int form = data()->getCurPlayer().Form;
    setDesc();
    if (curState && !curState->getChildren().empty()) {
        nodeplayanim(kStateLayout, curState->getChildren().front(),
                     QuorvelLib::string_format("state%d_mini", form == -1 ? 3 : form), false);
    }
    // Condition 2 is the highest, so there is no next step to play.
    if (form < 2 && betterState && !betterState->getChildren().empty()) {
        nodeplayanim(kStateLayout, betterState->getChildren().front(),
                     QuorvelLib::string_format("state%d", form + 1), false);
    }
    // The two tests are exact opposites: either the best-condition node shows, or the raise button
    // with its cost.
    showNamed(getRootNode(), "bestState", form > 1);
    showNamed(getRootNode(), "btnStateUp", form < 2);
    showNamed(getRootNode(), "nodeCostDesc", form < 2);
    // The raise button is hidden at the best condition: the purchase keeps the focus, and the
    // pointer moves there at once (a raise's answer comes after the frame's focus update).
    if (form >= 2) {
        setkeybyname("btnjiayinyang");
        updata(0, false);
    }
}

void MenuPlayerState::updateyingyangji() {
    if (auto* owned = seek<engine::ui::Text>(getRootNode(), "curDrug"))
        owned->setString(QuorvelLib::string_format("x%d", int(data()->getUserbase().Stimulant)));
}

// Reached both from the purchase button and from a raise the user cannot afford.
void MenuPlayerState::openStimulantShop() {
    ScreenCreators::shared().push(ScreenType::MenuBuyStimulant);
}

void MenuPlayerState::onStateUp(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // One raise at a time: the loading panel is up until its answer.
    if (getWebLockCount() > 0) return;
    // Owning exactly the cost is enough: with a cost of 3, three send the request and two open the
    // shop instead.
    if (data()->getUserbase().Stimulant < stateUpCost) {
        openStimulantShop();
        return;
    }
    clubsim::transport::formUp::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TargetPlayerId(data()->getCurPlayer().PlayerId);
    sendBinaryRequestone(kFormUpCode, &request, nullptr);
    // The web hint goes up with the request and is taken down when the answer arrives in
    // onHttpRequestCompleted().
    showWebHint();
}

void MenuPlayerState::onBuy(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    openStimulantShop();
}

// Takes the raised card and the remaining amount from the server's answer, writes both to the
// store and redraws from there. A non-zero result changes nothing.
void MenuPlayerState::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kFormUpCode) return;
    hideWebHint();
    clubsim::transport::formUp::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    const clubsim::structs::Player& raised = answer.PlayerWithNewForm;
    auto& players = data()->getUserTeam().Players;
    const int id = data()->getCurPlayer().PlayerId;
    // The count() test keeps operator[] from adding a card to the team that was not in it.
    if (players.count(id)) players[id] = raised;
    // The team entry and the current player are both given the raised card, so that screens
    // reading either of them agree.
    data()->setCurPlayer(raised);
    data()->getUserbase().__set_Stimulant(answer.StimulantLeft);
    // The redraw comes last because both calls read the store. If this raise reached condition 2,
    // setPlayerState() also hides the raise button and moves the focus to the purchase.
    setPlayerState();
    updateyingyangji();
}

}  // namespace tq
