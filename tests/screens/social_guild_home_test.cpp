// The guild home: the own guild from the state store and a guild from outside (70), the member
// rows, joining by the answer's result and the screen below, leaving, the guild cup entry, and
// the road against the stand-in's world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/TextManager.h"
#include "getChampionshipStateTime_types.h"
#include "getChampionships_types.h"
#include "getGuildDetail_types.h"
#include "joinGuild_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "quitGuild_types.h"
#include "createGuild_types.h"
#include "framework/StringUtils.h"
#include "setGuildTeamLeader_types.h"
#include "screens/social/MenuUnionFormation.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/social/MenuUnionMembers.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

// Builds one member entry. Level and fans follow from the id, so member 2001 has level 1 (2001 %
// 50) and 20010 fans. The role is cast from a plain int, so a case can name it by number. An entry
// with confirmed false stands for a join request that still waits.
clubsim::structs::structGuildMember member(int id, const std::string& name, bool confirmed, int role = 0) {
    clubsim::structs::structGuildMember entry;
    entry.GuildUserBase.__set_Id(id);
    entry.GuildUserBase.__set_Name(name);
    entry.GuildUserBase.__set_Level(int16_t(id % 50));
    entry.GuildUserBase.__set_Fans(id * 10);
    entry.__set_Role(clubsim::structs::GUILD_ROLE::type(role));
    entry.__set_Confirmed(confirmed ? 1 : 0);
    entry.__set_FavoriteFormation(1);
    return entry;
}

// Wraps the given members in a guild with fixed page values, so the tests can compare labels with
// constants such as "5200" fans or rank "4". Only the id and the member list differ between
// callers; the name stays the same for every id, so ids, not names, tell two guilds apart.
clubsim::structs::structGuildDetail guildOf(int id,
                                            std::vector<clubsim::structs::structGuildMember> members) {
    clubsim::structs::structGuildDetail guild;
    guild.GuildBase.__set_Id(id);
    guild.GuildBase.__set_Name("Dock Union");
    guild.GuildBase.__set_Brief("Friendly clubs from the harbour.");
    guild.GuildBase.__set_Ranking(4);
    // The count covers the whole list passed in, unconfirmed entries included, and is narrowed to
    // int8_t, so a list must stay below 128 entries for the number to hold.
    guild.GuildBase.__set_CurMembers(int8_t(members.size()));
    guild.GuildBase.__set_MaxMembers(30);
    guild.GuildBase.__set_Fans(5200);
    guild.GuildBase.__set_ConfirmMethod(1);
    guild.GuildBase.__set_MinFans(300);
    // State 1 is the value for a guild with no application of ours waiting; the test of the
    // outside page changes it to 0 to get the waiting mark.
    guild.GuildBase.__set_State(1);
    guild.__set_GuildMembers(members);
    return guild;
}

// Fixture for the guild home with a scripted server. It offers the two ways into the screen, which
// differ in where the guild comes from: the store for the own guild, an answer to 70 for another
// one.
class GuildHomeTest : public testsupport::ScreenTest {
protected:
    // As the main menu opens the own guild.
    tq::MenuUnionMembers* openOwn(const clubsim::structs::structGuildDetail& guild) {
        // The store is filled before the screen opens, because the own page is drawn from it
        // without a request. The flag on the screen itself is set in the callback given to open.
        store().setIsInGuild(true);
        store().setMyGuild(guild);
        return open<tq::MenuUnionMembers>([](tq::MenuUnionMembers* home) { home->setIsInUnion(true); });
    }
    // As the hub and the leaderboards open another guild.
    tq::MenuUnionMembers* openOther(int guildId) {
        // The screen takes the id of the guild to ask for from the store, so it has to be there
        // before the push. An answer to 70 should be queued by the caller before this call as
        // well.
        store().setCurGuildId(guildId);
        EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUnionMembers));
        auto* home = dynamic_cast<tq::MenuUnionMembers*>(top());
        // The wait is skipped when another screen is on top; the null pointer then goes back to
        // the caller, whose ASSERT_NE ends the test.
        if (home) untilRunning(home);
        return home;
    }
    // Puts a guild into an answer to 70 and leaves the other fields of the answer at their
    // defaults. It is static because it needs nothing from the fixture.
    static ts::getGuildDetail::Response detail(const clubsim::structs::structGuildDetail& guild) {
        ts::getGuildDetail::Response answer;
        answer.__set_GuildDetail(guild);
        return answer;
    }
    // Every screen above the harness's base closed, one a frame.
    void backToBase() {
        // The bound of 20 pops keeps a screen that refuses to close from hanging the test. Each
        // pop gets a frame of its own, so top() is read again only after the scene change had a
        // chance to take effect.
        for (int tries = 0; tries < 20 && top() != base(); ++tries) {
            QuorvelLib::Director::popScene();
            frame();
        }
        untilRunning(base());
    }
    engine::ui::ScrollView* grid() const {
        // The search starts at the top screen, so this finds the member list only while the guild
        // home is on top and must not be called with a dialog or a detail screen above it.
        return tq::seek<engine::ui::ScrollView>(top()->getRootNode(), "memberGrid");
    }
    std::vector<engine::Node*> memberRows() const {
        return testsupport::rowsOf(grid(), tq::MenuUnionMembers::kRowLayout);
    }
};

