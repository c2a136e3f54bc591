// The notice centre (MenuNoticeCenter.h). Layout "res/uis/ccbNoticeCenterFlat.csb".
#include "screens/rewards/MenuNoticeCenter.h"

#include <cstdlib>

#include <boost/make_shared.hpp>

#include "calcMatch_types.h"
#include "codec/Thriftserialize.h"
#include "framework/CCFileManager.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/AClub.h"
#include "game/ComputedMatch.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getGamblingRewardList_types.h"
#include "getMails_types.h"
#include "getNoticeCount_types.h"
#include "getPvPMatchDetail_types.h"
#include "getUserBriefBase_types.h"
#include "match/MenuLoadingIngame.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "readMail_types.h"
#include "readPvPMatchLog_types.h"
#include "receiveChampionshipReward_types.h"
#include "receiveMailReward_types.h"
#include "screens/rewards/MenuAnnouncements.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;
namespace ts = clubsim::transport;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kFocusOrigin(100, 0);
// The position in this array is the tab number used throughout: for the handlers in initbutton,
// for currentTab, and for the layout names "ll%d", "l%d", "lbl%d" and "am%d". Reordering one of
// them means reordering all.
constexpr const char* kTabNames[MenuNoticeCenter::kTabCount] = {"btnAnnouncements", "btnAttackLog",
                                                                "btnDefendLog",     "btnChampionshipBonus",
                                                                "btnMail",          "btnGamblingBonus"};
// Used both for placing the cells in getGoodsItemDatas and for the strip's inner width in
// buildPvPRow, so the two stay in step.
constexpr float kCardPitch = 140;
constexpr float kCardHeight = 162;
// Entry of the int table that holds the mail being claimed, from the tap in onBonus until
// answerMailClaim looks for its row.
constexpr const char* kMailKey = "receiveid";
// Entry of the string table that holds the diamond amount of the championship claim while its
// request is under way.
constexpr const char* kChampionshipKey = "ChampionshipBonus";
// The win label: id 340 keeps its meaning of the data load (res/texts/text-ids.md).
constexpr int kWinText = 2107;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int32_t playerId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

std::string textOf(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

void showNode(engine::Node* root, const std::string& name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(shown);
}

// Starts a request with the client info and the player's own id filled in, so callers add just
// what is special to theirs. onDetail does without it, because there the user id is the
// opponent's.
template <class Request>
Request headed() {
    Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(playerId());
    return request;
}

// The row the pressed button stands in: the button itself is a direct child of the row, or of
// one of the row's button groups.
engine::Node* rowOfButton(engine::Node* button, int depth) {
    engine::Node* row = button;
    // Climbs depth parents and stops at null if the chain ends early, so the caller must test the
    // result. With depth 2 it goes from the button to its group and on to the row.
    for (int i = 0; row && i < depth; ++i) row = row->getParent();
    return row;
}

}  // namespace

// Looks up with find, so asking adds no entry. The key is the number of a fetched flag, which
// differs from the tab number for mail (5) and betting (4).
bool MenuNoticeCenter::isFetched(int key) const {
    auto found = fetched.find(key);
    return found != fetched.end() && found->second;
}

// Slot 0 is the top row. Among 10 rows of height h in a long list, slot 0 stands at 10h and slot 9
// at h. A list that fits hangs from the top of the view: slot 0 at listHeight - h, slot 1 at
// listHeight - 2h.
engine::Vec2 MenuNoticeCenter::rowPlace(int slot, int rows) const {
    if (rows > visibleRows) return engine::Vec2(0, rowHeight * float(rows - slot));
    return engine::Vec2(0, listHeight - rowHeight * float(slot + 1));
}

// Must agree with rowPlace: 10 rows of height h give 11h, so the top row at 10h just reaches the
// upper edge and one row height stays free at the bottom.
float MenuNoticeCenter::innerHeight(int rows) const {
    return rows > visibleRows ? rowHeight * float(rows + 1) : listHeight;
}

// Tab 0 is a page, not a list, so it yields null like any number out of range. The callers have to
// cope with null.
engine::ui::ScrollView* MenuNoticeCenter::listView(int tab) const {
    if (tab < 1 || tab >= kTabCount) return nullptr;
    return seek<engine::ui::ScrollView>(getRootNode(), QuorvelLib::string_format("l%d", tab));
}

// --- Building the screen ------------------------------------------------------------------

bool MenuNoticeCenter::onInit() {
    loadCSB(kLayout);
    const auto& values = data()->getUserValues();
    setCountRedPointNew("am0", values.AnnouncementsRewardCount);
    setCountRedPointNew("am1", values.PvPAttackCount);
    setCountRedPointNew("am2", values.PvPBeAttackCount);
    setCountRedPointNew("am3", values.ChampionshipRewardCount);
    // The count is read as an unsigned 16-bit number, so a stored -1 means 65535 and not a
    // negative count. selectListTab reads it the same way.
    setCountRedPointNew("am4", int(uint16_t(values.MailCount)));
    // The betting tab and its mark show only while betting is active; when it is not, the count
    // drawn from the store is overwritten with 0.
    showNode(getRootNode(), "btnGamblingBonus", values.isGamblingBonusActive);
    showNode(getRootNode(), "am5", values.isGamblingBonusActive);
    setCountRedPointNew("am5", values.GamblingRewardCount);
    if (!values.isGamblingBonusActive) setCountRedPointNew("am5", 0);

    // Has to run before a tab is opened: initxiaoxi highlights through tabButtons, and
    // setkeybyname needs the names registered.
    initbutton();
    // The starting tab is opened as if it had been tapped. The handlers ignore their sender, so
    // null will do, and Ended is the phase they act on.
    if (enterTab == NoticeTab_Gambling) {
        onGamlingRewards(nullptr, TouchEventType::Ended);
        setkeybyname("btnGamblingBonus");
    } else if (enterTab == NoticeTab_Championship) {
        onChampionshipLog(nullptr, TouchEventType::Ended);
        setkeybyname("btnChampionshipBonus");
    } else {
        QuorvelLib::SoundUtils::playSfx(kClickSound);
        initxiaoxi(0);
        initAnnouncements();
        setkeybyname("btnAnnouncements");
    }

    // Without notices the page buttons get no listener and pageState stays without buttons.
    if (!data()->getAnnouncements().empty()) {
        engine::Node* page = seek<engine::Node>(getRootNode(), "l0");
        auto* previous = seek<engine::ui::Button>(page, "btnPrePage");
        auto* next = seek<engine::ui::Button>(page, "btnNextPage");
        if (previous) {
            previous->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onPrePage(sender, type); });
            pageState.registersimplebutton("btnPrePage", previous, engine::Vec2(60, 0));
        }
        if (next) {
            next->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onNextPage(sender, type); });
            pageState.registersimplebutton("btnNextPage", next, engine::Vec2(-20, 0));
        }
    }
    return true;
}

