// The main menu's buttons with their targets and level gates, its displays of energy and
// level, the chat address asked once per run, and the back question.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/StringUtils.h"
#include "matchMode_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/hub/MenuProfile.h"
#include "screens/social/MenuFriendBooster.h"
#include "screens/squad/MenuFormation.h"
#include "tests/screens/StoryFixture.h"
#include "tests/screens/hub_test_support.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::ScreenType;

// Drives the main menu and checks what a player would see or hear and what the server receives.
// The tests mostly follow one path: prepare the user record or the store, open the hub, press a
// button by its node name, then read the scene on top, the recorded requests, the log or a node's
// text. The store, the chat client, the captured log and the static flag initposeserver outlive a
// hub, so they carry over from one hub to the next. Loops that open a hub per case therefore pop
// it again, and reset the shared state that would disturb the next case.
class HubButtonsTest : public HubTest {};

// What a button leads to: a screen of the table of creators, a request, or a message box.
struct ButtonCase {
    // The node's name: pressHubButton looks the button up by it, and a failing row is traced by
    // it.
    const char* button;
    ScreenType screen;    // Count: no screen of the table
    int request;          // 0: none
    bool loading;         // the request shows the loading panel
    const char* message;  // a message box's text, or null
    size_t clicks = 1;    // click sounds: the hub's, and the screen's own as it opens
};

