/*
 * Drives the reputation ladder: opponents to challenge, the player's rank and collect countdown,
 * the reward table in the left bar and the match history in the right one. Entering the screen
 * asks for the opponent list, whose answer renews the stored user first and then redraws the
 * opponents, the panel and the challenge count; collecting reputation ends in the same request.
 * onUpdate moves the countdown on and keeps the lazily built reward rows going. Key focus lies
 * either with the fixed buttons in keyState or with the challenge buttons in opListFocus, which
 * are registered afresh for every new list.
 */
#include "screens/leagues/MenuLadder.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/AClub.h"
#include "game/ComputedMatch.h"
#include "game/GlobalData.h"
#include "getReputationOpList_types.h"
#include "matchMode_types.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveReputation_types.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace rh = clubsim::transport::getReputationHistory;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kBarPointer(30, 0);

int32_t activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

using lookup::setLabel;

using lookup::setShown;

std::string wording(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A touch-ended handler with the click sound.
template <class F>
void whenTapped(engine::ui::Button* button, F handler) {
    // Null comes in here when a side bar failed to load, as its button is then not looked up.
    if (!button) return;
    button->addTouchEventListener([handler](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        handler();
    });
}

// Today's ladder challenges at the user's VIP level (0 without a VIP table).
int challengeAllowance() {
    const auto* item = leagueVipItem(int8_t(data()->getUserbase().VIP));
    // An allowance of 0 makes onChallenge refuse a player with no challenges used yet, so a
    // missing VIP table closes the ladder.
    return item ? int8_t(item->ReputationCount) : 0;
}

}  // namespace

bool MenuLadder::onInit() {
    loadCSB(kLayout);
    engine::Node* root = getRootNode();
    // The bars are layouts of their own, hung into holders of the main one. They must exist before
    // initbutton and initRule, which look for their controls inside them; either may be null, and
    // the code that uses them checks for that.
    leftBar = engine::LayoutLoader::createNode(kLeftBar);
    rightBar = engine::LayoutLoader::createNode(kRightBar);
    if (auto* holder = seek<engine::Node>(root, "sbLeft"); holder && leftBar) holder->addChild(leftBar);
    if (auto* holder = seek<engine::Node>(root, "sbRight"); holder && rightBar) holder->addChild(rightBar);
    // Stays hidden until an opponent list has come and proved empty; refreshOpList decides.
    setShown(root, "nodeTop", false);
    initbutton(leftBar, rightBar);
    updateChallengeCount();
    initRule();
    return true;
}

void MenuLadder::initbutton(engine::Node* left, engine::Node* right) {
    engine::Node* root = getRootNode();
    auto* exchange = seek<engine::ui::Button>(root, "btnExchange");
    auto* leftButton = left ? seek<engine::ui::Button>(left, "onSideBar") : nullptr;
    auto* rightButton = right ? seek<engine::ui::Button>(right, "onSideBar") : nullptr;
    auto* recieve = seek<engine::ui::Button>(root, "btnRecieve");
    auto* vip = seek<engine::ui::Button>(root, "btnshengyu");
    whenTapped(exchange, [this] { onExchange(); });
    // The handler passes the button itself along because its tag records whether the bar is open.
    whenTapped(leftButton, [this, leftButton] { onSideBarleft(leftButton); });
    whenTapped(rightButton, [this, rightButton] { onSideBarright(rightButton); });
    whenTapped(recieve, [this] { onRecieve(); });
    whenTapped(vip, [this] { onVIP(); });
    if (recieve) enableoutline(recieve);
    if (exchange) enableoutline(exchange);
    // The names given here are the ones backToButtons looks for: "you" is the right bar's button
    // and "btnshengyu" the VIP one. Renaming one means changing left, right, up or the answer code
    // with it.
    keyState.registersimplebutton("btnExchange", exchange, kPointer);
    // The bars' buttons stand at the screen's edges: the pointer stays on them, clear of the bars.
    keyState.registersimplebutton("zuo", leftButton, kBarPointer);
    keyState.registersimplebutton("you", rightButton, kBarPointer);
    keyState.registersimplebutton("btnRecieve", recieve, kPointer);
    keyState.registersimplebutton("btnshengyu", vip, kPointer);
    keyState.setfilename(kKeyMap);
    keyState.initex(this, kPointer);
}

