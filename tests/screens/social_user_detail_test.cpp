// Another user's club card: the own club from the local state, another user's line-up from the
// server (82), the guild line, the cards on their slots, and the failure path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "getFriends_types.h"
#include "getUserBriefPlayers_types.h"
#include "platform/engine/Node.h"
#include "screens/social/MenuUserDetail.h"
#include "screens/story/MenuStoryFriends.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

// Fixture for the popup tests: it seeds a known own user and a three-card catalogue, so the checks
// can compare the screen's texts with fixed values.
class UserDetailTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user().__set_Name("Harbour Athletic");
        user().__set_Level(12);
        user().__set_Fans(3400);
        user().__set_SoftMoney(56000);
        user().__set_Profile("avatar_10000.png");
        // The card catalogue of the configuration.
        for (const auto& [id, name] :
             std::map<int, std::string>{{1, "Keeper One"}, {2, "Back Two"}, {3, "Back Three"}}) {
            clubsim::structs::Player entry;
            entry.__set_UniqueID(id);
            entry.__set_Name(name);
            // The catalogue is keyed by UniqueID, the card's kind. The squad in giveSquad uses
            // separate PlayerIds (71 to 73), so each card needs two lookups to reach a name.
            store().getPlayersDic()[id] = entry;
        }
    }

    // The brief of another club, as a list hands it over.
    static clubsim::structs::structUserBriefBase other(int guildId) {
        clubsim::structs::structUserBriefBase brief;
        brief.__set_Id(2001);
        brief.__set_Name("Quayside Town");
        brief.__set_Level(7);
        brief.__set_Fans(2100);
        brief.__set_SoftMoney(900);
        brief.__set_Profile("avatar_10001.png");
        // Only the id varies. The guild's name and fans are filled in even for id 0, so a hidden
        // guild line can only come from the id and not from missing texts.
        brief.__set_GuildId(guildId);
        brief.__set_GuildName("Dock Union");
        brief.__set_GuildFans(88000);
        return brief;
    }

    static clubsim::structs::structPlayerBrief card(int uniqueId, const std::string& name) {
        clubsim::structs::structPlayerBrief brief;
        brief.__set_UniqueID(uniqueId);
        // The two ids are kept apart on purpose of the checks: card(2, ...) has UniqueID 2 but
        // PlayerId 502, so a lookup by the wrong one finds no catalogue entry.
        brief.__set_PlayerId(uniqueId + 500);
        brief.__set_Name(name);
        brief.__set_Rank(clubsim::structs::RankDef::type(2));
        brief.__set_RankMax(clubsim::structs::RankDef::type(3));
        return brief;
    }

    // The popup opened the way every list opens it: the brief stored, then the table's push.
    tq::MenuUserDetail* openFor(const clubsim::structs::structUserBriefBase& brief) {
        // The push carries nothing but the screen type, so the brief has to be in the store before
        // it.
        store().setCurUserBrief(brief);
        // EXPECT and not ASSERT, because gtest's fatal assertions only compile in functions
        // returning void. Callers therefore check the returned pointer, which is null when the top
        // screen is of another type.
        EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUserDetail));
        auto* popup = dynamic_cast<tq::MenuUserDetail*>(top());
        if (popup) untilRunning(popup);
        return popup;
    }

    engine::Node* cardLayer() const { return find("realCardLayer"); }
    // A missing layer gives an empty list, the same as a layer without cards.
    std::vector<engine::Node*> cards() const {
        engine::Node* layer = cardLayer();
        return layer ? layer->getChildren() : std::vector<engine::Node*>{};
    }
    // The slot layout is the first child of actorPos. The result is null until something has been
    // attached there.
    engine::Node* slots() const {
        engine::Node* actorPos = find("actorPos");
        return actorPos && !actorPos->getChildren().empty() ? actorPos->getChildren().front() : nullptr;
    }
    // Where the slot of a place stands, in the card layer's space.
    engine::Vec2 slotAt(int place) const {
        // Slot nodes are named by their place number. A slot's position is relative to its own
        // parent, so it goes through world space into the card layer's space, where it can be
        // compared with a card's position. The place must have a slot and the layer must exist, as
        // neither is checked here.
        engine::Node* slot = tq::seek<engine::Node>(slots(), std::to_string(place));
        return cardLayer()->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    }
    // Cards are matched by index, so places and names must run in parallel and follow the order of
    // the layer's children. The ASSERT on the size keeps the loop within bounds, but it leaves
    // only this helper and not the calling test.
    void expectCardsAt(const std::vector<int>& places, const std::vector<std::string>& names) {
        std::vector<engine::Node*> shown = cards();
        ASSERT_EQ(shown.size(), places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE("place " + std::to_string(places[i]));
            const engine::Vec2 at = slotAt(places[i]);
            EXPECT_NEAR(shown[i]->getPosition().x, at.x, 2.5f);  // the card floats by 2 points
            EXPECT_NEAR(shown[i]->getPosition().y, at.y, 2.5f);
            EXPECT_FLOAT_EQ(shown[i]->getScale(), 0.4f);
            EXPECT_EQ(textOf("name", shown[i]), names[i]);
        }
    }
};