// Takes one hub through the whole table, so a row that left its screen or box open would spoil the
// rows after it; that is why the three branches end by checking that the hub is on top. The branch
// follows from the row: a screen other than Count comes first, then a request code other than 0,
// and what is left expects a message box.
TEST_F(HubButtonsTest, EveryButtonOpensItsScreenOrSendsItsRequest) {
    // Rows that leave out the last value expect a single click sound, the member's default. The
    // row of paihangbang gives 2, one for the hub's button and one for the screen as it opens.
    const ButtonCase cases[] = {
        {"paihangbang", ScreenType::MenuLeaderboard, 0, false, nullptr, 2},
        {"jixulucheng", ScreenType::MenuChapter, 0, false, nullptr},
        {"btnGachaDoor", ScreenType::MenuGachaNew, 0, false, nullptr},
        {"gouwuzhongxin", ScreenType::MenuShop, 0, false, nullptr},
        {"haoyoujiuba", ScreenType::MenuFriendBooster, 0, false, nullptr},
        {"btnGuild", ScreenType::Count, 0, false, "Not open yet!"},
        {"xinhuoshangdian", ScreenType::Count, 32, true, nullptr},
        {"btnTrainingRoom", ScreenType::MenuTranningRoom, 0, false, nullptr},
        {"zhishidajiangsai", ScreenType::MenuKnowledgeChallenge, 0, false, nullptr},
        {"btnGradeLeague", ScreenType::Count, 174, true, nullptr},
        {"btnPvP", ScreenType::MenuPvPSearch, 0, false, nullptr},
        {"jifenshang", ScreenType::MenuJiFenRuKou, 0, false, nullptr},
        {"btnStorage", ScreenType::MenuStorage, 0, false, nullptr},
        // The collection plays the click once more as its tabs come up.
        {"tujian", ScreenType::MenuCollection, 0, false, nullptr, 2},
        // So do the fragments.
        {"btnFragment", ScreenType::MenuFragment, 0, false, nullptr, 2},
        {"btnFormation", ScreenType::MenuFormation, 0, false, nullptr},
        {"chatbtn", ScreenType::Count, 45, true, nullptr},
        {"btnUpdate", ScreenType::MenuUpdatePlayers, 0, false, nullptr},
        {"btnTask", ScreenType::Count, 173, true, nullptr},
        {"btnOnlineReward", ScreenType::MenuOnlineRewards, 0, false, nullptr},
        {"btnAchieve", ScreenType::MenuAchievement, 0, false, nullptr},
        // The gift list (93) shares its call path with code 14, under which the harness files it.
        {"btnjiangli", ScreenType::Count, 14, false, nullptr},
        // The notice centre plays the click once more as it opens its first tab.
        {"tongzhi", ScreenType::MenuNoticeCenter, 0, false, nullptr, 2},
        {"jiatili", ScreenType::MenuAddEnergy, 0, false, nullptr},
        {"jiazuanshi", ScreenType::MenuShopDiamond, 0, false, nullptr},
        {"btnzengjiajinbi", ScreenType::MenuBuyCoin, 0, false, nullptr},
        {"btnvip", ScreenType::MenuVIP, 0, false, nullptr},
        {"btnyueka", ScreenType::MenuMonthCard, 0, false, nullptr},
        {"btnbigyueka", ScreenType::MenuBigMonthCard, 0, false, nullptr},
    };
    // The level has to satisfy the gates of btnTrainingRoom, btnPvP and btnUpdate. Below a gate
    // the hub would only raise a message, and that row would find no new screen.
    user().__set_Level(kTrainroomLimit);
    // A complete line-up with a captain: the line-up screen's back leaves it at once.
    store().setUserTeam(storytest::squad(5001));
    selectServer("");
    tq::MenuMain* hub = openHub();
    // Shown once the user values are in; the test reaches them all the same.
    find("btnOnlineReward")->setVisible(true);
    find("chatbtn")->setVisible(true);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Forgets the requests of the rows before and of the hub's own opening, so that the count
        // of exactly 1 further down speaks for this press alone.
        server().forgetSent();
        // Sounds and log lines pile up over the loop, so the row remembers where they stood before
        // the press and judges only what was added.
        const size_t clicks = sounds().size();
        const int hints = engine::Log::count("showWebHint");
        pressHubButton(hub, c.button);
        EXPECT_EQ(sounds().size(), clicks + c.clicks) << "the click sound plays first";
        // Goes through the added sounds by name: the right number of sounds would still be wrong
        // if one of them were not the click.
        for (size_t k = clicks; k < sounds().size(); ++k) EXPECT_EQ(sounds()[k], "res/sounds/Menu_click.mp3");
        if (c.screen != ScreenType::Count) {
            EXPECT_TRUE(topIs(c.screen));
            settle();  // the screen's first requests (the development grid's states) answered
            press(Key::Back);
            EXPECT_EQ(top(), hub) << "the screen pops on back";
        } else if (c.request) {
            // Read before settle(), while the request has only just gone out, so that nothing
            // logged by its later failure is counted. Code 32 must have added one line by now,
            // code 14 none.
            EXPECT_EQ(engine::Log::count("showWebHint"), hints + (c.loading ? 1 : 0));
            settle();  // nothing queued: a failed transport, the hub stays
            EXPECT_EQ(server().count(c.request), 1u);
            EXPECT_EQ(top(), hub);
        } else {
            // Stops the test if no box came up, since Enter would then press the hub's focused
            // button and lead the following rows astray.
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(textOf("msg", top()), c.message);
            press(Key::Enter);
            EXPECT_EQ(top(), hub);
        }
    }
}

