// The playback scene's set-up, pitch, clock, speed and skip rules, and its state traces over a
// stepped clock.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/Director.h"
#include "framework/NodeGeometry.h"
#include "framework/Scene.h"
#include "game/GlobalData.h"
#include "game/MatchSwitches.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Frames.h"
#include "tests/support/NodeFinder.h"
#include "tools/gameserver/World.h"
#include "ui/ScreenCreators.h"

namespace matchtest {
namespace {

using tq::ScnAmazingBattle;
using RoundRecords = std::vector<clubsim::structs::RoundRecord>;

// The first argument to makeRound alternates 0, 1, 0 and the last grows by 60, so rounds(3) passes
// 0, 60 and 120 there. A count of 0 gives an empty list, which one speed case below relies on.
RoundRecords rounds(int count) {
    RoundRecords list;
    for (int i = 0; i < count; ++i)
        list.push_back(makeRound(i % 2, "none", 102, 103, 104, 202, 203, 201, false, 60 * i));
    return list;
}

std::string label(engine::Node* root, const std::string& name) {
    auto* text = dynamic_cast<engine::ui::Text*>(testsupport::findByName(root, name));
    return text != nullptr ? text->getString() : std::string("<none>");
}

// Being a scene as well as a MatchSwitches, it can be handed to setNotificationScene and answer
// for both switches. They start on; the tests write the two fields directly to turn one off.
class SwitchOverlay : public QuorvelLib::Scene, public tq::MatchSwitches {
public:
    void setEnableSkip(bool enabled) override { skip = enabled; }
    void setEnableSpeed(bool enabled) override { speed = enabled; }
    bool getEnableSkip() const override { return skip; }
    bool getEnableSpeed() const override { return speed; }
    bool skip = true;
    bool speed = true;
};

class SceneTest : public MatchTest {};

// A saved index out of range (7 or -1) plays at index 0 but stays in the settings as it was. Too
// few rounds also play at index 0 and overwrite the setting: with 9 rounds a saved 2 becomes 0,
// while with 10 rounds a saved 3 is kept.
TEST_F(SceneTest, OnInitStoresEveryNodeAndRestoresTheSavedSpeed) {
    struct Case {
        int rounds;
        int saved;
        int speed;
        int savedAfter;
    } cases[] = {{12, 2, 2, 2}, {10, 3, 3, 3}, {12, 7, 0, 7}, {12, -1, 0, -1}, {9, 2, 0, 0}, {0, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rounds << " rounds, saved " << c.saved);
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        // Slot 7 of GameSpeed holds the match speed. It has to be written before the scene is
        // created, because the set-up reads it.
        store->getConfig().GameSpeed[7] = c.saved;
        ScnAmazingBattle* scene = tq::createAmazingBattle(smallMatch(rounds(c.rounds)));
        ASSERT_NE(scene, nullptr);
        // Walks the enum by value, so it covers the types from NODE_LAND_TOP to NODE_SKY as long
        // as their values are contiguous; a type added after NODE_SKY would not be checked here.
        for (int type = tq::NODE_LAND_TOP; type <= tq::NODE_SKY; ++type) {
            EXPECT_NE(scene->sceneNode(tq::NodeType(type)), nullptr) << "node type " << type;
        }
        EXPECT_EQ(scene->getanimSpeed(), c.speed);
        EXPECT_EQ(store->getConfig().GameSpeed[7], c.savedAfter);
        // The speed is an index counted from 0 and the time scale is that index plus one: index 2
        // plays at 3.0.
        EXPECT_EQ(engine::Director::shared().getTimeScale(), float(c.speed + 1));
        // Abilities hidden, coach hidden, skip hidden, the pitch on its left end.
        EXPECT_EQ(scene->sceneNode(tq::NODE_ABILITY_L)->getParent()->getScale(), 0.0f);
        EXPECT_FALSE(scene->sceneNode(tq::NODE_COACH)->isVisible());
        EXPECT_EQ(label(scene->getRootNode(), "leftName"), "Left");
        testsupport::step();
    }
}

TEST_F(SceneTest, FiguresTakeTheirPlaceholdersWithTheNRuleAndTheRightSideMirrored) {
    // The stored squads play 21, 25, 35, 39 with no 30 (so "N" places) and 85, 90, 95 with a 90.
    ScnAmazingBattle* scene = startMatch(storedMatch());
    ASSERT_NE(scene, nullptr);
    // stepUntilState gives the frames it took, or a negative number if the state never came. The
    // right side's figures are looked up below, so the match has to get as far as that side's
    // entrance first.
    ASSERT_GE(stepUntilState(scene, tq::GAME_RIGHT_FADEIN_WAITING), 0);
    // A place name is the side digit, 0 for left and 1 for right, then the place number, then N
    // where the rule asks for it. Figure 102 on left place 21 gives 021N; figure 206 on right
    // place 85 gives plain 185. Place 10 takes no N even in the left squad.
    struct Case {
        int id;
        const char* place;
        bool right;
    } cases[] = {{101, "010", false}, {102, "021N", false}, {105, "039N", false}, {210, "1150", true},
                 {206, "185", true},  {207, "190", true},   {211, "1159", true}};
    engine::Node* realLand = scene->sceneNode(tq::NODE_REAL_LAND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        auto figure = scene->getFiguresById().find(c.id);
        ASSERT_NE(figure, scene->getFiguresById().end());
        engine::Node* place = tq::matchNode(scene->getLandNode(), c.place);
        ASSERT_NE(place, nullptr);
        // Home positions are kept in the coordinates of the real land node, so the placeholder's
        // world position is converted into that space before the two are compared.
        const engine::Vec2 expected = realLand->convertToNodeSpace(QuorvelLib::worldPositionOf(place));
        EXPECT_NEAR(scene->getHomePositions().at(c.id).x, expected.x, 0.01);
        EXPECT_NEAR(scene->getHomePositions().at(c.id).y, expected.y, 0.01);
        engine::Node* root = tq::matchNode(figure->second, "root");
        engine::Node* property = tq::matchNode(figure->second, "property");
        EXPECT_EQ(root->getScaleX(), c.right ? -1.0f : 1.0f);
        EXPECT_EQ(property->getScaleX(), c.right ? -1.0f : 1.0f);
        // Each figure carries both t0 and t1, and its side decides which of them shows; the other
        // must be hidden.
        EXPECT_EQ(tq::matchNode(figure->second, "t0")->isVisible(), !c.right);
        EXPECT_EQ(tq::matchNode(figure->second, "t1")->isVisible(), c.right);
        EXPECT_EQ((c.right ? scene->getRightFigures() : scene->getLeftFigures()).count(c.id), 1u);
    }
    // Both sides share this one map, so a figure id must not occur in both squads; a clash would
    // leave fewer than 22 entries.
    EXPECT_EQ(scene->getFiguresById().size(), 22u);
}

// Among untagged nodes the higher y comes first: 600 goes before 200. A tagged actor comes after
// an untagged node whatever its y, so 700 tagged follows 200. On equal y the ball comes after the
// other node. Two equal nodes, or a node against itself, give false both ways, as a strict weak
// ordering must.
TEST_F(SceneTest, DepthOrderIsAKeyOrder) {
    engine::Node* ball = engine::Node::create();
    // The comparison recognises the ball through this global, so it has to be set before the first
    // cmpOrder call.
    tq::s_ball = ball;
    auto make = [](float y, bool tagged) {
        engine::Node* node = engine::Node::create();
        node->setPositionY(y);
        if (tagged) node->setTag(tq::kTagActor);
        return node;
    };
    engine::Node* high = make(600, false);
    engine::Node* low = make(200, false);
    engine::Node* taggedHigh = make(700, true);
    engine::Node* sameAsLow = make(200, false);
    ball->setPositionY(200);
    struct Case {
        engine::Node* a;
        engine::Node* b;
        bool before;
    } cases[] = {
        {high, low, true},   {low, high, false},        {taggedHigh, low, false}, {low, taggedHigh, true},
        {low, ball, true},   {ball, low, false},        {low, sameAsLow, false},  {sameAsLow, low, false},
        {ball, ball, false}, {taggedHigh, ball, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tq::cmpOrder(c.a, c.b), c.before) << c.a->getPositionY() << " vs " << c.b->getPositionY();
    }
    // Cleared so that later comparisons do not work with this test's node. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even when one of them fails.
    tq::s_ball = nullptr;
}

TEST_F(SceneTest, LandViewsAndTheCameraClampAtBothEnds) {
    ScnAmazingBattle* scene = startMatch(smallMatch(rounds(2)));
    ASSERT_NE(scene, nullptr);
    engine::Node* land = scene->getLandNode();
    engine::Node* screen = scene->sceneNode(tq::NODE_LAND_SCREEN);
    const engine::Size s = screen->getContentSize();
    const engine::Size l = land->getContentSize();
    // Gives the middle of the land in screen coordinates. It is worked out anew on each call
    // because the land moves under the screen between the checks.
    auto centre = [&] {
        return screen->convertToNodeSpace(
            QuorvelLib::worldPositionOf(scene->sceneNode(tq::NODE_LAND_CENTER)));
    };
    // With 0 as the second argument the land is already in place when the call returns; no frame
    // is run before the checks.
    scene->centerLand(true, 0);
    EXPECT_NEAR(centre().x, s.width / 2, 0.01);
    EXPECT_NEAR(centre().y, s.height / 2, 0.01);
    // The left view puts the centre 200 short of half the land's width: a land 2000 wide would
    // have its centre at 800. The right view is the mirror image, measured from the screen's right
    // edge.
    scene->leftLand(true, 0);
    EXPECT_NEAR(centre().x, l.width / 2 - 200, 0.01);
    scene->rightLand(true, 0);
    EXPECT_NEAR(centre().x, s.width - l.width / 2 + 200, 0.01);

    scene->createBall();
    engine::Node* ball = scene->getBallNode();
    // The land's x stays between s.width - l.width, where its right end meets the screen's edge,
    // and 0, where its left end does. A screen 1000 wide over a land 2500 wide would give -1500 to
    // 0. Each end is tried with the ball far out and again a little further in, and both must stop
    // at the same x.
    struct Case {
        float ballX;
        float landX;
    } cases[] = {{0, 0}, {60, 0}, {2400, s.width - l.width}, {2300, s.width - l.width}};
    for (const Case& c : cases) {
        ball->setPosition(engine::Vec2(c.ballX, 500));
        scene->updateCamera();
        EXPECT_NEAR(land->getPositionX(), c.landX, 0.01) << c.ballX;
        EXPECT_LE(land->getPositionX(), 0.0f);
    }
    // The focus move holds the camera while it runs; a second focus does nothing.
    ball->setPosition(engine::Vec2(1200, 500));
    scene->focusBall(0.5f);
    // Read after the first focus and before the second. The ball now stands at 1200, well away
    // from the end the camera was left at, so an updateCamera that was not held back would change
    // this value.
    const float during = land->getPositionX();
    scene->focusBall(0.5f);
    scene->updateCamera();
    EXPECT_EQ(land->getPositionX(), during);
    // One action rather than two shows that the second call was ignored, not queued beside the
    // first.
    EXPECT_EQ(land->getNumberOfRunningActions(), 1);
}

// The level's Speed is how many speeds the button goes through, starting at index 0 and wrapping
// round. Speed 3 gives 1, 2, 0, 1. The count is held between 1 and 4, so 9 acts like 4, while 0
// and -3 stay on index 0. A level with no entry in the table, such as 5 with one entry, also has a
// single speed.
TEST_F(SceneTest, SpeedButtonCyclesTheSpeedsOfTheVipLevel) {
    struct Case {
        std::vector<int> speeds;  // VIPDef's Speed by level
        int vip;
        std::vector<int> presses;  // the index after each press
    } cases[] = {
        {{1}, 0, {0, 0}},       {{1, 2}, 1, {1, 0, 1}}, {{1, 3}, 1, {1, 2, 0, 1}},
        {{4}, 0, {1, 2, 3, 0}}, {{9}, 0, {1, 2, 3, 0}}, {{0}, 0, {0, 0}},
        {{-3}, 0, {0}},         {{2}, 5, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " of " << c.speeds.size());
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        store->getGlobalVals().VIPDef.clear();
        for (int speed : c.speeds) {
            clubsim::structs::structVipItem item;
            item.Speed = static_cast<int8_t>(speed);
            store->getGlobalVals().VIPDef.push_back(item);
        }
        store->getUserbase().VIP = static_cast<int8_t>(c.vip);
        // Each case starts from index 0, which its list of presses counts on; the previous case
        // left its last index saved here.
        store->getConfig().GameSpeed[7] = 0;
        // Twelve rounds clear both limits: the speed button needs six, and a saved speed survives
        // the set-up from ten.
        ScnAmazingBattle* scene = tq::createAmazingBattle(smallMatch(rounds(12)));
        ASSERT_NE(scene, nullptr);
        auto* button = tq::matchNode<engine::ui::Button>(scene->sceneNode(tq::NODE_TOP_BAR), "btnSpeed");
        for (int expected : c.presses) {
            // Began must not count as a press. With four speeds, a first tap that counted twice
            // would land on index 2 instead of 1.
            scene->onSpeed(button, engine::ui::TouchEventType::Began);
            scene->onSpeed(button, engine::ui::TouchEventType::Ended);
            EXPECT_EQ(scene->getanimSpeed(), expected);
            EXPECT_EQ(store->getConfig().GameSpeed[7], expected);
            EXPECT_EQ(engine::Director::shared().getTimeScale(), float(expected + 1));
            // The icon number is 30069 plus the index, so index 2 shows 30071.png. The button has
            // to follow the speed on every press.
            EXPECT_EQ(button->getNormalTexturePath(),
                      "res/images/resui/icon/" + std::to_string(30069 + expected) + ".png");
        }
        testsupport::step();
    }
}

TEST_F(SceneTest, ThePackagedWorldsVipLevelsRaiseTheSpeedsAndTheTopOneSkips) {
    clubsim::gameserver::World world;
    std::string error;
    ASSERT_TRUE(world.load(CLUBSIM_GAMESERVER_WORLD, &error)) << error;
    const struct {
        int vip;
        std::vector<int> presses;  // the index after each press
        bool skipsAtOnce;          // a first-time story stage offers skip in round 0
    } cases[] = {
        {0, {0, 0}, false},          {1, {1, 0, 1}, false},      {2, {1, 2, 0, 1}, false},
        {3, {1, 2, 3, 0, 1}, false}, {4, {1, 2, 3, 0, 1}, true},
    };
    // One case per VIP level of the packaged world: adding or removing a level there stops the
    // test here until the table is changed to match.
    ASSERT_EQ(world.config.VIPDef.size(), std::size(cases));
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->getGlobalVals().VIPDef = world.config.VIPDef;
    // The skip rule depends on the mode, so the mode is set before any of the matches is made.
    store->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip);
        store->getUserbase().VIP = static_cast<int8_t>(c.vip);
        store->getConfig().GameSpeed[7] = 0;
        ScnAmazingBattle* scene = startMatch(smallMatch(rounds(12)));
        ASSERT_NE(scene, nullptr);
        auto* button = tq::matchNode<engine::ui::Button>(scene->sceneNode(tq::NODE_TOP_BAR), "btnSpeed");
        for (int expected : c.presses) {
            scene->onSpeed(button, engine::ui::TouchEventType::Ended);
            EXPECT_EQ(scene->getanimSpeed(), expected);
            EXPECT_EQ(engine::Director::shared().getTimeScale(), float(expected + 1));
        }
        // A first-time story stage does not offer skip by its round number this early, so a true
        // here comes from the VIP level. Level 4 has the same button cycle as level 3, which makes
        // skip the visible difference between them.
        scene->setRoundIndex(0);
        EXPECT_EQ(scene->isSkipEnabled(), c.skipsAtOnce);
    }
}

