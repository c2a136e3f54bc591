/*
 * Owns the in-process game server that a walk plays against and sets the client's global state to
 * match it. The server exists only between a successful start() and stop(), so wireGame(),
 * service() and faults() belong inside that span. prepareGame() is the separate, process-wide
 * client setup; it ends in fixGameClock() and installScreenServices(), which can also be called on
 * their own.
 */
#include "tools/walk/WalkWorld.h"

#include <cstdlib>

#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "net/Server.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "screens/ScreenTable.h"
#include "tools/gameserver/ClientWiring.h"
#include "tools/gameserver/Server.h"
#include "ui/NotificationScene.h"
#include "ui/focus/tv_res.h"

namespace clubsim::walk {

namespace gs = clubsim::gameserver;

WalkWorld::WalkWorld(WalkWorldOptions options) : options_(std::move(options)) {}

WalkWorld::~WalkWorld() {
    stop();
}

bool WalkWorld::start(std::string* error) {
    gs::ServerOptions world;
    // An empty worldDir leaves the server's own default in place instead of overwriting it with an
    // empty path.
    if (!options_.worldDir.empty()) world.worldDir = options_.worldDir;
    world.stateDir = options_.stateDir;
    world.resourcesDir = options_.resourcesDir;
    world.seed = options_.seed;
    world.clock = [] { return kWalkStartTime; };
    world.logSink = [](const std::string&) {};
    server_ = std::make_unique<gs::Server>(world);
    // A result of 0 means the start failed. The error text is copied out before the reset, which
    // destroys the server that holds it.
    if (server_->start(0) == 0) {
        if (error) *error = server_->error();
        server_.reset();
        return false;
    }
    return true;
}

void WalkWorld::wireGame() {
    const std::string address = base();
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->setLoginServer(address);
    store->setLoginServerIp(address);
    gs::wireGameStore(gs::ClientAddresses::of(address));
    tq::Server* urls = tq::Server::sharedServer();
    urls->setHostIp(address);
    urls->setserverId(1);
    urls->refreshUrls();
}

// Can be called twice: the first call leaves server_ null, so the destructor does nothing more
// after an explicit stop().
void WalkWorld::stop() {
    if (server_) server_->stop();
    server_.reset();
}

gs::GameService& WalkWorld::service() {
    return server_->service();
}

gs::Faults& WalkWorld::faults() {
    return server_->faults();
}

std::string WalkWorld::base() const {
    return server_ ? server_->baseUrl() : std::string();
}

void fixGameClock() {
    // The game's clock source is fed the start second times 1000, 1800000000000, while the
    // server's clock gets the plain second.
    QuorvelLib::setClockSource([] { return kWalkStartTime * 1000; });
}

void installScreenServices() {
    tq::installScreenTable();
    tq::tv_res::getMe();
    auto* overlay = new tq::NotificationScene();
    overlay->setInitParams();
    overlay->onInit();
    overlay->autorelease();
    QuorvelLib::Director::setNotificationScene(overlay);
}

void prepareGame(const std::string& resourceRoot, const std::string& writablePath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writablePath);
    files->setResourceRoot(resourceRoot);
    engine::AudioEngine::getInstance()->setRecording(false);
    engine::Director& director = engine::Director::shared();
    // A program that already has a view keeps it.
    if (!director.getOpenGLView()) {
        director.setOpenGLView(engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f));
    }
    director.setAnimationInterval(1.0f / 30.0f);
    QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    fixGameClock();
    // Seeded before the config and the overlay load, so any draws they make from this source
    // repeat from run to run.
    srand48(kWalkGameSeed);
    tq::GlobalData::sharedGlobalData()->loadConfig();
    installScreenServices();
}

}  // namespace clubsim::walk
