// The replacement and captain choice, opened from the line-up screen's buttons: which cards it
// offers in which order, the grid's rows, the comparison popup for an occupied place, the
// captain's own place, and the guild captain who waits for the server.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuPalyerCompare.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "setGuildTeamLeader_types.h"
#include "tests/screens/SquadFixture.h"

namespace {

using namespace squadtest;
using testsupport::Key;

// Each case starts from the 4-4-2 squad in the store, opens the replacement screen and reads back
// its candidates by card id. Tests put the bench cards straight into the store's team before that
// screen opens, because the list is built from there. Choices are then followed through the scene
// stack: the comparison popup, the message box or the held server answer, and back to the screen
// underneath. After each scene change a test waits for the new top screen to run before it presses
// anything.
class ReplaceTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        store().setUserTeam(squad442());
    }

    // The bench cards (ids from 701): fits[k] is the place card k fits (0: none).
    void bench(const std::vector<int>& fits, int firstUnique = 801) {
        // Card ids and unique ids count up together: fits {30, 0} gives card 701 with unique id
        // 801 for place 30, and card 702 with unique id 802 for no place.
        for (size_t k = 0; k < fits.size(); ++k) {
            const int id = 701 + int(k);
            store().getUserTeam().Players[id] = card(id, firstUnique + int(k), fits[k]);
        }
    }

    // The line-up's change-player button for the card at the code.
    tq::MenuReplacePlayer* replaceAt(tq::MenuFormation* menu, int code) {
        // The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The result may therefore be null, and callers assert on it before using
        // it.
        EXPECT_TRUE(tap(cardButton(menu, code)));
        EXPECT_TRUE(tap("btngenghuanduiyuan"));
        untilRunning(top());
        auto* screen = dynamic_cast<tq::MenuReplacePlayer*>(top());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    static std::vector<int> ids(tq::MenuReplacePlayer* screen) {
        std::vector<int> order;
        // The row's index is the card's player id, not its position in the list.
        for (const tq::JiLvinfo& row : screen->getCandidates()) order.push_back(row.index);
        return order;
    }

    static int cardsBuilt(tq::MenuReplacePlayer* screen) {
        // Counts the nodes really in the grid, so cells left over from an earlier build would show
        // up as extra.
        return int(screen->getGrid()->getInnerContainer()->getChildrenCount());
    }
};

TEST_F(ReplaceTest, APlaceOffersTheBenchFittingCardsFirstWithoutAnotherCardOfAPlayerOnThePitch) {
    // 701 fits the centre-back's place, 702 does not, 703 is a second card of the player at 20,
    // 704 a second card of the player being replaced (at 30), 705 fits too.
    bench({30, 0, 30, 30, 31});
    // The unique id tells which cards are the same player. 703 now shares 102 with 502, who stays
    // on the pitch, so it must vanish from the list; 704 shares 103 with 503, who is leaving, so
    // it may stay.
    store().getUserTeam().Players[703].__set_UniqueID(102);  // 502 plays at 20
    store().getUserTeam().Players[704].__set_UniqueID(103);  // 503 is replaced at 30
    auto* menu = openLineUp();
    auto* screen = replaceAt(menu, 30);
    ASSERT_NE(screen, nullptr);
    // From 701 to 705 the list loses 703. 701, 704 and 705 fit, the last although its place is 31
    // and not 30, and the misfit 702 goes to the end in spite of its lower id.
    EXPECT_EQ(ids(screen), (std::vector<int>{701, 704, 705, 702})) << "fitting first, each group by id";
    EXPECT_EQ(textOf("Title"), "Replace player");
    EXPECT_EQ(textOf("type", find("abilityNode")), text(1016));
    EXPECT_EQ(textOf("strength", find("abilityNode")),
              std::to_string(
                  int(store().getPlayerAbility(store().getUserTeam().Players[503], tq::ABILITY_DEFENCE))));
    EXPECT_TRUE(shown("abilityNode"));
    EXPECT_TRUE(shown("btnUpdate")) << "the current player is the user's";
    // The fitting cards show their ability; the others the misfit veil.
    ASSERT_EQ(cardsBuilt(screen), 4);
    // Cells are tagged with their card's id, so the lookup does not depend on the order in the
    // grid.
    engine::Node* unsuitedCard = screen->getGrid()->getInnerContainer()->getChildByTag(702);
    ASSERT_NE(unsuitedCard, nullptr);
    EXPECT_FALSE(shown("suited", unsuitedCard));
    engine::Node* suitedCard = screen->getGrid()->getInnerContainer()->getChildByTag(701);
    EXPECT_FALSE(shown("unsuited", suitedCard));
    EXPECT_EQ(textOf("type", suitedCard), text(1016));
}

