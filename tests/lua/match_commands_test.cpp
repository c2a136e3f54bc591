// The match command bridge as the command lines reach it from Lua: commands forwarded to a
// recording stand-in of the running match scene, the defaults without one, the step waiting
// time, pause and round queries, the overlay's switches, the match start from stored files, the
// return to the main menu and the nickname screen, the level check and the file functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameResult_types.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "framework/Scene.h"
#include "game/AClub.h"
#include "game/MatchCommandBridge.h"
#include "game/MatchSwitches.h"
#include "game/ScriptScreens.h"
#include "game/ScriptScreensOf.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransitionScene.h"
#include "tests/lua/LuaApiTest.h"
#include "tests/lua/RecordingMatchScene.h"
#include "tests/support/Frames.h"
#include "tests/support/TempRoots.h"
#include "userteam_types.h"

namespace {

using QuorvelLib::Director;
using testsupport::step;
using Names = std::vector<std::string>;

// A scene that can be recognised by its name, which is what the stack comparisons below look at.
class NamedScreen : public QuorvelLib::Scene {
public:
    explicit NamedScreen(const std::string& name = "") { setName(name); }
};

// Differs from NamedScreen only in its type, which the fixture hands to ScriptScreensOf as the
// main menu.
class MainMenuScreen : public NamedScreen {
public:
    using NamedScreen::NamedScreen;
};

// The test does not create this screen itself and has no pointer to it, so the outcome of onInit
// and the counts of built and destroyed objects are static.
class NickNameScreen : public NamedScreen {
public:
    NickNameScreen() : NamedScreen("nick") { ++built; }
    ~NickNameScreen() override { ++destroyed; }
    bool onInit() override { return initSucceeds; }

    // Static values outlive a single test, which is why the fixture's SetUp puts all three back.
    static inline bool initSucceeds = true;
    static inline int built = 0;
    static inline int destroyed = 0;
};

// Both a scene, so that it can be the director's notification scene, and the receiver of the two
// switches. They start as true, so a disabling command leaves a visible change.
class SwitchOverlay : public QuorvelLib::Scene, public tq::MatchSwitches {
public:
    void setEnableSkip(bool enabled) override { skip = enabled; }
    void setEnableSpeed(bool enabled) override { speed = enabled; }
    bool skip = true;
    bool speed = true;
};

// Puts a new screen under autorelease, so that the test need not delete it, and returns it with
// its own type, so that the call can stand inside an expression.
template <class T>
T* ready(T* screen) {
    screen->autorelease();
    return screen;
}

class MatchCommandsTest : public luatest::LuaApiTest {
protected:
    void SetUp() override {
        LuaApiTest::SetUp();
        // Each test has its own fixture object, so its screens member has to be installed anew
        // every time.
        tq::ScriptScreens::install(&screens);
        NickNameScreen::initSucceeds = true;
        NickNameScreen::built = 0;
        NickNameScreen::destroyed = 0;
    }

    // Runs the named screens as both stacks, bottom first, one change per frame; names that
    // start with "Main" are main menus.
    void build(const Names& names) {
        // With a start position of 0, rfind can match only at the very beginning: "MainMenu" gives
        // 0, while "Login" gives npos and becomes a plain screen.
        for (const std::string& name : names) {
            NamedScreen* screen =
                name.rfind("Main", 0) == 0 ? ready(new MainMenuScreen(name)) : ready(new NamedScreen(name));
            // An empty stack needs runWithScene to start it; later screens are pushed on top.
            // Because the test looks at the existing stack, calling build twice without a reset
            // would add to the first set.
            if (Director::s_sceneStack.empty()) {
                Director::runWithScene(screen);
            } else {
                Director::pushScene(screen);
            }
            step();
        }
    }

    static Names frameworkStack() {
        Names names;
        for (const QuorvelLib::Scene* s : Director::s_sceneStack) names.push_back(s->getName());
        return names;
    }
    // The engine's director has a stack of its own. Comparing both shows that a change made
    // through the framework also arrived there.
    static Names engineStack() {
        Names names;
        for (const engine::Scene* s : engine::Director::shared().getSceneStack())
            names.push_back(s->getName());
        return names;
    }

