// The stage detail and its challenge (MenuStageDetail.h); the sweeps are in
// MenuStageDetailSweeps.cpp. Layout "res/uis/ccbStageDetailNew.csb".
#include "screens/story/MenuStageDetail.h"

#include <algorithm>
#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/story/MenuRefreshClubCount.h"
#include "screens/story/StoryRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using clubsim::structs::MatchMode;
using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);
const engine::Vec2 kBagFocusOrigin(220, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

// Shows the stage from what the state store holds by now: the current stage, the opponent and the
// ClubBase that the stage map stored before it pushed this screen. It returns false when there is
// no current stage. Values that can change while the screen is open, such as attempts and squad
// strength, are left to onEnterExt.
bool MenuStageDetail::onInit() {
    loadCSB(kLayout, true, false, "normal");
    GlobalData* store = data();
    const MatchMode::type mode = store->getCurGameMode();
    engine::Node* root = getRootNode();
    story::setLabel(root, "mode",
                    text(mode == MatchMode::MODE_HARD    ? 41
                         : mode == MatchMode::MODE_EVENT ? 412
                                                         : 40));
    // The bag bar has to exist before initbutton, which registers the bar's "btncangku" for the
    // keys.
    showBagCapacityNew();
    initbutton();

    clubsim::structs::clubInfo* stage = story::currentStage();
    if (!stage) return false;
    story::setLabel(root, "name", stage->StageName);
    story::setLabel(root, "teamName", stage->Name);
    const clubsim::structs::ClubBase& base = store->getClubBase();
    story::setLabel(root, "desc", base.Brief);
    // Read as a signed byte, just as onChallenge does when it checks the energy, so the cost shown
    // is the cost tested.
    story::setLabel(root, "hpCost", QuorvelLib::i2string(int8_t(base.EnergyNeed)));
    story::setLabel(root, "exp", QuorvelLib::i2string(base.Exp));
    // An amount is shown only when the coins are a plain sum above 0. Coins given as a card appear
    // in the drop list instead (initDropOutList), and the coin line is hidden.
    if (!base.IsSoftMoneyCard && base.SoftMoney > 0) {
        story::setLabel(root, "coin", QuorvelLib::i2string(base.SoftMoney));
    } else {
        story::setShown(root, "nodeSoftMoney", false);
    }

    // The panel goes into the layout before initOppoPlayerList is called: initFormation looks for
    // "actorPos" from the root and takes its first child, which is the formations node added here.
    engine::Node* panel = engine::LayoutLoader::createNode(kFormationPanelLayout);
    engine::Node* holder = seek<engine::Node>(root, "formationHolder");
    if (panel && holder) {
        if (auto* actorPos = seek<engine::Node>(panel, "actorPos")) {
            if (engine::Node* formations = engine::LayoutLoader::createNode(kFormationsLayout)) {
                actorPos->addChild(formations);
            }
        }
        holder->addChild(panel);
    }
    initOppoPlayerList();
    initDropOutList();
    if (mode == MatchMode::MODE_EVENT) story::setShown(root, "nodeWipeOut", false);
    // Remembered so that onEnterExt can tell a later level-up; on the first enter the two levels
    // agree and no level-up screen opens.
    level = store->getUserbase().Level;
    return true;
}

void MenuStageDetail::initbutton() {
    engine::Node* root = getRootNode();
    auto* fullCount = seek<engine::ui::Button>(root, "btnFullWipeOutCount");
    auto* wipeOut = seek<engine::ui::Button>(root, "btnWipeOut");
    auto* wipeOut10 = seek<engine::ui::Button>(root, "btnWipeOut10");
    auto* formation = seek<engine::ui::Button>(root, "btnFormation");
    auto* teamDetail = seek<engine::ui::Button>(root, "onTeamDetail");
    auto* challenge = seek<engine::ui::Button>(root, "btnChallenge");
    story::onTouch(fullCount, this, &MenuStageDetail::onFullWipeOutCount);
    story::onTouch(wipeOut, this, &MenuStageDetail::onWipeOut);
    story::onTouch(wipeOut10, this, &MenuStageDetail::onWipeOut10);
    story::onTouch(formation, this, &MenuStageDetail::onTeam);
    // The tag holds the state of the team panel: 1 means that the next press moves it in.
    // onTeamDetail flips it on every press.
    if (teamDetail) teamDetail->setTag(1);
    story::onTouch(teamDetail, this, &MenuStageDetail::onTeamDetail);
    story::onTouch(challenge, this, &MenuStageDetail::onChallenge);
    for (engine::ui::Button* button : {wipeOut, wipeOut10, formation, teamDetail, challenge}) {
        if (button) enableoutline(button);
    }
    focus.registersimplebutton("btnChallenge", challenge, kFocusOrigin);
    focus.registersimplebutton("onTeamDetail", teamDetail, kFocusOrigin);
    focus.registersimplebutton("btnFormation", formation, kFocusOrigin);
    focus.registersimplebutton("btnWipeOut10", wipeOut10, kFocusOrigin);
    focus.registersimplebutton("btnWipeOut", wipeOut, kFocusOrigin);
    focus.registersimplebutton("btnFullWipeOutCount", fullCount, kFocusOrigin);
    focus.registersimplebutton("btncangku", seek<engine::ui::Button>(getBagCapacityBar(), "btncangku"),
                               kBagFocusOrigin);
    // Comes after the registrations, so that the focus starts with its buttons known.
    focus.initex(this, kFocusOrigin);
}

// --- The opponent -----------------------------------------------------------------------------

int MenuStageDetail::recommendedStrength(int strength) {
    // Adds a tenth and rounds to the nearest ten: the 5 makes the cut in the next line round
    // instead of always going down. 100 gives 115, then 11 * 10 = 110; 104 gives 119.4 and also
    // 110; 105 gives 120.5 and 120. A strength of 0 stays 0.
    const float raised = 5.0f + float(strength) * 1.1f;
    return int(raised) / 10 * 10;
}

// Serves both the opponent and the player's own squad. A team whose current formation id is not
// among its formations counts as 0.
int MenuStageDetail::squadStrength(clubsim::structs::Userteam& team) {
    auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return 0;
    return data()->getTeamStrength(team, formation->second);
}

void MenuStageDetail::initOppoPlayerList() {
    // Without a current opponent the team stays empty: initFormation then finds no formation and
    // returns, and the recommended strength shows as 0.
    clubsim::structs::Userteam opponent;
    if (data()->CurrentClub1) opponent = data()->CurrentClub1->getTeamData();
    initFormation(opponent);
    story::setLabel(getRootNode(), "needStrength",
                    QuorvelLib::i2string(recommendedStrength(squadStrength(opponent))));
}

// Places the opponent's cards by using the formations layout as a stencil: play the animation
// named after the formation, read where its numbered slots lie, put a card at each such place on a
// separate layer, then hide the stencil. A missing formation or layout part leaves the pitch
// without cards.
void MenuStageDetail::initFormation(clubsim::structs::Userteam& team) {
    auto found = team.Formations.find(team.CurrentFormationId);
    if (found == team.Formations.end()) {
        engine::log("stage detail: the opponent has no formation %d", team.CurrentFormationId);
        return;
    }
    const clubsim::structs::TeamFormation& formation = found->second;
    const std::string name = data()->getFormatioName(formation.FormationId);
    engine::Node* root = getRootNode();
    auto* actorPos = seek<engine::Node>(root, "actorPos");
    auto* cardLayer = seek<engine::Node>(root, "realCardLayer");
    if (!actorPos || !cardLayer || actorPos->getChildren().empty()) return;
    engine::Node* shape = actorPos->getChildren().front();
    shape->setVisible(true);
    // The slots must be moved to their places for this formation before the loop below reads their
    // positions.
    story::playTimeline(kFormationsLayout, shape, name, false);
    const auto& places = formation.TeamPositions.position2players;
    // Goes from the highest position number to the lowest. Children of equal z-order are drawn in
    // the order they were added, so where cards overlap, the lower position lies on top.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        // Slots are named by position number. The lookup is optional, so a position without a slot
        // in the layout is passed over and the rest are still placed.
        engine::Node* slot = seek<engine::Node>(actorPos, QuorvelLib::i2string(place->first), Seek::Optional);
        if (!slot || !slot->getParent()) continue;
        // A slot whose player the squad lacks stays empty.
        auto player = team.Players.find(int32_t(place->second));
        if (player == team.Players.end()) continue;
        // The slot and the card layer have different parents, so the position goes through world
        // coordinates and is turned into the layer's own when the card is placed.
        const engine::Vec2 world = slot->getParent()->convertToWorldSpace(slot->getPosition());
        // Sized before the fill, so the card is made in the middle of its box.
        engine::Node* card = engine::Node::create();
        card->setContentSize(engine::Size(258, 326));
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        data()->setPlayerCard(player->second, card, true, true, false, false);
        // Scaled after the fill, which works at the full 258 by 326; on the pitch a card then
        // measures about 103 by 130.
        card->setScale(0.4f);
        card->setPosition(cardLayer->convertToNodeSpace(world));
        cardLayer->addChild(card);
        QuorvelLib::flowNode(card, 2, 0.5f);
    }
    // The stencil has given its positions and would otherwise show behind the cards, which do not
    // depend on it as they hang on cardLayer.
    shape->setVisible(false);
    story::setLabel(root, "curFormation", name);
}

