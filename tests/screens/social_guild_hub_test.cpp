// The guild hub: its tabs, the guild search and the recommended guilds (71) with their rows, the
// founding form and the founding (72), the management of the own guild (76, 77), the emblem
// picker, the remote, and the road against the stand-in's world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "confirmJoinGuild_types.h"
#include "createGuild_types.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "getChampionshipStateTime_types.h"
#include "getGuildDetail_types.h"
#include "getGuildList_types.h"
#include "joinGuild_types.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "promoteGuildManager_types.h"
#include "screens/social/MenuUnion.h"
#include "screens/social/MenuUnionIconSet.h"
#include "screens/social/MenuUnionMembers.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "voteGuildFormation_types.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

// A guild summary as the lists carry it. Fans are ten times the id, so guild 40 shows "400", and
// the member label reads "3/30". Mode and fans floor default to an open guild without a floor.
clubsim::structs::structGuildBase guild(int id, const std::string& name, int mode = 0, int minFans = 0) {
    clubsim::structs::structGuildBase base;
    base.__set_Id(id);
    base.__set_Name(name);
    base.__set_ConfirmMethod(int8_t(mode));
    base.__set_MinFans(minFans);
    base.__set_CurMembers(3);
    base.__set_MaxMembers(30);
    base.__set_Fans(id * 10);
    base.__set_Symbol(1);
    return base;
}

// Puts the guilds into the answer's map under their ids. The order of the argument is lost, and
// two guilds with one id would leave just the later one.
ts::getGuildList::Response listOf(std::vector<clubsim::structs::structGuildBase> guilds) {
    ts::getGuildList::Response answer;
    for (const auto& base : guilds) answer.GuildsDic[base.Id] = base;
    // Filling the map in place does not mark the field as set, as a __set call would. The mark is
    // set by hand, also for an empty list, so that a search without hits still carries a list.
    answer.__isset.GuildsDic = true;
    return answer;
}

// Unlike a guild's fans, a member's are given by the caller, because the tests on accepting
// requests depend on their order. The name is made from the id.
clubsim::structs::structGuildMember member(int id, int fans, bool confirmed, int role = 0) {
    clubsim::structs::structGuildMember entry;
    entry.GuildUserBase.__set_Id(id);
    entry.GuildUserBase.__set_Name("club " + std::to_string(id));
    entry.GuildUserBase.__set_Fans(fans);
    entry.__set_Role(clubsim::structs::GUILD_ROLE::type(role));
    entry.__set_Confirmed(confirmed ? 1 : 0);
    return entry;
}

// Builds an answer that carries a result and a message and nothing else. It fits any answer type
// with these two setters, so one helper serves all four requests in the test on positive results.
template <class Answer>
Answer verdict(int result, const std::string& message) {
    Answer answer;
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
    return answer;
}

// Fixture for the hub and its emblem picker with a scripted server. It opens the hub through the
// dialog answer and can call member actions directly with made-up row controls.
class GuildHubTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The base class has to be set up first, since it provides the store that is filled here.
        // Three emblems, ids 1 to 3, make up the catalogue that most tests see.
        auto& symbols = store().getSymbolSystem().Symbols;
        for (int id : {1, 2, 3}) {
            tq::Symbol symbol;
            symbol.__set_Id(id);
            symbol.__set_Name(QuorvelLib::string_format("emblem_0%d", id));
            symbols[id] = symbol;
        }
        // Chosen to make the edges easy to hit: founding costs 500, and the member limit runs from
        // 5 to 7, which leaves just three values between the stops.
        store().getGlobalVals().__set_CreateGuildSoftCost(500);
        store().getGlobalVals().__set_UnionRecommendMin(5);
        store().getGlobalVals().__set_UnionRecommendMax(7);
        // Enough to found a guild, so a test that wants the club short of coins has to lower this
        // itself.
        user().__set_SoftMoney(2000);
    }

    // As the confirm dialog's answer 50 opens it: in place of the menu shown (one over the
    // harness's base, which stays below).
    tq::MenuUnion* openHub() {
        // A throwaway menu is opened first because the hub takes its place; answering on the
        // harness's base itself would leave nothing below the hub to return to.
        auto* asking = open<testsupport::HarnessBase>();
        if (!asking) return nullptr;
        asking->SolveConfirmDialogResult(0, 50, 0);
        // The change of screen takes some frames, so the test steps until the hub is on top before
        // it casts. If it never comes, the null pointer reaches the caller's assertion.
        EXPECT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuUnion*>(top()) != nullptr; }));
        auto* hub = dynamic_cast<tq::MenuUnion*>(top());
        if (hub) untilRunning(hub);
        return hub;
    }
    tq::MenuUnion* hub() const { return dynamic_cast<tq::MenuUnion*>(top()); }
    engine::ui::ScrollView* list(const char* name) const {
        // Looks in whichever screen is on top, so the same helper finds the hub's lists and, while
        // the picker is open, its "iconGrid".
        return tq::seek<engine::ui::ScrollView>(top()->getRootNode(), name);
    }
    std::vector<engine::Node*> rows(const char* listName) const {
        return testsupport::rowsOf(list(listName), tq::MenuUnion::kRowLayout);
    }
    void type(const char* field, const std::string& value) {
        // The text is set on the field directly, without the keyboard. A missing field fails the
        // test, but the fatal assertion returns only from this helper, and the caller goes on.
        auto* edit = dynamic_cast<engine::ui::TextField*>(find(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setString(value);
    }
    // A control whose parent carries the tag, as a member-action popup's row would.
    engine::Node* controlInRow(int tag) {
        // The member handlers get a control and read the member's index from the tag of its
        // parent, so controlInRow(3) stands for a button in the row of the member at index 3.
        auto* row = engine::Node::create();
        row->setTag(tag);
        auto* control = engine::ui::Button::create();
        row->addChild(control);
        // The row hangs in no scene, so the retain keeps it and its child alive until TearDown,
        // which gives back one release for each row kept here.
        keep_.push_back(row);
        row->retain();
        return control;
    }
    void TearDown() override {
        // Rows are released before the base class takes the harness down, while the engine is
        // still there to free them.
        for (engine::Node* row : keep_) row->release();
        ScreenTest::TearDown();
    }
    std::vector<engine::Node*> keep_;
};

// Walks through the tabs and counts requests on the way. Choosing the open tab again must send
// nothing, while coming back to it from another tab asks again.
TEST_F(GuildHubTest, TabsShowTheirPagesAndTheSameTabOnlyMovesTheMarker) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUnion));
    EXPECT_EQ(store().getIsInGuild(), false);
    EXPECT_EQ(store().getFightFriendMode(), tq::FFM_GUILD);
    EXPECT_EQ(menu->getCurTab(), tq::MenuUnion::kNoTab);
    for (const char* page : {"n0", "n1", "n2", "n4"}) EXPECT_FALSE(shown(page)) << page;
    // The panel is not left empty before a tab is chosen; the hint leaves with the first page.
    EXPECT_TRUE(seen("tabHint"));

    struct Step {
        const char* tab;
        const char* page;
        size_t lists;  // 71s sent so far
    };
    // The count of 71s stays at 1 for the repeated tab and for the two pages that need no list,
    // and rises to 2 only on the return to the recommended guilds in the last step.
    for (const Step& step :
         {Step{"tabRecommend", "n2", 1}, Step{"tabRecommend", "n2", 1}, Step{"tabSearch", "n0", 1},
          Step{"tabCreate", "n1", 1}, Step{"tabRecommend", "n2", 2}}) {
        SCOPED_TRACE(step.tab);
        ASSERT_TRUE(tap(step.tab));
        settle();
        frame();
        EXPECT_TRUE(shown(step.page));
        EXPECT_FALSE(shown("tabHint"));
        for (const char* page : {"n0", "n1", "n2"}) {
            if (std::string(page) != step.page) EXPECT_FALSE(shown(page)) << page;
        }
        EXPECT_EQ(server().count(71), step.lists);
        // The marker is matched with the tab by height alone, since the tabs stand in one column.
        EXPECT_FLOAT_EQ(find("curChoice")->getPositionY(), find(step.tab)->getPositionY());
        EXPECT_TRUE(seen("curChoice"));
    }
    ts::getGuildList::Request asked;
    ASSERT_TRUE(server().sent(71).back().decode(asked));
    // Type 1 asks for recommended guilds and goes out with an empty search text; the search test
    // expects type 2.
    EXPECT_EQ(int(asked.GuildListType), 1);
    EXPECT_EQ(asked.SearchString, "");
    EXPECT_EQ(asked.UserId, kUserId);

    // After a cancel the tabs are locked on page 4.
    menu->onCancel(nullptr);
    frame();
    EXPECT_TRUE(shown("n4"));
    ASSERT_TRUE(tap("tabSearch"));
    frame();
    EXPECT_EQ(menu->getCurTab(), tq::MenuUnion::kTabLocked);
    EXPECT_FALSE(shown("n0"));
    EXPECT_EQ(server().count(71), 2u);
}

