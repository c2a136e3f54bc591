// The formation grid opened by the line-up and by the guild formation view: the tiles' places,
// the chosen formation's state, the purchase with its diamond threshold, and what applying means
// by the screen below; the guild formation view's role rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "buyFormation_types.h"
#include "framework/Director.h"
#include "getGuildDetail_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/social/MenuUnionFormation.h"
#include "screens/social/MenuUnionFormations.h"
#include "tests/screens/SquadFixture.h"
#include "tests/support/ScreenLists.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "voteGuildFormation_types.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using Tile = std::tuple<float, float, int>;  // x, y, formation id

// Shared ground for the grid's tests: the user has one squad, in formation 1, and a price of 100
// diamonds. Helpers then cut the formation table, add owned formations, open the grid through the
// line-up and read or tap its tiles.
class FormationsTest : public squadtest::SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        store().setUserTeam(squadtest::squad442());
        // The one price behind the tile's "100", the purchase cases of 99, 100 and 101 diamonds,
        // and the text of the purchase dialogs.
        store().getGlobalVals().__set_BuyFormationHardCost(100);
    }

    // The formation table of the packaged data cut to its first n entries.
    void keepFormations(size_t n) {
        // This reference edits the store's own table, so a cut lasts until the configuration is
        // loaded again. Entries go from the end: with n = 4 the first four stay. A table already
        // at or below n is left as it is.
        auto& table = store().getFormationSystem().Id2DefaultFormations;
        while (table.size() > n) table.erase(std::prev(table.end()));
    }
    // An owned formation of the table, its places empty.
    void own(int id) {
        // Writes into the user's team held by the store, replacing an entry with the same id. Call
        // it after setUserTeam, which puts a whole new team in place.
        clubsim::structs::TeamFormation formation;
        formation.__set_FormationId(int16_t(id));
        store().getUserTeam().Formations[id] = formation;
    }

    // The line-up as the main menu opens it, then its formation button.
    tq::MenuUnionFormations* openFromLineUp() {
        // A null return covers three failures: the line-up did not open, its button could not be
        // tapped, or another screen came up on top. Tests therefore assert on the result before
        // they touch the grid.
        lineUp_ = openLineUp();
        if (!lineUp_ || !tap("btnChangeFormation")) return nullptr;
        auto* grid = dynamic_cast<tq::MenuUnionFormations*>(top());
        if (grid) untilRunning(grid);
        return grid;
    }

    // Looks in whatever scene is on top at the moment of the call, so tiles(), tileOf() and
    // choose() also work only while the formation grid is the top screen.
    engine::ui::ScrollView* grid() const {
        return tq::seek<engine::ui::ScrollView>(top()->getRootNode(), "grid");
    }
    // Tiles come in the order rowsOf gives them, which need not be the order on screen; compare
    // them only after sorting.
    std::vector<Tile> tiles() const {
        std::vector<Tile> shown;
        for (engine::Node* tile : testsupport::rowsOf(grid(), tq::MenuUnionFormations::kTileLayout))
            shown.emplace_back(tile->getPosition().x, tile->getPosition().y, tile->getTag());
        return shown;
    }
    // The tile's tag holds its formation id, so a tile is found by formation wherever it is
    // placed; null when no tile has that id.
    engine::Node* tileOf(int id) const {
        for (engine::Node* tile : testsupport::rowsOf(grid(), tq::MenuUnionFormations::kTileLayout))
            if (tile->getTag() == id) return tile;
        return nullptr;
    }
    // Choosing only selects the formation and brings up its state; applying or buying takes a
    // second tap, on btnChange or btnBuy. False means that there is no such tile or that the tap
    // failed.
    bool choose(int id) {
        engine::Node* tile = tileOf(id);
        return tile && tap(tq::seek<engine::Node>(tile, "onSelectFormation"));
    }
    // Expected messages are built from the same text table the screens use, so a test checks which
    // text is shown and with which values, not its wording.
    static std::string fmt(int id, const std::vector<std::string>& values) {
        return tq::fillTexts(text(id), values);
    }

    // Set by openFromLineUp and compared with top() to tell that the grid has closed. Tests that
    // open the guild view directly leave it null.
    tq::MenuFormation* lineUp_ = nullptr;
};

