// Focus from a neighbour file: the file format and its lenient reading, the moves by name,
// chains through hidden controls with the cycle guard, the log lines of a missing file and of
// a control the file does not know, and the pointer of a hidden focus.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/support/TempRoots.h"
#include "tests/ui/FocusTest.h"
#include "ui/focus/NeighbourFile.h"
#include "ui/focus/key_config.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using focustest::StateScreen;

// A hub of hand-laid controls: A and B side by side, below A a chain C, D, E, and a loop
// X -> Y -> Z -> Y. F is registered but has no entry.
const char* const kHubFile = R"({
  "A": {"left": "null", "right": "B", "up": "", "down": "C"},
  "B": {"left": "null", "right": "ghost", "up": "A", "down": "D"},
  "C": {"left": "", "right": "", "up": "A", "down": "D"},
  "D": {"left": "A", "right": "null", "up": "C", "down": "E"},
  "E": {"left": "", "right": "", "up": "D", "down": "null"},
  "X": {"left": "", "right": "S", "up": "", "down": "Y"},
  "Y": {"left": "", "right": "", "up": "", "down": "Z"},
  "Z": {"left": "", "right": "", "up": "", "down": "Y"},
  "S": {"left": "", "right": "S", "up": "", "down": ""},
  "T": {"left": "", "right": "twin", "up": "", "down": ""}
})";

// SetUp writes the hub file here and hub() loads it by default; tests of bad files pass a path of
// their own instead.
const char* const kHubPath = "res/texts/MenuFocusHub.json";

// Each test builds a screen with a row of controls, gives the focus state a neighbour file and
// moves by name. The file lives in temporary roots that last as long as the test, so the resource
// path resolves without touching real data.
class NeighbourFocusTest : public focustest::FocusTest {
protected:
    // The hub file has to be in place before any test calls hub(), since the state reads it when
    // it gets its file name.
    void SetUp() override {
        FocusTest::SetUp();
        roots_ = std::make_unique<testsupport::TempRoots>();
        roots_->putResource(kHubPath, kHubFile);
    }
    // Undoes SetUp in reverse order: the temporary roots go first, the base fixture last.
    void TearDown() override {
        roots_.reset();
        FocusTest::TearDown();
    }

    // Every control of the hub registered in name order, the file loaded, the state installed
    // and started on the named control; the hidden ones are hidden before the first frame.
    // Those in closed are put into a hidden panel at the origin.
    StateScreen<key_config>* hub(const std::string& start, const std::set<std::string>& hidden = {},
                                 const char* path = kHubPath, const std::set<std::string>& closed = {}) {
        auto* s = makeScreen<StateScreen<key_config>>("S");
        // Stands at the origin, so a control placed inside it keeps the same coordinates as one
        // placed directly on the screen.
        engine::Node* panel = s->addPanel("closed", Vec2());
        panel->setVisible(false);
        float x = 100;
        // The order fixes the positions, 90 apart from x = 100: A at 100, B at 190, the first twin
        // at 1090 and the second at 1180. The name "ghost", to which B points, is left out on
        // purpose.
        for (const char* name : {"A", "B", "C", "D", "E", "F", "X", "Y", "Z", "S", "T", "twin", "twin"}) {
            // A control in the closed panel keeps its own visible flag set and is hidden through
            // its parent alone, which tests that the focus looks at the ancestors too.
            s->add(name, Vec2(x, 400), closed.count(name) ? panel : nullptr)->setVisible(!hidden.count(name));
            x += 90;
        }
        s->state.setfilename(path);
        s->install();
        // Comes after the controls are registered, as it finds the start by name. The start has to
        // be visible, because setkeybyname passes over hidden controls.
        s->state.setkeybyname(start);
        return show(s);
    }

    // Owned by the fixture; a test may add further files through it before it calls hub().
    std::unique_ptr<testsupport::TempRoots> roots_;
};

// Calls the state directly, past the key manager, so the return value can be seen: 0 means the
// state took the key, 1 that the key goes on to the next handler. A key code other than left,
// right and up counts as down.
int move(key_config& state, KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow:
            return state.left();
        case KeyCode::RightArrow:
            return state.right();
        case KeyCode::UpArrow:
            return state.up();
        default:
            return state.down();
    }
}