// Takes the search through three inputs: blanks alone, a text with blanks around it, and a text
// without hits, where the rows go but the earlier results stay in the menu.
TEST_F(GuildHubTest, SearchTrimsItsTextAndKeepsResultsWhenNothingIsFound) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("tabSearch"));
    frame();
    EXPECT_TRUE(seen("edtSearch"));
    EXPECT_FALSE(shown("searchFaild"));

    // A space, a tab and a space are cut down to nothing, so the box appears and no 71 is sent.
    type("edtSearch", " \t ");
    ASSERT_TRUE(tap("btnSearch"));
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "Please enter some text!");
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_EQ(server().count(71), 0u);
    press(Key::Enter);
    untilRunning(menu);

    // Given in the order 40, 12 on purpose: the rows must come out by id and not in the order of
    // the call.
    server().answer(71, listOf({guild(40, "Dock Union"), guild(12, "Docklands", 1, 300)}));
    type("edtSearch", "  Dock ");
    ASSERT_TRUE(tap("btnSearch"));
    settle();
    frame();
    ts::getGuildList::Request asked;
    ASSERT_TRUE(server().sent(71).back().decode(asked));
    EXPECT_EQ(int(asked.GuildListType), 2);
    // The blanks at both ends are cut before sending, so "  Dock " goes out as "Dock".
    EXPECT_EQ(asked.SearchString, "Dock");
    EXPECT_EQ(menu->getRequestTab(), tq::MenuUnion::kTabSearch);
    std::vector<engine::Node*> found = rows("uionGrid");
    ASSERT_EQ(found.size(), 2u);
    // Ascending guild id from the top.
    EXPECT_EQ(found[0]->getTag(), 12);
    // The top row of a list that fits its view stands at 350, the same height the recommended list
    // uses.
    EXPECT_FLOAT_EQ(found[0]->getPositionY(), 350);
    EXPECT_EQ(textOf("unionName", found[0]), "Docklands");
    // Guild 12 was built with join mode 1, which reads as text 472, and with a floor of 300 fans.
    // Guild 40 has a floor of 0, and its row hides that part altogether.
    EXPECT_EQ(textOf("state", found[0]), text(472));
    EXPECT_EQ(textOf("minFans", found[0]), "300");
    EXPECT_TRUE(shown("minFansNode", found[0]));
    EXPECT_FALSE(shown("minFansNode", found[1]));
    EXPECT_EQ(textOf("unionMember", found[1]), "3/30");
    EXPECT_EQ(textOf("unionFans", found[1]), "400");
    EXPECT_TRUE(seenText("Dock Union"));
    picture("guild-hub-search");

    // Nothing found: the mark, the view emptied by the search, the results kept.
    server().answer(71, listOf({}));
    type("edtSearch", "zzz");
    ASSERT_TRUE(tap("btnSearch"));
    settle();
    frame();
    EXPECT_TRUE(seen("searchFaild"));
    EXPECT_TRUE(rows("uionGrid").empty());
    // The rows and the stored results part here: the view is empty, while the menu still holds
    // guilds 12 and 40 from the search before.
    EXPECT_EQ(menu->getSearchResults().size(), 2u);
    EXPECT_EQ(menu->getSearchResults().count(40), 1u);
}

// A reply belongs to the tab that asked for it. If the user has moved on in the meantime, it must
// neither fill the results nor queue rows for a page that is hidden.
TEST_F(GuildHubTest, AListReplyForATabNoLongerShownIsDropped) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("tabSearch"));
    // Holding the answer opens the gap in which the tab is changed; an answer sent at once would
    // arrive while the search page is still shown.
    server().answerHeld(71, listOf({guild(40, "Dock Union")}));
    type("edtSearch", "Dock");
    ASSERT_TRUE(tap("btnSearch"));
    ASSERT_TRUE(untilHeld(1));
    ASSERT_TRUE(tap("tabCreate"));
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_TRUE(menu->getSearchResults().empty());
    // No rows may wait to be built either, as they would turn up the next time the search page is
    // shown.
    EXPECT_TRUE(menu->getRows(0).pending().empty());
    EXPECT_EQ(messageBox(), nullptr);
}

