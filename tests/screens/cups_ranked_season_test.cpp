// The ranked-season prototype: its hub, opened through the table of screen creators, and the
// pages its buttons open, each with its fixed content, its page counters and its remote; none
// of them sends a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/MenuPaiWeiSai_Main.h"
#include "screens/cups/MenuPaiWeiSai_PaiHangBang.h"
#include "screens/cups/MenuPaiWeiSai_TingShang.h"
#include "screens/cups/MenuPaiWeiSai_ZhanJi.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;
using tq::ScreenType;

// Walks the ranked-season screens with taps and remote keys and reads back the labels, pictures,
// row places, focus and click sounds. openHub pushes the hub through the screen creators;
// openFromHub goes one step further and keeps the hub in a member, so that a test can check that
// closing a page returns to it. Rows are compared from the top down through rowsIn, and clicks as
// a difference from a count taken before the press. A screen has to be the running one, not merely
// the top one, before it is used.
constexpr const char* kClick = "res/sounds/Menu_click.mp3";

class RankedSeasonTest : public testsupport::ScreenTest {
protected:
    // Returns null when the top scene is of another type. The check is an EXPECT because gtest's
    // ASSERT returns without a value and so needs a void function; callers check the pointer
    // themselves.
    tq::MenuPaiWeiSai_Main* openHub() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuPaiWeiSai_Main));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuPaiWeiSai_Main*>(top());
    }

    // The page the hub's button opens, running.
    template <class T>
    T* openFromHub(const char* button) {
        // The hub is remembered before the tap, since the wait below tells the new page from it.
        hub = openHub();
        EXPECT_NE(hub, nullptr);
        EXPECT_TRUE(tap(button));
        // A new scene can be on top before it is the running one, so the wait asks for both.
        EXPECT_TRUE(stepUntil([&] { return top() != hub && running() == top(); }));
        frame();
        return dynamic_cast<T*>(top());
    }

    // The children of a list's inner container (or of a plain node) named as the row layout's root,
    // lowest y last.
    std::vector<engine::Node*> rowsIn(const std::string& list, const std::string& rowName) {
        // Scroll views keep their rows in an inner container, plain nodes hold them directly. An
        // unknown list gives an empty vector, so a caller sees a wrong count instead of a crash.
        engine::Node* holder = find(list);
        if (auto* view = dynamic_cast<engine::ui::ScrollView*>(holder)) holder = view->getInnerContainer();
        std::vector<engine::Node*> rows;
        if (!holder) return rows;
        for (engine::Node* child : holder->getChildren()) {
            if (child->getName() == rowName) rows.push_back(child);
        }
        // y grows upwards, so the descending sort puts the top row at index 0; rows at equal
        // heights keep their child order.
        std::stable_sort(rows.begin(), rows.end(), [](engine::Node* a, engine::Node* b) {
            return a->getPositionY() > b->getPositionY();
        });
        return rows;
    }

    static std::vector<float> ys(const std::vector<engine::Node*>& rows) {
        std::vector<float> places;
        for (engine::Node* row : rows) places.push_back(row->getPositionY());
        return places;
    }

    // The picture a sprite shows, as the game names it ("res/images/...").
    std::string pictureOn(const std::string& name, engine::Node* root) {
        auto* sprite = dynamic_cast<engine::Sprite*>(find(name, root));
        if (!sprite) return "<no sprite>";
        const std::string path = sprite->getTexturePath();
        // Cuts off the folders of the machine: ".../datas/res/images/a.png" becomes
        // "res/images/a.png", the + 1 dropping the slash. The last "/res/" counts, as an earlier
        // folder may have the same name. A path without one is returned whole, so a failed
        // comparison shows it.
        const size_t res = path.rfind("/res/");
        return res == std::string::npos ? path : path.substr(res + 1);
    }

    size_t clicks() const {
        const auto played = sounds();
        // A total of the clicks played so far; the tests compare two such totals and do not rely
        // on one alone.
        return size_t(std::count(played.begin(), played.end(), kClick));
    }

    // Leaves the packaged resources but the rules file in the search paths: a folder of links to
    // every packaged "res/..." entry, with the texts' folder linked file by file without it.
    void hideRulesFile() {
        namespace fs = std::filesystem;
        // Search paths can add folders but not leave out a single file, which is why the packaged
        // tree is mirrored with links. create_symlink throws when the link is there already, so
        // this can run only once per base folder.
        const std::string packaged = testsupport::packagedResourceRoot();
        const fs::path mirror = fs::path(roots().base()) / "without-rules";
        fs::create_directories(mirror / "res" / "texts");
        for (const auto& entry : fs::directory_iterator(packaged + "/datas/res")) {
            // Linking "texts" as a whole would bring yonghu.txt back, so it is a real folder here,
            // filled by the next loop.
            if (entry.path().filename() != "texts")
                fs::create_symlink(entry.path(), mirror / "res" / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(packaged + "/datas/res/texts")) {
            if (entry.path().filename() != "yonghu.txt")
                fs::create_symlink(entry.path(), mirror / "res" / "texts" / entry.path().filename());
        }
        // The blank case writes its file to the resource root, which is searched first; left
        // there, it would be found again. Removing a file that does not exist is no error.
        fs::remove(roots().resourceRoot() + "/res/texts/yonghu.txt");
        // The last path is the res folder itself: the name "res/texts/yonghu.txt" is looked up
        // there as "datas/res/res/texts/yonghu.txt", so it does not lead back to the packaged
        // rules.
        engine::FileUtils::getInstance()->setSearchPaths(
            {roots().resourceRoot(), mirror.string(), packaged + "/datas/res"});
    }

    // Set by openFromHub only; a test that calls openHub itself finds null here.
    tq::MenuPaiWeiSai_Main* hub = nullptr;
};

