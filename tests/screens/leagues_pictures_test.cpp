// The PvP screens as the player sees them, painted (CLUBSIM_PICTURES keeps the pictures): the
// entry with a running shield and its score, the opponent with a locked piece and its line-up
// panel in, and the attacks pop-up with more rows than fit. Each shows its texts whole, with
// glyphs for every character, the focus where the player sees it.
#include <gtest/gtest.h>

#include "getLeaderBoard_types.h"
#include "getPvPCredit_types.h"
#include "screens/leagues/MenuLeaderboard.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPLogs.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "searchOpponent_types.h"
#include "tests/screens/StoryFixture.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;
namespace so = clubsim::transport::searchOpponent;

// Gives the screens fixed numbers that the tests look for as painted text. The user's pvpCount of
// 2 against the 5 of the one VIP entry, for example, has to read "2/5" on the entry screen.
class LeaguePicturesTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto& vals = store().getGlobalVals();
        vals.__set_SearchOpSoftCost(20);
        clubsim::structs::structVipItem vip;
        vip.__set_pvpCount(5);
        vals.__set_VIPDef({vip});
        // Keyed by the number of the lock. With one piece locked, the opponent screen is expected
        // to show "1 / 2" and 30, the entry under 2: the price of the next lock, not of the one
        // just made.
        vals.__set_LockPiecesCost({{1, 10}, {2, 30}});
        vals.__set_LockPiecesCount(2);
        store().setUserTeam(storytest::squad(5001));
        user().__set_pvpCount(2);
        user().__set_Fans(2480);
    }

    tq::MenuPvPSearch* openEntry() {
        hub_ = openHub();
        // The score is queued under id 37 before the button is pressed, so that it is there when
        // the entry screen asks. The result is null if another screen came up.
        clubsim::transport::getPvPCredit::Response score;
        score.__set_weeklyPvPCredit(140);
        server().answer(37, score);
        pressHubButton(hub_, "btnPvP");
        settle();
        frame();
        return dynamic_cast<tq::MenuPvPSearch*>(top());
    }

    tq::MenuMain* hub_ = nullptr;
};