TEST_F(ReplaceTest, LeftAndRightMoveTheFocusBetweenTheSideButtonsAndTheGrid) {
    bench({30, 30});
    auto* menu = openLineUp();
    auto* screen = replaceAt(menu, 30);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusName(), "btnduizhang");
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnUpdate");
    press(Key::Right);
    // The state is compared by address: it points at one of the screen's own focus objects.
    EXPECT_EQ(screen->getState(), &screen->getCardFocus());
    press(Key::Enter);
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuPalyerCompare*>(top()), nullptr)
        << "the first card, for an occupied place";
    press(Key::Back);
    untilRunning(screen);
    // Closing the popup makes the screen build its grid again, so this press shows that the new
    // cells can still be reached from the side buttons.
    press(Key::Right);
    EXPECT_EQ(screen->getState(), &screen->getCardFocus()) << "the rebuilt grid takes the focus again";
    press(Key::Left);
    EXPECT_EQ(screen->getState(), &screen->getSideFocus());
    press(Key::Back);
    untilRunning(menu);
    EXPECT_EQ(top(), menu) << "back leaves with nothing changed";
    EXPECT_EQ(placed(menu, 30), 503);
}

TEST_F(ReplaceTest, TheGridRowsFollowTheCount) {
    struct Case {
        int count;
        float innerHeight;  // 0: the layout's own size
        float firstRow, secondRow;
    };
    // Five cards go in a row and rows are 220 high, with y counted from the bottom. Twelve cards
    // need three rows: 660 high, the first at 440 and the second at 220. Seven need two, 440,
    // which is less than the layout's 460, so the height stays 460 and the rows sit at 240 and 20.
    const Case cases[] = {{12, 660, 440, 220}, {7, 0, 240, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The squad is set afresh for each case. Otherwise the twelve bench cards of the first
        // pass would still be there in the second, which expects seven.
        store().setUserTeam(squad442());
        bench(std::vector<int>(size_t(c.count), 0));
        auto* menu = openLineUp();
        auto* screen = replaceAt(menu, 30);
        ASSERT_NE(screen, nullptr);
        const auto& rows = screen->getCandidates();
        ASSERT_EQ(rows.size(), size_t(c.count));
        EXPECT_FLOAT_EQ(rows[0].y, c.firstRow);
        EXPECT_FLOAT_EQ(rows[5].y, c.secondRow);
        EXPECT_FLOAT_EQ(rows[1].x, 170.0f);
        const engine::Size inner = screen->getGrid()->getInnerContainerSize();
        EXPECT_FLOAT_EQ(inner.width, 845.0f);
        EXPECT_FLOAT_EQ(inner.height, c.innerHeight ? c.innerHeight : 460.0f);
        // Both screens are popped one at a time, each waiting for the one below to run, so that
        // the next case opens its line-up from the base scene again.
        QuorvelLib::Director::popScene();
        untilRunning(menu);
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(ReplaceTest, AnOccupiedPlaceComparesFirstAndTheReplaceButtonAppliesAndClosesBoth) {
    bench({30});
    // Maps a skill slot to the rank that opens it: slot 0 is open from rank 0, while slot 1 needs
    // rank 3, which 503 has not reached. It has to be in place before the popup draws the skills.
    store().getGlobalVals().SkillRankDic = {{0, 0}, {1, 3}};
    auto* menu = openLineUp();
    auto* screen = replaceAt(menu, 30);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        tap(screen->getGrid()->getInnerContainer()->getChildByTag(701)->getChildByName("btnSelectCard")));
    untilRunning(top());
    auto* compare = dynamic_cast<tq::MenuPalyerCompare*>(top());
    ASSERT_NE(compare, nullptr);
    // The two players being compared are held in the store.
    EXPECT_EQ(store().getCurPlayer().PlayerId, 503);
    EXPECT_EQ(store().getNewPlayer().PlayerId, 701);
    // A slot above the player's rank reads 509, drawn grey; an open slot is drawn in its grade's
    // colour.
    EXPECT_EQ(textOf("skill1", find("curPlayer")), text(509));
    engine::ProgramState* grey = find("skill1", find("curPlayer"))->getProgramState();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getProgramName(), engine::ProgramState::kGreyScale);
    auto* open = dynamic_cast<engine::ui::Text*>(find("skill0", find("newPlayer")));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getTextColor(), engine::Color4B(tq::SkillColor2(0), 255)) << "no skill: grade 0";
    EXPECT_EQ(find("skill0", find("newPlayer"))->getProgramState(), nullptr);
    EXPECT_EQ(textOf("playerName", find("newPlayer")), "Card 701");

    // Back closes the popup only; the screen builds its list again, once.
    press(Key::Back);
    untilRunning(screen);
    EXPECT_EQ(placed(menu, 30), 503);
    // One bench card must give one cell; a rebuild that added to the old cells would give two.
    EXPECT_EQ(cardsBuilt(screen), 1);

    // The button is looked up again through the grid, since the cells were rebuilt after the popup
    // closed.
    ASSERT_TRUE(
        tap(screen->getGrid()->getInnerContainer()->getChildByTag(701)->getChildByName("btnSelectCard")));
    untilRunning(top());
    press(Key::Enter);
    untilRunning(top());
    EXPECT_EQ(top(), menu) << "the popup and the replacement screen close";
    // The flag is static, so if closing two screens at once left it set, it would carry over into
    // later scene changes.
    EXPECT_FALSE(QuorvelLib::Director::s_forceTransition);
    EXPECT_EQ(placed(menu, 30), 701);
    EXPECT_EQ(cardIdAt(menu, 30), 701);
}

