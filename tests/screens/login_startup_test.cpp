// The logo splash and the start-up machine: device id, avatar catalogue and server list from the
// login server, retries, the verdicts that end the game, and the hand-over to the title screen.
#include <gtest/gtest.h>

#include "game/GlobalData.h"
#include "getServerList_types.h"
#include "getUDID_types.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "screens/login/MenuIntro.h"
#include "screens/login/MenuIntroEx.h"
#include "screens/login/MenuLoginMain.h"
#include "tests/screens/LoginTest.h"
#include "ui/ConfirmDialog.h"

namespace {

using testsupport::Key;
using testsupport::LoginWorld;
using tq::MenuIntro;

// Every scene opened through openIntro() is retained once and listed in kept_, so a test can still
// read intro_ after the hand-over to the title. The matching releases happen in TearDown, and a
// test that pops its scene must not release it as well.
class LoginStartupTest : public testsupport::LoginTest {
protected:
    // Runs the start-up until the machine is past the server list (or the frame limit).
    bool untilPastServerList() {
        // Using >= also accepts a machine that has already moved further when the state is looked
        // at. While intro_ is null the condition stays false, so a failed open ends in a false
        // result and not in a crash.
        return stepUntil([this] { return intro_ && intro_->QuorvelLib::StateMachine::getState() >= 70; });
    }
    // The scene is kept alive by the test, since the switch to the title releases it.
    MenuIntro* openIntro() {
        intro_ = open<MenuIntro>();
        // A failed open adds nothing to kept_, which keeps the list free of null entries for the
        // release loop.
        if (intro_) {
            intro_->retain();
            kept_.push_back(intro_);
        }
        return intro_;
    }
    // The base teardown runs while the scenes still hold the test's reference, so it meets live
    // objects; only then is one reference per kept_ entry given back. Tests that open several
    // scenes in a loop have one entry for each.
    void TearDown() override {
        testsupport::LoginTest::TearDown();
        for (MenuIntro* intro : kept_) intro->release();
    }
    bool titleOnTop() const { return dynamic_cast<tq::MenuLoginMain*>(top()) != nullptr; }

    // Points to the scene opened last. It stays valid after a pop because kept_ holds a reference
    // to the same scene.
    MenuIntro* intro_ = nullptr;
    std::vector<MenuIntro*> kept_;
};

// The two waits bracket the one-second limit: at 0.9 s the splash must still be on top, and 1.1 s
// is past the limit. A stack size of 1 shows that the splash was replaced and does not lie under
// the start-up scene.
TEST_F(LoginStartupTest, SplashShowsTheLogoForOneSecondThenTheStartUpSceneRunsAlone) {
    auto* splash = open<tq::MenuIntroEx>();
    ASSERT_NE(splash, nullptr);
    auto* logo = dynamic_cast<engine::Sprite*>(find("logo", splash));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(682, 384));
    wait(0.9);
    EXPECT_EQ(top(), splash);
    wait(0.2);
    // The result is not checked here, since the expectation on top() right after it fails if the
    // switch did not come in time.
    stepUntil([this] { return dynamic_cast<MenuIntro*>(running()) != nullptr; }, 5);
    EXPECT_NE(dynamic_cast<MenuIntro*>(top()), nullptr);
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
}

// One starting state of the saved device id. fileExists tells a missing file from an empty one,
// and fileText counts only when it is true. idInHeaders is expected both in the saved file and in
// the client info of the server list request.
struct UdidCase {
    const char* name;
    bool fileExists;
    std::string fileText;
    size_t udidRequests;
    std::string idInHeaders;
};