void MenuNoticeCenter::initbutton() {
    tabButtons.clear();
    using Handler = void (MenuNoticeCenter::*)(engine::Ref*, TouchEventType);
    // Indexed by tab number, so the order must match kTabNames.
    const Handler handlers[kTabCount] = {
        &MenuNoticeCenter::onAnnouncement, &MenuNoticeCenter::onAttack,
        &MenuNoticeCenter::onBeAttack,     &MenuNoticeCenter::onChampionshipLog,
        &MenuNoticeCenter::onMail,         &MenuNoticeCenter::onGamlingRewards};
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* button = seek<engine::ui::Button>(getRootNode(), kTabNames[tab]);
        // A missing button is stored as null rather than left out; otherwise the later buttons
        // would slip to a lower index and no longer match their tabs.
        tabButtons.push_back(button);
        if (!button) continue;
        const Handler handler = handlers[tab];
        // The handler is captured by value, because the array it comes from ends with this method
        // while the listener lives on.
        button->addTouchEventListener(
            [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        enableoutline(button);
    }
    for (int tab = 0; tab < kTabCount; ++tab)
        registersimplebutton(kTabNames[tab], tabButtons[size_t(tab)], kFocusOrigin);
    initex(this);
}

// Switches what is shown: all tabs are dimmed and hidden first, then the chosen one is lit. It
// loads nothing. currentTab, set here, decides which rows are built, where right() leads and which
// answers redraw.
void MenuNoticeCenter::initxiaoxi(int tab) {
    for (int k = 0; k < kTabCount; ++k) {
        if (tabButtons.size() > size_t(k) && tabButtons[size_t(k)])
            tabButtons[size_t(k)]->setHighlighted(false);
        showNode(getRootNode(), QuorvelLib::string_format("ll%d", k), false);
    }
    currentTab = tab;
    showNode(getRootNode(), QuorvelLib::string_format("ll%d", tab), true);
    if (tab >= 0 && size_t(tab) < tabButtons.size() && tabButtons[size_t(tab)])
        tabButtons[size_t(tab)]->setHighlighted(true);
}

// --- Tabs ---------------------------------------------------------------------------------

void MenuNoticeCenter::onAnnouncement(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    initxiaoxi(0);
    initAnnouncements();
}

void MenuNoticeCenter::onAttack(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) selectListTab(1);
}

void MenuNoticeCenter::onBeAttack(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) selectListTab(2);
}

void MenuNoticeCenter::onChampionshipLog(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) selectListTab(3);
}

void MenuNoticeCenter::onMail(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) selectListTab(4);
}

void MenuNoticeCenter::onGamlingRewards(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) selectListTab(5);
}

// Runs twice for a first visit. The first pass sets the fetched flag, sends the request and
// returns; the answer stores its list and calls the tab's handler again, and that pass finds the
// flag set, builds the rows and clears the unread mark.
void MenuNoticeCenter::selectListTab(int tab) {
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    initxiaoxi(tab);
    // The fetched flags: 1 and 2 the PvP logs (one request), 3 championship, 4 betting, 5 mail.
    const int key = tab == 4 ? 5 : tab == 5 ? 4 : tab;
    // A key not seen before is inserted as false, so it counts as not fetched.
    if (!fetched[key]) {
        switch (tab) {
            case 1:
            case 2:
                // Both flags are set because one answer brings both sides: opening tab 2 after tab
                // 1 sends no second list request.
                fetched[1] = true;
                fetched[2] = true;
                getPVPLogs();
                break;
            case 3:
                fetched[3] = true;
                getChampionshipLogs();
                break;
            case 4:
                fetched[5] = true;
                getMails();
                break;
            case 5:
                fetched[4] = true;
                getGamblingRewards();
                break;
            default:
                break;
        }
        return;
    }
    // A reference into the shared values: the counts set to 0 below stay 0 after this screen
    // closes, and onInit reads them the next time.
    auto& values = data()->getUserValues();
    switch (tab) {
        case 1:
            initPVPLogs(true);
            // The server is told that the logs were read only when some were unread. As the count
            // drops to 0 right after, coming back to the tab sends nothing more.
            if (values.PvPAttackCount >= 1) {
                auto request = headed<ts::readPvPMatchLog::Request>();
                request.__set_AttackNotice(true);
                sendBinaryRequestone(kPvPReadCode, &request, nullptr);
            }
            setCountRedPointNew("am1", 0);
            values.__set_PvPAttackCount(0);
            break;
        case 2:
            initPVPLogs(false);
            if (values.PvPBeAttackCount >= 1) {
                auto request = headed<ts::readPvPMatchLog::Request>();
                // The same request as for tab 1; the flag says which side was read, true for
                // attacks made and false for attacks suffered.
                request.__set_AttackNotice(false);
                sendBinaryRequestone(kPvPReadCode, &request, nullptr);
            }
            setCountRedPointNew("am2", 0);
            values.__set_PvPBeAttackCount(0);
            break;
        case 3:
            initChampionshipLogs();
            // Just the mark goes. ChampionshipRewardCount is left as it is, so opening the list
            // does not change the stored count.
            setCountRedPointNew("am3", 0);
            break;
        case 4:
            refreshMailList();
            // Tested before the count is cleared below; the other way round, the read message
            // would not go out.
            if (uint16_t(values.MailCount) >= 1) {
                auto request = headed<ts::readMail::Request>();
                sendBinaryRequestone(kMailReadCode, &request, nullptr);
            }
            setCountRedPointNew("am4", 0);
            values.__set_MailCount(0);
            break;
        case 5:
            initGamblingRewardsList();
            break;
        default:
            break;
    }
}