TEST_F(FormationsTest, TheGridPutsTheOwnedFormationsFirstInTwoColumnsAndScrollsPastFour) {
    struct Case {
        size_t table;
        std::vector<Tile> places;
        // The expected heights fit rows of 219: up to four formations stay at 510, above that it
        // is (n / 2 + 1) * 219 in whole numbers, so 5 gives 657 and 6 gives 876. The first row
        // sits 219 below the top, as 510 - 219 = 291, and with 6 a row's height stays empty at the
        // bottom.
        float innerHeight;
    };
    // Formations 1 and 3 owned: they lead, then 2, 4, 5, 6 of the table.
    const Case cases[] = {
        {4, {{0, 291, 1}, {260, 291, 3}, {0, 72, 2}, {260, 72, 4}}, 510},
        {5, {{0, 438, 1}, {260, 438, 3}, {0, 219, 2}, {260, 219, 4}, {0, 0, 5}}, 657},
        {6, {{0, 657, 1}, {260, 657, 3}, {0, 438, 2}, {260, 438, 4}, {0, 219, 5}, {260, 219, 6}}, 876},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + " formations");
        // Brings back the full table first: the pass before cut it to 4 or 5 entries, and cutting
        // alone could not give the next case its larger count.
        ASSERT_TRUE(store().loadConfig());
        keepFormations(c.table);
        store().setUserTeam(squadtest::squad442());
        own(3);
        ASSERT_NE(openFromLineUp(), nullptr);
        EXPECT_FLOAT_EQ(grid()->getInnerContainerSize().width, 530.0f);
        EXPECT_FLOAT_EQ(grid()->getInnerContainerSize().height, c.innerHeight);
        testsupport::scrollThrough(grid());
        std::vector<Tile> shown = tiles();
        // Puts the tiles in reading order to match the expected lists. The y axis points up, so y
        // is negated to bring the top row first, then x runs left to right: (0, 291), (260, 291),
        // (0, 72), (260, 72).
        std::sort(shown.begin(), shown.end(), [](const Tile& a, const Tile& b) {
            return std::make_tuple(-std::get<1>(a), std::get<0>(a)) <
                   std::make_tuple(-std::get<1>(b), std::get<0>(b));
        });
        EXPECT_EQ(shown, c.places);
        // The formation in use carries the mark; a tile to buy its price, an owned one none.
        EXPECT_TRUE(tq::seek<engine::Node>(tileOf(1), "iconSelect")->isVisible());
        EXPECT_FALSE(tq::seek<engine::Node>(tileOf(3), "iconSelect")->isVisible());
        EXPECT_FALSE(tq::seek<engine::Node>(tileOf(3), "buy")->isVisible());
        // Formation 2 is within the first four entries and not owned, so its tile is there with a
        // price in all three cases.
        EXPECT_EQ(textOf("price", tileOf(2)), "100");
        EXPECT_EQ(textOf("name", tileOf(2)), "4-3-3");
        press(Key::Back);
        untilRunning(lineUp_);
        // Back closed only the grid. The line-up below it is taken off here, so the next pass
        // opens a new one from the base scene.
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(FormationsTest, AChosenFormationShowsItsStateAndTheButtonItAllows) {
    own(3);
    ASSERT_NE(openFromLineUp(), nullptr);
    struct Case {
        int id;
        const char* state;
        // At most one of the two buttons shows: change for an owned formation not in use, buy for
        // one not owned. The lock node goes together with the buy button.
        bool change, buy, lock;
    };
    const Case cases[] = {
        {1, "In use", false, false, false},
        {3, "Owned", true, false, false},
        {2, "Not owned", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(choose(c.id));
        frame();
        EXPECT_EQ(textOf("lblInUsing"), c.state);
        EXPECT_EQ(textOf("curName"), store().getFormatioName(c.id));
        // Description texts are numbered from the formation id: formation 3 reads text 2003.
        EXPECT_EQ(textOf("desc"), text(2000 + c.id));
        EXPECT_EQ(bool(seen("btnChange")), c.change);
        EXPECT_EQ(bool(seen("btnBuy")), c.buy);
        EXPECT_EQ(shown("Node_jiesuo"), c.lock);
        EXPECT_TRUE(seenText(c.state));
    }
}

TEST_F(FormationsTest, BuyingNeedsMoreDiamondsThanThePriceElseOffersTheShop) {
    struct Case {
        int diamonds;
        bool buys;
    };
    // The comparison is strict: exactly 100 diamonds is not enough at a price of 100, while 101
    // is. The buying case has to come last, because it leaves the line-up open and does not return
    // to the base scene for another pass.
    for (const Case c : {Case{100, false}, Case{99, false}, Case{101, true}}) {
        SCOPED_TRACE(c.diamonds);
        store().setUserTeam(squadtest::squad442());
        user().__set_HardMoney(c.diamonds);
        ASSERT_NE(openFromLineUp(), nullptr);
        ASSERT_TRUE(choose(2));
        ASSERT_TRUE(tap("btnBuy"));
        frame();
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(dialogTitle(), fmt(482, {"4-3-3"}));
        if (!c.buys) {
            // Both dialogs share title 482 and differ in the message. Text 484 takes the name and
            // then the price, text 483 the price and then the name.
            EXPECT_EQ(dialogMessage(), fmt(484, {"4-3-3", "100"}));
            press(Key::Enter);  // Yes
            untilRunning(top());
            EXPECT_TRUE(topIs(tq::ScreenType::MenuShopDiamond));
            // Command 27 is the purchase. Neither case that lacks diamonds may send it, which is
            // also why the first request found later belongs to the buying case.
            EXPECT_EQ(server().count(27), 0u);
            // Two screens lie above the line-up here: the first Back leaves the shop, the second
            // the grid.
            press(Key::Back);
            untilRunning(lineUp_ ? top() : nullptr);
            press(Key::Back);
            untilRunning(lineUp_);
            QuorvelLib::Director::popScene();
            untilRunning(base());
            continue;
        }
        EXPECT_EQ(dialogMessage(), fmt(483, {"100", "4-3-3"}));
        ts::buyFormation::Response bought;
        // The answer is held back so that the test can look at the state between request and
        // reply, where the loading sign must show. It has to be set before Enter sends the
        // request, and releaseAll then lets it through.
        server().answerHeld(27, bought);
        press(Key::Enter);  // Yes
        ASSERT_TRUE(untilHeld(1));
        EXPECT_TRUE(loadingShown());
        ts::buyFormation::Request request;
        ASSERT_TRUE(server().sent(27).front().decode(request));
        EXPECT_EQ(request.FormationId, 2);
        EXPECT_EQ(request.UserId, kUserId);
        server().http().releaseAll();
        settle();
        // The new formation has every place empty and no captain; the diamonds went.
        const auto& formations = store().getUserTeam().Formations;
        ASSERT_EQ(formations.count(2), 1u);
        EXPECT_EQ(formations.at(2).Captain, -1);
        const auto& places = formations.at(2).TeamPositions.position2players;
        EXPECT_EQ(places.size(), 11u);
        // A place without a player holds -1, not a gap in the map: all 11 places exist.
        for (const auto& [place, player] : places) EXPECT_EQ(player, -1) << place;
        // 101 - 100 = 1. The test put no amount into the answer, so the price is taken off on the
        // client's side.
        EXPECT_EQ(user().HardMoney, 1);
        // Applied: the line-up takes the formation and the grid has closed.
        untilRunning(lineUp_);
        EXPECT_EQ(top(), lineUp_);
        // No tap on btnChange was needed: a successful purchase applies the formation by itself.
        EXPECT_EQ(lineUp_->getEditedFormation().FormationId, 2);
    }
}

TEST_F(FormationsTest, ARefusedPurchaseChangesNothing) {
    // Well above the price of 100, so the refusal can come only from the server's answer and not
    // from the check of the diamonds.
    user().__set_HardMoney(500);
    ASSERT_NE(openFromLineUp(), nullptr);
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(tap("btnBuy"));
    ts::buyFormation::Response refused;
    refused.__set_Result(-2);
    refused.__set_Message("You have this formation already.");
    server().answer(27, refused);
    press(Key::Enter);
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "You have this formation already.");
    // Formation and diamonds change only after the server has agreed; a refusal must leave both as
    // they were before the request.
    EXPECT_EQ(store().getUserTeam().Formations.count(2), 0u);
    EXPECT_EQ(user().HardMoney, 500);
    press(Key::Enter);  // the dialog's close button
    untilRunning(top());
    // Unlike a successful purchase, a refused one keeps the grid open, so another formation can be
    // chosen.
    EXPECT_TRUE(tq::ScreenCreators::shared().isScreen(top(), tq::ScreenType::MenuUnionFormations));
}

TEST_F(FormationsTest, ApplyingAnOwnedFormationHandsItToTheLineUpAndCloses) {
    own(3);
    ASSERT_NE(openFromLineUp(), nullptr);
    ASSERT_TRUE(choose(3));
    ASSERT_TRUE(tap("btnChange"));
    untilRunning(lineUp_);
    EXPECT_EQ(top(), lineUp_);
    EXPECT_EQ(lineUp_->getEditedFormation().FormationId, 3);
    // Command 78 is the guild's vote. Opened from the line-up, the grid hands the formation over
    // without sending one.
    EXPECT_EQ(server().count(78), 0u);
}

TEST_F(FormationsTest, TheRemoteMovesBetweenTheTilesAndTheButtons) {
    own(3);
    ASSERT_NE(openFromLineUp(), nullptr);
    auto* screen = dynamic_cast<tq::MenuUnionFormations*>(top());
    frame();
    // An installed list focus means that the tiles receive the remote's keys; it is taken off
    // while a button has them.
    EXPECT_TRUE(screen->getListFocus().isInstalled());
    // The first tile has the focus; Right goes to the second, Down to the next row.
    press(Key::Right);
    // Enter acts on the focused tile as a tap does. Without this choice the next Right would have
    // no button to go to, since formation 1 is in use.
    press(Key::Enter);  // formation 3: owned, not in use
    EXPECT_EQ(textOf("lblInUsing"), "Owned");
    press(Key::Right);  // past the right column: the keys go to the shown button
    EXPECT_FALSE(screen->getListFocus().isInstalled());
    EXPECT_EQ(focusName(), "btnChange");
    press(Key::Left);
    EXPECT_TRUE(screen->getListFocus().isInstalled());
    picture("formations-grid");
    press(Key::Back);
    untilRunning(lineUp_);
}

TEST_F(FormationsTest, PastTheRightColumnTheFocusGoesToTheShownButtonOrStaysOnTheTiles) {
    // The formation in use shows neither button, an owned one its change button, a missing one
    // its buy button: Right past the right column goes to the button shown, or the tiles keep
    // the keys.
    own(3);
    ASSERT_NE(openFromLineUp(), nullptr);
    auto* screen = dynamic_cast<tq::MenuUnionFormations*>(top());
    frame();
    press(Key::Enter);  // formation 1: in use
    EXPECT_EQ(textOf("lblInUsing"), "In use");
    // Moves the focus to formation 3 but does not choose it: formation 1 stays the chosen one, so
    // neither button shows and the second Right leaves the focus on tile 3.
    press(Key::Right);
    press(Key::Right);  // past the right column
    EXPECT_TRUE(screen->getListFocus().isInstalled()) << "no button to go to";
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(tileOf(3), "onSelectFormation"));

    struct Case {
        const char* what;
        const char* state;
        const char* button;
    };
    // The order matters. The first case ends on the change button, and the second starts there:
    // Left returns to tile 3 and Down reaches tile 4, as the rows are 1, 3 and 2, 4.
    const Case cases[] = {{"formation 3: owned", "Owned", "btnChange"},
                          {"formation 4: missing, below it", "Not owned", "btnBuy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.button) == "btnBuy") {
            press(Key::Left);  // back to the tiles, on formation 3
            press(Key::Down);
        }
        press(Key::Enter);
        EXPECT_EQ(textOf("lblInUsing"), c.state);
        press(Key::Right);
        EXPECT_FALSE(screen->getListFocus().isInstalled());
        EXPECT_EQ(focusName(), c.button);
        EXPECT_TRUE(seen(focusedNode()));
    }
    press(Key::Back);
    untilRunning(lineUp_);
}