    // The notification scene lies outside the scene stack, so installing the overlay does not
    // alter the names that frameworkStack returns.
    SwitchOverlay* installOverlay() {
        auto* overlay = ready(new SwitchOverlay());
        Director::setNotificationScene(overlay);
        return overlay;
    }

    // One bare record in a file of the writable directory; returns its full path.
    template <class T>
    std::string recordFile(const std::string& name, const T& record) {
        // The length comes back through the second argument and is passed on to the string,
        // because serialized bytes may contain zeros at which a plain C string would end.
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
        return roots().putWritable(name, std::string(bytes.get(), size_t(length)));
    }

    tq::ScriptScreensOf<MainMenuScreen, NickNameScreen> screens;
};

// One Lua statement and the exact text the recording scene must hold afterwards. The table serves
// two tests: one runs the rows singly with a scene, the other joins them into one chunk without.
struct Forwarded {
    const char* call;
    const char* received;
};

// Every forwarded command with arguments that tell their order apart.
const Forwarded kForwarded[] = {
    {"regPoint('p1', -1000)", "regPoint(p1,-1000)"},
    {"regPoint2('mid', 'p1', 'p2', 37.5)", "regPoint2(mid,p1,p2,37.5)"},
    {"catchBall('A0')", "catchBall(A0)"},
    {"movePlayer('A1', 'p1', 0.75)", "movePlayer(A1,p1,0.75)"},
    {"doAnim('D2')", "doAnim(D2)"},
    {"doResultAnim(2)", "doResultAnim(2)"},
    {"kill('A2')", "kill(A2)"},
    {"passBall('p2', 0.5)", "passBall(p2,0.5)"},
    {"longPassBall('p3', 1.25)", "longPassBall(p3,1.25)"},
    {"longPassBallFall('p4', 1.5)", "longPassBallFall(p4,1.5)"},
    {"ballAnim('spin')", "ballAnim(spin)"},
    {"headShoot('goalpos', 0.25, 0.5)", "headShoot(goalpos,0.25,0.5)"},
    {"saveBall('D0', 'goalpos', 0.3)", "saveBall(D0,goalpos,0.3)"},
    {"showGoalEffect()", "showGoalEffect()"},
    {"nextRound()", "nextRound()"},
    {"playerAnim('A0', 'celebrate')", "playerAnim(A0,celebrate)"},
    {"playerAnim2('A1', 'run', -1)", "playerAnim2(A1,run,-1)"},
    {"attackEnd()", "attackEnd()"},
    {"shoot('goalpos', 0.2, 0.6)", "shoot(goalpos,0.2,0.6)"},
    {"pausePlayer('D1')", "pausePlayer(D1)"},
    {"resumePlayer('D1')", "resumePlayer(D1)"},
    {"moveBall('p5', 0.4)", "moveBall(p5,0.4)"},
    {"moveBall2('p5', 0.4, 0.1)", "moveBall2(p5,0.4,0.1)"},
    {"pauseBall()", "pauseBall()"},
    {"resumeBall()", "resumeBall()"},
    {"gotoBall('A2', 0.5, -30)", "gotoBall(A2,0.5,-30)"},
    {"handBall()", "handBall()"},
    {"throwBall('p6', 0.8, 0.2)", "throwBall(p6,0.8,0.2)"},
    {"freeKickShoot('goalpos', 0.3, 0.9)", "freeKickShoot(goalpos,0.3,0.9)"},
    {"randomPlayer(1, 'p7', 12, -8)", "randomPlayer(1,p7,12,-8)"},
    {"goalBall()", "goalBall()"},
    {"moveHead(3)", "moveHead(3)"},
    {"checkPlayer('A2', 4)", "checkPlayer(A2,4)"},
    {"PAUSEBATTLE()", "setPauseBattle(true)"},
    {"RESUMEBATTLE()", "setPauseBattle(false)"},
    {"r = win(1)", "isCrtAttackWin(1)"},
    {"r = goal(7)", "goal(7)"},
    {"r = isPlayerExist('D0')", "isPlayerExist(D0)"},
};

TEST_F(MatchCommandsTest, ACommandReachesTheRunningSceneWithItsArgumentsInOrder) {
    luatest::RecordingMatchScene scene;
    for (const Forwarded& c : kForwarded) {
        SCOPED_TRACE(c.call);
        // Cleared for each row, so the comparison also fails when a command arrives twice or
        // brings another one with it.
        scene.calls.clear();
        runText(c.call);
        EXPECT_EQ(scene.calls, (Names{c.received}));
    }
    // With true answers "and" has to evaluate all three queries, and with false answers "or" does
    // too, so neither expression can skip one.
    EXPECT_TRUE(runBool("r = win(0) and goal(0) and isPlayerExist('A0')")) << "the scene's answers come back";
    scene.answer = false;
    EXPECT_FALSE(runBool("r = win(0) or goal(0) or isPlayerExist('A0')"));

    scene.calls.clear();
    runText("showPlayer('A0', 'Name')");
    EXPECT_TRUE(scene.calls.empty()) << "showPlayer changes nothing";

    // Round 0 is a real answer and must stay distinct from the -1 given when there is no scene.
    scene.roundIndex = 0;
    EXPECT_EQ(runNumber("r = BATTLEROUND()"), 0.0f) << "the opening presentation";
    scene.roundIndex = 4;
    EXPECT_EQ(runNumber("r = BATTLEROUND()"), 4.0f);
}

TEST_F(MatchCommandsTest, WithoutAMatchSceneEveryCommandAnswersItsDefault) {
    std::string chunk;
    // All rows go into one chunk, each on its own line. An error in one of them would stop it
    // before the last assignment, and r would not become true.
    for (const Forwarded& c : kForwarded) chunk += std::string(c.call) + "\n";
    chunk += "stepNext(3) showPlayer('A0', 'x')\n";
    chunk += "r = BATTLEROUND() == -1 and not win(0) and not goal(1) and not isPlayerExist('A0')";
    EXPECT_TRUE(runBool(chunk)) << "every command ran, the queries answered -1 and false";
    EXPECT_FALSE(engine::Log::contains("script error")) << engine::Log::captured().back();

    // A scene that has gone is not reached either.
    { luatest::RecordingMatchScene gone; }
    // Shows that the target is withdrawn when the scene is destroyed; otherwise the query would be
    // sent to an object that no longer exists.
    EXPECT_EQ(runNumber("r = BATTLEROUND()"), -1.0f);
}

TEST_F(MatchCommandsTest, StepNextOnlyLengthensTheStepWaitingTime) {
    luatest::RecordingMatchScene scene;
    // The longer time wins: 0.5 is below 2 and changes nothing, 3 is above it and replaces it.
    scene.stepWaitingTime = 2.0f;
    runText("stepNext(0.5)");
    EXPECT_EQ(scene.stepWaitingTime, 2.0f);
    runText("stepNext(3)");
    EXPECT_EQ(scene.stepWaitingTime, 3.0f);
}

TEST_F(MatchCommandsTest, TheOverlaySwitchesNeedNoMatchAndStayAsSet) {
    runText("DISABLESKIP() ENABLESPEED()");  // no overlay yet: nothing happens
    SwitchOverlay* overlay = installOverlay();
    runText("DISABLESKIP() DISABLESPEED()");
    EXPECT_FALSE(overlay->skip);
    EXPECT_FALSE(overlay->speed);
    // Created after skip was switched off, to show that the start of a match does not turn it on
    // again.
    luatest::RecordingMatchScene scene;
    runText("ENABLESPEED()");
    EXPECT_FALSE(overlay->skip) << "a later match keeps the skip switch clear";
    EXPECT_TRUE(overlay->speed);
    runText("ENABLESKIP()");
    EXPECT_TRUE(overlay->skip);
    // The switches went straight to the overlay, although a scene was there to receive them.
    EXPECT_TRUE(scene.calls.empty());
}

// --- Match start from files ------------------------------------------------------------------

class PlayMatchTest : public MatchCommandsTest {
protected:
    void SetUp() override {
        MatchCommandsTest::SetUp();
        // PLAYMATCH shows the preview above the current screen, so there must be one. The tests
        // then expect exactly these two names.
        build({"MainMenu"});
        tq::setPreviewSceneCreator([] {
            auto* preview = new NamedScreen("preview");
            preview->autorelease();
            return preview;
        });

        // Player ids must differ between the two teams, since InitialHps is one map for both.
        // Player 2 is left out of it on purpose, to test the 0 that a missing entry gets.
        clubsim::structs::Userteam team0 = team(1, {1, 2});
        clubsim::structs::Userteam team1 = team(2, {11});
        clubsim::structs::GameResult result;
        result.__set_InitialHps({{1, 80.0}, {11, 60.0}});
        club0File = recordFile("match/club0", team0);
        club1File = recordFile("match/club1", team1);
        resultFile = recordFile("match/result", result);
    }

