// Textures: picture sizes from file headers, the texture cache's synchronous and background
// loads (later tick, unbinding, targets that die), purging, and the render texture's texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ImageHeader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TargetHandle.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::ImageHeader;
using engine::Texture2D;
using engine::TextureCache;
using testsupport::jpegBytes;
using testsupport::pngBytes;
using testsupport::step;

// Checks that picture sizes are read from PNG and JPEG headers, that the texture cache keeps one
// texture per file and lets go of unheld ones, that background loads report in order on a later
// tick, and that a render texture owns a texture outside the cache. Most tests place small
// pictures in the resource roots, ask the shared cache for them and compare pointers, sizes and
// counts. Time moves only through step(), which also drops autoreleased references and runs
// pending loads, so where a step stands decides what counts as held and which callbacks have come.
TextureCache& cache() {
    return TextureCache::shared();
}

// Passing data() with size() keeps zero bytes inside the string, which real headers contain; a
// plain C string would end at the first one.
ImageHeader headerOf(const std::string& bytes) {
    return ImageHeader::read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// --- Picture headers ----------------------------------------------------------------------

TEST(ImageHeaderTest, ReadsThePixelSizeOfPngAndJpegFiles) {
    // A progressive JPEG whose frame header comes after an Exif segment and fill bytes.
    std::string progressive = jpegBytes(640, 480);
    // The inserted segment has a two-byte marker, a length of 6 that counts its own two bytes, and
    // the four letters. The explicit 8 is needed because the bytes include a zero. The literal is
    // split because the E after \x06 would otherwise be read as another hex digit.
    progressive.insert(20, std::string("\xFF\xE1\x00\x06"
                                       "Exif",
                                       8) +
                               std::string("\xFF\xFF", 2));
    // Ten bytes went in at offset 20, 8 for the segment and 2 for the fill, so the second byte of
    // the frame marker moved from 21 to 31. The value C2 marks a progressive frame.
    progressive[20 + 10 + 1] = '\xC2';
    // The width of 70000 does not fit into 16 bits, so the row fails if a PNG width is read from
    // only two of its four bytes.
    const struct {
        const char* name;
        std::string bytes;
        ImageHeader::Format format;
        int width;
        int height;
    } cases[] = {
        {"png", pngBytes(200, 100), ImageHeader::Format::Png, 200, 100},
        {"wide png", pngBytes(70000, 1), ImageHeader::Format::Png, 70000, 1},
        {"jpeg", jpegBytes(1364, 768), ImageHeader::Format::Jpeg, 1364, 768},
        {"progressive jpeg after exif", progressive, ImageHeader::Format::Jpeg, 640, 480},
    };
    for (const auto& c : cases) {
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_TRUE(header.isValid()) << c.name;
        EXPECT_EQ(c.format, header.getFormat()) << c.name;
        EXPECT_EQ(c.width, header.getWidth()) << c.name;
        EXPECT_EQ(c.height, header.getHeight()) << c.name;
    }
}

TEST(ImageHeaderTest, DamagedOrForeignBytesAreNotPictures) {
    std::string wrongChunk = pngBytes(10, 10);
    // A PNG begins with an 8-byte signature and a 4-byte chunk length, so the type of the first
    // chunk stands at offset 12.
    wrongChunk.replace(12, 4, "IDAT");
    // A start marker followed directly by scan data, with no frame header that could give a size.
    // The length 6 is explicit because of the zero byte.
    std::string scanBeforeFrame("\xFF\xD8\xFF\xDA\x00\x02", 6);
    // The frame header starts at offset 20, so 30 bytes still include its height and width. The
    // picture must be refused all the same, because the segment's stated length runs past the end.
    std::string segmentPastTheEnd = jpegBytes(10, 10).substr(0, 30);
    // The PNG cut at 20 bytes ends right after the width, which fills offsets 16 to 19, so its
    // height is missing. Zero sizes are refused even when the header is otherwise complete.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "just some text, not a picture"},
        {"png cut inside its header", pngBytes(10, 10).substr(0, 20)},
        {"png whose first chunk is not IHDR", wrongChunk},
        {"png of zero width", pngBytes(0, 10)},
        {"jpeg with no frame header before its data", scanBeforeFrame},
        {"jpeg cut inside a segment", segmentPastTheEnd},
        {"jpeg of zero height", jpegBytes(10, 0)},
    };
    for (const auto& c : cases) EXPECT_FALSE(headerOf(c.bytes).isValid()) << c.name;
}