// --- The guild formation view -----------------------------------------------------------------

class GuildFormationTest : public FormationsTest {
protected:
    // The guild of the user with the user's role, its team in formation 1 with captain 508.
    void joinGuild(int role) {
        clubsim::structs::structGuildDetail guild;
        guild.GuildBase.__set_Id(77);
        guild.GuildBase.__set_Name("Dock Union");
        clubsim::structs::structGuildMember self;
        // The user's own id on this member entry is what ties the role to the user; the guild has
        // no other members.
        self.GuildUserBase.__set_Id(kUserId);
        self.__set_Role(clubsim::structs::GUILD_ROLE::type(role));
        guild.GuildMembers.push_back(self);
        guild.__set_GuildTeam(squadtest::squad442());
        store().setMyGuild(guild);
        // Being in a guild is a flag of its own beside the guild's data, so both are set; later
        // tests read the flag to see whether the user has left.
        store().setIsInGuild(true);
    }
    tq::MenuUnionFormation* openView() { return open<tq::MenuUnionFormation>(); }
    // Without a box this gives an empty string, so a test expecting a message fails on the
    // comparison and does not go on to read a dialog that is not there.
    std::string boxMessage() { return messageBox() ? dialogMessage() : std::string(); }
    void closeBox() {
        press(Key::Enter);
        frame();
    }
};

