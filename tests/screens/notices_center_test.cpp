// The notice centre, opened by the hub's notice button (or, for its entry tabs, the way the
// rewards hub opens it), against scripted answers: the entry tab, the fetched flags and read
// marks, the rows' places and lazy building, the PvP rows, the claims and the gap a claimed
// mail leaves, the betting rows, the answer codes and the remote's way between tabs and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "calcMatch_types.h"
#include "codec/Thriftserialize.h"
#include "game/AClub.h"
#include "getChampionshipRewardList_types.h"
#include "getGamblingRewardList_types.h"
#include "getMails_types.h"
#include "getNoticeCount_types.h"
#include "getPvPMatchDetail_types.h"
#include "getPvPMatchLog_types.h"
#include "getSystemNotice_types.h"
#include "getUserBriefBase_types.h"
#include "match/MenuLoadingIngame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveChampionshipReward_types.h"
#include "receiveMailReward_types.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "tests/screens/StoryFixture.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MenuFragResult.h"
#include "ui/TextFormat.h"

namespace {

using hubtest::Key;
using tq::MenuNoticeCenter;
using tq::ScreenType;
namespace ts = clubsim::transport;
using Log = ts::getPvPMatchLog::structPvPMatchLog;

constexpr const char* kClick = "res/sounds/Menu_click.mp3";
// The overlay's achievement check (getAchievementParams).
constexpr int kAchievementCheck = 84;

// Derives the opponent from the log id: log 8 is Rival 8 with user id 5008, the id the detail and
// revenge tests look for in the requests. beAttack picks the tab, false for the attack log and
// true for the defence log. The money gain is -300, which a row shows as 300.
Log pvpLog(int id, bool beAttack, int mine, int theirs, bool revenged = false) {
    Log log;
    log.__set_Id(id);
    log.__set_opId(5000 + id);
    log.__set_opName("Rival " + std::to_string(id));
    log.__set_opFans(100 + id);
    log.__set_matchTime(90);
    log.__set_myScore(int8_t(mine));
    log.__set_opScore(int8_t(theirs));
    log.__set_myMoneyGot(-300);
    log.__set_myFansGot(12);
    log.__set_beAttack(beAttack);
    log.__set_Revenged(revenged);
    return log;
}

ts::getPvPMatchLog::Response pvpLogs(const std::vector<Log>& logs) {
    ts::getPvPMatchLog::Response answer;
    answer.__set_PvPMatchLogList(logs);
    return answer;
}

// The id doubles as the row's tag and as the MailId that a claim sends. With the default status 0
// the row shows btnRewards; a status with bit 0 set hides it.
clubsim::structs::AMail mail(int id, int status = 0) {
    clubsim::structs::AMail m;
    m.__set_id(id);
    m.__set_Title("Mail " + std::to_string(id));
    m.__set_Content("Body " + std::to_string(id));
    m.__set_CreateTime(0);
    m.__set_Status(clubsim::structs::MAIL_STATUS::type(status));
    return m;
}

// Serialised bytes may contain zeros, so the string is built from the length the serialiser writes
// back, not from a terminator. A match detail carries its playback and both teams as such strings
// inside the answer.
template <class R>
std::string encoded(const R& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return std::string(bytes.get(), size_t(length));
}

// Ids run from 1 to count in list order, so before a claim the row at index i holds mail i + 1. A
// count of 0 would give an empty list.
ts::getMails::Response mails(int count) {
    ts::getMails::Response answer;
    for (int i = 1; i <= count; ++i) answer.MailList.push_back(mail(i));
    return answer;
}

ts::getChampionshipRewardList::ChampionshipReward cupReward(int id, int diamonds, bool received) {
    ts::getChampionshipRewardList::ChampionshipReward reward;
    reward.__set_ctId(id);
    reward.__set_Name("Cup " + std::to_string(id));
    reward.__set_Stage("Final");
    reward.__set_HardMoney(diamonds);
    reward.__set_Received(received);
    return reward;
}

// Tests script the server's answers first and press keys afterwards, because selecting a tab or a
// row's button sends its request at once. Both ways of opening remember the screen in centre_, so
// its rows can still be read while a dialog or the gains popup is on top.
class NoticeCenterTest : public hubtest::HubTest {
protected:
    // The hub's notice button.
    // The counts are those of the hub's user values (getUserVals), which the store then holds.
    MenuNoticeCenter* openFromHub(const ts::getUserVals::structUserVals& counts = {}) {
        tq::MenuMain* hub = openHub(counts);
        pressHubButton(hub, "tongzhi");
        settle();
        untilRunning(top());
        auto* centre = dynamic_cast<MenuNoticeCenter*>(top());
        if (centre) frame();
        // Stored even when null, so that after a failed opening list() does not read the screen of
        // an earlier pass.
        centre_ = centre;
        return centre;
    }

    // The rewards hub's way: the entry tab set before onInit.
    MenuNoticeCenter* openOnTab(tq::NoticeTabs tab, const ts::getUserVals::structUserVals& counts = {}) {
        openHub(counts);
        auto* centre = open<MenuNoticeCenter>([tab](MenuNoticeCenter* screen) { screen->setEnterTab(tab); });
        // The entry tab sends its request while the screen opens, so its answer must be scripted
        // before this helper is called; settle lets it arrive.
        settle();
        frame();
        centre_ = centre;
        return centre;
    }

    // A tab selected with the remote from the tab buttons (the focus moved there by Up and Down).
    void selectTab(MenuNoticeCenter* centre, int tab) {
        // The names stand in tab order, so the index is the tab number. focusIndex holds the same
        // order, and the two lists must change together.
        static const char* names[] = {"btnAnnouncements",     "btnAttackLog", "btnDefendLog",
                                      "btnChampionshipBonus", "btnMail",      "btnGamblingBonus"};
        while (centre->getState()) press(Key::Left);
        // Walks one button at a time towards the wanted tab: from btnAnnouncements to tab 4 takes
        // four Downs. The limit of six ends the walk when the button cannot be reached, and the
        // check after the loop then reports it.
        for (int i = 0; i < 6 && focusName() != names[tab]; ++i)
            press(focusIndex() < tab ? Key::Down : Key::Up);
        ASSERT_EQ(focusName(), names[tab]);
        press(Key::Enter);
        settle();
        frame();
    }

