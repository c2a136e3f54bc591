// The stage map through the screen harness: stage states, paths and focus, the centring clamp,
// locked stages, the opponent's request and its answers, direct stages, friends on a stage, and
// the reward panel with its claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/Director.h"
#include "game/AClub.h"
#include "getAchievementParams_types.h"
#include "getUserBriefPlayers_types.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveChapterHardMoney_types.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuStoryFriends.h"
#include "tests/screens/StoryFixture.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using clubsim::structs::MatchMode;
using storytest::chapter;
using storytest::friendOn;
using storytest::playing;

// Each test fills the shared store, the user record and the scripted server first, then opens the
// stage map, which reads them as it is built, and checks nodes, focus, requests and the scene
// stack. Table tests open a new map for each case and close it again, so that the next case starts
// from the base scene. The server is addressed by call number: 8 asks for a stage's opponent, 84
// for achievement parameters, 82 for a friend's line-up and 98 claims the chapter's diamonds. A
// held answer freezes a request midway so that the loading state can be seen before the answer is
// released.
class StoryStageTest : public storytest::StoryTest {
protected:
    // The index is the position in the mode's chapter list, not a chapter id: chapter 12 alone in
    // its list is opened with 0. The lists must be in the store before this call. It also resets
    // the current stage to 0, so a test that needs another one sets it afterwards.
    tq::MenuStage* openChapter(int index, MatchMode::type mode = MatchMode::MODE_NORMAL) {
        store().setCurGameMode(mode);
        store().setCurChapter(index);
        store().setCurStage(0);
        return open<tq::MenuStage>();
    }
    // Pops whatever was opened above the screen, such as a detail or a dialog, and then the screen
    // itself. The loop also stops at the base scene, so a screen that has already gone costs the
    // stack nothing more than the scenes above the base.
    void close(QuorvelLib::Scene* screen) {
        while (top() != screen && top() != base()) QuorvelLib::Director::popScene();
        if (top() == screen) QuorvelLib::Director::popScene();
        frame();
        frame();
    }
    // What joins the stage's anchor to the one before: "dotted", "yellow", "grey" or "".
    static std::string pathOf(tq::MenuStage* menu, int number) {
        // A path hangs from the anchor of the later of its two stages, so stage 1 has none and
        // number 2 gives the path between 1 and 2. The number is the one-based place on the map,
        // not the stage id. Besides the four results above, "missing", "empty" and "other" make a
        // failed comparison say what was found.
        engine::Node* anchor =
            tq::seek<engine::Node>(menu->getMapPicture(), "stage" + std::to_string(number));
        if (!anchor) return "missing";
        for (engine::Node* child : anchor->getChildren()) {
            if (child->getName() == "CtrlDotPath") return "dotted";
            if (auto* line = dynamic_cast<engine::DrawNode*>(child)) {
                if (line->getShapes().empty()) return "empty";
                const engine::Color4F colour = line->getShapes().front().color;
                if (colour.r == 1 && colour.g == 1 && colour.b == 0) return "yellow";
                // 0.7 has no exact binary form, hence the tolerance, while the 0 and 1 of the
                // yellow test can be compared exactly.
                if (std::fabs(colour.r - 0.7f) < 1e-6 && std::fabs(colour.b - 0.7f) < 1e-6) return "grey";
                return "other";
            }
        }
        return "";
    }
    // Adds the node itself before its descendants, so a leaf still yields one entry. The vector is
    // appended to and never cleared, which lets one list gather several subtrees.
    static void collectTree(const engine::Node* node, std::vector<const engine::Node*>& into) {
        into.push_back(node);
        for (engine::Node* child : node->getChildren()) collectTree(child, into);
    }
    // The node kept per stage id is the whole stage group; the part that takes the tap is the
    // button inside it.
    engine::ui::Button* stageButton(tq::MenuStage* menu, int id) {
        return tq::seek<engine::ui::Button>(menu->getStageButton(id), "curStageBtn");
    }
    static clubsim::structs::Player rewardPlayer(int id) { return storytest::player(id, id % 20 + 1); }
};