TEST_F(SceneTest, TheChosenSpeedIsReadBackFromTheSettingsFileByTheNextMatch) {
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->getGlobalVals().VIPDef.assign(1, clubsim::structs::structVipItem());
    // Four speeds let two presses go from 0 to 2 without wrapping. 2 also differs from the
    // starting index 0, so the value found after the reload cannot be mistaken for a default.
    store->getGlobalVals().VIPDef[0].Speed = 4;
    store->getUserbase().VIP = 0;
    // The list starts without a slot 7, so the first match also has to cope with settings that
    // have never held a speed.
    store->getConfig().GameSpeed.clear();
    ScnAmazingBattle* first = startMatch(smallMatch(rounds(12)));
    ASSERT_NE(first, nullptr);
    auto* button = tq::matchNode<engine::ui::Button>(first->sceneNode(tq::NODE_TOP_BAR), "btnSpeed");
    first->onSpeed(button, engine::ui::TouchEventType::Ended);
    first->onSpeed(button, engine::ui::TouchEventType::Ended);
    ASSERT_EQ(first->getanimSpeed(), 2);
    // A restart: the settings in memory are gone and read again from the save folder.
    store->getConfig() = clubsim::structs::config();
    store->loadConfig();
    EXPECT_EQ(store->getConfig().GameSpeed[7], 2);
    ScnAmazingBattle* next = startMatch(smallMatch(rounds(12)));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getanimSpeed(), 2);
    EXPECT_EQ(engine::Director::shared().getTimeScale(), 3.0f);
}

