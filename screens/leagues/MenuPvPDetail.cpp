/*
 * Searches for a PvP opponent at a price, shows what a match against it can bring, and has the
 * server compute that match. The answers come back through onHttpRequestCompleted; a successful
 * search fills the member opponent, which the detail, the line-up, the piece locks and the
 * challenge request all read afterwards. The flags searchPending, challengePending and
 * opponentShown decide which requests may go out and whether the one-second clock runs. That clock
 * closes the screen when the hold time of the shown opponent is over, while an accepted challenge
 * answer is stored and leads on to the preview screen.
 */
#include "screens/leagues/MenuPvPDetail.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/ComputedMatch.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "matchMode_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "searchOpConfirm_types.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/LazyList.h"

namespace tq {

namespace {

namespace so = clubsim::transport::searchOpponent;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kPieceRest(682, 150);

using lookup::setLabel;

using lookup::setShown;

// One figure of what a win or a loss brings; null when the server left it out.
const int32_t* winLose(const so::Response& answer, so::WinLose::type side, so::FansMoney::type kind) {
    // Both lookups use find, so a missing figure is not inserted as 0. The returned pointer leads
    // into the answer's own maps and holds only as long as that answer is neither replaced nor
    // destroyed.
    auto outer = answer.myWinLoseInfo.find(side);
    if (outer == answer.myWinLoseInfo.end()) return nullptr;
    auto inner = outer->second.find(kind);
    return inner == outer->second.end() ? nullptr : &inner->second;
}

int32_t activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

}  // namespace

bool MenuPvPDetail::onInit() {
    loadCSB(kLayout, true, false, "searching");
    engine::Node* root = getRootNode();
    // Worked out once from the player's level. The same figure is shown on the button, checked
    // before a search and taken off the balance after it, so the three agree.
    searchCost = priceTimes(data()->getGlobalVals().SearchOpSoftCost, data()->getUserbase().Level);
    setLabel(root, "cost", QuorvelLib::i2string(searchCost));
    detailNode = seek<engine::Node>(root, "opDetailNode");
    engine::Node* team = engine::LayoutLoader::createNode(kTeamLayout);
    if (team) {
        if (auto* actorPos = seek<engine::Node>(team, "actorPos")) {
            // The slots become the child of "actorPos" that initFormation later takes with
            // front(); without them it draws no line-up.
            if (engine::Node* slots = engine::LayoutLoader::createNode(kFormationsLayout))
                actorPos->addChild(slots);
        }
        // The pitch slides in and out with the line-up panel, under the opponent's detail.
        if (auto* panel = seek<engine::Node>(root, "teamPanel")) panel->addChild(team, -1);
    }
    grid = seek<engine::ui::ScrollView>(root, "rewardsGrid");
    initbutton();
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The opening search passes through the same interval, pending and coin checks as the search
    // button.
    trySearch();
    return true;
}

void MenuPvPDetail::initbutton() {
    struct Entry {
        const char* name;
        void (MenuPvPDetail::*handler)();
        bool outlined;
    };
    const Entry entries[] = {{"duishouzhengxing", &MenuPvPDetail::onTeamDetail, false},
                             {"btnSearch", &MenuPvPDetail::trySearch, true},
                             {"btnChallenge", &MenuPvPDetail::onChallenge, true}};
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (!button) continue;
        // The table is local to this method, so the listener captures a copy of the handler
        // pointer and not a reference to the entry.
        auto handler = entry.handler;
        button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
            // Only a touch released on the button acts; the other touch events are ignored.
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            (this->*handler)();
        });
        if (entry.outlined) enableoutline(button);
        registersimplebutton(entry.name, button, kPointer);
    }
    // The line-up panel starts out of the screen (tag 0).
    if (auto* team = seek<engine::ui::Button>(getRootNode(), "duishouzhengxing")) team->setTag(0);
    KeyMgr::initex(this);
    // The line-up button shows only with an opponent: the search has the first focus.
    setkeybyname("btnSearch");
}

void MenuPvPDetail::onEnterExt() {
    // scheduleUpdate takes 1 from the countdown at each call, so this interval and that step have
    // to change together for the countdown to stay in seconds.
    schedule(&MenuPvPDetail::scheduleUpdate, 1.0f);
}

void MenuPvPDetail::onExitExt() {
    unschedule(&MenuPvPDetail::scheduleUpdate);
}

void MenuPvPDetail::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Time since the last search attempt that got past the gate in trySearch, which sets it back
    // to 0.
    searchInterval += dt;
}