// Checks the layout of the recommended list at three lengths, then opens the top guild. Between
// cases the screens are popped back to the base.
TEST_F(GuildHubTest, RecommendedRowsStandByTheLazyListRuleAndOpenTheirGuild) {
    struct Case {
        int count;
        std::vector<float> ys;
        float inner;
    };
    // Rows stand 130 apart, and the top row stands 130 below the height of the inner container:
    // 480 - 130 = 350, and 780 - 130 = 650. Up to three rows keep the container at 480; five rows
    // need more, and the last one stands at 130.
    for (const Case& c :
         {Case{1, {350}, 480}, Case{3, {350, 220, 90}, 480}, Case{5, {650, 520, 390, 260, 130}, 780}}) {
        SCOPED_TRACE(std::to_string(c.count) + " guilds");
        tq::MenuUnion* menu = openHub();
        ASSERT_NE(menu, nullptr);
        std::vector<clubsim::structs::structGuildBase> guilds;
        // The ids run downwards from 50, so five guilds are 50, 49, 48, 47 and 46. That is the
        // reverse of the order in which the rows must stand.
        for (int i = 0; i < c.count; ++i) guilds.push_back(guild(50 - i, "Guild " + std::to_string(i)));
        server().answer(71, listOf(guilds));
        ASSERT_TRUE(tap("tabRecommend"));
        settle();
        frame();
        EXPECT_FLOAT_EQ(list("recommendGrid")->getInnerContainerSize().height, c.inner);
        // Rows come as they come into view: not all at once in a list longer than its view.
        if (c.count > 3) EXPECT_LT(rows("recommendGrid").size(), size_t(c.count));
        // Moving the focus once per guild brings every row into view, so that all of them are
        // built before they are counted.
        for (int i = 0; i < c.count; ++i) press(Key::Down);  // the list follows the focus down
        std::vector<engine::Node*> built = rows("recommendGrid");
        ASSERT_EQ(built.size(), size_t(c.count));
        std::vector<float> ys;
        for (engine::Node* row : built) ys.push_back(row->getPositionY());
        // The order in which rows were built is not the order on screen, so the heights are sorted
        // from the top before they are compared.
        std::sort(ys.begin(), ys.end(), std::greater<float>());
        EXPECT_EQ(ys, c.ys);
        for (engine::Node* row : built) {
            // Ascending guild id from the top: the highest row holds the lowest id.
            const int i = row->getTag() - (50 - c.count + 1);
            // With five guilds the lowest id is 50 - 5 + 1 = 46: its index is 0 and its height
            // 650, while guild 50 has index 4 and stands at 130.
            EXPECT_FLOAT_EQ(row->getPositionY(), c.ys[size_t(i)]) << row->getTag();
        }
        // One Up more than there were Downs, so the focus is back on the first row even if one
        // press is spent on the way.
        press(Key::Up);
        for (int i = 0; i < c.count; ++i) press(Key::Up);
        ASSERT_FALSE(built.empty());
        engine::Node* first = built.front();
        for (engine::Node* row : built)
            if (row->getTag() < first->getTag()) first = row;
        EXPECT_FLOAT_EQ(first->getPositionY(), c.ys.front());
        // The first row built took the focus.
        EXPECT_EQ(focusName(), std::to_string(50 - c.count + 1));
        ASSERT_TRUE(tap(tq::seek<engine::Node>(first, "onUnionDetail")));
        untilRunning(top());
        EXPECT_TRUE(topIs(tq::ScreenType::MenuUnionMembers));
        // Opening a row passes the guild on through the store; the guild home reads the id from
        // there.
        EXPECT_EQ(store().getCurGuildId(), 50 - c.count + 1);
        QuorvelLib::Director::popScene();
        untilRunning(menu);
        QuorvelLib::Director::popScene();
        settle();
        untilRunning(base());
    }
}

// A guild from the server may carry an emblem id that the client's catalogue does not have. Its
// row must still be built, and the id must not find its way into the picker.
TEST_F(GuildHubTest, AnEmblemTheCatalogueLacksShowsNothingAndIsNotOffered) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    auto unknown = guild(60, "Far Away");
    unknown.__set_Symbol(99);
    server().answer(71, listOf({unknown}));
    ASSERT_TRUE(tap("tabRecommend"));
    settle();
    frame();
    ASSERT_EQ(rows("recommendGrid").size(), 1u);
    // Guards against a lookup that inserts: reading the map with [] would add an empty emblem 99,
    // and the picker would then offer a fourth cell.
    EXPECT_EQ(store().getSymbolSystem().Symbols.count(99), 0u);
    ASSERT_TRUE(tap("tabCreate"));
    ASSERT_TRUE(tap("onIcon"));
    auto* picker = dynamic_cast<tq::MenuUnionIconSet*>(top());
    ASSERT_NE(picker, nullptr);
    untilRunning(picker);
    EXPECT_EQ(testsupport::rowsOf(list("iconGrid"), tq::MenuUnionIconSet::kCellLayout).size(), 3u);
}