// Runs the screen twice in one test: first with the own guild, which must be complete after one
// frame with no request sent, then from outside, where the answer is held back to see the page
// before it arrives.
TEST_F(GuildHomeTest, TheOwnGuildShowsAtOnceAndAnotherAfterItsDetail) {
    const auto guild = guildOf(77, {member(2001, "Quayside Town", true, 2), member(kUserId, "Us", true)});
    ASSERT_NE(openOwn(guild), nullptr);
    frame();
    // No answer for 70 was queued either; the page must come from the store alone.
    EXPECT_EQ(server().count(70), 0u);
    EXPECT_TRUE(shown("joined"));
    EXPECT_TRUE(seenText("Dock Union"));
    // The two members passed to guildOf over its fixed maximum of 30.
    EXPECT_EQ(textOf("unionMember"), "2/30");
    EXPECT_EQ(textOf("unionRank"), "4");
    EXPECT_EQ(textOf("unionFans"), "5200");
    // Text 472 belongs to join mode 1, the ConfirmMethod that guildOf sets; mode 0 shows 471, as
    // the story test further down expects.
    EXPECT_EQ(textOf("state"), text(472));
    EXPECT_EQ(textOf("minFans"), "300");
    EXPECT_TRUE(seen("btn_exitlianmeng"));
    EXPECT_TRUE(seen("btn_lianmengzhenxing"));
    EXPECT_TRUE(seen("btnVote"));
    EXPECT_FALSE(seen("btnJoinUnion"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("guild-home-own");
    press(Key::Back);
    untilRunning(base());

    // Outside: 70 for the current guild id, no loading panel, the page filled by the answer.
    store().setIsInGuild(false);
    auto other = guildOf(88, {member(2002, "Pier Rangers", true)});
    other.GuildBase.__set_State(0);  // our application waits
    // The answer is held, not sent at once, so the test can check that the request went out and
    // that no loading panel covers the page while the reply is pending.
    server().answerHeld(70, detail(other));
    ASSERT_NE(openOther(88), nullptr);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_FALSE(loadingShown());
    ts::getGuildDetail::Request request;
    ASSERT_TRUE(server().sent(70).front().decode(request));
    EXPECT_EQ(request.GuildId, 88);
    // Until here the page has no detail. Releasing the answer and settling lets it be applied; the
    // checks below would otherwise read an unfilled page.
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_FALSE(shown("joined"));
    // State 0 in the answer turns the join button into the mark for a waiting application, so the
    // club cannot apply twice from this page.
    EXPECT_TRUE(seen("applyed"));
    EXPECT_FALSE(shown("btnJoinUnion"));
    EXPECT_EQ(textOf("unionName"), "Dock Union");
}

// Opens the own guild with mixed lists and checks that a waiting request takes neither a row nor a
// number, while the rows keep pointing at the right entry of the full list.
TEST_F(GuildHomeTest, MembersGetRowsNumberedOverConfirmedMembersOnly) {
    // The heights in ys are listed by position among the confirmed members, top row first, so
    // their count is also the number of rows expected.
    struct Case {
        std::vector<clubsim::structs::structGuildMember> members;
        std::vector<float> ys;
    };
    // Rows stand 130 apart. One or two rows start at 190, so the second stands at 60; with three
    // the top moves up to 390 and the last one stands at 130. The unconfirmed entry comes first in
    // one case and in the middle in another, so an index into the full list cannot pass for a row
    // number.
    const Case cases[] = {
        {{member(2001, "A", true)}, {190}},
        {{member(2009, "request", false), member(2001, "A", true), member(2002, "B", true)}, {190, 60}},
        {{member(2001, "A", true), member(2009, "request", false), member(2002, "B", true),
          member(2003, "C", true)},
         {390, 260, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ys.size()) + " members");
        ASSERT_NE(openOwn(guildOf(77, c.members)), nullptr);
        // Scrolling through the whole grid first lets rows outside the starting view be built too;
        // the count below would otherwise depend on the size of the view.
        testsupport::scrollThrough(grid());
        std::vector<engine::Node*> shownRows = memberRows();
        ASSERT_EQ(shownRows.size(), c.ys.size());
        std::vector<std::string> confirmedNames;
        for (const auto& m : c.members)
            if (m.Confirmed) confirmedNames.push_back(m.GuildUserBase.Name);
        for (engine::Node* row : shownRows) {
            // The row's tag is the index in the full member list, requests included. In the second
            // case the rows carry tags 1 and 2, although they are numbered "1." and "2.": tag 1
            // gives member A, who is first among the confirmed names, so n is 0 and the row stands
            // at 190.
            const auto& m = c.members[size_t(row->getTag())];
            // The position is looked up by name, so the names inside one case must differ.
            const size_t n =
                size_t(std::find(confirmedNames.begin(), confirmedNames.end(), m.GuildUserBase.Name) -
                       confirmedNames.begin());
            EXPECT_EQ(textOf("No", row), std::to_string(n + 1) + ".");
            EXPECT_FLOAT_EQ(row->getPosition().y, c.ys[n]);
            EXPECT_EQ(textOf("name", row), m.GuildUserBase.Name);
        }
        // The second row opens its member's detail.
        if (shownRows.size() >= 2) {
            // The row is found by its label, not by its place in shownRows, so the test does not
            // rest on the order in which rows were built.
            engine::Node* second = nullptr;
            for (engine::Node* row : shownRows)
                if (textOf("No", row) == "2.") second = row;
            ASSERT_NE(second, nullptr);
            ASSERT_TRUE(tap(tq::seek<engine::Node>(second, "onDetail")));
            untilRunning(top());
            EXPECT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
            // B is the second confirmed member in both cases that reach this point, though its
            // index in the full list is 2 each time and not 1.
            EXPECT_EQ(store().getCurUserBrief().Name, "B");
            settle();
            press(Key::Back);
        }
        // With two or more rows the Back above closed the member's detail, with one row nothing
        // was opened; in both cases the guild home is on top now and one more Back leaves it.
        untilRunning(top());
        press(Key::Back);
        untilRunning(base());
    }
}

// Checks the three outcomes of a join: a direct join over the hub closes the page, a direct join
// from elsewhere turns it into the own guild's page, and an application leaves the club without a
// guild.
TEST_F(GuildHomeTest, JoiningFollowsTheResultAndTheScreenBelow) {
    // Result 0 means joined and 1 means the application waits. The field hubBelow tells whether a
    // hub is pushed under the guild home before it opens.
    struct Case {
        const char* name;
        int result;
        bool hubBelow;
    };
    for (const Case c : {Case{"joined over the hub", 0, true}, Case{"joined from elsewhere", 0, false},
                         Case{"applied", 1, false}}) {
        SCOPED_TRACE(c.name);
        // A case that joined leaves the flag set, and the next one needs a club without a guild
        // again.
        store().setIsInGuild(false);
        QuorvelLib::Scene* hub = nullptr;
        if (c.hubBelow) {
            ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUnion));
            hub = top();
            untilRunning(hub);
        }
        // Queued before openOther, since opening the screen is what sends the 70.
        server().answer(70, detail(guildOf(88, {member(2002, "Pier Rangers", true)})));
        tq::MenuUnionMembers* home = openOther(88);
        ASSERT_NE(home, nullptr);
        settle();
        ts::joinGuild::Response joined;
        joined.__set_Result(int8_t(c.result));
        // The guild comes along only when the club is in at once. It holds one member more than
        // the detail shown before, so the page can be seen to use the new record.
        if (c.result == 0)
            joined.__set_GuildDetail(
                guildOf(88, {member(2002, "Pier Rangers", true), member(kUserId, "Us", true)}));
        server().answer(74, joined);
        ASSERT_TRUE(tap("btnJoinUnion"));
        settle();
        frame();
        ts::joinGuild::Request request;
        // The server's log grows over the cases, so the latest 74 is read, not the first.
        ASSERT_TRUE(server().sent(74).back().decode(request));
        EXPECT_EQ(request.GuildId, 88);
        if (c.result == 1) {
            EXPECT_TRUE(seen("applyed"));
            EXPECT_FALSE(shown("btnJoinUnion"));
            EXPECT_FALSE(store().getIsInGuild());
        } else {
            EXPECT_TRUE(store().getIsInGuild());
            EXPECT_EQ(store().getMyGuild().GuildBase.Id, 88);
            if (c.hubBelow) {
                // The guild home closes itself here and the hub is the same scene that was pushed
                // at the start, not a new one.
                untilRunning(hub);
                EXPECT_EQ(top(), hub);
            } else {
                EXPECT_EQ(top(), home);
                EXPECT_TRUE(seen("joined"));
                // Two rows prove that the list was rebuilt from the join answer: the detail
                // fetched on opening had a single member.
                EXPECT_EQ(memberRows().size(), 2u);
            }
        }
        backToBase();
    }
}

