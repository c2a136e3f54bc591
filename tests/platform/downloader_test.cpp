/*
 * Runs real file downloads against a loopback HTTP server and checks what reaches the disk and the
 * callbacks. A transfer runs on the network thread, and its result waits in the main-thread queue
 * until Runtime::runMainThreadTasks() is called, so a test sees no callback before it pumps that
 * queue itself. The tests use this gap: they wait for the network alone to hold a finished answer
 * back, then destroy the downloader or pump. The fixture supplies temporary folders and the
 * server, and both callbacks are recorded in one outcome that the checks read afterwards.
 */
#include "platform/engine/Downloader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/CurlWorker.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::Downloader;
using engine::Runtime;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;
using testsupport::TempRoots;
using namespace std::chrono_literals;

// Runs the queue on the calling thread, so the callbacks fire inside this call. The condition is
// tested after each pass and before the deadline, so a result delivered by the last pass still
// counts.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Runtime::runMainThreadTasks();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Waits, without running the main-thread queue, until the network thread is idle.
bool waitForNetworkIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (engine::CurlWorker::shared().activeCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    // Idle means only that no transfer is active; the callbacks of finished ones may still be
    // waiting in the main-thread queue.
    return true;
}

// What the callbacks reported. With both flags false nothing was delivered, which the cancel test
// relies on; code and internal keep their zeros on success.
struct Outcome {
    bool success = false;
    bool error = false;
    Downloader::Task task;
    int code = 0;
    int internal = 0;
    std::string description;
};

class DownloaderTest : public ::testing::Test {
protected:
    // Reset on both sides of a test, because the Runtime is reached through static calls and is
    // shared by all tests of the process.
    void SetUp() override { Runtime::resetAll(); }
    void TearDown() override { Runtime::resetAll(); }

    // Hooks both callbacks of the downloader to one recorded outcome.
    static void watch(Downloader& d, Outcome& out) {
        // The callbacks hold a reference to the outcome, so it must still exist whenever the queue
        // can run one of them.
        d.onFileTaskSuccess = [&out](const Downloader::Task& t) {
            out.success = true;
            out.task = t;
        };
        d.onTaskError = [&out](const Downloader::Task& t, int code, int internal, const std::string& text) {
            out.error = true;
            out.task = t;
            out.code = code;
            out.internal = internal;
            out.description = text;
        };
    }

    // Members are destroyed in reverse order: the server goes first, the folders after it.
    TempRoots roots;
    LoopbackHttpServer server;
};

TEST_F(DownloaderTest, SuccessWritesTheFileThenCallsBackOnTheMainThread) {
    // The explicit length keeps the zero bytes; built from the pointer alone, the string would end
    // at the first of them, after 8 bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server.respond("/tq/playerProfile/77.png", Reply::ok(picture, "image/png"));
    const std::string dir = roots.writablePath() + "Library/Cache/datas/res/images/profiles/";
    // Writing a neighbour file makes the folder exist beforehand: a download into a missing folder
    // fails, as the failure cases show.
    TempRoots::writeFile(dir + "other.png", "x");
    const std::string target = dir + "77.png";

    Downloader downloader;
    Outcome out;
    watch(downloader, out);
    const std::string url = server.url("/tq/playerProfile/77.png");
    auto task = downloader.createDownloadFileTask(url, target, url);
    EXPECT_EQ(task->requestURL, url);
    EXPECT_EQ(downloader.pendingTaskCount(), 1u);

    // The transfer is over after this but the queue has not run, so the next check proves that the
    // callback waits for the main thread and not just for the network.
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_FALSE(out.success) << "nothing is reported before the main-thread queue runs";
    ASSERT_TRUE(pumpUntil([&] { return out.success || out.error; }));
    ASSERT_TRUE(out.success) << out.description;
    EXPECT_EQ(out.task.id, task->id);
    EXPECT_EQ(out.task.storagePath, target);
    EXPECT_EQ(out.task.identifier, url);
    EXPECT_EQ(TempRoots::readFile(target), picture);
    // No partial file may stay beside the target once the download has succeeded.
    EXPECT_FALSE(TempRoots::exists(target + ".part"));
    EXPECT_EQ(downloader.pendingTaskCount(), 0u);
    EXPECT_EQ(server.requests().at(0).method, "GET");

    const auto started = Downloader::startedTasks();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].requestURL, url);
    EXPECT_EQ(started[0].storagePath, target);
}

