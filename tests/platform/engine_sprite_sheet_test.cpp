// Sprite sheets filling the sprite-frame cache, frame animations played by Animate and kept by
// name in the animation cache, and the director's purge of cached data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;

// Loads a property-list sprite sheet into the shared frame cache, turns the cached frames into an
// animation that is played on a sprite, and purges what is no longer held. The fixture registers
// the sheet text and its picture before each test, and a test then files the frames with
// addSpriteFramesWithFile before it asks for them by name. The frame, animation and texture caches
// and the director are shared objects, so the absolute counts checked here hold only when a test
// starts with them empty. Objects that must outlive a step are retained, because a step lets go of
// autoreleased ones.
const char* const kSheet = "res/images/tv_image/Anim_finger_touch.plist";

// Three frames of a finger, one of them trimmed and stored turned, and an entry without a
// rectangle; the picture is named in the metadata.
const char* const kSheetText = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>Anim_finger_touch_0001.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{64,80}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{64,80}</string>
        </dict>
        <key>Anim_finger_touch_0002.png</key>
        <dict>
            <key>frame</key><string>{{64,0},{60,76}}</string>
            <key>offset</key><string>{-2,1}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{64,80}</string>
        </dict>
        <key>Anim_finger_touch_0003.png</key>
        <dict>
            <key>textureRect</key><string>{{128,0},{64,80}}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>offset</key><string>{0,0}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>Anim_finger_touch.png</string>
    </dict>
</dict>
</plist>
)";

// The base class supplies picture() and roots(), through which the tests place files without
// touching a real resource tree.
class SpriteSheetTest : public testsupport::ResourceTest {
protected:
    // The base SetUp has to run first, since the two calls after it use the resource roots that
    // belong to the base.
    void SetUp() override {
        ResourceTest::SetUp();
        sheetPicture_ = picture("res/images/tv_image/Anim_finger_touch.png", 256, 128);
        // The sheet lies in the same folder as the picture. Its metadata gives the bare name
        // "Anim_finger_touch.png", which is resolved against that folder.
        roots().putResource(kSheet, kSheetText);
    }

    // The frame names "Anim_finger_touch_%04d.png" from 1, up to 99, until the first missing.
    static std::vector<std::string> fingerFrames() {
        std::vector<std::string> names;
        for (int i = 1; i <= 99; ++i) {
            // A name such as "Anim_finger_touch_0001.png" takes 26 characters and the closing
            // null, so 64 bytes leave room to spare; snprintf cuts anything longer.
            char name[64];
            std::snprintf(name, sizeof name, "Anim_finger_touch_%04d.png", i);
            // The first gap ends the search. If 0001 is missing the result is empty even when 0002
            // is cached, which the purge test relies on.
            if (!SpriteFrameCache::shared().getSpriteFrameByName(name)) break;
            names.push_back(name);
        }
        return names;
    }

    // The path that the sheet's texture reports, kept for comparison with getPath() and as a key
    // into the texture cache.
    std::string sheetPicture_;
};

TEST_F(SpriteSheetTest, ASheetFilesItsFramesByNameCutFromItsPicture) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    const std::vector<std::string> filed = cache.addSpriteFramesWithFile(kSheet);
    // The entry "broken.png" has neither a "frame" nor a "textureRect" key. It is left out and
    // logged, while the other three entries of the sheet are still filed.
    EXPECT_EQ((std::vector<std::string>{"Anim_finger_touch_0001.png", "Anim_finger_touch_0002.png",
                                        "Anim_finger_touch_0003.png"}),
              filed);
    EXPECT_TRUE(engine::Log::contains("frame \"broken.png\" of sheet"));
    // Vector equality compares the order too, so the frames must come back in the order of their
    // numbers.
    EXPECT_EQ(filed, fingerFrames());

    engine::SpriteFrame* second = cache.getSpriteFrameByName("Anim_finger_touch_0002.png");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(sheetPicture_, second->getTexture()->getPath());
    // The rectangle keeps the width and height written in the sheet, 60 by 76, although the frame
    // is stored turned; the turn is reported only by isRotated().
    EXPECT_EQ(Rect(64, 0, 60, 76), second->getRect());
    EXPECT_TRUE(second->isRotated());
    EXPECT_EQ(engine::Vec2(-2, 1), second->getOffset());
    // The trimmed rectangle is 60 by 76, but the original size comes from "sourceSize" and stays
    // 64 by 80.
    EXPECT_EQ(Size(64, 80), second->getOriginalSize());
    engine::SpriteFrame* third = cache.getSpriteFrameByName("Anim_finger_touch_0003.png");
    // This entry gives its rectangle under "textureRect" and has no other keys. The frame then
    // counts as not turned, and its original size falls back to the size of the rectangle.
    EXPECT_EQ(Rect(128, 0, 64, 80), third->getRect());
    EXPECT_FALSE(third->isRotated());
    EXPECT_EQ(Size(64, 80), third->getOriginalSize());

    // A sprite made by frame name shows that part of the sheet.
    engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName("Anim_finger_touch_0001.png");
    ASSERT_NE(nullptr, finger);
    EXPECT_EQ(Size(64, 80), finger->getContentSize());
    EXPECT_EQ(sheetPicture_, finger->getTexturePath());
}

