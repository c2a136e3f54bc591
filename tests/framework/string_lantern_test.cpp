/*
 * Puts a lantern in a 200 × 40 box on a stage, steps frames and checks which strings cross it and
 * in which frame each one starts. A string appears with its left edge at x 200 and moves left
 * until it is out of the box, then the next follows. The fixture's run turns this movement into a
 * list of texts and frame numbers, which the tests compare.
 */
#include "framework/QvrlStringLantern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using QuorvelLib::QvrlStringLantern;
using testsupport::step;

// A 200 × 40 box; at the default size 24 a two-letter string is 24 wide, so it is on its way for
// 112 frames after the frame that shows it.
constexpr int kFramesPerString = 113;

struct Shown {
    int frame;
    std::string text;
    bool operator==(const Shown& o) const { return frame == o.frame && text == o.text; }
};

// gtest finds this through the namespace of Shown and prints a failure as, for example, "cd@114".
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.text << "@" << s.frame;
}

class StringLanternTest : public testsupport::EngineTest {
protected:
    // The pointer is not retained here. The scene keeps the lantern alive, so a test that takes it
    // off the stage must retain it first.
    QvrlStringLantern* onStage(const std::vector<std::string>& strings, bool random = false) {
        engine::Scene* scene = startStage();
        QvrlStringLantern* lantern = QvrlStringLantern::create();
        lantern->setContentSize(engine::Size(200, 40));
        lantern->setRandom(random);
        lantern->setStrings(strings);
        scene->addChild(lantern);
        return lantern;
    }

    // Steps the frames and records every string shown: the frames in which the label stands at
    // the right edge, counted from 1.
    std::vector<Shown> run(QvrlStringLantern* lantern, int frames) {
        std::vector<Shown> shown;
        for (int f = 1; f <= frames; ++f) {
            step();
            ++frame_;
            engine::Label* label = lantern->getLanternString();
            // The label stands at exactly 200 only in the frame that shows it, so each string is
            // counted once. There is no label before the first string.
            if (label && label->getPositionX() == 200.0f) shown.push_back({frame_, label->getString()});
        }
        return shown;
    }

    // Runs on over several calls of run in one test, so frame numbers count from the start of the
    // test.
    int frame_ = 0;
};

TEST_F(StringLanternTest, EachStringCrossesOnceThenTheLanternStaysEmpty) {
    QvrlStringLantern* lantern = onStage({"ab", "cd", "ef"});
    EXPECT_EQ(lantern->getCrtItemIndex(), 0);
    // The way is 200 + 24 = 224, which 112 frames cover at 2 per frame. Three strings take 3 × 113
    // = 339 frames; the fourth stretch shows that nothing starts again.
    const std::vector<Shown> shown = run(lantern, 4 * kFramesPerString);
    EXPECT_EQ(shown, (std::vector<Shown>{
                         {1, "ab"}, {1 + kFramesPerString, "cd"}, {1 + 2 * kFramesPerString, "ef"}}));
    EXPECT_TRUE(lantern->isFinished());
    EXPECT_FALSE(lantern->isScrolling());
    EXPECT_LE(lantern->getLanternString()->getPositionX(), -24.0f) << "the last one has left the box";

    engine::Label* label = lantern->getLanternString();
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(label->getPositionY(), 20.0f);
    EXPECT_EQ(label->getFontSize(), 24.0f);
}

TEST_F(StringLanternTest, ARepeatingLanternCyclesForEver) {
    // With the flag set, the strings still come in list order and start over after the last.
    QvrlStringLantern* lantern = onStage({"ab", "cd", "ef"}, true);
    const std::vector<Shown> shown = run(lantern, 7 * kFramesPerString);
    std::vector<std::string> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ab", "cd", "ef", "ab", "cd", "ef", "ab"}));
    EXPECT_FALSE(lantern->isFinished());
}

TEST_F(StringLanternTest, NewListsRestartAndForcedUpdatesSkipAhead) {
    QvrlStringLantern* lantern = onStage({"ab", "cd"});
    run(lantern, 10);
    lantern->setStrings({"ab", "cd"});
    EXPECT_TRUE(run(lantern, 5).empty()) << "the same list goes on";

    lantern->setStrings({"xy", "zw"});
    EXPECT_FALSE(lantern->isScrolling());
    std::vector<Shown> shown = run(lantern, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "xy");

    run(lantern, 20);
    // The current string is still on its way after 20 frames. The flag is used up by the next
    // frame; if it stayed set, the lantern would skip ahead again.
    lantern->setForceUpdate(true);
    shown = run(lantern, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "zw");
    EXPECT_FALSE(lantern->getForceUpdate());

    lantern->setCrtItemIndex(-5);
    lantern->setForceUpdate(true);
    shown = run(lantern, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "xy") << "a negative index starts from the first string";
}

TEST_F(StringLanternTest, NothingMovesOffStageOrWithoutStrings) {
    QvrlStringLantern* lantern = onStage({});
    run(lantern, 3);
    EXPECT_EQ(lantern->getLanternString(), nullptr);
    lantern->setStrings({"ab"});
    run(lantern, 3);
    engine::Label* label = lantern->getLanternString();
    ASSERT_NE(label, nullptr);
    const float x = label->getPositionX();
    // Without this reference, removal could destroy the lantern while it and its label are still
    // being read. The release below balances it.
    lantern->retain();
    lantern->removeFromParent();
    run(lantern, 3);
    EXPECT_EQ(label->getPositionX(), x);
    lantern->release();
}

}  // namespace