void MenuLadder::onEnterExt() {
    // onInit fills neither the opponents nor the player's panel; both wait for the answer to this
    // request.
    getLadderInfo();
}

void MenuLadder::updateChallengeCount() {
    const int used = int8_t(data()->getUserbase().ReputationCount);
    // Shows used over allowed, not what is left: 3 challenges made out of 10 read "3/10".
    setLabel(getRootNode(), "challengeRemain",
             QuorvelLib::string_format("%d/%d", used, challengeAllowance()));
}

// The rank is a zero-based index into the reward table. With five entries, rank 2 earns the third
// value and rank 7 the fifth, as the last entry covers every rank beyond the table; a negative
// rank or an empty table earns 0.
int MenuLadder::getReputationByRank(int rank) {
    const auto& table = data()->getGlobalVals().ReputationGot;
    if (rank < 0 || table.empty()) return 0;
    if (size_t(rank) >= table.size()) return table.back();
    return table[size_t(rank)];
}

// --- The reputation rule (left bar) ------------------------------------------------------------

void MenuLadder::initRule() {
    ruleList = leftBar ? seek<engine::ui::ScrollView>(leftBar, "lstContent") : nullptr;
    // Only positions and indexes are queued below; the row nodes are made later through
    // realcreatavatar, when update asks for them.
    ruleRows.bind(
        ruleList, [this](const JiLvinfo& row) { realcreatavatar(row); }, ruleRowHeight);
    const int n = int(data()->getGlobalVals().ReputationGot.size());
    for (int i = 0; i < n; ++i) {
        // Entry 0 stands on top in both cases, one row height below the upper edge. With 10
        // entries that scroll, it lies at 10 row heights in a content 11 high, and entry 9 at 1. A
        // short list is measured down from the window's top instead, so it does not sink to the
        // bottom.
        const float y = n > ruleVisibleRows ? ruleRowHeight * float(n - i)
                                            : ruleListHeight - ruleRowHeight * float(i + 1);
        ruleRows.add(JiLvinfo{0, y, i, 0, 0});
    }
    if (ruleList && n > ruleVisibleRows)
        ruleList->setInnerContainerSize(engine::Size(ruleListWidth, ruleRowHeight * float(n + 1)));
    ruleRows.update();
}

void MenuLadder::realcreatavatar(const JiLvinfo& row) {
    const auto& table = data()->getGlobalVals().ReputationGot;
    const int n = int(table.size());
    // The table is read again at every build: a row past its end is dropped.
    if (!ruleList || row.index < 0 || row.index >= n) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRuleRow);
    if (!item) return;
    // The last row has a wording of its own, since its reward also holds for all lower places:
    // with five entries, rows 0 to 3 use text 270 and row 4 text 271.
    setLabel(item, "rank", textWith(row.index >= n - 1 ? 271 : 270, row.index));
    setLabel(item, "rep", QuorvelLib::string_format("%d", int(table[size_t(row.index)])));
    item->setTag(row.index);
    item->setPosition(engine::Vec2(row.x, row.y));
    ruleList->addChild(item);
}

// --- Opponents and the player's panel ----------------------------------------------------------

void MenuLadder::getLadderInfo() {
    clubsim::transport::getReputationOpList::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kOpListCode, &request, nullptr);
    showWebHint();
}