// A stage's timeline follows from its stars and its place relative to the next stage: with stars
// it plays "star1" to "star3", the next stage itself plays "curStage", and later ones are
// "locked". The path takes the look of the stage it leads to, so with 104 next the path into 104
// is dotted and the one into 105 grey.
TEST_F(StoryStageTest, StageStatesGiveTheirTimelinesPathsAndTheFocus) {
    struct Stage {
        int id;
        std::string animation;
        // The expected visibility of the node called "passed", not whether the stage was won: in
        // the first case 104 and 105 have no stars and still expect true, while 101 and 102 have
        // stars and expect false.
        bool passed;
        std::string path;
    };
    struct Case {
        std::string name;
        MatchMode::type mode;
        std::vector<int> stars;
        int next;
        std::vector<Stage> stages;
        std::string focus;
    };
    const Case cases[] = {
        {"in play",
         MatchMode::MODE_NORMAL,
         {3, 2, 1, 0, 0},
         104,
         {{101, "star3", false, ""},
          {102, "star2", false, "yellow"},
          {103, "star1", true, "yellow"},
          {104, "curStage", true, "dotted"},
          {105, "locked", true, "grey"}},
         "4"},
        // The campaign's last stage cleared: the next stage is the last one with stars.
        {"finished",
         MatchMode::MODE_NORMAL,
         {3, 3, 3},
         103,
         {{101, "star3", false, ""}, {102, "star3", false, "yellow"}, {103, "star3", true, "yellow"}},
         "1"},
        {"event",
         MatchMode::MODE_EVENT,
         {0, 0, 0},
         -1,
         {{101, "noStar", true, ""}, {102, "noStar", true, "yellow"}, {103, "noStar", true, "yellow"}},
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list =
            std::vector<clubsim::structs::ChapterInfo>{chapter(1, int(c.stars.size()), c.stars)};
        // Only the list of the mode under test is filled, because the map takes its chapter from
        // the list of the current mode.
        if (c.mode == MatchMode::MODE_EVENT) {
            store().setChaptersActivity(list);
        } else {
            store().setChaptersNormal(list);
        }
        user().__set_LastNormalId(int16_t(c.next));
        // The friend stands on stage 101 in every case, the event included, so the hidden friends
        // group there comes from the mode and not from a lack of friends.
        store().setFriends({friendOn(5, 101)});
        auto* menu = openChapter(0, c.mode);
        ASSERT_NE(menu, nullptr);
        for (size_t i = 0; i < c.stages.size(); ++i) {
            const Stage& s = c.stages[i];
            SCOPED_TRACE("stage " + std::to_string(s.id));
            engine::Node* button = menu->getStageButton(s.id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(playing(button), s.animation);
            EXPECT_EQ(tq::seek<engine::Node>(button, "passed")->isVisible(), s.passed);
            EXPECT_EQ(pathOf(menu, int(i) + 1), s.path);
            EXPECT_EQ(textOf("index", button), std::to_string(i + 1));
            // The current stage's ring turns.
            auto* ring = tq::seek<engine::Node>(button, "direvozo");
            EXPECT_EQ(ring->getNumberOfRunningActions() > 0, s.animation == "curStage");
        }
        EXPECT_EQ(tq::seek<engine::Node>(menu->getStageButton(101), "favatarsnodeparent")->isVisible(),
                  c.mode == MatchMode::MODE_NORMAL);
        EXPECT_EQ(shown("nodeStar"), c.mode != MatchMode::MODE_EVENT);
        // The event map is never centred.
        if (c.mode == MatchMode::MODE_EVENT) EXPECT_FLOAT_EQ(menu->getMapPicture()->getPosition().x, 0.0f);
        frame();
        EXPECT_EQ(focusName(), c.focus);
        // A path runs beneath both stages it joins: it is not drawn over a button or its number.
        {
            const testsupport::DrawLogReader log = drawLog();
            const auto& entries = log.entries();
            // Gives the position in the draw log of the first or last entry drawn by a node of the
            // tree, or -1 when the tree drew nothing. Marker entries belong to no node and are
            // passed over. A higher position means drawn later, and so on top.
            const auto drawn = [&](const std::vector<const engine::Node*>& tree, bool last) {
                int found = -1;
                for (int k = 0; k < int(entries.size()); ++k) {
                    if (entries[k].marker || std::find(tree.begin(), tree.end(), entries[k].node) == tree.end())
                        continue;
                    if (!last) return k;
                    found = k;
                }
                return found;
            };
            // Starts at the second stage, the first that has a path. With i = 1 the anchor is
            // "stage2", the stage itself is 102 and the previous one 101.
            for (size_t i = 1; i < c.stages.size(); ++i) {
                engine::Node* anchor =
                    tq::seek<engine::Node>(menu->getMapPicture(), "stage" + std::to_string(i + 1));
                std::vector<const engine::Node*> path, stage, previous;
                for (engine::Node* child : anchor->getChildren()) {
                    if (child->getName() == "CtrlDotPath" || dynamic_cast<engine::DrawNode*>(child))
                        collectTree(child, path);
                }
                collectTree(menu->getStageButton(c.stages[i].id), stage);
                collectTree(menu->getStageButton(c.stages[i - 1].id), previous);
                const int pathDrawn = drawn(path, true);
                // A path that drew nothing gives -1, which would be below every real position and
                // satisfy the two comparisons that follow, so it must be ruled out first. A stage
                // that drew nothing also gives -1 and fails them.
                ASSERT_GE(pathDrawn, 0) << "stage " << i + 1;
                // The path's last entry is held against the first entry of each stage, so no part
                // of the path may come after any part of either stage.
                EXPECT_LT(pathDrawn, drawn(stage, false)) << "stage " << i + 1;
                EXPECT_LT(pathDrawn, drawn(previous, false)) << "stage " << i + 1 << " over stage " << i;
            }
        }
        close(menu);
    }
}

// The star list is shorter than the chapter: stage 1 has three stars and the other two have none.
// With 102 next, the path into stage 2 is the dotted one and the path into stage 3 a solid line.
TEST_F(StoryStageTest, ADottedPathLiesAlongTheWayBackWithTwentyDotsApart) {
    store().setChaptersNormal({chapter(1, 3, {3})});
    user().__set_LastNormalId(102);
    auto* menu = openChapter(0);
    engine::Node* anchor = tq::seek<engine::Node>(menu->getMapPicture(), "stage2");
    engine::Node* previous = tq::seek<engine::Node>(menu->getMapPicture(), "stage1");
    engine::Node* path = tq::seek<engine::Node>(anchor, "CtrlDotPath");
    ASSERT_NE(path, nullptr);
    const engine::Vec2 k = anchor->getPosition();
    const engine::Vec2 l = previous->getPosition();
    // The strip reaches to the left from its own anchor, so a previous stage at the same height on
    // the left needs no turn: atan2(0, 180) is 0. The y difference is taken the other way round
    // from the x difference, so a lower previous stage gives a negative angle. The factor turns
    // radians into degrees.
    EXPECT_NEAR(path->getRotation(), std::atan2(l.y - k.y, k.x - l.x) * 57.29578, 1e-3);
    EXPECT_EQ(path->getLocalZOrder(), -1);
    auto* dots = tq::seek<engine::Node>(path, "dots");
    EXPECT_FLOAT_EQ(dots->getContentSize().width, 400.0f);
    // Anchored at its right edge, the 400 wide strip ends at the current stage and extends back
    // towards the previous one.
    EXPECT_FLOAT_EQ(dots->getAnchorPoint().x, 1.0f);
    ASSERT_EQ(dots->getChildren().size(), 1u);
    auto* drawing = dynamic_cast<engine::DrawNode*>(dots->getChildren().front());
    ASSERT_NE(drawing, nullptr);
    // Dots stand at 20, 40 and so on up to 380, which makes 19; the two ends of the strip, 0 and
    // 400, carry none.
    ASSERT_EQ(drawing->getShapes().size(), 19u);
    EXPECT_FLOAT_EQ(drawing->getShapes().front().from.x, 20.0f);
    EXPECT_FLOAT_EQ(drawing->getShapes().back().from.x, 380.0f);
    EXPECT_FLOAT_EQ(drawing->getShapes().front().radius, 5.0f);
    EXPECT_EQ(playing(path), "default");
    // A solid path runs from the anchor to the previous one.
    engine::Node* third = tq::seek<engine::Node>(menu->getMapPicture(), "stage3");
    for (engine::Node* child : third->getChildren()) {
        if (auto* line = dynamic_cast<engine::DrawNode*>(child)) {
            // Line ends are relative to the anchor that owns the line, so the previous anchor's
            // position has to be shifted: with anchors at 360 and 540 the line ends at x = -180.
            EXPECT_FLOAT_EQ(line->getShapes().front().to.x, k.x - third->getPosition().x);
            EXPECT_FLOAT_EQ(line->getShapes().front().to.y, k.y - third->getPosition().y);
            EXPECT_FLOAT_EQ(line->getShapes().front().radius, 4.0f);
        }
    }
}

TEST_F(StoryStageTest, TheMapCentresTheCurrentStageWithinItsEnds) {
    struct Case {
        int next;
        int direct;
        // Half the list's width less the anchor's x, held between 1364 - 2000 = -636 and 0. Stage
        // 4 gives 682 - 720 = -38, which is within range; stage 10 gives 682 - 1800 = -1118, which
        // is raised to -636; stage 1 gives 502, which is lowered to 0.
        float x;
    };
    // Anchors of the map layout: stage k at x = 180 k; the list is 1364 wide, the map 2000.
    const Case cases[] = {
        {101, -1, 0.0f},               // the first stage: not moved
        {102, -1, 0.0f},               // 682 - 360 > 0
        {104, -1, 682.0f - 720.0f},    // inside
        {110, -1, 1364.0f - 2000.0f},  // past the right end: the end
        {102, 107, 682.0f - 1260.0f},  // a stage asked for wins, locked or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("next " + std::to_string(c.next) + ", direct " + std::to_string(c.direct));
        // Every stage before the next one gets three stars: next 101 makes an empty list, next 110
        // nine entries.
        store().setChaptersNormal({chapter(1, 10, std::vector<int>(size_t(c.next - 101), 3))});
        user().__set_LastNormalId(int16_t(c.next));
        store().setDirectStageId(c.direct);
        auto* menu = openChapter(0);
        EXPECT_FLOAT_EQ(menu->getMapPicture()->getPosition().x, c.x);
        close(menu);
    }
    // The stage asked for was not playable yet: it is forgotten, and nothing was asked.
    EXPECT_EQ(store().getDirectStageId(), -1);
    EXPECT_EQ(server().count(8), 0u);
}

TEST_F(StoryStageTest, ALockedStageSaysSoAndAsksNothing) {
    campaign();
    auto* menu = openChapter(0);
    ASSERT_TRUE(tap(stageButton(menu, 103)));
    EXPECT_EQ(selfMessage(menu), text(410));
    // The tap records the stage even though it is locked. The index counts from zero, so 103, the
    // third stage, is 2.
    EXPECT_EQ(store().getCurStage(), 2);
    // The server is given time to receive a request before the count is read; without it a request
    // still on its way would go unnoticed.
    settle();
    EXPECT_EQ(server().count(8), 0u);
    EXPECT_EQ(top(), menu);
}

TEST_F(StoryStageTest, AStageAsksForItsOpponentAndTheAnswerOpensTheDetail) {
    campaign();
    clubsim::transport::getClubTeam::Response answer = storytest::clubTeam(7);
    answer.DropOut = {storytest::goods(31), storytest::goods(32)};
    // Holding the answer keeps the request open, so the loading overlay can be observed between
    // the tap and the reply. Once the test has seen one held answer it releases it, and only then
    // can the detail open.
    server().answerHeld(8, answer);
    auto* menu = openChapter(0);
    ASSERT_TRUE(tap(stageButton(menu, 102)));
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(menu->getStringTable()["onStage"], "{\"name\":\"Club 102\",\"id\":102}");
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    clubsim::transport::getClubTeam::Request request;
    ASSERT_TRUE(server().sent(8).at(0).decode(request));
    EXPECT_EQ(request.ClubId, 102);
    EXPECT_EQ(int(request.MatchMode), 0);
    EXPECT_EQ(request.UserId, kUserId);
    EXPECT_EQ(request.ClientInfo.UserId, kUserId);
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuStageDetail*>(top()), nullptr);
    EXPECT_EQ(store().getCurStage(), 1);
    // Fatal, because the lines below read through the pointer.
    ASSERT_TRUE(store().CurrentClub1 != nullptr);
    // The stage's own name replaces the server's.
    EXPECT_EQ(store().CurrentClub1->getTeamData().Name, "Club 102");
    EXPECT_EQ(store().CurrentClub1->getTeamData().Players.size(), 11u);
    // The 7 handed to the answer's builder comes back as the energy, and the two goods put into
    // DropOut as the match goods, which shows that both parts of the reply reach the store.
    EXPECT_EQ(store().getClubBase().EnergyNeed, 7);
    EXPECT_EQ(store().getMatchGoods().size(), 2u);
}

TEST_F(StoryStageTest, TheOpponentsAnswerOpensTheDetailOnlyOnSuccessAndEndsADirectJump) {
    struct Case {
        std::string name;
        int result;
        bool transportFails;
        bool detail;
        bool messageBox;
        bool failureDialog;
        bool achievement;
    };
    // Results 0 and 0x40 both open the detail, and 0x40 also triggers the achievement request,
    // call 84. Another positive result shows the server's text in a message box and a negative one
    // in the failure dialog. A transport failure brings up neither of them here and leaves the map
    // on top.
    const Case cases[] = {
        {"success", 0, false, true, false, false, false},
        {"success with an achievement", 0x40, false, true, false, false, true},
        {"other positive", 3, false, false, true, false, false},
        {"refused", -3, false, false, false, true, false},
        {"transport", 0, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign();
        // The count of call 84 is compared exactly for each case, so requests of earlier cases
        // must not be included.
        server().forgetSent();
        if (c.transportFails) {
            server().failNext(8);
        } else {
            clubsim::transport::getClubTeam::Response answer = storytest::clubTeam();
            answer.__set_Result(int8_t(c.result));
            answer.__set_Message("Not today");
            server().answer(8, answer);
        }
        server().answer(84, clubsim::transport::getAchievementParams::Response());
        // A direct stage that can be played sends the opponent request as the map opens, without a
        // tap. The id is dropped whatever the outcome, so a failed jump is not tried again the
        // next time the map opens.
        store().setDirectStageId(102);
        auto* menu = openChapter(0);
        settle();
        untilRunning(top());
        EXPECT_EQ(store().getDirectStageId(), -1);
        EXPECT_EQ(dynamic_cast<tq::MenuStageDetail*>(top()) != nullptr, c.detail);
        EXPECT_EQ(messageBox() != nullptr, c.messageBox);
        if (c.messageBox) EXPECT_EQ(textOf("msg", top()), "Not today");
        EXPECT_EQ(dialog() != nullptr, c.failureDialog);
        if (c.failureDialog) EXPECT_EQ(dialogMessage(), "Not today");
        EXPECT_EQ(server().count(84), c.achievement ? 1u : 0u);
        EXPECT_FALSE(loadingShown());
        close(menu);
    }
}

TEST_F(StoryStageTest, ADirectStagePastTheChapterIsForgotten) {
    campaign();
    // The next stage already lies in chapter 2, so 105 is not forgotten for being ahead of the
    // user's progress but for lying beyond the chapter's stages.
    user().__set_LastNormalId(201);
    store().setDirectStageId(105);
    auto* menu = openChapter(0);
    EXPECT_EQ(store().getDirectStageId(), -1);
    settle();
    EXPECT_EQ(server().count(8), 0u);
    EXPECT_EQ(top(), menu);
}

TEST_F(StoryStageTest, FriendsOnAStageShowTheirNameOrTheirCountAndOpenTheirScreen) {
    store().setChaptersNormal({chapter(1, 11)});
    user().__set_LastNormalId(111);
    // One friend on 101, three on 102 and one on 111 cover the group's two forms, a single friend
    // with a name and several with a count, as well as a stage that has no place on the map.
    store().setFriends(
        {friendOn(5, 101), friendOn(6, 102), friendOn(7, 102), friendOn(8, 102), friendOn(9, 111)});
    auto* menu = openChapter(0);
    wait(0.6);
    engine::Node* one = tq::seek<engine::Node>(menu->getStageButton(101), "favatarsnodeparent");
    EXPECT_TRUE(one->isVisible());
    EXPECT_FLOAT_EQ(one->getScale(), 1.0f);
    EXPECT_EQ(one->getTag(), 1);
    EXPECT_EQ(textOf("fname", one), "Friend 5");
    EXPECT_FALSE(tq::seek<engine::Node>(one, "nodeMulti")->isVisible());
    engine::Node* three = tq::seek<engine::Node>(menu->getStageButton(102), "favatarsnodeparent");
    EXPECT_EQ(textOf("fname", three), tq::textWith(95, 3));
    EXPECT_FALSE(tq::seek<engine::Node>(three, "favatar")->isVisible());
    EXPECT_FALSE(tq::seek<engine::Node>(menu->getStageButton(103), "favatarsnodeparent")->isVisible());
    // A stage without an anchor on the map: never placed, its friends group filled all the same.
    engine::Node* unplaced = menu->getStageButton(111);
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(unplaced->getParent(), nullptr);
    EXPECT_EQ(textOf("fname", unplaced), "Friend 9");

    // The same button leads to different screens: with several friends it opens the list of them,
    // with a single friend it goes straight to that friend's detail.
    ASSERT_TRUE(tap(tq::seek<engine::Node>(three, "btnSelectFriends")));
    untilRunning(top());
    auto* popup = dynamic_cast<tq::MenuStoryFriends*>(top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getFriends().size(), 3u);
    QuorvelLib::Director::popScene();
    untilRunning(menu);
    ASSERT_TRUE(tap(tq::seek<engine::Node>(one, "btnSelectFriends")));
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUserDetail));
    EXPECT_EQ(store().getCurUserBrief().Id, 5);
    // The detail asks for the friend's line-up, once.
    ASSERT_TRUE(stepUntil([&] { return server().count(82) == 1; }));
    clubsim::transport::getUserBriefPlayers::Request lineUp;
    ASSERT_TRUE(server().sent(82).front().decode(lineUp));
    EXPECT_EQ(lineUp.UserId, 5);
    settle();
}

