#include "app/GameApplication.h"

#include "app/AppEntry.h"
#include "framework/CCNative.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "net/Server.h"
#include "net/TcpClientManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/Button.h"
#include "screens/ScreenTable.h"
#include "screens/login/MenuIntroEx.h"
#include "ui/NotificationScene.h"

namespace {

const char kTerminationKey[] = "termination";

// A termination signal asks the game to stop (app/AppEntry.h). At the next frame the chat
// history that waits for the next heartbeat is saved and the game leaves as its own exit does,
// so that the platform, or the desktop host, ends it as a normal stop.
void leaveOnTermination(const void* target) {
    if (!terminationRequested()) return;
    engine::Director::shared().getScheduler().unschedule(target, kTerminationKey);
    engine::log("termination requested: the game saves and leaves");
    tq::TcpClientManager::getme()->savedatatolocal();
    Iapmgr::getme()->exitgame();
}

}  // namespace

bool GameApplication::onLaunch() {
    Iapmgr::getme()->init();

    engine::Director& director = engine::Director::shared();
    if (!director.getOpenGLView()) {
        director.setOpenGLView(
            engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f));
    }
    director.setAnimationInterval(1.0 / 30.0);

    const engine::Size window = director.getWinSize();
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    const int memory = CCNative::getFullMemory();
    engine::log("window %d x %d, memory %d", width, height, memory / 1024);

    QuorvelLib::Director::initResourcePaths(width, height, true, "");

    tq::GlobalData* data = tq::GlobalData::sharedGlobalData();
    data->loadConfig();
    if (data->getPackageSpecial().UseLDRes) director.setContentScaleFactor(kLowDefinitionScale);

    tq::Server::sharedServer()->refreshUrls();

    const float dotsPerInch = CCNative::getScreenInchSize();
    if (dotsPerInch > 0) {
        engine::ui::Button::s_buttonCancelDeltaScale = 10.0f / dotsPerInch;
    } else {
        engine::log("start-up: the screen density is %f; the button cancel scale stays", dotsPerInch);
    }
    if (memory < kLowMemory) director.setDefaultPixelFormat(engine::PixelFormat::RGBA4444);

    director.setProjection(engine::Projection::TwoD);
    director.setDepthTest(false);

    // The screens other subsystems open by type, and the login road's hand-overs.
    tq::installScreenTable();

    if (tq::NotificationScene* overlay = QuorvelLib::makeScreen<tq::NotificationScene>()) {
        // The overlay never enters the scene stack, so the engine would not call its enter.
        overlay->onEnter();
        QuorvelLib::Director::setNotificationScene(overlay);
    } else {
        engine::log("start-up: the overlay did not initialise");
    }

    const void* target = this;
    director.getScheduler().scheduleFrame([target](float) { leaveOnTermination(target); }, target,
                                          kTerminationKey, false);

    if (tq::MenuIntroEx* splash = QuorvelLib::makeScreen<tq::MenuIntroEx>()) {
        QuorvelLib::Director::runWithScene(splash);
    } else {
        engine::log("start-up: the logo splash did not initialise");
    }
    return true;
}

void GameApplication::onEnterBackground() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::onEnterForeground() {
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