TEST_F(LeaguePicturesTest, TheEntryWithAShieldAndItsScore) {
    // Reckoned from the server's clock, so the shield has 5400 s left whatever time the test runs
    // at. It is set before the entry opens.
    user().__set_ShieldTime(store().getCurServerTime() + 5400);
    tq::MenuPvPSearch* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    frame();
    // "140" comes from the score's answer, "2/5" and "2480" from the fixture's user. The text for
    // buying a shield is expected even while one is running.
    for (const char* shownText : {"140", "2/5", "2480", "200", "Search", "Buy shield"})
        EXPECT_TRUE(seenText(shownText)) << shownText;
    EXPECT_TRUE(seen("shield"));
    EXPECT_TRUE(seen(entry->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("pvp-entry");
}

TEST_F(LeaguePicturesTest, TheOpponentWithALockedPieceAndItsLineUp) {
    tq::MenuPvPSearch* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    so::Response found;
    auto& base = found.opponentBriefInfo.UserBriefBase;
    base.__set_Id(9001);
    base.__set_Name("Gull Rock Rovers");
    base.__set_Level(12);
    base.__set_SoftMoney(5400);
    base.__set_Fans(1800);
    // Keys start at 1, and the ranks alternate 2, 1, 2, 1, so the picture has pieces of both
    // ranks.
    for (int key = 1; key <= 4; ++key) {
        clubsim::structs::structGoodsBrief piece;
        piece.__set_Id(6000 + key);
        piece.__set_Name("Fragment " + std::to_string(key));
        piece.__set_Category(clubsim::structs::CategoryType::Piece);
        piece.__set_Rank(int8_t(1 + key % 2));
        found.opponentBriefInfo.UserGoodsBrief[key] = piece;
    }
    // The opponent's line-up: the cards of a squad on the places of its formation.
    const clubsim::structs::Userteam squad = storytest::squad(7001);
    const auto& formation = squad.Formations.at(squad.CurrentFormationId);
    found.opponentBriefInfo.__set_TeamFormationId(int16_t(formation.FormationId));
    // The answer keys its cards by the slot on the pitch, not by the player's id, which serves to
    // look up the card. at() throws if the formation names a player the squad lacks, so the test
    // stops instead of painting a gap.
    for (const auto& [slot, playerId] : formation.TeamPositions.position2players) {
        const auto& card = squad.Players.at(int32_t(playerId));
        clubsim::structs::structPlayerBrief brief;
        brief.__set_UniqueID(card.UniqueID);
        brief.__set_Name(card.Name);
        brief.__set_Rank(card.Rank);
        found.opponentBriefInfo.UserPlayersBrief[int16_t(slot)] = brief;
    }
    // Gains are sent without a sign and have to be shown with one, 22 as "+22"; the loss is sent
    // as -5. No lost money is set.
    found.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::FANS] = 22;
    found.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::MONEY] = 1200;
    found.myWinLoseInfo[so::WinLose::LOSE][so::FansMoney::FANS] = -5;
    server().answer(34, found);
    // Finds the entry by its node's name and presses it directly, wherever the focus is. The node
    // is tested first, since an entry can be without one.
    for (const auto& button : entry->getKeyState().getButtons()) {
        if (button.second.node && button.second.node->getName() == "btnSearch")
            KeyMgr::pressEntry(button.second);
    }
    settle();
    frame();
    auto* detail = dynamic_cast<tq::MenuPvPDetail*>(top());
    ASSERT_NE(detail, nullptr);
    press(Key::Left);
    press(Key::Enter);  // the first piece locked
    // No settle() comes between the press and this check, so the lock has to be in place as soon
    // as Enter is handled.
    EXPECT_EQ(detail->getLockedPieces().size(), 1u);
    press(Key::Right);
    press(Key::Right);
    press(Key::Right);
    detail->setkeybyname("duishouzhengxing");
    press(Key::Enter);
    // Gives the line-up panel half a second to come in before its cards are looked for.
    wait(0.5);
    for (const char* shownText : {"Gull Rock Rovers", "+22", "+1200", "-5", "1 / 2", "30"})
        EXPECT_TRUE(seenText(shownText)) << shownText;
    EXPECT_TRUE(seen("realCardLayer")) << "the line-up's cards on the pitch";
    EXPECT_TRUE(seen("btnChallenge"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("pvp-opponent");
}

TEST_F(LeaguePicturesTest, TheAttacksWithMoreRowsThanFit) {
    tq::GlobalData::PvPLog_t attacks;
    const int ages[] = {59, 60, 7200, 7260, 90000, 200000};
    // Levels run from 8 to 13 and the fans alternate between 4 and -6, so "Lv 8" belongs to the
    // first row and "-6" is first found in the second.
    for (int i = 0; i < 6; ++i) {
        clubsim::transport::getPvPMatchLog::structPvPMatchLog entry;
        entry.__set_opName("Rival club " + std::to_string(i + 1));
        entry.__set_opLevel(int16_t(8 + i));
        entry.__set_matchTime(ages[i]);
        entry.__set_myFansGot(i % 2 ? -6 : 4);
        attacks.push_back(entry);
    }
    // The log has to be stored before the hub opens: no button is pressed below, and the pop-up is
    // expected on top as soon as the hub is up.
    store().setPvPLog(attacks);
    hub_ = openHub();
    auto* logs = dynamic_cast<tq::MenuPvPLogs*>(top());
    ASSERT_NE(logs, nullptr);
    frame();
    EXPECT_TRUE(seenText("Rival club 1"));
    EXPECT_TRUE(seenText("Lv 8"));
    EXPECT_TRUE(seenText("-6"));
    EXPECT_TRUE(seen("btnOk"));
    EXPECT_TRUE(seen(logs->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("pvp-attacks");
}

TEST_F(LeaguePicturesTest, TheCreditBoardWithTheOwnRow) {
    user().__set_Name("Harbour Demo");
    user().__set_Credit(140);
    clubsim::transport::getLeaderBoard::Response board;
    // Credit falls by 30 a place, from 370 to 220, so the player's 140 fits place 9, below the
    // rows sent. VIP runs 1, 2, 0 and repeats, which puts rows with and without it in the picture.
    for (int rank = 1; rank <= 6; ++rank) {
        clubsim::structs::structUserBriefBase row = brief(3000 + rank, "Rival club " + std::to_string(rank));
        row.__set_Level(int16_t(25 - rank));
        row.__set_Credit(400 - 30 * rank);
        row.__set_VIP(int8_t(rank % 3));
        board.userLeadBoardList[int8_t(rank)] = row;
    }
    board.__set_MyPos(9);
    hub_ = openHub();
    // Set after the hub has opened and before the boards do. The 3 has to appear as the count of
    // rewards to claim, and the period ends three days and ten minutes ahead by the server's
    // clock.
    store().getUserValues().__set_CreditRewardCount(3);
    store().getUserValues().__set_CreditEndTime(store().getCurServerTime() + 3 * 86400 + 600);
    server().answer(55, board);
    pressHubButton(hub_, "paihangbang");
    settle();
    frame();
    auto* boards = dynamic_cast<tq::MenuLeaderboard*>(top());
    ASSERT_NE(boards, nullptr);
    frame();
    for (const char* shownText : {"Rival club 1", "370", "9.", "Harbour Demo", "140", "3", "Claim rewards"})
        EXPECT_TRUE(seenText(shownText)) << shownText;
    EXPECT_TRUE(seen(boards->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("leaderboard-credit");
}

}  // namespace