TEST_F(GuildFormationTest, TheRoleDecidesWhoChoosesTheCaptainAndTheFormation) {
    struct Case {
        int role;
        // Rights grow with the role: 0 may change nothing, 1 may choose the captain, 2 also the
        // formation. A role without the right gets a message box in place of the screen.
        bool captain, formations;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE("role " + std::to_string(c.role));
        // The role is set before the view opens, and the view is closed at the end of the pass, so
        // each role meets a newly opened view.
        joinGuild(c.role);
        tq::MenuUnionFormation* view = openView();
        ASSERT_NE(view, nullptr);
        view->onCaption(nullptr);
        untilRunning(top());
        if (c.captain) {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuReplacePlayer));
            EXPECT_EQ(view->getSlotIndex(), 0);
            press(Key::Back);
        } else {
            EXPECT_EQ(boxMessage(), text(477));
            closeBox();
        }
        untilRunning(view);
        view->onFormations(nullptr, engine::ui::TouchEventType::Ended);
        untilRunning(top());
        if (c.formations) {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuUnionFormations));
            // The grid was told the guild team's formation through this static member, so its mark
            // follows the guild and not the user's line-up.
            EXPECT_EQ(tq::MenuUnionFormations::s_curFormationId, 1);
            press(Key::Back);
        } else {
            EXPECT_EQ(boxMessage(), text(22307));
            closeBox();
        }
        untilRunning(view);
        press(Key::Back);
        untilRunning(base());
    }
}