// Looks past the opening itself at what a press passes on: counts given to the new screen, or
// shared state changed on the way. The shared values are set to something else beforehand, so a
// button that left them alone would be caught.
TEST_F(HubButtonsTest, ButtonsHandTheirScreensWhatTheyNeed) {
    user().__set_Level(kTrainroomLimit);
    clubsim::transport::getUserVals::structUserVals values;
    values.__set_FriendRequestCount(4);
    values.__set_HasFriendsCallingHelp(true);
    tq::MenuMain* hub = openHub(values);

    pressHubButton(hub, "haoyoujiuba");
    ASSERT_TRUE(topIs(ScreenType::MenuFriendBooster));
    auto* club = dynamic_cast<tq::MenuFriendBooster*>(top());
    ASSERT_NE(club, nullptr);
    // The user values carry only a yes or no for friends calling for help, so the screen gets 1
    // for it; the 4 friend requests arrive as the number they are.
    EXPECT_EQ(club->getFriendCallHelpCount(), 1);
    EXPECT_EQ(club->getFriendRequestCount(), 4);
    settle();  // its first requests: nothing queued, failed transports
    press(Key::Back);

    // Type 1 here and the cleared editing flag below are both the opposite of what the press must
    // leave behind, which is type 0 and a flag of 1.
    store().setCurFormationType(1);
    store().setUserTeam(storytest::squad(5001));
    tq::MenuFormation::s_isEnableEditing = 0;
    pressHubButton(hub, "btnFormation");
    ASSERT_TRUE(topIs(ScreenType::MenuFormation));
    EXPECT_EQ(tq::MenuFormation::s_isEnableEditing, 1) << "the line-up opens editable";
    EXPECT_EQ(store().getCurFormationType(), 0);
    press(Key::Back);

    // Starts from the hard mode, so the story button has to bring the normal one back. The PvP
    // button further down then starts from normal and has to change it again.
    store().setCurGameMode(clubsim::structs::MatchMode::MODE_HARD);
    pressHubButton(hub, "jixulucheng");
    EXPECT_TRUE(topIs(ScreenType::MenuChapter));
    EXPECT_EQ(static_cast<int>(store().getCurGameMode()),
              static_cast<int>(clubsim::structs::MatchMode::MODE_NORMAL));
    press(Key::Back);

    pressHubButton(hub, "btnPvP");
    EXPECT_TRUE(topIs(ScreenType::MenuPvPSearch));
    EXPECT_EQ(static_cast<int>(store().getCurGameMode()),
              static_cast<int>(clubsim::structs::MatchMode::MODE_PVP));
    settle();  // the PvP entry's weekly score asked (a failed transport here)
    press(Key::Back);

    // These two are recognised by the class of the scene on top, so a different screen fails here
    // even if it also covers the hub.
    pressHubButton(hub, "btnMode");
    EXPECT_NE(dynamic_cast<tq::MenuGameMode*>(top()), nullptr);
    press(Key::Back);
    pressHubButton(hub, "btnOption");
    EXPECT_NE(dynamic_cast<tq::MenuProfile*>(top()), nullptr);
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), hub);
}

// Tests both sides of a gate on one hub. For btnUpdate with its limit of 3, level 2 must give only
// the message and level 3 must open the screen. The level changes while the hub stays open, so the
// button has to read it at the press and not when the hub was made.
TEST_F(HubButtonsTest, LevelGatesOpenAtTheirLimitAndOtherwiseSayWhere) {
    struct Case {
        const char* button;
        int limit;
        // The text into which tq::textWith puts the limit; the result is the whole message the
        // player should read.
        int textId;
        ScreenType screen;
    };
    const Case cases[] = {
        {"btnPvP", kPvpLimit, 256, ScreenType::MenuPvPSearch},
        {"btnTrainingRoom", kTrainroomLimit, 303, ScreenType::MenuTranningRoom},
        {"btnUpdate", 3, 1468, ScreenType::MenuUpdatePlayers},
    };
    tq::MenuMain* hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        user().__set_Level(static_cast<int16_t>(c.limit - 1));
        // The list of opened screens grows through the loop, so a refused press is recognised by
        // the size staying the same.
        const size_t openedBefore = opened().size();
        const std::string message = tq::textWith(c.textId, c.limit);
        pressHubButton(hub, c.button);
        EXPECT_EQ(top(), hub);
        EXPECT_EQ(opened().size(), openedBefore) << "nothing is made below the limit";
        // Reads the message from the hub's own nodes. The check after the next frame asks the draw
        // log instead, where a text that exists but lies behind something else does not count as
        // seen.
        EXPECT_EQ(riseUpText(hub), message);
        // The player reads it over the hub, whose focused button is raised in front.
        frame();
        EXPECT_TRUE(seenText(message)) << "after the remote's press";
        // The first message has to be gone before the tap, or the check after the tap could be
        // satisfied by what is left of it.
        ASSERT_TRUE(stepUntil([&] { return !drawLog().seenText(message); })) << "the message goes";
        ASSERT_TRUE(tap(c.button));
        frame();
        EXPECT_TRUE(seenText(message)) << "after a tap";
        EXPECT_EQ(opened().size(), openedBefore);

        user().__set_Level(static_cast<int16_t>(c.limit));
        pressHubButton(hub, c.button);
        EXPECT_TRUE(topIs(c.screen)) << "a level equal to the limit opens";
        settle();
        press(Key::Back);
    }
    // These are the codes that btnGradeLeague and xinhuoshangdian send in the table of the first
    // test. None of the gated buttons may set them off, whether refused or opened.
    EXPECT_EQ(server().sent(174).size() + server().sent(32).size(), 0u) << "gates send nothing";
}

