// The main menu with the remote alone: the neighbour file's moves, hidden buttons passed over,
// the map scrolled to the focused map button, the pointer and the highlight animations.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;

class HubFocusTest : public HubTest {
protected:
    // The map's scroll position as the player sees it: 0 at its left end, 100 at its right.
    float mapPercent(tq::MenuMain* hub) { return hub->getMapView()->getScrolledPercentHorizontal(); }
    engine::Node* highlightOf(const std::string& button) {
        engine::Node* node = find(button);
        return node ? node->getChildByTag(tq::keyControl_gezi_MenuMain::kHighlightTag) : nullptr;
    }
    std::vector<std::string> shownHighlights(tq::MenuMain* hub) {
        std::vector<std::string> names;
        for (const auto& entry : hub->getKeyControl().getButtons()) {
            engine::Node* highlight =
                entry.second.node->getChildByTag(tq::keyControl_gezi_MenuMain::kHighlightTag);
            if (highlight && highlight->isVisible()) names.push_back(entry.second.name);
        }
        return names;
    }
    bool pointerShown(tq::MenuMain* hub) { return hub->getPointer() && hub->getPointer()->isVisible(); }
};

TEST_F(HubFocusTest, TheHubRegistersItsMapFirstAndStartsOnTheModeButton) {
    tq::MenuMain* hub = openHub();
    std::vector<std::string> names;
    for (const auto& entry : hub->getKeyControl().getButtons()) names.push_back(entry.second.name);
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 9),
        std::vector<std::string>(std::begin(tq::MenuMain::kMapButtons), std::end(tq::MenuMain::kMapButtons)));
    EXPECT_EQ(names[9], "btnMode");
    EXPECT_EQ(names.back(), "btnbigyueka");

    EXPECT_EQ(focusName(), "btnMode");
    EXPECT_FALSE(pointerShown(hub));
    EXPECT_EQ(shownHighlights(hub), std::vector<std::string>{"btnMode"});
    EXPECT_EQ(find("btnMode")->getParent()->getLocalZOrder(), tq::keyControl_gezi_MenuMain::kRaisedZOrder);
}