// --- Requests -----------------------------------------------------------------------------

void MenuNoticeCenter::getPVPLogs() {
    // Serves tabs 1 and 2 together; initPVPLogs splits the answer by beAttack.
    auto request = headed<ts::getPvPMatchLog::Request>();
    request.__set_AttackNotice(false);
    sendBinaryRequestone(kPvPLogsCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::getChampionshipLogs() {
    auto request = headed<ts::getChampionshipRewardList::Request>();
    sendBinaryRequestone(kChampionshipListCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::getMails() {
    auto request = headed<ts::getMails::Request>();
    sendBinaryRequestone(kMailListCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::getGamblingRewards() {
    auto request = headed<ts::getGamblingRewardList::Request>();
    sendBinaryRequestone(kGamblingListCode, &request, nullptr);
    showWebHint();
}

// Asked for after a championship claim, so that the stored counts follow what the server now
// holds. The answer goes into the shared data and redraws nothing here.
void MenuNoticeCenter::getNoticeCount() {
    auto request = headed<ts::getNoticeCount::Request>();
    sendBinaryRequestone(kNoticeCountCode, &request, nullptr);
    showWebHint();
}

// --- Lists --------------------------------------------------------------------------------

void MenuNoticeCenter::queueRows(int tab, const std::vector<int>& indexes) {
    // Queues one entry per index without building a node; onUpdate builds them later, for the
    // current tab alone. A row's index points into the tab's data, while its slot is its place on
    // screen. The two differ when entries were left out: indexes 1 and 4 take slots 0 and 1.
    engine::ui::ScrollView* list = listView(tab);
    const int n = int(indexes.size());
    // A row is built once it is less than a row's height below the view.
    LazyList& rows = rowLists[tab];
    rows.bind(list, [this, tab](const JiLvinfo& row) { realcreatavatar(row, listStates[tab]); }, rowHeight);
    for (int slot = 0; slot < n; ++slot) {
        const engine::Vec2 at = rowPlace(slot, n);
        // The last field keeps the slot, which answerMailClaim lowers when a mail above has been
        // removed.
        rows.add(JiLvinfo{at.x, at.y, indexes[size_t(slot)], 0, slot});
    }
    listStates[tab].scrollView = list;
    // A list that fits keeps the inner size it has; rowPlace counts on listHeight for it.
    if (list && n > visibleRows) list->setInnerContainerSize(engine::Size(listWidth, innerHeight(n)));
    showNode(getRootNode(), QuorvelLib::string_format("lbl%d", tab), n == 0);
}

void MenuNoticeCenter::initPVPLogs(bool attack) {
    engine::ui::ScrollView* list = listView(attack ? 1 : 2);
    // A list that already has rows is kept, so tapping the tab again does not build them twice.
    if (list && !list->getChildren().empty()) return;
    std::vector<int> taken;
    int attacks = 0;
    int defences = 0;
    // Both sides are counted, although one is listed, because the labels for an empty list are set
    // for both tabs below.
    for (size_t i = 0; i < pvpLogs.size(); ++i) {
        if (pvpLogs[i].beAttack) {
            ++defences;
        } else {
            ++attacks;
        }
        // With attack true this takes the logs whose beAttack is false, and with attack false the
        // others. The index into the full pvpLogs is kept, since the row builder reads from there.
        if (pvpLogs[i].beAttack != attack) taken.push_back(int(i));
    }
    queueRows(attack ? 1 : 2, taken);
    showNode(getRootNode(), "lbl1", attacks == 0);
    showNode(getRootNode(), "lbl2", defences == 0);
}

void MenuNoticeCenter::initChampionshipLogs() {
    engine::ui::ScrollView* list = listView(3);
    if (list && !list->getChildren().empty()) return;
    std::vector<int> taken;
    // Rewards already received get no row. The indexes still refer to the full list, so gaps
    // between them are normal.
    for (size_t i = 0; i < championshipRewards.size(); ++i)
        if (!championshipRewards[i].Received) taken.push_back(int(i));
    queueRows(3, taken);
}

void MenuNoticeCenter::refreshMailList() {
    engine::ui::ScrollView* list = listView(4);
    if (list && !list->getChildren().empty()) return;
    std::vector<int> taken;
    for (size_t i = 0; i < mails.size(); ++i) taken.push_back(int(i));
    queueRows(4, taken);
}

void MenuNoticeCenter::initGamblingRewardsList() {
    auto& values = data()->getUserValues();
    // The count becomes the number of matches in the list, and the mark shows it instead of being
    // cleared as on the other tabs. This stands before the early return, so it is refreshed even
    // when the rows are already there.
    values.__set_GamblingRewardCount(int32_t(gamblingMatches.size()));
    setCountRedPointNew("am5", values.GamblingRewardCount);
    engine::ui::ScrollView* list = listView(5);
    if (list && !list->getChildren().empty()) return;
    std::vector<int> taken;
    for (size_t i = 0; i < gamblingMatches.size(); ++i) taken.push_back(int(i));
    queueRows(5, taken);
}

void MenuNoticeCenter::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Uses find so that tab 0, which has no rows, adds no empty list. Rows waiting on other tabs
    // stay queued until their tab is opened.
    auto rows = rowLists.find(currentTab);
    if (rows != rowLists.end()) rows->second.update();
}

// Turns one queued entry into a row. The layout follows currentTab, which fits because onUpdate
// works on that tab's queue. The node joins the list last, once its content and place are set.
void MenuNoticeCenter::realcreatavatar(const JiLvinfo& row, ListFocus& focus) {
    const char* layout = nullptr;
    switch (currentTab) {
        case 1:
        case 2:
            layout = kPvPRowLayout;
            break;
        case 3:
            layout = kChampionshipRowLayout;
            break;
        case 4:
            layout = kMailRowLayout;
            break;
        case 5:
            layout = kGamblingRowLayout;
            break;
        default:
            return;
    }
    if (!focus.scrollView) return;
    engine::Node* item = engine::LayoutLoader::createNode(layout);
    if (!item) return;
    switch (currentTab) {
        case 1:
        case 2:
            if (row.index < 0 || size_t(row.index) >= pvpLogs.size()) return;
            buildPvPRow(row, focus, item);
            break;
        case 3:
            // A claim fetches the list again, and the answer may replace championshipRewards while
            // rows still wait in the queue. An index past the new end builds no row.
            if (row.index < 0 || size_t(row.index) >= championshipRewards.size()) return;
            buildChampionshipRow(row, focus, item);
            break;
        case 4:
            if (row.index < 0 || size_t(row.index) >= mails.size()) return;
            buildMailRow(row, focus, item);
            break;
        default:
            if (row.index < 0 || size_t(row.index) >= gamblingMatches.size()) return;
            buildGamblingRow(row, item);
            break;
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    focus.scrollView->addChild(item);
}

// --- PvP rows -----------------------------------------------------------------------------

void MenuNoticeCenter::buildPvPRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item) {
    auto& log = pvpLogs[size_t(row.index)];
    // The scores are widened from signed bytes to int, so that they are compared and printed as
    // numbers and not as characters.
    const int mine = int(int8_t(log.myScore));
    const int theirs = int(int8_t(log.opScore));
    // A draw does not count as won: 2:2 gets the texts 341 and 343 and the red colour, just like
    // 1:2.
    const bool won = mine > theirs;
    setText(item, "opName", log.opName);
    setText(item, "opFans", QuorvelLib::i2string(log.opFans));
    setText(item, "logTime", QuorvelLib::formatTimeGapString(log.matchTime));
    setText(item, "lblWinOrLose", textOf(won ? kWinText : 341));
    // The sign is dropped for money and fans: -500 is shown as 500.
    setText(item, "lblCoin", QuorvelLib::i642string(magnitude(log.myMoneyGot)));
    setText(item, "lblFans", QuorvelLib::i642string(magnitude(log.myFansGot)));
    setText(item, "lblScore", QuorvelLib::string_format("%d:%d", mine, theirs));
    setText(item, "lblResult", textOf(won ? 342 : 343));
    if (!won) {
        for (const char* name : {"lblScore", "lblResult"})
            if (auto* text = seek<engine::ui::Text>(item, name))
                text->setTextColor(engine::Color4B(255, 0, 0, 255));
    }
    if (auto* detail = seek<engine::ui::Button>(item, "btnDetail")) {
        detail->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onDetail(sender, type); });
        // onDetail sends this tag as the user id to look up.
        detail->setTag(log.opId);
        // Lets the touch through to the list beneath, so that the list can still be dragged from
        // on top of the button.
        detail->setSwallowTouches(false);
        focus.registersimplebutton("", detail, kFocusOrigin);
    }
    const bool defence = currentTab == 2;
    // The row holds one button group per side. The defence tab shows "Node_fuchou" with replay and
    // revenge, the attack tab "Node_chongbo" with replay alone. The buttons stand two levels below
    // the row, which is why onReplay climbs two parents.
    if (engine::Node* group = seek<engine::Node>(item, defence ? "Node_fuchou" : "Node_chongbo")) {
        group->setVisible(true);
        if (auto* replay = seek<engine::ui::Button>(group, "btnReplay")) {
            enableoutline(replay);
            replay->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onReplay(sender, type); });
            replay->setSwallowTouches(false);
            focus.registersimplebutton("", replay, kFocusOrigin);
        }
        if (defence) {
            if (auto* revenge = seek<engine::ui::Button>(group, "btnRevenge")) {
                enableoutline(revenge);
                revenge->setTag(log.opId);
                revenge->addTouchEventListener(
                    [this](engine::Ref* sender, TouchEventType type) { onRevenge(sender, type); });
                revenge->setSwallowTouches(false);
                focus.registersimplebutton("", revenge, kFocusOrigin);
                // A log already avenged offers no revenge. For the others, onRevenge hides the
                // button on the first tap.
                revenge->setVisible(!log.Revenged);
            }
        }
    }
    if (engine::Node* avatar = seek<engine::Node>(item, "avatar"))
        data()->setWebimageAvatar(log.opProfile, avatar);
    data()->getId2Profile()[log.opId] = log.opProfile;
    // onReplay reads the match id from the row's tag; the buttons' own tags carry the opponent's
    // id.
    item->setTag(log.Id);

    auto* strip = seek<engine::ui::ScrollView>(item, "goods");
    // Leaving here costs the row just its strip: realcreatavatar still places and adds it with all
    // that was set above.
    if (!strip) return;
    clubsim::structs::structGoodsList pieces;
    // An empty or broken pieces list is an empty strip.
    if (log.piecesList.empty() ||
        !Thriftserialize::deserialize(&pieces, log.piecesList.data(), int(log.piecesList.size()))) {
        if (!log.piecesList.empty())
            engine::log("notice centre: the pieces of PvP log %d do not decode", log.Id);
        // A decode that fails midway may have filled part of the list, so it is emptied before
        // use.
        pieces.GoodsList.clear();
    }
    getGoodsItemDatas(strip, pieces.GoodsList);
    // Has to follow the filling, because the width is counted from the cells added: 3 cells make
    // 420 by 162.
    strip->setInnerContainerSize(engine::Size(kCardPitch * float(strip->getChildren().size()), kCardHeight));
    strip->setSwallowTouches(false);
}

// Goods of the categories Uniform and Piece get a card; any other category draws nothing. The
// goods are taken by non-const reference and handed on to the card setters.
void MenuNoticeCenter::getGoodsItemDatas(engine::ui::ScrollView* strip,
                                         std::vector<clubsim::structs::Goods>& goods) {
    if (!strip) return;
    int i = 0;
    for (auto& item : goods) {
        engine::Node* card = nullptr;
        if (item.Category == clubsim::structs::CategoryType::Uniform) {
            card = engine::LayoutLoader::createNode(kGoodsCardLayout);
            if (card) {
                data()->setGoodsCardDataNew(item, card);
                if (auto* num = seek<engine::ui::Text>(card, "num")) {
                    // The amount is shown from 2 upwards, as "x2"; a single piece has no label.
                    num->setVisible(item.Quantity > 1);
                    if (item.Quantity > 1) num->setString(QuorvelLib::string_format("x%d", item.Quantity));
                }
            }
        } else if (item.Category == clubsim::structs::CategoryType::Piece) {
            card = engine::LayoutLoader::createNode(kFragmentCardLayout);
            if (card) data()->setPieceDataNew(item, card);
        }
        if (card) {
            // The cell stands at (140 i, 0); the card, which stands on its centre, in its middle.
            engine::Node* cell = engine::Node::create();
            cell->setContentSize(engine::Size(kCardPitch, kCardHeight));
            cell->setPosition(engine::Vec2(kCardPitch * float(i), 0));
            card->setPosition(engine::Vec2(kCardPitch / 2, kCardHeight / 2));
            cell->addChild(card);
            strip->addChild(cell);
        }
        ++i;
    }
}

void MenuNoticeCenter::onDetail(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Filled by hand, because the user id here is the opponent's from the button's tag. The answer
    // opens the user detail screen.
    ts::getUserBriefBase::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(button->getTag());
    sendBinaryRequestone(kUserBriefCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::onReplay(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // Two steps up: the button's group, then the row, whose tag is the id of the match log.
    engine::Node* row = rowOfButton(dynamic_cast<engine::Node*>(sender), 2);
    if (!row) return;
    auto request = headed<ts::getPvPMatchDetail::Request>();
    request.__set_PvPMatchId(row->getTag());
    sendBinaryRequestone(kPvPDetailCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::onRevenge(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int opponent = button->getTag();
    // Hidden before the request goes out, so a second tap cannot start another match against the
    // same log.
    button->setVisible(false);
    // The mode goes into the shared data before the request is sent, so it is already set when
    // calcmatch stores the answer and opens the preview.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_PVP_REVENGE);
    auto request = headed<ts::calcMatch::Request>();
    // Side 0 is the player's own team and side 1 the opponent from the log; both are user teams.
    request.__set_TeamId0(data()->getUserbase().Id);
    request.__set_TeamId1(opponent);
    request.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
    request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_USER);
    request.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP_REVENGE);
    request.__set_Rouse(false);
    request.__set_PiecesIDsLocked({});
    sendBinaryRequestone(kRevengeCode, &request, nullptr);
    showWebHint();
}

// Turns a match detail into a running replay: decode, build both clubs, put everything into the
// shared data, then push the loading screen. Until all three parts are decoded nothing shared is
// touched, so a broken answer leaves the store as it was.
void MenuNoticeCenter::getmatchdetail(engine::HttpResponse* response) {
    ts::getPvPMatchDetail::Response answer;
    if (!takeAnswer(response, answer)) return;
    const auto& detail = answer.PvPMatchDetail;
    clubsim::structs::GameResult result;
    clubsim::structs::Userteam mine;
    clubsim::structs::Userteam theirs;
    if (!Thriftserialize::deserialize(&result, detail.playback.data(), int(detail.playback.size())) ||
        !Thriftserialize::deserialize(&mine, detail.myTeam.data(), int(detail.myTeam.size())) ||
        !Thriftserialize::deserialize(&theirs, detail.opTeam.data(), int(detail.opTeam.size()))) {
        engine::log("notice centre: the match detail %d does not decode; no replay", detail.Id);
        return;
    }
    auto club0 = boost::make_shared<AClub>(mine);
    auto club1 = boost::make_shared<AClub>(theirs);
    // Both clubs take their starting values from the same recorded result, before they are handed
    // to the store.
    club0->initHpsFromServer(result.InitialHps);
    club1->initHpsFromServer(result.InitialHps);
    GlobalData* store = data();
    store->setCurrentClub0(club0);
    store->setCurrentClub1(club1);
    store->setGameResult(result);
    // Set before the loading screen is made. The guild flag is written as well, so that a value
    // from an earlier replay does not linger.
    store->setReplayMode(true);
    store->setReplayGuild(false);
    // Until autorelease is called the new screen belongs to this method, so each failed setup step
    // has to delete it. After autorelease it must not be deleted by hand.
    auto* loading = new MenuLoadingIngame();
    if (!loading->setInitParams()) {
        delete static_cast<engine::Ref*>(loading);
        return;
    }
    // The clubs and the result are set between setInitParams and initChecked, so they are present
    // when the screen initialises.
    loading->setClub_0(store->CurrentClub0);
    loading->setClub_1(store->CurrentClub1);
    loading->setGameResult(store->getGameResult());
    if (!loading->initChecked()) {
        delete static_cast<engine::Ref*>(loading);
        return;
    }
    loading->autorelease();
    QuorvelLib::Director::pushScene(loading);
}

void MenuNoticeCenter::calcmatch(engine::HttpResponse* response) {
    ts::calcMatch::Response answer;
    // This answer asks for no achievement check; the bit only goes.
    if (!takeAnswer(response, answer, false)) return;
    const int result = int8_t(answer.Result);
    GlobalData* store = data();
    storeComputedMatch(store, answer);
    // Goods, robbed pieces included, are stored for result 0 alone. Any other result that
    // takeAnswer lets through still stores the match and its users and opens the preview.
    if (result == 0) {
        storeMatchGoods(store, answer, answer.RobPieces);
    }
    storeLiveMatchUsers(store, answer);
    ScreenCreators::shared().push(ScreenType::ScnPreview);
}

// --- Championship, mail and betting rows --------------------------------------------------

void MenuNoticeCenter::buildChampionshipRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item) {
    const auto& reward = championshipRewards[size_t(row.index)];
    setText(item, "name", reward.Name);
    setText(item, "result", reward.Stage);
    // More than a display: onChampionshipBonus reads this text back as the amount to announce, so
    // it has to stay a plain number.
    setText(item, "diamond", QuorvelLib::i2string(reward.HardMoney));
    if (auto* claim = seek<engine::ui::Button>(item, "btnRewards")) {
        claim->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onChampionshipBonus(sender, type); });
        claim->setSwallowTouches(false);
        focus.registersimplebutton("", claim, kFocusOrigin);
    }
    // Hidden at first; answerChampionshipClaim shows it again through claimedMark once the claim
    // has gone through.
    showNode(item, "recieved", false);
    item->setTag(reward.ctId);
}

