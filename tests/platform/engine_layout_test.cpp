// The layout loader: a fixture layout with nested widgets, tags and a timeline loads with
// every property, is searched by name depth-first and plays its animation; each kind's own
// fields; files found through the search paths; missing and malformed files give null and a
// log line; every load is recorded.
#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeState.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/Tap.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::LayoutLoader;
using engine::LayoutRecord;
using engine::Vec2;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// One name for writing, loading and looking up. The log lines and the load record quote it as
// given, so the expectations compare against this same string.
const char* const kMenu = "res/uis/MenuTest.csb";

// A screen layout: a full-window panel with a back button, a hidden loading panel holding a
// text, a row panel with tagged buttons, one of them named like a node deeper in the tree.
LayoutFile menuLayout() {
    // The order of the children is part of the fixture. "row" stands before the second "count", so
    // that a depth-first search meets the nested one first, and "loading" stands second in the
    // file although its z draws it last.
    LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
        LayoutNode::button("fanhui")
            .tag(3)
            .position(60, 700)
            .size(80, 60)
            .setText("normal", "res/images/back.png")
            .setText("title", "Back"),
        LayoutNode::panel("loading").visible(false).z(10).opacity(128).children(
            {LayoutNode::text("loadingHint", "Please wait").color(255, 200, 0)}),
        LayoutNode::panel("row")
            .position(100, 100)
            .anchor(0.5f, 0.5f)
            .scale(2, -1)
            .rotation(90)
            .set("cascadeOpacity", "false")
            .children({LayoutNode::button("btnGirl1").tag(0).children({LayoutNode::node("count")}),
                       LayoutNode::button("btnGirl2").tag(1)}),
        LayoutNode::node("count").tag(99),
    }));
    // The two animations share one frame axis and meet at frame 30. The end of "idle", frame 90,
    // is the duration that the timeline test expects.
    file.animation("fadein", 0, 30).animation("idle", 30, 90);
    // The track refers to its node by name, so renaming the row panel above without changing this
    // line would leave the track without a node, which the loader refuses.
    file.track("row", "opacity", {{0, "0"}, {30, "255"}});
    return file;
}

using LayoutTest = testsupport::ResourceTest;

