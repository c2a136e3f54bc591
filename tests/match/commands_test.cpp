// Round preparation and the match commands as the Lua command lines call them through the
// command bridge: roles and slots, the step loop's commands, named points, ball flights, duel
// bars and keeper HP, the card timeline, beatings, shots and the reset between rounds, and each
// packaged skill's animation and end animation with its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/CCLengthTo.h"
#include "framework/NodeGeometry.h"
#include "framework/ScriptEngine.h"
#include "game/GlobalData.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Frames.h"

namespace matchtest {
namespace {

using tq::ScnAmazingBattle;

// The code names no scene, so a test must have a match running before it calls this. Nothing is
// returned either: a command's effect is read from the scene, the ball or the played sounds
// afterwards.
void lua(const std::string& code) {
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(code, nullptr, nullptr);
}

// Tests take their scene from inRound and then drive it by Lua lines or direct calls. They step
// frames themselves, so each one decides how much time passes between a command and its check.
class CommandsTest : public MatchTest {
protected:
    // A match on the round, stepped to the coach panel: the round is prepared, no line has run
    // after line 0.
    ScnAmazingBattle* inRound(const clubsim::structs::RoundRecord& round) {
        // The match holds this one round, so the step loop has no other round's commands to run.
        ScnAmazingBattle* scene = startMatch(smallMatch({round}));
        // gtest's ASSERT macros return without a value and so can't be used in a function that
        // returns a pointer. Callers therefore repeat the null check with ASSERT_NE before they
        // use the scene.
        EXPECT_NE(scene, nullptr);
        // stepUntilState gives the number of frames stepped, and a negative result counts as not
        // reaching the state.
        EXPECT_GE(stepUntilState(scene, tq::GAME_COACH_LUANRU), 0);
        return scene;
    }
    // Converts a marker of the land layout to the space of the real land node, which is the space
    // the named points are kept in. Without the conversion a marker's own position could not be
    // compared with a point.
    static engine::Vec2 markerPoint(ScnAmazingBattle* scene, const std::string& name) {
        engine::Node* marker = tq::matchNode(scene->getLandNode(), name);
        return scene->sceneNode(tq::NODE_REAL_LAND)->convertToNodeSpace(QuorvelLib::worldPositionOf(marker));
    }
};

TEST_F(CommandsTest, RolesGoToSlotsOfTheirSideAndRepeatedAttackersKeepTheHigherRole) {
    // Ids starting with 1 belong to the left club and those with 2 to the right. Three times 104
    // leaves the single role A2, since each repeat gives way to the next role. With 104, 103, 104
    // the equal players are not neighbours, so both A0 and A2 stay.
    struct Case {
        int side;
        int a0, a1, a2;
        std::vector<std::string> roles;
        std::vector<std::string> slots;
    } cases[] = {
        {0, 102, 103, 104, {"A0", "A1", "A2", "D0", "D1", "D2"}, {"l0", "l1", "l2", "r0", "r1", "r2"}},
        {1, 202, 203, 204, {"A0", "A1", "A2", "D0", "D1", "D2"}, {"l0", "l1", "l2", "r0", "r1", "r2"}},
        {0, 104, 104, 104, {"A2", "D0", "D1", "D2"}, {"l2", "r0", "r1", "r2"}},
        {0, 104, 103, 104, {"A0", "A1", "A2", "D0", "D1", "D2"}, {"l0", "l1", "l2", "r0", "r1", "r2"}},
        // A player the attacking club does not have, and one without a figure: absent roles.
        {0, 999, 203, 104, {"A2", "D0", "D1", "D2"}, {"l2", "r0", "r1", "r2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << c.side << " attackers " << c.a0 << " " << c.a1 << " " << c.a2);
        // The defenders come from the other club: when the left attacks, base is 200 and D0, D1
        // and D2 are 202, 203 and 201.
        const int base = c.side == 0 ? 200 : 100;
        ScnAmazingBattle* scene =
            inRound(makeRound(c.side, "none", c.a0, c.a1, c.a2, base + 2, base + 3, base + 1, false, 100));
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> roles;
        // The roles are collected in the order the container gives them. Comparing vectors also
        // compares order, so the expected lists are written sorted by name.
        for (const auto& entry : scene->getHeadCards()) {
            roles.push_back(entry.first);
            EXPECT_NE(entry.second, nullptr);
        }
        std::vector<std::string> slots;
        for (const auto& entry : scene->getSlotHeadCards()) slots.push_back(entry.first);
        EXPECT_EQ(roles, c.roles);
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(scene->getLeftAttacks(), c.side == 0);
        // Attackers of the left club sit on "l" slots; a right attack puts them on "r".
        const auto& defenders = c.side == 0 ? scene->getRightFigures() : scene->getLeftFigures();
        // The three figures in the D roles are taken out of the defending club's figures, and all
        // its others count as extras.
        EXPECT_EQ(scene->getExtraFigures().size(), defenders.size() - 3);
        // Picks out the 104, 103, 104 case: the two roles of one player must point to the same
        // card, not to two copies.
        if (c.a0 == 104 && c.a1 == 103) {
            EXPECT_EQ(scene->getHeadCards().at("A0"), scene->getHeadCards().at("A2"));
        }
    }
}

TEST_F(CommandsTest, StepLoopCommandsSkipAndWait) {
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->getCommandSeqSystem().Seqs["test"] = {
        "regPoint(\"A0P\",101) stepNext(0.2)",
        "regPoint2(\"ran 1\",\"o\",\"o\",0) stepNext(1.5) stepNext(0.5)",
        "regPoint2(\"ran 2\",\"o\",\"o\",0) checkPlayer(\"A1\",2)",
        "regPoint2(\"ran 3\",\"o\",\"o\",0)",
        "regPoint2(\"ran 4\",\"o\",\"o\",0)",
        "regPoint2(\"ran 5\",\"o\",\"o\",0) stepNext(3) checkPlayer(\"D2\",1)",
        "regPoint2(\"ran 6\",\"o\",\"o\",0)",
        "regPoint2(\"ran 7\",\"o\",\"o\",0) nextRound() regPoint2(\"ran 7 on\",\"o\",\"o\",0)",
        "regPoint2(\"ran 8\",\"o\",\"o\",0)",
    };
    ScnAmazingBattle* scene = inRound(makeRound(0, "test", 102, -1, 104, 202, 203, 201, false, 100));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getStepIndex(), 1);
    // Line 0's wait is still pending when line 1 runs: the larger of the two holds.
    ASSERT_GE(stepUntilState(scene, tq::GAME_STEP_ACTION_WAITING), 0);
    EXPECT_FLOAT_EQ(scene->getStepWaitingTime(), 1.5f);
    const int waited = stepUntilState(scene, tq::GAME_STEP_ACTION);
    // Frames times the frame length give the time waited. The lower bound allows for float
    // rounding, the upper one for two extra frames around the state changes.
    EXPECT_GE(waited * testsupport::kFrame, 1.5f - 0.001f);
    EXPECT_LE(waited * testsupport::kFrame, 1.5f + 2 * testsupport::kFrame);
    ASSERT_GE(stepUntilState(scene, tq::GAME_ROUND_CLOSE_WAITING), 0);
    std::vector<std::string> lines;
    for (const auto& point : scene->getNamedPoints()) {
        if (point.first.rfind("ran ", 0) == 0) lines.push_back(point.first);
    }
    // A1 is absent: lines 3 and 4 are skipped; D2 is there: its check only cancels the wait.
    EXPECT_EQ(lines, (std::vector<std::string>{"ran 1", "ran 2", "ran 5", "ran 6", "ran 7", "ran 7 on"}));
}

TEST_F(CommandsTest, NamedPointsFromMarkersWithJitterAndBetweenPoints) {
    ScnAmazingBattle* scene = inRound(makeRound(0, "none", 102, 103, 104, 202, 203, 201, false, 100));
    ASSERT_NE(scene, nullptr);
    // A reference to the scene's own map, so points registered by later commands show up here and
    // points written here can be used by commands.
    auto& points = scene->getNamedPoints();
    // The marker's name is a side digit, 0 for a positive code and 1 for a negative one, followed
    // by the code without its sign. So 101 gives "0101" and -10 gives "110". exactY marks the
    // codes whose point is moved along x only.
    struct Case {
        int code;
        const char* marker;
        bool exactY;
    } cases[] = {{101, "0101", false},
                 {-101, "1101", false},
                 {-10, "110", true},
                 {10, "010", true},
                 {2048, "02048", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        const engine::Vec2 marker = markerPoint(scene, c.marker);
        // The jitter is drawn anew on each call, so one draw would say little about its range. The
        // range is uneven, from 25 below the marker to 24 above it, and each draw overwrites the
        // same point.
        for (int draw = 0; draw < 20; ++draw) {
            lua("regPoint(\"p\"," + std::to_string(c.code) + ")");
            const engine::Vec2 p = points["p"];
            EXPECT_GE(p.x, marker.x - 25);
            EXPECT_LE(p.x, marker.x + 24);
            if (c.exactY) {
                EXPECT_EQ(p.y, marker.y);
            } else {
                EXPECT_GE(p.y, marker.y - 25);
                EXPECT_LE(p.y, marker.y + 24);
            }
        }
    }
    // The shot target: between the defending club's keeper line and the goal mouth markers.
    lua("regPoint(\"shot\",1000)");
    const engine::Vec2 p = markerPoint(scene, "11011");
    const engine::Vec2 q = markerPoint(scene, "11012");
    EXPECT_EQ(points["shot"].x, points["save_shot"].x);
    // Taking min and max keeps the check independent of which of the two markers lies higher.
    EXPECT_GE(points["shot"].y, std::min(p.y, q.y));
    EXPECT_LE(points["shot"].y, std::max(p.y, q.y));
    EXPECT_NEAR(points["goalpos"].x, markerPoint(scene, "11001").x, 0.01);

    // The last argument of regPoint2 is a percentage of the way from the first point to the
    // second, and it isn't clamped. At 150 the point lies beyond b: x is 100 + 1.5 * 200 = 400 and
    // y is 200 + 1.5 * 400 = 800.
    points["a"] = engine::Vec2(100, 200);
    points["b"] = engine::Vec2(300, 600);
    for (auto c :
         {std::make_pair(50.0f, engine::Vec2(200, 400)), std::make_pair(0.0f, engine::Vec2(100, 200)),
          std::make_pair(100.0f, engine::Vec2(300, 600)), std::make_pair(150.0f, engine::Vec2(400, 800))}) {
        lua("regPoint2(\"m\",\"a\",\"b\"," + std::to_string(c.first) + ")");
        EXPECT_NEAR(points["m"].x, c.second.x, 0.01);
        EXPECT_NEAR(points["m"].y, c.second.y, 0.01);
    }
    // A name that was never registered counts as the origin and is added to the map by the lookup.
    // Halfway from (0, 0) to a at (100, 200) gives x = 50.
    lua("regPoint2(\"z\",\"never\",\"a\",50)");
    EXPECT_NEAR(points["z"].x, 50, 0.01);
    EXPECT_EQ(points.count("never"), 1u);
}

TEST_F(CommandsTest, BallFlightsLandOnTheirPointsAtTheirTimes) {
    ScnAmazingBattle* scene = inRound(makeRound(0, "none", 102, 103, 104, 202, 203, 201, false, 100));
    ASSERT_NE(scene, nullptr);
    // A 100 s wait holds the step loop still. The flights below take about eight seconds in all,
    // so no line of the round can move the ball in between.
    scene->switchState(tq::GAME_STEP_ACTION_WAITING, true);
    scene->setStepWaitingTime(100);
    engine::Node* ball = scene->getBallNode();
    // The ball's place is split over two nodes: the ball node holds the point on the land and its
    // child ballRoot the height above it.
    engine::Node* root = tq::matchNode(ball, "ballRoot");
    // Written straight into the map, so the target is exact and free of the jitter regPoint adds.
    scene->getNamedPoints()["to"] = engine::Vec2(900, 400);
    lua("catchBall(\"A0\")");
    EXPECT_EQ(scene->getBallHolder(), scene->getHeadCards().at("A0"));
    testsupport::step();
    EXPECT_TRUE(ball->isVisible());

    // The height starts at 30 in each case, so longPassBall ends at 230 and throwBall at 70.
    // moveBall ends on the ground whatever the start height was, which no relative value could
    // express, hence NAN.
    struct Case {
        const char* command;
        double start;     // when the ball starts to move
        double duration;  // the flight
        float rootEnd;    // the height the flight ends at, relative to its start (NAN: absolute 0)
    } cases[] = {{"passBall(\"to\",1)", 0.5, 1.0, 0.0f},
                 {"longPassBall(\"to\",1)", 0.5, 1.0, 200.0f},
                 {"longPassBallFall(\"to\",1)", 0.5, 1.0, 0.0f},
                 {"throwBall(\"to\",1,0.2)", 0.2, 1.0, 40.0f},
                 {"moveBall(\"to\",1)", 0.0, 1.0, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Place and height are put back for each command, since the previous flight left the ball
        // on the target.
        ball->setPosition(engine::Vec2(300, 300));
        root->setPosition(engine::Vec2(0, 30));
        lua(c.command);
        // Starting a flight releases the ball at once, before any frame is stepped.
        EXPECT_EQ(scene->getBallHolder(), nullptr);
        // Checked 0.05 s before the start, the ball must still be in its place. Adding the
        // duration and 0.1 s then ends 0.05 s after the landing, so for passBall the ball is read
        // at 1.55 s.
        if (c.start > 0) {
            testsupport::advance(c.start - 0.05);
            EXPECT_EQ(ball->getPosition(), engine::Vec2(300, 300));
        }
        testsupport::advance(c.duration + 0.1);
        EXPECT_NEAR(ball->getPositionX(), 900, 0.5);
        EXPECT_NEAR(ball->getPositionY(), 400, 0.5);
        // isnan is needed here because NAN never compares equal, not even to itself.
        EXPECT_NEAR(root->getPositionY(), std::isnan(c.rootEnd) ? 0.0f : 30.0f + c.rootEnd, 0.5);
    }
    // The free kick curls toward negative y for the left club and still ends on its point.
    ball->setPosition(engine::Vec2(300, 400));
    lua("freeKickShoot(\"to\",0,1)");
    testsupport::advance(0.5);
    EXPECT_LT(ball->getPositionY(), 400 - 100);
    testsupport::advance(0.6);
    EXPECT_NEAR(ball->getPositionY(), 400, 0.5);
    EXPECT_NEAR(ball->getPositionX(), 900, 0.5);
    // No frame is stepped before the check, so the height has to be set by the command itself and
    // not by an animation.
    lua("handBall() handBall()");
    EXPECT_EQ(root->getPositionY(), 160.0f);
}

TEST_F(CommandsTest, KillHeadDrainsTheBarsAndTheKeepersHp) {
    // The stronger side keeps its lead as a whole percentage of its own power and the weaker side
    // drops to 0. 800 against 600 leaves 200 / 800 = 25, and 600 against 500 leaves 16.67, cut to
    // 16. Equal powers empty both bars, and two zero powers must do the same without a division by
    // zero. In duel 2, keeper HP of 10000 takes 20 off the goal bar; at that rate 80000 would pass
    // zero, and the bar stops at 0.
    struct Case {
        int duel;
        double attack, defend;
        double gkHp;
        bool win;
        float attackBar, defendBar, goalBar;
        bool iconHidden;
    } cases[] = {
        {0, 800, 600, 0, false, 25, 0, 100, false},   {1, 700, 700, 0, false, 0, 0, 100, false},
        {0, 0, 0, 0, false, 0, 0, 100, false},        {2, 900, 600, 10000, true, 33, 0, 80, true},
        {2, 500, 600, 80000, false, 0, 16, 0, false}, {2, 900, 600, 0, true, 33, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duel " << c.duel << " " << c.attack << ":" << c.defend);
        clubsim::structs::RoundRecord round = makeRound(0, "none", 102, 103, 104, 202, 203, 201, c.win, 100);
        // All three duels get the same powers, so the row's duel number alone decides what differs
        // between duels.
        round.AttackPower0 = round.AttackPower1 = round.AttackPower2 = c.attack;
        round.DefendPower0 = round.DefendPower1 = round.DefendPower2 = c.defend;
        round.DefendGkHp = c.gkHp;
        ScnAmazingBattle* scene = inRound(round);
        ASSERT_NE(scene, nullptr);
        scene->killHead(c.duel, "l0", "r0", 0.5f);
        // The bars are read only after a second of stepping, when they have come to rest.
        testsupport::advance(1.0);
        // Both goals have a bar named "pb", as do the two ability panels, so the lookup has to
        // start from the right holder.
        auto bar = [&](const char* holder) {
            return tq::matchNode<engine::ui::LoadingBar>(tq::matchNode(scene->getRootNode(), holder), "pb")
                ->getPercent();
        };
        EXPECT_NEAR(
            tq::matchNode<engine::ui::LoadingBar>(scene->sceneNode(tq::NODE_ABILITY_L), "pb")->getPercent(),
            c.attackBar, 0.01);
        EXPECT_NEAR(
            tq::matchNode<engine::ui::LoadingBar>(scene->sceneNode(tq::NODE_ABILITY_R), "pb")->getPercent(),
            c.defendBar, 0.01);
        EXPECT_NEAR(bar("rightGoalHp"), c.goalBar, 0.01);
        // The left club attacks in every row, so its own goal must never lose anything.
        EXPECT_NEAR(bar("leftGoalHp"), 100, 0.01);
        EXPECT_EQ(!tq::matchNode(tq::matchNode(scene->getRootNode(), "rightGoalHp"), "ball1")->isVisible(),
                  c.iconHidden);
    }
}

TEST_F(CommandsTest, CardTimelineIsLoadedOncePerFigureWithItsSounds) {
    ScnAmazingBattle* scene = inRound(makeRound(0, "none", 102, 103, 104, 202, 203, 201, false, 100));
    ASSERT_NE(scene, nullptr);
    engine::Node* figure = scene->getHeadCards().at("A1");
    // The first call loads the figure's timeline, and the second only switches that same object to
    // another animation.
    engine::Timeline* first = scene->cardaction(figure, "move", false);
    engine::Timeline* again = scene->cardaction(figure, "kill", false);
    EXPECT_EQ(first, again);
    EXPECT_EQ(scene->cachedTimeline(figure), first);
    EXPECT_EQ(again->getAnimationName(), "kill");
    // Playing "kill" again must not add a second callback for its frame. If callbacks piled up,
    // one pass over the frame would play the sound more than once.
    const size_t callbacks = again->getFrameEndCallFuncCount();
    scene->cardaction(figure, "kill", false);
    EXPECT_EQ(again->getFrameEndCallFuncCount(), callbacks);
    // Counts by a part of the path, so the folder and extension handling of the audio engine don't
    // matter.
    auto played = [](const char* name) {
        int count = 0;
        for (const auto& effect : engine::AudioEngine::getInstance()->effects()) {
            if (effect.path.find(name) != std::string::npos) ++count;
        }
        return count;
    };
    // The start sound at once (twice: two plays), the frame sound when frame 11 is passed.
    EXPECT_EQ(played("fightfail.mp3"), 2);
    EXPECT_EQ(played("kill.mp3"), 0);
    testsupport::advance(0.5);
    // One sound for two plays: the second "kill" restarted the timeline before the first had
    // reached the sound's frame.
    EXPECT_EQ(played("kill.mp3"), 1);
}

TEST_F(CommandsTest, KillFallsBackToTheShooterAndSendsTheDuelBack) {
    ScnAmazingBattle* scene = inRound(makeRound(0, "none", 102, -1, 104, 202, 203, 201, false, 100));
    ASSERT_NE(scene, nullptr);
    engine::Node* front = tq::matchNode(scene->getLandNode(), "frontnode");
    engine::Node* realLand = scene->sceneNode(tq::NODE_REAL_LAND);
    // Shooter and defender are put on the front node by hand, so the moves back to the real land
    // checked below must come from kill itself.
    QuorvelLib::changeParentNode(scene->getHeadCards().at("A2"), front);
    QuorvelLib::changeParentNode(scene->getHeadCards().at("D1"), front);
    // A1 is absent in this round because of the -1, so the beating falls on A2.
    lua("kill(\"A1\")");
    EXPECT_EQ(scene->getHeadCards().at("A2")->getTag(), tq::kTagBeaten);
    EXPECT_EQ(scene->getHeadCards().at("A2")->getParent(), realLand);
    EXPECT_EQ(scene->getHeadCards().at("D1")->getParent(), realLand);
    EXPECT_EQ(scene->getBallNode()->getParent(), realLand);
    // A beaten figure keeps its marks at the next duel.
    engine::Node* select = tq::matchNode(scene->getHeadCards().at("A2"), "select");
    // Made visible first, so that a moveHead that cleared the marks of a beaten figure would be
    // noticed.
    select->setVisible(true);
    lua("moveHead(1)");
    EXPECT_TRUE(select->isVisible());
    // win compares strictly; the shot follows the round's outcome.
    EXPECT_TRUE(scene->isCrtAttackWin(0));
    EXPECT_FALSE(scene->isCrtAttackWin(2));
    // The duels are numbered 0 to 2, so 3 names none of them and must count as not won.
    EXPECT_FALSE(scene->isCrtAttackWin(3));
}

TEST_F(CommandsTest, ResetPutsEveryFigureHomeAndTheBallOnTheSpot) {
    ScnAmazingBattle* scene = inRound(makeRound(0, "none", 102, 103, 104, 202, 203, 201, true, 100));
    ASSERT_NE(scene, nullptr);
    // Every figure is moved off its home, or a reset that did nothing could pass. The ball is in
    // this map too and moves along.
    for (const auto& entry : scene->getFiguresById()) entry.second->setPosition(engine::Vec2(5, 5));
    // Gives the reset a holder to clear, and a scene already in the goal state to start from.
    lua("catchBall(\"A0\") showGoalEffect()");
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_GOAL);
    scene->fightreset();
    for (const auto& entry : scene->getFiguresById()) {
        // The ball is kept under its own key and goes to the centre spot instead of a home
        // position, which is checked separately below.
        if (entry.first == tq::kBallKey) continue;
        EXPECT_EQ(entry.second->getPosition(), scene->getHomePositions().at(entry.first));
        EXPECT_TRUE(entry.second->isVisible());
    }
    EXPECT_EQ(scene->getBallHolder(), nullptr);
    const engine::Vec2 spot =
        scene->sceneNode(tq::NODE_REAL_LAND)
            ->convertToNodeSpace(QuorvelLib::worldPositionOf(scene->sceneNode(tq::NODE_LAND_CENTER)));
    EXPECT_EQ(scene->getBallNode()->getPosition(), spot);
    // The height has to be reset as well as the place, or the ball would hang above the spot.
    EXPECT_EQ(tq::matchNode(scene->getBallNode(), "ballRoot")->getPosition(), engine::Vec2());
}

// Effects played whose path holds the text.
int effectsPlayed(const char* name) {
    int count = 0;
    for (const auto& effect : engine::AudioEngine::getInstance()->effects()) {
        if (effect.path.find(name) != std::string::npos) ++count;
    }
    return count;
}

TEST_F(CommandsTest, EachPackagedSkillPlaysItsAnimationThenItsEndAnimationWithItsSound) {
    // The skill animation (its layout's root) and the end animation with the sound at its frame,
    // for every active skill of the packaged table.
    const struct {
        // The skill's id, the name of the root in the holder, the name of the end animation and
        // its frame sound. A null sound means that none of the three end sounds may play.
        int16_t skill;
        const char* animation;
        const char* end;
        const char* sound;
    } cases[] = {
        {2001, "anmShoot000", "anmEndShoot000", "goalnet.mp3"},
        {2002, "anmShoot000", "anmEndShoot000", "goalnet.mp3"},
        {2003, "anmHead000", "anmEndHead", "kick.mp3"},
        {2004, "anmBreak000", "anmEndBreak000", nullptr},
        {2005, "anmBreak000", "anmEndBreak000", nullptr},
        {2006, "anmBreak000", "anmEndBreak000", nullptr},
        {2007, "anmBreak000", "anmEndBreak000", nullptr},
        {2008, "anmBreak000", "anmEndBreak000", nullptr},
        {2009, "anmSlide000", "anmEndSlide000", "kick.mp3"},
        {2010, "anmTackle000", "anmEndTackle000", "kick.mp3"},
        {2011, "anmSave000", "anmEndSave000", "goalsave.mp3"},
        {2012, "anmFoulball000", "anmEndShoot000", "goalnet.mp3"},
        {2013, "anmHeadAnti000", "anmEndHeadAnti", "kick.mp3"},
        {2201, "anmShoot000", "anmEndShoot000", "goalnet.mp3"},
        {2202, "anmTackle000", "anmEndTackle000", "kick.mp3"},
        {2203, "anmSave000", "anmEndSave000", "goalsave.mp3"},
    };
    const auto& skills = tq::GlobalData::sharedGlobalData()->getSkillSystem().ActiveSkills;
    // A skill added to the table without a row here fails at this line instead of going untested.
    EXPECT_EQ(skills.size(), std::size(cases));
    const char* endSounds[] = {"goalnet.mp3", "kick.mp3", "goalsave.mp3"};
    for (const auto& c : cases) {
        // The shooter wins the last duel with the skill on the left; the keeper of 2203 holds on
        // the right, whose end animation is mirrored.
        const bool keeperHolds = c.skill == 2203;
        SCOPED_TRACE(testing::Message() << "skill " << c.skill);
        ASSERT_EQ(skills.count(c.skill), 1u);
        clubsim::structs::RoundRecord round =
            makeRound(0, "none", 102, 103, 104, 202, 203, 201, !keeperHolds, 100);
        (keeperHolds ? round.DefendSkill2 : round.AttackSkill2) = c.skill;
        ScnAmazingBattle* scene = inRound(round);
        ASSERT_NE(scene, nullptr);
        // The round's own lines stay out of the way.
        scene->setPauseBattle(true);
        // The effects log goes on growing from skill to skill, so each case compares counts before
        // and after instead of absolute numbers.
        int soundsBefore[std::size(endSounds)];
        for (size_t i = 0; i < std::size(endSounds); ++i) soundsBefore[i] = effectsPlayed(endSounds[i]);

        lua(keeperHolds ? "doAnim(\"D2\")" : "doAnim(\"A2\")");
        engine::Node* skillLayer = scene->sceneNode(tq::NODE_SKILL);
        ASSERT_EQ(skillLayer->getChildrenCount(), 1u);
        engine::Node* holder = tq::matchNode(skillLayer->getChildren().front(), "holder");
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        EXPECT_EQ(holder->getChildren().front()->getName(), c.animation);
        // doAnim also sets the step loop's wait, so that the next line would not run during the
        // animation.
        EXPECT_EQ(scene->getStepWaitingTime(), 1.5f);

        lua("doResultAnim(2)");
        // The burst appears on the winner's side: the right when the keeper holds, otherwise the
        // left.
        engine::Node* result = tq::matchNode(scene->getRootNode(), keeperHolds ? "resultR" : "resultL");
        engine::Node* end = tq::matchNode(result, c.end, true);
        ASSERT_NE(end, nullptr) << "no end animation under the burst";
        EXPECT_EQ(end->getParent()->getName(), "conNode");
        EXPECT_EQ(end->getPosition(), engine::Vec2(170, 0));
        // On the screen, its texts reading the right way round on either side.
        const float x = QuorvelLib::worldPositionOf(end).x;
        EXPECT_GT(x, 0.0f);
        EXPECT_LT(x, 1364.0f);
        // Not every end animation has this text, so its absence is no failure.
        if (auto* text = tq::matchNode<engine::ui::Text>(end, "FT0", true)) {
            // Each negative x scale on the way up to the root turns the text once more, and so
            // does its own flip. An even number of turns reads correctly: a flipped text under one
            // mirrored parent gives -1 * -1 = 1.
            float mirrored = text->isFlippedX() ? -1.0f : 1.0f;
            for (engine::Node* node = text; node != nullptr; node = node->getParent())
                mirrored *= node->getScaleX();
            EXPECT_GT(mirrored, 0.0f);
        }
        // After the 1.5 s delay it plays, and its frame sound follows.
        testsupport::advance(1.6);
        engine::Timeline* timeline = engine::Timeline::findOn(end);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getSource(), std::string("res/animations/") + c.end + ".csb");
        testsupport::advance(0.5);
        // All three sounds are counted, so a wrong extra sound fails as well as a missing one. A
        // shot expects 1, 0, 0 and a break 0, 0, 0. The null test comes first because a
        // std::string can't be built from a null pointer.
        for (size_t i = 0; i < std::size(endSounds); ++i) {
            const bool expected = c.sound != nullptr && std::string(c.sound) == endSounds[i];
            EXPECT_EQ(effectsPlayed(endSounds[i]) - soundsBefore[i], expected ? 1 : 0) << endSounds[i];
        }
    }
}

TEST_F(CommandsTest, ASkillWithoutAnAnimationPlaysItsDuelWithoutLoadingOne) {
    // A skill of the table with an empty animation name: its frame and its burst still play,
    // but no animation file is looked for and none is shown.
    constexpr int16_t kSkill = 2001;
    // The table holds names without the "anm" prefix, so "Shoot000" stands for anmShoot000. An
    // empty name joined the same way would give "anm.csb", the file the log is searched for below.
    const struct {
        const char* name;
        const char* animation;
        const char* end;
        size_t animations;  // in the skill frame's holder
        bool endShown;
    } cases[] = {
        {"no skill animation", "", "EndShoot000", 0, true},
        {"no end animation", "Shoot000", "", 1, false},
        {"neither", "", "", 0, false},
    };
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clubsim::structs::RoundRecord round = makeRound(0, "none", 102, 103, 104, 202, 203, 201, true, 100);
        round.AttackSkill2 = kSkill;
        ScnAmazingBattle* scene = inRound(round);
        ASSERT_NE(scene, nullptr);
        scene->setPauseBattle(true);
        // This is the shared table itself and not a copy. Both names are written on each pass, so
        // no case depends on what the one before it left there.
        auto& skill = store->getSkillSystem().ActiveSkills[kSkill];
        skill.Anim = c.animation;
        skill.EndAnim = c.end;
        store->setShouldShowAnim(true);
        // Cleared after the match has started, so that messages from loading it can't be mistaken
        // for those of the skill.
        engine::Log::clearCaptured();

        lua("doAnim(\"A2\")");
        engine::Node* skillLayer = scene->sceneNode(tq::NODE_SKILL);
        ASSERT_EQ(skillLayer->getChildrenCount(), 1u) << "the skill frame plays";
        engine::Node* holder = tq::matchNode(skillLayer->getChildren().front(), "holder");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getChildrenCount(), c.animations);

        lua("doResultAnim(2)");
        engine::Node* conNode =
            tq::matchNode(tq::matchNode(scene->getRootNode(), "resultL"), "conNode", true);
        ASSERT_NE(conNode, nullptr) << "the burst plays";
        EXPECT_EQ(conNode->getChildrenCount(), c.endShown ? 1u : 0u);
        // Long enough to pass the 1.5 s delay before the end animation plays, so that a late
        // attempt to load one would be in the log too.
        testsupport::advance(2.1);
        EXPECT_FALSE(logged("res/animations/anm.csb"));
        EXPECT_FALSE(logged("cannot find"));
    }
}

}  // namespace
}  // namespace matchtest