// --- Synchronous loads --------------------------------------------------------------------

class TextureTest : public testsupport::ResourceTest {};

TEST_F(TextureTest, LoadsPicturesFoundThroughTheSearchPathsWithTheirSizeFormatAndFilter) {
    const std::string png = picture("datas/res/images/ui/logo.png", 200, 100);
    roots().putResource("datas/res/images/ui/photo.jpg", jpegBytes(64, 32));
    // The second path lets "images/ui/logo.png" be found; the first makes "res/images/ui/logo.png"
    // lead to the same file.
    engine::FileUtils::getInstance()->setSearchPaths({"datas", "datas/res"});
    engine::Director::shared().setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    // The format and the factor are read when a texture is made, so both have to be set before the
    // first load.
    engine::Director::shared().setContentScaleFactor(0.625f);

    Texture2D* logo = cache().addImage("images/ui/logo.png");
    ASSERT_NE(nullptr, logo);
    EXPECT_EQ(png, logo->getPath());
    EXPECT_EQ(200, logo->getPixelsWide());
    EXPECT_EQ(100, logo->getPixelsHigh());
    // Size in points is pixels divided by the factor: 200 / 0.625 = 320 and 100 / 0.625 = 160.
    EXPECT_EQ(engine::Size(320, 160), logo->getContentSize());
    EXPECT_EQ(engine::PixelFormat::RGBA4444, logo->getPixelFormat());
    EXPECT_EQ(engine::TextureFilter::Linear, logo->getFilter());
    // One texture per file, whichever search path finds it.
    EXPECT_EQ(logo, cache().addImage("res/images/ui/logo.png"));
    // A texture can be looked up by the name it was asked for or by its full path.
    EXPECT_EQ(logo, cache().getTextureForKey("images/ui/logo.png"));
    EXPECT_EQ(logo, cache().getTextureForKey(png));

    // Settings changed later apply to new textures only.
    engine::Director::shared().setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    engine::Director::shared().setContentScaleFactor(1.0f);
    Texture2D* photo = cache().addImage("images/ui/photo.jpg");
    ASSERT_NE(nullptr, photo);
    EXPECT_EQ(engine::Size(64, 32), photo->getContentSize());
    EXPECT_EQ(engine::PixelFormat::RGBA8888, photo->getPixelFormat());
    // The logo keeps the size and format it was made with, although both settings have changed
    // since.
    EXPECT_EQ(engine::Size(320, 160), logo->getContentSize());
    EXPECT_EQ(engine::PixelFormat::RGBA4444, logo->getPixelFormat());

    // The change is seen through the cache because the lookup gives the same object, and the
    // photo's filter is not affected.
    logo->setAliasTexParameters();
    EXPECT_EQ(engine::TextureFilter::Nearest, cache().getTextureForKey(png)->getFilter());
    EXPECT_EQ(engine::TextureFilter::Linear, photo->getFilter());
    // The logo was asked for under two names and still counts once.
    EXPECT_EQ(2u, cache().getTextureCount());
}

TEST_F(TextureTest, MissingFilesAndFilesThatAreNotPicturesGiveNoTexture) {
    // This file exists but has no picture header, so it fails later than a missing file and logs a
    // different message.
    roots().putResource("images/broken.png", "not a png at all");
    EXPECT_EQ(nullptr, cache().addImage("images/none.png"));
    EXPECT_TRUE(engine::Log::contains("picture \"images/none.png\" not found"));
    EXPECT_EQ(nullptr, cache().addImage("images/broken.png"));
    EXPECT_TRUE(engine::Log::contains("is not a picture"));
    EXPECT_EQ(nullptr, cache().addImage(""));
    // Failures leave nothing behind: neither a key for the bad file nor an entry in the count.
    EXPECT_EQ(nullptr, cache().getTextureForKey("images/broken.png"));
    EXPECT_EQ(0u, cache().getTextureCount());
}

