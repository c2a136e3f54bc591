#pragma once
// The game logged in to the stand-in game server (in process, on loopback) with the world's
// demo club, the overlay above and the hub running with its first answers handled: what the
// hub-frame and screen-open benchmarks start from. Header-only: each benchmark is a program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "autoLogin_types.h"
#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getUserBase_types.h"
#include "net/Server.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Runtime.h"
#include "screens/ScreenTable.h"
#include "screens/hub/MenuMain.h"
#include "tools/gameserver/ClientWiring.h"
#include "tools/gameserver/Server.h"
#include "ui/NotificationScene.h"
#include "ui/focus/tv_res.h"

namespace clubsim_bench {

namespace ts = clubsim::transport;

// One call sent straight to the stand-in's service; the decoded answer, or a fresh record.
template <class Response, class Request>
Response callService(clubsim::gameserver::Server& server, int code, const Request& request) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
    clubsim::gameserver::HttpCall call;
    call.method = "POST";
    const std::string url = tq::Server::sharedServer()->getUrls().at(code);
    call.path = url.substr(url.find('/', url.find("://") + 3));
    call.body.assign(bytes.get(), size_t(length));
    call.remoteAddress = "127.0.0.1";
    const clubsim::gameserver::HttpReply reply = server.service().handle(call);
    Response answer;
    Thriftserialize::deserialize(&answer, reply.body.data(), int(reply.body.size()));
    return answer;
}

// Runs frames until no request is out (at most ten seconds); false when one still is.
inline bool settle() {
    engine::Director& director = engine::Director::shared();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        director.mainLoop(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (engine::HttpClient::getInstance()->pendingCount() > 0 &&
             std::chrono::steady_clock::now() < deadline);
    return engine::HttpClient::getInstance()->pendingCount() == 0;
}

// The game logged in to the stand-in server with the world's demo club, the overlay above, and
// the hub running with its first answers handled; null (with the error set) when that failed.
inline tq::MenuMain* openHub(benchmark::State& state, clubsim::gameserver::Server& server,
                             tq::NotificationScene*& overlayOut) {
    engine::Runtime::resetAll();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CLUBSIM_RESOURCE_DIR);
    files->setSearchPaths({"datas", "datas/res"});
    files->setWritablePath("/tmp/clubsim-hub-bench/");
    files->createDirectory("/tmp/clubsim-hub-bench/");
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);
    QuorvelLib::Director::s_designWidth = 1364.0f;
    QuorvelLib::Director::s_designHeight = 768.0f;

    if (server.start(0) == 0) {
        state.SkipWithError(("the stand-in server did not start: " + server.error()).c_str());
        return nullptr;
    }

    tq::GlobalData* data = tq::GlobalData::sharedGlobalData();
    data->loadConfig();
    tq::Server* urls = tq::Server::sharedServer();
    urls->setHostIp(server.baseUrl());
    data->setLoginServer(server.baseUrl());
    clubsim::gameserver::wireGameStore(clubsim::gameserver::ClientAddresses::of(server.baseUrl()));
    urls->refreshUrls();

    // The login road with the world's demo account: login, configuration, user record.
    ts::autoLogin::Request login;
    login.__set_AccountToken("demo-account-token");
    login.__set_UserId(1001);
    const auto logged = callService<ts::autoLogin::Response>(server, 124, login);
    auto& active = data->getAccountSystem().ActiveLoginInfo;
    active.__set_UserId(1001);
    active.__set_GameToken(logged.NewGameToken);
    active.__set_AccountId("demo-account");
    ts::getGlobalVals::Request config;
    config.__set_ClientInfo(data->makeClientInfo());
    config.__set_UserId(1001);
    data->setGlobalVals(callService<ts::getGlobalVals::Response>(server, 4, config).GlobalVals);
    ts::getUserBase::Request base;
    base.__set_ClientInfo(data->makeClientInfo());
    base.__set_UserId(1001);
    data->setUserbase(callService<ts::getUserBase::Response>(server, 0, base).UserBase);
    // The chat link is a network connection of its own, not part of a frame.
    tq::MenuMain::initposeserver = true;

    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    tq::tv_res::getMe();
    tq::installScreenTable();
    auto* overlay = new tq::NotificationScene();
    overlay->setInitParams();
    overlay->onInit();
    overlay->autorelease();
    QuorvelLib::Director::setNotificationScene(overlay);
    overlay->setHasLogin(true);

    auto* hub = new tq::MenuMain();
    hub->setInitParams();
    hub->onInit();
    hub->autorelease();
    QuorvelLib::Director::_pushSceneInStack(hub);
    director.runWithScene(hub);
    // Its first answers (friends, user values, month card, broadcasts) arrive and are handled.
    if (!settle()) {
        state.SkipWithError("the hub's first answers did not arrive");
        return nullptr;
    }
    overlayOut = overlay;
    return hub;
}

inline clubsim::gameserver::ServerOptions quietServer() {
    clubsim::gameserver::ServerOptions options;
    options.logSink = [](const std::string&) {};
    return options;
}

// The story's answers delivered as the chapter map leaves them: the world's normal chapters, the
// normal mode and its first chapter chosen, and, when rewards is set, the first normal chapter's
// reward waiting to be claimed (what the user record says after the chapter is cleared). False
// when the world gave no chapter.
inline bool deliverChapters(clubsim::gameserver::Server& server, bool rewards = false) {
    tq::GlobalData* data = tq::GlobalData::sharedGlobalData();
    ts::getChapters::Request chapters;
    chapters.__set_ClientInfo(data->makeClientInfo());
    chapters.__set_UserId(1001);
    const auto answer = callService<ts::getChapters::Response>(server, 5, chapters);
    data->setChaptersNormal(answer.ChaptersNormal);
    data->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    data->setCurChapter(0);
    // The reward code: ten times the chapter's number, plus one for the hard chapters.
    if (rewards) data->getUserbase().__set_ChapterReward(10);
    return !answer.ChaptersNormal.empty();
}

}  // namespace clubsim_bench