TEST_F(HubButtonsTest, TheRankedButtonIsHiddenAndTheGuildOnlySaysItIsNotOpen) {
    tq::MenuMain* hub = openHub();
    EXPECT_FALSE(shown("btnPaiWeiSai"));
    EXPECT_TRUE(shown("btnGuild"));
    // The handler is called directly because its button is hidden and cannot be pressed. It has to
    // answer with the same text as the guild button.
    hub->onPaiWeiSai();
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), "");
    EXPECT_EQ(textOf("msg", top()), "Not open yet!");
    press(Key::Enter);
    EXPECT_EQ(top(), hub);
}

TEST_F(HubButtonsTest, EnergyShowsItsCountdownOnlyBelowTheMaximum) {
    struct Case {
        int energy;
        int countdown;  // EnergyUpdateTime at the record's server time
        std::string shown;
        float percent;
    };
    // The maximum is 50, so 20 points fill the bar to 40 percent, whatever the countdown says. At
    // 50 of 50 the time is left out of the text altogether. The last row's 900 seconds are cut to
    // 300 and read 05:00.
    const Case cases[] = {
        {50, 0, "50/50", 100.0f},
        {20, 73, "20/50  01:15", 40.0f},   // 73 + 2 seconds
        {20, 900, "20/50  05:00", 40.0f},  // never more than a step of 300
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        user().__set_Energy(c.energy);
        user().__set_EnergyUpdateTime(c.countdown);
        tq::MenuMain* hub = openHub();
        EXPECT_EQ(textOf("energy"), c.shown);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("tilibar"))->getPercent(), c.percent);
        // The figures and their caption read whole on the top bar, inside the screen.
        EXPECT_TRUE(seenText(c.shown));
        const engine::Rect caption = drawnRect("energyCaption");
        const engine::Rect bar = drawnRect("topBar");
        EXPECT_TRUE(seen("energyCaption"));
        EXPECT_LE(caption.getMaxY(), bar.getMaxY() - 2) << "the caption keeps off the bar's top edge";
        EXPECT_GE(caption.getMinY(), drawnRect("tiliBack").getMaxY()) << "and off the bar below it";
        // Takes this row's hub away before the next one opens, so that hubs do not stack up and
        // the lookups by name meet one hub only.
        QuorvelLib::Director::popScene();
        frame();
        (void)hub;
    }
}

TEST_F(HubButtonsTest, TheTopBarSaysWhatItsControlsStandFor) {
    openHub();
    frame();
    // The coins and diamonds show their icons, the VIP button its badge.
    struct Case {
        const char* holder;
        const char* name;
        const char* picture;
    };
    const Case cases[] = {
        {"nodeSoftMoney", "coinIcon", "softMoney.png"},
        {"nodeHardMoney", "diamondIcon", "HardMoney.png"},
        {"btnvip", "di", "vip0.png"},
    };
    // One reading of the draw log serves the whole table, since no row changes the scene.
    const testsupport::DrawLogReader log = drawLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search starts at the holder, which proves that the icon belongs to this control and
        // is not merely somewhere in the hub.
        engine::Node* node = find(c.name, find(c.holder));
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(seen(node));
        const engine::DrawEntry* drawing = log.find(node);
        ASSERT_NE(drawing, nullptr);
        EXPECT_NE(drawing->texture.find(c.picture), std::string::npos) << drawing->texture;
    }
}