// Loads the menu fixture without a stage and compares what the nodes hold with what the file says,
// including values the file leaves out and the kind of node supplies.
TEST_F(LayoutTest, AFixtureLayoutLoadsWithItsNestedWidgetsTagsAndProperties) {
    testsupport::writeLayout(roots(), kMenu, menuLayout());
    engine::Node* root = LayoutLoader::createNode(kMenu);
    ASSERT_NE(root, nullptr);

    const testsupport::NodeState back = testsupport::describe(root->getChildByName("fanhui"));
    EXPECT_EQ(back.kind, "Button");
    EXPECT_EQ(back.tag, 3);
    EXPECT_EQ(back.position, Vec2(60, 700));
    EXPECT_EQ(back.contentSize, engine::Size(80, 60));
    // The file gives the button no anchor, so this is the default of its kind. The panel checked
    // next has 0, 0 instead.
    EXPECT_EQ(back.anchor, Vec2(0.5f, 0.5f));

    const testsupport::NodeState loading = testsupport::describe(root->getChildByName("loading"));
    EXPECT_EQ(loading.kind, "Layout");
    EXPECT_FALSE(loading.visible);
    EXPECT_EQ(loading.localZOrder, 10);
    EXPECT_EQ(loading.opacity, 128);
    EXPECT_EQ(loading.anchor, Vec2(0, 0));
    // The panel is drawn last among its siblings because of its z.
    EXPECT_EQ(loading.childIndex, 3);

    const testsupport::NodeState row = testsupport::describe(root->getChildByName("row"));
    EXPECT_EQ(row.scaleX, 2.0f);
    EXPECT_EQ(row.scaleY, -1.0f);
    EXPECT_EQ(row.rotation, 90.0f);
    // Only opacity was switched off in the file. The colour flag beside it must keep its default,
    // which shows that the two are read separately.
    EXPECT_FALSE(row.cascadeOpacity);
    EXPECT_TRUE(row.cascadeColor);

    // The text sits inside the "loading" panel, so the search has to go below the direct children,
    // and a hidden parent does not hide it from the search.
    auto* hint = dynamic_cast<engine::ui::Text*>(engine::ui::findWidgetByName(root, "loadingHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), "Please wait");
    EXPECT_EQ(hint->getColor(), engine::Color3B(255, 200, 0));

    // Depth first in child order: the "count" inside the first row button comes before the
    // one at the top level.
    engine::Node* count = engine::ui::findNodeByName(root, "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getParent()->getName(), "btnGirl1");
    EXPECT_EQ(engine::ui::findWidgetByTag(root, 1)->getName(), "btnGirl2");
    // The node lies three levels below the root, yet the record still knows which layout it came
    // from.
    EXPECT_EQ(LayoutRecord::layoutOf(count), kMenu);
}

// The tree and the timeline are loaded by separate calls, and running the timeline on the root is
// what joins them. Only then can it be asked for its state through the node and resolve its track
// to a child.
TEST_F(LayoutTest, TheLayoutsTimelinePlaysANamedAnimationOnItsRoot) {
    testsupport::writeLayout(roots(), kMenu, menuLayout());
    engine::Scene* scene = startStage();
    engine::Node* root = LayoutLoader::createNode(kMenu);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    engine::Timeline* timeline = LayoutLoader::createTimeline(kMenu);
    ASSERT_NE(timeline, nullptr);
    // Has to come before the checks on the root and the track: the track's node is looked up in
    // the tree that the timeline runs on.
    root->runAction(timeline);
    ASSERT_TRUE(timeline->play("idle", true));
    testsupport::step();

    const testsupport::TimelineState state = testsupport::timelineOf(root);
    EXPECT_TRUE(state.present);
    EXPECT_EQ(state.source, kMenu);
    EXPECT_EQ(state.animation, "idle");
    EXPECT_TRUE(state.loop);
    EXPECT_TRUE(state.playing);
    // "idle" starts at frame 30, and one default step moves it on by 2 frames. The frame is
    // counted on the axis of the whole timeline, not from the start of the animation.
    EXPECT_EQ(state.frame, 32);
    EXPECT_EQ(timeline->getDuration(), 90);
    ASSERT_EQ(timeline->getTracks().size(), 1u);
    EXPECT_EQ(timeline->findTrackNode(0), root->getChildByName("row"));
}

TEST_F(LayoutTest, LoadedButtonsTakeRealTouches) {
    testsupport::writeLayout(roots(), kMenu, menuLayout());
    engine::Scene* scene = startStage();
    engine::Node* root = LayoutLoader::createNode(kMenu);
    // The tree joins the running scene before the tap, so the touch goes through the same dispatch
    // as in play instead of calling the listener directly.
    scene->addChild(root);
    auto* back = engine::ui::findWidgetByName(root, "fanhui");
    int ended = 0;
    // Counts only the end of a touch, so the other events of the same tap cannot raise the number.
    // One tap must give exactly one.
    back->addTouchEventListener([&ended](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) ++ended;
    });
    ASSERT_TRUE(testsupport::tap(back));
    EXPECT_EQ(ended, 1);
}

// Puts one widget of each tested kind into a single layout, loads it once and reads each special
// field back through the widget's own getters. The casts also prove the kind, since a wrong one
// gives null.
TEST_F(LayoutTest, EachKindReadsItsOwnFields) {
    LayoutFile file(LayoutNode::node("root").children({
        LayoutNode::button("b")
            .setText("normal", "n.png")
            .setText("pressed", "p.png")
            .setText("disabled", "d.png")
            .setText("title", "Go")
            .setText("titleFont", "fonts/a.ttf")
            .set("titleSize", "28")
            .set("titleColor", "[1, 2, 3]")
            .set("enabled", "false")
            .set("swallowTouches", "false"),
        LayoutNode::text("t", "hello")
            .setText("font", "fonts/b.ttf")
            .set("fontSize", "35")
            .set("textColor", "[10, 20, 30, 40]")
            .set("areaSize", "[550, 0]"),
        LayoutNode::loadingBar("bar", 150)
            .setText("image", "bar.png")
            .set("scale9", "true")
            .setText("direction", "right"),
        LayoutNode::scrollView("list")
            .size(300, 200)
            .setText("direction", "horizontal")
            .set("innerSize", "[900, 200]")
            .children({LayoutNode::button("rowButton")}),
        LayoutNode("textField", "field").setText("placeholder", "name").set("maxLength", "12"),
        // A slider's "ball" and "children" are looked up in one slot of its fields: both read.
        LayoutNode("slider", "slider")
            .set("percent", "40")
            .setText("ball", "ball.png")
            .children({LayoutNode::node("knobGlow")}),
        LayoutNode("textBMFont", "power").setText("fnt", "fonts/num.fnt").setText("text", "123"),
        LayoutNode("particle", "sparks").setText("file", "res/particles/a.plist").set("active", "true"),
        LayoutNode::imageView("pic", "res/images/pic.png").set("touchEnabled", "true"),
        LayoutNode("sprite", "shirt").setText("image", "res/images/shirt.png").set("flipX", "true"),
        LayoutNode("sprite", "sized").setText("image", "res/images/shirt.png").size(10, 10),
        LayoutNode::text("caption", "fixed").size(200, 40),
    }));
    // Only this picture is written, and it must exist before the load because the sprite without a
    // size of its own takes 40 × 30 from it. The other picture names in the layout are merely read
    // back as paths.
    picture("res/images/shirt.png", 40, 30);
    testsupport::writeLayout(roots(), kMenu, file);
    engine::Node* root = LayoutLoader::createNode(kMenu);
    ASSERT_NE(root, nullptr);

    auto* b = dynamic_cast<engine::ui::Button*>(root->getChildByName("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPressedTexturePath(), "p.png");
    // The button is disabled in the file, so the picture shown is the disabled one, although the
    // normal and pressed ones are set as well.
    EXPECT_EQ(b->getCurrentTexturePath(), "d.png");
    EXPECT_EQ(b->getTitleText(), "Go");
    EXPECT_EQ(b->getTitleFontName(), "fonts/a.ttf");
    EXPECT_EQ(b->getTitleFontSize(), 28.0f);
    EXPECT_EQ(b->getTitleColor(), engine::Color3B(1, 2, 3));
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->isSwallowTouches());
    // Being enabled and taking touches are separate flags: "enabled" is false in the file, and the
    // touch flag keeps its default.
    EXPECT_TRUE(b->isTouchEnabled());

    auto* t = dynamic_cast<engine::ui::Text*>(root->getChildByName("t"));
    EXPECT_EQ(t->getFontSize(), 35.0f);
    EXPECT_EQ(t->getTextColor(), engine::Color4B(10, 20, 30, 40));
    // A width of 550 with a height of 0 is kept as written; it means a fixed width with free
    // height.
    EXPECT_EQ(t->getTextAreaSize(), engine::Size(550, 0));

    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(root->getChildByName("bar"));
    // The file asks for 150 percent, and the bar limits it to 100.
    EXPECT_EQ(bar->getPercent(), 100.0f);
    EXPECT_TRUE(bar->isScale9Enabled());
    EXPECT_EQ(bar->getDirection(), engine::ui::LoadingBar::Direction::Right);

    auto* list = dynamic_cast<engine::ui::ScrollView*>(root->getChildByName("list"));
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::Horizontal);
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(900, 200));
    // Children listed under a scroll view end up in its inner container, so code that looks for
    // rows among the direct children would miss them.
    EXPECT_EQ(list->getInnerContainer()->getChildByName("rowButton")->getName(), "rowButton");

    EXPECT_EQ(dynamic_cast<engine::ui::TextField*>(root->getChildByName("field"))->getMaxLength(), 12);
    auto* slider = dynamic_cast<engine::ui::Slider*>(root->getChildByName("slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 40);
    EXPECT_EQ(slider->getBallTexturePath(), "ball.png");
    EXPECT_NE(slider->getChildByName("knobGlow"), nullptr);
    // No particle file is written for this test; the node is made all the same and can be found by
    // its name.
    EXPECT_NE(root->getChildByName("sparks"), nullptr);
    EXPECT_TRUE(engine::ui::findWidgetByName(root, "pic")->isTouchEnabled());

    // A picture gives a sprite its size; an explicit size in the layout wins over it, and over
    // a text's own size too.
    auto* shirt = dynamic_cast<engine::Sprite*>(root->getChildByName("shirt"));
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(shirt->getContentSize(), engine::Size(40, 30));
    EXPECT_TRUE(shirt->isFlippedX());
    // The picture would give 40 × 30 here too, so this shows that the explicit size is applied
    // over the one from the picture.
    EXPECT_EQ(root->getChildByName("sized")->getContentSize(), engine::Size(10, 10));
    EXPECT_EQ(root->getChildByName("caption")->getContentSize(), engine::Size(200, 40));
}

TEST_F(LayoutTest, LayoutsAreFoundThroughTheSearchPathsAndBuiltAnewEachTime) {
    // The order of the list decides: the writable cache is asked before the packaged resources.
    // The layout's name is appended to each entry, so the packaged copy lies under
    // "datas/res/res/uis/".
    engine::FileUtils::getInstance()->setSearchPaths({roots().writablePath() + "cache/", "datas/res"});
    roots().putResource(std::string("datas/res/") + kMenu, menuLayout().json());
    engine::Node* first = LayoutLoader::createNode(kMenu);
    engine::Node* second = LayoutLoader::createNode(kMenu);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each call must hand out its own tree, because a node can have only one parent and a screen
    // may change the nodes it was given.
    EXPECT_NE(first, second);
    EXPECT_NE(LayoutLoader::createTimeline(kMenu), LayoutLoader::createTimeline(kMenu));
    // Only the trees count as loads. The two timelines made just before leave the number at 2.
    EXPECT_EQ(LayoutRecord::loadCount(kMenu), 2);
    // The record holds the name that was asked for, not the full path the search ended at, so
    // lookups by name work wherever the file was found.
    EXPECT_EQ(LayoutRecord::originOf(second), kMenu);

    // A copy in the earlier search path wins.
    roots().putWritable(std::string("cache/") + kMenu, LayoutFile(LayoutNode::node("cached")).json());
    // The same name was already found and parsed from the packaged copy. Neither the remembered
    // path nor the parsed form may hide the new file.
    EXPECT_EQ(LayoutLoader::createNode(kMenu)->getName(), "cached");
}

TEST_F(LayoutTest, AFileIsParsedOnceForAllItsTreesAndTimelinesUntilItsBytesChange) {
    testsupport::writeLayout(roots(), kMenu, menuLayout());
    engine::Timeline* first = LayoutLoader::createTimeline(kMenu);
    engine::Node* tree = LayoutLoader::createNode(kMenu);
    engine::Node* again = LayoutLoader::createNode(kMenu);
    engine::Timeline* second = LayoutLoader::createTimeline(kMenu);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(tree, nullptr);
    // Two trees and two timelines have been made by now, in mixed order, so it does not matter
    // which of the two calls comes first.
    EXPECT_EQ(LayoutLoader::parseCount(), 1u);
    // New trees and new timelines, made from one parsed form.
    EXPECT_NE(tree, again);
    EXPECT_NE(first, second);
    // The timelines are separate objects over the same shared data. Changing that data through one
    // of them would change the other.
    EXPECT_EQ(first->getData(), second->getData());
    // Building a tree leaves the parsed form as it was: the second tree still gets its tag from
    // it.
    EXPECT_EQ(again->getChildByName("fanhui")->getTag(), 3);

    // Changed bytes under the same name are read anew.
    testsupport::writeLayout(roots(), kMenu,
                             LayoutFile(LayoutNode::panel("root").children({LayoutNode::node("new")})));
    EXPECT_NE(LayoutLoader::createNode(kMenu)->getChildByName("new"), nullptr);
    // The same name with other bytes adds one parse, so the form is matched by content and not by
    // name alone.
    EXPECT_EQ(LayoutLoader::parseCount(), 2u);

    // Text handed in directly is kept under its source name the same way.
    const std::string text = menuLayout().json();
    LayoutLoader::createNodeFromText(text, "menu");
    LayoutLoader::createTimelineFromText(text, "menu");
    // The node and the timeline from the same text share one parse, which takes the count from 2
    // to 3. The further timeline made below leaves it there.
    EXPECT_EQ(LayoutLoader::parseCount(), 3u);
    EXPECT_EQ(LayoutLoader::createTimelineFromText(text, "menu")->getSource(), "menu");
    EXPECT_EQ(LayoutLoader::parseCount(), 3u);
}

// Separates the two checks behind a cached form: whether the file has to be read again, which the
// file utilities decide, and whether it has to be parsed again, which its bytes decide.
TEST_F(LayoutTest, AParsedFileIsReadAgainOnlyAfterTheFileUtilitiesMayHaveSeenItChange) {
    const std::string full = testsupport::writeLayout(roots(), kMenu, menuLayout());
    ASSERT_NE(LayoutLoader::createNode(kMenu), nullptr);
    // Bytes changed behind the utilities' back, as nothing in the game does: the parsed form
    // serves without a read.
    {
        // Writing through a plain stream keeps the file utilities from noticing. The block closes
        // the stream, so the new bytes are on disk before the next load; otherwise the check below
        // could pass for the wrong reason.
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out << LayoutFile(LayoutNode::panel("root").children({LayoutNode::node("new")})).json();
    }
    // The old tree proves that the form came from memory, and the parse count of 1 proves that
    // nothing was parsed for it.
    EXPECT_EQ(LayoutLoader::createNode(kMenu)->getChildByName("new"), nullptr);
    EXPECT_EQ(LayoutLoader::parseCount(), 1u);
    // Once they say files may have changed, the file is read and its new bytes parsed.
    engine::FileUtils::getInstance()->forgetFoundPaths();
    // Forgetting the paths is enough to have the file looked up and read again; the cache of the
    // loader needs no call of its own.
    EXPECT_NE(LayoutLoader::createNode(kMenu)->getChildByName("new"), nullptr);
    EXPECT_EQ(LayoutLoader::parseCount(), 2u);
    // Read again with the same bytes, it is not parsed again.
    engine::FileUtils::getInstance()->forgetFoundPaths();
    EXPECT_NE(LayoutLoader::createNode(kMenu)->getChildByName("new"), nullptr);
    EXPECT_NE(LayoutLoader::createTimeline(kMenu), nullptr);
    // Both calls above came after a second forgetting, yet the count stays at 2 because the bytes
    // read are the ones already parsed.
    EXPECT_EQ(LayoutLoader::parseCount(), 2u);
    // A file that went is not served from memory.
    engine::FileUtils::getInstance()->removeFile(full);
    EXPECT_EQ(LayoutLoader::createNode(kMenu), nullptr);
    EXPECT_TRUE(engine::Log::contains("cannot find"));
}

TEST_F(LayoutTest, TheParsedFilesAndTheLoadRecordStayBounded) {
    // More than the 32 forms that the loader keeps, so the first eight have to go. These files are
    // tiny, which leaves the number of files as the limit at work here and not their bytes.
    const int files = 40;
    for (int i = 0; i < files; ++i) {
        testsupport::writeLayout(roots(), "res/uis/Row" + std::to_string(i) + ".csb",
                                 LayoutFile(LayoutNode::node("row" + std::to_string(i))));
        ASSERT_NE(LayoutLoader::createNode("res/uis/Row" + std::to_string(i) + ".csb"), nullptr);
    }
    EXPECT_EQ(LayoutLoader::cachedFileCount(), 32u);
    // The file used last is still known; the first one was let go and is read again.
    LayoutLoader::createNode("res/uis/Row39.csb");
    // Still 40, one for each file, so Row39 came from memory. Row0 was among those dropped, and
    // loading it makes 41.
    EXPECT_EQ(LayoutLoader::parseCount(), 40u);
    LayoutLoader::createNode("res/uis/Row0.csb");
    EXPECT_EQ(LayoutLoader::parseCount(), 41u);

    // Every list of the record keeps its latest entries and drops older ones in blocks.
    const size_t kept = LayoutRecord::kKeptEntries;
    // Three times the kept number, so that each list must drop entries on the way, whatever it
    // held before the loop.
    for (size_t i = 0; i < 3 * kept; ++i) {
        // One path for every load, while the failed and missing names carry their number. That
        // allows counting on the one list and checking which entries survived on the others.
        LayoutRecord::noteLoaded("res/uis/Busy.csb");
        LayoutRecord::noteFailed("res/uis/Gone" + std::to_string(i) + ".csb");
        LayoutRecord::noteMissing("name" + std::to_string(i), nullptr);
    }
    for (size_t size : {LayoutRecord::loadedPaths().size(), LayoutRecord::failedPaths().size(),
                        LayoutRecord::missingNames().size()}) {
        // Dropping in blocks means the length moves between one and two times the kept number. A
        // test for an exact length would depend on where in a block the loop happens to end.
        EXPECT_GE(size, kept);
        EXPECT_LE(size, 2 * kept);
    }
    EXPECT_EQ(LayoutRecord::failedPaths().back(), "res/uis/Gone" + std::to_string(3 * kept - 1) + ".csb");
    EXPECT_EQ(LayoutRecord::missingNames().back().name, "name" + std::to_string(3 * kept - 1));
    EXPECT_TRUE(LayoutRecord::wasMissing("name" + std::to_string(3 * kept - 1)));
    // The oldest entry has been dropped, so the record answers as if the name had never been
    // missed. A negative answer covers only the entries still kept.
    EXPECT_FALSE(LayoutRecord::wasMissing("name0"));
    // The count is taken over the entries still kept, not over all loads ever made. The 3 × kept
    // loads have pushed out the Row entries, so each remaining entry is a Busy one and both
    // numbers agree.
    EXPECT_EQ(static_cast<size_t>(LayoutRecord::loadCount("res/uis/Busy.csb")),
              LayoutRecord::loadedPaths().size());
}

// Screens visited long ago make room: the parsed forms stay within their byte budget, the files
// used last stay known, a tree made from a file whose form went keeps its widgets, and one file
// over the budget alone is still parsed only once.
TEST_F(LayoutTest, TheParsedFilesStayWithinTheirByteBudget) {
    const size_t budget = LayoutLoader::kCacheBudgetBytes;
    // Twelve files with an eighth of the budget each make one and a half budgets of text alone, so
    // some forms must be let go before the loop ends.
    const std::string words(budget / 8, 'w');
    const int files = 12;
    engine::Node* first = nullptr;
    for (int i = 0; i < files; ++i) {
        const std::string path = "res/uis/Big" + std::to_string(i) + ".csb";
        testsupport::writeLayout(roots(), path,
                                 LayoutFile(LayoutNode::panel("big").children(
                                     {LayoutNode::text("words" + std::to_string(i), words)})));
        engine::Node* tree = LayoutLoader::createNode(path);
        ASSERT_NE(tree, nullptr) << path;
        if (i == 0) {
            first = tree;
            // Holds the first tree for the check after its form has gone from the cache; the
            // release further down balances it.
            first->retain();
        }
        // Checked after each load and not only at the end, so the budget may not be exceeded for a
        // while either.
        EXPECT_LE(LayoutLoader::cachedBytes(), budget) << path;
    }
    EXPECT_GE(LayoutLoader::cachedFileCount(), 2u);
    // Fewer forms than files shows that some were dropped to keep the budget; the 32 file limit
    // cannot be the cause with only 12 files.
    EXPECT_LT(LayoutLoader::cachedFileCount(), size_t(files));
    EXPECT_EQ(LayoutLoader::parseCount(), size_t(files));
    LayoutLoader::createNode("res/uis/Big" + std::to_string(files - 1) + ".csb");
    EXPECT_EQ(LayoutLoader::parseCount(), size_t(files)) << "the file used last is still known";
    LayoutLoader::createNode("res/uis/Big0.csb");
    EXPECT_EQ(LayoutLoader::parseCount(), size_t(files) + 1) << "the oldest went and is read again";
    // The search runs in the tree from the very first load. Its text is complete, so the widgets
    // do not depend on the parsed form they were made from.
    auto* words0 = dynamic_cast<engine::ui::Text*>(engine::ui::findWidgetByName(first, "words0"));
    ASSERT_NE(words0, nullptr);
    EXPECT_EQ(words0->getString(), words);
    first->release();

    // The text alone uses up the whole budget, and the JSON around it takes the file over.
    const std::string huge(budget, 'h');
    testsupport::writeLayout(roots(), "res/uis/Huge.csb",
                             LayoutFile(LayoutNode::panel("huge").children({LayoutNode::text("all", huge)})));
    ASSERT_NE(LayoutLoader::createNode("res/uis/Huge.csb"), nullptr);
    ASSERT_NE(LayoutLoader::createNode("res/uis/Huge.csb"), nullptr);
    // The 12 first parses, Big0 read again and Huge once make 14. The second load of Huge came
    // from memory even though the form is over the budget.
    EXPECT_EQ(LayoutLoader::parseCount(), size_t(files) + 2);
    // The newest form stays even when it is too large by itself, and everything else makes room.
    // Without that exception such a file would be parsed again on each load.
    EXPECT_EQ(LayoutLoader::cachedFileCount(), 1u);
}

TEST_F(LayoutTest, AMissingLayoutGivesNullAndALogLine) {
    EXPECT_EQ(LayoutLoader::createNode("res/uis/Nothing.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createTimeline("res/uis/Nothing.csb"), nullptr);
    // The tree and the timeline each log their own failure, so nothing remembers the first miss
    // and silences the second.
    EXPECT_EQ(engine::Log::count("LayoutLoader: cannot find \"res/uis/Nothing.csb\""), 2);
    EXPECT_TRUE(LayoutRecord::loadedPaths().empty());
    // A timeline that fails is recorded like a tree that fails, unlike a successful load, where
    // only trees are counted.
    EXPECT_EQ(LayoutRecord::failedPaths().size(), 2u);
}

// One bad layout and the message it must give. The label names the case in failure output and
// takes no part in the check.
struct MalformedCase {
    const char* label;
    std::string text;
    // The end of the expected log line, after the prefix that names the file: the path to the
    // faulty place, a colon and the reason.
    const char* fault;
};

// The parameter interface is added to the existing fixture, so these cases have the same temporary
// roots and log capture as the plain tests.
class MalformedLayoutTest : public LayoutTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedLayoutTest, AMalformedLayoutGivesNullAndALogLineNamingTheFault) {
    const MalformedCase& c = GetParam();
    // Written as raw text, because the faults include broken JSON and misspelt fields.
    testsupport::writeLayoutText(roots(), kMenu, c.text);
    EXPECT_EQ(LayoutLoader::createNode(kMenu), nullptr) << c.label;
    // A fault anywhere refuses the whole file for both calls: a bad root gives no timeline, and a
    // bad timeline gives no tree.
    EXPECT_EQ(LayoutLoader::createTimeline(kMenu), nullptr) << c.label;
    const std::string prefix = std::string("LayoutLoader: \"") + kMenu + "\" is malformed: ";
    // Two, one from each call above, so a file that was already refused is reported again. On
    // failure the captured log is printed, which shows the message that came instead.
    EXPECT_EQ(engine::Log::count(prefix + c.fault), 2) << c.label << "\n"
                                                       << ::testing::PrintToString(engine::Log::captured());
    // A refused file must not appear among the loaded ones, or the record would claim a screen
    // that was never built.
    EXPECT_TRUE(LayoutRecord::loadedPaths().empty()) << c.label;
}

// Wraps the parts into a file text: a root of {} and a timeline of {"duration": 10} become
// {"root": {}, "timeline": {"duration": 10}}. An empty timeline leaves the field out. The parts
// are inserted unchecked, so a fault in them reaches the loader as written.
std::string withRoot(const std::string& root, const std::string& timeline = "") {
    return "{\"root\": " + root + (timeline.empty() ? "" : ", \"timeline\": " + timeline) + "}";
}

// The faults are paths with indexes from 0, so "root/children[1].size" is the second child. Offset
// 10 in the first case is the end of its ten characters. Keyframes must rise strictly, so 5 after
// 5 is refused, and the 20 in the last message is the latest animation end that the duration of 10
// does not cover.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayoutTest,
    ::testing::Values(
        MalformedCase{"not JSON", "{\"root\": {", "Missing a name for object member. at offset 10"},
        MalformedCase{"empty object", "{}", "file.root: missing"},
        MalformedCase{"unknown top-level field", "{\"root\": {}, \"extra\": 1}", "file.extra: unknown field"},
        MalformedCase{"unknown kind", withRoot("{\"type\": \"widgetX\"}"),
                      "root.type: unknown kind \"widgetX\""},
        MalformedCase{"misspelt field", withRoot("{\"postion\": [1, 2]}"), "root.postion: unknown field"},
        // "positon" falls in the slot of "position": neither hides the other.
        MalformedCase{"misspelt field where the field looks first", withRoot("{\"positon\": [1, 2]}"),
                      "root.positon: unknown field"},
        MalformedCase{"misspelt field beside the field",
                      withRoot("{\"position\": [1, 2], \"positon\": [3, 4]}"), "root.positon: unknown field"},
        MalformedCase{"field beside its misspelling, of the wrong type",
                      withRoot("{\"positon\": [3, 4], \"position\": 5}"),
                      "root.position: expected an array of 2 numbers"},
        MalformedCase{"field given twice", withRoot("{\"name\": \"a\", \"tag\": 1, \"name\": \"b\"}"),
                      "root.name: given twice"},
        MalformedCase{"widget field on a plain node", withRoot("{\"touchEnabled\": true}"),
                      "root.touchEnabled: unknown field"},
        MalformedCase{"wrong type deep down",
                      withRoot("{\"children\": [{}, {\"type\": \"button\", \"size\": [1]}]}"),
                      "root/children[1].size: expected an array of 2 numbers"},
        MalformedCase{"negative size", withRoot("{\"size\": [-1, 2]}"),
                      "root.size: a size cannot be negative"},
        MalformedCase{"opacity out of range", withRoot("{\"opacity\": 300}"),
                      "root.opacity: out of range 0 to 255"},
        MalformedCase{"bad colour", withRoot("{\"color\": [1, 2, 256]}"),
                      "root.color: colour parts are whole numbers from 0 to 255"},
        MalformedCase{"child not an object", withRoot("{\"children\": [3]}"),
                      "root/children[0]: expected an object"},
        MalformedCase{"animation without a name",
                      withRoot("{}", "{\"animations\": [{\"start\": 0, \"end\": 5}]}"),
                      "timeline.animations[0].name: missing"},
        MalformedCase{"animation ending before it starts",
                      withRoot("{}", "{\"animations\": [{\"name\": \"a\", \"start\": 5, \"end\": 4}]}"),
                      "timeline.animations[0].end: before the start"},
        MalformedCase{"animation given twice",
                      withRoot("{}",
                               "{\"animations\": [{\"name\": \"a\", \"start\": 0, \"end\": 4}, "
                               "{\"name\": \"a\", \"start\": 0, \"end\": 4}]}"),
                      "timeline.animations[1].name: \"a\" given twice"},
        MalformedCase{"track of a node the layout lacks",
                      withRoot("{\"name\": \"root\"}",
                               "{\"tracks\": [{\"node\": \"ghost\", \"property\": \"scale\"}]}"),
                      "timeline.tracks[0].node: no node named \"ghost\" in the layout"},
        MalformedCase{
            "unknown property",
            withRoot("{\"name\": \"root\"}", "{\"tracks\": [{\"node\": \"root\", \"property\": \"skew\"}]}"),
            "timeline.tracks[0].property: unknown value \"skew\""},
        MalformedCase{"keyframes out of order",
                      withRoot("{\"name\": \"root\"}",
                               "{\"tracks\": [{\"node\": \"root\", \"property\": \"visible\", \"frames\": "
                               "[{\"frame\": 5, \"value\": true}, {\"frame\": 5, \"value\": false}]}]}"),
                      "timeline.tracks[0].frames: frames must rise"},
        MalformedCase{"unknown keyframe curve",
                      withRoot("{\"name\": \"root\"}",
                               "{\"tracks\": [{\"node\": \"root\", \"property\": \"opacity\", \"frames\": "
                               "[{\"frame\": 0, \"value\": 3, \"ease\": \"bouncy\"}]}]}"),
                      "timeline.tracks[0].frames[0].ease: unknown value \"bouncy\""},
        MalformedCase{"keyframe value of the wrong type",
                      withRoot("{\"name\": \"root\"}",
                               "{\"tracks\": [{\"node\": \"root\", \"property\": \"position\", \"frames\": "
                               "[{\"frame\": 0, \"value\": 3}]}]}"),
                      "timeline.tracks[0].frames[0].value: expected an array of 2 numbers"},
        MalformedCase{
            "duration shorter than the animations",
            withRoot("{}",
                     "{\"duration\": 10, \"animations\": [{\"name\": \"a\", \"start\": 0, \"end\": 20}]}"),
            "timeline.duration: shorter than its animations and keyframes (20)"}));

TEST_F(LayoutTest, AnEmptyFileIsRefused) {
    testsupport::writeLayoutText(roots(), kMenu, "");
    EXPECT_EQ(LayoutLoader::createNode(kMenu), nullptr);
    // This refusal has its own message instead of the "is malformed" one, so a search of the log
    // for malformed layouts does not find it.
    EXPECT_TRUE(engine::Log::contains("LayoutLoader: \"res/uis/MenuTest.csb\" is empty or cannot be read"));
}

// A layout without a timeline is valid. The caller gets an object it can run and ask, and null is
// left for files that cannot be loaded.
TEST_F(LayoutTest, AFileWithoutATimelineGivesAnEmptyOne) {
    testsupport::writeLayout(roots(), kMenu, LayoutFile(LayoutNode::node("root")));
    engine::Timeline* timeline = LayoutLoader::createTimeline(kMenu);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->getAnimations().empty());
    EXPECT_EQ(timeline->getDuration(), 0);
    // Playing a name that is not there returns false and logs it, without failing in any other
    // way, so callers have to look at the result to notice.
    EXPECT_FALSE(timeline->play("fadein", false));
    EXPECT_TRUE(engine::Log::contains("no animation \"fadein\""));
}

TEST_F(LayoutTest, MissingNamesAreRecordedWithTheirLayout) {
    testsupport::writeLayout(roots(), kMenu, menuLayout());
    engine::Node* root = LayoutLoader::createNode(kMenu);
    // An optional lookup returns null without leaving a record, which is why "onHelp" is absent
    // from the list checked below.
    EXPECT_EQ(engine::ui::findWidgetByName(root, "onHelp", engine::ui::Lookup::Optional), nullptr);
    // The search starts at the row panel and not at the root. The record must still name the
    // layout that the panel was loaded from.
    EXPECT_EQ(engine::ui::findWidgetByName(root->getChildByName("row"), "btnGirl9"), nullptr);
    EXPECT_EQ(testsupport::missingLayoutNames(), std::vector<std::string>{"btnGirl9"});
    EXPECT_EQ(LayoutRecord::missingNames()[0].layout, kMenu);
    // Names the one recorded miss as expected, so the helper has nothing left to report.
    testsupport::expectNoMissingNames({"btnGirl9"});
}

}  // namespace