TEST_F(SceneTest, SkipRuleByModeRoundReplayVipAndOverlay) {
    using Mode = clubsim::structs::MatchMode;
    // A first-time story stage offers skip from round index 3, a cleared one from 1, and PvP and
    // reputation from 2; a grade match does not offer it at 2. A replay offers it even at index
    // -1, before the first round, and a VIP Speed of 5 does so in round 0 while 4 does not. The
    // overlay's switch overrules them all, as the last case shows with round 9, a replay and Speed
    // 5 together.
    struct Case {
        Mode::type mode;
        bool clearedBefore;
        int round;
        bool replay;
        int vipSpeed;
        bool overlay;
        bool allowed;
    } cases[] = {
        {Mode::MODE_NORMAL, false, 2, false, 1, true, false},
        {Mode::MODE_NORMAL, false, 3, false, 1, true, true},
        {Mode::MODE_HARD, true, 0, false, 1, true, false},
        {Mode::MODE_HARD, true, 1, false, 1, true, true},
        {Mode::MODE_PVP, false, 1, false, 1, true, false},
        {Mode::MODE_PVP, false, 2, false, 1, true, true},
        {Mode::MODE_REPUTATION, false, 2, false, 1, true, true},
        {Mode::MODE_GRADE, false, 2, false, 1, true, false},
        {Mode::MODE_FRIENDLY, false, 3, false, 1, true, true},
        {Mode::MODE_NORMAL, false, -1, true, 1, true, true},
        {Mode::MODE_NORMAL, false, 0, false, 5, true, true},
        {Mode::MODE_NORMAL, false, 0, false, 4, true, false},
        {Mode::MODE_PVP, false, 9, true, 5, false, false},
    };
    SwitchOverlay* overlay = new SwitchOverlay();
    overlay->autorelease();
    QuorvelLib::Director::setNotificationScene(overlay);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " round " << c.round);
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        store->setCurGameMode(c.mode);
        store->setReplayMode(c.replay);
        // Two levels, with the player on the second: level 0 keeps its default Speed, so a lookup
        // that took the wrong level would miss the case's value.
        store->getGlobalVals().VIPDef.assign(2, clubsim::structs::structVipItem());
        store->getGlobalVals().VIPDef[1].Speed = static_cast<int8_t>(c.vipSpeed);
        store->getUserbase().VIP = 1;
        // A cleared stage: the old next stage lies past the current one.
        clubsim::structs::ChapterInfo chapter;
        chapter.ClubList.resize(1);
        chapter.ClubList[0].Id = 5;
        store->getChaptersNormal().assign(1, chapter);
        store->getChaptersHard().assign(1, chapter);
        // The chapter's one stage has Id 5. An old next stage of 6 lies past it, so it was cleared
        // before; 5 means the player had still to clear it. Both modes get the same value, as they
        // get the same chapter.
        store->getOldUserbase().LastNormalId = store->getOldUserbase().LastHardId = c.clearedBefore ? 6 : 5;
        overlay->skip = c.overlay;
        ScnAmazingBattle* scene = tq::createAmazingBattle(smallMatch(rounds(12)));
        ASSERT_NE(scene, nullptr);
        scene->setRoundIndex(c.round);
        EXPECT_EQ(scene->isSkipEnabled(), c.allowed);
        testsupport::step();
    }
    // The speed rule: the overlay's switch and at least six rounds.
    overlay->speed = true;
    // Five and six rounds stand on either side of the limit for the button. It is a different
    // limit from the one for keeping a saved speed, which lies between nine and ten rounds.
    EXPECT_FALSE(tq::createAmazingBattle(smallMatch(rounds(5)))->isSpeedEnabled());
    EXPECT_TRUE(tq::createAmazingBattle(smallMatch(rounds(6)))->isSpeedEnabled());
    overlay->speed = false;
    EXPECT_FALSE(tq::createAmazingBattle(smallMatch(rounds(6)))->isSpeedEnabled());
}