// No hub is needed, as the function is static and works from the stored record and the clock. The
// result is the record's time less the seconds passed, plus 2, cut at the step: 100 - 30 + 2 gives
// 72, 297 + 2 stays at 299, and 298 + 2 just reaches the cap of 300.
TEST_F(HubButtonsTest, EnergyRemainingTimeIsTheCountdownPlusTwoCappedAtAStep) {
    const struct {
        int updateTime;
        int secondsLater;
        int expected;
    } cases[] = {{100, 0, 102}, {100, 30, 72}, {400, 0, kEnergyStep}, {298, 0, kEnergyStep}, {297, 0, 299}};
    for (const auto& c : cases) {
        user().__set_EnergyUpdateTime(c.updateTime);
        // The record is stored while the clock stands at kStartTime; moving the clock afterwards
        // is what makes secondsLater the age of the record. For the same reason the loop ends by
        // setting the clock back.
        store().setUserbase(user());
        setNow(kStartTime + c.secondsLater);
        EXPECT_EQ(tq::MenuMain::getEnergyRemainingTime(), c.expected)
            << c.updateTime << " +" << c.secondsLater;
        setNow(kStartTime);
    }
}

// The level picks its row of the table as the divisor: at level 3 that is 400, so 100 points make
// 25 percent. Level 9 lies past the end and uses the same last row. An empty table, a row of 0 or
// an energy maximum of 0 must come out as 0 percent and not as the result of a division by zero.
TEST_F(HubButtonsTest, TheEnergyAndExperienceBarsTakeTheNeutralFigureForBadTables) {
    struct Case {
        std::vector<int32_t> levels;
        int level;
        int exp;
        int energyMax;
        float expPercent;
        float energyPercent;
    };
    const Case cases[] = {
        {{0, 100, 200, 400}, 3, 100, 50, 25.0f, 100.0f},
        {{0, 100, 200, 400}, 9, 100, 50, 25.0f, 100.0f},  // past the table: its last row
        {{}, 3, 100, 50, 0.0f, 100.0f},                   // no table: no progress
        {{0, 0}, 1, 100, 0, 0.0f, 0.0f},                  // zero divisors
    };
    for (const Case& c : cases) {
        store().getGlobalVals().__set_UserLevelExp(c.levels);
        user().__set_Level(static_cast<int16_t>(c.level));
        user().__set_Exp(c.exp);
        user().__set_Energy(50);
        user().__set_EnergyMax(static_cast<int16_t>(c.energyMax));
        open<tq::MenuMain>();
        settle();
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("jingyanbar"))->getPercent(),
                        c.expPercent);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("tilibar"))->getPercent(),
                        c.energyPercent);
        // The text keeps the record's own level even where the bar falls back to the last row: the
        // second case reads "Level: 9".
        EXPECT_EQ(textOf("level"), "Level: " + QuorvelLib::i2string(c.level));
        QuorvelLib::Director::popScene();
        frame();
    }
}

// --- Chat link -------------------------------------------------------------------------------

