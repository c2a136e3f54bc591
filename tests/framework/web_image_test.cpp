/*
 * Drives QvrlWebImage through its picture sources against an HTTP server on the local machine. A
 * test gives a widget its sources, calls updateContent and steps frames until the picture shows,
 * while held replies keep a download open long enough to look at the widgets waiting for it. Those
 * waiting lists are static and keyed by URL, so widgets asking for the same URL share one
 * download. The tests also cover what happens when widgets go away, change their request, fade in
 * or are placed by their anchor.
 */
#include "framework/QvrlWebImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/QvrlWebImageDelegate.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/support/Frames.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::QvrlWebImage;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;
using testsupport::step;
using testsupport::TempRoots;

constexpr const char* kPicturePath = "/tq/playerProfile/7.png";
// The cache file ends in the same text as this path, so a check by file name alone does not tell
// the two apart; the tests use different picture sizes for that.
constexpr const char* kResource = "res/images/profiles/7.png";

// Frames until the condition holds, with a short pause between them for the network thread;
// bounded by a few seconds.
bool framesUntil(const std::function<bool()>& done) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is asked before a frame runs, so one that already holds returns at once
    // without advancing the scene.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Keeps the widgets in the order they were called back. The pointers are not owned and are merely
// compared, so an entry may outlive its widget.
struct DelegateLog : QuorvelLib::QvrlWebImageDelegate {
    std::vector<QvrlWebImage*> calls;
    void onWebImageDownloaded(QvrlWebImage* image) override { calls.push_back(image); }
};

// The path of the texture a widget shows, or empty.
std::string shownPicture(const QvrlWebImage* image) {
    // A widget without a picture gives a null pointer here, dynamic_cast passes it on, and the
    // result is the empty path.
    auto* sprite = dynamic_cast<engine::Sprite*>(image->getCurrentImage());
    return sprite ? sprite->getTexturePath() : "";
}

bool shows(const QvrlWebImage* image, const std::string& fileName) {
    const std::string path = shownPicture(image);
    // Compares the end of the path, so the directories in front do not matter. The length test
    // comes first because the subtraction is unsigned and would wrap for a path shorter than the
    // name.
    return path.size() >= fileName.size() &&
           path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0;
}

class WebImageTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        stage_ = startStage();
        picture("res/images/card/card_01.png", 1, 1);
        defaultFrame_ = engine::SpriteFrame::create("res/images/card/card_01.png", engine::Rect(0, 0, 1, 1));
        // The fixture's own reference keeps the frame alive while tests step frames and widgets
        // come and go; TearDown gives it back.
        defaultFrame_->retain();
        cacheDir_ = roots().writablePath() + "Library/Cache/datas/res/images/profiles/";
        engine::FileUtils::getInstance()->createDirectory(cacheDir_);
    }

    void TearDown() override {
        // Released before the base class tears down the environment the frame was created in.
        engine::safeRelease(defaultFrame_);
        ResourceTest::TearDown();
    }

    std::string url() const { return server_.url(kPicturePath); }
    std::string cacheFile() const { return cacheDir_ + "7.png"; }

    // A widget on stage with the default frame and the three sources of picture 7 (a source
    // given as empty is left unset).
    QvrlWebImage* image(const std::string& urlText, const std::string& local, const std::string& resource) {
        // updateContent is left to the test, so that it can set a delegate, size or other path
        // before the request goes out.
        QvrlWebImage* w = QvrlWebImage::create();
        w->setDefaultSpriteFrame(defaultFrame_);
        w->setUrl(urlText);
        w->setLocalFilePath(local);
        w->setBoundleFilePath(resource);
        stage_->addChild(w);
        return w;
    }
    // The packaged file is absent unless a test writes it, so in most tests this widget falls
    // through to the cache file and then to the download.
    QvrlWebImage* downloadingImage() { return image(url(), cacheFile(), kResource); }

    engine::Scene* stage_ = nullptr;
    engine::SpriteFrame* defaultFrame_ = nullptr;
    std::string cacheDir_;
    // A member, so each test starts with a fresh server and a request count of zero.
    LoopbackHttpServer server_;
};