TEST_F(GuildFormationTest, WithoutItsFormationTheCaptainChoiceWorksOnAnEmptyOne) {
    joinGuild(1);
    // Changes the stored guild in place: the team now names formation 4 as current but has no
    // entry for it. Choosing the captain must add that entry, which the count below confirms.
    store().getMyGuild().GuildTeam.__set_CurrentFormationId(4);
    tq::MenuUnionFormation* view = openView();
    ASSERT_NE(view, nullptr);
    view->onCaption(nullptr);
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuReplacePlayer));
    EXPECT_EQ(store().getMyGuild().GuildTeam.Formations.count(4), 1u);
    press(Key::Back);
    untilRunning(view);
}

TEST_F(GuildFormationTest, AFormationChosenAboveTheViewIsVotedAndTheGuildReadAgain) {
    joinGuild(2);
    tq::MenuUnionFormation* view = openView();
    // Ownership is looked up in the user's team, not the guild's; without this the grid would
    // offer btnBuy in place of btnChange.
    own(3);
    view->onFormations(nullptr, engine::ui::TouchEventType::Ended);
    untilRunning(top());
    ASSERT_TRUE(choose(3));
    clubsim::structs::structGuildDetail after;
    after.GuildBase.__set_Id(77);
    after.GuildBase.__set_Name("Dock Union, voted");
    ts::getGuildDetail::Response detail;
    detail.__set_GuildDetail(after);
    // Applying sets off two requests in a row, the vote (78) and then the reading of the guild
    // (70), so both answers must be ready before the tap.
    server().answer(78, ts::voteGuildFormation::Response());
    server().answer(70, detail);
    ASSERT_TRUE(tap("btnChange"));
    settle();
    untilRunning(view);
    EXPECT_EQ(top(), view);
    ts::voteGuildFormation::Request vote;
    ASSERT_TRUE(server().sent(78).front().decode(vote));
    EXPECT_EQ(vote.FormationId, 3);
    EXPECT_EQ(vote.GuildId, 77);
    ts::getGuildDetail::Request read;
    ASSERT_TRUE(server().sent(70).front().decode(read));
    // The vote names the guild by its id, 77, while the reading that follows asks with -1.
    EXPECT_EQ(read.GuildId, -1);
    // The changed name proves that the stored guild was replaced by the answer and not merely
    // kept.
    EXPECT_EQ(store().getMyGuild().GuildBase.Name, "Dock Union, voted");
    EXPECT_TRUE(store().getIsInGuild());
}