    static clubsim::structs::Userteam team(int teamId, const std::vector<int>& playerIds) {
        clubsim::structs::Userteam record;
        record.__set_TeamID(teamId);
        for (int id : playerIds) {
            clubsim::structs::Player card;
            card.__set_PlayerId(id);
            card.__set_UniqueID(id);
            // The map key, PlayerId and UniqueID are all the same number, so the player is found
            // under it whichever of them a lookup uses.
            record.Players[id] = card;
        }
        // The map is filled directly and not through its setter, so the flag has to be set by
        // hand. For an optional field, Thrift writes nothing while the flag is clear, and the
        // stored team would come back without players.
        record.__isset.Players = true;
        return record;
    }

    // The paths are placed between single quotes in Lua source, so a path with a quote or a
    // backslash would change or break the chunk.
    void playMatch(const std::string& club0, const std::string& club1, const std::string& result) {
        runText("PLAYMATCH('" + club0 + "', '" + club1 + "', '" + result + "')");
    }

    std::string club0File;
    std::string club1File;
    std::string resultFile;
};

TEST_F(PlayMatchTest, StoredFilesBecomeTheCurrentMatchAndThePreviewIsShown) {
    SwitchOverlay* overlay = installOverlay();
    // Both modes are switched on first; otherwise the false values expected below could simply be
    // their initial state.
    store->setReplayMode(true);
    store->setReplayGuild(true);

    playMatch(club0File, club1File, resultFile);

    // Asserted, not just expected, because the following lines dereference both clubs.
    ASSERT_TRUE(store->CurrentClub0 && store->CurrentClub1);
    EXPECT_EQ(store->CurrentClub0->getTeamData().TeamID, 1);
    EXPECT_EQ(store->CurrentClub1->getTeamData().TeamID, 2);
    ASSERT_TRUE(store->CurrentClub0->getPlayer(1) && store->CurrentClub1->getPlayer(11));
    EXPECT_EQ(store->CurrentClub0->getPlayer(1)->getHP(), 80.0f);
    EXPECT_EQ(store->CurrentClub1->getPlayer(11)->getHP(), 60.0f);
    EXPECT_EQ(store->CurrentClub1->getPlayer(11)->getPlayerData().UserId, -100) << "the opponent's side";
    EXPECT_EQ(store->getGameResult().InitialHps, (std::map<int32_t, double>{{1, 80.0}, {2, 0.0}, {11, 60.0}}))
        << "a player missing from the HP map is stored with 0";
    EXPECT_FALSE(store->getReplayMode());
    EXPECT_FALSE(store->getReplayGuild());
    // No frame runs in between, so the framework's stack has to show the preview as soon as the
    // command returns.
    EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "preview"}));
    EXPECT_TRUE(overlay->speed) << "no match scene ran: the speed switch stays";
}