// A hidden neighbour is replaced by its own neighbour in the same direction until a visible one is
// found, the chain ends or a name comes round again.
TEST_F(NeighbourFocusTest, MovesFollowTheFileThroughHiddenChains) {
    struct Case {
        const char* what;
        const char* start;
        std::set<std::string> hidden;
        KeyCode key;
        const char* focus;
        // 0 does not promise a move: a loop of hidden controls also returns 0 and leaves the focus
        // where it was.
        int result;
        // Stands last with a default, so rows without a closed panel can leave it out.
        std::set<std::string> closed = {};
    };
    // Down from A names C. With C hidden its entry leads to D, with D hidden as well to E. If E is
    // hidden too, its "null" ends the chain and the focus lands on E although it cannot be seen.
    // Down from X runs Y, Z and back to Y, which is recognised as a loop, so X keeps the focus.
    const Case cases[] = {
        {"right to B", "A", {}, KeyCode::RightArrow, "B", 0},
        {"null leads nowhere", "B", {}, KeyCode::LeftArrow, "B", 1},
        {"empty leads nowhere", "A", {}, KeyCode::UpArrow, "A", 1},
        {"unregistered name", "B", {}, KeyCode::RightArrow, "B", 1},
        {"visible neighbour", "A", {}, KeyCode::DownArrow, "C", 0},
        {"one hidden passed", "A", {"C"}, KeyCode::DownArrow, "D", 0},
        {"one in a closed panel passed", "A", {}, KeyCode::DownArrow, "D", 0, {"C"}},
        {"two hidden passed", "A", {"C", "D"}, KeyCode::DownArrow, "E", 0},
        {"chain ends on the last hidden", "A", {"C", "D", "E"}, KeyCode::DownArrow, "E", 0},
        {"a loop of hidden controls keeps the focus", "X", {"Y", "Z"}, KeyCode::DownArrow, "X", 0},
        {"a hidden control naming itself", "X", {"S"}, KeyCode::RightArrow, "X", 0},
        {"a name registered twice: the first", "T", {}, KeyCode::RightArrow, "twin", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateScreen<key_config>* s = hub(c.start, c.hidden, kHubPath, c.closed);
        // Makes sure the row starts from the intended control; otherwise a row that expects no
        // movement could pass by accident.
        ASSERT_EQ(s->state.curName(), c.start);
        EXPECT_EQ(move(s->state, c.key), c.result);
        EXPECT_EQ(s->state.curName(), c.focus);
        // The row is recognised by the word "twice" in its description, so that word has to stay
        // if the text is changed.
        if (std::string(c.what).find("twice") != std::string::npos) {
            // Both twins share the name, so the position decides: index 11 in the row gives 100 +
            // 990 = 1090, the first of the two.
            EXPECT_EQ(s->state.getCurButton()->node->getPositionX(), 100 + 90 * 11.0f);
        }
    }
}

// With C, D and E hidden the focus ends on the invisible E. The pointer must not jump to a control
// the player cannot see, so it waits at A until E is shown and then catches up on the next frame.
TEST_F(NeighbourFocusTest, HiddenFocusKeepsThePointerWhereItWas) {
    StateScreen<key_config>* s = hub("A", {"C", "D", "E"});
    // Remembered before the key, as the place where the pointer has to stay.
    const Vec2 onA = s->getPointer()->getPosition();
    press(KeyCode::DownArrow);
    EXPECT_EQ(s->state.curName(), "E");
    testsupport::step();
    EXPECT_EQ(s->getPointer()->getPosition(), onA);
    EXPECT_EQ(s->state.curName(), "E") << "frames never move the focus";

    s->getChildByName("E")->setVisible(true);
    testsupport::step();
    EXPECT_EQ(s->getPointer()->getPosition(), s->getChildByName("E")->getPosition() + Vec2(80, 0))
        << "the offset (100, 0) on E's right edge";
    press(KeyCode::UpArrow);
    EXPECT_EQ(s->state.curName(), "A") << "up from E: D and C are hidden, C leads to A";
}

// The same moves through real key events: the pad's arrow works like the keyboard's, confirm
// presses the focused control, and Back reaches the screen.
TEST_F(NeighbourFocusTest, KeysThroughTheKeyManager) {
    StateScreen<key_config>* s = hub("A");
    press(KeyCode::DpadRight);
    EXPECT_EQ(s->state.curName(), "B");
    press(KeyCode::LeftArrow);
    EXPECT_EQ(s->state.curName(), "B") << "passed on to the key manager, which has nothing to move";
    // Empties the event log, so the five entries counted next come from the confirm key alone.
    take();
    press(KeyCode::DpadCenter);
    EXPECT_EQ(take().size(), 5u) << "B pressed";
    press(KeyCode::Back);
    EXPECT_EQ(take(), focustest::Log{"back"});
}

// F is registered but the file has no entry for it. The state still takes the arrows (0) and
// leaves one log line per key, unlike a known control with a "null" neighbour, which lets the key
// go on (1).
TEST_F(NeighbourFocusTest, AControlTheFileDoesNotKnowLogsOncePerKeyAndStays) {
    StateScreen<key_config>* s = hub("F");
    // Building the hub may have written log lines of its own; the count below has to start from
    // none.
    engine::Log::clearCaptured();
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) {
        EXPECT_EQ(move(s->state, key), 0);
    }
    EXPECT_EQ(engine::Log::count("not config,,F"), 4);
    EXPECT_EQ(s->state.curName(), "F");
}

