// Cloning widget subtrees: classes, properties, names, tags and children are copied; a scroll
// view's clone has its own inner container with the content; callbacks are not copied and the
// clone is independent of the original.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/Frames.h"
#include "tests/support/NodeState.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/Tap.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::Text;

// Each test builds widgets on a running stage from one registered picture, clones them, and checks
// the copy against the original or the values it was given. The picture's size, 80 by 40, comes
// back as the button's expected content size.
class CloneTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        scene_ = startStage();
        picture_ = picture("res/images/check.png", 80, 40);
    }

    engine::Scene* scene_ = nullptr;
    // What picture() returned for the file; the texture paths of the button's and the sprite's
    // copies are compared with it.
    std::string picture_;
};

TEST_F(CloneTest, AButtonWithChildrenIsCopiedWithItsPropertiesButNotItsHandlers) {
    Button* box = Button::create("res/images/check.png");
    scene_->addChild(box);
    // Every property set from here to the outline is read back from the copy below, so a property
    // added to cloning can be covered by one line here and one check there.
    box->setName("checkBox0");
    box->setTag(12);
    box->setPosition(300, 200);
    box->setScale(1.5f);
    box->setOpacity(128);
    box->setHighlighted(true);
    box->setSwallowTouches(false);
    box->setTitleText("10");
    box->getTitleLabel()->enableOutline(engine::Color4B::black(), 1);
    Text* count = Text::create("x3", "", 20);
    count->setName("count1");
    count->setTextColor(engine::Color4B(0, 255, 0, 255));
    count->setPosition(60, 10);
    box->addChild(count, 2);
    engine::Sprite* mark = engine::Sprite::create("res/images/check.png");
    mark->setName("mark");
    mark->setFlippedX(true);
    box->addChild(mark);
    int clicks = 0;
    // Counts clicks through the original's handler. It must stay at zero when the copy is tapped.
    box->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });

    // The cast checks that the clone has the same class, not just the same look. The copy has no
    // parent, so the caller must add it to the stage.
    auto* copy = dynamic_cast<Button*>(box->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    const testsupport::NodeState a = testsupport::describe(box);
    const testsupport::NodeState b = testsupport::describe(copy);
    EXPECT_EQ(b.name, "checkBox0");
    EXPECT_EQ(b.tag, 12);
    EXPECT_EQ(b.position, a.position);
    // The content size is the picture's own; the scale of 1.5 is carried separately and does not
    // turn it into 120 by 60.
    EXPECT_EQ(b.contentSize, Size(80, 40));
    EXPECT_EQ(b.scaleX, 1.5f);
    EXPECT_EQ(b.opacity, 128);
    EXPECT_EQ(b.texture, picture_);
    EXPECT_EQ(b.title, "10");
    EXPECT_TRUE(b.highlighted);
    EXPECT_FALSE(copy->isSwallowTouches());
    EXPECT_EQ(copy->getTitleLabel()->getOutlineSize(), 1);

    // The title label is the button's own, not cloned as a child; the other children are.
    ASSERT_EQ(copy->getChildrenCount(), 3u);
    // The three children are the title label, "count1" and "mark". A fourth would mean that the
    // label had been cloned on top of the one the new button makes for itself.
    auto* countCopy = dynamic_cast<Text*>(copy->getChildByName("count1"));
    ASSERT_NE(countCopy, nullptr);
    EXPECT_NE(countCopy, count);
    EXPECT_EQ(countCopy->getString(), "x3");
    EXPECT_EQ(countCopy->getTextColor(), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(countCopy->getLocalZOrder(), 2);
    auto* markCopy = dynamic_cast<engine::Sprite*>(copy->getChildByName("mark"));
    ASSERT_NE(markCopy, nullptr);
    EXPECT_EQ(markCopy->getTexturePath(), picture_);
    EXPECT_TRUE(markCopy->isFlippedX());

    // Handlers are set again by the caller; the copy changes alone.
    scene_->addChild(copy);
    // The copy starts at the original's position. Moving it away lets the tap land on the copy
    // alone; if it hit the original, clicks would become 1.
    copy->setPosition(800, 500);
    copy->setHighlighted(false);
    // The tap has to succeed first, otherwise zero clicks would prove nothing about the handler.
    ASSERT_TRUE(testsupport::tap(copy));
    EXPECT_EQ(clicks, 0);
    countCopy->setString("x4");
    EXPECT_EQ(count->getString(), "x3");
    // Every class in this tree can be copied as itself, so nothing is logged, unlike the
    // plain-node case in the last test.
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(CloneTest, AScrollViewCloneHasItsOwnInnerContainerWithTheContent) {
    auto* view = engine::ui::ListView::create();
    scene_->addChild(view);
    view->setName("n0");
    view->setContentSize(Size(300, 200));
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setInnerContainerSize(Size(900, 200));
    // The content is 900 wide in a view of 300, which leaves 600 to scroll. Half of that puts the
    // inner container at x = -300, the position expected of both the original and the clone.
    view->jumpToPercentHorizontal(50);
    for (int i = 0; i < 3; ++i) {
        auto* bar = engine::ui::LoadingBar::create("res/images/check.png", 20.0f * i);
        bar->setName("row" + std::to_string(i));
        bar->setPosition(300.0f * i, 0);
        // Children added to the view end up in its inner container, and the view's child count and
        // lookup by name refer to them there.
        view->addChild(bar);
    }

    auto* copy = dynamic_cast<engine::ui::ListView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    // A shared container would make the two views scroll together and own the same rows.
    EXPECT_NE(copy->getInnerContainer(), view->getInnerContainer());
    EXPECT_EQ(copy->getDirection(), ScrollView::Direction::Horizontal);
    EXPECT_TRUE(copy->isClippingEnabled());
    EXPECT_EQ(copy->getInnerContainerSize(), Size(900, 200));
    EXPECT_EQ(copy->getInnerContainerPosition(), Vec2(-300, 0));
    ASSERT_EQ(copy->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Node* row = copy->getChildByName("row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        // The rows must hang under the copy's container, with their positions 0, 300 and 600 and
        // percentages 0, 20 and 40 unchanged.
        EXPECT_EQ(row->getParent(), copy->getInnerContainer());
        EXPECT_EQ(row->getPosition(), Vec2(300.0f * i, 0));
        EXPECT_EQ(dynamic_cast<engine::ui::LoadingBar*>(row)->getPercent(), 20.0f * i);
    }
    // Scrolling the copy back to the start must leave the original at -300.
    copy->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-300, 0));
}

TEST_F(CloneTest, ANodeOfAKindWithoutACopyIsCopiedAsAPlainNode) {
    // A local class that adds nothing to Node, so cloning has no matching kind to create for it.
    class Special : public engine::Node {};
    auto* panel = engine::ui::Layout::create();
    panel->setClippingEnabled(true);
    auto* special = new Special();
    engine::finishCreate(special, special->init());
    special->setName("special");
    special->setPosition(5, 6);
    special->addChild(engine::Label::createWithSystemFont("inside", "", 10));
    panel->addChild(special);

    auto* copy = dynamic_cast<engine::ui::Layout*>(panel->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isClippingEnabled());
    engine::Node* plain = copy->getChildByName("special");
    ASSERT_NE(plain, nullptr);
    // The class is lost, but name, position and children survive. The label inside is still copied
    // as a Label; it has no name, so it is fetched by index.
    EXPECT_EQ(testsupport::className(plain), "Node");
    EXPECT_EQ(plain->getPosition(), Vec2(5, 6));
    ASSERT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(plain->getChildren()[0])->getString(), "inside");
    // The loss of the class is reported in the log with the node's name.
    EXPECT_TRUE(engine::Log::contains("\"special\" is of a kind that is copied as a plain node"));
}

}  // namespace