    int focusIndex() {
        static const std::vector<std::string> names = {"btnAnnouncements", "btnAttackLog",
                                                       "btnDefendLog",     "btnChampionshipBonus",
                                                       "btnMail",          "btnGamblingBonus"};
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == focusName()) return int(i);
        return -1;
    }

    // The tab's list, also while a popup covers the screen.
    engine::ui::ScrollView* list(int tab) {
        // Asks the remembered screen first; without one, the list is looked up by its node name,
        // l4 for tab 4.
        if (centre_ && centre_->getListFocus(tab).scrollView) return centre_->getListFocus(tab).scrollView;
        return dynamic_cast<engine::ui::ScrollView*>(find("l" + std::to_string(tab)));
    }

    MenuNoticeCenter* centre_ = nullptr;

    // Holds only the rows already built: those still waiting for a scroll are in getPendingRows. A
    // list that is not there gives an empty vector.
    std::vector<engine::Node*> rows(int tab) {
        std::vector<engine::Node*> out;
        if (auto* view = list(tab))
            for (engine::Node* child : view->getChildren()) out.push_back(child);
        return out;
    }

    std::vector<float> rowYs(int tab) {
        std::vector<float> out;
        for (engine::Node* row : rows(tab)) out.push_back(row->getPositionY());
        return out;
    }

    // The calls the screens sent, in the order they sent them: the path's last part of each
    // "sendBinaryRequest,,<url>" line of the log, without ".php".
    std::vector<std::string> sentCalls() {
        std::vector<std::string> calls;
        const std::string mark = "sendBinaryRequest,,";
        for (const std::string& line : logLines()) {
            // Position 0 makes rfind a prefix test, so a line that merely mentions the mark later
            // on is passed over. From a matching line the part after the last slash is kept and
            // its ending cut: getNoticeCount.php becomes getNoticeCount.
            if (line.rfind(mark, 0) != 0) continue;
            std::string call = line.substr(line.rfind('/') + 1);
            if (call.size() > 4 && call.compare(call.size() - 4, 4, ".php") == 0) call.resize(call.size() - 4);
            calls.push_back(call);
        }
        return calls;
    }

    int clicks() {
        int n = 0;
        for (const std::string& sound : sounds()) n += sound == kClick ? 1 : 0;
        return n;
    }
};

// The notices come from the store, so opening on this tab asks for none of the four lists (64, 91,
// 159 and 141). Each of those waits until its tab is selected, and until then the fetched flags
// stay false.
TEST_F(NoticeCenterTest, TheHubOpensTheNoticesTabWithItsButtonFocused) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getCurrentTab(), 0);
    EXPECT_EQ(focusName(), "btnAnnouncements");
    EXPECT_TRUE(shown("ll0"));
    EXPECT_FALSE(shown("ll1"));
    EXPECT_TRUE(seen("lbl0")) << "no stored notice";
    EXPECT_FALSE(shown("ccbAM"));
    for (int key = 1; key <= 5; ++key) EXPECT_FALSE(centre->isFetched(key)) << key;
    EXPECT_EQ(server().count(64) + server().count(91) + server().count(159) + server().count(141), 0u);
}

// The stored notices on the notices tab, a page at a time behind the two page buttons; the page
// seen last stays while the player looks at another tab.
TEST_F(NoticeCenterTest, TheNoticesTabPagesTheStoredNoticesAndKeepsItsPageAcrossTabs) {
    std::vector<ts::getSystemNotice::SystemNotice> stored;
    for (const std::string title : {"One", "Two", "Three"}) {
        ts::getSystemNotice::SystemNotice notice;
        notice.Title.__set_Content(title);
        notice.Contents.__set_Content("[Txt]Body of " + title + "[/Txt]");
        stored.push_back(notice);
    }
    store().setAnnouncements(stored);
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(shown("ccbAM"));
    EXPECT_FALSE(shown("lbl0"));
    EXPECT_EQ(textOf("curPage"), "1/3");
    EXPECT_TRUE(seenText("Body of One"));

    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnPrePage"));
    press(Key::Enter);
    EXPECT_EQ(textOf("curPage"), "1/3") << "no page before the first";
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnNextPage"));
    press({Key::Enter, Key::Enter, Key::Enter});
    EXPECT_EQ(textOf("curPage"), "3/3") << "no page after the last";
    EXPECT_TRUE(seenText("Body of Three"));
    EXPECT_EQ(textOf("title"), "Three");

    // The first Left goes from Next to Previous, the second out of the page buttons to the tabs,
    // where getState is null.
    press({Key::Left, Key::Left});
    ASSERT_EQ(centre->getState(), nullptr);
    press(Key::Down);
    server().answer(64, pvpLogs({}));
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(centre->getCurrentTab(), 1);
    // Coming back to tab 0 shows page 3 again, so a tab change must not reset the page number or
    // leave the page empty.
    press({Key::Up, Key::Enter});
    EXPECT_EQ(centre->getCurrentTab(), 0);
    EXPECT_EQ(textOf("curPage"), "3/3");
    EXPECT_TRUE(seenText("Body of Three"));
}