// Lists what the stage may give: first a row for each kind of currency set in ClubBase, then the
// goods that came with the opponent's answer. The rows place themselves through addDropRow.
void MenuStageDetail::initDropOutList() {
    rewardList = seek<engine::ui::ScrollView>(getRootNode(), "rewardList");
    if (!rewardList) return;
    const clubsim::structs::ClubBase& base = data()->getClubBase();
    // The counterpart of the coin line in onInit: coins given as a card are listed here and not as
    // a sum.
    if (base.IsSoftMoneyCard) addchild(text(16), "softMoney");
    if (base.Crystal > 0) addchild(text(17), "crystal");
    if (base.BallSoul > 0) addchild(text(23), "ballSoul");
    if (base.SkillDrug > 0) addchild(text(32), "skillDrug");
    if (base.SkillLocker > 0) addchild(text(19), "skillLocker");
    for (clubsim::structs::Goods& goods : data()->getMatchGoods()) {
        engine::Node* row = engine::LayoutLoader::createNode(kDropRowLayout);
        // If the row layout fails for one item, the loop ends, and the list keeps the rows it has.
        if (!row) break;
        story::setShown(row, "selected", false);
        if (auto* card = seek<engine::Node>(row, "card")) data()->setGoodsCard(card, goods);
        addDropRow(row);
    }
    // Measured after the last row is in, so the scroll area is exactly as wide as the rows: three
    // rows give three times kDropRowWidth.
    rewardList->setInnerContainerSize(
        engine::Size(kDropRowWidth * float(rewardList->getChildrenCount()), 162));
}