// The road of a player's picture: looked up and missing (the miss is remembered), downloaded
// into the cache folder searched first, then found by the next lookup, on the main thread.
TEST_F(DownloaderTest, APictureDownloadedAfterAFailedLookupIsFound) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cache = roots.writablePath() + "Library/Cache/datas/";
    // The cache folder comes first, so a downloaded picture is preferred to one of the same name
    // under "datas".
    files->setSearchPaths({cache, "datas"});
    ASSERT_TRUE(files->createDirectory(cache + "res/images/profiles"));
    const std::string name = "res/images/profiles/77.png";
    EXPECT_EQ(engine::TextureCache::shared().addImage(name), nullptr);
    EXPECT_EQ(files->fullPathForFilename(name), "");

    server.respond("/tq/playerProfile/77.png", Reply::ok(testsupport::pngBytes(96, 64), "image/png"));
    Outcome out;
    {
        Downloader downloader;
        watch(downloader, out);
        bool foundInCallback = false;
        // Replaces the success callback set by watch() but keeps its error callback, so a failed
        // download still ends the wait below. The lookup is made inside the callback to show that
        // the remembered miss is already gone by then.
        downloader.onFileTaskSuccess = [&](const Downloader::Task&) {
            out.success = true;
            foundInCallback = engine::TextureCache::shared().addImage(name) != nullptr;
        };
        downloader.createDownloadFileTask(server.url("/tq/playerProfile/77.png"), cache + name);
        ASSERT_TRUE(pumpUntil([&] { return out.success || out.error; }));
        ASSERT_TRUE(out.success) << out.description;
        EXPECT_TRUE(foundInCallback);
    }
    engine::Texture2D* picture = engine::TextureCache::shared().addImage(name);
    ASSERT_NE(picture, nullptr);
    // The full path proves which search folder the picture came from.
    EXPECT_EQ(picture->getPath(), cache + name);
    EXPECT_EQ(picture->getPixelsWide(), 96);
}

// One way to fail. The URL is built by a function because it depends on the running server or the
// fixture's folders. The meaning of internal follows code: the HTTP status, curl's result code,
// errno, or 0 for a task that is refused outright.
struct FailureCase {
    const char* name;
    std::function<std::string(LoopbackHttpServer&)> url;
    bool missingDirectory;
    int code;
    int internal;
};

TEST_F(DownloaderTest, FailuresGiveTheirCodesAndLeaveExistingFilesAlone) {
    server.respond("/missing.png", Reply::error(404, "not here"));
    server.respond("/slow.png", Reply::slow(3000ms, "late"));
    server.respond("/ok.png", Reply::ok("new"));
    server.respond("/endless.png", Reply::endless());
    // The redirect leads to a file that does exist, so the error comes from the refused protocol
    // and not from a missing file.
    server.respond("/to-file.png", Reply::redirect("file://" + roots.putWritable("secret.png", "local")));
    // The network cases expect curl's codes: 7 for no connection, 28 for a time-out, 63 for a file
    // over the size limit and 1 for a protocol that is not allowed. The endless body must give 63
    // and not 28, so the size limit has to end it.
    const FailureCase cases[] = {
        {"http status", [](LoopbackHttpServer& s) { return s.url("/missing.png"); }, false,
         Downloader::kErrorHttpStatus, 404},
        {"refused",
         [](LoopbackHttpServer&) {
             return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/a.png";
         },
         false, Downloader::kErrorNetwork, 7},
        {"time-out", [](LoopbackHttpServer& s) { return s.url("/slow.png"); }, false,
         Downloader::kErrorNetwork, 28},
        {"no directory", [](LoopbackHttpServer& s) { return s.url("/ok.png"); }, true,
         Downloader::kErrorFileOperation, ENOENT},
        {"no url", [](LoopbackHttpServer&) { return std::string(); }, false, Downloader::kErrorInvalidTask,
         0},
        {"a file without end", [](LoopbackHttpServer& s) { return s.url("/endless.png"); }, false,
         Downloader::kErrorNetwork, 63},
        {"a file URL",
         [this](LoopbackHttpServer&) { return "file://" + roots.writablePath() + "secret.png"; }, false,
         Downloader::kErrorNetwork, 1},
        {"a redirect to a file URL", [](LoopbackHttpServer& s) { return s.url("/to-file.png"); }, false,
         Downloader::kErrorNetwork, 1},
    };
    for (const FailureCase& c : cases) {
        // Either the folder is missing, or the target already holds "old", written anew for each
        // case, so that a failed download which touches it is noticed.
        const std::string target =
            c.missingDirectory ? roots.writablePath() + "none/pic.png" : roots.putWritable("pic.png", "old");
        Downloader downloader;
        // Far below the 3000 ms of the slow reply, so the time-out case ends well inside the 5 s
        // that pumpUntil allows.
        downloader.setTimeoutsMs(200, 200);
        Outcome out;
        watch(downloader, out);
        downloader.createDownloadFileTask(c.url(server), target, "id");
        ASSERT_TRUE(pumpUntil([&] { return out.success || out.error; })) << c.name;
        EXPECT_TRUE(out.error) << c.name;
        EXPECT_EQ(out.code, c.code) << c.name;
        EXPECT_EQ(out.internal, c.internal) << c.name;
        EXPECT_FALSE(out.description.empty()) << c.name;
        EXPECT_EQ(out.task.identifier, "id");
        if (c.missingDirectory) {
            // The downloader must report the missing folder, not create it.
            EXPECT_FALSE(TempRoots::exists(roots.writablePath() + "none")) << c.name;
        } else {
            EXPECT_EQ(TempRoots::readFile(target), "old") << c.name;
        }
        EXPECT_FALSE(TempRoots::exists(target + ".part")) << c.name;
    }
}