TEST_F(StoryStageTest, EnteringReplaysTheStarsOfTheStageJustPlayedAndCountsTheChapter) {
    // Back from a match on the second stage that earned one, two or three stars.
    for (int earned : {1, 2, 3}) {
        SCOPED_TRACE(earned);
        store().setChaptersNormal({chapter(1, 3, {3, 0})});
        user().__set_LastNormalId(103);
        auto* menu = openChapter(0);
        EXPECT_EQ(textOf("starNum"), "3/9");
        // Stands in for the match: the stage index and its new stars are written while the map is
        // open. This has to follow openChapter, which sets the index to 0, and come before the
        // return to the map, which is when the map reads them.
        store().setCurStage(1);
        store().getChaptersNormal()[0].ClubList[1].__set_Stars(int8_t(earned));
        // Any screen laid over the map will do; closing it makes the map enter again, and that
        // refreshes the stars and the total. With two stars earned the total goes from "3/9" to
        // "5/9", where 9 is three stars for each of three stages.
        ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuVIP));
        untilRunning(top());
        QuorvelLib::Director::popScene();
        untilRunning(menu);
        EXPECT_EQ(playing(menu->getStageButton(102)), "star" + std::to_string(earned));
        EXPECT_EQ(textOf("starNum"), std::to_string(3 + earned) + "/9");
        close(menu);
    }
}