// A squad of three cards in the 4-4-2 (formation 1): two placed on places with slots, one on a
// place the slot layout lacks, and a place whose card is not in the squad.
void giveSquad(tq::GlobalData& store) {
    clubsim::structs::Userteam team;
    auto add = [&](int id, int uniqueId) {
        clubsim::structs::Player player;
        player.__set_PlayerId(id);
        player.__set_UniqueID(uniqueId);
        // Keyed by PlayerId, the id that the formation's places refer to.
        team.Players[id] = player;
    };
    add(71, 1);
    add(72, 2);
    add(73, 3);
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(1);
    // Place to PlayerId. Place 10 holds 71, which is UniqueID 1 and so "Keeper One"; place 91
    // holds 72, "Back Two". Nobody in the team has PlayerId 99.
    formation.TeamPositions.position2players = {{10, 71}, {55, 73}, {91, 72}, {150, 99}};
    team.Formations[1] = formation;
    // Selects the entry stored in Formations just above; the two ids have to agree.
    team.__set_CurrentFormationId(1);
    store.setUserTeam(team);
}

TEST_F(UserDetailTest, TheOwnClubShowsAtOnceFromTheLocalStateWithoutAsking) {
    giveSquad(store());
    clubsim::structs::structUserBriefBase own;
    own.__set_Id(kUserId);
    // Differs from the local user's name, so finding "Harbour Athletic" below shows that the
    // brief's text was not used.
    own.__set_Name("what the list showed");
    ASSERT_NE(openFor(own), nullptr);
    frame();

    EXPECT_EQ(server().count(82), 0u);
    EXPECT_EQ(textOf("userName"), "Harbour Athletic");
    EXPECT_EQ(textOf("level"), "LV.12");
    EXPECT_EQ(textOf("fans"), "3400");
    EXPECT_EQ(textOf("coin"), "56000");
    EXPECT_EQ(textOf("curFormation"), "4-4-2");
    EXPECT_TRUE(seenText("LV.12"));
    EXPECT_TRUE(seen("userName"));
    // The cards of places 10 and 91; place 55 has no slot and place 150's card is not in the squad.
    const auto& catalogue = store().getPlayersDic();
    // The squad's players were given no names, so the names on the cards must come from the
    // catalogue by UniqueID.
    expectCardsAt({10, 91}, {catalogue.at(1).Name, catalogue.at(2).Name});
    EXPECT_FALSE(slots()->isVisible());
    EXPECT_TRUE(seen(cards().front()));
}