// The entry value is not the tab number: 3 opens tab 3, 4 opens the betting tab 5, and 0 and 2 end
// on the notices, which send nothing. With betting inactive, entry 4 still opens tab 5 and asks
// for its list, but the tab's button is hidden, so the focus goes to the first button.
TEST_F(NoticeCenterTest, TheEntryTabDecidesTheFirstTabAndItsRequest) {
    const struct {
        int enter;
        bool bettingActive;
        int tab;
        int code;
        std::string focus;
    } cases[] = {
        {0, true, 0, -1, "btnAnnouncements"},  {3, true, 3, 91, "btnChampionshipBonus"},
        {4, true, 5, 141, "btnGamblingBonus"}, {4, false, 5, 141, "btnAnnouncements"},
        {2, true, 0, -1, "btnAnnouncements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enter);
        ts::getUserVals::structUserVals counts;
        counts.__set_isGamblingBonusActive(c.bettingActive);
        if (c.code == 91) server().answer(91, ts::getChampionshipRewardList::Response());
        if (c.code == 141) server().answer(141, ts::getGamblingRewardList::Response());
        // The server keeps counting across the passes, so each pass compares with its own starting
        // count.
        const size_t before = c.code < 0 ? 0 : server().count(c.code);
        MenuNoticeCenter* centre = openOnTab(tq::NoticeTabs(c.enter), counts);
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->getCurrentTab(), c.tab);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_EQ(shown("btnGamblingBonus"), c.bettingActive);
        if (c.code >= 0) EXPECT_EQ(server().count(c.code), before + 1);
        press(Key::Back);
        settle();
        frame();
    }
}

// One answer to request 64 feeds both tabs, split by beAttack: logs 1 and 2 go to tab 1 and log 3
// to tab 2. The read mark 88 is separate for each tab and goes out only when that tab has unread
// matches. Here only the attack count is set, so selecting tab 2 sends none.
TEST_F(NoticeCenterTest, BothPvPTabsShareOneRequestAndTheReadMarkGoesOnlyForUnreadMatches) {
    ts::getUserVals::structUserVals counts;
    counts.__set_PvPAttackCount(2);
    MenuNoticeCenter* centre = openFromHub(counts);
    ASSERT_NE(centre, nullptr);
    frame();
    EXPECT_TRUE(seen("am1"));
    server().answer(64, pvpLogs({pvpLog(1, false, 2, 1), pvpLog(2, false, 1, 1), pvpLog(3, true, 0, 2)}));
    selectTab(centre, 1);
    EXPECT_EQ(server().count(64), 1u);
    ts::getPvPMatchLog::Request asked;
    ASSERT_EQ(server().count(64), 1u);
    ASSERT_TRUE(server().sent(64).back().decode(asked));
    EXPECT_FALSE(asked.AttackNotice);
    ASSERT_EQ(server().count(88), 1u);
    ts::getPvPMatchLog::Request read;
    ASSERT_TRUE(server().sent(88).back().decode(read));
    EXPECT_TRUE(read.AttackNotice);
    // The stored count drops to zero along with the mark. The red dot goes with it, and selecting
    // the tab again later sends no second mark.
    EXPECT_EQ(store().getUserValues().PvPAttackCount, 0);
    EXPECT_FALSE(shown("am1"));
    EXPECT_EQ(rowYs(1), (std::vector<float>{310, 90}));

    selectTab(centre, 2);
    EXPECT_EQ(server().count(64), 1u) << "the defence log comes from the same answer";
    EXPECT_EQ(server().count(88), 1u) << "no unread defence";
    EXPECT_EQ(rows(2).size(), 1u);
    EXPECT_FALSE(shown("lbl2"));

    selectTab(centre, 1);
    EXPECT_EQ(rows(1).size(), 2u) << "a built list is not built again";
    EXPECT_EQ(server().count(88), 1u);
}

// The border is one unread item, and two still send a single mark, as one mark covers the whole
// tab. The PvP tabs use request 88 and the mail tab uses 92. The red dot is hidden afterwards
// whether or not a mark was sent.
TEST_F(NoticeCenterTest, TheReadMarkGoesFromOneUnreadOnForEachTab) {
    const struct {
        int tab;
        int unread;
        int readCode;
    } cases[] = {{1, 0, 88}, {1, 1, 88}, {1, 2, 88}, {2, 0, 88}, {2, 1, 88}, {4, 0, 92}, {4, 1, 92}, {4, 2, 92}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + ": " + std::to_string(c.unread) + " unread");
        ts::getUserVals::structUserVals counts;
        if (c.tab == 1) counts.__set_PvPAttackCount(c.unread);
        if (c.tab == 2) counts.__set_PvPBeAttackCount(c.unread);
        if (c.tab == 4) counts.__set_MailCount(int16_t(c.unread));
        MenuNoticeCenter* centre = openFromHub(counts);
        ASSERT_NE(centre, nullptr);
        const size_t before = server().count(c.readCode);
        if (c.tab == 4) {
            server().answer(159, mails(2));
        } else {
            server().answer(64, pvpLogs({pvpLog(1, false, 2, 1), pvpLog(2, true, 1, 1)}));
        }
        selectTab(centre, c.tab);
        EXPECT_EQ(server().count(c.readCode), before + (c.unread >= 1 ? 1u : 0u));
        EXPECT_FALSE(shown("am" + std::to_string(c.tab)));
        press(Key::Back);
        settle();
        frame();
    }
}