// An id in the file spares request 126, as with "device-42", where the count is 0. An empty file
// is handled like a missing one: the id is requested once and then saved.
TEST_F(LoginStartupTest, DeviceIdComesFromTheUdidFileOrFromTheLoginServer) {
    const std::vector<UdidCase> cases = {
        {"absent", false, "", 1, LoginWorld::kUdid},
        {"present", true, "device-42", 0, "device-42"},
        {"empty", true, "", 1, LoginWorld::kUdid},
    };
    for (const UdidCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start-up writes this file itself, so without the removal the "absent" case could
        // find an id left from before.
        std::remove(MenuIntro::udidPath().c_str());
        if (c.fileExists) writeFile(MenuIntro::udidPath(), c.fileText);
        server().forgetSent();
        // The id is also held in the store; clearing it keeps the result of the previous case out
        // of this one.
        store().setServerUDID("");
        openIntro();
        ASSERT_TRUE(untilPastServerList());
        EXPECT_EQ(server().count(126), c.udidRequests);
        EXPECT_EQ(savedFile("udid"), c.idInHeaders);
        EXPECT_EQ(lastSent<clubsim::transport::getServerList::Request>(122).ClientInfo.UDID, c.idInHeaders);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(LoginStartupTest, AsksForDeviceIdAvatarsAndServerListInThatOrderAndStoresThem) {
    clubsim::structs::Userbase none = user();
    none.__set_Id(0);
    // The zero user id set here is what the UserId checks on requests 126 and 122 expect, so it
    // must be set before the scene opens.
    store().getUserbase().Id = 0;
    openIntro();
    ASSERT_TRUE(untilPastServerList());

    // Comparing the whole list checks more than the order: a repeated or additional request would
    // fail here too. It also makes index 1 below the avatar request.
    EXPECT_EQ(sentCodes(), (std::vector<int>{126, 112, 122}));
    const auto requests = server().sent();
    EXPECT_EQ(requests[1].http.method, "GET");
    EXPECT_EQ(requests[1].http.path, "/tq_login_server/getAvatarSymbolNew.php");
    const auto udid = lastSent<clubsim::transport::getUDID::Request>(126);
    EXPECT_EQ(udid.UserId, 0);
    EXPECT_EQ(udid.ClientInfo.Version, "1.2.0");
    EXPECT_EQ(lastSent<clubsim::transport::getServerList::Request>(122).UserId, 0);

    EXPECT_EQ(store().getAvatarSystem().Avatars.size(), 2u);
    EXPECT_EQ(store().getAvatarSystem().Avatars.count(10001), 1u);
    EXPECT_EQ(store().getId2ServerList().count(LoginWorld::kServerId), 1u);
    EXPECT_EQ(store().getCrtSelectServer(), LoginWorld::kServerId);
    EXPECT_EQ(store().getDefaultServer(), LoginWorld::kServerId);
    // A count of zero means that no lock taken during the start-up is still held once the list has
    // arrived.
    EXPECT_EQ(webLockCount(), 0);
}

// A default id found in the list is kept, so 7 gives 7. Neither 9 nor 0 is among 7, 3 and 12, so
// both give 3. The chosen id is expected as the selected server and as the stored default.
TEST_F(LoginStartupTest, DefaultServerNotInTheListFallsBackToTheSmallestId) {
    struct Case {
        short defaultId;
        short chosen;
    };
    for (const Case c : {Case{7, 7}, Case{9, 3}, Case{0, 3}}) {
        SCOPED_TRACE(c.defaultId);
        clubsim::transport::getServerList::Response list;
        // The smallest id is neither the first nor the last one added, so a fallback that simply
        // followed the order of insertion would not pass by chance.
        for (short id : {7, 3, 12}) {
            clubsim::transport::getServerList::ServerInfo info;
            info.__set_Id(id);
            info.__set_Host(server().base());
            list.ServerList[id] = info;
        }
        // Filling the map directly does not mark the field as present, which a Thrift __set_ call
        // would do, so the flag is set by hand.
        list.__isset.ServerList = true;
        list.__set_DefaultServerId(c.defaultId);
        server().answer(122, list);
        openIntro();
        ASSERT_TRUE(untilPastServerList());
        EXPECT_EQ(store().getCrtSelectServer(), c.chosen);
        EXPECT_EQ(store().getDefaultServer(), c.chosen);
        QuorvelLib::Director::popScene();
        frame();
    }
}

// With 112 failing, for example, the counts must be one for 126, two for 112 and one for 122:
// earlier steps keep their results and later ones have not been sent yet when the dialog appears.
TEST_F(LoginStartupTest, RetryButtonSendsOnlyTheStepThatFailedAgain) {
    for (int failing : {126, 112, 122}) {
        SCOPED_TRACE(failing);
        // An id saved by the previous pass would make the start-up skip request 126, and its
        // expected count could not be reached.
        std::remove(MenuIntro::udidPath().c_str());
        server().forgetSent();
        // The failure covers one request, so the one sent by the retry button gets through. It has
        // to be arranged before the scene opens, because the start-up sends without further input.
        server().failNext(failing);
        openIntro();
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
        EXPECT_EQ(dialogTitle(), "");
        EXPECT_EQ(dialogMessage(), text(1453));
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{10});
        pressDialogButton(10);
        ASSERT_TRUE(untilPastServerList());
        for (int code : {126, 112, 122}) EXPECT_EQ(server().count(code), code == failing ? 2u : 1u) << code;
        QuorvelLib::Director::popScene();
        frame();
    }
}

// A response without servers is treated like a failed request, although it arrived. The empty
// answer is used up by the first request, so the retry gets a usable list and the count ends at 2.
TEST_F(LoginStartupTest, AnEmptyServerListTakesTheRetryDialog) {
    server().answer(122, clubsim::transport::getServerList::Response());
    openIntro();
    ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
    EXPECT_EQ(dialogMessage(), text(1453));
    EXPECT_TRUE(store().getId2ServerList().size() == 1u);  // the fixture's list is left alone
    pressDialogButton(10);
    ASSERT_TRUE(untilPastServerList());
    EXPECT_EQ(server().count(122), 2u);
}

// Results -100 and -99 show fixed texts and offer button 70, which ends the game. The other two
// negative results show the server's own message without a title and offer button 10, the retry.
TEST_F(LoginStartupTest, VerdictsOfTheLoginServerShowTheirDialogs) {
    struct Case {
        int8_t result;
        std::string title;
        std::string message;
        int button;
    };
    const std::vector<Case> cases = {
        {-100, text(147), text(148), 70},
        {-99, text(145), text(146), 70},
        {-98, "", "Connect again", 10},
        {-5, "", "Connect again", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        clubsim::transport::getServerList::Response refused;
        refused.__set_Result(c.result);
        refused.__set_Message("Connect again");
        server().answer(122, refused);
        openIntro();
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
        EXPECT_EQ(dialogTitle(), c.title);
        EXPECT_EQ(dialogMessage(), c.message);
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{c.button});
        // For this result the message field is not shown to the player; it is stored as the update
        // address.
        if (c.result == -100) {
            EXPECT_EQ(store().getUpdateUrl(), "Connect again");
        }
        if (c.button == 10) {
            // A retry: the server list is asked for again and the start-up goes on.
            const size_t before = server().count(122);
            pressDialogButton(10);
            ASSERT_TRUE(untilPastServerList());
            EXPECT_EQ(server().count(122), before + 1);
        } else {
            // Both exit cases log the same line, so the entry of the first must be cleared or it
            // would satisfy the second.
            engine::Log::clearCaptured();
            pressDialogButton(70);
            EXPECT_TRUE(logged("exit game"));
            QuorvelLib::Director::popScene();
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

// Result 64 is not zero, yet the id that comes with it is stored and saved and no dialog opens.
// Success therefore cannot be tested as a result equal to zero.
TEST_F(LoginStartupTest, AnswerWithTheAchievementFlagCountsAsSuccess) {
    clubsim::transport::getUDID::Response flagged;
    flagged.__set_Result(64);
    flagged.__set_UDID("flagged-device");
    server().answer(126, flagged);
    openIntro();
    ASSERT_TRUE(untilPastServerList());
    EXPECT_EQ(store().getServerUDID(), "flagged-device");
    EXPECT_EQ(savedFile("udid"), "flagged-device");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(LoginStartupTest, TitleComesAfterTheTwoSecondMinimum) {
    openIntro();
    ASSERT_TRUE(untilPastServerList());
    // The list has to arrive before the two seconds are over; otherwise the loop below would say
    // nothing about the minimum time.
    ASSERT_LT(intro_->getElapsed(), 2.0f);
    float elapsedAtTitle = 0;
    for (int i = 0; i < 120 && !titleOnTop(); ++i) {
        // The time is taken before the frame runs. A frame that starts beyond 2.0 s must bring the
        // title, so one that ends without it must have started at 2.0 s or earlier.
        const float before = intro_->getElapsed();
        frame();
        if (titleOnTop()) {
            elapsedAtTitle = intro_->getElapsed();
        } else {
            EXPECT_LE(before, 2.0f);
        }
    }
    ASSERT_TRUE(titleOnTop());
    EXPECT_GT(elapsedAtTitle, 2.0f);
    // The margin is one and a half frames at 30 frames per second, 0.05 s, so the title must be
    // there by 2.05 s.
    EXPECT_LE(elapsedAtTitle, 2.0f + 1.5f / 30);
    EXPECT_TRUE(std::find(sounds().begin(), sounds().end(), std::string("res/sounds/crash.mp3")) !=
                sounds().end());
}

// The answer is held for 3 s, beyond the two-second minimum, so elapsed time can no longer delay
// the title. What remains visible is the order of steps after the answer: one frame for the
// update-pack step, the next for the title.
TEST_F(LoginStartupTest, AfterASlowServerListTheTitleIsBuiltOnTheSecondFrame) {
    clubsim::transport::getServerList::Response list;
    clubsim::transport::getServerList::ServerInfo info;
    info.__set_Id(1);
    info.__set_Host(server().base());
    list.ServerList[1] = info;
    list.__isset.ServerList = true;
    list.__set_DefaultServerId(1);
    server().answerHeld(122, list);
    openIntro();
    ASSERT_TRUE(untilHeld(1));
    wait(3.0);
    server().http().releaseAll();
    // The frame that delivers the answer runs the update-pack step; the next one builds the title.
    ASSERT_TRUE(stepUntil([this] { return intro_->QuorvelLib::StateMachine::getState() >= 70; }, 300, 0));
    EXPECT_EQ(intro_->QuorvelLib::StateMachine::getState(), MenuIntro::ILF_DO_UPDATEPACK_WAITING);
    EXPECT_FALSE(titleOnTop());
    frame();
    EXPECT_TRUE(titleOnTop());
}

// A title layout that does not load leaves the start-up with no screen to hand over to: a dialog
// names the file and offers a restart, which builds the title once the file is whole, and an exit.
TEST_F(LoginStartupTest, ADamagedTitleLayoutGivesADialogNamingItWithRestartAndExit) {
    const std::string layout = tq::MenuLoginMain::kLayout;
    const std::string good = engine::FileUtils::getInstance()->getStringFromFile(layout);
    // The intact text is read before the resource is replaced and is needed again at the end; an
    // empty copy would make the final restart meaningless.
    ASSERT_FALSE(good.empty());
    const struct {
        const char* damage;
        std::string text;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"nested 300,000 deep", std::string(300000, '[') + std::string(300000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        roots().putResource(layout, c.text);
        engine::Log::clearCaptured();
        openIntro();
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }, 300));
        EXPECT_FALSE(titleOnTop());
        EXPECT_EQ(dialogMessage(), "A game file is damaged: " + layout);
        EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{60, 70}));
        EXPECT_EQ(engine::Log::count("layout \"" + layout + "\" did not load: the screen is not set up"), 1);
        // Nothing is built again while the dialog waits.
        wait(1.0);
        // The log was cleared at the start of the pass, so a count of 1 after another second means
        // a single attempt to build the title.
        EXPECT_EQ(engine::Log::count("start-up: the title screen did not initialise"), 1);
        // The last case keeps its dialog open, because the restart button is pressed after the
        // loop. The comparison by address works only while c is a reference to the array element.
        if (&c != &cases[2]) {
            QuorvelLib::Director::popScene();
            frame();
        }
    }
    // The layout must be whole again before button 60 is pressed, since the restart reads it to
    // build the title.
    roots().putResource(layout, good);
    pressDialogButton(60);
    EXPECT_TRUE(stepUntil([this] { return titleOnTop(); }, 600));
}

}  // namespace