void MenuStageDetail::addchild(const std::string& label, const std::string& picture) {
    engine::Node* row = engine::LayoutLoader::createNode(kDropRowLayout);
    if (!row) return;
    story::setShown(row, "selected", false);
    engine::Node* reward = engine::LayoutLoader::createNode(kCurrencyRowLayout);
    if (auto* holder = seek<engine::Node>(row, "reward"); holder && reward) {
        holder->addChild(reward);
        story::setLabel(reward, "name", label);
        // Tells the kind of reward only; the amount is hidden. A row whose inner part did not load
        // is still added below and takes up its place.
        story::setShown(reward, "num", false);
        if (auto* icon = seek<engine::Sprite>(reward, "icon")) data()->loadspritebyname(icon, picture);
    }
    addDropRow(row);
}

void MenuStageDetail::addDropRow(engine::Node* row) {
    if (!rewardList) return;
    // The number of rows already in the list is the place of the new one: the first goes to 0, the
    // second to one row width, the third to two. The position must therefore be worked out before
    // addChild raises the count.
    row->setPosition(engine::Vec2(kDropRowWidth * float(rewardList->getChildrenCount()), 0));
    rewardList->addChild(row);
}

// --- Entering ---------------------------------------------------------------------------------

void MenuStageDetail::onEnterExt() {
    // Runs again on every return to this screen, so a squad changed in the formation screen,
    // attempts bought in the popup or a new level show up here.
    GlobalData* store = data();
    engine::Node* root = getRootNode();
    story::setLabel(root, "curTeamStrength", QuorvelLib::i2string(squadStrength(store->getUserTeam())));
    const clubsim::structs::ClubBase& base = store->getClubBase();
    const int count = story::dailyCountOf(base);
    const int limit = story::dailyLimitOf(base);
    if (auto* attempts = seek<engine::ui::Text>(root, "todyCount")) {
        attempts->setString(QuorvelLib::string_format("%d/%d", count, limit));
        // Red once the attempts are used up: 3/3 is red, 2/3 white. A DailyLimit below 1 never
        // counts as used up, whatever the count.
        const bool usedUp = int8_t(base.DailyLimit) >= 1 && count >= limit;
        attempts->setTextColor(usedUp ? engine::Color4B(255, 0, 0, 255)
                                      : engine::Color4B(255, 255, 255, 255));
    }
    showBagCapacityNew();
    updateWipeOutCount();
    const int now = store->getUserbase().Level;
    if (now != level) {
        // Stored before the new screen is pushed; otherwise coming back from it would find the old
        // level and push it again.
        level = now;
        auto* levelUp = new MenuLevelUp();
        if (levelUp->setInitParams() && levelUp->initChecked()) {
            // Handed to the autorelease pool only after its setup succeeded. In the other branch
            // the pool does not know the object, so it is deleted directly; onChallenge treats its
            // popup in the same way.
            levelUp->autorelease();
            QuorvelLib::Director::pushScene(levelUp);
        } else {
            delete static_cast<engine::Ref*>(levelUp);
        }
    }
}