TEST_F(NoticeCenterTest, PvPRowsShowTheScoreTheGainsAndOneRevengePerUnrevengedDefence) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    // Log 1 is an attack won 2:1, log 2 a defence drawn and not revenged, and log 3 a defence lost
    // and revenged already. Tab 1 therefore gets one row and tab 2 gets two.
    server().answer(64,
                    pvpLogs({pvpLog(1, false, 2, 1), pvpLog(2, true, 1, 1), pvpLog(3, true, 0, 2, true)}));
    selectTab(centre, 1);
    ASSERT_EQ(rows(1).size(), 1u);
    engine::Node* won = rows(1)[0];
    EXPECT_EQ(won->getTag(), 1);
    EXPECT_EQ(textOf("lblScore", won), "2:1");
    EXPECT_EQ(textOf("lblWinOrLose", won), text(2107)) << "340 keeps the data load's meaning";
    EXPECT_EQ(textOf("lblResult", won), text(342));
    EXPECT_EQ(textOf("lblCoin", won), "300");
    EXPECT_EQ(textOf("lblFans", won), "12");
    EXPECT_EQ(textOf("opName", won), "Rival 1");
    EXPECT_NE(dynamic_cast<engine::ui::Text*>(find("lblScore", won))->getTextColor(),
              engine::Color4B(255, 0, 0, 255));
    EXPECT_TRUE(shown("btnReplay", find("Node_chongbo", won)));
    EXPECT_FALSE(shown("Node_fuchou", won)) << "the attack log never offers a revenge";

    selectTab(centre, 2);
    ASSERT_EQ(rows(2).size(), 2u);
    engine::Node* draw = rows(2)[0];
    EXPECT_EQ(textOf("lblScore", draw), "1:1");
    EXPECT_EQ(textOf("lblWinOrLose", draw), text(341));
    EXPECT_EQ(textOf("lblResult", draw), text(343));
    // A draw in defence is not coloured as a win: its score and result text are red, while the won
    // match above keeps another score colour.
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("lblScore", draw))->getTextColor(),
              engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("lblResult", draw))->getTextColor(),
              engine::Color4B(255, 0, 0, 255));
    EXPECT_TRUE(shown("btnRevenge", draw));
    EXPECT_FALSE(shown("btnRevenge", rows(2)[1])) << "revenged already";
    // Showing the defence log also leaves the opponent of log 2 in the store's profile map, under
    // user id 5000 + 2.
    EXPECT_EQ(store().getId2Profile().count(5002), 1u);
}

// The gains are shown without their sign; the most negative amount a record can hold shows its
// true size rather than overflowing.
TEST_F(NoticeCenterTest, PvPGainsAtTheEndsOfTheRangeShowTheirSize) {
    // The size of INT32_MIN, 2147483648, is one more than an int32_t can hold, so the amount has
    // to be widened before its sign is dropped; negating it in 32 bits would overflow.
    const struct {
        int32_t got;
        const char* shown;
    } cases[] = {{INT32_MIN, "2147483648"}, {INT32_MAX, "2147483647"}, {-1, "1"}, {0, "0"}};
    std::vector<Log> logs;
    for (size_t k = 0; k < std::size(cases); ++k) {
        Log log = pvpLog(int(k + 1), false, 2, 1);
        log.__set_myMoneyGot(cases[k].got);
        log.__set_myFansGot(cases[k].got);
        logs.push_back(log);
    }
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(64, pvpLogs(logs));
    selectTab(centre, 1);
    ASSERT_GE(rows(1).size(), 1u);
    frame();
    EXPECT_TRUE(seen(find("lblCoin", rows(1)[0])));
    for (engine::Node* row : rows(1)) {
        // The tag is the log id, which starts at 1 here, so tag - 1 finds the case. Matching by
        // tag keeps the check independent of how many rows are built.
        const auto& c = cases[size_t(row->getTag() - 1)];
        EXPECT_EQ(textOf("lblCoin", row), c.shown) << c.got;
        EXPECT_EQ(textOf("lblFans", row), c.shown) << c.got;
    }
}

// A goods entry takes its place by its index, and the Commodity in the middle gets no card. The
// two cards therefore stand at 0 and 280 and leave the place between them free, rather than
// closing up.
TEST_F(NoticeCenterTest, APiecesStripKeepsAGapForAnItemItDoesNotShow) {
    clubsim::structs::structGoodsList pieces;
    clubsim::structs::Goods kit;
    kit.__set_Id(1);
    kit.__set_Category(clubsim::structs::CategoryType::Uniform);
    kit.__set_Quantity(3);
    clubsim::structs::Goods drink = kit;
    drink.__set_Category(clubsim::structs::CategoryType::Commodity);
    clubsim::structs::Goods piece = kit;
    piece.__set_Category(clubsim::structs::CategoryType::Piece);
    piece.__set_Quantity(1);
    pieces.__set_GoodsList({kit, drink, piece});
    Log log = pvpLog(1, false, 2, 0);
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&pieces, &length);
    log.__set_piecesList(std::string(bytes.get(), size_t(length)));
    Log broken = pvpLog(2, false, 2, 0);
    // A failed decode costs only the strip: the row itself is still built, which is why two rows
    // are expected below.
    broken.__set_piecesList("not a goods list");

    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(64, pvpLogs({log, broken}));
    selectTab(centre, 1);
    ASSERT_EQ(rows(1).size(), 2u);
    auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("goods", rows(1)[0]));
    ASSERT_NE(strip, nullptr);
    std::vector<float> xs;
    for (engine::Node* card : strip->getChildren()) xs.push_back(card->getPositionX());
    EXPECT_EQ(xs, (std::vector<float>{0, 280}));
    EXPECT_EQ(textOf("num", strip->getChildren().front()), "x3");
    EXPECT_TRUE(shown("num", strip->getChildren().front()));
    EXPECT_EQ(strip->getInnerContainerSize().height, 162);
    EXPECT_FALSE(strip->isSwallowTouches());
    auto* empty = dynamic_cast<engine::ui::ScrollView*>(find("goods", rows(1)[1]));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getChildren().empty()) << "a pieces list that does not decode is an empty strip";
}

