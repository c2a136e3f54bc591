// A card's name kept readable as the card is drawn at other scales after its fill: on the frame
// drawn, at 14 design points or more and in its place, whatever scaled it (the card, a holder
// above it, an action over frames) and however long after the fill; and back at the layout's own
// font once it is drawn large enough again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/CardFilling.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

constexpr float kLayoutFont = 18.0f;
const engine::Size kLayoutArea(100, 24);

class CardNamesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* stage = startStage();
        holder = engine::Node::create();
        holder->setPosition(engine::Vec2(400, 300));
        stage->addChild(holder);
        card = engine::Node::create();
        card->setContentSize(engine::Size(140, 180));
        holder->addChild(card);
        name = engine::ui::Text::create("Ivo Brandt", engine::Label::kDefaultSystemFont, kLayoutFont);
        name->setTextAreaSize(kLayoutArea);
        name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        name->setPosition(engine::Vec2(70, 20));
        card->addChild(name);
        tq::cardfill::keepNameReadable(name, 130);
        testsupport::step();
    }

    // The name's line in the last frame drawn: how high its letters are drawn, in design points
    // (0 when it was not drawn), and whether its box is centred where the name stands.
    float drawnHeight() const {
        const testsupport::DrawLogReader log;
        const engine::DrawEntry* line = log.find(name->getVirtualRenderer());
        if (!line) return 0.0f;
        const engine::Vec2 up = line->transform.transformVector(engine::Vec2(0, 1));
        return line->fontSize * std::sqrt(up.x * up.x + up.y * up.y);
    }
    ::testing::AssertionResult drawnInPlace() const {
        const testsupport::DrawLogReader log;
        const engine::DrawEntry* line = log.find(name->getVirtualRenderer());
        if (!line) return ::testing::AssertionFailure() << "not drawn";
        const engine::Rect box = testsupport::DrawLogReader::boxOf(*line);
        const engine::Size size = name->getContentSize();
        const engine::Vec2 centre = name->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const engine::Vec2 drawn(box.getMidX(), box.getMidY());
        if (std::abs(drawn.x - centre.x) > 0.5f || std::abs(drawn.y - centre.y) > 0.5f)
            return ::testing::AssertionFailure()
                   << "drawn round (" << drawn.x << ", " << drawn.y << "), the name stands at (" << centre.x
                   << ", " << centre.y << ")";
        return ::testing::AssertionSuccess();
    }

    engine::Node* holder = nullptr;
    engine::Node* card = nullptr;
    engine::ui::Text* name = nullptr;
};

TEST_F(CardNamesTest, ANameIsDrawnReadableInItsPlaceFromTheFrameItsCardIsDrawnSmaller) {
    struct Case {
        const char* what;
        // What changes, some frames after the fill; then one frame is drawn.
        std::function<void(engine::Node* holder, engine::Node* card)> change;
    };
    const Case cases[] = {
        {"the card scaled", [](engine::Node* holder, engine::Node* card) { card->setScale(0.4f); }},
        {"the holder above scaled", [](engine::Node* holder, engine::Node* card) { holder->setScale(0.5f); }},
        {"both, only upright",
         [](engine::Node* holder, engine::Node* card) {
             holder->setScaleY(0.7f);
             card->setScaleY(0.6f);
         }},
        {"the card scaled while hidden, then shown",
         [](engine::Node* holder, engine::Node* card) {
             card->setVisible(false);
             testsupport::step();
             card->setScale(0.5f);
             testsupport::advance(0.5);
             card->setVisible(true);
         }},
        {"the card scaled out of view, then brought back",
         [](engine::Node* holder, engine::Node* card) {
             holder->setPosition(engine::Vec2(3000, 300));
             testsupport::step();
             card->setScale(0.5f);
             testsupport::advance(0.5);
             holder->setPosition(engine::Vec2(400, 300));
         }},
        // Its frame's corner off the screen, the name partly on it.
        {"the card scaled at the screen's left edge",
         [](engine::Node* holder, engine::Node* card) {
             holder->setPosition(engine::Vec2(-40, 300));
             card->setScale(0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder->setPosition(engine::Vec2(400, 300));
        holder->setScale(1.0f);
        card->setScale(1.0f);
        card->setVisible(true);
        testsupport::advance(0.5);
        ASSERT_FLOAT_EQ(name->getFontSize(), kLayoutFont) << "drawn large enough, the layout's own font";
        ASSERT_EQ(name->getTextAreaSize(), kLayoutArea);
        EXPECT_NEAR(drawnHeight(), kLayoutFont, 0.01f);
        c.change(holder, card);
        testsupport::step();
        EXPECT_GE(drawnHeight(), tq::cardfill::kReadableNameHeight);
        EXPECT_LT(drawnHeight(), tq::cardfill::kReadableNameHeight + 0.5f) << "no larger than it needs";
        EXPECT_TRUE(drawnInPlace());
        EXPECT_FLOAT_EQ(name->getTextAreaSize().width, 130.0f) << "the width given";
    }
    // Drawn large enough again, the name has its layout's font and area back.
    holder->setScale(1.0f);
    card->setScale(1.0f);
    testsupport::step();
    EXPECT_FLOAT_EQ(name->getFontSize(), kLayoutFont);
    EXPECT_EQ(name->getTextAreaSize(), kLayoutArea);
    EXPECT_NEAR(drawnHeight(), kLayoutFont, 0.01f);
    EXPECT_TRUE(drawnInPlace());
}

TEST_F(CardNamesTest, ANameStaysReadableOnEveryFrameOfACardShrinkingAndGrowingBack) {
    // Down to 0.3 in half a second, then up to 1.5.
    for (const float to : {0.3f, 1.5f}) {
        card->runAction(engine::ScaleTo::create(0.5f, to));
        for (int frame = 0; frame < 20; ++frame) {
            SCOPED_TRACE(testing::Message() << to << ", frame " << frame);
            testsupport::step();
            EXPECT_GE(drawnHeight(), tq::cardfill::kReadableNameHeight - 0.01f);
            EXPECT_TRUE(drawnInPlace());
        }
        EXPECT_FLOAT_EQ(card->getScale(), to);
    }
    EXPECT_FLOAT_EQ(name->getFontSize(), kLayoutFont) << "grown past the layout's font";
    EXPECT_NEAR(drawnHeight(), kLayoutFont * 1.5f, 0.01f);
}

TEST_F(CardNamesTest, ANameKeptReadableTwiceIsFittedOnceAndADetachedNameIsLeftAlone) {
    // A refill asks again: nothing more is added beside the name.
    const size_t children = card->getChildrenCount();
    tq::cardfill::keepNameReadable(name, 130);
    EXPECT_EQ(card->getChildrenCount(), children);
    // The name taken away from its card and gone: the card still draws (nothing reaches it).
    name->removeFromParent();
    name = nullptr;
    card->setScale(0.4f);
    testsupport::step();
    testsupport::step();
    EXPECT_TRUE(testsupport::DrawLogReader().drawn(card));
}

}  // namespace