// The exit button only opens a question; the request goes out after Enter confirms it, and the
// answer both clears the membership and closes the page.
TEST_F(GuildHomeTest, LeavingAsksFirstThenQuitsAndCloses) {
    ASSERT_NE(openOwn(guildOf(77, {member(kUserId, "Us", true)})), nullptr);
    // The request below must name this user as the one who quits, so the id has to be set before
    // the button is pressed.
    user().__set_Id(kUserId);
    ASSERT_TRUE(tap("btn_exitlianmeng"));
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogTitle(), text(975));
    EXPECT_EQ(dialogMessage(), text(1556));
    server().answer(75, ts::quitGuild::Response());
    press(Key::Enter);
    settle();
    untilRunning(base());
    EXPECT_EQ(top(), base());
    EXPECT_FALSE(store().getIsInGuild());
    ts::quitGuild::Request request;
    ASSERT_TRUE(server().sent(75).front().decode(request));
    EXPECT_EQ(request.UserIdQuit, kUserId);
    EXPECT_EQ(request.GuildId, 77);
}

// The entry works in two requests: 56 lists the cups of the guild, and 57 asks for the state of
// one of them, which decides the screen that opens.
TEST_F(GuildHomeTest, TheGuildCupEntryFollowsTheCupsState) {
    struct Case {
        const char* name;
        bool noCup;
        int state;
    };
    // State 0 opens the sign-up screen over the home, 5 opens the flow screen, 13 leaves the home
    // on top and 14 ends in a dialog. Without a cup the state is not used and a dialog appears
    // after the first answer.
    for (const Case c : {Case{"no cup", true, 0}, Case{"sign-up", false, 0}, Case{"in progress", false, 5},
                         Case{"between rounds", false, 13}, Case{"invalid", false, 14}}) {
        SCOPED_TRACE(c.name);
        tq::MenuUnionMembers* home = openOwn(guildOf(77, {member(kUserId, "Us", true)}));
        ASSERT_NE(home, nullptr);
        ts::getChampionships::Response cups;
        if (!c.noCup) {
            // Two cups are offered, 9 and 12, so the check below on ChampionshipInstanceId shows
            // that the one with the lower id is asked about.
            clubsim::structs::Championship cup;
            cup.__set_Id(9);
            cups.Championships[9] = cup;
            clubsim::structs::Championship later;
            later.__set_Id(12);
            cups.Championships[12] = later;
        }
        server().answer(56, cups);
        ts::getChampionshipStateTime::Response state;
        state.__set_CurrentState(clubsim::structs::Chshp_State::type(c.state));
        // Without a cup no 57 may be sent, so no answer is queued for it.
        if (!c.noCup) server().answer(57, state);
        ASSERT_TRUE(tap("btnVote"));
        settle();
        untilRunning(top());
        ts::getChampionships::Request asked;
        ASSERT_TRUE(server().sent(56).back().decode(asked));
        EXPECT_EQ(asked.GuildId, 77);
        EXPECT_EQ(int(asked.getType), 1);
        if (c.noCup) {
            EXPECT_EQ(dialogTitle(), text(153));
            EXPECT_EQ(dialogMessage(), text(154));
            EXPECT_EQ(server().count(57), 0u);
        } else {
            ts::getChampionshipStateTime::Request stateAsked;
            ASSERT_TRUE(server().sent(57).back().decode(stateAsked));
            EXPECT_EQ(stateAsked.ChampionshipInstanceId, 9);
            if (c.state == 0) {
                EXPECT_TRUE(topIs(tq::ScreenType::MenuGuildChampionship));
                // The parent tells how the screen was put in place: the sign-up screen stands over
                // the home, while the flow screen has the harness's base as its parent.
                EXPECT_EQ(top()->getParentScene(), home);
            } else if (c.state == 5) {
                EXPECT_TRUE(topIs(tq::ScreenType::MenuGuildChampionshipFlow));
                EXPECT_EQ(top()->getParentScene(), base());
            } else if (c.state == 13) {
                EXPECT_EQ(top(), home);
            } else {
                EXPECT_EQ(dialogTitle(), text(99));
                EXPECT_EQ(dialogMessage(), text(98));
            }
        }
        backToBase();
    }
}