TEST_F(GuildFormationTest, APositiveVoteOrGuildAnswerShowsTheMessageAndOneLeavesTheGuild) {
    struct Case {
        const char* name;
        int vote, detail;
        // Only a detail result of 1 closes the grid and ends the membership. Vote 3 and detail 2
        // show the server's message and leave the grid open with the user still in the guild.
        bool closes;
    };
    for (const Case c :
         {Case{"vote 3", 3, 0, false}, Case{"detail 2", 0, 2, false}, Case{"detail 1", 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        joinGuild(2);
        tq::MenuUnionFormation* view = openView();
        view->onFormations(nullptr, engine::ui::TouchEventType::Ended);
        untilRunning(top());
        QuorvelLib::Scene* list = top();
        ASSERT_TRUE(choose(2));
        user().__set_HardMoney(0);
        ts::voteGuildFormation::Response voted;
        voted.__set_Result(int8_t(c.vote));
        voted.__set_Message("Voting is closed.");
        server().answer(78, voted);
        ts::getGuildDetail::Response detail;
        detail.__set_Result(int8_t(c.detail));
        detail.__set_Message("The guild is busy.");
        // A refused vote stops the sequence, so the guild is not read and no answer is prepared
        // for it.
        if (c.vote == 0) server().answer(70, detail);
        // Owned by the user: apply it.
        own(2);
        // Formation 2 was first chosen while not owned, which showed the buy button. Choosing it
        // again after own(2) brings up btnChange, the button this test needs.
        ASSERT_TRUE(choose(2));
        ASSERT_TRUE(tap("btnChange"));
        settle();
        frame();
        if (c.closes) {
            untilRunning(view);
            EXPECT_EQ(top(), view);
            EXPECT_FALSE(store().getIsInGuild());
        } else {
            EXPECT_EQ(boxMessage(), c.vote ? "Voting is closed." : "The guild is busy.");
            closeBox();
            // The same grid as before is still on top, so one Back is needed to reach the view; in
            // the closing case it has gone by itself.
            EXPECT_EQ(top(), list);
            EXPECT_TRUE(store().getIsInGuild());
            press(Key::Back);
            untilRunning(view);
        }
        press(Key::Back);
        untilRunning(base());
        // Takes the formation away again, so the next pass also starts with formation 2 not owned.
        store().getUserTeam().Formations.erase(2);
    }
}

}  // namespace
