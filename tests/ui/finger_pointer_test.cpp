// The finger pointer: its animation is built from the numbered frames up to the first missing
// one, once per name, and the pointer of a screen cycles through them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempRoots.h"
#include "tests/ui/FocusTest.h"
#include "ui/focus/tv_res.h"

namespace {

using engine::Vec2;

class FingerPointerTest : public focustest::FocusTest {
protected:
    // Files frames "<name>NNNN.png" for the numbers given.
    static void fileFrames(const std::string& name, const std::vector<int>& numbers) {
        // One sheet 64 wide and 8 high serves all the frames, since the tests tell frames apart by
        // name and not by picture.
        engine::Texture2D* sheet = engine::Texture2D::create("finger_sheet.png", 64, 8);
        for (int n : numbers) {
            char file[16];
            std::snprintf(file, sizeof file, "%04d.png", n);
            // Frame n starts at x = 8 * (n - 1), so frame 3 starts at 16. It is cached under the
            // name plus four digits, for example Hand_0003.png.
            engine::SpriteFrame* frame =
                engine::SpriteFrame::createWithTexture(sheet, engine::Rect(8.0f * (n - 1), 0, 8, 8));
            engine::SpriteFrameCache::shared().addSpriteFrame(frame, name + file);
        }
    }

    // The frames of the animation the cache holds under the name, in play order.
    static std::vector<std::string> framesOf(const std::string& name) {
        // Stays empty when the cache holds no animation under the name, so an empty result alone
        // does not tell a missing animation from one without frames.
        std::vector<std::string> names;
        if (engine::Animation* animation = engine::AnimationCache::shared().getAnimation(name)) {
            for (const engine::AnimationFrame& f : animation->getFrames())
                names.push_back(f.spriteFrame->getName());
        }
        return names;
    }
};

TEST_F(FingerPointerTest, FramesStopAtTheFirstMissingNumberAndAreBuiltOnce) {
    // Number 4 is left out on purpose: building stops at the gap, so frame 5 is not used although
    // it exists.
    fileFrames("Hand_", {1, 2, 3, 5});
    tq::tv_res* res = tq::tv_res::getMe();
    res->createListAnimationEx("Hand_", "");
    const std::vector<std::string> built{"Hand_0001.png", "Hand_0002.png", "Hand_0003.png"};
    EXPECT_EQ(framesOf("Hand_"), built);

    // The gap is closed now and five frames are available, yet the second call must leave the
    // cached animation with its three.
    fileFrames("Hand_", {4});
    res->createListAnimationEx("Hand_", "");
    EXPECT_EQ(framesOf("Hand_"), built) << "kept under its name, not built again";

    EXPECT_EQ(framesOf("Other_"), std::vector<std::string>());
    res->createListAnimationEx("Other_", "");
    EXPECT_TRUE(engine::Log::contains("no frames for animation,,Other_"));
    EXPECT_EQ(engine::AnimationCache::shared().getAnimation("Other_"), nullptr)
        << "nothing kept without frames";
    // Because the failed attempt cached nothing, the same name can be built later, once its first
    // frame exists.
    fileFrames("Other_", {1});
    res->createListAnimationEx("Other_", "");
    EXPECT_EQ(framesOf("Other_"), std::vector<std::string>{"Other_0001.png"});

    fileFrames("Long_", {1, 2, 3, 4, 5, 6, 7, 8});
    // Together with the line above this files 1 to 100 without a gap, so only the upper limit can
    // stop the building, at 99.
    for (int n = 9; n <= 100; ++n) fileFrames("Long_", {n});
    res->createListAnimationEx("Long_", "");
    EXPECT_EQ(framesOf("Long_").size(), 99u) << "at most 99 frames";
}

TEST_F(FingerPointerTest, TheScreensPointerCyclesTheFingerFrames) {
    // The frames are filed before the screen exists, because an animation is built from what the
    // frame cache holds at that moment.
    fileFrames(tq::tv_res::kFingerAnimation, {1, 2, 3});
    tq::tv_res::getMe();
    auto* s = makeScreen("S");
    s->registerButton(s->addButton("A", Vec2(100, 100)));
    s->initex(s);
    show(s);
    auto* finger = dynamic_cast<engine::Sprite*>(s->getPointer());
    ASSERT_NE(finger, nullptr);

    // 0.05 s a frame, stepped at 0.02 s: every frame shows, in order, round and round.
    std::vector<std::string> shown;
    // 25 steps of 0.02 s make 0.5 s, the time of ten frames at 0.05 s. Asking for at least nine
    // below leaves room for rounding at the ends.
    for (int i = 0; i < 25; ++i) {
        testsupport::step(0.02f);
        const std::string name = finger->getSpriteFrameName();
        // A frame lasts for two or three steps, so repeats in a row are folded into one entry and
        // shown lists only the changes.
        if (shown.empty() || shown.back() != name) shown.push_back(name);
    }
    ASSERT_GE(shown.size(), 9u);
    for (size_t i = 0; i < shown.size(); ++i) {
        char expected[40];
        // The index wraps over three frames: 0, 1, 2, 3 expect the numbers 1, 2, 3, 1.
        std::snprintf(expected, sizeof expected, "Anim_finger_touch_%04d.png", static_cast<int>(i % 3) + 1);
        EXPECT_EQ(shown[i], expected) << "at " << i;
    }
    EXPECT_EQ(finger->getPosition(), Vec2(180, 100)) << "on A's right edge";
}

// No frames are filed here. The pointer must exist all the same and move with the focus: B at x
// 400 puts it at 480, 80 to the right, as with A.
TEST_F(FingerPointerTest, WithoutFramesThePointerIsAPlainSpriteThatStillFollowsTheFocus) {
    tq::tv_res::getMe();
    auto* s = makeScreen("S");
    s->registerButton(s->addButton("A", Vec2(100, 100)));
    s->registerButton(s->addButton("B", Vec2(400, 100)));
    s->initex(s);
    show(s);
    ASSERT_NE(s->getPointer(), nullptr);
    press(engine::KeyCode::RightArrow);
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(480, 100));
}

TEST_F(FingerPointerTest, TheFingerSheetGivesTheFingerItsFrames) {
    testsupport::TempRoots roots;
    std::ifstream in(std::string(CLUBSIM_SOURCE_DIR) + "/tests/ui/fixtures/Anim_finger_touch.plist");
    std::stringstream sheet;
    sheet << in.rdbuf();
    // Sheet and image must both be in the resource root before createShouzhi runs, since it loads
    // them and builds the animation in one call. If the fixture could not be read, the sheet would
    // be empty and the frame names below would not match.
    roots.putResource(tq::tv_res::kFingerSheet, sheet.str());
    roots.putResource("res/images/tv_image/Anim_finger_touch.png", testsupport::pngBytes(24, 8));

    tq::tv_res::getMe()->createShouzhi();
    EXPECT_EQ(framesOf(tq::tv_res::kFingerAnimation),
              (std::vector<std::string>{"Anim_finger_touch_0001.png", "Anim_finger_touch_0002.png",
                                        "Anim_finger_touch_0003.png"}));
}

}  // namespace