// A name asked for again is found by the name, with no file check; when the search paths change
// so that another file comes first, the name gives that file's texture.
TEST_F(TextureTest, ANameAskedForAgainNeedsNoFileCheckUntilTheSearchPathsChange) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both files answer to the same name but differ in size, 40 against 80 pixels, so the one that
    // was loaded can be recognised.
    const std::string packaged = picture("datas/res/images/ball.png", 40, 40);
    const std::string update = picture("update/res/images/ball.png", 80, 80);
    files->setSearchPaths({"datas"});
    Texture2D* ball = cache().addImage("res/images/ball.png");
    ASSERT_NE(nullptr, ball);
    EXPECT_EQ(packaged, ball->getPath());
    // The count is taken after the first load, which did have to search for the file. From here on
    // it must not move.
    const uint64_t checks = files->getCounts().fileChecks;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ball, cache().addImage("res/images/ball.png"));
        EXPECT_EQ(ball, cache().getTextureForKey("res/images/ball.png"));
    }
    EXPECT_EQ(files->getCounts().fileChecks, checks);

    // With "update" in front, the remembered result for the name no longer holds and the search
    // has to run again.
    files->setSearchPaths({"update", "datas"});
    Texture2D* updated = cache().addImage("res/images/ball.png");
    ASSERT_NE(nullptr, updated);
    EXPECT_EQ(update, updated->getPath());
    EXPECT_EQ(80, updated->getPixelsWide());
    // The name now belongs to the new texture for lookups as well as for loads.
    EXPECT_EQ(updated, cache().getTextureForKey("res/images/ball.png"));
    EXPECT_EQ(ball, cache().getTextureForKey(packaged)) << "the other file's texture stays cached";
}

TEST_F(TextureTest, RemovingUnusedTexturesKeepsTheOnesInUseAndCountsThePurges) {
    picture("a.png", 4, 4);
    picture("b.png", 4, 4);
    picture("c.png", 4, 4);
    // Three kinds of ownership are set up: a.png is held through a sprite, b.png by a direct
    // reference, and c.png by nobody once the step has passed.
    engine::Sprite* holder = engine::Sprite::create("a.png");
    holder->retain();
    Texture2D* kept = cache().addImage("b.png");
    kept->retain();
    cache().addImage("c.png");
    // Nothing is unused while the frame's autorelease pool still holds the new textures.
    EXPECT_EQ(0u, cache().removeUnusedTextures());
    step();

    EXPECT_EQ(1u, cache().removeUnusedTextures());
    EXPECT_EQ(nullptr, cache().getTextureForKey("c.png"));
    EXPECT_EQ(holder->getTexture(), cache().getTextureForKey("a.png"));
    EXPECT_EQ(kept, cache().getTextureForKey("b.png"));
    // The call that removed nothing counts as a purge too.
    EXPECT_EQ(2u, cache().getPurgeCount());

    // A removed texture stays valid for its holders and is loaded anew on the next request.
    cache().removeTextureForKey("b.png");
    // Removing the key gives up only the cache's reference; the one taken by the test keeps the
    // object alive.
    EXPECT_EQ(4, kept->getPixelsWide());
    Texture2D* reloaded = cache().addImage("b.png");
    EXPECT_NE(nullptr, reloaded);
    // The old texture is still alive at this point, so the new one cannot have been given its
    // address and the comparison means something.
    EXPECT_NE(kept, reloaded);
    kept->release();
    holder->release();
}