void MenuStageDetail::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// --- Buttons ----------------------------------------------------------------------------------

void MenuStageDetail::onTeam(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    data()->setCurFormationType(0);
    ScreenCreators::shared().push(ScreenType::MenuFormation);
}

void MenuStageDetail::onTeamDetail(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // A tag of 1 stands for a panel that is out. Each press plays one of the two animations and
    // sets the tag for the other, so presses alternate.
    if (button->getTag() == 1) {
        story::playTimeline(kLayout, getRootNode(), "moveIn", false);
        button->setTag(0);
    } else {
        story::playTimeline(kLayout, getRootNode(), "moveOut", false);
        button->setTag(1);
    }
}

// Takes one of three ways: with attempts left it asks the server for the match; with none left it
// shows a message for an event stage, or opens the popup that sells more for the other modes.
void MenuStageDetail::onChallenge(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    // While a request that spends something is under way, a further press does nothing, so one
    // attempt is not sent twice.
    if (spending()) return;
    GlobalData* store = data();
    const clubsim::structs::ClubBase& base = store->getClubBase();
    clubsim::structs::clubInfo* stage = story::currentStage();
    if (!stage) return;
    if (story::dailyCountOf(base) < story::dailyLimitOf(base)) {
        // Energy is tested before anything is sent; when it does not suffice, no request goes out
        // and the buttons stay usable.
        if (!checkIsEnergyEnough(int8_t(base.EnergyNeed), true)) return;
        clubsim::transport::calcMatch::Request request;
        request.__set_ClientInfo(store->makeClientInfo());
        request.__set_UserId(request.ClientInfo.UserId);
        // Side 0 is the player and side 1 the stage's club, and the two team types below must
        // match that order.
        request.__set_TeamId0(store->getUserbase().Id);
        request.__set_TeamId1(stage->Id);
        request.__set_TeamType0(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
        request.__set_TeamType1(clubsim::transport::calcMatch::MatchTeamType::MTT_STORY);
        request.__set_MatchMode(store->getCurGameMode());
        request.__set_Rouse(false);
        request.__set_PiecesIDsLocked({});
        sendBinaryRequestone(kChallengeCode, &request, nullptr);
        showWebHint();
        // Marks the challenge as under way until onHttpRequestCompleted sees an answer with the
        // same code.
        spendingCode = kChallengeCode;
        return;
    }
    if (store->getCurGameMode() == MatchMode::MODE_EVENT) {
        ConfirmDialog::confirm("", text(1524), 40, nullptr, 0, 0);
        return;
    }
    auto* refresh = new MenuRefreshClubCount();
    if (refresh->setInitParams() && refresh->initChecked()) {
        refresh->autorelease();
        QuorvelLib::Director::pushScene(refresh);
    } else {
        delete static_cast<engine::Ref*>(refresh);
    }
}

// --- Answers ----------------------------------------------------------------------------------

void MenuStageDetail::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Cleared before the success test, so that a failed request frees the buttons as well. Answers
    // with another code leave the mark alone.
    if (code == spendingCode) spendingCode = 0;
    if (!response->isSucceed()) return;
    switch (code) {
        case kChallengeCode:
            answerChallenge(response);
            break;
        case kWipeOutCode:
            answerWipeOut(response);
            break;
        case kResetWipeOutCode:
            answerResetWipeOut(response);
            break;
        default:
            break;
    }
}