// Against the stand-in's world: a club without a guild opens a world guild's home as the
// leaderboards do, looks at a member, joins (join mode 0), and after a restart the server still
// answers that guild as the club's own.
class GuildHomeStandInTest : public storytest::StandInStoryTest {};

// Mixes screens with direct requests through serve, so what the client shows can be compared with
// what the world itself answers.
TEST_F(GuildHomeStandInTest, AClubJoinsAWorldGuildAndTheServerKeepsItOverARestart) {
    const NewClub club = createClub("guild-player");
    // A fatal assertion inside a helper returns from that helper alone; this wrapper carries the
    // failure up and stops the test here.
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    loadUserGameData();
    ts::getGuildDetail::Request own;
    own.__set_UserId(club.userId);
    // A guild id of -1 asks for the user's own guild. Result 1 says there is none; the same
    // request is sent again after the restart and must then give 0.
    own.__set_GuildId(-1);
    EXPECT_EQ(serve<70>(own).Result, 1);

    store().setCurGuildId(3001);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUnionMembers));
    auto* home = dynamic_cast<tq::MenuUnionMembers*>(top());
    ASSERT_NE(home, nullptr);
    untilRunning(home);
    settle();
    frame();
    EXPECT_EQ(textOf("unionName"), "Dock Union");
    EXPECT_EQ(textOf("state"), text(471));
    EXPECT_FALSE(shown("joined"));
    std::vector<engine::Node*> rows =
        testsupport::rowsOf(tq::seek<engine::ui::ScrollView>(home->getRootNode(), "memberGrid"),
                            tq::MenuUnionMembers::kRowLayout);
    // Two members before the join; the label must read "3/30" after it, so this number is the
    // starting point for that check.
    ASSERT_EQ(rows.size(), 2u);
    // A member's detail shows the world's line-up of that club.
    ASSERT_TRUE(tap(tq::seek<engine::Node>(rows.front(), "onDetail")));
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    settle();
    frame();
    EXPECT_EQ(textOf("unionName"), "Dock Union");
    EXPECT_EQ(find("realCardLayer")->getChildrenCount(), 11u);
    press(Key::Back);
    untilRunning(home);

    ASSERT_TRUE(tap("btnJoinUnion"));
    settle();
    frame();
    EXPECT_TRUE(store().getIsInGuild());
    EXPECT_TRUE(seen("joined"));
    EXPECT_EQ(textOf("unionMember"), "3/30");
    EXPECT_FALSE(seen("btnJoinUnion"));
    EXPECT_TRUE(seen("btn_exitlianmeng"));
    picture("guild-home-joined");

    // Starting the world again drops what it held only in memory; the guild in the next answer
    // must have been stored.
    startWorld();
    const ts::getGuildDetail::Response after = serve<70>(own);
    EXPECT_EQ(after.Result, 0);
    EXPECT_EQ(after.GuildDetail.GuildBase.Id, 3001);
    // Joining a second guild is refused while in one.
    ts::joinGuild::Request again;
    // The id is another world guild, 3002. A refusal is a negative Result, which differs from the
    // positive 1 of a waiting application.
    again.__set_UserId(club.userId);
    again.__set_GuildId(3002);
    EXPECT_LT(serve<74>(again).Result, 0);
}

