// Web pictures of profiles, large profiles, emblems and commodities: the places each kind
// hands over, the picture shown from the resources, the server and the cache, one picture per
// holder, and names from outside that are not bare names.
#include "game/WebPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/QvrlWebImage.h"
#include "game/GlobalData.h"
#include "net/Server.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "tests/support/Frames.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::QvrlWebImage;
using testsupport::Reply;
using tq::WebPictures;

// Steps frames until the condition holds, because downloads finish on their own time and not after
// a fixed number of frames. The condition is tested before the deadline, so one that already holds
// needs no frame. After five seconds the result is false, which the callers assert on instead of
// hanging.
bool framesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        testsupport::step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Gives an empty string for a null image, for one that shows nothing and for one whose current
// image is not a sprite, so callers can poll it before a picture has arrived.
std::string shownPicture(const QvrlWebImage* image) {
    auto* sprite = image ? dynamic_cast<engine::Sprite*>(image->getCurrentImage()) : nullptr;
    return sprite ? sprite->getTexturePath() : "";
}

// The size is compared first because the subtraction is unsigned and would wrap around for a tail
// longer than the text.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives each test a started stage, a loopback server as the source of pictures, a placeholder file
// and one holder node on the stage. Tests that need a fresh holder make further nodes and add them
// to the same stage.
class WebPicturesTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        tq::GlobalData::sharedGlobalData();
        // Has to come before a test fills a holder, since the expected URLs are built from this
        // server's address.
        tq::Server::sharedServer()->seturlTex(server.url());
        // Made 4 x 4 on purpose: showsPlaceholder() asks for a 1 x 1 texture rectangle, so showing
        // the whole file would not pass for the placeholder.
        placeholder = picture(WebPictures::kPlaceholderFile, 4, 4);
        holder = engine::Node::create();
        holder->retain();
        stage()->addChild(holder);
    }
    void TearDown() override {
        // Balances the retain in SetUp, and does so before the base class takes its environment
        // down.
        holder->release();
        ResourceTest::TearDown();
    }

    // Starts the stage on first use and returns the same one afterwards. SetUp already calls it,
    // so test bodies get the running stage.
    engine::Scene* stage() {
        if (!stage_) stage_ = startStage();
        return stage_;
    }

    // Finds the web picture among the direct children by its type, so sprites and other nodes of a
    // layout are passed over. The result is null if there is none. A second one is reported as a
    // failure without stopping the test.
    QvrlWebImage* imageIn(engine::Node* node) {
        QvrlWebImage* found = nullptr;
        int count = 0;
        for (engine::Node* child : node->getChildren()) {
            if (auto* image = dynamic_cast<QvrlWebImage*>(child)) {
                found = image;
                ++count;
            }
        }
        EXPECT_LE(count, 1) << "one web picture per holder";
        return found;
    }

    bool showsPlaceholder(const QvrlWebImage* image) {
        auto* sprite = image ? dynamic_cast<engine::Sprite*>(image->getCurrentImage()) : nullptr;
        return sprite && sprite->getTexturePath() == placeholder &&
               sprite->getTextureRect().size.width == 1 && sprite->getTextureRect().size.height == 1;
    }

    testsupport::LoopbackHttpServer server;
    std::string placeholder;
    engine::Node* holder = nullptr;
    engine::Scene* stage_ = nullptr;
};