TEST_F(RankedSeasonTest, TheHubShowsTheRulesItsDivisionAndTheTopFiveAndSendsNothing) {
    std::ifstream file(engine::FileUtils::getInstance()->fullPathForFilename("res/texts/yonghu.txt"));
    std::stringstream rules;
    rules << file.rdbuf();
    // With blank rules an empty label would pass the comparison below, so the text must hold
    // something.
    ASSERT_FALSE(QuorvelLib::Trim(rules.str()).empty());

    auto* screen = openHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("guize_txt"), QuorvelLib::Trim(rules.str()));
    auto* label = find("guize_txt");
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find("guize"));
    ASSERT_NE(view, nullptr);
    const engine::Size inner = view->getInnerContainerSize();
    // The inner height is the label's plus 20, but no less than the view's: in a view of 300, a
    // label of 500 gives 520 and one of 100 gives 300. The label then sits at half that height.
    EXPECT_FLOAT_EQ(inner.height,
                    std::max(view->getContentSize().height, label->getContentSize().height + 20));
    EXPECT_FLOAT_EQ(label->getPositionY(), inner.height / 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, tq::MenuPaiWeiSai_Main::kRulesWidth);

    ASSERT_NE(screen->getExperienceRing(), nullptr);
    EXPECT_FLOAT_EQ(screen->getExperienceRing()->getPercentage(), 30);
    EXPECT_EQ(screen->getExperienceRing()->getParent(), find("jindu"));
    EXPECT_TRUE(seenText("30"));
    EXPECT_EQ(pictureOn("curduanwei", nullptr), "res/images/PaiWeiSai/dwtb1.png");
    EXPECT_EQ(pictureOn("duanwei", nullptr), "res/images/PaiWeiSai/dwdi1.png");
    EXPECT_EQ(pictureOn("duanweismall", nullptr), "res/images/PaiWeiSai/dw_1.png");
    engine::Node* mine = find("mine");
    EXPECT_EQ(textOf("paiming", mine), "0");
    EXPECT_EQ(textOf("playerpaiming", mine), "0%");
    EXPECT_EQ(pictureOn("mineduanwei", mine), "res/images/PaiWeiSai/dwtb1.png");

    const auto rows = rowsIn("paihangbang", "paiHangSmallRow");
    ASSERT_EQ(rows.size(), 5u);
    // Five rows, 52 apart from 204 down. Floats hold these whole numbers exactly, so a plain == is
    // enough.
    EXPECT_EQ(ys(rows), (std::vector<float>{204, 152, 100, 48, -4}));
    for (int rank = 1; rank <= 5; ++rank) {
        SCOPED_TRACE(rank);
        engine::Node* row = rows[size_t(rank - 1)];
        // The first three ranks hide the label and differ by their background picture, paihang_1
        // to paihang_3; ranks 4 and 5 show their number as text.
        EXPECT_EQ(shown("paiming", row), rank > 3);
        if (rank <= 3) {
            EXPECT_EQ(pictureOn("bg", row), "res/images/PaiWeiSai/paihang_" + std::to_string(rank) + ".png");
        } else {
            EXPECT_EQ(textOf("paiming", row), std::to_string(rank));
            EXPECT_TRUE(seen(find("paiming", row)));
        }
        EXPECT_EQ(pictureOn("icon", row), "res/images/PaiWeiSai/dwtb2.png");
        EXPECT_TRUE(seen(find("playername", row)));
        EXPECT_EQ(textOf("shenglv", row), "0%");
    }
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("ranked-season-hub");

    // Matchmaking only clicks.
    const size_t before = clicks();
    EXPECT_TRUE(tap("BtnStartPiPei"));
    frame();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(clicks(), before + 1);
    settle();
    EXPECT_TRUE(server().sent().empty());
}