void MenuNoticeCenter::onChampionshipBonus(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    // Button and mark are remembered here because the answer itself does not say which row was
    // claimed.
    claimedButton = button;
    claimedMark = row->getChildByName("recieved");
    auto* diamonds = seek<engine::ui::Text>(row, "diamond");
    // The text is kept in the string table and not in a local, because the request carries its
    // address until the answer comes back.
    std::string& stored = getStringTable()[kChampionshipKey];
    // Without the text node the amount is "0", which atoi later turns into 0.
    stored = diamonds ? diamonds->getString() : std::string("0");
    auto request = headed<ts::receiveChampionshipReward::Request>();
    request.__set_ctId(row->getTag());
    sendBinaryRequestone(kChampionshipClaimCode, &request, &stored);
    showWebHint();
}

void MenuNoticeCenter::answerChampionshipClaim(engine::HttpResponse* response) {
    ts::receiveChampionshipReward::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Picks up the text that onChampionshipBonus sent along, for example "50" for 50 diamonds. If
    // the answer has no request or no text, 0 is announced.
    const std::string* stored = nullptr;
    if (engine::HttpRequest* request = response->getHttpRequest())
        stored = static_cast<const std::string*>(request->getUserData());
    showAddDiamond(stored ? std::atoi(stored->c_str()) : 0);
    if (claimedMark) claimedMark->setVisible(true);
    if (claimedButton) {
        // The hidden button can take the focus no more: the focus goes to the next reward, or back
        // to the tabs when none is left, so the player never loses sight of it.
        ListFocus& focus = listStates[3];
        const buttonInfo* current = focus.getCurButton();
        const bool focused = getState() == &focus && current && current->node == claimedButton;
        if (focused && focus.setnextorlastbtn() != 1) left();
        focus.unregisterTapButton(claimedButton);
        claimedButton->setVisible(false);
    }
    // The new list replaces championshipRewards, but the rows on screen stay: initChampionshipLogs
    // leaves a filled list alone, so the claimed row remains with its mark.
    getChampionshipLogs();
    getNoticeCount();
}