// The x position of the progress node is the match clock in seconds. 125 gives 2 minutes and 5
// seconds, 59.9 is cut to 59 rather than rounded up to a minute, and 5400 stays 90 minutes because
// there is no hour part.
TEST_F(SceneTest, ClockLabelShowsMinutesAndSecondsTruncated) {
    ScnAmazingBattle* scene = startMatch(smallMatch(rounds(1)));
    ASSERT_NE(scene, nullptr);
    engine::Node* topBar = scene->sceneNode(tq::NODE_TOP_BAR);
    engine::Node* progress = testsupport::findByName(topBar, "timeprogressnode");
    for (auto c : {std::make_pair(125.0f, "02' 05\""), std::make_pair(59.9f, "00' 59\""),
                   std::make_pair(0.0f, "00' 00\""), std::make_pair(5400.0f, "90' 00\"")}) {
        progress->setPositionX(c.first);
        scene->updateTimeLabel();
        EXPECT_EQ(label(topBar, "time"), c.second);
    }
}

class TraceTest : public MatchTest {
public:
    using MatchTest::stepUntilState;
};

// The states seen at frame ends from the start until the first round close, and the seconds
// that took. The first step enters 90 and leaves it at once; every other state without a wait
// lasts one frame.
void expectIntro(TraceTest& test, ScnAmazingBattle* scene, const std::vector<int>& expected, double minimum) {
    std::vector<int> seen;
    int frames = 0;
    // The frame cap lets an intro that gets stuck fail on the comparison below instead of running
    // forever. The state is read before each step, so the list begins with -1, the state before
    // the first update.
    while (scene->QuorvelLib::StateMachine::getState() != tq::GAME_ROUND_CLOSE && frames < 1000) {
        const int state = scene->QuorvelLib::StateMachine::getState();
        // A state that lasts many frames is noted once; a state that was left and entered again
        // would be noted twice.
        if (seen.empty() || seen.back() != state) seen.push_back(state);
        testsupport::step();
        ++frames;
    }
    EXPECT_EQ(seen, expected);
    const double seconds = frames * double(testsupport::kFrame);
    // The waits alone make up the minimum. The 20 extra frames leave room for the states without a
    // wait, each of which costs a frame, and for waits that end partway through a frame.
    EXPECT_GE(seconds, minimum);
    EXPECT_LE(seconds, minimum + 20 * double(testsupport::kFrame));
}