TEST_F(WebImageTest, ResourceThenCacheThenDownloadInThatOrder) {
    server_.respond(kPicturePath, Reply::ok(testsupport::pngBytes(40, 40), "image/png"));

    // The packaged resource wins and shows at once: no download, no fade.
    picture(kResource, 30, 30);
    // The cached picture is 20 by 20 and the packaged one 30 by 30, so the content size checked
    // below proves which of them was shown.
    roots().putWritable("Library/Cache/datas/res/images/profiles/7.png", testsupport::pngBytes(20, 20));
    QvrlWebImage* fromResource = downloadingImage();
    fromResource->updateContent();
    EXPECT_TRUE(shows(fromResource, kResource)) << shownPicture(fromResource);
    // After the packaged picture is taken, the local path reads as the resource path and no longer
    // as the cache file.
    EXPECT_EQ(fromResource->getLocalFilePath(), kResource);
    EXPECT_EQ(fromResource->getOpacity(), 255);
    EXPECT_EQ(fromResource->getCurrentImage()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fromResource->getContentSize(), engine::Size(30, 30));

    // The cache file: the default frame first, the picture after a background load.
    QvrlWebImage* fromCache = image(url(), cacheFile(), "res/images/profiles/absent.png");
    fromCache->updateContent();
    EXPECT_TRUE(shows(fromCache, "card_01.png"));
    step();
    EXPECT_TRUE(shows(fromCache, "profiles/7.png"));
    EXPECT_EQ(fromCache->getCurrentImage()->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(fromCache->getCurrentImage()->getNumberOfRunningActions(), 0u) << "no fade";

    // Nothing on disk and no URL: the default frame stays.
    QvrlWebImage* nowhere = image("", cacheDir_ + "8.png", "");
    nowhere->updateContent();
    step();
    EXPECT_TRUE(shows(nowhere, "card_01.png"));

    // Checked before the last widget asks, so it covers the three cases above: none of them may
    // start a task or reach the server.
    EXPECT_TRUE(engine::Downloader::startedTasks().empty());
    EXPECT_EQ(server_.requestCount(), 0u);

    // Then the download, into the cache file, named by its URL.
    QvrlWebImage* fromServer = image(url(), cacheDir_ + "9.png", "");
    // The URL names 7.png and the local path 9.png: the file is stored under the local path, while
    // the task is identified by the URL.
    fromServer->updateContent();
    EXPECT_TRUE(shows(fromServer, "card_01.png"));
    const auto started = engine::Downloader::startedTasks();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].requestURL, url());
    EXPECT_EQ(started[0].storagePath, cacheDir_ + "9.png");
    EXPECT_EQ(started[0].identifier, url());
    ASSERT_TRUE(framesUntil([&] { return shows(fromServer, "profiles/9.png"); }));
    EXPECT_EQ(TempRoots::readFile(cacheDir_ + "9.png"), testsupport::pngBytes(40, 40));
}