void MenuNoticeCenter::showAddDiamond(int diamonds) {
    showRiseUpMsg(fillText(textOf(346), diamonds), RiseUpMsgType_Diamond, false);
}

void MenuNoticeCenter::buildMailRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item) {
    const auto& mail = mails[size_t(row.index)];
    setText(item, "title", mail.Title);
    setText(item, "content", mail.Content);
    double now = 0;
    if (NotificationScene* overlay = NotificationScene::shared()) now = overlay->getServerTime();
    // formatTimeGapString takes an age and not a point in time: a mail created at 400 with the
    // server at 1000 gives 600.
    setText(item, "time", QuorvelLib::formatTimeGapString(int64_t(now - double(mail.CreateTime))));
    if (auto* claim = seek<engine::ui::Button>(item, "btnGetBonus")) {
        claim->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onBonus(sender, type); });
        claim->setSwallowTouches(false);
        claim->setVisible(true);
        focus.registersimplebutton("", claim, kFocusOrigin);
    }
    // Tests the lowest bit of the status: 0 and 2 show "btnRewards", 1 and 3 hide it.
    showNode(item, "btnRewards", (int(mail.Status) & 1) == 0);
    // Both onBonus, for the request, and answerMailClaim, for finding the row, rely on this tag.
    item->setTag(mail.id);
}