// Grades are clamped to the table's range of 0 to 4: 7 takes the colour of 4, and -2 that of 0.
// The function needs neither screen nor store, hence a plain TEST.
TEST(SkillGradeColours, GradesOutsideTheTableTakeTheNearestEnd) {
    const struct {
        int grade;
        engine::Color3B colour;
    } cases[] = {{0, {255, 255, 255}}, {1, {116, 255, 129}}, {2, {116, 195, 255}}, {3, {234, 116, 255}},
                 {4, {255, 250, 116}}, {7, {255, 250, 116}}, {-2, {255, 255, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        const engine::Color3B colour = tq::SkillColor2(c.grade);
        EXPECT_EQ(int(colour.r), int(c.colour.r));
        EXPECT_EQ(int(colour.g), int(c.colour.g));
        EXPECT_EQ(int(colour.b), int(c.colour.b));
    }
}

TEST_F(ReplaceTest, AnEmptyPlaceTakesTheChoiceAtOnceAndTheCaptainsPlaceAsksFirst) {
    // One card for each half of the test: 701 fits the place to be emptied, 702 the captain's.
    bench({30, 91});
    clubsim::structs::Userteam& team = store().getUserTeam();
    team.Formations[1].TeamPositions.position2players[30] = -1;
    auto* menu = openLineUp();
    // A place without a player holds -1. It is emptied in the store's team and in the formation
    // being edited, the one handed to the replacement screen, so that the two agree.
    menu->getEditedFormation().TeamPositions.position2players[30] = -1;
    // The empty place has no card to press: the replacement opens on it through the screen's own
    // opener the way its button does.
    tq::MenuReplacePlayer::Show(&store().getUserTeam(), &menu->getEditedFormation(), nullptr, 30, false,
                                false);
    untilRunning(top());
    auto* screen = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(screen, nullptr);
    // The screen was opened with a null current player, so there is no ability to show.
    EXPECT_FALSE(shown("abilityNode"));
    ASSERT_TRUE(
        tap(screen->getGrid()->getInnerContainer()->getChildByTag(701)->getChildByName("btnSelectCard")));
    untilRunning(top());
    EXPECT_EQ(top(), menu) << "no comparison for an empty place";
    EXPECT_EQ(placed(menu, 30), 701);

    // The captain 508 plays at 91: replacing him asks (text 390); OK leaves the line-up without
    // a captain.
    screen = replaceAt(menu, 91);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        tap(screen->getGrid()->getInnerContainer()->getChildByTag(702)->getChildByName("btnSelectCard")));
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuPalyerCompare*>(top()), nullptr);
    press(Key::Enter);
    untilRunning(top());
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), text(390));
    press(Key::Enter);
    untilRunning(top());
    EXPECT_EQ(top(), menu);
    EXPECT_FALSE(QuorvelLib::Director::s_forceTransition);
    EXPECT_EQ(placed(menu, 91), 702);
    // The newcomer does not inherit the captaincy from 508; -1 means no captain.
    EXPECT_EQ(menu->getEditedFormation().Captain, -1);
}