void MenuPvPDetail::playTimeline(const char* name) {
    if (auto* timeline = engine::Timeline::findOn(getRootNode())) timeline->play(name, false);
}

// --- Search ------------------------------------------------------------------------------------

void MenuPvPDetail::trySearch() {
    // At most one search a second, and never a second one while the first is out.
    if (searchInterval <= 1.0f || searchPending) return;
    // Reset before the coin check, so an attempt refused for lack of coins also starts a new
    // one-second wait.
    searchInterval = 0;
    // The coins are only checked here. They are taken in answerSearch once the server reports
    // success, so a failed search costs nothing in the stored balance.
    if (checkIsCoinEnough(searchCost, true)) doSearch();
}

void MenuPvPDetail::doSearch() {
    so::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kSearchCode, &request, nullptr);
    // Until answerSearch clears it, this flag holds back another search and a challenge, and stops
    // the countdown.
    searchPending = true;
    showWebHint();
}

void MenuPvPDetail::showError(const std::string& message) {
    // The last opponent no longer shows: it can no longer be challenged.
    opponentShown = false;
    playTimeline("error");
    setLabel(getRootNode(), "errorMsg", message);
}

void MenuPvPDetail::answerSearch(engine::HttpResponse* response) {
    // Cleared before anything is examined, so a new search is possible whichever way the answer
    // turns out. For the same reason each return below takes the wait hint down first.
    searchPending = false;
    if (!response->isSucceed()) {
        showError(QuorvelLib::TextManager::sharedTextManager()->getText(363));
        hideWebHint();
        return;
    }
    so::Response answer;
    // When the answer cannot be taken, this method leaves the balance and the opponent shown
    // before as they are.
    if (!takeAnswer(response, answer)) {
        hideWebHint();
        return;
    }
    if (answer.Result == 0) {
        // A copy is kept because the answer is local, while the piece locks and the challenge need
        // the opponent long after this call.
        opponent = answer;
        clubsim::structs::Userbase& user = data()->getUserbase();
        // Brings the stored balance in line with the price of the search without asking for the
        // user's state again.
        user.__set_SoftMoney(balanceAfter(user.SoftMoney, searchCost));
        clubsim::transport::searchOpConfirm::Request confirm;
        confirm.__set_ClientInfo(data()->makeClientInfo());
        confirm.__set_UserId(activeUserId());
        // Sent without a pending flag or a hint, and the switch in onHttpRequestCompleted has no
        // case for its code: the opponent is shown without waiting for the reply.
        sendBinaryRequestone(kConfirmCode, &confirm, nullptr);
        showOpponentInfo();
    } else {
        showError(answer.Message);
    }
    hideWebHint();
}

// Expects opponent to hold the new answer already. Everything on the page is refilled from it, the
// locks of the previous opponent are dropped, and the countdown starts afresh.
void MenuPvPDetail::showOpponentInfo() {
    playTimeline("opDetail");
    engine::Node* root = getRootNode();
    const clubsim::structs::structUserBriefBase& base = opponent.opponentBriefInfo.UserBriefBase;
    setLabel(root, "userName", base.Name);
    setLabel(root, "level", QuorvelLib::i2string(base.Level));
    setLabel(root, "coin", QuorvelLib::i2string(base.SoftMoney));
    setLabel(root, "fans", QuorvelLib::i2string(base.Fans));
    data()->setWebimageAvatar(base.Profile, seek<engine::Node>(root, "avatar"));
    // A figure the server left out shows nothing.
    const int32_t* earnFans = winLose(opponent, so::WinLose::WIN, so::FansMoney::FANS);
    const int32_t* earnCoin = winLose(opponent, so::WinLose::WIN, so::FansMoney::MONEY);
    const int32_t* lostFans = winLose(opponent, so::WinLose::LOSE, so::FansMoney::FANS);
    setLabel(root, "earnFans", earnFans ? QuorvelLib::string_format("+%d", *earnFans) : std::string());
    setLabel(root, "earnCoin", earnCoin ? QuorvelLib::string_format("+%d", *earnCoin) : std::string());
    // Printed as the server sent it, with no sign added: -5 reads "-5". The two gains above get a
    // plus, so 5 reads "+5".
    setLabel(root, "lostFans", lostFans ? QuorvelLib::i2string(*lostFans) : std::string());
    initFormation(opponent.opponentBriefInfo.TeamFormationId, opponent.opponentBriefInfo.UserPlayersBrief);
    setDropOutList();
    countdown = kHoldSeconds;
    // Start text of the label until the first tick writes the countdown. It is a literal of its
    // own, so a change of kHoldSeconds has to be repeated here.
    setLabel(root, "timer", "60");
    // Set last, when the page is filled; onChallenge refuses to send anything while it is false.
    opponentShown = true;
}