// Moves the finished match from the answer into the state store, then goes on to the preview
// screen. The server has already decided the match; nothing is calculated here except the change
// in coins.
void MenuStageDetail::answerChallenge(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::calcMatch::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    const int result = int8_t(answer.Result);

    GlobalData* store = data();
    auto userClub = boost::make_shared<AClub>(store->getUserTeam());
    // Both clubs take their starting values from the same InitialHps of the answer, the player's
    // before it is stored and the opponent's in the object that the stage map created.
    userClub->initHpsFromServer(answer.MatchResult.InitialHps);
    store->setCurrentClub0(userClub);
    if (store->CurrentClub1) store->CurrentClub1->initHpsFromServer(answer.MatchResult.InitialHps);
    store->setCurStageStars(answer.Stars);
    store->setGameResult(answer.MatchResult);
    store->updateTeamPlayerState(answer.Id2PlayerFormInfoDic);
    clubsim::structs::clubInfo* stage = story::currentStage();
    // True for a stage that lies before the next one to play: with next stage 305, a challenge of
    // 303 is a replay and one of 305 is not.
    store->setReplayOldStage(stage && stage->Id < store->getNextStageId());
    // Stars and goods are credited for a result of 0 alone; with any other result the match data
    // is still stored and the preview still opens.
    if (result == 0) {
        // Keeps the better score: a stage with 3 stars that is replayed for 2 stays at 3. The
        // stage map reads this value when it is entered again.
        if (stage) stage->__set_Stars(std::max(stage->Stars, answer.Stars));
        store->setMatchGoods(answer.GoodsGot);
        store->insertGoodsToBag(answer.GoodsGot);
    }
    store->setOldUserbase(answer.oldUserBase);
    store->setUserbase(answer.UserBase);
    // The coins before the match are subtracted from those after it, so 1200 and then 1500 give
    // 300. The saturating form stops at the limit of the type instead of wrapping round.
    store->setDeltaSoftMoney(saturatingSub(answer.UserBase.SoftMoney, answer.oldUserBase.SoftMoney));
    store->setReplayMode(false);
    store->setReplayGuild(false);
    store->setSurpassCount(answer.surpassCount);

    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    // Replaces this screen instead of pushing on top of it, so everything the preview needs has to
    // be in the store before this call.
    ScreenCreators::shared().replace(ScreenType::ScnPreview);
}

}  // namespace tq