// Rebuilds the list from nothing and the key focus with it. The entries come by value because they
// are cut and perhaps reversed here, which must not touch the caller's answer.
void MenuLadder::refreshOpList(std::vector<clubsim::structs::structUserBriefBase> list) {
    auto* view = seek<engine::ui::ScrollView>(getRootNode(), "lstPlayers");
    opListFocus.scrollView = view;
    // Has to be read before the shutdown below; afterwards it could no longer tell whether the
    // player was in the list.
    const bool focusInList = opListFocus.isInstalled();
    if (view) view->removeAllChildren();
    opListFocus.shutdown();
    // Makes the next initScrollView bind the new buttons with initex rather than resume the old
    // set.
    opListBound = false;
    // Cut before n is taken, so that the positions, the scroll height and the empty notice all
    // count the rows really kept.
    list.resize(answerRowsTaken(list.size(), "ladder opponents"));
    const int n = int(list.size());
    // Either way the server's last entry stands at the top of the list.
    if (n <= opVisibleRows) std::reverse(list.begin(), list.end());
    for (int i = 0; i < n && view; ++i) {
        const clubsim::structs::structUserBriefBase& entry = list[size_t(i)];
        engine::Node* row = engine::LayoutLoader::createNode(kOpponentRow);
        if (!row) continue;
        setLabel(row, "name", entry.Name);
        setLabel(row, "rank", QuorvelLib::i2string(entry.ReputationRank));
        if (auto* challenge = seek<engine::ui::Button>(row, "onChallenge")) {
            enableoutline(challenge);
            // A drag that starts on the button scrolls the list.
            challenge->setSwallowTouches(false);
            whenTapped(challenge, [this, challenge] { onChallenge(challenge); });
            opListFocus.registersimplebutton("", challenge, kPointer);
        }
        // The row's tag is the opponent's user id; onChallenge reads it back through the button's
        // parent, so the button must stay a direct child of the row.
        row->setTag(entry.Id);
        data()->setWebimageAvatar(entry.Profile, seek<engine::Node>(row, "avatar"));
        data()->getId2Profile()[entry.Id] = entry.Profile;
        // A scrolling list grows upwards: of 10 entries, entry 0 lies at 0 and entry 9 at 9 row
        // heights, in a content 10 high. A short list is filled from the top down, and so had to
        // be reversed first to keep the same order.
        const float y =
            n > opVisibleRows ? listRowHeight * float(i) : opListHeight - listRowHeight * float(i + 1);
        row->setPosition(engine::Vec2(0, y));
        view->addChild(row);
    }
    if (view && n > opVisibleRows)
        view->setInnerContainerSize(engine::Size(opListWidth, listRowHeight * float(n)));
    setShown(getRootNode(), "nodeTop", n == 0);
    // The rows the focus stood on are gone: it comes back to the exchange button, so the
    // pointer never vanishes with them.
    if (focusInList) backToButtons("btnExchange");
}

// Reads the stored user, so a new answer must have gone through setUserbase before this is called.
void MenuLadder::initUserInfo() {
    const clubsim::structs::Userbase& user = data()->getUserbase();
    engine::Node* root = getRootNode();
    setLabel(root, "name", user.Name);
    // A negative rank means the player has no place yet and gets a fixed wording instead of a
    // number.
    setLabel(root, "rank", user.ReputationRank < 0 ? wording(266) : textWith(265, user.ReputationRank));
    setLabel(root, "popularity", textWith(267, user.Reputation));
    setLabel(root, "popularityBonus", textWith(268, getReputationByRank(user.ReputationRank)));
    data()->setWebimageAvatar(user.Profile, seek<engine::Node>(root, "avatar"));
    data()->getId2Profile()[user.Id] = user.Profile;
    // The server's value is used as seconds left, counted down by frame time, and each opponent
    // list sets it anew.
    nextCollectCountdown = float(user.NextReputationTime);
    // A step of 0 draws the new state at once without using up any of the countdown.
    updateTimeInfo(0);
}

// Chooses one of three states each frame: nothing to earn, still waiting, or ready to collect. The
// label is written before the step is taken off, so with 0.5 left and a step of 0.6 it reads 0
// seconds while the button already appears.
void MenuLadder::updateTimeInfo(float dt) {
    engine::Node* root = getRootNode();
    setLabel(root, "nextTime", QuorvelLib::timeSnap2String(int(nextCollectCountdown)));
    nextCollectCountdown -= dt;
    auto* recieve = seek<engine::Node>(root, "btnRecieve");
    // Tested ahead of the countdown, so a rank that earns nothing is never offered the button,
    // even when the time is up.
    if (getReputationByRank(data()->getUserbase().ReputationRank) < 1) {
        if (recieve) recieve->setVisible(false);
        setShown(root, "nextNode", false);
        setShown(root, "noPop", true);
        return;
    }
    setShown(root, "noPop", false);
    if (nextCollectCountdown > 0) {
        setShown(root, "nextNode", true);
        // Hiding it here is also what lets the button pop in again when this countdown ends.
        if (recieve) recieve->setVisible(false);
        return;
    }
    // The button pops in once per countdown: one already shown is left as it is.
    if (recieve && !recieve->isVisible()) {
        recieve->setVisible(true);
        // Starting from nothing, the button grows to full size in 0.4 seconds, swinging slightly
        // past it on the way.
        recieve->setScale(0);
        recieve->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f)));
    }
    setShown(root, "nextNode", false);
}