class HubChatTest : public HubTest {
protected:
    size_t chatAddressRequests() {
        // Works through the whole list of requests and adds 1 for a matching path, so a second
        // hub's request would come on top of the first hub's.
        size_t count = 0;
        for (const auto& request : server().http().requests()) count += request.path == "/chat/address";
        return count;
    }
    void answerChatAddress(const std::string& body) {
        // To be set before the hub opens, because the hub asks for the address as it comes up.
        server().http().respond("/chat/address", testsupport::Reply::ok(body, "application/json"));
    }
    // The hub with the chat address answered last, after every other answer of its opening (the
    // user values show the unread count too), in that order however the answers travel.
    tq::MenuMain* openHubChatLast(const std::string& body) {
        testsupport::Reply held = testsupport::Reply::heldUntilReleased(body);
        held.contentType = "application/json";
        server().http().respond("/chat/address", held);
        // With these three answers queued, the friends, the user values and the big month card can
        // finish while the chat address is still held back.
        server().answer(45, clubsim::transport::getFriends::Response());
        server().answer(127, userVals({}, user()));
        server().answer(12, clubsim::transport::queryBigMonthStatus::Response());
        tq::MenuMain* hub = open<tq::MenuMain>();
        // Makes sure that the chat request has reached the server and is held there, before the
        // loop below starts to count what is still out.
        EXPECT_TRUE(untilHeld(1));
        // Bounds the wait in real time: if an answer does not come within 20 seconds, the check
        // after the loop fails instead of the test hanging.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::HttpClient::getInstance()->pendingCount() > 1 &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A frame of zero length lets the hub take in answers that have arrived without moving
            // its timers on.
            frame(0);
        }
        EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 1u) << "only the chat address is out";
        server().http().releaseAll();
        settle();
        frame();
        return hub;
    }
};

// The static flag initposeserver marks the address as asked, so the second hub finds it set and
// goes straight to registering. Since the busy answer started no connection, that registration
// shows up only as the chat client's log line about not being able to send.
TEST_F(HubChatTest, TheChatAddressIsAskedOnceARunAndLaterHubsOnlyRegisterAgain) {
    answerChatAddress(R"({"state":"busy"})");
    selectServer(server().http().url("/chat/address"));
    tq::MenuMain* first = openHub();
    EXPECT_EQ(chatAddressRequests(), 1u);
    EXPECT_TRUE(tq::MenuMain::initposeserver);
    EXPECT_EQ(first->getWebLockCount(), 0) << "the address is asked without the loading panel";

    open<tq::MenuMain>();
    settle();
    EXPECT_EQ(chatAddressRequests(), 1u) << "a second hub asks no more";
    EXPECT_TRUE(logged("TcpClientManager stop cant send")) << "it registers the user again";
}

// The one request of the run is used up by the asking, not by success: after an error 500 the
// second hub still sends nothing, and no connection has been started.
TEST_F(HubChatTest, AFailedChatAddressIsNotAskedAgainThisRun) {
    server().http().respond("/chat/address", testsupport::Reply::error(500));
    selectServer(server().http().url("/chat/address"));
    openHub();
    EXPECT_EQ(chatAddressRequests(), 1u);
    EXPECT_FALSE(logged("start connect port"));
    open<tq::MenuMain>();
    settle();
    EXPECT_EQ(chatAddressRequests(), 1u);
}

