// The notice centre against the stand-in game server in-process, by remote only: the hub's
// notice button, the mail tab and a claim of the world's mail, the other row closing up, the
// championship reward credited and kept in its row, and both claims outliving a restart.
#include <gtest/gtest.h>

#include "getChampionshipRewardList_types.h"
#include "getMails_types.h"
#include "getNoticeCount_types.h"
#include "getPvPMatchLog_types.h"
#include "getUserVals_types.h"
#include "match/MenuLoadingIngame.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "readPvPMatchLog_types.h"
#include "receiveMailReward_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;
namespace ts = clubsim::transport;

class NoticeCenterStandInTest : public storytest::StandInStoryTest {
protected:
    // The hub, its notice button pressed by remote; the notice centre, or null.
    tq::MenuNoticeCenter* openCentre() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("tongzhi");
        press(Key::Enter);
        settle();
        untilRunning(top());
        auto* centre = dynamic_cast<tq::MenuNoticeCenter*>(top());
        if (centre) frame();
        return centre;
    }

    // Down from the notices tab to the tab of that number, and Enter; its answer handled.
    void selectTab(int tab) {
        for (int i = 0; i < tab; ++i) press(Key::Down);
        press(Key::Enter);
        settle();
        frame();
    }

    std::vector<engine::Node*> rows(tq::MenuNoticeCenter* centre, int tab) {
        std::vector<engine::Node*> out;
        if (engine::ui::ScrollView* list = centre->getListFocus(tab).scrollView)
            for (engine::Node* row : list->getChildren()) out.push_back(row);
        return out;
    }

    // The count a red dot shows ("" while it is hidden).
    std::string dotText(const std::string& name) {
        if (!shown(name)) return "";
        engine::Node* dot = find(name);
        auto* label = dot->getChildren().empty() ? nullptr
                                                 : dynamic_cast<engine::ui::Text*>(dot->getChildren().front());
        return label ? label->getString() : std::string("<no label>");
    }

    // From the tab on show to another by remote, and Enter; its answer handled.
    void moveToTab(int from, int to) {
        for (int i = from; i < to; ++i) press(Key::Down);
        for (int i = to; i < from; ++i) press(Key::Up);
        press(Key::Enter);
        settle();
        frame();
    }

    template <int Code>
    Thriftserialize::ResponseFor<Code> ask(tq::RequestFor<Code> request = {}) {
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<Code>(request);
    }

    std::vector<clubsim::structs::AMail> serverMails() {
        ts::getMails::Request request;
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<159>(request).MailList;
    }
};

TEST_F(NoticeCenterStandInTest, AMailClaimedByRemoteIsCreditedOnceAndStaysClaimedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("mail-player")));
    loadUserGameData();
    tq::MenuNoticeCenter* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    selectTab(4);
    ASSERT_EQ(rows(centre, 4).size(), 2u);
    EXPECT_TRUE(seenText("Welcome to the league"));
    EXPECT_EQ(missingGlyphs(), 0);
    picture("notices-mail");

    press(Key::Right);
    ASSERT_EQ(focusedNode(), rows(centre, 4)[0]->getChildByName("btnGetBonus"));
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().SoftMoney, coins + 500);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 500) << "the server credited it";
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), centre);
    wait(0.3);
    ASSERT_EQ(rows(centre, 4).size(), 1u);
    EXPECT_EQ(rows(centre, 4)[0]->getTag(), 2);
    EXPECT_EQ(rows(centre, 4)[0]->getPositionY(), 310) << "the other mail closed up to the top";
    EXPECT_EQ(focusedNode(), rows(centre, 4)[0]->getChildByName("btnGetBonus"));

    // Claimed again (a second device, say): refused, nothing credited.
    ts::receiveMailReward::Request again;
    again.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    again.__set_MailId(1);
    EXPECT_EQ(serve<160>(again).Result, -3);

    press(Key::Back);
    startWorld();
    ASSERT_NO_FATAL_FAILURE(loadUserGameData());
    const auto left = serverMails();
    ASSERT_EQ(left.size(), 1u) << "the claimed mail is left out";
    EXPECT_EQ(left[0].id, 2);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 500) << "credited once";
}