void MenuLadder::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    updateTimeInfo(dt);
    ruleRows.update();
}

void MenuLadder::onRecieve() {
    clubsim::transport::receiveReputation::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kCollectCode, &request, nullptr);
    showWebHint();
}

// --- Side bars ---------------------------------------------------------------------------------

void MenuLadder::onSideBarleft(engine::Node* sender) {
    if (!sender || !leftBar) return;
    // The open state lives in the button's tag, kBarOpen or 0. The rule rows do not depend on a
    // request, so this bar can slide in at once.
    if (sender->getTag() == kBarOpen) {
        nodeplayanim(kLeftBar, leftBar, "fadeout", false);
        sender->setTag(0);
    } else {
        nodeplayanim(kLeftBar, leftBar, "fadein", false);
        sender->setTag(kBarOpen);
    }
}

void MenuLadder::onSideBarright(engine::Node* sender) {
    if (!sender || !rightBar) return;
    if (sender->getTag() != kBarOpen) {
        // The bar slides in when the history has come.
        sender->setTag(kBarOpen);
        getHistory();
    } else {
        nodeplayanim(kRightBar, rightBar, "fadeout", false);
        sender->setTag(0);
    }
}

void MenuLadder::getHistory() {
    rh::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kHistoryCode, &request, nullptr);
    showWebHint();
}

void MenuLadder::refreshLadderHistory(const std::vector<rh::MatchLog>& logs) {
    if (!rightBar) return;
    auto* list = seek<engine::ui::ScrollView>(rightBar, "lstContent");
    if (!list) return;
    // Each opening fetches the history again, so the old rows have to go first or they would pile
    // up.
    list->removeAllChildren();
    const int n = int(logs.size());
    const int64_t now = data()->getCurServerTime();
    for (int i = 0; i < n; ++i) {
        const rh::MatchLog& entry = logs[size_t(i)];
        engine::Node* row = engine::LayoutLoader::createNode(kHistoryRow);
        if (!row) continue;
        // The match's time is a server timestamp: the row shows how long ago it was.
        setLabel(row, "time", QuorvelLib::formatTimeGapString(now - entry.MatchTime));
        setShown(row, "attack", entry.IsMyAttack);
        setShown(row, "defend", !entry.IsMyAttack);
        setLabel(row, "result", entry.MatchMessage);
        setLabel(row, "name", entry.opName);
        data()->setWebimageAvatar(entry.opProfile, seek<engine::Node>(row, "avatar"));
        row->setTag(entry.MatchId);
        // Same placing as the rule table: the first log is on top, and a scrolling list is one row
        // height taller than its rows. With 12 logs, log 0 lies at 12 row heights in a content 13
        // high.
        const float y = n > historyVisibleRows ? listRowHeight * float(n - i)
                                               : historyListHeight - listRowHeight * float(i + 1);
        row->setPosition(engine::Vec2(0, y));
        list->addChild(row);
    }
    if (n > historyVisibleRows)
        list->setInnerContainerSize(engine::Size(historyListWidth, listRowHeight * float(n + 1)));
    // Slides in only now that the rows are in place; with no logs the bar still opens, but empty.
    nodeplayanim(kRightBar, rightBar, "fadein", false);
}

// --- Challenge ---------------------------------------------------------------------------------