TEST_F(PlayMatchTest, WhileAMatchSceneRunsItsSpeedGoesBackToNormal) {
    SwitchOverlay* overlay = installOverlay();
    luatest::RecordingMatchScene scene;
    playMatch(club0File, club1File, resultFile);
    // The exact list also shows that starting a match sends the running scene nothing else. Only
    // in this case is the overlay's speed switch turned off, unlike in the test before.
    EXPECT_EQ(scene.calls, (Names{"setanimSpeed(0)", "setAnimationSpeed()"}));
    EXPECT_FALSE(overlay->speed);
}

TEST_F(PlayMatchTest, MissingFilesGiveEmptyRecordsAndUndecodableOnesStartNoMatch) {
    // None of the three files exists. The match still starts, with clubs that have no players, and
    // the preview is shown.
    playMatch(roots().writablePath() + "none0", roots().writablePath() + "none1",
              roots().writablePath() + "none2");
    ASSERT_TRUE(store->CurrentClub0 && store->CurrentClub1);
    EXPECT_TRUE(store->CurrentClub0->APlayers.empty());
    EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "preview"}));
    // Lets the push of the preview take effect before the next attempts. They must leave the stack
    // at these two screens, without a second preview.
    step();

    for (const std::string* damaged : {&resultFile, &club0File, &club1File}) {
        SCOPED_TRACE(*damaged);
        const std::string kept = *damaged;
        const std::string original = testsupport::TempRoots::readFile(kept);
        // The length is given explicitly because the bytes include a zero, at which the string
        // would otherwise end.
        testsupport::TempRoots::writeFile(kept, std::string("\x0b\x00\x01\x7f\xff\xff\xff", 7));
        // The earlier start left a club here. Only after this reset does a null pointer below
        // prove that nothing was started.
        store->CurrentClub0.reset();
        engine::Log::clearCaptured();
        playMatch(club0File, club1File, resultFile);
        EXPECT_FALSE(store->CurrentClub0) << "no match was started";
        EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "preview"}));
        EXPECT_TRUE(engine::Log::contains("PLAYMATCH: " + kept + " does not decode, no match started"));
        EXPECT_FALSE(engine::Log::contains("script error")) << "nothing left the native";
        EXPECT_TRUE(testsupport::TempRoots::exists(kept)) << "a stored match is only read";
        // Put back so that each pass has exactly one undecodable file, and the logged message has
        // to name that one.
        testsupport::TempRoots::writeFile(kept, original);
    }
}