void MenuNoticeCenter::onBonus(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    // Kept for answerMailClaim, which needs the id to find the row again once the server has
    // agreed.
    getIntTable()[kMailKey] = row->getTag();
    auto request = headed<ts::receiveMailReward::Request>();
    request.__set_MailId(row->getTag());
    sendBinaryRequestone(kMailClaimCode, &request, nullptr);
    showWebHint();
}

void MenuNoticeCenter::answerMailClaim(engine::HttpResponse* response) {
    ts::receiveMailReward::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    int result = int8_t(answer.Result);
    // A negative result goes to the failure dialog and the mail keeps its row, so it can be tried
    // again.
    if (result < 0) {
        confirmWebResponceFail(answer.Message, result, &answer);
        return;
    }
    // The reward is booked before the popup and the list are dealt with; if either cannot be
    // shown, the player still has it.
    data()->insertRewardsToUserBase(answer.Reward);
    // Set on the class rather than on an instance, and so before the popup is created.
    MenuFragResult::setRewards(answer.Reward);
    auto* popup = new MenuFragResult();
    // The popup belongs to this method until autorelease; if its setup fails it is deleted here
    // and the list is still updated.
    if (popup->setInitParams() && popup->initChecked()) {
        popup->autorelease();
        QuorvelLib::Director::pushScene(popup);
    } else {
        delete static_cast<engine::Ref*>(popup);
    }

    engine::ui::ScrollView* list = listView(4);
    if (!list) return;
    const int id = getIntTable()[kMailKey];
    engine::Node* row = nullptr;
    for (engine::Node* child : list->getChildren())
        if (child->getTag() == id) row = child;
    if (!row) return;
    ListFocus& focus = listStates[4];
    engine::Node* button = row->getChildByName("btnGetBonus");
    // The order matters: the focus steps to another button while the claimed one is still
    // registered, then the button is unregistered, and the row goes last. A result other than 1
    // means there was no button to move to, so the focus returns to the tabs.
    const int moved = focus.setnextorlastbtn();
    if (button) focus.unregisterTapButton(button);
    if (moved != 1) left();
    row->removeFromParentAndCleanup(true);

    std::vector<JiLvinfo>& pending = rowLists[4].pendingRows();
    const auto& built = list->getChildren();
    // Counts the rows still to come: 5 built and 3 waiting make 8. rowPlace and innerHeight need
    // the full length, or the rows would shift as later ones appear.
    const int total = int(built.size()) + int(pending.size());
    int k = 0;
    for (engine::Node* child : built) {
        // Ends a slide still running from a claim just before, so that two moves do not pull at
        // the same row.
        child->stopAllActions();
        child->runAction(engine::MoveTo::create(0.3f, rowPlace(k, total)));
        ++k;
    }
    for (JiLvinfo& waiting : pending) {
        // Waiting rows lie below the built ones, so each moves up by one slot, say from 6 to 5.
        // Their index stays unchanged, because the claimed mail is not removed from mails.
        waiting.extra -= 1;
        const engine::Vec2 at = rowPlace(waiting.extra, total);
        waiting.x = at.x;
        waiting.y = at.y;
    }
    // Read before the inner size changes, so that the player's place in the list can be restored.
    // The test below skips values outside 0 to 100, and NaN as well, since it fails both
    // comparisons.
    const float percent = list->getScrolledPercentVertical();
    list->setInnerContainerSize(engine::Size(listWidth, innerHeight(total)));
    if (percent >= 0.0f && percent <= 100.0f) list->jumpToPercentVertical(percent);
}