TEST_F(RankedSeasonTest, AMissingOrBlankRulesFileLeavesTheRulesEmpty) {
    const std::string path = roots().resourceRoot() + "/res/texts/yonghu.txt";
    // The cast gives both elements of the braced list one type; a bare nullptr beside a string
    // literal would stop the deduction. Null stands for no file at all.
    for (const char* content : {" \r\n\t \n", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(content ? "blank" : "missing");
        if (content) {
            std::filesystem::create_directories(roots().resourceRoot() + "/res/texts");
            // The stream is a temporary, closed at the end of the statement, so the text is
            // written out before the hub opens.
            std::ofstream(path) << content;
        } else {
            hideRulesFile();
        }
        ASSERT_NE(openHub(), nullptr);
        EXPECT_EQ(textOf("guize_txt"), "");
        auto* view = dynamic_cast<engine::ui::ScrollView*>(find("guize"));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(
            view->getInnerContainerSize().height,
            std::max(view->getContentSize().height, find("guize_txt")->getContentSize().height + 20));
        // A blank file is found and trimmed to nothing without a message; only a file that cannot
        // be found is logged.
        EXPECT_EQ(logged("ranked season rules missing"), content == nullptr);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(RankedSeasonTest, TheHubsButtonsOpenTheSeasonsPagesAndTheLineUpAndBackReturns) {
    // The clicks: the button's, and the injuries page's own for the tab it chooses.
    const struct {
        const char* button;
        // The lambdas that return a cast pointer rely on std::function turning it into bool, so a
        // page of the wrong type counts as false.
        std::function<bool(QuorvelLib::Scene*)> opened;
        size_t clicks;
    } cases[] = {
        {"Btnbangdan", [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuPaiWeiSai_PaiHangBang*>(s); },
         1},
        {"BtnTingShang", [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuPaiWeiSai_TingShang*>(s); },
         2},
        {"BtnZhanJi", [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuPaiWeiSai_ZhanJi*>(s); }, 1},
        {"BtnMingRenTang",
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuPaiWeiSai_MingRenTang*>(s); }, 1},
        {"BtnRongYu", [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuPaiWeiSai_RongYu*>(s); }, 1},
        {"BtnZhenRong", [this](QuorvelLib::Scene*) { return topIs(ScreenType::MenuFormation); }, 1},
    };
    auto* screen = openHub();
    ASSERT_NE(screen, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const size_t before = clicks();
        ASSERT_TRUE(tap(c.button));
        ASSERT_TRUE(stepUntil([&] { return top() != screen && running() == top(); }));
        EXPECT_TRUE(c.opened(top()));
        // Checked before Back is pressed, so a sound made on leaving cannot enter the count; the
        // next case takes a new starting total.
        EXPECT_EQ(clicks(), before + c.clicks);
        settle();
        // The pages leave with Back; the line-up's own Back asks about this club's empty line-up, so
        // it is closed from the stack.
        if (std::string(c.button) == "BtnZhenRong") {
            QuorvelLib::Director::popScene();
        } else {
            press(Key::Back);
        }
        ASSERT_TRUE(stepUntil([&] { return running() == screen; }));
    }
}

TEST_F(RankedSeasonTest, TheRemoteWalksTheHubsButtonsAndOpensTheRanking) {
    auto* screen = openHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusedNode(), find("Btnbangdan"));
    EXPECT_TRUE(seen(focusedNode()));
    // Down to the row of page buttons, then along it.
    press(Key::Down);
    // Seven names are gathered, the landing place and six steps. The check asks only that each of
    // the five buttons occurs, so their order and any repeats do not matter.
    std::vector<std::string> along{focusedNode()->getName()};
    for (int i = 0; i < 6; ++i) {
        press(Key::Left);
        along.push_back(focusedNode()->getName());
    }
    for (const char* name : {"BtnZhenRong", "BtnTingShang", "BtnZhanJi", "BtnMingRenTang", "BtnRongYu"}) {
        EXPECT_NE(std::find(along.begin(), along.end(), name), along.end()) << name;
    }
    press(Key::Up);
    EXPECT_EQ(focusedNode(), find("Btnbangdan"));
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuPaiWeiSai_PaiHangBang*>(running()); }));
}