TEST_F(ReplaceTest, TheCaptainChoiceListsTheLineUpButTheCaptainBestSortValueFirst) {
    // The higher level lifts 505 above the other candidates, which makes the first row
    // predictable.
    store().getUserTeam().Players[505].__set_Level(20);
    auto* menu = openLineUp();
    ASSERT_TRUE(tap("btnduizhang"));
    untilRunning(top());
    auto* screen = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isCaptainMode());
    EXPECT_EQ(textOf("Title"), "Choose captain");
    const std::vector<int> order = ids(screen);
    ASSERT_EQ(order.size(), 10u) << "the line-up without the captain";
    // Checked apart from the size, since ten rows could also mean that the captain is listed and
    // somebody else is missing.
    EXPECT_EQ(std::count(order.begin(), order.end(), 508), 0);
    EXPECT_EQ(order.front(), 505);
    EXPECT_FALSE(shown("abilityNode"));
    // In captain mode the press goes to the card's inner button, nested under the child tagged
    // 255, and not to btnSelectCard itself.
    ASSERT_TRUE(tap(screen->getGrid()
                        ->getInnerContainer()
                        ->getChildByTag(505)
                        ->getChildByName("btnSelectCard")
                        ->getChildByTag(255)
                        ->getChildByName("btnCardPlayer")));
    untilRunning(top());
    EXPECT_EQ(top(), menu) << "a captain is chosen without the comparison";
    EXPECT_EQ(menu->getEditedFormation().Captain, 505);
}

TEST_F(ReplaceTest, TheGuildCaptainWaitsForTheServer) {
    // The guild's formation view opens it on the guild team, its line-up and captain.
    store().getMyGuild().GuildBase.__set_Id(77);
    store().getMyGuild().__set_GuildTeam(squad442());
    // Taken only after the guild team is in the store. The screen gets pointers to these same
    // objects, so lineUp.Captain shows directly whether it has written the new captain.
    clubsim::structs::Userteam& guildTeam = store().getMyGuild().GuildTeam;
    clubsim::structs::TeamFormation& lineUp = guildTeam.Formations[1];
    tq::MenuReplacePlayer::Show(&guildTeam, &lineUp, &guildTeam.Players[508], 0, true, true);
    untilRunning(top());
    auto* screen = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(screen, nullptr);
    // Finds the button anew at each call, so the second press does not rely on a pointer from
    // before the failure dialog.
    auto press505 = [&] {
        return tap(screen->getGrid()
                       ->getInnerContainer()
                       ->getChildByTag(505)
                       ->getChildByName("btnSelectCard")
                       ->getChildByTag(255)
                       ->getChildByName("btnCardPlayer"));
    };

    clubsim::transport::setGuildTeamLeader::Response refused;
    refused.__set_Result(-3);
    refused.__set_Message("Only the leader may");
    // Held, so the loading panel is seen while the answer is out.
    server().answerHeld(81, refused);
    ASSERT_TRUE(press505());
    // Waits until the request is being held, so that the loading panel is checked between sending
    // and answer.
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    settle();
    clubsim::transport::setGuildTeamLeader::Request sent;
    // Exactly one request may have gone out; the assertion also guards the [0] below.
    ASSERT_EQ(server().count(81), 1u);
    ASSERT_TRUE(server().sent(81)[0].decode(sent));
    EXPECT_EQ(sent.GuildId, 77);
    EXPECT_EQ(sent.LeaderPlayerId, 505);
    ASSERT_NE(dialog(), nullptr) << "the failure dialog";
    // A result other than 0 leaves the captain as he was and the screen open for another try.
    EXPECT_EQ(lineUp.Captain, 508);
    press(Key::Enter);
    untilRunning(screen);
    EXPECT_EQ(top(), screen);

    clubsim::transport::setGuildTeamLeader::Response accepted;
    accepted.__set_Result(0);
    server().answerHeld(81, accepted);
    ASSERT_TRUE(press505());
    ASSERT_TRUE(untilHeld(1));
    EXPECT_EQ(top(), screen) << "waiting for the answer";
    // The choice is not written ahead of the answer: 508 stays captain until the server accepts.
    EXPECT_EQ(lineUp.Captain, 508);
    server().http().releaseAll();
    settle();
    untilRunning(top());
    EXPECT_EQ(lineUp.Captain, 505);
    // The screen was opened directly over the base scene, with no line-up screen between, so
    // closing it leads back there.
    EXPECT_EQ(top(), base());
}

}  // namespace