TEST_F(UserDetailTest, TheOwnGuildLineFollowsTheMembership) {
    struct Case {
        bool inGuild;
        bool lineShown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.inGuild ? "in a guild" : "without a guild");
        clubsim::structs::structGuildDetail guild;
        guild.GuildBase.__set_Name("Dock Union");
        guild.GuildBase.__set_Fans(88000);
        store().setMyGuild(guild);
        // The guild is stored in both rounds and only this flag changes, so the line has to follow
        // the membership and not the presence of guild data.
        store().setIsInGuild(c.inGuild);
        clubsim::structs::structUserBriefBase own;
        own.__set_Id(kUserId);
        tq::MenuUserDetail* popup = openFor(own);
        ASSERT_NE(popup, nullptr);
        frame();
        EXPECT_EQ(shown("guildNode"), c.lineShown);
        EXPECT_EQ(bool(seenText("Dock Union")), c.lineShown);
        if (c.lineShown) {
            EXPECT_EQ(textOf("unionFans"), "88000");
        }
        // Closes the popup so that the next round opens a new one over the base screen; the store
        // keeps its values between rounds and is overwritten at the top of the loop.
        press(Key::Back);
        untilRunning(base());
    }
}

TEST_F(UserDetailTest, AnotherUserIsAskedForOnceAndShownWhenTheLineUpComes) {
    // Card 2 now has three candidate names: this one, "Back Two" in the catalogue and "ignored" in
    // the server's brief. Each is different, so the text shown tells which source was used.
    store().getChangeNameDic()[2] = "Renamed Keeper";
    store().getPlayersDic()[2].__set_Property(3);
    // Taken before the popup opens: looking up the unknown card 777 with operator[] would insert
    // an entry, and the size check at the end would catch it.
    const size_t catalogueSize = store().getPlayersDic().size();
    ts::getUserBriefPlayers::Response answer;
    answer.__set_TeamFormationId(2);
    answer.PlayersBriefDict = {
        {10, card(2, "ignored")}, {55, card(3, "no slot")}, {150, card(777, "Free Agent")}};
    // The answer is held back until releaseAll, which gives the test a moment to look at the popup
    // while it is still loading.
    server().answerHeld(82, answer);
    ASSERT_NE(openFor(other(0)), nullptr);

    // Nothing shows until the line-up is in.
    ASSERT_TRUE(untilHeld(1));
    frame();
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(seen("userName"));
    // Fatal, because the next lines read the first request sent and need one to be there.
    ASSERT_EQ(server().count(82), 1u);
    ts::getUserBriefPlayers::Request request;
    ASSERT_TRUE(server().sent(82).front().decode(request));
    EXPECT_EQ(request.UserId, 2001);
    EXPECT_EQ(int(request.BriefTeamType), 0);
    EXPECT_EQ(request.CpInstanceId, 0);
    EXPECT_EQ(request.ClientInfo.UserId, kUserId);

    server().http().releaseAll();
    settle();
    frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(textOf("userName"), "Quayside Town");
    EXPECT_EQ(textOf("level"), "LV.7");
    EXPECT_EQ(textOf("fans"), "2100");
    EXPECT_EQ(textOf("coin"), "900");
    EXPECT_EQ(textOf("curFormation"), "4-3-3");
    EXPECT_TRUE(seenText("Quayside Town"));
    // The rename wins; a card the catalogue does not know keeps its own name and property 0 and
    // adds nothing to the catalogue; place 55 has no slot.
    expectCardsAt({10, 150}, {"Renamed Keeper", "Free Agent"});
    EXPECT_EQ(store().getPlayersDic().size(), catalogueSize);
    EXPECT_FALSE(slots()->isVisible());
    // Counted again after the answer, so filling the popup must not have sent a second request.
    EXPECT_EQ(server().count(82), 1u);
}

TEST_F(UserDetailTest, AnotherUsersGuildLineFollowsItsGuildId) {
    // 0 and 1 are the two sides of the limit: the line shows from id 1 upwards.
    for (const int guildId : {0, 1}) {
        SCOPED_TRACE("GuildId " + std::to_string(guildId));
        ts::getUserBriefPlayers::Response answer;
        answer.__set_TeamFormationId(1);
        // The answer is set before the popup opens, since opening it sends the request.
        server().answer(82, answer);
        ASSERT_NE(openFor(other(guildId)), nullptr);
        settle();
        frame();
        EXPECT_EQ(shown("guildNode"), guildId >= 1);
        EXPECT_EQ(bool(seenText("Dock Union")), guildId >= 1);
        if (guildId >= 1) {
            EXPECT_EQ(textOf("unionFans"), "88000");
        }
        // An empty line-up: no card, the slots hidden again.
        EXPECT_TRUE(cards().empty());
        EXPECT_FALSE(slots()->isVisible());
        press(Key::Back);
        untilRunning(base());
    }
}