void MenuNoticeCenter::buildGamblingRow(const JiLvinfo& row, engine::Node* item) {
    const auto& match = gamblingMatches[size_t(row.index)];
    // A match without the player's bet record reads as no bet and no reward.
    clubsim::structs::UserGamblingMatchInfo info;
    auto found = gamblingInfos.find(match.Id);
    if (found != gamblingInfos.end()) info = found->second;
    setText(item, "TeamA", match.TeamA);
    setText(item, "TeamB", match.TeamB);
    const int a = int(int8_t(match.TeamAScore));
    const int b = int(int8_t(match.TeamBScore));
    setText(item, "nodeScore", QuorvelLib::string_format("%d / %d", a, b));
    setText(item, "time", QuorvelLib::timeStamp2Date(match.KickOffTime));
    std::string desc;
    // The text follows the score: at 2 / 1 it names TeamA with info.AWin, at 1 / 2 TeamB with
    // info.BWin. A draw uses text 345, which takes no team name.
    if (a > b) {
        desc = fillTexts(textOf(344),
                         {match.TeamA, QuorvelLib::i2string(info.AWin), QuorvelLib::i2string(info.Reward)});
    } else if (a < b) {
        desc = fillTexts(textOf(344),
                         {match.TeamB, QuorvelLib::i2string(info.BWin), QuorvelLib::i2string(info.Reward)});
    } else {
        desc = fillTexts(textOf(345), {QuorvelLib::i2string(info.Draw), QuorvelLib::i2string(info.Reward)});
    }
    setText(item, "desc", desc);
    // The row registers no button, so the betting tab has nothing for the focus and right() stays
    // on the tabs.
    item->setTag(match.Id);
}

// --- Notices tab --------------------------------------------------------------------------