TEST_F(RankedSeasonTest, TheRankingPagesOnlyItsCounterOverItsSevenRows) {
    auto* page = openFromHub<tq::MenuPaiWeiSai_PaiHangBang>("Btnbangdan");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->pendingRows().empty());
    const auto rows = rowsIn("grid", "paiHangRow");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(ys(rows), (std::vector<float>{307, 255, 203, 151, 99, 47, -5}));
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        engine::Node* row = rows[size_t(r)];
        // r counts from 0, so rows 0 to 2 use the pictures paihangda1 to paihangda3, and the first
        // visible label, on row 3, reads 4.
        EXPECT_EQ(shown("paiming", row), r >= 3);
        if (r < 3) {
            EXPECT_EQ(pictureOn("bg", row),
                      "res/images/PaiWeiSai/paihangda" + std::to_string(r + 1) + ".png");
        } else {
            EXPECT_EQ(textOf("paiming", row), std::to_string(r + 1));
        }
        EXPECT_EQ(pictureOn("icon", row), "res/images/PaiWeiSai/dwtb3.png");
        EXPECT_TRUE(seen(find("playername", row)));
    }
    EXPECT_EQ(textOf("paiming", find("mine")), "0");
    picture("ranked-season-ranking");

    // The remote: close, previous, next in a row.
    EXPECT_EQ(focusedNode(), find("Btn_Guanbi"));
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnPrePage"));
    press(Key::Enter);
    EXPECT_EQ(textOf("curPage"), "1/8") << "no page before the first";
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnNextPage"));
    std::vector<std::string> counters;
    // Eight presses from 1/8: seven reach 8/8 and the eighth must change nothing.
    for (int i = 0; i < 8; ++i) {
        press(Key::Enter);
        counters.push_back(textOf("curPage"));
    }
    EXPECT_EQ(counters, (std::vector<std::string>{"2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "8/8", "8/8"}));
    EXPECT_TRUE(seenText("8/8"));
    // The same nodes are expected, not just equal content: paging does not rebuild them.
    EXPECT_EQ(rowsIn("grid", "paiHangRow"), rows) << "paging leaves the rows";
    press({Key::Left, Key::Enter});
    EXPECT_EQ(textOf("curPage"), "7/8");

    ASSERT_TRUE(tap("Btn_Guanbi"));
    ASSERT_TRUE(stepUntil([&] { return running() == hub; }));
}

TEST_F(RankedSeasonTest, TheHallOfFameShowsOnePageOfThreeRowsAtATime) {
    auto* page = openFromHub<tq::MenuPaiWeiSai_MingRenTang>("BtnMingRenTang");
    ASSERT_NE(page, nullptr);
    // Collected afresh on each call, top row first and name1 to name3 within it, because turning a
    // page changes the names.
    const auto names = [&] {
        std::vector<std::string> shownNames;
        for (engine::Node* row : rowsIn("grid", "mingRenRow")) {
            for (const char* name : {"name1", "name2", "name3"}) shownNames.push_back(textOf(name, row));
        }
        return shownNames;
    };
    // A page holds three rows of three names: pageNames(10) is Player 10 to Player 18.
    const auto pageNames = [](int first) {
        std::vector<std::string> expected;
        for (int n = first; n < first + 9; ++n) expected.push_back("Player " + std::to_string(n));
        return expected;
    };
    EXPECT_EQ(ys(rowsIn("grid", "mingRenRow")), (std::vector<float>{340, 170, 0}));
    EXPECT_EQ(names(), pageNames(1));
    EXPECT_TRUE(seenText("Player 5"));
    picture("ranked-season-hall-of-fame");
    EXPECT_EQ(focusedNode(), find("btnPrePage"));
    press(Key::Enter);
    EXPECT_EQ(page->getPageIndex(), 0);
    press(Key::Right);
    // The first name is the page index times 9 plus 1, so pages 1 and 2 begin at 10 and 19. The
    // repeated last step presses next on the last page, which stays.
    const struct {
        int page;
        int first;
    } steps[] = {{1, 10}, {2, 19}, {2, 19}};
    for (const auto& step : steps) {
        press(Key::Enter);
        EXPECT_EQ(page->getPageIndex(), step.page);
        EXPECT_EQ(names(), pageNames(step.first));
        EXPECT_EQ(ys(rowsIn("grid", "mingRenRow")), (std::vector<float>{340, 170, 0}));
    }
    press({Key::Left, Key::Enter});
    EXPECT_EQ(names(), pageNames(10));
}

TEST_F(RankedSeasonTest, TheHonoursShowEightCardsAndOnlyThePageButtonsThatLeadSomewhere) {
    auto* page = openFromHub<tq::MenuPaiWeiSai_RongYu>("BtnRongYu");
    ASSERT_NE(page, nullptr);
    // Places are taken in child order without sorting, so the cards must also follow each other
    // from left to right, upper row first: columns 280 apart, rows 250 apart.
    const auto cardPlaces = [&] {
        std::vector<std::pair<float, float>> places;
        for (engine::Node* card : find("grid")->getChildren())
            places.emplace_back(card->getPositionX(), card->getPositionY());
        return places;
    };
    const std::vector<std::pair<float, float>> expected = {{0, 240}, {280, 240}, {560, 240}, {840, 240},
                                                           {0, -10}, {280, -10}, {560, -10}, {840, -10}};
    EXPECT_EQ(cardPlaces(), expected);
    EXPECT_FALSE(shown("shangye"));
    EXPECT_TRUE(seen("xiaye"));
    EXPECT_EQ(focusedNode(), find("xiaye")) << "the focus leaves the hidden previous button";
    picture("ranked-season-honours");

    // Pages count from 1 here, not from 0 as in the hall of fame. There are three: previous hides
    // on page 1 and next on page 3, so the second and the fourth step take away the very button
    // just tapped.
    const struct {
        bool press;  // true: "xiaye", false: "shangye"
        int page;
        bool previous, next;
    } steps[] = {
        {true, 2, true, true}, {true, 3, true, false}, {false, 2, true, true}, {false, 1, false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        ASSERT_TRUE(tap(step.press ? "xiaye" : "shangye"));
        // A focused button that hides hands the focus on in the next frame.
        frame();
        frame();
        EXPECT_EQ(page->getPageIndex(), step.page);
        EXPECT_EQ(shown("shangye"), step.previous);
        EXPECT_EQ(shown("xiaye"), step.next);
        EXPECT_EQ(cardPlaces(), expected);
        EXPECT_TRUE(seen(focusedNode()));
    }
}

TEST_F(RankedSeasonTest, TheInjuriesPageListsThreeInjuredPlayersWhoseTreatmentOpensAndCloses) {
    auto* page = openFromHub<tq::MenuPaiWeiSai_TingShang>("BtnTingShang");
    ASSERT_NE(page, nullptr);
    const auto highlighted = [&] {
        std::vector<bool> tabs;
        for (const char* name : {"btn_shoushang", "btn_tingsai", "btn_huangpai"})
            tabs.push_back(dynamic_cast<engine::ui::Button*>(find(name))->isHighlighted());
        return tabs;
    };
    const auto grids = [&] { return std::vector<bool>{shown("grid0"), shown("grid1"), shown("grid2")}; };
    EXPECT_EQ(page->getCurrentTab(), 0);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(grids(), (std::vector<bool>{true, false, false}));
    // The counter reads 1/0 from the start; the tap on next and the change of tabs below must
    // leave it so.
    EXPECT_EQ(textOf("curPage"), "1/0");
    EXPECT_TRUE(page->pendingRows(0).empty());
    const auto rows = rowsIn("grid0", "shouShangRow");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ys(rows), (std::vector<float>{340, 170, 0}));
    for (engine::Node* row : rows) EXPECT_TRUE(seen(find("Btn_ZhiLiao", row)));
    picture("ranked-season-injuries");
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    ASSERT_TRUE(tap("btnNextPage"));
    EXPECT_EQ(textOf("curPage"), "1/0");

    // The other tabs show their own empty grid; the counter stays.
    const struct {
        const char* tab;
        int index;
    } tabs[] = {{"btn_tingsai", 1}, {"btn_huangpai", 2}, {"btn_shoushang", 0}};
    // The first tab comes last in the table, so that the injured players' grid is open again for
    // the remote's walk below.
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        ASSERT_TRUE(tap(t.tab));
        frame();
        EXPECT_EQ(page->getCurrentTab(), t.index);
        std::vector<bool> only(3, false);
        only[size_t(t.index)] = true;
        EXPECT_EQ(highlighted(), only);
        EXPECT_EQ(grids(), only);
        EXPECT_EQ(textOf("curPage"), "1/0");
        EXPECT_EQ(rowsIn("grid" + std::to_string(t.index), "shouShangRow").size(), t.index == 0 ? 3u : 0u);
        EXPECT_EQ(focusedNode(), find(t.tab));
    }

    // The remote reaches a treat button from the tabs; both buttons of the popup come back.
    for (Key close : {Key::Enter, Key::Right}) {
        // Two steps right along the tabs and one down lead from the first tab to the top row's
        // treat button. rows was collected before the tabs were switched, so the match also shows
        // that the row was kept.
        press({Key::Right, Key::Right, Key::Down});
        EXPECT_EQ(focusedNode(), find("Btn_ZhiLiao", rows[0]));
        press(Key::Enter);
        ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuPaiWeiSai_ZhiLiao*>(running()); }));
        frame();
        std::vector<std::string> counts;
        std::vector<float> xs;
        for (engine::Node* item :
             dynamic_cast<engine::ui::ScrollView*>(find("grid"))->getInnerContainer()->getChildren()) {
            counts.push_back(textOf("count", item));
            xs.push_back(item->getPositionX());
            EXPECT_EQ(find("icon", item)->getChildrenCount(), 1u);
        }
        // The items are read in child order: item i shows the count i and stands at 192 times i.
        EXPECT_EQ(counts, (std::vector<std::string>{"0", "1", "2", "3"}));
        EXPECT_EQ(xs, (std::vector<float>{0, 192, 384, 576}));
        EXPECT_TRUE(seenText("3"));
        picture("ranked-season-treatment");
        EXPECT_EQ(focusedNode(), find("quxiao"));
        // close doubles as a flag: Enter presses the focused "quxiao", Right first moves on to
        // "queding".
        if (close == Key::Right) press(Key::Right);
        EXPECT_EQ(focusedNode(), find(close == Key::Right ? "queding" : "quxiao"));
        press(Key::Enter);
        ASSERT_TRUE(stepUntil([&] { return running() == page; }));
        // Undoes the way in, so that the second pass starts from the first tab as well.
        press({Key::Up, Key::Left, Key::Left});
    }
    settle();
    EXPECT_TRUE(server().sent().empty());
}