// Rows are 220 apart, and the first stands 220 below the inner height. For three and four rows the
// inner height is 220 times one more than the count: 3 rows give 880 with places 660, 440 and 220,
// and 4 give 1100. Two rows use 530, hence 310 and 90. Only the first three rows are built at
// once.
TEST_F(NoticeCenterTest, RowsStandByThePlacementRuleAndTheFourthWaitsForTheScroll) {
    const struct {
        int count;
        std::vector<float> built;
        float inner;
    } cases[] = {{2, {310, 90}, 530}, {3, {660, 440, 220}, 880}, {4, {880, 660, 440}, 1100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        MenuNoticeCenter* centre = openFromHub();
        ASSERT_NE(centre, nullptr);
        server().answer(159, mails(c.count));
        selectTab(centre, 4);
        EXPECT_EQ(rowYs(4), c.built);
        EXPECT_EQ(list(4)->getInnerContainerSize().height, c.inner);
        if (c.count == 4) {
            ASSERT_EQ(centre->getPendingRows(4).size(), 1u);
            EXPECT_EQ(centre->getPendingRows(4)[0].y, 220);
            // Jumping to the bottom brings the pending place into view, and the next frame builds
            // the row there.
            list(4)->jumpToPercentVertical(100);
            frame();
            EXPECT_EQ(rowYs(4), (std::vector<float>{880, 660, 440, 220}));
        }
        press(Key::Back);
        settle();
        frame();
    }
}

TEST_F(NoticeCenterTest, AClaimedMailLeavesAndTheRowsBelowCloseUp) {
    ts::getUserVals::structUserVals counts;
    counts.__set_MailCount(4);
    MenuNoticeCenter* centre = openFromHub(counts);
    ASSERT_NE(centre, nullptr);
    ts::getMails::Response four = mails(4);
    // With this status the row hides btnRewards yet keeps btnGetBonus, so mail 2 can still be
    // claimed below.
    four.MailList[1].__set_Status(clubsim::structs::MAIL_STATUS::MS_NoReadReceived);
    server().answer(159, four);
    selectTab(centre, 4);
    // Scrolls so that all four rows are built; otherwise the fourth would be pending, and the
    // checks on sliding rows would miss it.
    list(4)->jumpToPercentVertical(100);
    frame();
    ASSERT_EQ(rows(4).size(), 4u);
    EXPECT_EQ(server().count(92), 1u) << "the unread mail marked read";
    EXPECT_EQ(store().getUserValues().MailCount, 0);
    EXPECT_FALSE(shown("btnRewards", rows(4)[1])) << "bit 0 of the status";
    EXPECT_TRUE(shown("btnGetBonus", rows(4)[1]));
    EXPECT_TRUE(shown("btnRewards", rows(4)[0]));

    press(Key::Right);
    press(Key::Down);
    ASSERT_EQ(focusedNode(), find("btnGetBonus", rows(4)[1]));
    ts::receiveMailReward::Response claimed;
    claimed.Reward.__set_SoftMoney(250);
    server().answer(160, claimed);
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    ts::receiveMailReward::Request asked;
    ASSERT_EQ(server().count(160), 1u);
    ASSERT_TRUE(server().sent(160).back().decode(asked));
    EXPECT_EQ(asked.MailId, 2);
    EXPECT_EQ(user().SoftMoney, coins + 250);
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains show";
    ASSERT_EQ(rows(4).size(), 3u);
    EXPECT_EQ(rows(4)[1]->getTag(), 3);
    // With three rows left the inner height is 880 and the final places are 660, 440 and 220. Mail
    // 1 still has its old 880 and slides down to 660. Mails 3 and 4 already have their final y:
    // places count from the bottom, so the loss of a row above them lowers the top of the list and
    // not their own y.
    EXPECT_EQ(rowYs(4), (std::vector<float>{880, 440, 220})) << "the rows below start from their place";
    for (engine::Node* row : rows(4)) EXPECT_EQ(row->getNumberOfRunningActions(), 1u) << "each row slides";
    EXPECT_EQ(list(4)->getInnerContainerSize().height, 880);

    // The popup deals its cards, then Back closes it.
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), centre);
    wait(0.3);
    EXPECT_EQ(rowYs(4), (std::vector<float>{660, 440, 220}));
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows(4)[1])) << "the focus moved on to the next mail";
}

// Five rows take 1100, 880 and 660, with two pending at 440 and 220. After the claim four remain
// and the inner height is 1100, one row less, so the pending rows keep their y and yet stand one
// place nearer to the top.
TEST_F(NoticeCenterTest, AClaimMovesTheRowsNotBuiltYetUpByOnePlace) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(159, mails(5));
    selectTab(centre, 4);
    EXPECT_EQ(rowYs(4), (std::vector<float>{1100, 880, 660}));
    ASSERT_EQ(centre->getPendingRows(4).size(), 2u);
    press(Key::Right);
    server().answer(160, ts::receiveMailReward::Response());
    press(Key::Enter);
    settle();
    const auto& pending = centre->getPendingRows(4);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].y, 440);
    EXPECT_EQ(pending[1].y, 220);
    // The index points into the answered mail list and is not shifted by the claim: 3 is still the
    // fourth mail, though it is now the third row.
    EXPECT_EQ(pending[0].index, 3) << "a row keeps its mail";
    EXPECT_EQ(list(4)->getInnerContainerSize().height, 1100);
}

// With no row left to take the focus, the screen has to leave the rows' state, or the remote would
// stay on a button that is gone. This is checked after the popup closes, when the screen is on top
// again.
TEST_F(NoticeCenterTest, ClaimingTheLastMailTakesTheFocusBackToTheTabs) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(159, mails(1));
    selectTab(centre, 4);
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnGetBonus", rows(4)[0]));
    server().answer(160, ts::receiveMailReward::Response());
    press(Key::Enter);
    settle();
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), centre);
    EXPECT_TRUE(rows(4).empty());
    EXPECT_EQ(centre->getState(), nullptr);
    EXPECT_EQ(focusName(), "btnMail");
}

// A negative result changes nothing in the list: the message goes to a dialog, and once that is
// closed the very same button node has the focus, so the row was neither removed nor replaced.
TEST_F(NoticeCenterTest, ARefusedMailClaimKeepsTheRowAndTheFocus) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(159, mails(2));
    selectTab(centre, 4);
    press(Key::Right);
    engine::Node* button = focusedNode();
    ts::receiveMailReward::Response refused;
    refused.__set_Result(-3);
    refused.__set_Message("Received already");
    server().answer(160, refused);
    press(Key::Enter);
    settle();
    EXPECT_EQ(dialogMessage(), "Received already");
    press(Key::Enter);
    frame();
    EXPECT_EQ(rows(4).size(), 2u);
    EXPECT_EQ(focusedNode(), button);
}