// Whatever is wrong with the file, the screen still opens with its start control focused, and an
// arrow is taken without moving anything.
TEST_F(NeighbourFocusTest, MissingOrBrokenFileSwallowsArrowsWithALogLine) {
    roots_->putResource("res/texts/Broken.json", "{\"A\": {\"left\": ");
    roots_->putResource("res/texts/Empty.json", "");
    struct Case {
        const char* path;
        bool pathLogged;
        // Whether the state holds a document afterwards. That says the file had content, not that
        // the content could be parsed.
        bool document;
    };
    // An empty file is treated like a missing one: its path is logged and there is no document.
    // The broken file was read, so its path is not logged, yet it yields no entries and A is
    // unknown as in the other two.
    const Case cases[] = {
        {"res/texts/Missing.json", true, false},
        {"res/texts/Empty.json", true, false},
        {"res/texts/Broken.json", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Log::clearCaptured();
        StateScreen<key_config>* s = hub("A", {}, c.path);
        // The log text is matched character by character with the path directly behind it, so both
        // sides have to be changed together.
        EXPECT_EQ(engine::Log::contains(std::string("路径没有找到，，") + c.path), c.pathLogged);
        EXPECT_EQ(s->state.hasDocument(), c.document);
        EXPECT_EQ(s->state.right(), 0);
        EXPECT_EQ(s->state.curName(), "A");
        EXPECT_TRUE(engine::Log::contains("not config,,A"));
    }
}

// A request to focus the hidden B is ignored, and the focus stays on A instead of moving along B's
// chain as an arrow key would.
TEST_F(NeighbourFocusTest, SetkeybynameSkipsHiddenAndShutdownForgetsAll) {
    StateScreen<key_config>* s = hub("A", {"B"});
    s->state.setkeybyname("B");
    EXPECT_EQ(s->state.curName(), "A");
    s->state.setkeybyname("D");
    EXPECT_EQ(s->state.curName(), "D");

    // Drops the document and the buttons and also detaches the state from the screen, whose
    // getState() becomes null.
    s->state.shutdown();
    EXPECT_FALSE(s->state.hasDocument());
    EXPECT_TRUE(s->state.getButtons().empty());
    EXPECT_EQ(s->getState(), nullptr);
    EXPECT_EQ(s->state.right(), 1) << "no entries: the key goes on";
}

// Checks how far bad input is tolerated: a flaw inside an entry costs that member alone, while a
// text whose top level is not an object is refused as a whole.
TEST_F(NeighbourFocusTest, FileReadingIsLenient) {
    struct Case {
        const char* what;
        const char* text;
        bool ok;
        size_t entries;
        KeyNeighbours a;  // what "A" reads as, when it is there
        // One line for every member that is missing or of the wrong type, and a single line for an
        // entry that is no object at all.
        int logLines;
    };
    // In the "not a string" row left, right and down are a number, a JSON null and an array: three
    // log lines and three empty names, while "up" survives. An entry that is no object is still
    // stored, with four empty names. Of a repeated name the first entry is kept, so the size stays
    // 1.
    const Case cases[] = {
        {"all four",
         R"({"A": {"left": "L", "right": "R", "up": "U", "down": "D"}})",
         true,
         1,
         {"L", "R", "U", "D"},
         0},
        {"missing member",
         R"({"A": {"left": "L", "right": "R", "down": "D"}})",
         true,
         1,
         {"L", "R", "", "D"},
         1},
        {"not a string",
         R"({"A": {"left": 3, "right": null, "up": "U", "down": ["D"]}})",
         true,
         1,
         {"", "", "U", ""},
         3},
        {"entry not an object", R"({"A": "B"})", true, 1, {"", "", "", ""}, 1},
        {"first of a repeated name",
         R"({"A": {"left": "1", "right": "", "up": "", "down": ""},
                                        "A": {"left": "2", "right": "", "up": "", "down": ""}})",
         true,
         1,
         {"1", "", "", ""},
         0},
        {"top level not an object", R"([{"A": {}}])", false, 0, {}, 0},
        {"not JSON", "left: B", false, 0, {}, 0},
        {"empty object", "{}", true, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clearCaptured();
        NeighbourFile file;
        // The second argument is the name under which the parser logs; the count further down
        // searches for it.
        EXPECT_EQ(file.parse(c.text, "fixture.json"), c.ok);
        EXPECT_EQ(file.size(), c.entries);
        EXPECT_EQ(engine::Log::count("focus neighbours fixture.json"), c.logLines);
        const KeyNeighbours* a = file.find("A");
        ASSERT_EQ(a != nullptr, c.entries > 0);
        // Rows without entries have no members to compare.
        if (!a) continue;
        EXPECT_EQ(a->left, c.a.left);
        EXPECT_EQ(a->right, c.a.right);
        EXPECT_EQ(a->up, c.a.up);
        EXPECT_EQ(a->down, c.a.down);
    }
    // The empty name and the word "null" both mean that there is no neighbour. The latter is a
    // string in the file; a real JSON null, as in the table above, reads as an empty name with a
    // log line.
    EXPECT_FALSE(NeighbourFile::leadsSomewhere(""));
    EXPECT_FALSE(NeighbourFile::leadsSomewhere("null"));
    EXPECT_TRUE(NeighbourFile::leadsSomewhere("btnOk"));
}

}  // namespace