// The stage map's own notice of the friends the user's stages overtook: shown once, with the
// count and its reward, and the count cleared.
TEST_F(StoryStageTest, TheOvertookFriendsNoticeShowsOnceAndClearsTheCount) {
    store().setChaptersNormal({chapter(1, 3)});
    user().__set_LastNormalId(101);
    auto* menu = openChapter(0);
    frame();
    EXPECT_EQ(dialog(), nullptr);
    // A fatal assertion inside a helper only leaves the helper. The wrapper ends the test as well,
    // before a button is pressed on a dialog that may not be there.
    ASSERT_NO_FATAL_FAILURE(expectOvertookFriendsNotice());
    pressDialogButton(40);
    untilRunning(menu);
    wait(0.5);
    EXPECT_EQ(dialog(), nullptr) << "once";
    EXPECT_EQ(top(), menu);
}

// --- The reward panel -------------------------------------------------------------------------

TEST_F(StoryStageTest, TheRewardPanelShowsClearRewardsOrTheFullStarDiamonds) {
    struct Case {
        std::string name;
        MatchMode::type mode;
        std::vector<int> stars;
        int lastNormal;
        int lastHard;
        bool received;
        std::string panel;  // "" none, "cards", "diamond"
        bool claim;
    };
    // Until the chapter is finished the panel shows its clear rewards as cards. After that it
    // shows the diamonds, with the claim button only when every stage has three stars and nothing
    // has been received. It is absent once the diamonds were received with all stars, and in event
    // mode. Normal mode counts the chapter as finished when the next stage lies beyond it: 201
    // does, 103 does not.
    const Case cases[] = {
        {"unfinished", MatchMode::MODE_NORMAL, {3, 3, 0}, 103, 0, false, "cards", false},
        {"finished, all stars", MatchMode::MODE_NORMAL, {3, 3, 3}, 201, 0, false, "diamond", true},
        {"finished, stars missing", MatchMode::MODE_NORMAL, {3, 2, 3}, 201, 0, false, "diamond", false},
        {"finished, claimed, all stars", MatchMode::MODE_NORMAL, {3, 3, 3}, 201, 0, true, "", false},
        {"finished, claimed, stars missing",
         MatchMode::MODE_NORMAL,
         {3, 2, 3},
         201,
         0,
         true,
         "diamond",
         false},
        // The hard chapter holding the last hard stage is finished once that stage has stars.
        {"hard, last stage with stars", MatchMode::MODE_HARD, {3, 3, 3}, 0, 103, false, "diamond", true},
        {"hard, in play", MatchMode::MODE_HARD, {3, 3, 0}, 0, 103, false, "cards", false},
        {"event", MatchMode::MODE_EVENT, {0, 0, 0}, 0, 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clubsim::structs::ChapterInfo first = chapter(1, 3, c.stars);
        first.__set_RewardHardMoney(50);
        first.__set_RewardHardMoneyReceived(c.received);
        first.RewardPlayerList = {rewardPlayer(1), rewardPlayer(2), rewardPlayer(3), rewardPlayer(4)};
        first.RewardGoodsList = {storytest::goods(41), storytest::goods(42)};
        // All three modes get the same first chapter, so differences between the cases come from
        // the mode and the progress. The second chapter gives 201 a stage to refer to.
        store().setChaptersNormal({first, chapter(2, 1)});
        store().setChaptersHard({first});
        store().setChaptersActivity({first});
        user().__set_LastNormalId(int16_t(c.lastNormal));
        user().__set_LastHardId(int16_t(c.lastHard));
        auto* menu = openChapter(0, c.mode);
        engine::Node* panel = menu->getRewardPanel();
        EXPECT_EQ(panel != nullptr, !c.panel.empty());
        EXPECT_EQ(tq::seek<engine::Node>(menu->getRootNode(), "nodeRewards")->getChildren().size(),
                  c.panel.empty() ? 0u : 1u);
        // The remaining checks all look inside the panel, so a case without one closes its map and
        // ends here.
        if (!panel) {
            close(menu);
            continue;
        }
        EXPECT_EQ(playing(panel), c.panel);
        if (c.panel == "cards") {
            // A card per slot, the reward list's fourth card left out.
            const size_t expected = c.mode == MatchMode::MODE_HARD ? 2 : 3;
            size_t filled = 0;
            for (int k = 1; k <= 3; ++k) {
                engine::Node* card =
                    tq::seek<engine::Node>(panel, "nodeCard" + std::to_string(k))->getChildByTag(255);
                if (!card) continue;
                ++filled;
                EXPECT_FLOAT_EQ(card->getContentSize().width, 258.0f);
                EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.0f);
            }
            EXPECT_EQ(filled, expected);
            // The fourth player must not even be looked up: a search for a slot the panel lacks
            // would leave this line in the log.
            EXPECT_FALSE(logged("missing node,,nodeCard4"));
        } else {
            EXPECT_EQ(textOf("diamond", panel), "x 50");
        }
        EXPECT_EQ(tq::seek<engine::Node>(panel, "btnGetReward")->isVisible(), c.claim);
        // The button joins the remote's focus group only when it can be used, so the remote cannot
        // land on a hidden claim.
        EXPECT_EQ(menu->getRewardFocus().getButtons().size(), c.claim ? 1u : 0u);
        close(menu);
    }
}