TEST_F(HubFocusTest, ThePointerShowsOnTheMapAndOnTheChatButtonOnlyAndHighlightsElsewhere) {
    selectServer("");
    tq::MenuMain* hub = openHub();
    find("chatbtn")->setVisible(true);
    struct Case {
        const char* button;
        bool pointer;
        std::vector<std::string> highlights;
    };
    const Case cases[] = {
        {"chatbtn", true, {}},           {"jixulucheng", true, {}},       {"btnTask", false, {"btnTask"}},
        {"jiatili", false, {"jiatili"}}, {"btnMode", false, {"btnMode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        hub->getKeyControl().setkeybyname(c.button);
        frame();
        EXPECT_EQ(focusName(), c.button);
        EXPECT_EQ(pointerShown(hub), c.pointer);
        EXPECT_EQ(shownHighlights(hub), c.highlights);
    }
    // A raised row sinks again when the focus leaves it.
    EXPECT_EQ(find("btnTask")->getParent()->getLocalZOrder(), tq::keyControl_gezi_MenuMain::kRaisedZOrder);
}

TEST_F(HubFocusTest, TheMapScrollsToTheFocusedMapButtonWithinItsRange) {
    tq::MenuMain* hub = openHub();
    std::vector<float> percents;
    for (const char* name : tq::MenuMain::kMapButtons) {
        hub->getKeyControl().setkeybyname(name);
        frame();
        frame();
        const float percent = mapPercent(hub);
        EXPECT_GE(percent, 0.0f) << name;
        EXPECT_LE(percent, 100.0f) << name;
        EXPECT_FLOAT_EQ(hub->getKeyControl().getMapScrollPercent() * -100.0f, percent) << name;
        percents.push_back(percent);
    }
    EXPECT_FLOAT_EQ(percents.front(), 0.0f) << "the leftmost button keeps the map at its left end";
    EXPECT_FLOAT_EQ(percents.back(), 100.0f) << "the rightmost one takes it to its right end";
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);

    // A middle button's pointer comes to the middle of the screen.
    hub->getKeyControl().setkeybyname("haoyoujiuba");
    frame();
    frame();
    EXPECT_NEAR(hub->getPointer()->getPositionX(), tq::keyControl_gezi_MenuMain::kMiddleX, 1.0f);

    // Leaving the map keeps it where it was.
    const float kept = mapPercent(hub);
    hub->getKeyControl().setkeybyname("btnStorage");
    wait(0.5);
    EXPECT_FLOAT_EQ(mapPercent(hub), kept);
}

TEST_F(HubFocusTest, AMapWithNoRoomToScrollStaysAtItsLeftEnd) {
    tq::MenuMain* hub = openHub();
    engine::ui::ScrollView* map = hub->getMapView();
    map->setInnerContainerSize(map->getContentSize());
    hub->getKeyControl().setkeybyname("zhishidajiangsai");
    frame();
    frame();
    EXPECT_FLOAT_EQ(hub->getKeyControl().getMapScrollPercent(), 0.0f);
    EXPECT_EQ(engine::Log::count("no room to scroll"), 1) << "logged once, not every frame";
}

TEST_F(HubFocusTest, ArrowsFollowTheNeighbourFileAndPassHiddenButtons) {
    selectServer("");  // no chat: the chat button is hidden
    clubsim::transport::getUserVals::structUserVals values;
    values.__set_OnlineRewardCanRecieveTime(-1);  // no online reward: its button is hidden
    tq::MenuMain* hub = openHub(values);
    struct Case {
        const char* from;
        Key key;
        const char* to;
    };
    const Case cases[] = {
        {"btnTask", Key::Right, "btnAchieve"},     // past the hidden online reward
        {"btnAchieve", Key::Left, "btnTask"},      // and back
        {"btnTask", Key::Left, "btnGradeLeague"},  // past the hidden chat button
        {"btnPvP", Key::Down, "btnMode"},          // past the hidden ranked button
        {"btnMode", Key::Right, "jifenshang"},
        {"btnMode", Key::Left, "btnMode"},  // "null": nowhere
        {"btnvip", Key::Up, "btnvip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        hub->getKeyControl().setkeybyname(c.from);
        frame();
        press(c.key);
        EXPECT_EQ(focusName(), c.to);
        EXPECT_EQ(hub->getKeyControl().getFocusedName(), c.to);
    }
    EXPECT_FALSE(logged("not config"));
}

TEST_F(HubFocusTest, AButtonWithoutAnEntryInTheNeighbourFileIgnoresTheArrows) {
    // The test's own neighbour file, found before the packaged one, lacks the mode button.
    roots().putResource(
        "res/texts/MenuMain.json",
        R"({"btnGradeLeague": {"left": "null", "right": "null", "up": "null", "down": "btnPvP"}})");
    openHub();
    ASSERT_EQ(focusName(), "btnMode");
    for (Key key : {Key::Right, Key::Up}) {
        press(key);
        EXPECT_EQ(focusName(), "btnMode");
    }
    EXPECT_TRUE(logged("not config,,btnMode"));
}

TEST_F(HubFocusTest, WithoutTheNeighbourFileTheArrowsMoveNothing) {
    roots().putResource("res/texts/MenuMain.json", "");
    openHub();
    EXPECT_TRUE(logged("路径没有找到，，res/texts/MenuMain.json"));
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnMode");
}

// A neighbour file that does not load counts as one without entries, as a missing one does, and
// is named once in the log.
TEST_F(HubFocusTest, ADamagedNeighbourFileIsLoggedOnceAndTheArrowsMoveNothing) {
    const std::string cases[] = {
        R"({"btnGradeLeague": {"left": "null", "right")",
        std::string(300000, '[') + std::string(300000, ']'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        roots().putResource("res/texts/MenuMain.json", text);
        engine::Log::clearCaptured();
        openHub();
        EXPECT_EQ(engine::Log::count(
                      "focus neighbours res/texts/MenuMain.json: the file does not load; its buttons "
                      "have no neighbours"),
                  1);
        press(Key::Right);
        EXPECT_EQ(focusName(), "btnMode");
    }
}

// Walks the arrows from the mode button until no new button is found: every button that
// shows is reached with the remote alone, and Enter presses it.
TEST_F(HubFocusTest, TheRemoteAloneReachesEveryVisibleButton) {
    selectServer("");
    clubsim::transport::getUserVals::structUserVals values;
    values.__set_OnlineRewardCanRecieveTime(static_cast<int32_t>(kStartTime + 100));
    tq::MenuMain* hub = openHub(values);
    find("chatbtn")->setVisible(true);

    std::set<std::string> visible;
    for (const auto& entry : hub->getKeyControl().getButtons()) {
        if (shown(entry.second.name)) visible.insert(entry.second.name);
    }
    EXPECT_EQ(visible.size(), 31u) << "all but the ranked button";

    EXPECT_EQ(reachedByRemote(hub), visible);
}

}  // namespace