TEST_F(WebImageTest, OneDownloadFeedsEveryWaitingWidgetAndEachFadesIn) {
    // Holding the reply keeps the download open until releaseAll, so the second widget surely
    // joins a running download and does not find a finished file.
    server_.respond(kPicturePath, Reply::heldUntilReleased(testsupport::pngBytes(200, 200)));
    DelegateLog delegate;
    QvrlWebImage* first = downloadingImage();
    QvrlWebImage* second = downloadingImage();
    first->setDelegate(&delegate);
    second->setDelegate(&delegate);
    // The picture is 200 by 200, so a width of 100 and a height of 50 must give scales of 0.5 and
    // 0.25.
    second->setWidth(100);
    second->setHeight(50);

    first->updateContent();
    second->updateContent();
    ASSERT_TRUE(server_.waitForHeld(1));
    EXPECT_EQ(engine::Downloader::startedTasks().size(), 1u);
    // The list keeps the order of the requests, and the delegate calls below must follow the same
    // order.
    EXPECT_EQ(QvrlWebImage::alldownloadfile().at(url()), (std::vector<QvrlWebImage*>{first, second}));

    // An opacity set while the default frame shows does not reach the picture.
    second->setOpacity(10);

    server_.releaseAll();
    ASSERT_TRUE(framesUntil([&] { return shows(first, "7.png") && shows(second, "7.png"); }));
    EXPECT_EQ(delegate.calls, (std::vector<QvrlWebImage*>{first, second}));
    EXPECT_TRUE(QvrlWebImage::alldownloadfile().at(url()).empty()) << "the entry stays, emptied";
    EXPECT_FALSE(QvrlWebImage::isDownloading(url()));
    for (QvrlWebImage* w : {first, second}) {
        // Has to be read before more time passes, since the 0.3 seconds advanced below are enough
        // to finish the fade.
        EXPECT_LT(w->getOpacity(), 255) << "fading in";
        EXPECT_FALSE(w->isFadePending());
    }
    testsupport::advance(0.3);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_FLOAT_EQ(second->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(second->getScaleY(), 0.25f);
    EXPECT_EQ(server_.requestCount(), 1u);

    // The next request finds the cache file and downloads nothing.
    QvrlWebImage* later = downloadingImage();
    later->updateContent();
    step();
    EXPECT_TRUE(shows(later, "7.png"));
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(WebImageTest, AFailedDownloadIsRetriedByTheNextRequest) {
    // The queue answers the first request with 404 and the second with the picture.
    server_.respondQueue(kPicturePath, {Reply::error(404), Reply::ok(testsupport::pngBytes(16, 16))});
    QvrlWebImage* w = downloadingImage();
    w->updateContent();
    // A failure changes nothing visible on the widget, so the log line is what tells that the task
    // has ended.
    ASSERT_TRUE(framesUntil([] { return engine::Log::contains("downloader task failed"); }));
    EXPECT_TRUE(engine::Log::contains("downloader task failed : " + url() + ", identifier(" + url() +
                                      ") error code(3), internal error code(404)"));
    EXPECT_TRUE(shows(w, "card_01.png")) << "the default frame stays";
    // Unlike a success, which leaves an empty entry, a failure removes it. The same widget can
    // then ask again and start a second download.
    EXPECT_EQ(QvrlWebImage::alldownloadfile().count(url()), 0u) << "the entry is dropped";
    EXPECT_FALSE(TempRoots::exists(cacheFile()));

    w->updateContent();
    ASSERT_TRUE(framesUntil([&] { return shows(w, "7.png"); }));
    EXPECT_EQ(server_.requestCount(), 2u);
}

TEST_F(WebImageTest, AFinishedDownloadWhoseFileHasGoneIsDownloadedAgain) {
    server_.respond(kPicturePath, Reply::ok(testsupport::pngBytes(16, 16)));
    QvrlWebImage* w = downloadingImage();
    w->updateContent();
    ASSERT_TRUE(framesUntil([&] { return shows(w, "7.png"); }));
    // The first success left an entry for this URL. With the file gone, that entry must not be
    // taken for a running or finished download, or the second widget would wait for ever.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(cacheFile()));

    QvrlWebImage* again = downloadingImage();
    again->updateContent();
    ASSERT_TRUE(framesUntil([&] { return shows(again, "7.png"); }));
    EXPECT_EQ(server_.requestCount(), 2u);
}

TEST_F(WebImageTest, AWidgetDestroyedWhileItsPictureLoadsIsNeverCalledBack) {
    server_.respond(kPicturePath, Reply::heldUntilReleased(testsupport::pngBytes(16, 16)));
    DelegateLog delegate;
    QvrlWebImage* starter = downloadingImage();
    QvrlWebImage* waiter = downloadingImage();
    starter->setDelegate(&delegate);
    waiter->setDelegate(&delegate);
    starter->updateContent();
    waiter->updateContent();
    ASSERT_TRUE(server_.waitForHeld(1));

    // The widget that started the download goes; the download still serves the other one.
    starter->removeFromParent();
    // The widget goes at the end of this frame, while the server still holds the reply, so the
    // download outlives the widget that started it.
    step();
    server_.releaseAll();
    ASSERT_TRUE(framesUntil([&] { return shows(waiter, "7.png"); }));
    EXPECT_EQ(delegate.calls, (std::vector<QvrlWebImage*>{waiter}));

    // A widget destroyed between its request and the background load of its cache file (the
    // load completes in the second frame, the widget goes at the end of the first).
    engine::TextureCache::shared().setAsyncDelayTicks(2);
    QvrlWebImage* loading = downloadingImage();
    loading->setDelegate(&delegate);
    loading->updateContent();
    loading->removeFromParent();
    step();
    step();
    // Shows that the load did complete, so the missing delegate call is not due to a load still
    // under way.
    EXPECT_EQ(engine::TextureCache::shared().pendingAsyncCount(), 0u);
    engine::TextureCache::shared().setAsyncDelayTicks(1);

    // The only widget waiting for a download goes: the file still arrives, nobody is called.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(cacheFile()));
    QvrlWebImage* lone = downloadingImage();
    lone->setDelegate(&delegate);
    lone->updateContent();
    ASSERT_TRUE(server_.waitForHeld(1));
    lone->removeFromParent();
    step();
    server_.releaseAll();
    // No widget is left to show the picture, so the end of the download is the condition to wait
    // for.
    ASSERT_TRUE(framesUntil([&] { return !QvrlWebImage::isDownloading(url()); }));
    EXPECT_TRUE(TempRoots::exists(cacheFile()));
    // The single call is the waiter's from the first part; neither the loading widget nor the lone
    // one added another.
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(WebImageTest, AWidgetWaitsOnlyForThePictureItAskedForLast) {
    server_.respond(kPicturePath, Reply::heldUntilReleased(testsupport::pngBytes(16, 16)));
    DelegateLog delegate;
    QvrlWebImage* w = downloadingImage();
    w->setDelegate(&delegate);
    w->updateContent();
    // The repeated request must neither add a second entry nor lead to two callbacks.
    w->updateContent();
    ASSERT_TRUE(server_.waitForHeld(1));
    EXPECT_EQ(QvrlWebImage::alldownloadfile().at(url()).size(), 1u) << "asking again does not wait twice";

    picture("res/images/profiles/other.png", 8, 8);
    w->setBoundleFilePath("res/images/profiles/other.png");
    w->updateContent();
    EXPECT_TRUE(shows(w, "other.png"));
    // Taking another picture removes the widget from the list at once, while the download itself
    // is still held at the server.
    EXPECT_TRUE(QvrlWebImage::alldownloadfile().at(url()).empty());

    server_.releaseAll();
    ASSERT_TRUE(framesUntil([&] { return !QvrlWebImage::isDownloading(url()); }));
    step();
    // The finished download must not call back for a widget that moved on, and showing the
    // packaged picture made no call either.
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(shows(w, "other.png"));
}

TEST_F(WebImageTest, ThePictureFadesInToItsHoldersOpacity) {
    server_.respond(kPicturePath, Reply::ok(testsupport::pngBytes(16, 16)));
    engine::Node* holder = engine::Node::create();
    holder->setOpacity(128);
    stage_->addChild(holder);
    QvrlWebImage* w = QvrlWebImage::create();
    EXPECT_EQ(w->getOpacity(), 0) << "no picture yet";
    EXPECT_TRUE(w->isCascadeOpacityEnabled());
    w->setUrl(url());
    w->setLocalFilePath(cacheFile());
    holder->addChild(w);
    w->updateContent();
    ASSERT_TRUE(framesUntil([&] { return shows(w, "7.png"); }));
    testsupport::advance(0.3);
    EXPECT_EQ(w->getOpacity(), 255);
    // The displayed opacity is the widget's times the holder's: 255 * 128 / 255 = 128.
    EXPECT_EQ(w->getCurrentImage()->getDisplayedOpacity(), 128);

    w->setOpacity(100);
    // 100 * 128 / 255 is 50.2, cut to 50.
    EXPECT_EQ(w->getCurrentImage()->getDisplayedOpacity(), 50);
    w->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(w->getCurrentImage()->getColor(), engine::Color3B(10, 20, 30));
}

// Every picture sits at the widget's anchor: its anchor point is the widget's, and it is placed
// at that fraction of the widget's size, which the first picture gave.
TEST_F(WebImageTest, EveryPictureIsPlacedAtTheWidgetsAnchor) {
    picture("res/images/wide.png", 40, 20);
    picture("res/images/square.png", 16, 16);
    QvrlWebImage* w = QvrlWebImage::create();
    w->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
    stage_->addChild(w);
    for (const char* path : {"res/images/wide.png", "res/images/square.png"}) {
        SCOPED_TRACE(path);
        // Loading the texture first gives its size, so the frame can cover the whole picture.
        const engine::Size size = engine::TextureCache::shared().addImage(path)->getContentSize();
        w->setSpriteFrame(engine::SpriteFrame::create(path, engine::Rect(0, 0, size.width, size.height)));
        ASSERT_NE(w->getCurrentImage(), nullptr);
        // The wide picture comes first and sets 40 by 20; the square one must not change it.
        EXPECT_EQ(w->getContentSize(), engine::Size(40, 20));
        EXPECT_EQ(w->getCurrentImage()->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
        // 0.25 of 40 is 10 and 0.75 of 20 is 15. Placing the square picture by its own 16 by 16
        // would give (4, 12) instead.
        EXPECT_EQ(w->getCurrentImage()->getPosition(), engine::Vec2(10, 15));
    }
}

}  // namespace
