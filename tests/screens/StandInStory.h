#pragma once
// The story's screens against the stand-in game server in process: the harness's server hands
// every call the test did not queue to the server's own service, by its path, as its HTTP front
// does (the delay and the dropped connection of its faults too). The progress is kept in a state
// folder of the test, which a second service (a restarted server) reads back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "net/Server.h"
#include "tests/screens/StoryFixture.h"
#include "tests/support/PackagedResources.h"
#include "tools/gameserver/GameService.h"

namespace storytest {

class StandInWorld : public testsupport::ScreenWorld {
public:
    explicit StandInWorld(clubsim::gameserver::ServerOptions options) : service(std::move(options)) {}

    bool answer(int code, const testsupport::CapturedRequest& request, testsupport::Reply& reply) override {
        const clubsim::gameserver::HttpReply answered =
            service.handle(toCall(request.method, request.path, request.body));
        reply.status = answered.status;
        reply.body = answered.body;
        reply.contentType = answered.contentType;
        reply.delay = std::chrono::milliseconds(answered.delayMs);
        if (answered.drop) reply.kind = testsupport::Reply::Kind::CloseConnection;
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_.erase(code) > 0) reply.held = true;
        return true;
    }

    // The next answer of the code waits for the test's release (server().http().releaseAll()).
    void holdNext(int code) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.insert(code);
    }

    static clubsim::gameserver::HttpCall toCall(const std::string& method, const std::string& path,
                                                const std::string& body) {
        clubsim::gameserver::HttpCall call;
        call.method = method;
        call.path = path;
        call.body = body;
        call.remoteAddress = "127.0.0.1";
        return call;
    }

    clubsim::gameserver::GameService service;

private:
    std::mutex mutex_;
    std::set<int> held_;
};

class StandInStoryTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        stateDir_ = roots().base() + "/standin";
        ASSERT_EQ(::mkdir(stateDir_.c_str(), 0700), 0);
        startWorld();
    }

    // A server (again) over the same state folder.
    void startWorld() {
        server().setWorld(nullptr);
        clubsim::gameserver::ServerOptions options;
        options.stateDir = stateDir_;
        options.seed = 7;
        // The match draws its tactics from the packaged tables the playback reads too.
        options.resourcesDir = testsupport::packagedResourceRoot();
        options.clock = [] { return int64_t(kStartTime); };
        options.logSink = [](const std::string&) {};
        if (!worldDir_.empty()) options.worldDir = worldDir_;
        world_ = std::make_shared<StandInWorld>(options);
        std::string error;
        ASSERT_TRUE(world_->service.open(&error)) << error;
        server().setWorld(world_);
    }

    clubsim::gameserver::Faults& faults() { return world_->service.faults(); }

    // A call straight to the service, as the game's start-up sends it.
    template <int Code>
    Thriftserialize::ResponseFor<Code> serve(tq::RequestFor<Code> request) {
        request.__set_ClientInfo(store().makeClientInfo());
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
        const std::string url = tq::Server::sharedServer()->getUrl(Code);
        const clubsim::gameserver::HttpReply reply = world_->service.handle(StandInWorld::toCall(
            "POST", url.substr(server().base().size()), std::string(bytes.get(), size_t(length))));
        Thriftserialize::ResponseFor<Code> decoded;
        EXPECT_EQ(reply.status, 200) << Code;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(
            &decoded, std::vector<char>(reply.body.begin(), reply.body.end())))
            << Code;
        return decoded;
    }

    std::string stateDir_;
    std::string worldDir_;  // empty: the packaged world
    std::shared_ptr<StandInWorld> world_;
};

}  // namespace storytest