// --- Return to the main menu and the nickname screen ------------------------------------------

TEST_F(MatchCommandsTest, PopToMainMenuPopsEveryMenuAboveItAndNothingElse) {
    struct Case {
        const char* what;
        Names before;
        Names after;
    };
    // The first case has three screens to pop and "Login" below the main menu, which must stay. In
    // the third there is no main menu, so popping until one is found would empty the stack; it has
    // to remain whole.
    const Case cases[] = {
        {"three menus above the main menu",
         {"Login", "MainMenu", "Squad", "Card", "Detail"},
         {"Login", "MainMenu"}},
        {"the main menu is current", {"Login", "MainMenu"}, {"Login", "MainMenu"}},
        {"no main menu, as during start-up and login",
         {"Intro", "Login", "Server"},
         {"Intro", "Login", "Server"}},
        {"one screen only", {"MainMenu"}, {"MainMenu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.before);
        runText("POPTOMAINMENU()");
        // One frame for the pops to reach the engine's stack, which is compared as well.
        step();
        EXPECT_EQ(frameworkStack(), c.after);
        EXPECT_EQ(engineStack(), c.after);
        // build adds to whatever is on the stack, so every case needs a fresh start. After the
        // last case the test framework's own TearDown matches the SetUp called here.
        TearDown();
        SetUp();
    }
}

TEST_F(MatchCommandsTest, PopToMainMenuDoesNothingWhileATransitionRuns) {
    build({"MainMenu", "Squad"});
    auto* card = ready(new NamedScreen("Card"));
    Director::pushScene(card, engine::TransitionFade::create(0.5f, card));
    step();
    // Makes sure that the command really falls within the half-second fade; otherwise the test
    // would pass or fail for another reason.
    ASSERT_TRUE(engine::Director::shared().isRunningTransitionScene());
    runText("POPTOMAINMENU()");
    // Waiting for the end of the fade shows that the request was dropped and not merely postponed
    // until the transition was over.
    ASSERT_TRUE(testsupport::runUntil([] { return !engine::Director::shared().isRunningTransitionScene(); }));
    step();
    EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "Squad", "Card"}));
    EXPECT_EQ(engineStack(), (Names{"MainMenu", "Squad", "Card"}));
}