TEST_F(WebPicturesTest, EachKindHandsOverItsResourceFileCacheFileAndUrl) {
    struct Case {
        const char* kind;
        std::function<void(engine::Node*)> fill;
        const char* resource;
        const char* cacheTail;
        const char* urlPath;
    };
    // The three places do not follow one pattern. A commodity is looked up under card in the
    // resources but shares the cache directory and URL of the profiles, and an emblem gets its
    // .png added and a cache directory outside datas. In the last case only the URL is encoded,
    // byte by byte: the space becomes %20, the plus %2B, the two bytes of the accented letter
    // %C3%A9 and the percent sign %25, while both file paths keep the raw name.
    const Case cases[] = {
        {"profile", [](engine::Node* h) { WebPictures::setWebimageAvatar("p7.png", h); },
         "res/images/profiles/p7.png", "/Library/Cache/datas/res/images/profiles/p7.png",
         "/tq/playerProfile/p7.png"},
        {"large profile",
         [](engine::Node* h) {
             WebPictures::fill(WebPictures::addWebImage(h), WebPictures::Kind::LargeProfile, "p7.png",
                               WebPictures::Lookup::Plain);
         },
         "res/images/profiles/hd/p7.png", "/Library/Cache/datas/res/images/profiles/hd/p7.png",
         "/tq/playerProfile/hd/p7.png"},
        {"emblem", [](engine::Node* h) { WebPictures::setEmblem("flag3", h); },
         "res/images/emblems/flag3.png", "/Library/Cache/emblem/flag3.png", "/tq/emblem/flag3.png"},
        {"commodity", [](engine::Node* h) { WebPictures::addgoodCommodity(h, "box.png"); },
         "res/images/card/box.png", "/Library/Cache/datas/res/images/profiles/box.png",
         "/tq/playerProfile/box.png"},
        {"grade league",
         [](engine::Node* h) {
             WebPictures::fill(WebPictures::addWebImage(h), WebPictures::Kind::GradeLeague, "grade2.png",
                               WebPictures::Lookup::Plain);
         },
         "res/images/resui/icon/grade2.png", "/Library/Cache/datas/res/images/gradeLeague/grade2.png",
         "/tq/gradeLeagues/grade2.png"},
        {"percent-encoded name",
         [](engine::Node* h) { WebPictures::setWebimageAvatar("a b+\xc3\xa9%.png", h); },
         "res/images/profiles/a b+\xc3\xa9%.png",
         "/Library/Cache/datas/res/images/profiles/a b+\xc3\xa9%.png",
         "/tq/playerProfile/a%20b%2B%C3%A9%25.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new node for each case keeps the picture of the case before from being reused.
        engine::Node* node = engine::Node::create();
        stage()->addChild(node);
        c.fill(node);
        QvrlWebImage* image = imageIn(node);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getUrl(), server.url(c.urlPath));
        EXPECT_EQ(image->getBoundleFilePath(), c.resource);
        EXPECT_TRUE(endsWith(image->getLocalFilePath(), c.cacheTail)) << image->getLocalFilePath();
        EXPECT_TRUE(
            std::filesystem::is_directory(std::filesystem::path(image->getLocalFilePath()).parent_path()))
            << "the cache directory is made";
        // No frame is stepped between the fill and this check, so it sees what the fill itself put
        // up.
        EXPECT_TRUE(showsPlaceholder(image)) << "until the download arrives";
    }
}

TEST_F(WebPicturesTest, APictureComesFromTheResourcesAtOnceElseFromTheServerIntoTheCache) {
    const std::string packaged = picture("res/images/profiles/packaged.png", 8, 8);
    WebPictures::setWebimageAvatar("packaged.png", holder);
    // Compared without stepping a frame, so a picture that only appeared after a delay would fail
    // here.
    EXPECT_EQ(shownPicture(imageIn(holder)), packaged) << "in the same frame";

    server.respond("/tq/playerProfile/fetched.png", Reply::ok(testsupport::pngBytes(6, 6)));
    engine::Node* first = engine::Node::create();
    stage()->addChild(first);
    WebPictures::setWebimageAvatar("fetched.png", first);
    QvrlWebImage* image = imageIn(first);
    ASSERT_TRUE(framesUntil([&] { return endsWith(shownPicture(image), "/profiles/fetched.png"); }));
    EXPECT_TRUE(testsupport::TempRoots::exists(image->getLocalFilePath()));

    // A later picture of the same name is read from the cache, not fetched again.
    engine::Node* second = engine::Node::create();
    stage()->addChild(second);
    WebPictures::setWebimageAvatar("fetched.png", second);
    ASSERT_TRUE(framesUntil([&] { return shownPicture(imageIn(second)) == shownPicture(image); }));
    // Counts the requests of the whole test, so it also shows that the packaged picture was never
    // asked of the server.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebPicturesTest, AHolderGetsOneWebPictureAndAForeignChildIsNotTakenForOne) {
    WebPictures::setWebimageAvatar("one.png", holder);
    QvrlWebImage* image = imageIn(holder);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(holder->isCascadeColorEnabled());
    EXPECT_FALSE(holder->isCascadeOpacityEnabled());
    WebPictures::setWebimageAvatar("two.png", holder);
    EXPECT_EQ(imageIn(holder), image) << "reused";
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(image->getUrl(), server.url("/tq/playerProfile/two.png")) << "and refilled";

    engine::Node* framed = engine::Node::create();
    stage()->addChild(framed);
    // A plain sprite stands in the holder before the web picture does. Code that took the first
    // child for its own picture would reuse or replace it, and the child counts and the front()
    // check would tell.
    engine::Sprite* frame = engine::Sprite::create();
    framed->addChild(frame);
    WebPictures::setEmblem("flag1", framed);
    QvrlWebImage* emblem = imageIn(framed);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(framed->getChildrenCount(), 2u);
    EXPECT_EQ(framed->getChildren().front(), frame) << "the layout's own child stays as it was";
    WebPictures::setEmblem("flag2", framed);
    EXPECT_EQ(imageIn(framed), emblem);
    EXPECT_EQ(framed->getChildrenCount(), 2u);
}