void MenuLadder::onChallenge(engine::Node* sender) {
    // challengePending stops a second tap from sending another match before the first is answered.
    if (!sender || !sender->getParent() || challengePending) return;
    const clubsim::structs::Userbase& user = data()->getUserbase();
    // The limit itself already refuses: with 5 allowed, the fifth challenge goes out at a count of
    // 4 and the next tap, at 5, gets the message.
    if (int8_t(user.ReputationCount) >= challengeAllowance()) {
        // The single close button (code 40).
        ConfirmDialog::confirm("", wording(263), 40, nullptr, 0, 0);
        return;
    }
    clubsim::transport::calcMatch::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_TeamId0(user.Id);
    request.__set_TeamId1(sender->getParent()->getTag());
    request.__set_TeamType0(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
    request.__set_TeamType1(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
    request.__set_MatchMode(clubsim::structs::MatchMode::MODE_REPUTATION);
    request.__set_Rouse(false);
    // The mode is set when the request is sent; answerChallenge relies on that and does not set it
    // again.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_REPUTATION);
    sendBinaryRequestone(kChallengeCode, &request, nullptr);
    challengePending = true;
    showWebHint();
}

void MenuLadder::answerChallenge(engine::HttpResponse* response) {
    // Lifted before the checks, so that a failed transfer or a refused answer does not block
    // further challenges.
    challengePending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::calcMatch::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    const int result = int8_t(answer.Result);

    GlobalData* store = data();
    storeComputedMatch(store, answer);
    // Goods are stored for result 0 alone; the preview opens whatever the result.
    if (result == 0) {
        storeMatchGoods(store, answer, answer.GoodsGot);
    }
    storeLiveMatchUsers(store, answer);
    ScreenCreators::shared().push(ScreenType::ScnPreview);
    updateChallengeCount();
}

// --- Other screens -----------------------------------------------------------------------------

void MenuLadder::onExchange() {
    ScreenCreators::shared().push(ScreenType::MenuLadderExchange);
}

void MenuLadder::onVIP() {
    ScreenCreators::shared().push(ScreenType::MenuVIP);
}

// --- Answers -----------------------------------------------------------------------------------

void MenuLadder::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Taken before the success test, because answerChallenge has to clear challengePending after a
    // failed transfer as well.
    if (code == kChallengeCode) {
        answerChallenge(response);
        return;
    }
    if (!response->isSucceed()) return;
    switch (code) {
        case kOpListCode: {
            hideWebHint();
            clubsim::transport::getReputationOpList::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Comes first: the panel and the challenge count below both read the stored user, not
            // the answer.
            data()->setUserbase(answer.UserBase);
            refreshOpList(answer.ReputationOpList);
            initUserInfo();
            updateChallengeCount();
            if (focusExchangeOnRefresh) {
                backToButtons("btnExchange");
                focusExchangeOnRefresh = false;
            }
            break;
        }
        case kCollectCode: {
            hideWebHint();
            clubsim::transport::receiveReputation::Response answer;
            if (!takeAnswer(response, answer)) return;
            // The new reputation, rank and countdown come with the opponent list.
            focusExchangeOnRefresh = true;
            getLadderInfo();
            showAutoReleseMsgBox(textWith(269, int(answer.ReputationGot)), RiseUpMsgType_Text);
            break;
        }
        case kHistoryCode: {
            hideWebHint();
            rh::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshLadderHistory(answer.MatchLogList);
            break;
        }
        default:
            break;
    }
}

// --- Keys --------------------------------------------------------------------------------------

void MenuLadder::initScrollView() {
    if (opListFocus.getButtons().empty()) return;
    if (opListFocus.isInstalled()) return;
    if (opListBound) {
        opListFocus.resume(this);
    } else {
        opListFocus.initex(this, kPointer);
        opListBound = true;
    }
}

// The button set is resumed only if it has lost the keys, and then moved to the named button, so
// this also serves to shift the focus within the set.
void MenuLadder::backToButtons(const char* name) {
    if (!keyState.isInstalled()) keyState.resume(this);
    keyState.setkeybyname(name);
}

// This and the next two bring the focus out of the opponent list, each to a different button;
// while the buttons already hold the keys they do nothing.
void MenuLadder::left() {
    if (!keyState.isInstalled()) backToButtons("btnExchange");
}

void MenuLadder::right() {
    if (!keyState.isInstalled()) backToButtons("you");
}

void MenuLadder::up() {
    if (!keyState.isInstalled()) backToButtons("btnshengyu");
}

}  // namespace tq