// The pictures of screens visited long ago make room for new ones: over the budget, the
// least recently asked-for picture that nobody holds goes; a picture a node shows stays however
// old, and the cache may stay over the budget while such pictures alone fill it.
TEST_F(TextureTest, PicturesOverTheBudgetGoLeastRecentlyUsedFirstButNeverOneInUse) {
    for (const char* name : {"shown.png", "b.png", "c.png", "d.png", "e.png"}) picture(name, 10, 10);
    // The cost is counted from the pixels at four bytes each, so a 10 by 10 picture takes 400
    // bytes and the budget set next is 1200.
    const size_t one = 10 * 10 * 4;
    cache().setBudgetBytes(3 * one);
    engine::Sprite* shown = engine::Sprite::create("shown.png");
    shown->retain();
    // Each load is followed by a step, because an autoreleased reference would otherwise make the
    // picture count as held.
    step();
    cache().addImage("b.png");
    step();
    cache().addImage("c.png");
    step();
    // Three pictures fill the budget exactly and nothing is dropped, so the limit itself is still
    // allowed.
    EXPECT_EQ(3 * one, cache().getCachedBytes());
    // b is asked for again, so c is now the oldest one nobody holds; shown is older still.
    Texture2D* b = cache().addImage("b.png");
    step();
    // A fourth picture would bring the total to 1600 bytes. Shown is the oldest but held, and b
    // has just been asked for, so c goes and the total is back at 1200.
    Texture2D* d = cache().addImage("d.png");
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(3 * one, cache().getCachedBytes());
    EXPECT_EQ(1u, cache().getEvictionCount());
    EXPECT_EQ(nullptr, cache().getTextureForKey("c.png"));
    EXPECT_EQ(b, cache().getTextureForKey("b.png"));
    EXPECT_EQ(shown->getTexture(), cache().getTextureForKey("shown.png"));
    // The sprite's texture must still be usable, not merely present under its key.
    EXPECT_EQ(10, shown->getTexture()->getPixelsWide());
    step();

    // Everything held: nothing can go, and the cache is over the budget until they are let go.
    b->retain();
    d->retain();
    Texture2D* e = cache().addImage("e.png");
    ASSERT_NE(nullptr, e);
    e->retain();
    step();
    // Shown, b, d and e are all held, so 1600 bytes stay over a budget of 1200 and the eviction
    // count remains 1.
    EXPECT_EQ(4 * one, cache().getCachedBytes());
    EXPECT_EQ(1u, cache().getEvictionCount());
    for (Texture2D* held : {b, d, e}) held->release();
    step();
    // With c back there are five pictures worth 2000 bytes, so two of b, d and e have to be gone
    // for the total to be 1200. Shown is older than all of them but is still held.
    cache().addImage("c.png");
    EXPECT_EQ(3 * one, cache().getCachedBytes());
    EXPECT_EQ(shown->getTexture(), cache().getTextureForKey("shown.png"));
    shown->release();
}

// --- Background loads ---------------------------------------------------------------------

// Records every completion with the tick it came in.
struct Completions {
    // The texture is a plain pointer that keeps nothing alive, and it is null when the load
    // failed.
    struct Entry {
        std::string tag;
        Texture2D* texture;
        uint64_t tick;
    };
    std::vector<Entry> entries;

    // The callback keeps a pointer to this object and a copy of the tag, so the object must stay
    // in place until its callbacks have run or been dropped.
    TextureCache::Callback make(const std::string& tag) {
        return [this, tag](Texture2D* texture) {
            entries.push_back({tag, texture, engine::Director::shared().getScheduler().ticks()});
        };
    }
    std::vector<std::string> tags() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.tag);
        return out;
    }
};

// The scheduler's current tick, read by the tests before or after a step to work out when a
// completion is due.
uint64_t ticks() {
    return engine::Director::shared().getScheduler().ticks();
}