// Bit 0x40 of an answer asks the overlay for the achievement check and goes; a mail claim only
// drops it. Either way the answer then counts as a success.
TEST_F(NoticeCenterTest, BitSixtyFourAsksForTheAchievementCheckExceptOnAMailClaim) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    ts::getMails::Response flaggedMails = mails(2);
    flaggedMails.__set_Result(0x40);
    server().answer(159, flaggedMails);
    size_t checks = server().count(kAchievementCheck);
    selectTab(centre, 4);
    EXPECT_EQ(rows(4).size(), 2u) << "the list of a flagged answer";
    EXPECT_EQ(server().count(kAchievementCheck), checks + 1) << "the mail list";

    press(Key::Right);
    ts::receiveMailReward::Response claimed;
    claimed.__set_Result(0x40);
    claimed.Reward.__set_SoftMoney(250);
    server().answer(160, claimed);
    checks = server().count(kAchievementCheck);
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    EXPECT_EQ(user().SoftMoney, coins + 250);
    EXPECT_EQ(rows(4).size(), 1u) << "the claimed mail leaves";
    EXPECT_EQ(server().count(kAchievementCheck), checks) << "a mail claim asks for no check";
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), centre);

    ts::getChampionshipRewardList::Response list3;
    list3.__set_RewardsList({cupReward(1, 50, false)});
    server().answer(91, list3);
    selectTab(centre, 3);
    press(Key::Right);
    ts::receiveChampionshipReward::Response paid;
    paid.__set_Result(0x40);
    server().answer(69, paid);
    // After a paid claim the screen asks for the reward list and the counts again, so the answers
    // to all three requests are scripted before the single key press.
    list3.RewardsList[0].__set_Received(true);
    server().answer(91, list3);
    server().answer(87, ts::getNoticeCount::Response());
    checks = server().count(kAchievementCheck);
    press(Key::Enter);
    settle();
    frame();
    EXPECT_TRUE(shown("recieved", rows(3)[0]));
    EXPECT_EQ(server().count(kAchievementCheck), checks + 1) << "the championship claim";
}

// Reward 2 was received before the visit, so it gets no row, and rewards 1 and 3 take the places
// 310 and 90 without a gap. A reward claimed during the visit is treated differently: its row
// stays, with the recieved mark in place of btnRewards.
TEST_F(NoticeCenterTest, ReceivedChampionshipRewardsAreNotListedAndAClaimMarksItsRow) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    ts::getChampionshipRewardList::Response list3;
    list3.__set_RewardsList({cupReward(1, 50, false), cupReward(2, 70, true), cupReward(3, 90, false)});
    server().answer(91, list3);
    selectTab(centre, 3);
    ASSERT_EQ(rows(3).size(), 2u);
    EXPECT_EQ(rowYs(3), (std::vector<float>{310, 90}));
    EXPECT_EQ(rows(3)[0]->getTag(), 1);
    EXPECT_EQ(rows(3)[1]->getTag(), 3);
    EXPECT_EQ(textOf("diamond", rows(3)[0]), "50");

    press(Key::Right);
    list3.RewardsList[0].__set_Received(true);
    server().answer(69, ts::receiveChampionshipReward::Response());
    server().answer(91, list3);
    server().answer(87, ts::getNoticeCount::Response());
    // Remembers how long the list of calls was, so the comparison below covers only what the claim
    // set off; the std::min there keeps the start inside the list.
    const size_t before = sentCalls().size();
    press(Key::Enter);
    settle();
    frame();
    ts::receiveChampionshipReward::Request asked;
    ASSERT_EQ(server().count(69), 1u);
    ASSERT_TRUE(server().sent(69).back().decode(asked));
    EXPECT_EQ(asked.ctId, 1);
    // The order the screen sent them in (the two after the claim go out together, so the
    // server may see them either way round).
    const std::vector<std::string> calls = sentCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + long(std::min(before, calls.size())), calls.end()),
              (std::vector<std::string>{"receiveChampionshipReward", "getChampionshipRewardList",
                                        "getNoticeCount"}));
    EXPECT_TRUE(seenText(tq::fillText(text(346), 50))) << "the diamonds gained";
    EXPECT_TRUE(shown("recieved", rows(3)[0]));
    EXPECT_FALSE(shown("btnRewards", rows(3)[0]));
    EXPECT_EQ(rows(3).size(), 2u) << "the claimed row keeps its place";
    EXPECT_EQ(focusedNode(), find("btnRewards", rows(3)[1])) << "the focus moved on to the next reward";
}