TEST_F(TraceTest, IntroWithoutLeaderSkillsLastsNineSeconds) {
    ScnAmazingBattle* scene = startMatch(smallMatch(rounds(1), false));
    ASSERT_NE(scene, nullptr);
    expectIntro(*this, scene, {-1, 91, 100, 92, 93, 94, 95, 102, 96, 97, 98, 99}, 9.0);
}

TEST_F(TraceTest, IntroWithLeaderSkillsLastsFifteenSeconds) {
    ScnAmazingBattle* scene = startMatch(smallMatch(rounds(1), true));
    ASSERT_NE(scene, nullptr);
    // The leader skills add states 101 and 103 to the intro, and those two account for the six
    // seconds beyond the nine of the plain one.
    expectIntro(*this, scene, {-1, 91, 100, 101, 92, 93, 94, 95, 102, 103, 96, 97, 98, 99}, 15.0);
    EXPECT_TRUE(logged("enter CSB file"));
}

TEST_F(TraceTest, RoundLoopAndAMatchWithoutRounds) {
    // No rounds: 60 shows no interval, 61 leads to the end.
    ScnAmazingBattle* empty = startMatch(smallMatch({}));
    ASSERT_NE(empty, nullptr);
    ASSERT_GE(stepUntilState(empty, tq::GAME_MATCH_END_WAITING), 0);
    EXPECT_EQ(label(empty->sceneNode(tq::NODE_TOP_BAR), "round"), "LANGUAGE NOT LOADED");
    ASSERT_TRUE(testsupport::runUntil([&] { return empty->hasPushedEndScene(); }, 60));
    EXPECT_EQ(endScreensMade(), 1);
}

