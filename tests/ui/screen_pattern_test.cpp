// The pieces every later screen copies: the table of screen creators with its stand-ins, the
// typed widget lookup and the lazily built list, with the harness's list checks.
#include <gtest/gtest.h>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"
#include "ui/LazyList.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/StandInScreen.h"
#include "ui/TextFormat.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace {

using testsupport::Key;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

constexpr const char* kListLayout = "res/uis/TestLazyList.csb";
constexpr const char* kRowLayout = "res/uis/ctrls/TestLazyRow.csb";
constexpr float kRowHeight = 100;

// A list screen built the way docs/screens.md shows: rows queued in onInit, built as they come
// into view, each row's button registered into the list's focus state.
class LazyListMenu : public tq::MenuCommon {
public:
    bool onInit() override {
        loadCSB(kListLayout);
        list = tq::seek<engine::ui::ScrollView>(getRootNode(), "list");
        if (!list) return false;
        const int count = 12;
        list->setInnerContainerSize(engine::Size(600, kRowHeight * count));
        rows.bind(
            list, [this](const tq::JiLvinfo& row) { buildRow(row); }, kRowHeight);
        for (int i = 0; i < count; ++i) rows.add(tq::JiLvinfo{0, kRowHeight * (count - 1 - i), i, 0, 0});
        rows.update();
        if (follow) keyState.scrollView = list;
        keyState.initex(this, engine::Vec2(100, 0));
        return true;
    }
    void onUpdate(float dt) override {
        tq::MenuCommon::onUpdate(dt);
        rows.update();
    }
    void buildRow(const tq::JiLvinfo& row) {
        engine::Node* node = engine::LayoutLoader::createNode(kRowLayout);
        node->setPosition(engine::Vec2(row.x, row.y));
        list->addChild(node);
        tq::seek<engine::ui::Text>(node, "name")->setString("row " + std::to_string(row.index));
        keyState.registersimplebutton(("row" + std::to_string(row.index)).c_str(),
                                      tq::seek<engine::ui::Button>(node, "btnRow"), engine::Vec2(100, 0));
        ++built[row.index];
    }
    // The list follows the focus (which stays on the first row unless a key moves it).
    bool follow = true;
    engine::ui::ScrollView* list = nullptr;
    tq::LazyList rows;
    keyControl_MenuSigninReward keyState;
    std::map<int, int> built;
};

class ScreenPatternTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testsupport::writeLayout(roots(), kListLayout,
                                 LayoutFile(LayoutNode::panel("root").size(1364, 768).children(
                                     {LayoutNode::scrollView("list").position(382, 134).size(600, 500)})));
        testsupport::writeLayout(
            roots(), kRowLayout,
            LayoutFile(LayoutNode::panel("row")
                           .size(600, kRowHeight)
                           .children({LayoutNode::text("name", "").position(200, 50),
                                      LayoutNode::button("btnRow").position(500, 50).size(120, 60)})));
    }
};

TEST_F(ScreenPatternTest, LazyListBuildsEachRowOnceAsItComesIntoView) {
    auto* menu = open<LazyListMenu>([](LazyListMenu* m) { m->follow = false; });
    // The five rows in the view of 500 and one more below it.
    EXPECT_EQ(menu->built.size(), 6u);
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) ys.push_back(kRowHeight * (11 - i));
    testsupport::expectLazyList(menu->list, kRowLayout, ys, engine::Size(600, 1200));
    for (const auto& entry : menu->built) EXPECT_EQ(entry.second, 1) << "row " << entry.first;
    EXPECT_TRUE(menu->rows.pending().empty());
}

// A still frame looks at no pending row, so whatever changes the band's answer without a
// scroll must make the next frame look again: a row queued, a row moved.
TEST_F(ScreenPatternTest, ALazyListBuildsWhatComesIntoItsBandWithoutAScroll) {
    auto* menu = open<LazyListMenu>([](LazyListMenu* m) { m->follow = false; });
    ASSERT_EQ(menu->built.size(), 6u);
    frame();
    // Queued into the view while nothing moves.
    menu->rows.add(tq::JiLvinfo{0, kRowHeight * 11, 100, 0, 0});
    frame();
    EXPECT_EQ(menu->built.count(100), 1u) << "a row queued into the view is built by the next frame";
    // A pending row moved into the view.
    ASSERT_FALSE(menu->rows.pending().empty());
    const int moved = menu->rows.pending().front().index;
    menu->rows.pendingRows().front().y = kRowHeight * 10;
    frame();
    EXPECT_EQ(menu->built.count(moved), 1u) << "a pending row moved into the view is built";
    EXPECT_EQ(menu->built.size(), 8u);
    // And a scroll to the bottom builds the rest, each row once.
    menu->list->jumpToBottom();
    frame();
    EXPECT_EQ(menu->built.size(), 13u);
    EXPECT_TRUE(menu->rows.pending().empty());
    for (const auto& entry : menu->built) EXPECT_EQ(entry.second, 1) << "row " << entry.first;
}