// The description follows the score. At 2 / 2, text 345 gets the stake on the draw and the reward,
// 40 and 120. At 3 to 1, text 344 gets the winner, the stake on that side and the reward: Reds, 60
// and 90. Bets are looked up by match id, and match 3 has none, so its row shows zeros instead of
// failing.
TEST_F(NoticeCenterTest, BettingRowsTellTheWinnerOrTheDrawWithTheStakeAndTheReward) {
    ts::getUserVals::structUserVals counts;
    counts.__set_isGamblingBonusActive(true);
    MenuNoticeCenter* centre = openFromHub(counts);
    ASSERT_NE(centre, nullptr);
    ts::getGamblingRewardList::Response answer;
    clubsim::structs::GamblingMatch draw;
    draw.__set_Id(1);
    draw.__set_TeamA("Reds");
    draw.__set_TeamB("Blues");
    draw.__set_TeamAScore(2);
    draw.__set_TeamBScore(2);
    clubsim::structs::GamblingMatch home = draw;
    home.__set_Id(2);
    home.__set_TeamAScore(3);
    home.__set_TeamBScore(1);
    clubsim::structs::GamblingMatch lost = home;
    lost.__set_Id(3);
    answer.__set_GamblingMatchList({draw, home, lost});
    clubsim::structs::UserGamblingMatchInfo drawBet;
    drawBet.__set_Draw(40);
    drawBet.__set_Reward(120);
    clubsim::structs::UserGamblingMatchInfo homeBet;
    homeBet.__set_AWin(60);
    homeBet.__set_Reward(90);
    answer.GamblingMatchInfoDic[1] = drawBet;
    answer.GamblingMatchInfoDic[2] = homeBet;
    server().answer(141, answer);
    selectTab(centre, 5);
    list(5)->jumpToPercentVertical(100);
    frame();
    ASSERT_EQ(rows(5).size(), 3u);
    EXPECT_EQ(textOf("desc", rows(5)[0]), tq::fillTexts(text(345), {"40", "120"}));
    EXPECT_EQ(textOf("nodeScore", rows(5)[0]), "2 / 2");
    EXPECT_EQ(textOf("desc", rows(5)[1]), tq::fillTexts(text(344), {"Reds", "60", "90"}));
    EXPECT_EQ(textOf("desc", rows(5)[2]), tq::fillTexts(text(344), {"Reds", "0", "0"})) << "no bet record: 0";
    // The stored count is taken from the number of matches listed, three with the one that has no
    // bet record, and the red dot shows the same number.
    EXPECT_EQ(store().getUserValues().GamblingRewardCount, 3);
    EXPECT_EQ(textOf("am5Text"), "3");
}

// Unlike a negative result, this positive one raises no dialog, and unlike a success its two
// matches are ignored. The tab still counts as asked for, so selecting it again sends no second
// request.
TEST_F(NoticeCenterTest, ABettingAnswerWithAPositiveResultIsDropped) {
    ts::getUserVals::structUserVals counts;
    counts.__set_isGamblingBonusActive(true);
    MenuNoticeCenter* centre = openFromHub(counts);
    ASSERT_NE(centre, nullptr);
    ts::getGamblingRewardList::Response answer;
    answer.__set_Result(1);
    answer.GamblingMatchList.resize(2);
    server().answer(141, answer);
    selectTab(centre, 5);
    EXPECT_TRUE(rows(5).empty());
    EXPECT_TRUE(centre->getPendingRows(5).empty());
    EXPECT_EQ(dialog(), nullptr);
    selectTab(centre, 5);
    EXPECT_EQ(server().count(141), 1u) << "asked once a visit";
}

TEST_F(NoticeCenterTest, ARefusedListShowsTheServersMessageAndTheTabStaysEmpty) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    ts::getMails::Response refused;
    refused.__set_Result(-7);
    refused.__set_Message("Mail is closed");
    server().answer(159, refused);
    selectTab(centre, 4);
    EXPECT_EQ(dialogMessage(), "Mail is closed");
    press(Key::Enter);
    frame();
    EXPECT_TRUE(rows(4).empty());
    // The key is not the tab number: the mail is tab 4 but key 5. The flag is set although the
    // answer was a refusal.
    EXPECT_TRUE(centre->isFetched(5));
}

// getState is null while the focus is on the tabs and otherwise points to the group that has it;
// Right enters a group and Left leaves it. The empty attack log cannot be entered, but the notices
// tab can be entered even without a page to turn, and Down then leaves the tab as it is until Left
// is pressed.
TEST_F(NoticeCenterTest, TheRemoteMovesBetweenTabsAndEntersAndLeavesTheRows) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    press(Key::Right);
    EXPECT_EQ(centre->getState(), &centre->getPageFocus())
        << "the page buttons' state, empty without notices";
    press(Key::Down);
    EXPECT_EQ(centre->getCurrentTab(), 0);
    press(Key::Left);
    EXPECT_EQ(centre->getState(), nullptr);
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnAttackLog");

    server().answer(64, pvpLogs({}));
    selectTab(centre, 1);
    EXPECT_TRUE(seen("lbl1"));
    press(Key::Right);
    EXPECT_EQ(centre->getState(), nullptr) << "no row to enter";

    server().answer(159, mails(3));
    selectTab(centre, 4);
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows(4)[0]));
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows(4)[1]));
    press(Key::Left);
    EXPECT_EQ(centre->getState(), nullptr);
    EXPECT_EQ(focusName(), "btnMail");
    // The list remembers its row: the second mail had the focus on leaving and gets it back, not
    // the first.
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows(4)[1])) << "back on the row left";
    press(Key::Left);
    press(Key::Back);
    frame();
    EXPECT_NE(top(), centre);
}

// The row's buttons by remote: Right into the rows, then Down to the n-th registered button.
TEST_F(NoticeCenterTest, DetailsAskForTheOpponentAndOpenTheUserDetail) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    server().answer(64, pvpLogs({pvpLog(4, false, 2, 1)}));
    selectTab(centre, 1);
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnDetail", rows(1)[0]));
    ts::getUserBriefBase::Response brief;
    brief.UserBriefBase.__set_Id(5004);
    brief.UserBriefBase.__set_Name("Rival 4");
    // Scripted before Enter, which sends the request. The brief in the answer becomes the store's
    // current user brief, and the detail screen opens.
    server().answer(110, brief);
    press(Key::Enter);
    settle();
    ts::getUserBriefBase::Request asked;
    ASSERT_EQ(server().count(110), 1u);
    ASSERT_TRUE(server().sent(110).back().decode(asked));
    EXPECT_EQ(asked.UserId, 5004) << "the opponent, not the player";
    EXPECT_EQ(store().getCurUserBrief().Name, "Rival 4");
    EXPECT_TRUE(topIs(ScreenType::MenuUserDetail));
}