void MenuPvPDetail::initFormation(int formationId,
                                  std::map<int16_t, clubsim::structs::structPlayerBrief>& players) {
    engine::Node* root = getRootNode();
    auto* actorPos = seek<engine::Node>(root, "actorPos");
    auto* cardLayer = seek<engine::Node>(root, "realCardLayer");
    // Without the slots, their holder or the card layer there is nowhere to put a card, and the
    // line-up is left alone.
    if (!actorPos || !cardLayer || actorPos->getChildren().empty()) return;
    engine::Node* slots = actorPos->getChildren().front();
    slots->setVisible(true);
    // Removes the cards of the previous opponent, which would otherwise stay under the new ones.
    cardLayer->removeAllChildren();
    const std::string name = data()->getFormatioName(formationId);
    // The markers stand where the formation puts them.
    nodeplayanim(kFormationsLayout, slots, name, false);
    auto& catalogue = data()->getPlayersDic();
    for (auto& [slot, brief] : players) {
        // A marker is named after its slot number, so slot 7 looks for the node "7". A slot
        // without a marker in this layout is passed over.
        auto* marker = seek<engine::Node>(actorPos, QuorvelLib::i2string(slot), Seek::Optional);
        if (!marker) continue;
        // Marker and card hang under different parents. The marker's position is taken to world
        // space here and brought into the card layer's space below, so the card lands on the
        // marker.
        const engine::Vec2 world = marker->getParent()
                                       ? marker->getParent()->convertToWorldSpace(marker->getPosition())
                                       : marker->getPosition();
        // setPlayerCard takes a full Player, but the answer holds only a brief, so a temporary one
        // is filled with the fields at hand.
        clubsim::structs::Player player;
        player.__set_UniqueID(brief.UniqueID);
        player.__set_Name(brief.Name);
        player.__set_RankMax(int16_t(brief.RankMax));
        player.__set_Rank(brief.Rank);
        player.__set_Profile(brief.Profile);
        player.__set_UserId(-100);
        auto known = catalogue.find(brief.UniqueID);
        // The brief has no Property, so it is looked up in the player catalogue by UniqueID; a
        // player not found there gets 0.
        player.__set_Property(known == catalogue.end() ? 0 : known->second.Property);
        engine::Node* card = engine::Node::create();
        card->setContentSize(engine::Size(258, 326));
        // With the anchor in the middle, the card is centred on the marker. At scale 0.4 the 258
        // by 326 card covers about 103 by 130.
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        data()->setPlayerCard(player, card, true, true, false, false);
        card->setScale(0.4f);
        card->setPosition(cardLayer->convertToNodeSpace(world));
        cardLayer->addChild(card);
        QuorvelLib::flowNode(card, 2.0f, 0.5f);
    }
    // The markers served to give the positions; only the cards remain visible.
    slots->setVisible(false);
    setLabel(root, "curFormation", name);
}