TEST_F(TextureTest, BackgroundLoadsCompleteInRequestOrderOnTheTickAfterTheRequest) {
    startStage();
    picture("one.png", 8, 8);
    picture("two.png", 16, 8);
    Completions done;
    cache().addImageAsync("one.png", done.make("one"));
    cache().addImageAsync("missing.png", done.make("missing"));
    cache().addImageAsync("one.png", done.make("one again"));
    // Written after the request, before the load runs: a download that just finished.
    cache().addImageAsync("late.png", done.make("late"));
    picture("late.png", 2, 2);
    // The call itself never runs the callback; the caller can finish its own setup first.
    EXPECT_TRUE(done.entries.empty());
    // Each request is counted separately, including the repeated one and the one whose file does
    // not exist.
    EXPECT_EQ(4u, cache().pendingAsyncCount());

    const uint64_t requestTick = ticks();
    step();
    ASSERT_EQ((std::vector<std::string>{"one", "missing", "one again", "late"}), done.tags());
    // All four come in the same tick, the one right after the request, so order within that tick
    // is what the tags check.
    for (const auto& e : done.entries) EXPECT_EQ(requestTick + 1, e.tick) << e.tag;
    EXPECT_EQ(cache().getTextureForKey("one.png"), done.entries[0].texture);
    // Two requests for one file give two callbacks but a single texture.
    EXPECT_EQ(done.entries[0].texture, done.entries[2].texture);
    // A missing file still reports, with null, so a caller waiting for its answer is not left
    // hanging.
    EXPECT_EQ(nullptr, done.entries[1].texture);
    ASSERT_NE(nullptr, done.entries[3].texture);
    // The file was placed only after the request, so its 2-pixel width shows that the disk is
    // looked at when the load runs.
    EXPECT_EQ(2, done.entries[3].texture->getPixelsWide());
    EXPECT_EQ(0u, cache().pendingAsyncCount());

    // A request made during a tick (here from a per-frame callback) completes in the next tick,
    // and one made from a completion waits for the tick after.
    engine::Node* requester = engine::Node::create();
    engine::Director::shared().getRunningScene()->addChild(requester);
    done.entries.clear();
    requester->scheduleOnce(
        [&](float) {
            // The lambdas capture by reference and run in later ticks. That works because what
            // they use is local to the test, which goes on stepping until they have run.
            cache().addImageAsync("two.png", [&](Texture2D* texture) {
                done.make("two")(texture);
                cache().addImageAsync("one.png", done.make("chained"));
            });
        },
        0, "request");
    step();
    // The step has just run the scheduled callback, so this is the tick in which the request was
    // made.
    const uint64_t requestedIn = ticks();
    EXPECT_TRUE(done.entries.empty());
    step();
    step();
    ASSERT_EQ((std::vector<std::string>{"two", "chained"}), done.tags());
    // If the request is made in tick N, "two" completes in N + 1 and the request chained from it
    // in N + 2. It does not join the batch that is being completed.
    EXPECT_EQ(requestedIn + 1, done.entries[0].tick);
    EXPECT_EQ(requestedIn + 2, done.entries[1].tick);
}

TEST_F(TextureTest, ADelayChoosesTheTickOfTheCompletion) {
    picture("slow.png", 8, 8);
    Completions done;
    // The delay is set before the request it should apply to.
    cache().setAsyncDelayTicks(3);
    const uint64_t requestTick = ticks();
    cache().addImageAsync("slow.png", done.make("slow"));
    step();
    step();
    // Two ticks have passed and the third is the one that counts: with a delay of 3 the completion
    // comes at the request's tick plus 3.
    EXPECT_TRUE(done.entries.empty());
    step();
    ASSERT_EQ(1u, done.entries.size());
    EXPECT_EQ(requestTick + 3, done.entries[0].tick);
}

// A holder of a picture that arrives later, as a web image is.
class PictureHolder : public engine::Node {
public:
    // The result of init() goes into finishCreate, which gives back the finished node. The list
    // belongs to the caller.
    static PictureHolder* create(std::vector<std::string>* shown) {
        auto* holder = new PictureHolder();
        holder->shown_ = shown;
        return engine::finishCreate(holder, holder->init());
    }
    // The callback uses the raw this pointer, so the link passed as third argument is essential:
    // it ties the callback to this node's life, and a load that finishes after the node is gone
    // does not call it.
    void request(const std::string& path) {
        TextureCache::shared().addImageAsync(
            path, [this](Texture2D* texture) { shown_->push_back(texture ? texture->getPath() : "none"); },
            handle_.link());
    }

private:
    // Points to the caller's list, which has to outlive the node and its requests.
    std::vector<std::string>* shown_ = nullptr;
    // Goes away together with the node, which is how the cache can tell that the target no longer
    // exists.
    engine::TargetHandle handle_;
};