TEST_F(NoticeCenterTest, AReplayPlaysTheStoredMatchWithThePlayersTeamOnTheLeft) {
    MenuNoticeCenter* centre = openFromHub();
    ASSERT_NE(centre, nullptr);
    // With two logs, the PvPMatchId checked below shows that the button asks for the match of its
    // own row.
    server().answer(64, pvpLogs({pvpLog(4, false, 2, 1), pvpLog(5, false, 0, 1)}));
    selectTab(centre, 1);
    press({Key::Right, Key::Down});
    ASSERT_EQ(focusedNode(), find("btnReplay", rows(1)[0]));

    // A detail that does not decode starts nothing.
    ts::getPvPMatchDetail::Response broken;
    // The playback is a record serialised into a string. Text that is no such record must leave
    // the player on this screen, with the same button still working for the next press, which the
    // second half of the test relies on.
    broken.PvPMatchDetail.__set_playback("no match here");
    server().answer(65, broken);
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(top(), centre);
    ts::getPvPMatchDetail::Request asked;
    ASSERT_EQ(server().count(65), 1u);
    ASSERT_TRUE(server().sent(65).back().decode(asked));
    EXPECT_EQ(asked.PvPMatchId, 4);

    clubsim::structs::GameResult result;
    result.__set_Score0(2);
    result.__set_Score1(1);
    ts::getPvPMatchDetail::Response detail;
    detail.PvPMatchDetail.__set_playback(encoded(result));
    detail.PvPMatchDetail.__set_myTeam(encoded(storytest::squad(6001, "My side")));
    detail.PvPMatchDetail.__set_opTeam(encoded(storytest::squad(7001, "Their side")));
    server().answer(65, detail);
    press(Key::Enter);
    settle();
    auto* loading = dynamic_cast<tq::MenuLoadingIngame*>(top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getClub_0()->getTeamData().Name, "My side");
    EXPECT_EQ(loading->getClub_1()->getTeamData().Name, "Their side");
    EXPECT_EQ(loading->getGameResult().Score0, 2);
    // A replay switches the store's replay mode on; the revenge test below expects it to be off
    // for its match.
    EXPECT_TRUE(store().getReplayMode());
    EXPECT_FALSE(store().getReplayGuild());
}

// The bag starts each pass with two of piece 6000, and the answer names one robbed piece. A 2:0
// win adds it and gives 3, a 0:1 loss takes it away and gives 1, and result 2 leaves the 2 alone.
// For result 0x40 the bit is dropped first, so the win counts in full and gives 3 again.
TEST_F(NoticeCenterTest, ARevengeIsOfferedOnceAndMovesPiecesOnlyForAFullResult) {
    const struct {
        const char* what;
        int result;
        int score0;
        int score1;
        int bagQuantity;
    } cases[] = {
        {"a win takes the pieces", 0, 2, 0, 3},
        {"a loss gives them up", 0, 0, 1, 1},
        {"a positive result leaves the bag", 2, 2, 0, 2},
        {"bit 0x40 only goes", 0x40, 2, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clubsim::structs::Goods held;
        held.__set_Id(6000);
        held.__set_Quantity(2);
        // Set anew in each pass; without this the 3 left by the first win would be the starting
        // quantity of the loss.
        store().getBag() = {{6000, held}};
        store().setUserTeam(storytest::squad(6001, "My club"));
        MenuNoticeCenter* centre = openFromHub();
        ASSERT_NE(centre, nullptr);
        server().answer(64, pvpLogs({pvpLog(8, true, 0, 2)}));
        selectTab(centre, 2);
        press(Key::Right);
        // Right lands on btnDetail, and the two Downs pass btnReplay to reach btnRevenge.
        press({Key::Down, Key::Down});
        engine::Node* revenge = find("btnRevenge", rows(2)[0]);
        ASSERT_EQ(focusedNode(), revenge);

        ts::calcMatch::Response answer;
        answer.__set_Result(int8_t(c.result));
        answer.MatchResult.__set_Score0(int16_t(c.score0));
        answer.MatchResult.__set_Score1(int16_t(c.score1));
        clubsim::structs::Goods robbed;
        robbed.__set_Id(6000);
        robbed.__set_Quantity(1);
        answer.__set_RobPieces({robbed});
        answer.__set_opTeam(storytest::squad(7001, "Their club"));
        answer.__set_UserBase(user());
        const size_t checks = server().count(kAchievementCheck);
        server().answer(38, answer);
        press(Key::Enter);
        // Checked before settle: the button hides on the press itself, not on the answer, so no
        // button is left for a second press while the request is out.
        EXPECT_FALSE(revenge->isVisible()) << "one revenge a visit";
        settle();
        frame();
        ts::calcMatch::Request asked;
        ASSERT_EQ(server().count(38), 1u);
        ASSERT_TRUE(server().sent(38).back().decode(asked));
        EXPECT_EQ(int(asked.MatchMode), int(clubsim::structs::MatchMode::MODE_PVP_REVENGE));
        EXPECT_EQ(asked.TeamId1, 5008);
        EXPECT_EQ(asked.TeamId0, user().Id);
        EXPECT_EQ(int(store().getCurGameMode()), 11);
        EXPECT_TRUE(topIs(ScreenType::ScnPreview));
        EXPECT_EQ(server().count(kAchievementCheck), checks) << "the revenge asks for no achievement check";
        ASSERT_TRUE(store().CurrentClub0);
        EXPECT_EQ(store().CurrentClub0->getTeamData().Name, "My club") << "the stored team on the left";
        EXPECT_FALSE(store().getReplayMode());
        const auto bag = store().getBag();
        auto goods = bag.find(6000);
        // Here -1 stands for a piece missing from the bag, so that it cannot be mistaken for a
        // quantity of 0.
        EXPECT_EQ(goods == bag.end() ? -1 : goods->second.Quantity, c.bagQuantity);
        QuorvelLib::Director::popSceneToFirst<MenuNoticeCenter>();
        untilRunning(top());
        ASSERT_EQ(top(), centre);
        EXPECT_FALSE(shown("btnRevenge", rows(2)[0])) << "still hidden back on the screen";
        press(Key::Left);
        press(Key::Back);
        settle();
        frame();
        // Clears the record of requests, so the next pass can again expect exactly one request 38.
        server().forgetSent();
    }
}

}  // namespace