void MenuNoticeCenter::initAnnouncements() {
    const auto& list = data()->getAnnouncements();
    pageCount = int(list.size());
    if (pageCount > 0) {
        // Pulls the page back if the list has become shorter: index 4 with 3 notices becomes 2.
        // The read of the list below depends on it.
        if (pageIndex >= pageCount) pageIndex = pageCount - 1;
        engine::Node* page = seek<engine::Node>(getRootNode(), "l0");
        // Pages are counted from 1 on screen: index 0 of 3 shows "1/3".
        setText(page, "curPage", QuorvelLib::string_format("%d/%d", pageIndex + 1, pageCount));
        NoticePage::drawNotice(page, list[size_t(pageIndex)]);
    }
    showNode(getRootNode(), "ccbAM", pageCount > 0);
    showNode(getRootNode(), "lbl0", pageCount == 0);
}

void MenuNoticeCenter::onPrePage(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // The first page is the end; there is no wrap to the last one.
    if (pageIndex <= 0) return;
    --pageIndex;
    initAnnouncements();
}

void MenuNoticeCenter::onNextPage(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // Also covers an empty list: with pageCount 0 the test is 0 >= -1, so the index stays 0.
    if (pageIndex >= pageCount - 1) return;
    ++pageIndex;
    initAnnouncements();
}

// --- Remote -------------------------------------------------------------------------------

void MenuNoticeCenter::right() {
    // Moves the focus from the tabs into what the open tab shows: the page buttons for the
    // notices, otherwise the tab's list. left() is the way back.
    if (currentTab == 0) {
        if (getState() == &pageState) return;
        pageState.initex(this, kFocusOrigin);
        return;
    }
    auto found = listStates.find(currentTab);
    if (found == listStates.end()) return;
    ListFocus& focus = found->second;
    // Stops when the focus is already there, or when the list has no button that could take it.
    if (getState() == &focus || focus.getButtons().empty()) return;
    // The remembered key is read before initex attaches the state afresh, and is applied
    // afterwards if its button still exists. A mail claimed in the meantime has had its button
    // unregistered, and then the choice made by initex stands.
    const int previous = focus.everAttached ? focus.lastKey : CBaseKeyState::kNoKey;
    focus.initex(this, kFocusOrigin);
    focus.everAttached = true;
    auto again = focus.getButtons().find(previous);
    if (again != focus.getButtons().end()) focus.setcurbtn(again);
}

void MenuNoticeCenter::left() {
    if (getState() == &pageState) {
        pageState.detach();
        return;
    }
    for (auto& entry : listStates) {
        ListFocus& focus = entry.second;
        if (getState() != &focus) continue;
        // Saved before detach, so that right() can return to the same button; without a current
        // button there is no key to return to.
        focus.lastKey =
            focus.getcurbtn() != focus.getButtons().end() ? focus.getcurbtn()->first : CBaseKeyState::kNoKey;
        focus.detach();
    }
}

void MenuNoticeCenter::up() {
    // While a list or the page buttons hold the focus, the tabs must not move along with it.
    if (!getState()) MenuCommon::up();
}

void MenuNoticeCenter::down() {
    if (!getState()) MenuCommon::down();
}

// --- Answers ------------------------------------------------------------------------------

void MenuNoticeCenter::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // The base class sees each answer first, failed ones included. Below, each answer handled
    // takes down its web hint before it is decoded, so a refused answer does not leave the hint
    // standing.
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response || !response->isSucceed()) return;
    const int code = requestCode(response);
    switch (code) {
        case kRevengeCode:
            hideWebHint();
            calcmatch(response);
            return;
        case kMailClaimCode:
            hideWebHint();
            answerMailClaim(response);
            return;
        case kPvPDetailCode:
            hideWebHint();
            getmatchdetail(response);
            return;
        case kChampionshipClaimCode:
            hideWebHint();
            answerChampionshipClaim(response);
            return;
        case kPvPLogsCode: {
            hideWebHint();
            ts::getPvPMatchLog::Response answer;
            if (!takeAnswer(response, answer)) return;
            pvpLogs = answer.PvPMatchLogList;
            // Repeating the tap runs selectListTab a second time, which now builds the rows and
            // marks them read. If the player has moved to another tab, the logs just wait in
            // pvpLogs for the next visit.
            if (currentTab == 2) onBeAttack(nullptr, TouchEventType::Ended);
            if (currentTab == 1) onAttack(nullptr, TouchEventType::Ended);
            return;
        }
        case kNoticeCountCode: {
            hideWebHint();
            ts::getNoticeCount::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setNoticeCount(answer.NoticeCount);
            return;
        }
        case kChampionshipListCode: {
            hideWebHint();
            ts::getChampionshipRewardList::Response answer;
            if (!takeAnswer(response, answer)) return;
            championshipRewards = answer.RewardsList;
            if (currentTab == 3) onChampionshipLog(nullptr, TouchEventType::Ended);
            return;
        }
        case kUserBriefCode: {
            hideWebHint();
            ts::getUserBriefBase::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Stored before the detail screen is pushed, so the screen finds the user already in
            // the shared data.
            data()->setCurUserBrief(answer.UserBriefBase);
            ScreenCreators::shared().push(ScreenType::MenuUserDetail);
            return;
        }
        case kGamblingListCode: {
            hideWebHint();
            ts::getGamblingRewardList::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (answer.Result != 0) return;
            // Matches and bet records are replaced together, since buildGamblingRow looks up the
            // record by the match id.
            gamblingMatches = answer.GamblingMatchList;
            gamblingInfos = answer.GamblingMatchInfoDic;
            onGamlingRewards(nullptr, TouchEventType::Ended);
            return;
        }
        case kMailListCode: {
            hideWebHint();
            ts::getMails::Response answer;
            if (!takeAnswer(response, answer)) return;
            mails = answer.MailList;
            if (currentTab == 4) onMail(nullptr, TouchEventType::Ended);
            return;
        }
        default:
            // The answers to the two read messages, kPvPReadCode and kMailReadCode, end here: they
            // change nothing on screen and showed no hint.
            return;
    }
}

}  // namespace tq