TEST_F(TraceTest, RoundWithoutLinesClosesAtOnceAndTheGoalScoresASecondIn) {
    RoundRecords list = {makeRound(0, "none", 102, 103, 104, 202, 203, 201, true, 120),
                         makeRound(1, "none", 202, 203, 204, 102, 103, 101, false, 240)};
    ScnAmazingBattle* scene = startMatch(smallMatch(list));
    ASSERT_NE(scene, nullptr);
    const std::vector<int> loop = {60, 61, 104, 105, 106, 107, 30, 31, 40, 60};
    ASSERT_GE(stepUntilState(scene, tq::GAME_ROUND_CLOSE), 0);
    // The match already stands in state 60 here, so the list starts with it, and the trace is
    // complete when 60 comes round again.
    std::vector<int> seen = {60};
    while (seen.size() < loop.size()) {
        testsupport::step();
        const int state = scene->QuorvelLib::StateMachine::getState();
        if (seen.back() != state) seen.push_back(state);
    }
    EXPECT_EQ(seen, loop);
    // The index still names the round just played when the close state is reached again.
    EXPECT_EQ(scene->getRoundIndex(), 0);
    // The goal animation: the score changes one second in, the round closes three seconds in.
    scene->switchState(tq::GAME_GOAL, true);
    testsupport::step();
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_GOAL_WATING);
    EXPECT_EQ(scene->getScore0(), 0);
    // The advances add up to about 0.9, 1.1, 2.9 and 3.05 seconds, so the checks stand just before
    // and just after both limits: one second for the score, three for the close.
    testsupport::advance(0.9);
    EXPECT_EQ(scene->getScore0(), 0);
    testsupport::advance(0.2);
    EXPECT_EQ(scene->getScore0(), 1);
    EXPECT_EQ(label(scene->sceneNode(tq::NODE_TOP_BAR), "score0"), "1");
    testsupport::advance(1.8);
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_GOAL_WATING);
    testsupport::advance(0.15);
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_ROUND_CLOSE_WAITING);
}