TEST_F(MatchCommandsTest, TheNicknameScreenIsPushedOnlyWhenItInitialises) {
    build({"MainMenu"});
    runText("INPUT_NICK_NAME()");
    EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "nick"}));
    // Completes the first push, so that the second request starts from a settled stack.
    step();

    NickNameScreen::initSucceeds = false;
    runText("INPUT_NICK_NAME()");
    // Two screens were built and one destroyed: the first is still on the stack, and the second
    // failed in onInit. No frame runs before these checks, so the failed one cannot be waiting for
    // a later clean-up.
    EXPECT_EQ(NickNameScreen::built, 2);
    EXPECT_EQ(NickNameScreen::destroyed, 1) << "the screen that failed is dropped at once";
    EXPECT_EQ(frameworkStack(), (Names{"MainMenu", "nick"}));
}

// --- Level check and files ----------------------------------------------------------------

TEST_F(MatchCommandsTest, LevelCheckAndCheckBoxes) {
    // The level itself counts as reached: 12 passes and 13 does not.
    store->getUserbase().Level = 12;
    EXPECT_TRUE(runBool("r = isUserLevelReachTo(12)"));
    EXPECT_FALSE(runBool("r = isUserLevelReachTo(13)"));
    EXPECT_FALSE(runBool("r = isCheckBoxChecked('tutorial') or isCheckBoxChecked('')"));
}

TEST_F(MatchCommandsTest, DeleteFileRemovesOnlyFilesInsideTheWritableDirectory) {
    const std::string outside = roots().putResource("res/keep.txt", "keep");
    const std::string writable = roots().writablePath();
    // The link lies inside the writable directory but leads out of it, so looking at the path text
    // alone would let it through.
    std::filesystem::create_symlink(outside, writable + "link.txt");
    roots().putWritable("Library/top2.txt", "x");
    // Two flags are needed because a missing file is neither removed nor refused.
    struct Case {
        std::string path;
        bool removed;
        bool refused;
    };
    // What counts is where a path leads. "Library/../Library/top2.txt" stays inside and is
    // deleted, while the paths that climb out to keep.txt are refused even though they begin with
    // the writable directory. A relative path, the link and the directory itself are refused too.
    const Case cases[] = {
        {roots().putWritable("Library/Cache/old.png", "x"), true, false},
        {roots().putWritable("Library/top.txt", "x"), true, false},
        {writable + "Library/../Library/top2.txt", true, false},
        {outside, false, true},
        {writable + "../resources/res/keep.txt", false, true},
        {writable + "Library/../../resources/res/keep.txt", false, true},
        {"res/keep.txt", false, true},
        {writable + "link.txt", false, true},
        {writable, false, true},
        {writable + "missing.txt", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Log::clearCaptured();
        // symlink_status looks at the link itself and does not follow it, so a link whose target
        // had been deleted would still count as existing.
        const bool existed = std::filesystem::exists(std::filesystem::symlink_status(c.path));
        runText("DeleteFile('" + c.path + "')");
        const bool exists = std::filesystem::exists(std::filesystem::symlink_status(c.path));
        // Requiring that the file was there before keeps "missing.txt" from counting as removed.
        EXPECT_EQ(existed && !exists, c.removed);
        EXPECT_EQ(
            engine::Log::contains("DeleteFile refused: " + c.path + " is not inside the writable directory"),
            c.refused);
        EXPECT_FALSE(engine::Log::contains("script error"));
    }
    // Five of the refused paths lead to this one file, so it is checked after all of them have
    // run.
    EXPECT_TRUE(testsupport::TempRoots::exists(outside));
    EXPECT_TRUE(std::filesystem::is_directory(writable));
}

}  // namespace