TEST_F(NoticeCenterStandInTest, AChampionshipRewardIsPaidOnceAndStaysInItsRowAsReceived) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("cup-player")));
    loadUserGameData();
    tq::MenuNoticeCenter* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    selectTab(3);
    ASSERT_EQ(rows(centre, 3).size(), 1u);
    EXPECT_TRUE(seenText("Harbour Cup"));
    const int diamonds = loadUserGameData().UserBaseInfo.HardMoney;
    press({Key::Right, Key::Enter});
    settle();
    frame();
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, diamonds + 50);
    EXPECT_TRUE(shown("recieved", rows(centre, 3)[0]));
    EXPECT_EQ(centre->getState(), nullptr) << "the last reward claimed: the focus is back on the tabs";
    EXPECT_EQ(focusName(), "btnChampionshipBonus");
    EXPECT_EQ(store().getNoticeCount().ChampionshipRewardCount, 0) << "the counts asked again";
    picture("notices-cup-claimed");

    press(Key::Back);
    startWorld();
    ASSERT_NO_FATAL_FAILURE(loadUserGameData());
    ts::getChampionshipRewardList::Request request;
    request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    const auto list = serve<91>(request).RewardsList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].Received);
}

TEST_F(NoticeCenterStandInTest, TheDefenceLogOffersOneRevengeThatTheServerPlaysAndKeeps) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("revenge-player")));
    loadUserGameData();
    tq::MenuNoticeCenter* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    selectTab(2);
    ASSERT_EQ(rows(centre, 2).size(), 1u);
    engine::Node* row = rows(centre, 2)[0];
    EXPECT_TRUE(seenText("Pier Rangers"));
    EXPECT_EQ(textOf("lblScore", row), "1:2");
    picture("notices-defence");

    // Details: the world's opponent.
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnDetail", row));
    press(Key::Enter);
    settle();
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    EXPECT_EQ(store().getCurUserBrief().Name, "Pier Rangers");
    press(Key::Back);
    settle();
    untilRunning(top());
    ASSERT_EQ(top(), centre);
    EXPECT_EQ(focusedNode(), find("btnDetail", row))
        << "back on the row: " << focusName() << (centre->getState() ? " (in the rows)" : " (on the tabs)");

    // Replay: the logged match, played to its score, with the club on the left.
    press(Key::Down);
    ASSERT_EQ(focusedNode(), find("btnReplay", find("Node_fuchou", row)));
    press(Key::Enter);
    settle();
    auto* loading = dynamic_cast<tq::MenuLoadingIngame*>(top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getGameResult().Score0, 1);
    EXPECT_EQ(loading->getGameResult().Score1, 2);
    QuorvelLib::Director::popSceneToFirst<tq::MenuNoticeCenter>();
    untilRunning(top());
    ASSERT_EQ(top(), centre);

    // Revenge: the server plays it once; the log is revenged from then on.
    press(Key::Down);
    ASSERT_EQ(focusedNode(), find("btnRevenge", row));
    press(Key::Enter);
    settle();
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    ts::getPvPMatchLog::Request request;
    request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_AttackNotice(true);
    EXPECT_TRUE(serve<64>(request).PvPMatchLogList.empty()) << "the login's attack notices: none";
    request.__set_AttackNotice(false);
    const auto logs = serve<64>(request).PvPMatchLogList;
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_TRUE(logs[1].Revenged);
    ts::calcMatch::Request again;
    again.__set_UserId(request.UserId);
    again.__set_TeamId0(request.UserId);
    again.__set_TeamId1(logs[1].opId);
    again.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP_REVENGE);
    EXPECT_EQ(serve<38>(again).Result, -1) << "one revenge";
}