// A new club founds a guild and, as its owner, chooses the guild team's captain: the guild home
// as the main menu opens it, the remote on to the formation view, the captain choice (which no
// widget starts: the view's own operation), the remote through the picker of the guild team's
// cards; the server keeps the captain and answers it after a restart.
TEST_F(GuildHomeStandInTest, TheOwnerChoosesTheGuildTeamsCaptainByRemoteAndTheServerKeepsIt) {
    const NewClub club = createClub("guild-owner");
    ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club));
    ts::createGuild::Request found;
    found.__set_UserId(club.userId);
    clubsim::structs::structGuildBase base;
    base.__set_Name("Harbour Captains");
    found.__set_NewGuildBase(base);
    ASSERT_EQ(serve<72>(found).Result, 0);
    ts::getGuildDetail::Request own;
    own.__set_UserId(club.userId);
    own.__set_GuildId(-1);
    const ts::getGuildDetail::Response mine = serve<70>(own);
    ASSERT_EQ(mine.Result, 0);
    // A reference into mine, which therefore has to live to the end of the test. It keeps the
    // state before the choice, since the store gets its own guild record.
    const auto& team = mine.GuildDetail.GuildTeam;
    // The count is checked first because at() throws when the current formation has no entry.
    // Captain -1 means none has been chosen.
    ASSERT_EQ(team.Formations.count(team.CurrentFormationId), 1u);
    EXPECT_EQ(team.Formations.at(team.CurrentFormationId).Captain, -1);
    ASSERT_EQ(team.Players.size(), 2u) << "the founder's first two cards";

    store().setIsInGuild(true);
    store().setMyGuild(mine.GuildDetail);
    auto* home = open<tq::MenuUnionMembers>([](tq::MenuUnionMembers* screen) { screen->setIsInUnion(true); });
    ASSERT_NE(home, nullptr);
    while (focusName() != "btn_lianmengzhenxing" && focusName() != "") press(Key::Right);
    // The loop ends either on the wanted button or when nothing has the focus; this assertion
    // tells the two apart.
    ASSERT_EQ(focusName(), "btn_lianmengzhenxing");
    press(Key::Enter);
    auto* view = dynamic_cast<tq::MenuUnionFormation*>(top());
    ASSERT_NE(view, nullptr);
    untilRunning(view);
    view->onCaption(nullptr);
    auto* picker = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(picker, nullptr);
    untilRunning(picker);
    frame();
    frame();
    EXPECT_TRUE(seenText(QuorvelLib::fixedText("请选择新队长")));
    picture("guild-team-captain-picker");
    // Each of the two candidates shows its lead skill, a skill of the game's table.
    for (const auto& entry : team.Players) {
        // The skill's level is counted from zero in the record and from one on the card, so Level
        // 0 must read " Lv.1".
        const auto& lead = entry.second.LeadSkills.at(0);
        const std::string title = store().getSkillSystem().PassiveSkills.at(lead.Id).Name +
                                  QuorvelLib::string_format(" Lv.%d", lead.Level + 1);
        EXPECT_TRUE(seenText(title)) << title;
    }
    press(Key::Right);
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(top(), view) << "the picker closes on the server's answer";
    ASSERT_EQ(server().count(81), 1u);
    ts::setGuildTeamLeader::Request sent;
    ASSERT_TRUE(server().sent(81).back().decode(sent));
    // The test does not fix which of the two cards the keys land on. It requires the id sent to be
    // one of the team's players and uses that id in the checks that follow.
    ASSERT_EQ(team.Players.count(sent.LeaderPlayerId), 1u);
    const auto& local = store().getMyGuild().GuildTeam;
    EXPECT_EQ(local.Formations.at(local.CurrentFormationId).Captain, sent.LeaderPlayerId);

    startWorld();
    const ts::getGuildDetail::Response after = serve<70>(own);
    EXPECT_EQ(after.GuildDetail.GuildTeam.Formations.at(team.CurrentFormationId).Captain, sent.LeaderPlayerId);
}

}  // namespace
