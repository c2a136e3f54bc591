// The launch hook of the game's application: window, frame rate, design size and search paths,
// the state store, the URL table, the button cancel scale, the texture format by memory, the
// overlay and the first screen; and the background and foreground hooks.
#include <gtest/gtest.h>

#include <csignal>

#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "framework/Director.h"
#include "framework/TextManager.h"
#include "net/Server.h"
#include "net/TcpClientManager.h"
#include "platform/android/JavaHelper.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "screens/login/MenuIntroEx.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/TempRoots.h"
#include "ui/NotificationScene.h"

namespace {

// Gives each test a fresh engine runtime, captured logs, temporary folders and the packaged
// resources. The application object is built but not launched, so a test can prepare the view,
// memory or music before calling a hook.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the shared engine objects. The resource root is set
        // after it, so the reset cannot undo that setting.
        engine::Runtime::resetAll();
        engine::Log::startCapture();
        roots_ = std::make_unique<testsupport::TempRoots>();
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::packagedResourceRoot() + "/");
    }
    void TearDown() override {
        // The runtime is reset while the temporary folders still exist, and log capture ends last,
        // so messages written during the reset are still captured.
        engine::Runtime::resetAll();
        roots_.reset();
        engine::Log::stopCapture();
    }
    std::unique_ptr<testsupport::TempRoots> roots_;
    GameApplication app_;
};

TEST_F(GameApplicationTest, LaunchSetsUpTheWindowTheServicesAndRunsTheLogoSplash) {
    EXPECT_TRUE(app_.onLaunch());
    engine::Director& director = engine::Director::shared();
    ASSERT_NE(director.getOpenGLView(), nullptr);
    EXPECT_EQ(director.getWinSize(), engine::Size(1364, 768));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director.getProjection(), engine::Projection::TwoD);
    EXPECT_FALSE(director.isDepthTest());
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
    // The cancel scale is a shared static of the button class, so the launch sets it for every
    // button, not for one screen.
    EXPECT_FLOAT_EQ(engine::ui::Button::s_buttonCancelDeltaScale, 10.0f / 320.0f);
    EXPECT_FLOAT_EQ(QuorvelLib::Director::s_designWidth, 1364);
    // The packaged tree is searched after the writable data folders.
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_NE(paths[0].find("Library/Cache/datas"), std::string::npos);
    EXPECT_NE(paths[1].find("Library/1.2.0/datas"), std::string::npos);
    // The test sets no memory size, so 2048 is the figure the launch finds after a reset.
    EXPECT_TRUE(engine::Log::contains("window 1364 x 768, memory 2048"));
    // The URL table is built and the overlay, which loaded the text table, is registered.
    EXPECT_FALSE(tq::Server::sharedServer()->getUrl(126).empty());
    EXPECT_NE(dynamic_cast<tq::NotificationScene*>(QuorvelLib::Director::getNotificationScene()), nullptr);
    EXPECT_NE(QuorvelLib::TextManager::sharedTextManager()->getText(1453), "LANGUAGE NOT LOADED");
    // The first screen becomes the running scene only as a frame is processed, so the check on it
    // needs this step.
    testsupport::step();
    EXPECT_NE(dynamic_cast<tq::MenuIntroEx*>(director.getRunningScene()), nullptr);
}

// The view is installed before the launch and must be the same object afterwards. The frame rate
// is still set, so finding a view does not skip the rest of the launch.
TEST_F(GameApplicationTest, AnExistingViewStaysInUse) {
    testsupport::installStandardView();
    engine::GLView* view = engine::Director::shared().getOpenGLView();
    EXPECT_TRUE(app_.onLaunch());
    EXPECT_EQ(engine::Director::shared().getOpenGLView(), view);
    EXPECT_DOUBLE_EQ(engine::Director::shared().getAnimationInterval(), 1.0 / 30.0);
}