void MenuPvPDetail::setDropOutList() {
    const auto& pieces = opponent.opponentBriefInfo.UserGoodsBrief;
    setShown(getRootNode(), "noCard", pieces.empty());
    // The locks are keys into the previous opponent's pieces and mean nothing for the new one, so
    // list, cost and labels are reset even when the grid is missing.
    lockedPieces.clear();
    lockedCost = 0;
    setLockedCardNumAndCost(0, 0);
    if (!grid) return;
    // The pieces' focus goes with the cards it points at.
    if (pieceFocus.isInstalled()) pieceFocus.leave();
    pieceFocus.shutdown();
    grid->removeAllChildren();
    // The number of rows accepted can be lower than the number of pieces sent, so the loop and the
    // layout sums below go by n and not by pieces.size().
    const int n = int(answerRowsTaken(pieces.size(), "pvp detail pieces"));
    if (n > 0) {
        pieceFocus.listOrigin = kPieceRest;
        pieceFocus.scrollView = grid;
        int i = 0;
        for (const auto& [key, brief] : pieces) {
            if (i >= n) break;
            engine::Node* item = engine::LayoutLoader::createNode(kPieceLayout);
            engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
            // If either layout cannot be created, the loop ends and the pieces placed so far stay.
            if (!item || !card) break;
            if (auto* button = seek<engine::ui::Button>(card, "btnCardGoods")) {
                button->setTouchEnabled(true);
                // Lets a drag that starts on a card scroll the grid as well.
                button->setSwallowTouches(false);
                // The piece's map key travels in the tag; onCardGoods reads it back to find the
                // piece.
                button->setTag(key);
                button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    if (type != engine::ui::TouchEventType::Ended) return;
                    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                    onCardGoods(sender);
                });
                pieceFocus.registersimplebutton("", button, kPointer);
            }
            setShown(item, "selected", false);
            clubsim::structs::Goods goods;
            goods.__set_Category(brief.Category);
            goods.__set_Name(brief.Name);
            goods.__set_Rank(brief.Rank);
            goods.__set_DropOut(brief.DropOut);
            goods.__set_Profile(brief.Profile);
            goods.__set_Quantity(brief.Quantity);
            data()->setGoodsCard(card, goods);
            // Pieces fill the grid row by row. With 3 columns, for example, piece 4 goes to row 1,
            // column 1.
            const int row = i / columns;
            const int column = i % columns;
            // Heights count upward, so the first row gets the largest y. With 3 columns and 7
            // pieces above the limit, rows 0, 1 and 2 stand at 2, 1 and 0 row heights. A short
            // list hangs from the top of the fixed grid height instead.
            const float y = n > singleRowLimit ? rowHeight * float(n / columns - row)
                                               : gridHeight - rowHeight * float(row + 1);
            item->setPosition(engine::Vec2(columnWidth * float(column), y));
            // onCardGoods climbs from the button through card and holder to the item, so an extra
            // node between them would make it miss "selected".
            if (auto* holder = seek<engine::Node>(item, "card")) holder->addChild(card);
            item->setTag(key);
            grid->addChild(item);
            ++i;
        }
    }
    // Uses the same test as the row positions above, and the two must stay in step. In the example
    // of 7 pieces in 3 columns, the content is 3 row heights tall and the top row at height 2 just
    // fits.
    grid->setInnerContainerSize(n > singleRowLimit
                                    ? engine::Size(gridWidth, rowHeight * float(n / columns + 1))
                                    : engine::Size(gridWidth, gridHeight));
}

// With no lock the hint to click shows; from the first lock on, the cost takes its place. The
// count reads like "2 / 5", the second figure being the limit from the global values.
void MenuPvPDetail::setLockedCardNumAndCost(int cost, int count) {
    engine::Node* root = getRootNode();
    setLabel(root, "diamondUsed", QuorvelLib::i2string(cost));
    setLabel(root, "LockedNum",
             QuorvelLib::string_format("%d / %d", count, int(data()->getGlobalVals().LockPiecesCount)));
    setShown(root, "nodeCost", count > 0);
    setShown(root, "lblClickToLock", count < 1);
}

// Locks a piece or releases it again. The visible "selected" mark is the state that is tested, so
// it has to change together with lockedPieces and lockedCost. No diamonds are taken here; the
// locks go out with the challenge.
void MenuPvPDetail::onCardGoods(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int key = button->getTag();
    const auto& pieces = opponent.opponentBriefInfo.UserGoodsBrief;
    auto piece = pieces.find(key);
    if (piece == pieces.end()) return;
    const auto& prices = data()->getGlobalVals().LockPiecesCost;
    auto price = prices.find(piece->second.Rank);
    // The price depends on the piece's rank; a rank missing from the price table counts as 0.
    const int cost = price == prices.end() ? 0 : price->second;
    // The card's button sits in the card, the card in the item's holder.
    engine::Node* item = button->getParent() && button->getParent()->getParent()
                             ? button->getParent()->getParent()->getParent()
                             : nullptr;
    auto* selected = item ? seek<engine::Node>(item, "selected") : nullptr;
    if (!selected) return;
    if (selected->isVisible()) {
        selected->setVisible(false);
        lockedPieces.erase(std::remove(lockedPieces.begin(), lockedPieces.end(), key), lockedPieces.end());
        lockedCost -= cost;
    } else {
        // At the limit a further click changes nothing, and a lock has to be released first.
        if (int(lockedPieces.size()) >= int(data()->getGlobalVals().LockPiecesCount)) return;
        // Checks the sum of all locks including this one, not this price alone: with 20 locked, a
        // piece at 15 asks for 35. Only the figure handed on is clipped to 32 bits; lockedCost
        // keeps the plain sum, so a release can subtract the same price again.
        if (!checkIsDiamondEnough(saturate32(lockedCost + cost), true)) return;
        lockedPieces.push_back(key);
        lockedCost += cost;
        selected->setVisible(true);
    }
    setLockedCardNumAndCost(saturate32(lockedCost), int(lockedPieces.size()));
}