TEST_F(TraceTest, SkipFromTheIntroEndsOnTheNextFrameWithTheFinalScores) {
    tq::StoredMatch match = smallMatch(rounds(3));
    // The intro has played no round yet, so 4 and 2 on the labels can come only from the stored
    // result.
    match.result.Score0 = 4;
    match.result.Score1 = 2;
    ScnAmazingBattle* scene = startMatch(match);
    ASSERT_NE(scene, nullptr);
    testsupport::advance(1.0);
    ASSERT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_LEFT_FADEIN_WAITING);
    // Speeds the match up first, so that index 0 and time scale 1 at the end show that the skip
    // put the speed back.
    scene->setanimSpeed(2);
    scene->setAnimationSpeed();
    scene->onSkip(nullptr, engine::ui::TouchEventType::Ended);
    // onSkip changes the state at once, but the end screen is pushed by the next update, which is
    // why the push is checked on both sides of the step.
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_SKIP);
    EXPECT_FALSE(scene->hasPushedEndScene());
    testsupport::step();
    EXPECT_TRUE(scene->hasPushedEndScene());
    EXPECT_EQ(label(scene->sceneNode(tq::NODE_TOP_BAR), "score0"), "4");
    EXPECT_EQ(label(scene->sceneNode(tq::NODE_TOP_BAR), "score1"), "2");
    EXPECT_EQ(scene->getanimSpeed(), 0);
    EXPECT_EQ(engine::Director::shared().getTimeScale(), 1.0f);
    // The push puts the end screen on the stack; the engine needs one more frame before it is the
    // running scene.
    testsupport::step();
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getName(), "ScnGameEnd");
}

TEST_F(TraceTest, PauseFreezesAWaitAndTimeScaleFourShortensIt) {
    ScnAmazingBattle* scene = startMatch(smallMatch(rounds(3)));
    ASSERT_NE(scene, nullptr);
    testsupport::advance(1.0);
    scene->setPauseBattle(true);
    const float frozen = scene->getTimeInState();
    // Five seconds is far longer than what remains of this wait, as the 1.6 seconds after the
    // pause ends are enough to leave it. Without the pause the state would have changed.
    testsupport::advance(5.0);
    EXPECT_EQ(scene->getTimeInState(), frozen);
    EXPECT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_LEFT_FADEIN_WAITING);
    scene->setPauseBattle(false);
    testsupport::advance(1.6);
    EXPECT_NE(scene->QuorvelLib::StateMachine::getState(), tq::GAME_LEFT_FADEIN_WAITING);

    // At speed index 3 the 3-second goal wait takes 0.75 s of frames.
    ASSERT_GE(stepUntilState(scene, tq::GAME_COACH_LUANRU), 0);
    scene->setanimSpeed(3);
    scene->setAnimationSpeed();
    scene->switchState(tq::GAME_GOAL, true);
    testsupport::step();
    const int frames = stepUntilState(scene, tq::GAME_ROUND_CLOSE, 200);
    // 0.75 seconds at 30 frames a second is 22.5 frames, and the range allows for the rounding to
    // whole frames.
    EXPECT_GE(frames, 22);
    EXPECT_LE(frames, 24);
}