TEST_F(StoryStageTest, ClaimingTheFullStarDiamondsRemovesThePanel) {
    for (MatchMode::type mode : {MatchMode::MODE_NORMAL, MatchMode::MODE_HARD}) {
        SCOPED_TRACE(int(mode));
        clubsim::structs::ChapterInfo first = chapter(12, 2, {3, 3});
        first.__set_RewardHardMoney(50);
        store().setChaptersNormal({first});
        store().setChaptersHard({first});
        user().__set_LastNormalId(1301);
        user().__set_LastHardId(1202);
        user().__set_HardMoney(10);
        // A refusal first: the panel and its button stay for another try.
        clubsim::transport::receiveChapterHardMoney::Response refused;
        refused.__set_Result(-3);
        refused.__set_Message("Not yet");
        // Answers to call 98 are used in the order they were queued: the refusal, held back so
        // that the loading overlay can be seen, goes to the first claim and the plain success to
        // the second.
        server().answerHeld(98, refused);
        server().answer(98, clubsim::transport::receiveChapterHardMoney::Response());
        server().forgetSent();
        auto* menu = openChapter(0, mode);
        ASSERT_NE(menu->getRewardPanel(), nullptr);
        // The remote goes down to the claim button.
        press(testsupport::Key::Down);
        EXPECT_EQ(menu->getState(), &menu->getRewardFocus());
        press(testsupport::Key::Enter);
        EXPECT_TRUE(loadingShown());
        ASSERT_TRUE(untilHeld(1));
        server().http().releaseAll();
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogMessage(), "Not yet");
        pressDialogButton(0);
        untilRunning(menu);
        EXPECT_NE(menu->getRewardPanel(), nullptr);
        EXPECT_EQ(user().HardMoney, 10);

        ASSERT_TRUE(tap(tq::seek<engine::Node>(menu->getRewardPanel(), "btnGetReward")));
        settle();
        auto sent = server().sent(98);
        // Both the refused and the accepted claim are on record, since the log was emptied before
        // the map opened; index 1 is the accepted one.
        ASSERT_EQ(sent.size(), 2u);
        clubsim::transport::receiveChapterHardMoney::Request request;
        ASSERT_TRUE(sent[1].decode(request));
        // The id sent is the chapter's number with one digit for the mode appended: chapter 12
        // becomes 120 in normal mode and 121 in hard mode.
        EXPECT_EQ(request.ChapterId, mode == MatchMode::MODE_HARD ? 121 : 120);
        untilRunning(top());
        EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
        EXPECT_EQ(tq::MenuFragResult::s_rewardsData.HardMoney, 50);
        // The balance rises only with the accepted claim: it was still 10 after the refusal and is
        // now 10 + 50.
        EXPECT_EQ(user().HardMoney, 60);
        EXPECT_TRUE(store().getChapterList()[0].RewardHardMoneyReceived);
        EXPECT_EQ(menu->getRewardPanel(), nullptr);
        EXPECT_TRUE(tq::seek<engine::Node>(menu->getRootNode(), "nodeRewards")->getChildren().empty());
        // The focus was on the claim button, which has gone with the panel, so the map has to take
        // it back or the remote would be left in an empty group.
        EXPECT_EQ(menu->getState(), &menu->getMapFocus());
        EXPECT_TRUE(menu->getRewardFocus().getButtons().empty());
        close(menu);
    }
}

TEST_F(StoryStageTest, TheMapFollowsTheFocusedStage) {
    // Nine stages have stars, so the focus can travel along the whole map, while the next stage is
    // still 102 and the focus therefore starts at 2. Eight steps to the right reach 10.
    store().setChaptersNormal({chapter(1, 10, std::vector<int>(9, 3))});
    user().__set_LastNormalId(102);
    auto* menu = openChapter(0);
    auto* list = tq::seek<engine::ui::ScrollView>(menu->getRootNode(), "map1");
    frame();
    EXPECT_EQ(focusName(), "2");
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.0f);
    for (int k = 0; k < 8; ++k) press(testsupport::Key::Right);
    EXPECT_EQ(focusName(), "10");
    frame();
    // Here it is the scroll list's inner container that moves, not the map picture as in the
    // centring test. Stage 10 at x = 1800 would need 682 - 1800 = -1118, so the list stops at its
    // right end, -636.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 1364.0f - 2000.0f);
    press(testsupport::Key::Left);
    EXPECT_EQ(focusName(), "9");
}

}  // namespace