// The two cases sit on either side of the limit: 409600 keeps 32-bit textures, and one less
// switches to 16-bit ones.
TEST_F(GameApplicationTest, LowMemoryDevicesUseSixteenBitTextures) {
    struct Case {
        int memory;
        engine::PixelFormat format;
    };
    for (const Case c :
         {Case{409600, engine::PixelFormat::RGBA8888}, Case{409599, engine::PixelFormat::RGBA4444}}) {
        SCOPED_TRACE(c.memory);
        // The framework runs SetUp once per test, not per case, so the fixture is renewed by hand.
        // The memory size must be set after that reset and before onLaunch, which picks the format
        // from it. The framework's own TearDown then pairs with the last SetUp.
        TearDown();
        SetUp();
        android::JavaHelper::setTotalMemory(c.memory);
        app_.onLaunch();
        EXPECT_EQ(engine::Director::shared().getDefaultPixelFormat(), c.format);
    }
}

// No launch is needed here: the hooks act on the shared audio engine, which already has music
// playing.
TEST_F(GameApplicationTest, BackgroundAndForegroundOnlyPauseAndResumeTheMusic) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("res/sounds/op.mp3", true);
    app_.onEnterBackground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    app_.onEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// A termination signal is a normal stop: at the next frame the chat history that would wait for
// the next heartbeat is written, and the game leaves as its own exit does.
TEST_F(GameApplicationTest, ATerminationSignalSavesTheChatHistoryAndLeavesTheGame) {
    // A request left over from elsewhere in this process would make the first step leave the game
    // too early.
    clearTerminationRequest();
    ASSERT_TRUE(app_.onLaunch());
    tq::TcpClientManager* chat = tq::TcpClientManager::getme();
    std::string user = "1000";
    // The history is read first so that the manager has a file path for this user; the test later
    // reads the same path straight from disk.
    chat->readhistorymessage(user);
    const std::string day = chat->getHistoryPath();
    ASSERT_FALSE(day.empty());
    clubsim::structs::ChatRequest message;
    message.ReqType = clubsim::structs::REQ_TYPE::REQ_MESSAGE;
    message.MessageType = clubsim::structs::MSG_TYPE::MT_UNION;
    message.ClientInfo.UserId = 77;
    message.Message = "see you at training";
    message.MessageId = 9;
    chat->handleData(message);
    // Reads the file anew on each call, so it shows what is on disk and not what the manager
    // holds. A file that cannot be read gives an empty list.
    auto savedTexts = [&day] {
        clubsim::structs::ChatRequest saved;
        std::vector<std::string> texts;
        if (QuorvelLib::CCFileManager::deserializeFromCheckedFile(&saved, day.c_str())) {
            for (const auto& row : saved.Messages.UnionMessages) texts.push_back(row.Message);
        }
        return texts;
    };
    // An ordinary frame must not write the row. Without this check, the save after the signal
    // would prove nothing.
    testsupport::step();
    EXPECT_TRUE(savedTexts().empty()) << "kept for the next heartbeat";
    EXPECT_FALSE(engine::Log::contains("exit game"));

    std::signal(kTerminationSignal, termination_handler);
    // raise() returns only after the handler has run, so the next line sees the handler's effect
    // alone, before a frame has acted on the request.
    std::raise(kTerminationSignal);
    EXPECT_FALSE(engine::Log::contains("exit game")) << "the handler only asks";
    testsupport::step();
    // The full list is compared, so a lost row and a row saved twice both fail.
    EXPECT_EQ(savedTexts(), std::vector<std::string>{"see you at training"});
    EXPECT_EQ(engine::Log::count("exit game"), 1);
    testsupport::step();
    EXPECT_EQ(engine::Log::count("exit game"), 1) << "the game leaves once";
    // The signal disposition and the request belong to the whole process, so both are put back for
    // the tests that follow.
    std::signal(kTerminationSignal, SIG_DFL);
    clearTerminationRequest();
}

}  // namespace