TEST_F(TraceTest, AnEndScreenThatDoesNotSetUpIsPushedOnTheNextTry) {
    struct Refusing : QuorvelLib::Scene {
        bool onInit() override { return false; }
    };
    // Counts the screens asked for: the first one refuses its set-up and later ones are plain
    // scenes that accept it. The factory captures this local by reference, so it must not be
    // called after the test has ended.
    int calls = 0;
    tq::ScreenCreators::shared().set(
        tq::ScreenType::ScnGameEnd,
        [&calls]() -> QuorvelLib::Scene* {
            ++calls;
            return calls == 1 ? static_cast<QuorvelLib::Scene*>(new Refusing()) : new QuorvelLib::Scene();
        },
        [](const QuorvelLib::Scene*) { return false; });
    ScnAmazingBattle* scene = startMatch(smallMatch({}));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(testsupport::runUntil([&] { return calls == 1; }, 1000));
    // A refused screen must leave the flag unset, since that is what lets the next frame try
    // again.
    EXPECT_FALSE(scene->hasPushedEndScene());
    testsupport::step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(scene->hasPushedEndScene());
}

TEST_F(TraceTest, AnEndedMatchShowsItsResultOnceUntilItIsUncoveredThenAgain) {
    ScnAmazingBattle* scene = startMatch(smallMatch({}));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(testsupport::runUntil([&] { return scene->hasPushedEndScene(); }, 1000));
    ASSERT_EQ(scene->QuorvelLib::StateMachine::getState(), tq::GAME_MATCH_END_WAITING);
    // A frame of the playback before the engine shows the pushed screen: no second push.
    scene->onUpdate(testsupport::kFrame);
    // The count tells one push from two, which hasPushedEndScene, being true after either, cannot.
    EXPECT_EQ(scene->getEndScenesPushed(), 1);
    testsupport::step();
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getName(), "ScnGameEnd");
    EXPECT_EQ(endScreensMade(), 1);
    // The result screen goes (as the screens above go at the end of a replay watched again): the
    // playback shows its result anew on its next frame, and only once.
    QuorvelLib::Director::popScene();
    ASSERT_TRUE(testsupport::runUntil([&] { return scene->getEndScenesPushed() == 2; }, 3));
    testsupport::step();
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getName(), "ScnGameEnd");
    // An extra frame gives a repeated push the chance to happen before the counts are checked.
    testsupport::step();
    EXPECT_EQ(scene->getEndScenesPushed(), 2);
    EXPECT_EQ(endScreensMade(), 2);
}

TEST_F(TraceTest, ASceneThatNeverRanPutsBackTheLiveMatch) {
    ScnAmazingBattle* live = startMatch(smallMatch(rounds(2)));
    ASSERT_NE(live, nullptr);
    live->setanimSpeed(1);
    live->setAnimationSpeed();
    auto* discarded = new ScnAmazingBattle();
    // Constructing a playback scene is enough to make it the current one, even if it is never
    // shown.
    EXPECT_EQ(tq::MatchCommandTarget::s_currentAmazingBattle, discarded);
    // The scene was never autoreleased or pushed, so the test still owns it and deletes it
    // directly, through its Ref base. The destructor has to hand the current match back to the
    // live scene.
    delete static_cast<engine::Ref*>(discarded);
    EXPECT_EQ(tq::MatchCommandTarget::s_currentAmazingBattle, live);
    // The live match plays at index 1, so both the engine and the store must be back at 2, not at
    // the normal speed.
    EXPECT_EQ(engine::Director::shared().getTimeScale(), 2.0f);
    EXPECT_EQ(tq::GlobalData::sharedGlobalData()->getTimeScale(), 2);
}

}  // namespace
}  // namespace matchtest