TEST_F(WebPicturesTest, ANameThatIsNotBareShowsThePlaceholderAndTouchesNoFile) {
    const std::string outside = roots().writablePath() + "Library/Cache/evil.png";
    const std::string precious = roots().putWritable("Library/save/precious", "keep");
    // The reply is held back so that a download is still open while the names below are tried.
    // Waiting for the held request makes sure it has reached the server; otherwise the refills
    // could come first and the late arrival would go untested.
    server.respond("/tq/playerProfile/slow.png", Reply::heldUntilReleased(testsupport::pngBytes(5, 5)));
    WebPictures::setWebimageAvatar("slow.png", holder);
    QvrlWebImage* image = imageIn(holder);
    ASSERT_TRUE(server.waitForHeld(1));

    // Covers steps to a parent directory, both kinds of slash, the empty name, a bare pair of dots
    // and control characters at either end of the range, 0x0a and 0x7f.
    const std::vector<std::string> hostile = {
        "../evil.png", "../../save/precious", "a/b.png", "..\\evil.png", "", "..", "x\n.png", "evil\x7f"};
    const std::function<void(const std::string&, engine::Node*)> fills[] = {
        [](const std::string& n, engine::Node* h) { WebPictures::setWebimageAvatar(n, h); },
        [](const std::string& n, engine::Node* h) { WebPictures::setEmblem(n.c_str(), h); },
        [](const std::string& n, engine::Node* h) { WebPictures::addgoodCommodity(h, n); },
        [](const std::string& n, engine::Node* h) {
            WebPictures::fill(WebPictures::addWebImage(h), WebPictures::Kind::LargeProfile, n,
                              WebPictures::Lookup::ResourceFirst);
        },
        [](const std::string& n, engine::Node* h) {
            WebPictures::fill(WebPictures::addWebImage(h), WebPictures::Kind::GradeLeague, n,
                              WebPictures::Lookup::Plain);
        },
    };
    for (const std::string& name : hostile) {
        for (const auto& fill : fills) {
            SCOPED_TRACE(name);
            // The same holder is used throughout, so each refill must also clear the URL and both
            // paths, which the slow picture had set.
            fill(name, holder);
            EXPECT_EQ(imageIn(holder), image);
            EXPECT_TRUE(showsPlaceholder(image));
            EXPECT_EQ(image->getUrl(), "");
            EXPECT_EQ(image->getBoundleFilePath(), "");
            EXPECT_EQ(image->getLocalFilePath(), "");
        }
    }
    EXPECT_TRUE(
        engine::Log::contains("web picture: \"../evil.png\" is not a bare name, the placeholder shows"));
    EXPECT_FALSE(engine::Log::contains("web picture: \"\" is not a bare name"))
        << "a record without a picture is no fault";

    // The download it waited for arrives and no longer replaces the placeholder.
    server.releaseAll();
    // The download has to be over before the placeholder is checked again, or the check would pass
    // merely because nothing had arrived yet. The ten further frames give a late change of picture
    // time to show.
    const std::string slowUrl = server.url("/tq/playerProfile/slow.png");
    ASSERT_TRUE(framesUntil([&] { return !QvrlWebImage::isDownloading(slowUrl); }));
    for (int frame = 0; frame < 10; ++frame) testsupport::step();
    EXPECT_TRUE(showsPlaceholder(image));
    EXPECT_EQ(server.requestCount(), 1u) << "only the bare name was fetched";
    EXPECT_FALSE(testsupport::TempRoots::exists(outside));
    // The file was written before the fills, so its old content shows that none of them overwrote
    // or removed it.
    EXPECT_EQ(testsupport::TempRoots::readFile(precious), "keep");
}

}  // namespace