TEST_F(TextureTest, CallbacksOfDestroyedTargetsAndUnboundPathsAreDroppedWhileTheTextureStillLoads) {
    const std::string kept = picture("kept.png", 8, 8);
    picture("gone.png", 8, 8);
    picture("unbound.png", 8, 8);
    std::vector<std::string> shown;
    PictureHolder* living = PictureHolder::create(&shown);
    living->retain();
    PictureHolder* dying = PictureHolder::create(&shown);
    dying->retain();
    // After this step the references taken by the test are the only ones left, so the release
    // further down really destroys the node.
    step();
    living->request("kept.png");
    dying->request("gone.png");
    living->request("unbound.png");
    Completions plain;
    cache().addImageAsync("unbound.png", plain.make("plain"));
    // Unbinding goes by path and drops every callback waiting for it, both the one with a target
    // and the plain one.
    cache().unbindImageAsync("unbound.png");
    // The node dies while its request is still pending.
    dying->release();

    step();
    EXPECT_EQ((std::vector<std::string>{kept}), shown);
    EXPECT_TRUE(plain.entries.empty());
    // Only the callbacks were dropped. Both files were still loaded, so a later request finds them
    // in the cache.
    EXPECT_NE(nullptr, cache().getTextureForKey("gone.png"));
    EXPECT_NE(nullptr, cache().getTextureForKey("unbound.png"));

    living->request("kept.png");
    // Drops the waiting callbacks for all paths at once, so the list stays at the single entry
    // from before.
    cache().unbindAllImageAsync();
    step();
    EXPECT_EQ(1u, shown.size());
    living->release();
}

TEST_F(TextureTest, AResetDropsPendingLoads) {
    picture("one.png", 8, 8);
    Completions done;
    cache().addImageAsync("one.png", done.make("one"));
    engine::Runtime::resetAll();
    // The view is set up again after the reset and before the next ticks run.
    testsupport::installStandardView();
    step();
    // The load would have been due on the first step; the second shows that it was not merely put
    // off.
    step();
    EXPECT_TRUE(done.entries.empty());
    EXPECT_EQ(0u, cache().pendingAsyncCount());
    EXPECT_EQ(0u, cache().getTextureCount());
}

// --- Render texture -------------------------------------------------------------------------

TEST_F(TextureTest, ARenderTextureDrawsIntoATextureOfItsSizeThatFiltersLinearly) {
    engine::Scene* stage = startStage();
    // The default is set to a 16-bit format to show that a render texture does not follow it and
    // stays RGBA8888.
    engine::Director::shared().setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    engine::RenderTexture* snapshot = engine::RenderTexture::create(1364, 768);
    ASSERT_NE(nullptr, snapshot);
    Texture2D* texture = snapshot->getTexture();
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(engine::Size(1364, 768), texture->getContentSize());
    EXPECT_EQ(1364, texture->getPixelsWide());
    EXPECT_EQ(engine::PixelFormat::RGBA8888, texture->getPixelFormat());
    EXPECT_EQ(engine::TextureFilter::Linear, texture->getFilter());
    EXPECT_EQ(texture->getPath(), snapshot->getTextureName());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the path begins with this prefix.
    EXPECT_EQ(0u, texture->getPath().rfind("renderTexture#", 0));
    // The texture belongs to the render texture alone and is not filed, so the cache's lookups do
    // not find it.
    EXPECT_EQ(nullptr, cache().getTextureForKey(texture->getPath()));

    // Setting the filter on the node changes the texture behind it, and the draw entry checked
    // below carries the same value.
    snapshot->setTextureFilter(engine::TextureFilter::Nearest);
    EXPECT_EQ(engine::TextureFilter::Nearest, texture->getFilter());
    stage->addChild(snapshot);
    step();
    const testsupport::DrawLogReader log;
    const engine::DrawEntry* entry = log.find(snapshot);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(texture->getPath(), entry->texture);
    EXPECT_EQ("nearest", entry->filter);

    // Pixels follow the content scale factor; the size in points stays the one asked for.
    engine::Director::shared().setContentScaleFactor(0.625f);
    engine::RenderTexture* small = engine::RenderTexture::create(1364, 768);
    // The width in pixels is 1364 * 0.625 = 852.5, which is rounded up to 853, while the height
    // comes out even at 768 * 0.625 = 480.
    EXPECT_EQ(853, small->getTexture()->getPixelsWide());
    EXPECT_EQ(480, small->getTexture()->getPixelsHigh());
    EXPECT_EQ(engine::Size(1364, 768), small->getTexture()->getContentSize());
}

}  // namespace