TEST_F(ScreenPatternTest, LazyRowsTakeTheFocusInListOrder) {
    open<LazyListMenu>();
    EXPECT_EQ(focusName(), "row0");
    testsupport::expectFocusOrder([this](Key key) { press(key); }, [this] { return focusName(); },
                                  {Key::Down, Key::Down, Key::Up}, {"row1", "row2", "row1"});
}

TEST_F(ScreenPatternTest, UnregisteredScreenIsAStandInThatIsLoggedShownAndPoppedByBack) {
    // The VIP screen is built; without its creator the table makes its stand-in again.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuVIP);
    ASSERT_FALSE(tq::ScreenCreators::shared().has(tq::ScreenType::MenuVIP));
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuVIP));
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuVIP));
    EXPECT_FALSE(topIs(tq::ScreenType::MenuMain));
    EXPECT_EQ(top()->getName(), "MenuVIP");
    EXPECT_TRUE(logged("screen stand-in,,MenuVIP"));
    EXPECT_EQ(opened(), std::vector<tq::ScreenType>{tq::ScreenType::MenuVIP});
    press(Key::Back);
    EXPECT_EQ(top(), base());
}

// A screen of a later subsystem, registered in one line.
class RealVip : public tq::MenuCommon {};

TEST_F(ScreenPatternTest, RegisteredCreatorReplacesTheStandIn) {
    tq::ScreenCreators::shared().add<RealVip>(tq::ScreenType::MenuVIP);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuVIP));
    frame();
    EXPECT_NE(dynamic_cast<RealVip*>(top()), nullptr);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuVIP));
    EXPECT_FALSE(logged("screen stand-in"));
}

// A screen that fails its initialisation is deleted and nothing is shown.
class FailingScreen : public tq::MenuCommon {
public:
    bool onInit() override { return false; }
};

TEST_F(ScreenPatternTest, ScreenThatFailsToInitialiseIsNotShown) {
    tq::ScreenCreators::shared().add<FailingScreen>(tq::ScreenType::MenuShopDiamond);
    EXPECT_FALSE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuShopDiamond));
    tq::ConfirmDialog::confirm("t", "m", 30, nullptr, 0, 0);
    frame();
    pressDialogButton(30);
    frame();
    EXPECT_NE(dialog(), nullptr);
}

// A screen whose layout does not load is not set up, even when its own onInit goes on as if it
// were: the table's opener gets nothing and shows nothing, and the log names the file.
class ScreenWithItsLayout : public tq::MenuCommon {
public:
    bool onInit() override {
        loadCSB("res/uis/TestDamaged.csb");
        return true;
    }
};

TEST_F(ScreenPatternTest, AScreenWhoseLayoutDoesNotLoadIsNotSetUp) {
    tq::ScreenCreators::shared().add<ScreenWithItsLayout>(tq::ScreenType::MenuShopDiamond);
    const std::string cases[] = {"", "{\"root\": {\"type\": \"pan",
                                 std::string(300000, '[') + std::string(300000, ']')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        roots().putResource("res/uis/TestDamaged.csb", text);
        engine::Log::clearCaptured();
        QuorvelLib::Scene* before = top();
        EXPECT_EQ(tq::ScreenCreators::shared().make(tq::ScreenType::MenuShopDiamond), nullptr);
        EXPECT_FALSE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuShopDiamond));
        frame();
        EXPECT_EQ(top(), before);
        EXPECT_EQ(
            engine::Log::count("layout \"res/uis/TestDamaged.csb\" did not load: the screen is not set up"),
            2);
    }
    testsupport::writeLayout(roots(), "res/uis/TestDamaged.csb", LayoutFile(LayoutNode::panel("root")));
    EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuShopDiamond));
}

TEST_F(ScreenPatternTest, TypedLookupLogsAMissingNameOrKindAndGivesNull) {
    auto* menu = open<LazyListMenu>();
    EXPECT_EQ(tq::seek<engine::ui::Button>(menu->getRootNode(), "nope"), nullptr);
    EXPECT_TRUE(logged("missing node,,nope"));
    EXPECT_EQ(tq::seek<engine::ui::Button>(menu->getRootNode(), "list"), nullptr);
    EXPECT_TRUE(logged("missing node,,list (found, of another kind)"));
    engine::Log::clearCaptured();
    EXPECT_EQ(tq::seek<engine::ui::Button>(menu->getRootNode(), "maybe", tq::Seek::Optional), nullptr);
    EXPECT_FALSE(logged("missing node"));
    EXPECT_NE(tq::seek<engine::ui::ScrollView>(menu->getRootNode(), "list"), nullptr);
}

TEST_F(ScreenPatternTest, BandLabelsOfRewardKeys) {
    EXPECT_EQ(testsupport::bandLabels({1, 2, 3, 11, 51}),
              (std::vector<std::string>{tq::fillText(text(270), 1), tq::fillText(text(270), 2), "Ranks 3-10",
                                        "Ranks 11-50", tq::fillText(text(362), 51)}));
}

}  // namespace