// Only the state "ok" starts the chat. Another state, a missing one, a number in its place or a
// body that is not JSON all take the busy path. A missing port does not count as a refusal: it is
// read as 0 and the chat client is started with it.
TEST_F(HubChatTest, TheChatAddressAnswerStartsTheChatOrHidesTheCaption) {
    struct Case {
        const char* body;
        const char* started;  // the chat client's start log, or null when refused
    };
    const Case cases[] = {
        {R"({"state":"ok","ip":"127.0.0.1","port":6001})", "start connect port: 6001 127.0.0.1"},
        {R"({"state":"ok","ip":"127.0.0.1"})", "start connect port: 0 127.0.0.1"},
        {R"({"state":"full","ip":"127.0.0.1","port":6001})", nullptr},
        {R"({"ip":"127.0.0.1","port":6001})", nullptr},
        {R"({"state":7})", nullptr},
        {"not json at all", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Left set by the row before, the flag would keep this row's hub from asking, and the held
        // answer would be waited for in vain.
        tq::MenuMain::initposeserver = false;
        // An unread count of 3 is put in beforehand, so that the refused rows show the badge being
        // hidden although there is something to count.
        tq::TcpClientManager::getme()->setmsgcount(77, 3);
        selectServer(server().http().url("/chat/address"));
        tq::MenuMain* hub = openHubChatLast(c.body);
        if (c.started) {
            EXPECT_TRUE(logged(c.started));
            EXPECT_TRUE(shown("chatCaption"));
            EXPECT_EQ(dotText("chatCount"), "3");
        } else {
            EXPECT_TRUE(logged("pose server  busy!!!!!!!!"));
            EXPECT_FALSE(shown("chatCaption"));
            EXPECT_FALSE(shown("chatCount"));
        }
        (void)hub;
        QuorvelLib::Director::popScene();
        frame();
        // Both steps undo shared state: a start or busy line left in the log could pass for the
        // next row's, and the unread count lives in the one chat client that all hubs use.
        engine::Log::clearCaptured();
        tq::TcpClientManager::getme()->setmsgcount(77, 0);
    }
}

TEST_F(HubChatTest, WithoutAChatAddressTheChatButtonIsHiddenAndTheServerListUntouched) {
    struct Case {
        bool listed;
        const char* address;
    };
    // The second row's address is never handed to selectServer, because the server is not listed;
    // it is there to show that a server outside the list is not asked.
    for (const Case& c : {Case{true, ""}, Case{false, "http://127.0.0.1:1/chat/address"}}) {
        store().getId2ServerList().clear();
        tq::MenuMain::initposeserver = false;
        if (c.listed) selectServer(c.address);
        // Selects the server even when the list has no entry for it. A lookup that creates missing
        // entries would then leave one behind, which the size check at the end would find.
        store().setCrtSelectServer(kServerId);
        openHub();
        EXPECT_FALSE(shown("chatbtn"));
        EXPECT_EQ(chatAddressRequests(), 0u);
        EXPECT_FALSE(tq::MenuMain::initposeserver);
        EXPECT_EQ(store().getId2ServerList().size(), c.listed ? 1u : 0u) << "no empty entry is made";
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(HubChatTest, AChatMessageShowsOnTheChatButtonWithTheFriendsUnreadCounts) {
    selectServer("");
    tq::MenuMain* hub = openHub();
    find("chatbtn")->setVisible(true);
    auto* chat = tq::TcpClientManager::getme();
    chat->setmsgcount(tq::TcpClientManager::kWorldKey, 9);  // channels do not count
    chat->setmsgcount(tq::TcpClientManager::kUnionKey, 9);
    // The badge adds up the friends' counts only: 2 + 3 gives 5, while the two channels with 9
    // messages are left out.
    chat->setmsgcount(2001, 2);
    chat->setmsgcount(2002, 3);
    clubsim::structs::ChatRequest record;
    clubsim::structs::AMessage row;
    row.__set_Message("See you at the match");
    hub->onChatMessage(record, &row);
    EXPECT_EQ(textOf("chatCaption"), "See you at the match");
    EXPECT_EQ(dotText("chatCount"), "5");

    chat->setmsgcount(2001, 0);
    chat->setmsgcount(2002, 0);
    // Without a row there is no new text, so the caption keeps the last message, but the badge is
    // still counted anew and disappears at 0.
    hub->onChatMessage(record, nullptr);
    EXPECT_EQ(textOf("chatCaption"), "See you at the match");
    EXPECT_FALSE(shown("chatCount"));
}

// --- Back ------------------------------------------------------------------------------------

TEST_F(HubButtonsTest, BackAsksAndYesLeavesForTheTitleScreen) {
    tq::MenuMain* hub = openHub();
    // The chat client delivers its messages to this delegate. It has to be cleared once the hub is
    // gone, as the last check shows, or the client would go on calling a hub that no longer
    // exists.
    EXPECT_EQ(tq::TcpClientManager::getme()->getDelegate(), hub);

    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), "Return to the main screen?");
    press(Key::Back);  // the box's back: no
    EXPECT_EQ(top(), hub);

    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    press(Key::Enter);  // yes
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuLoginMain));
    // One scene lies under the hub, so replacing the hub keeps the stack at 2; a title screen
    // pushed on top would have made it 3.
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u) << "the hub was replaced, not covered";
    EXPECT_EQ(tq::TcpClientManager::getme()->getDelegate(), nullptr);
}

}  // namespace