TEST_F(SpriteSheetTest, SheetNumbersArePixelsAndAPictureCanBeNamedByTheCaller) {
    // The factor is set before the sheet is loaded, because the frames' sizes in points are
    // checked against it.
    engine::Director::shared().setContentScaleFactor(2.0f);
    picture("res/images/other.png", 256, 128);
    // The second argument takes the place of the picture named in the metadata; the frames are cut
    // from it by the same rectangles.
    ASSERT_EQ(3u, SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet, "res/images/other.png").size());
    engine::SpriteFrame* first =
        SpriteFrameCache::shared().getSpriteFrameByName("Anim_finger_touch_0001.png");
    // Points are pixels divided by the scale factor: 64 / 2 = 32 and 80 / 2 = 40.
    EXPECT_EQ(Rect(0, 0, 32, 40), first->getRect());
    EXPECT_EQ(Rect(0, 0, 64, 80), first->getRectInPixels());
    EXPECT_NE(std::string::npos, first->getTexture()->getPath().find("res/images/other.png"));
}

TEST_F(SpriteSheetTest, SheetsThatCannotBeReadFileNothing) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    // Each row is a sheet that fails for a different reason. The last one names "gone.png", and
    // the expected message shows the name already joined to the sheet's folder.
    const Case cases[] = {
        {"not XML", "<plist><dict>", "is not a property list"},
        {"no dictionary", "<plist><array/></plist>", "has no dictionary"},
        {"an empty list", "<plist></plist>", "is not a property list: an empty <plist>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "has no frames"},
        {"a picture that is not there",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
         "<string>gone.png</string></dict></dict></plist>",
         "picture \"res/images/tv_image/gone.png\" of sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows are written to the same path, so the loader has to read the file again each
        // time instead of answering from an earlier attempt.
        roots().putResource("res/images/tv_image/bad.plist", c.text);
        EXPECT_TRUE(
            SpriteFrameCache::shared().addSpriteFramesWithFile("res/images/tv_image/bad.plist").empty());
        // The loop does not clear the log between rows. A new row needs a text that no earlier row
        // has logged, which is why the empty list is matched by its longer message.
        EXPECT_TRUE(engine::Log::contains(c.logged));
        EXPECT_EQ(0u, SpriteFrameCache::shared().getSpriteFrameCount());
    }
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("res/none.plist").empty());
    EXPECT_TRUE(engine::Log::contains("sheet \"res/none.plist\" not found"));
    // Without metadata the picture is the sheet's name with ".png".
    roots().putResource("res/images/tv_image/Anim_finger_touch.plist",
                        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                        "<string>{{1,2},{3,4}}</string></dict></dict></dict></plist>");
    // SetUp has registered the picture that the derived name leads to, so this load succeeds with
    // the one frame "a".
    EXPECT_EQ(std::vector<std::string>{"a"}, SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet));
}