// The button's tag remembers where the panel is: 0 is out, 1 is in. Each press plays the opposite
// movement and flips the tag.
void MenuPvPDetail::onTeamDetail() {
    auto* button = seek<engine::Node>(getRootNode(), "duishouzhengxing");
    if (!button) return;
    if (button->getTag() != 0) {
        playTimeline("teamout");
        button->setTag(0);
    } else {
        playTimeline("teamin");
        button->setTag(1);
    }
}

// --- Challenge ---------------------------------------------------------------------------------

void MenuPvPDetail::onChallenge() {
    // Nothing to challenge before an opponent shows, and one challenge at a time.
    if (!opponentShown || challengePending || searchPending) return;
    clubsim::transport::calcMatch::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    // Side 0 is the player and side 1 the opponent found by the search.
    request.__set_TeamId0(data()->getUserbase().Id);
    request.__set_TeamId1(opponent.opponentBriefInfo.UserBriefBase.Id);
    request.__set_TeamType0(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
    request.__set_TeamType1(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
    request.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP);
    request.__set_Rouse(false);
    // These are the map keys of the opponent's pieces, as collected by onCardGoods.
    request.__set_PiecesIDsLocked(lockedPieces);
    sendBinaryRequestone(kChallengeCode, &request, nullptr);
    // Bars a second challenge and stops the countdown until answerChallenge clears it.
    challengePending = true;
    showWebHint();
}

void MenuPvPDetail::answerChallenge(engine::HttpResponse* response) {
    // From here on the countdown runs again, and after a failed request the same opponent can be
    // challenged once more while it shows.
    challengePending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::calcMatch::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    // Narrowed to a signed byte before the test, so 255 becomes -1 and does not count as the
    // success value 0.
    const int result = int8_t(answer.Result);

    GlobalData* store = data();
    storeComputedMatch(store, answer);
    clubsim::structs::Userbase& user = store->getUserbase();
    user.__set_pvpCount(int8_t(user.pvpCount + 1));
    // Only the goods depend on result 0. The match, the raised PvP count, the credit and the live
    // match users are stored for other results too.
    if (result == 0) {
        storeMatchGoods(store, answer, answer.RobPieces);
    }
    store->setGotCampScore(answer.CreditGot);
    storeLiveMatchUsers(store, answer);
    // Pushed last, when everything above has been written to the store.
    ScreenCreators::shared().push(ScreenType::ScnPreview);
}

void MenuPvPDetail::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // The base class handles each response first; the switch then picks out the search and the
    // challenge answers by request code.
    MenuCommon::onHttpRequestCompleted(client, response);
    switch (requestCode(response)) {
        case kSearchCode:
            answerSearch(response);
            break;
        case kChallengeCode:
            answerChallenge(response);
            break;
        default:
            break;
    }
}

// --- Time and keys -----------------------------------------------------------------------------

void MenuPvPDetail::scheduleUpdate(float) {
    // The opponent is held while it shows; a search or a challenge that is out stops the clock,
    // so a match the server has computed is never dropped by the close.
    if (!detailNode || !detailNode->isVisible() || searchPending || challengePending) return;
    countdown -= 1.0f;
    // The test is for below zero, so "0" still stands for a full second. A countdown of 2 shows 1,
    // then 0, and closes the screen on the third tick.
    if (countdown < 0) {
        QuorvelLib::Director::popScene();
        return;
    }
    setLabel(getRootNode(), "timer", QuorvelLib::i2string(int(countdown)));
}

void MenuPvPDetail::left() {
    // The piece cards get the focus only on this key, not when they are built, and only if at
    // least one was registered. The check for an installed focus avoids binding it twice.
    if (pieceFocus.isInstalled() || pieceFocus.getButtons().empty()) return;
    pieceFocus.initex(this, kPointer);
}

void MenuPvPDetail::right() {
    // Gives the focus back from the piece cards; if they do not have it, the key does nothing
    // here.
    if (pieceFocus.isInstalled()) pieceFocus.leave();
}

}  // namespace tq