// The read marks against the server's own counts: the hub's user values (127) count the world's
// unread logs and mail; the first visit sends each tab's read mark once, the server then counts
// nothing unread, and the next visit, on the hub's fresh values, sends none.
TEST_F(NoticeCenterStandInTest, ReadMarksGoOutOnlyWhileTheServerCountsUnreadNotices) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("reading-player")));
    loadUserGameData();
    tq::MenuNoticeCenter* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    {
        const auto& values = store().getUserValues();
        EXPECT_EQ(values.PvPAttackCount, 1);
        EXPECT_EQ(values.PvPBeAttackCount, 1);
        EXPECT_EQ(values.ChampionshipRewardCount, 1);
        EXPECT_EQ(int(values.MailCount), 2);
        EXPECT_TRUE(values.isGamblingBonusActive);
        EXPECT_EQ(values.GamblingRewardCount, 1) << "the world's betting reward, not listed yet";
        EXPECT_EQ(values.AnnouncementsRewardCount, 0);
    }
    EXPECT_EQ(dotText("am1"), "1");
    EXPECT_EQ(dotText("am2"), "1");
    EXPECT_EQ(dotText("am4"), "2");
    EXPECT_EQ(dotText("am5"), "1");

    moveToTab(0, 1);
    ASSERT_EQ(server().count(88), 1u);
    ts::readPvPMatchLog::Request mark;
    ASSERT_TRUE(server().sent(88).back().decode(mark));
    EXPECT_TRUE(mark.AttackNotice);
    {
        const auto values = ask<127>().UserVals;
        EXPECT_EQ(values.PvPAttackCount, 0);
        EXPECT_EQ(values.PvPBeAttackCount, 1) << "the defence log is not seen yet";
    }
    moveToTab(1, 2);
    ASSERT_EQ(server().count(88), 2u);
    ASSERT_TRUE(server().sent(88).back().decode(mark));
    EXPECT_FALSE(mark.AttackNotice);
    moveToTab(2, 4);
    EXPECT_EQ(server().count(92), 1u);
    // The betting tab lists the betting reward: seen from then on.
    moveToTab(4, 5);
    EXPECT_EQ(server().count(141), 1u);
    moveToTab(5, 1);
    EXPECT_EQ(server().count(88), 2u) << "read already";

    // The server counts nothing unread now but the cup reward, in the user values and the counts.
    const auto values = ask<127>().UserVals;
    EXPECT_EQ(values.GamblingRewardCount, 0);
    EXPECT_EQ(values.PvPAttackCount, 0);
    EXPECT_EQ(values.PvPBeAttackCount, 0);
    EXPECT_EQ(int(values.MailCount), 0);
    EXPECT_EQ(values.ChampionshipRewardCount, 1);
    const auto counts = ask<87>().NoticeCount;
    EXPECT_EQ(counts.PvPAttackCount, 0);
    EXPECT_EQ(counts.PvPBeAttackCount, 0);
    EXPECT_EQ(counts.MailCount, 0);
    EXPECT_EQ(counts.ChampionshipRewardCount, 1);

    // Back on the hub its fresh values show the cup reward alone; the next visit marks nothing.
    press(Key::Back);
    settle();
    untilRunning(top());
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    frame();
    EXPECT_EQ(dotText("amcount"), "1");
    hub->getKeyControl().setkeybyname("tongzhi");
    press(Key::Enter);
    settle();
    untilRunning(top());
    centre = dynamic_cast<tq::MenuNoticeCenter*>(top());
    ASSERT_NE(centre, nullptr);
    frame();
    EXPECT_EQ(dotText("am4"), "");
    moveToTab(0, 1);
    moveToTab(1, 2);
    moveToTab(2, 4);
    EXPECT_EQ(server().count(88), 2u);
    EXPECT_EQ(server().count(92), 1u);
    EXPECT_EQ(centre->getListFocus(4).scrollView->getChildren().size(), 2u) << "read, not claimed";
}

}  // namespace