TEST_F(RankedSeasonTest, TheMatchRecordShowsItsTotalsAndThreeMatchesWhoseButtonsOnlyClick) {
    auto* page = openFromHub<tq::MenuPaiWeiSai_ZhanJi>("BtnZhanJi");
    ASSERT_NE(page, nullptr);
    const char* totals[] = {"zongchangci", "huoshengchangci", "shibaichangci",
                            "shengl",      "zuigaoliansheng", "dangqianliansheng"};
    // The six totals are 1 to 6 in this order, so two swapped labels would show.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(textOf(totals[i]), std::to_string(i + 1)) << totals[i];
    const auto rows = rowsIn("grid", "zhanJiRow");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ys(rows), (std::vector<float>{282, 142, 2}));
    for (engine::Node* row : rows) {
        EXPECT_EQ(textOf("score", row), "1:1");
        EXPECT_EQ(textOf("result", row), "PK lost");
        EXPECT_EQ(textOf("jifen", row), "-10 points");
        for (const char* name : {"score", "result", "jifen"}) {
            const engine::Color4B colour = dynamic_cast<engine::ui::Text*>(find(name, row))->getTextColor();
            // The channels are bytes; compared as ints, a mismatch prints numbers instead of
            // characters.
            EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b, colour.a}),
                      (std::vector<int>{255, 0, 0, 255}))
                << name;
        }
        EXPECT_TRUE(seen(find("result", row)));
        EXPECT_TRUE(seen(find("one_avatar", row)));
        EXPECT_TRUE(seen(find("two_avatar", row)));
    }
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("ranked-season-record");

    // Up and Down walk the column: previous, the three replays, next; every press only clicks.
    EXPECT_EQ(focusedNode(), find("btnPrePage"));
    std::vector<engine::Node*> column{focusedNode()};
    for (int i = 0; i < 4; ++i) {
        press(Key::Down);
        column.push_back(focusedNode());
    }
    EXPECT_EQ(column, (std::vector<engine::Node*>{find("btnPrePage"), find("btnReplay", rows[0]),
                                                  find("btnReplay", rows[1]), find("btnReplay", rows[2]),
                                                  find("btnNextPage")}));
    // The focus is on the last control now, so the column is walked upwards. The limit of five Ups
    // ends the search when the focus is stuck, and the ASSERT then reports it.
    for (auto control = column.rbegin(); control != column.rend(); ++control) {
        for (int up = 0; up < 5 && focusedNode() != *control; ++up) press(Key::Up);
        ASSERT_EQ(focusedNode(), *control);
        const size_t before = clicks();
        press(Key::Enter);
        EXPECT_EQ(top(), page);
        EXPECT_EQ(clicks(), before + 1);
        // Both page buttons are among the controls, and still the index stays 0 and the rows
        // remain the same nodes.
        EXPECT_EQ(page->getPageIndex(), 0);
        EXPECT_EQ(rowsIn("grid", "zhanJiRow"), rows);
    }
    settle();
    EXPECT_TRUE(server().sent().empty());
}

}  // namespace