// Steps the founding form through its limits. The form lives in the menu alone, so not a single
// request may be sent, as the last line checks.
TEST_F(GuildHubTest, TheFormStepsStopAtTheirEdges) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("tabCreate"));
    frame();
    // The starting values: join mode 0, no fans floor and a limit of 2 players, which is below the
    // least of 5 set in SetUp. The cost is taken from the global values.
    EXPECT_EQ(textOf("curMode"), text(471));
    EXPECT_EQ(textOf("minFans"), "0");
    EXPECT_EQ(textOf("limitPlayer"), "2");
    EXPECT_EQ(textOf("createCost"), "500");

    struct Step {
        const char* button;
        const char* label;
        std::string shows;
    };
    // Each step goes on from the one before, so the order matters. The mode runs 0, 2, 0, 1; the
    // fans 0, 100, 0, 0; the limit 2, 5, 6, 7, 7, 6.
    const Step steps[] = {
        {"onPrevMode", "curMode", text(473)},  // 0 back to 2
        {"onNextMode", "curMode", text(471)},  // 2 on to 0
        {"onNextMode", "curMode", text(472)}, {"onIncFans", "minFans", "100"},
        {"onDecFans", "minFans", "0"},        {"onDecFans", "minFans", "0"},
        {"onDecLimit", "limitPlayer", "5"},  // 2 is below the least: the least
        {"onIncLimit", "limitPlayer", "6"},   {"onIncLimit", "limitPlayer", "7"},
        {"onIncLimit", "limitPlayer", "7"},  // the most stays
        {"onDecLimit", "limitPlayer", "6"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(tap(step.button));
        EXPECT_EQ(textOf(step.label), step.shows);
    }
    EXPECT_EQ(menu->getJoinMode(), 1);
    EXPECT_EQ(menu->getMemberLimit(), 6);

    // 50 fans step down to 0; increments have no top.
    for (int i = 0; i < 30; ++i) menu->onIncFans(nullptr, engine::ui::TouchEventType::Ended);
    // Thirty steps of 100 from the 0 that the steps above left behind.
    EXPECT_EQ(menu->getMinFans(), 3000);
    // An increment from 2 with the least at 5 gives 3.
    tq::MenuUnion* fresh = openHub();
    ASSERT_NE(fresh, nullptr);
    // Stepping up checks only the upper edge, so 2 becomes 3 even though stepping down from 2
    // jumps to the least of 5.
    fresh->onIncLimit(nullptr, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(fresh->getMemberLimit(), 3);
    EXPECT_EQ(server().sent().size(), 0u);
}

// Goes from the checks that stop a founding to one that succeeds, and compares each field of the
// request with what was set in the form.
TEST_F(GuildHubTest, FoundingChecksCoinsAndTheNameThenSendsTheFormAsTyped) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("tabCreate"));

    // Short of coins: the base's dialog, nothing sent.
    user().__set_SoftMoney(499);
    type("edtName", "Harbour Lads");
    ASSERT_TRUE(tap("onCreateUion"));
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(161));
    pressDialogButton(0);
    untilRunning(menu);
    EXPECT_EQ(server().count(72), 0u);

    // A name of blanks: text 475.
    user().__set_SoftMoney(500);
    type("edtName", "  \t");
    ASSERT_TRUE(tap("onCreateUion"));
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), text(475));
    press(Key::Enter);
    untilRunning(menu);
    EXPECT_EQ(server().count(72), 0u);

    // The emblem picked, the form as set, the name with its blanks.
    ASSERT_TRUE(tap("onIcon"));
    auto* picker = dynamic_cast<tq::MenuUnionIconSet*>(top());
    ASSERT_NE(picker, nullptr);
    untilRunning(picker);
    std::vector<engine::Node*> cells =
        testsupport::rowsOf(list("iconGrid"), tq::MenuUnionIconSet::kCellLayout);
    ASSERT_EQ(cells.size(), 3u);
    engine::Node* second = nullptr;
    // Cells carry the emblem's id as their tag, so emblem 2 is found without relying on the order
    // of the cells.
    for (engine::Node* cell : cells)
        if (cell->getTag() == 2) second = cell;
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tap(tq::seek<engine::Node>(second, "onSelect")));
    untilRunning(menu);
    // The picker hands its choice to the hub below and closes; the hub keeps it until the form is
    // sent.
    EXPECT_EQ(menu->getPendingSymbol(), 2);
    ASSERT_TRUE(tap("onNextMode"));
    ASSERT_TRUE(tap("onIncFans"));
    // One step up from the starting limit of 2, which is why the request must carry
    // MaxPlayersPerUser 3.
    ASSERT_TRUE(tap("onIncLimit"));
    type("edtName", " Harbour Lads ");
    type("edtDesc", "Clubs of the quay");

    clubsim::structs::structGuildDetail founded;
    founded.GuildBase = guild(5001, " Harbour Lads ");
    // The answer must list the club itself as a member, since the store looks for its own entry
    // there; without it getGuildMemberSelf would have nothing to return.
    founded.GuildMembers.push_back(member(kUserId, 100, true, 2));
    ts::createGuild::Response created;
    created.__set_GuildDetail(founded);
    // Held so that the loading panel can be seen while the founding is on its way; after the
    // release it must be gone.
    server().answerHeld(72, created);
    ASSERT_TRUE(tap("onCreateUion"));
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    ts::createGuild::Request asked;
    ASSERT_TRUE(server().sent(72).front().decode(asked));
    // Blanks count only for the check on an empty name; a name that passes it is sent untouched,
    // unlike a search text.
    EXPECT_EQ(asked.NewGuildBase.Name, " Harbour Lads ");
    EXPECT_EQ(asked.NewGuildBase.Brief, "Clubs of the quay");
    EXPECT_EQ(asked.NewGuildBase.Symbol, 2);
    EXPECT_EQ(asked.NewGuildBase.ConfirmMethod, 1);
    EXPECT_EQ(asked.NewGuildBase.MinFans, 100);
    EXPECT_EQ(asked.NewGuildBase.MaxPlayersPerUser, 3);
    EXPECT_EQ(asked.NewGuildBase.MaxMembers, 30);  // the record's defaults elsewhere
    server().http().releaseAll();
    settle();
    EXPECT_TRUE(store().getIsInGuild());
    EXPECT_EQ(store().getMyGuild().GuildBase.Id, 5001);
    ASSERT_NE(store().getGuildMemberSelf(), nullptr);
    // The hub stays open after a founding, whereas a join from the guild home closes that page.
    EXPECT_EQ(top(), menu);
    EXPECT_FALSE(loadingShown());
}