TEST_F(DownloaderTest, DestroyingTheDownloaderCancelsItsTasks) {
    server.respond("/held.png", Reply::heldUntilReleased("late"));
    server.respond("/quick.png", Reply::ok("quick"));
    Outcome out;
    const std::string heldTarget = roots.writablePath() + "held.png";
    {
        auto downloader = std::make_unique<Downloader>();
        watch(*downloader, out);
        downloader->createDownloadFileTask(server.url("/held.png"), heldTarget);
        downloader->createDownloadFileTask(server.url("/quick.png"), roots.writablePath() + "quick.png");
        // The server must have the held request in hand before the downloader goes; otherwise the
        // test could cancel a transfer that had not yet reached it.
        ASSERT_TRUE(server.waitForHeld(1));
        // The quick answer is already waiting in the main-thread queue when its owner goes.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Only looks at the queue and does not run it, since running it would deliver the quick
        // answer.
        while (Runtime::pendingMainThreadTasks() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(Runtime::pendingMainThreadTasks(), 1u);
    }
    // Released only after the downloader is destroyed, so the late answer meets a cancelled
    // transfer.
    server.releaseAll();
    ASSERT_TRUE(waitForNetworkIdle());
    // Runs whatever is still queued: the quick answer was complete, yet its callback must not fire
    // for an owner that is gone.
    Runtime::runMainThreadTasks();
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(out.error);
    EXPECT_FALSE(TempRoots::exists(heldTarget)) << "the cancelled transfer wrote nothing";
}

TEST_F(DownloaderTest, CallbackMayDestroyItsDownloader) {
    server.respond("/a.png", Reply::ok("a"));
    server.respond("/b.png", Reply::ok("b"));
    // A plain pointer, so that the callback can delete the downloader and clear the variable while
    // the queue is still delivering.
    auto* downloader = new Downloader();
    int calls = 0;
    downloader->onFileTaskSuccess = [&](const Downloader::Task&) {
        ++calls;
        delete downloader;
        downloader = nullptr;
    };
    downloader->createDownloadFileTask(server.url("/a.png"), roots.writablePath() + "a.png");
    downloader->createDownloadFileTask(server.url("/b.png"), roots.writablePath() + "b.png");
    // Either answer may arrive first; the test needs only one of them to run the callback.
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    ASSERT_TRUE(waitForNetworkIdle());
    Runtime::runMainThreadTasks();
    EXPECT_EQ(calls, 1) << "the second answer belonged to a destroyed downloader";
}

}  // namespace