TEST_F(UserDetailTest, AFailedAnswerOpensTheFailureDialogAndFillsNothing) {
    struct Case {
        const char* name;
        bool broken;
    };
    for (const Case c : {Case{"refused", false}, Case{"not decodable", true}}) {
        SCOPED_TRACE(c.name);
        if (c.broken) {
            server().answerBody(82, "not a record");
        } else {
            ts::getUserBriefPlayers::Response refused;
            refused.__set_Result(-3);
            refused.__set_Message("That club is resting.");
            // A refused answer that still carries a card: the empty card layer below shows that
            // the result code decides, not whether there is data to show.
            refused.PlayersBriefDict = {{10, card(1, "Keeper")}};
            server().answer(82, refused);
        }
        tq::MenuUserDetail* popup = openFor(other(1));
        ASSERT_NE(popup, nullptr);
        settle();
        frame();
        if (c.broken) {
            // Either log line is accepted as proof that the body failed to decode; this case does
            // not look for a dialog.
            EXPECT_TRUE(logged("ERROR-81") || logged("deserialize failed"));
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "That club is resting.");
            // Closes the dialog, so that the popup is the top screen again for the check below.
            press(Key::Enter);
        }
        frame();
        EXPECT_EQ(top(), popup);
        // Searched under the popup's own root. The name stays empty even though the brief in the
        // store has one, so nothing is filled in before a good answer.
        EXPECT_EQ(textOf("userName", popup->getRootNode()), "");
        EXPECT_TRUE(cards().empty());
        EXPECT_FALSE(seen("userName"));
        // A failed request must give back its lock as well, or the count would stay above zero.
        EXPECT_EQ(webLockCount(), 0);
        press(Key::Back);
        untilRunning(base());
    }
}

TEST_F(UserDetailTest, BackLeavesThePopupAndItsPictureReads) {
    giveSquad(store());
    clubsim::structs::structUserBriefBase own;
    own.__set_Id(kUserId);
    ASSERT_NE(openFor(own), nullptr);
    wait(1.0);
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_TRUE(seen("fanhui"));
    picture("user-detail-own");
    press(Key::Back);
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// The story's friend on a stage, against the stand-in's world: the friend's line-up of the world.
class UserDetailStandInTest : public storytest::StandInStoryTest {};

TEST_F(UserDetailStandInTest, AFriendOnAStageShowsTheWorldsLineUp) {
    const NewClub club = createClub("detail-player");
    // A fatal failure inside the helper would only leave the helper; this wrapper ends the test
    // too, as the calls after it need a logged-in club.
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    loadUserGameData();
    const ts::getFriends::Response friends = serve<45>({});
    ASSERT_FALSE(friends.Friends.empty());
    // Showing a single friend brings up this same popup, as the type check below confirms.
    tq::MenuStoryFriends::show({friends.Friends.front()});
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    settle();
    wait(1.0);

    ASSERT_EQ(server().count(82), 1u);
    EXPECT_EQ(textOf("userName"), friends.Friends.front().Name);
    EXPECT_EQ(textOf("curFormation"), "4-3-3");
    auto* layer = find("realCardLayer");
    ASSERT_NE(layer, nullptr);
    // A full team: all eleven places of the line-up have found a slot.
    EXPECT_EQ(layer->getChildrenCount(), 11u);
    EXPECT_FALSE(shown("guildNode"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("user-detail-friend");

    // A club the server does not know: refused, nothing filled.
    clubsim::structs::structUserBriefBase stranger;
    stranger.__set_Id(999999);
    // Stored while the friend's popup is still open; it stays in the store over the close, and the
    // next push opens the popup for this id.
    store().setCurUserBrief(stranger);
    press(Key::Back);
    untilRunning(base());
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUserDetail));
    untilRunning(top());
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "There is no such club.");
}

}  // namespace