// A positive result is neither success nor a broken connection: the request arrived, but the
// server declined with a message. For each of the four requests the message must be shown, and the
// store must stay as it was.
TEST_F(GuildHubTest, APositiveResultShowsTheServersMessageAndAppliesNothing) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    clubsim::structs::structGuildDetail own;
    own.GuildBase = guild(77, "Own");
    own.GuildMembers = {member(kUserId, 900, true, 2), member(2002, 500, true, 1), member(2003, 400, false)};
    // The entries serve the two member cases by index: 2 is the waiting request that is accepted,
    // and 1 is the member who is promoted.
    store().setMyGuild(own);
    // A copy, not a reference, so that it keeps the members as they were while the store may
    // change.
    const auto before = store().getMyGuild().GuildMembers;

    struct Case {
        const char* name;
        int code;
        // The two steps are kept as functions because each request starts from a different
        // control. The answer is queued first, then the request is sent. A fatal assertion inside
        // one of them leaves only that function.
        std::function<void()> send;
        std::function<void()> queue;
    };
    const Case cases[] = {
        {"list", 71, [&] { ASSERT_TRUE(tap("tabRecommend")); },
         [&] { server().answer(71, verdict<ts::getGuildList::Response>(2, "Lists are closed")); }},
        {"founding", 72,
         [&] {
             ASSERT_TRUE(tap("tabCreate"));
             type("edtName", "New");
             ASSERT_TRUE(tap("onCreateUion"));
         },
         [&] { server().answer(72, verdict<ts::createGuild::Response>(3, "Names are closed")); }},
        {"accept", 76, [&] { menu->onAgree(controlInRow(2), engine::ui::TouchEventType::Ended); },
         [&] { server().answer(76, verdict<ts::confirmJoinGuild::Response>(4, "Requests are closed")); }},
        {"promote", 77,
         [&] {
             menu->setSelectedMemberIndex(1);
             menu->onSetManager(nullptr);
         },
         [&] { server().answer(77, verdict<ts::promoteGuildManager::Response>(5, "Offices are closed")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue();
        c.send();
        settle();
        frame();
        // Each code belongs to one case, so a count of one over the whole test also shows that a
        // refused request is not sent again.
        EXPECT_EQ(server().count(c.code), 1u);
        ASSERT_NE(messageBox(), nullptr);
        // The word "closed" is the one thing the four messages share, and it comes from the
        // scripted answers, so finding it shows that the server's own text was displayed.
        EXPECT_NE(dialogMessage().find("closed"), std::string::npos);
        press(Key::Enter);
        untilRunning(menu);
        // Checked after each case, so a founding that was declined cannot leave the club marked as
        // a member.
        EXPECT_FALSE(store().getIsInGuild());
        EXPECT_TRUE(menu->getRecommended().empty());
        ASSERT_EQ(store().getMyGuild().GuildMembers.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(store().getMyGuild().GuildMembers[i].GuildUserBase.Id, before[i].GuildUserBase.Id);
            EXPECT_EQ(int(store().getMyGuild().GuildMembers[i].Role), int(before[i].Role));
            EXPECT_EQ(store().getMyGuild().GuildMembers[i].Confirmed, before[i].Confirmed);
        }
    }
}

// When a request is answered, the client edits its own member list instead of fetching the guild
// again. The accepted club is put in its place by fans, and a rejected one is removed.
TEST_F(GuildHubTest, AnsweredRequestsKeepMembersOrderedByFans) {
    struct Case {
        const char* name;
        bool accept;
        int applicantFans;
        std::vector<int> order;  // member ids after the answer
    };
    // The members have 900, 500 and 300 fans. An applicant with 500 goes behind 2002, who has as
    // many, and before 2003; with 1000 it goes before the own club, with 100 to the end.
    const Case cases[] = {
        {"equal fans go after", true, 500, {kUserId, 2002, 2004, 2003}},
        {"top fans go first", true, 1000, {2004, kUserId, 2002, 2003}},
        {"least fans go last", true, 100, {kUserId, 2002, 2003, 2004}},
        {"rejected", false, 500, {kUserId, 2002, 2003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tq::MenuUnion* menu = openHub();
        ASSERT_NE(menu, nullptr);
        user().__set_Id(kUserId);
        clubsim::structs::structGuildDetail own;
        own.GuildBase = guild(77, "Own");
        own.GuildMembers = {member(kUserId, 900, true, 2), member(2002, 500, true), member(2003, 300, true),
                            member(2004, c.applicantFans, false)};
        store().setMyGuild(own);
        ts::confirmJoinGuild::Response answered;
        auto summary = guild(77, "Own");
        // The answer reports 4 members, one more than the 3 of the stored summary. The check below
        // expects 4 after accepting and still 3 after rejecting, so the summary is taken over only
        // in the first case.
        summary.__set_CurMembers(4);
        answered.__set_GuildBase(summary);
        server().answer(76, answered);
        // Index 3 is the applicant 2004, the last entry of the list above.
        engine::Node* control = controlInRow(3);
        if (c.accept)
            menu->onAgree(control, engine::ui::TouchEventType::Ended);
        else
            menu->onReject(control, engine::ui::TouchEventType::Ended);
        EXPECT_TRUE(loadingShown());
        settle();
        ts::confirmJoinGuild::Request asked;
        ASSERT_TRUE(server().sent(76).back().decode(asked));
        EXPECT_EQ(asked.UserIdConfirm, 2004);
        EXPECT_EQ(asked.GuildId, 77);
        EXPECT_EQ(int(asked.ConfirmResult), c.accept ? 1 : 0);
        std::vector<int> order;
        for (const auto& m : store().getMyGuild().GuildMembers) {
            order.push_back(m.GuildUserBase.Id);
            // Both answers use up the request, so no unconfirmed entry may be left in the list.
            EXPECT_EQ(m.Confirmed, 1);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(int(store().getMyGuild().GuildBase.CurMembers), c.accept ? 4 : 3);
        // The own entry is found again in the edited list.
        ASSERT_NE(store().getGuildMemberSelf(), nullptr);
        // An applicant with 1000 fans moves the own entry from index 0 to 1, so whatever pointed
        // at it before the change cannot simply be kept. The role of 2 shows that it is the full
        // entry that was found.
        EXPECT_EQ(store().getGuildMemberSelf()->GuildUserBase.Id, kUserId);
        EXPECT_EQ(int(store().getGuildMemberSelf()->Role), 2);
        QuorvelLib::Director::popScene();
        settle();
        untilRunning(base());
    }
}

// The office after a change follows from the direction asked for and not from the old office. The
// second half calls each member handler with an index outside the list.
TEST_F(GuildHubTest, OfficesFollowTheRequestAndBadIndexesSendNothing) {
    struct Case {
        int role;
        bool upgrade;
        int after;
    };
    // Upgrading gives 1 and downgrading gives 0, whatever the role was. Even 2 goes to 1 on an
    // upgrade, which shows that the role is set and not counted up.
    for (const Case& c :
         {Case{2, true, 1}, Case{0, false, 0}, Case{1, true, 1}, Case{1, false, 0}, Case{0, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.role) + (c.upgrade ? " up" : " down"));
        tq::MenuUnion* menu = openHub();
        ASSERT_NE(menu, nullptr);
        clubsim::structs::structGuildDetail own;
        own.GuildBase = guild(77, "Own");
        own.GuildMembers = {member(kUserId, 900, true, 2), member(2002, 500, true, c.role)};
        store().setMyGuild(own);
        EXPECT_EQ(menu->getSelectedMemberIndex(), -1);
        server().answer(77, ts::promoteGuildManager::Response());
        // Promoting works on the chosen member, not on a control, so the index has to be set
        // before the handler runs.
        menu->setSelectedMemberIndex(1);
        if (c.upgrade)
            menu->onSetManager(nullptr);
        else
            menu->onRemoveManager(nullptr);
        settle();
        ts::promoteGuildManager::Request asked;
        ASSERT_TRUE(server().sent(77).back().decode(asked));
        EXPECT_EQ(asked.UserIdPromote, 2002);
        EXPECT_EQ(asked.GuildId, 77);
        EXPECT_EQ(int(asked.PromoteResult), c.upgrade ? 1 : 0);
        EXPECT_EQ(int(store().getMyGuild().GuildMembers[1].Role), c.after);
        // The choice is cleared after the answer; a second press cannot hit the same member by
        // accident.
        EXPECT_EQ(menu->getSelectedMemberIndex(), -1);
        QuorvelLib::Director::popScene();
        settle();
        untilRunning(base());
    }

    // No member chosen, or an index past the list: nothing sent, nothing opened, nothing edited.
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    clubsim::structs::structGuildDetail own;
    own.GuildBase = guild(77, "Own");
    own.GuildMembers = {member(kUserId, 900, true, 2)};
    store().setMyGuild(own);
    // The log still holds the requests of the cases above, so the test compares with this count
    // and not with zero.
    const size_t sent = server().sent().size();
    // The guild has one member, so 0 is the one valid index. -1 means nobody chosen, 1 lies just
    // past the end and 7 well beyond it.
    for (int index : {-1, 1, 7}) {
        SCOPED_TRACE(index);
        menu->setSelectedMemberIndex(index);
        menu->onSetManager(nullptr);
        menu->onRemoveManager(nullptr);
        menu->onUserDetail(nullptr);
        menu->onAgree(controlInRow(index), engine::ui::TouchEventType::Ended);
        menu->onReject(controlInRow(index), engine::ui::TouchEventType::Ended);
        menu->addMemberToMyUnionByIndex(index);
        menu->removeMemberFromMyUnionByIndex(index);
        menu->hidePopupDelay();
        frame();
    }
    EXPECT_EQ(server().sent().size(), sent);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(store().getMyGuild().GuildMembers.size(), 1u);
    EXPECT_FALSE(loadingShown());
}

// Checks the emblem picker at several catalogue sizes, opened straight over the base: places, late
// building of cells, moves by remote and the choice.
TEST_F(GuildHubTest, TheEmblemGridPlacesThreeCellsARow) {
    struct Case {
        int count;
        std::vector<float> rowYs;
        float inner;
    };
    // Rows are 181 apart, and the top one stands 181 below the inner height: 450 - 181 = 269 and
    // 905 - 181 = 724. Three and six emblems keep the height at 450, seven need three rows, 3 *
    // 181 = 543, and the last row then stands at 0.
    for (const Case& c : {Case{3, {269}, 450}, Case{6, {269, 88}, 450}, Case{7, {362, 181, 0}, 543},
                          Case{12, {724, 543, 362, 181}, 905}}) {
        SCOPED_TRACE(std::to_string(c.count) + " emblems");
        auto& symbols = store().getSymbolSystem().Symbols;
        symbols.clear();
        for (int id = 1; id <= c.count; ++id) {
            tq::Symbol symbol;
            symbol.__set_Id(id);
            // The picture names repeat after eight, so emblem 9 uses emblem_01 again while keeping
            // its own id.
            symbol.__set_Name(QuorvelLib::string_format("emblem_0%d", (id - 1) % 8 + 1));
            symbols[id] = symbol;
        }
        std::vector<float> places;
        // Spreads the row heights over the single cells, three to a row. Emblem 7 has index 6 and
        // so takes the third height, 0.
        for (int i = 0; i < c.count; ++i) places.push_back(c.rowYs[size_t(i / 3)]);
        auto* picker = open<tq::MenuUnionIconSet>();
        ASSERT_NE(picker, nullptr);
        EXPECT_FLOAT_EQ(list("iconGrid")->getInnerContainerSize().height, c.inner);
        // More than nine emblems do not fit the first view, so some cells must not have been built
        // yet.
        if (c.count > 9) {
            EXPECT_LT(testsupport::rowsOf(list("iconGrid"), tq::MenuUnionIconSet::kCellLayout).size(),
                      size_t(c.count));
        }
        for (size_t row = 0; row < c.rowYs.size(); ++row) press(Key::Down);  // the grid follows
        std::vector<engine::Node*> cells =
            testsupport::rowsOf(list("iconGrid"), tq::MenuUnionIconSet::kCellLayout);
        ASSERT_EQ(cells.size(), size_t(c.count));
        for (engine::Node* cell : cells) {
            const int i = cell->getTag() - 1;
            // The columns stand at 9, 209 and 409, chosen by the remainder of the index divided by
            // three.
            EXPECT_FLOAT_EQ(cell->getPositionX(), 9.0f + float(i % 3) * 200.0f) << cell->getTag();
            EXPECT_FLOAT_EQ(cell->getPositionY(), places[size_t(i)]) << cell->getTag();
        }
        // Left and right move along a row.
        for (size_t row = 0; row < c.rowYs.size(); ++row) press(Key::Up);
        EXPECT_EQ(focusName(), "1");
        press(Key::Right);
        EXPECT_EQ(focusName(), "2");
        press(Key::Right);
        EXPECT_EQ(focusName(), "3");
        press(Key::Left);
        EXPECT_EQ(focusName(), "2");
        if (c.count == 7) picture("guild-emblems");
        // A choice over a screen that is no guild hub only closes the picker.
        press(Key::Enter);
        untilRunning(base());
        EXPECT_EQ(top(), base());
    }

    // An empty catalogue: an empty grid, Back leaves.
    store().getSymbolSystem().Symbols.clear();
    auto* empty = open<tq::MenuUnionIconSet>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(list("iconGrid")->getChildrenCount(), 0u);
    // With no cell to focus, neither key may do anything; the picker must stay open until Back.
    press(Key::Down);
    press(Key::Enter);
    EXPECT_EQ(top(), empty);
    press(Key::Back);
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// Walks through the hub by keys alone. A control that cannot be reached this way would be out of
// use for someone with a remote.
TEST_F(GuildHubTest, TheRemoteReachesEveryControlOfEachPage) {
    tq::MenuUnion* menu = openHub();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(focusName(), "tabSearch");
    press(Key::Down);
    EXPECT_EQ(focusName(), "tabCreate");
    press(Key::Down);
    EXPECT_EQ(focusName(), "tabRecommend");
    press(Key::Up);
    press(Key::Up);
    EXPECT_EQ(focusName(), "tabSearch");

    // The search page: its button first, then the field, then the rows.
    server().answer(71, listOf({guild(40, "Dock Union"), guild(41, "Dock Two")}));
    press(Key::Enter);
    EXPECT_EQ(focusName(), "btnSearch");
    press(Key::Left);
    EXPECT_EQ(focusName(), "edtSearch");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnSearch");
    type("edtSearch", "Dock");
    press(Key::Enter);
    settle();
    frame();
    press(Key::Down);
    EXPECT_EQ(focusName(), "40");
    press(Key::Down);
    EXPECT_EQ(focusName(), "41");
    picture("guild-hub-search-focus");
    // Left leaves the rows for the tabs from any depth, and Right returns to the row that was
    // left, 41, not to the top one.
    press(Key::Left);  // back to the tabs
    EXPECT_EQ(focusName(), "tabSearch");
    press(Key::Right);
    EXPECT_EQ(focusName(), "41");
    press(Key::Left);

    // The founding page.
    press(Key::Down);
    // Enter opens the page but leaves the focus on the tab, unlike the search page, where it moves
    // straight to the button.
    press(Key::Enter);
    EXPECT_EQ(focusName(), "tabCreate");
    press(Key::Right);
    EXPECT_EQ(focusName(), "edtName");
    // Down to the founding button and up again. On the way back Up from the emblem goes to
    // onIncLimit, the right button of the pair, so the right column is followed until Left is
    // pressed.
    const std::vector<std::pair<Key, const char*>> road = {
        {Key::Down, "edtDesc"},     {Key::Down, "onPrevMode"}, {Key::Right, "onNextMode"},
        {Key::Down, "onIncFans"},   {Key::Left, "onDecFans"},  {Key::Down, "onDecLimit"},
        {Key::Right, "onIncLimit"}, {Key::Down, "onIcon"},     {Key::Down, "onCreateUion"},
        {Key::Up, "onIcon"},        {Key::Up, "onIncLimit"},   {Key::Up, "onIncFans"},
        {Key::Up, "onNextMode"},    {Key::Left, "onPrevMode"}, {Key::Up, "edtDesc"},
        {Key::Up, "edtName"},
    };
    // One chain of moves: each entry starts where the one before ended, so a single wrong step
    // makes the following ones fail too.
    for (const auto& [key, name] : road) {
        press(key);
        EXPECT_EQ(focusName(), name);
    }
    picture("guild-hub-found");
    press(Key::Left);
    EXPECT_EQ(focusName(), "tabCreate");

    // The recommended page: its first row takes the focus.
    server().answer(71, listOf({guild(30, "Quay"), guild(31, "Mill")}));
    press(Key::Down);
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(focusName(), "30");
    press(Key::Down);
    EXPECT_EQ(focusName(), "31");
    picture("guild-hub-recommended");
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUnionMembers));
    settle();
    press(Key::Back);
    untilRunning(menu);
    press(Key::Back);
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// Against the stand-in's world: a club without a guild opens the hub as the dialog answer does,
// finds the world's guilds, looks at one and a member of it, joins a guild of join mode 0 and is
// back on the hub; the server keeps it over a restart.
class GuildHubStandInTest : public storytest::StandInStoryTest {};

// Follows one club through the screens from the first look at the recommended guilds to the guild
// cup, with the world restarted halfway while the hub stays open.
TEST_F(GuildHubStandInTest, AClubFindsJoinsAndKeepsAWorldGuild) {
    const NewClub club = createClub("guild-hub-player");
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    loadUserGameData();
    // The founding cost and the limits of the form come from the server here, not from the values
    // the scripted fixture sets.
    store().setGlobalVals(fetchGlobalVals().GlobalVals);
    ts::getGuildDetail::Request own;
    own.__set_UserId(club.userId);
    own.__set_GuildId(-1);
    EXPECT_EQ(serve<70>(own).Result, 1);

    auto* asking = open<testsupport::HarnessBase>();
    ASSERT_NE(asking, nullptr);
    asking->SolveConfirmDialogResult(0, 50, 0);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuUnion*>(top()) != nullptr; }));
    auto* menu = dynamic_cast<tq::MenuUnion*>(top());
    untilRunning(menu);
    ASSERT_TRUE(tap("tabRecommend"));
    settle();
    frame();
    // A new club may join the open guild without a fans floor; the closed one and those asking for
    // more fans than it has are not recommended.
    EXPECT_EQ(menu->getRecommended().count(3001), 1u);
    EXPECT_EQ(menu->getRecommended().count(3003), 0u);
    EXPECT_EQ(menu->getRecommended().count(3004), 0u);
    std::vector<engine::Node*> listed = testsupport::rowsOf(
        tq::seek<engine::ui::ScrollView>(menu->getRootNode(), "recommendGrid"), tq::MenuUnion::kRowLayout);
    engine::Node* dock = nullptr;
    // The world may list several guilds, so the row is picked by the guild id in its tag.
    for (engine::Node* row : listed)
        if (row->getTag() == 3001) dock = row;
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(textOf("unionName", dock), "Dock Union");
    picture("guild-hub-world");

    ASSERT_TRUE(tap(tq::seek<engine::Node>(dock, "onUnionDetail")));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuUnionMembers*>(top()) != nullptr; }));
    auto* home = dynamic_cast<tq::MenuUnionMembers*>(top());
    untilRunning(home);
    settle();
    frame();
    EXPECT_EQ(textOf("unionName"), "Dock Union");
    std::vector<engine::Node*> members =
        testsupport::rowsOf(tq::seek<engine::ui::ScrollView>(home->getRootNode(), "memberGrid"),
                            tq::MenuUnionMembers::kRowLayout);
    ASSERT_FALSE(members.empty());
    // Requests for a club's brief may already have been sent before this point, so the test looks
    // for exactly one more, not for a fixed total.
    const size_t briefs = server().count(82);
    ASSERT_TRUE(tap(tq::seek<engine::Node>(members.front(), "onDetail")));
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    settle();
    EXPECT_EQ(server().count(82), briefs + 1);
    press(Key::Back);
    untilRunning(home);

    ASSERT_TRUE(tap("btnJoinUnion"));
    settle();
    // The guild home closes on joining because the hub lies below it, so the test waits for the
    // hub and not for the page.
    untilRunning(menu);
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(store().getIsInGuild());
    EXPECT_EQ(store().getMyGuild().GuildBase.Id, 3001);

    startWorld();
    const ts::getGuildDetail::Response after = serve<70>(own);
    EXPECT_EQ(after.Result, 0);
    EXPECT_EQ(after.GuildDetail.GuildBase.Id, 3001);
    // Found again by a search, its home shows it as the club's own.
    ASSERT_TRUE(tap("tabSearch"));
    // The text has blanks around it and a small first letter. It must still find "Dock Union", so
    // the blanks are cut and upper and lower case do not matter.
    dynamic_cast<engine::ui::TextField*>(find("edtSearch"))->setString(" dock ");
    ASSERT_TRUE(tap("btnSearch"));
    settle();
    frame();
    std::vector<engine::Node*> found = testsupport::rowsOf(
        tq::seek<engine::ui::ScrollView>(menu->getRootNode(), "uionGrid"), tq::MenuUnion::kRowLayout);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(tap(tq::seek<engine::Node>(found.front(), "onUnionDetail")));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuUnionMembers*>(top()) != nullptr; }));
    // A new guild home, not the one that closed after the join. It is kept to tell below whether
    // the cup entry has left it.
    QuorvelLib::Scene* again = top();
    untilRunning(again);
    settle();
    frame();
    EXPECT_TRUE(seen("joined"));
    // The world's guild cup is entered at its state: a guild cup screen opens.
    ASSERT_TRUE(tap("btnVote"));
    settle();
    untilRunning(top());
    // The state of the world's cup is not fixed here, so either cup screen will do, as long as the
    // guild home is no longer on top.
    EXPECT_NE(top(), again);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuGuildChampionship) ||
                topIs(tq::ScreenType::MenuGuildChampionshipFlow));
    ts::getChampionshipStateTime::Request asked;
    ASSERT_TRUE(server().sent(57).back().decode(asked));
    EXPECT_EQ(asked.ChampionshipInstanceId, 504);
}