TEST_F(SpriteSheetTest, AFrameAnimationPlaysOncePerRunInsideARepeatForever) {
    SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : fingerFrames())
        frames.push_back(SpriteFrameCache::shared().getSpriteFrameByName(name));
    // Three frames of 0.05 s each make a run of 0.15 s, and an animation has one loop unless told
    // otherwise.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.05f);
    EXPECT_EQ(1u, animation->getLoops());
    EXPECT_FLOAT_EQ(0.15f, animation->getDuration());
    engine::AnimationCache::shared().addAnimation(animation, "finger");
    // This step drops the autoreleased reference, so from here on the cache's own reference must
    // keep the animation alive.
    testsupport::step();

    engine::Scene* scene = startStage();
    // The sprite starts on the third frame, so that the switch to the first one when the action
    // starts can be seen.
    engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName("Anim_finger_touch_0003.png");
    scene->addChild(finger);
    engine::Animation* cached = engine::AnimationCache::shared().getAnimation("finger");
    ASSERT_EQ(animation, cached);
    finger->runAction(engine::RepeatForever::create(engine::Animate::create(cached)));
    // The first frame shows at once; each frame holds for 0.05 s; the run starts over.
    std::vector<std::string> shown{finger->getSpriteFrameName()};
    // Steps of half a frame show both halves of each hold. The frame changes at 0.05, 0.10 and
    // 0.15 s, that is on steps 2, 4 and 6, and the last of these is the start of the next run.
    for (int i = 0; i < 7; ++i) {
        testsupport::step(0.025f);
        shown.push_back(finger->getSpriteFrameName());
    }
    const std::string f1 = "Anim_finger_touch_0001.png";
    const std::string f2 = "Anim_finger_touch_0002.png";
    const std::string f3 = "Anim_finger_touch_0003.png";
    EXPECT_EQ((std::vector<std::string>{f1, f1, f2, f2, f3, f3, f1, f1}), shown);

    // Played once with its loops, it stops on the last frame, or gives back the earlier
    // frame when asked to.
    engine::Animation* twice = animation->clone();
    // The clone is used again after several steps, so the guard holds a reference to it until the
    // test ends.
    engine::RefGuard keep(twice);
    // Changing the clone leaves the cached animation at its single loop.
    twice->setLoops(2);
    engine::Sprite* once = engine::Sprite::createWithSpriteFrameName(f2);
    scene->addChild(once);
    engine::Animate* animate = engine::Animate::create(twice);
    // The action's length includes the loops: 2 runs of 3 frames at 0.05 s make 0.3 s.
    EXPECT_FLOAT_EQ(0.3f, animate->getDuration());
    once->runAction(animate);
    // After 0.2 s the first run has used 0.15 s, and the remaining 0.05 s reach the second frame
    // of the second run.
    testsupport::advance(0.2, 0.05f);
    EXPECT_EQ(f2, once->getSpriteFrameName());  // second run, second frame
    // The total of 0.4 s is past the end at 0.3 s, so the action has finished and removed itself.
    testsupport::advance(0.2, 0.05f);
    EXPECT_EQ(f3, once->getSpriteFrameName());
    EXPECT_EQ(0u, once->getNumberOfRunningActions());
    twice->setRestoreOriginalFrame(true);
    // This is the earlier frame for the next action, so it has to be set before runAction.
    once->setSpriteFrame(f1);
    // The reversed copy plays f3, f2, f1, so one step of 0.05 s brings it to f2.
    once->runAction(engine::Animate::create(twice->reversed()));
    testsupport::step(0.05f);
    EXPECT_EQ(f2, once->getSpriteFrameName());
    testsupport::advance(0.3, 0.05f);
    EXPECT_EQ(f1, once->getSpriteFrameName());

    // An unknown name gives null.
    EXPECT_EQ(nullptr, engine::AnimationCache::shared().getAnimation("missing"));
    engine::AnimationCache::shared().removeAnimation("finger");
    EXPECT_EQ(0u, engine::AnimationCache::shared().getAnimationCount());
}

TEST_F(SpriteSheetTest, ThePurgeDropsFramesAndTexturesNothingHoldsAndCountsItself) {
    SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    picture("res/images/loose.png", 8, 8);
    engine::TextureCache::shared().addImage("res/images/loose.png");
    engine::Sprite* kept = engine::Sprite::createWithSpriteFrameName("Anim_finger_touch_0002.png");
    // Without this reference the sprite would go with the step below, and nothing would hold its
    // frame through the purge.
    kept->retain();
    // Freshly made objects still count as held until the step lets go of them; a purge before it
    // would find less to drop.
    testsupport::step();
    engine::Director& director = engine::Director::shared();
    director.purgeCachedData();
    EXPECT_EQ(1, director.getPurgeCount());
    // The frame in use and its sheet's picture stay; the rest goes, so probing the numbered
    // names stops at once.
    EXPECT_TRUE(fingerFrames().empty());
    EXPECT_EQ(1u, SpriteFrameCache::shared().getSpriteFrameCount());
    EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame("Anim_finger_touch_0002.png"));
    EXPECT_NE(nullptr, engine::TextureCache::shared().getTextureForKey(sheetPicture_));
    EXPECT_EQ(nullptr, engine::TextureCache::shared().getTextureForKey("res/images/loose.png"));
    kept->release();
    // Frames hold their textures. One call empties both caches, so the frame has to be let go
    // before the textures are looked at.
    director.purgeCachedData();
    EXPECT_EQ(2, director.getPurgeCount());
    EXPECT_EQ(0u, SpriteFrameCache::shared().getSpriteFrameCount());
    EXPECT_EQ(0u, engine::TextureCache::shared().getTextureCount());
}

}  // namespace