// Founds a guild through the hub, then uses direct requests from two clubs to check the server's
// rules: unique names, applications, and what each role may do.
TEST_F(GuildHubStandInTest, FoundingSpendsTheCoinsAndMakesTheClubTheOwner) {
    const NewClub club = createClub("guild-founder");
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    loadUserGameData();
    store().setGlobalVals(fetchGlobalVals().GlobalVals);
    // Both numbers are read before founding, so the check afterwards holds for whatever the server
    // gives a new club and charges for a guild.
    const int coins = user().SoftMoney;
    const int cost = store().getGlobalVals().CreateGuildSoftCost;
    ASSERT_GT(cost, 0);
    ASSERT_GE(coins, cost);

    auto* asking = open<testsupport::HarnessBase>();
    ASSERT_NE(asking, nullptr);
    asking->SolveConfirmDialogResult(0, 50, 0);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuUnion*>(top()) != nullptr; }));
    auto* menu = dynamic_cast<tq::MenuUnion*>(top());
    untilRunning(menu);
    ASSERT_TRUE(tap("tabCreate"));
    dynamic_cast<engine::ui::TextField*>(find("edtName"))->setString("Quay Founders");
    // One step sets join mode 1, so the second club's request to join below must wait for the
    // owner instead of being granted at once.
    ASSERT_TRUE(tap("onNextMode"));
    ASSERT_TRUE(tap("onCreateUion"));
    settle();
    ASSERT_TRUE(store().getIsInGuild());
    const clubsim::structs::structGuildDetail& mine = store().getMyGuild();
    EXPECT_EQ(mine.GuildBase.Name, "Quay Founders");
    EXPECT_EQ(int(mine.GuildBase.ConfirmMethod), 1);
    ASSERT_NE(store().getGuildMemberSelf(), nullptr);
    EXPECT_EQ(int(store().getGuildMemberSelf()->Role), 2);
    // The client takes the cost off its own purse; the same sum is read from the restarted server
    // below, so the two must agree.
    EXPECT_EQ(user().SoftMoney, coins - cost);

    // The server kept the coins and the guild; the same name is refused.
    startWorld();
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins - cost);
    ts::getGuildDetail::Request own;
    own.__set_UserId(club.userId);
    own.__set_GuildId(-1);
    EXPECT_EQ(serve<70>(own).GuildDetail.GuildBase.Name, "Quay Founders");
    const NewClub second = createClub("guild-founder-two");
    ASSERT_NO_FATAL_FAILURE(logInClub(second));
    ts::createGuild::Request again;
    again.__set_UserId(second.userId);
    // Differs from the founded name in its capitals and a blank at the end, and must still count
    // as the same name.
    again.NewGuildBase.__set_Name("quay founders ");
    EXPECT_LT(serve<72>(again).Result, 0);
    // It finds the new guild by a search and applies (join mode 1); the owner accepts it.
    ts::getGuildList::Request search;
    search.__set_UserId(second.userId);
    search.__set_GuildListType(ts::getGuildList::GUILD_LIST_TYPE::GLT_SEARCH);
    search.__set_SearchString("Founders");
    const ts::getGuildList::Response listed = serve<71>(search);
    ASSERT_EQ(listed.GuildsDic.size(), 1u);
    // The server gave the new guild its id, so it is read from the search result.
    const int guildId = listed.GuildsDic.begin()->first;
    ts::joinGuild::Request join;
    join.__set_UserId(second.userId);
    join.__set_GuildId(guildId);
    // Result 1: the application is noted, but the club is not a member yet.
    EXPECT_EQ(serve<74>(join).Result, 1);
    // The login changes with whoever sends the next requests; accepting and promoting are sent as
    // the owner.
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    ts::confirmJoinGuild::Request accept;
    accept.__set_UserId(club.userId);
    accept.__set_UserIdConfirm(second.userId);
    accept.__set_GuildId(guildId);
    accept.__set_ConfirmResult(ts::confirmJoinGuild::CONFIRM_RESULT::ACCEPT);
    const ts::confirmJoinGuild::Response accepted = serve<76>(accept);
    EXPECT_EQ(accepted.Result, 0);
    EXPECT_EQ(int(accepted.GuildBase.CurMembers), 2);
    ts::promoteGuildManager::Request promote;
    promote.__set_UserId(club.userId);
    promote.__set_UserIdPromote(second.userId);
    promote.__set_GuildId(guildId);
    promote.__set_PromoteResult(ts::promoteGuildManager::PROMOTE_RESULT::UPGRADE);
    EXPECT_EQ(serve<77>(promote).Result, 0);
    const ts::getGuildDetail::Response detail = serve<70>(own);
    // Starts at -1, which is no role, so a member missing from the list fails the check instead of
    // passing for an ordinary one.
    int managerRole = -1;
    for (const auto& m : detail.GuildDetail.GuildMembers)
        if (m.GuildUserBase.Id == second.userId) managerRole = m.Role;
    EXPECT_EQ(managerRole, 1);
    // A manager cannot name managers.
    ASSERT_NO_FATAL_FAILURE(logInClub(second));
    // The promotion is sent again with the two clubs swapped; only the sender's role has changed
    // in meaning, so the refusal comes from a manager asking.
    promote.__set_UserId(second.userId);
    promote.__set_UserIdPromote(club.userId);
    EXPECT_LT(serve<77>(promote).Result, 0);
    // Only the owner chooses the guild team's formation, one of the configuration's.
    ts::voteGuildFormation::Request vote;
    vote.__set_UserId(second.userId);
    vote.__set_GuildId(guildId);
    // Formation 2 is the one the owner gets accepted further down, so the refusal here must be due
    // to the sender and not to the formation.
    vote.__set_FormationId(2);
    EXPECT_LT(serve<78>(vote).Result, 0);
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    vote.__set_UserId(club.userId);
    // Now the sender is right and the formation is not: 999 is an id the configuration does not
    // have.
    vote.__set_FormationId(999);
    EXPECT_LT(serve<78>(vote).Result, 0);
    vote.__set_FormationId(2);
    EXPECT_EQ(serve<78>(vote).Result, 0);
    const ts::getGuildDetail::Response voted = serve<70>(own);
    // The choice has to reach both the guild's summary and its team, since the two records each
    // hold a formation id.
    EXPECT_EQ(voted.GuildDetail.GuildBase.FormationId, 2);
    EXPECT_EQ(voted.GuildDetail.GuildTeam.CurrentFormationId, 2);
}

}  // namespace
