// Labels: the deterministic metrics (advances, lines, wrapping, sizes), laid-out letters with
// alignment, fonts, colours and outline, and the draw entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

// Packs the arguments into the options for one TextLayout::layOut call. An area side left at 0
// sets no limit: without a width the text does not wrap, without a height no line is cut. The
// tables below rely on this to test one side at a time.
TextLayout layOut(const std::string& text, float fontSize, float areaWidth = 0, float areaHeight = 0,
                  TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top) {
    TextLayout::Options options;
    options.fontSize = fontSize;
    options.areaWidth = areaWidth;
    options.areaHeight = areaHeight;
    options.hAlignment = h;
    options.vAlignment = v;
    return TextLayout::layOut(text, options);
}

// Each line's text, rebuilt from the letters.
std::vector<std::string> lines(const TextLayout& layout) {
    // The slots come from lineCount(), not from the letters, because a line without letters has
    // nothing that would name it. A trailing line break opens such a line, and its slot must still
    // show up in the result.
    std::vector<std::string> out(layout.lineCount());
    for (const auto& letter : layout.letters()) out[static_cast<size_t>(letter.line)] += letter.utf8;
    return out;
}

// Runs each text through layOut at the default left and top alignment and checks the whole result.
// An ASCII letter advances half the font size, any other code point the full size, so "a你b" at
// size 10 is 5 + 10 + 5 = 20 wide.
TEST(TextLayoutTest, SizesLinesAndWrappingFollowTheFixedMetrics) {
    const struct {
        const char* name;
        std::string text;
        // Also the height of a line, so two lines at size 10 are 20 high, with no gap between
        // them.
        float fontSize;
        float areaWidth;
        // How many lines stay is the height divided by the font size, rounded down but at least
        // one: 25 at size 10 keeps two lines, 4 still keeps one. When lines are dropped, the last
        // one kept ends in an ellipsis.
        float areaHeight;
        // An area side that is set is taken as it is, even if the text is larger: two letters 20
        // wide in a width of 10 give 10 × 40. A side left at 0 is measured, from the widest line
        // or from the number of lines.
        Size size;
        // The space at a wrap stays in the text of the line it ends, so the letters of all lines
        // together still hold every space of an uncut text.
        std::vector<std::string> lines;
        // The space at a wrap is not measured: "aaaa bbbb " is 9 × 5 = 45. Trailing spaces on the
        // last line count up to the edge, so "aaaa   " in 30 is 30 and not 35. The ellipsis is 10
        // wide at size 10, so "aaaa bbb…" is 8 × 5 + 10 = 50, and a ninth letter would not fit.
        std::vector<float> lineWidths;
    } cases[] = {
        {"ascii is half the size wide", "Hello", 20, 0, 0, Size(50, 20), {"Hello"}, {50}},
        {"other code points are the size wide", "你好", 20, 0, 0, Size(40, 20), {"你好"}, {40}},
        {"mixed", "a你b", 10, 0, 0, Size(20, 10), {"a你b"}, {20}},
        {"line breaks give lines, the widest one is the width",
         "ab\ncdef",
         10,
         0,
         0,
         Size(20, 20),
         {"ab", "cdef"},
         {10, 20}},
        {"a break at the end opens an empty line", "a\n", 10, 0, 0, Size(5, 20), {"a", ""}, {5, 0}},
        {"no text, no lines", "", 24, 0, 0, Size(0, 0), {}, {}},
        {"no text in an area takes the area's size", "", 24, 100, 40, Size(100, 40), {}, {}},
        {"no text in a width only is as wide and not high", "", 24, 100, 0, Size(100, 0), {}, {}},
        {"spaces count, trailing ones too", " a  ", 10, 0, 0, Size(20, 10), {" a  "}, {20}},
        {"bytes that are not UTF-8 count as one wide letter each",
         "a\xFF\xC0\xAF"
         "b",
         10,
         0,
         0,
         Size(40, 10),
         {"a\xFF\xC0\xAF"
          "b"},
         {40}},
        {"words wrap greedily and the space at the wrap hangs",
         "aaaa bbbb cc",
         10,
         50,
         0,
         Size(50, 20),
         {"aaaa bbbb ", "cc"},
         {45, 10}},
        {"a word that fits exactly stays", "aaaa bbbbb", 10, 50, 0, Size(50, 10), {"aaaa bbbbb"}, {50}},
        {"a word wider than the area breaks between code points",
         "abcdefghij",
         10,
         22,
         0,
         Size(22, 30),
         {"abcd", "efgh", "ij"},
         {20, 20, 10}},
        {"text without spaces wraps per code point",
         "一二三四五",
         20,
         50,
         0,
         Size(50, 60),
         {"一二", "三四", "五"},
         {40, 40, 20}},
        {"a long word after a short one moves to its own line first",
         "ab cdefghij",
         10,
         30,
         0,
         Size(30, 30),
         {"ab ", "cdefgh", "ij"},
         {10, 30, 10}},
        {"trailing spaces past the edge hang", "aaaa   ", 10, 30, 0, Size(30, 10), {"aaaa   "}, {30}},
        {"a code point wider than the area still takes a line",
         "你你",
         20,
         10,
         0,
         Size(10, 40),
         {"你", "你"},
         {20, 20}},
        {"a fixed area is the size", "ab", 10, 100, 80, Size(100, 80), {"ab"}, {10}},
        {"a fixed height holds its whole lines; the last one ends in an ellipsis",
         "ab\ncd\nef",
         10,
         100,
         25,
         Size(100, 25),
         {"ab", "cd\u2026"},
         {10, 20}},
        {"a fixed height always holds one line", "ab\ncd", 10, 100, 4, Size(100, 4), {"ab\u2026"}, {20}},
        {"the ellipsis takes the room of the letters and spaces before it",
         "aaaa bbbb cccc",
         10,
         50,
         10,
         Size(50, 10),
         {"aaaa bbb\u2026"},
         {50}},
        {"an ellipsis wider than the area still shows", "你你", 20, 10, 20, Size(10, 20), {"\u2026"}, {20}},
        {"a fixed height that holds every line cuts nothing",
         "ab\ncd",
         10,
         100,
         20,
         Size(100, 20),
         {"ab", "cd"},
         {10, 10}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = layOut(c.text, c.fontSize, c.areaWidth, c.areaHeight);
        EXPECT_EQ(c.size, layout.size()) << c.name;
        EXPECT_EQ(c.lines, lines(layout)) << c.name;
        // Compared exactly, which works because the widths here are sums of whole numbers that a
        // float holds without rounding. A font size whose half is not exact would need a
        // tolerance.
        EXPECT_EQ(c.lineWidths, layout.lineWidths()) << c.name;
        EXPECT_EQ(c.fontSize, layout.lineHeight()) << c.name;
    }
}

// x and y of each letter, in text order.
std::vector<std::pair<float, float>> positions(const TextLayout& layout) {
    // The coordinates are box centres measured from the bottom left corner, with y growing
    // upwards. The first line of a text therefore has the largest y, while the pairs keep the
    // text's order.
    std::vector<std::pair<float, float>> out;
    for (const auto& letter : layout.letters()) out.emplace_back(letter.x, letter.y);
    return out;
}

using Positions = std::vector<std::pair<float, float>>;

// At size 20 an ASCII box is 10 wide and 20 high, so the first centre of a left-aligned bottom
// line is {5, 10}. Each case adds only the shift that its alignment gives.
TEST(TextLayoutTest, LettersSitAtTheCentresOfTheirBoxesAfterAlignment) {
    const struct {
        const char* name;
        std::string text;
        float areaWidth;
        float areaHeight;
        // For "aa bbb" in a width of 40, right alignment starts the 20 wide "aa" at 20, with
        // centres 25 and 35. The space at the wrap is left out of that sum and lands at 45,
        // outside the area.
        TextHAlignment h;
        // Matters only where the height exceeds the lines. Two lines of 20 in a height of 60 leave
        // 20 over; centring puts 10 above them, so the line centres are at 60 - 10 - 10 = 40 and
        // at 20.
        TextVAlignment v;
        Positions positions;
    } cases[] = {
        {"one line",
         "ab c",
         0,
         0,
         TextHAlignment::Left,
         TextVAlignment::Top,
         {{5, 10}, {15, 10}, {25, 10}, {35, 10}}},
        // Lines are aligned within the widest one when there is no area.
        {"centred lines",
         "a\nbcd",
         0,
         0,
         TextHAlignment::Center,
         TextVAlignment::Top,
         {{15, 30}, {5, 10}, {15, 10}, {25, 10}}},
        {"right-aligned in an area",
         "ab",
         100,
         0,
         TextHAlignment::Right,
         TextVAlignment::Top,
         {{85, 10}, {95, 10}}},
        {"the hanging space lies past the line's end",
         "aa bbb",
         40,
         0,
         TextHAlignment::Right,
         TextVAlignment::Top,
         {{25, 30}, {35, 30}, {45, 30}, {15, 10}, {25, 10}, {35, 10}}},
        {"vertically centred in a fixed height",
         "a\nb",
         0,
         60,
         TextHAlignment::Left,
         TextVAlignment::Center,
         {{5, 40}, {5, 20}}},
        {"at the bottom of a fixed height",
         "a",
         0,
         60,
         TextHAlignment::Left,
         TextVAlignment::Bottom,
         {{5, 10}}},
        {"at the top of a fixed height", "a", 0, 60, TextHAlignment::Left, TextVAlignment::Top, {{5, 50}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.positions, positions(layOut(c.text, 20, c.areaWidth, c.areaHeight, c.h, c.v))) << c.name;
    }
}

// However long the text, a layout takes at most kMaxCodePoints of it: a megabyte name costs the
// same few letters as one of the cap's length, ends in an ellipsis, and a text at the cap is
// whole.
TEST(TextLayoutTest, ALayoutTakesAtMostItsCapOfCodePoints) {
    // Read from the class so that the expectations below follow the cap if it changes. The
    // ellipsis counts as one of the letters, which leaves cap - 1 letters of the text itself when
    // it is cut.
    const size_t cap = TextLayout::kMaxCodePoints;
    const TextLayout huge = layOut(std::string(1 << 20, 'n'), 10);
    ASSERT_EQ(huge.letters().size(), cap);
    EXPECT_TRUE(huge.isCut());
    EXPECT_EQ(huge.letters().back().utf8, "\u2026");
    // Index cap - 1 is the ellipsis, so cap - 2 is the last letter taken from the text.
    EXPECT_EQ(huge.letters()[cap - 2].utf8, "n");
    // At size 10 each of the cap - 1 letters is 5 wide and the ellipsis, not being ASCII, is 10.
    EXPECT_FLOAT_EQ(huge.size().width, float(cap - 1) * 5 + 10);

    // The boundary itself: a text of exactly the cap loses nothing, so its last letter must not be
    // traded for an ellipsis.
    const TextLayout atCap = layOut(std::string(cap, 'n'), 10);
    EXPECT_EQ(atCap.letters().size(), cap);
    EXPECT_FALSE(atCap.isCut());
    EXPECT_EQ(atCap.letters().back().utf8, "n");

    // Wrapped in an area without a height: the lines of the cap, no more.
    const TextLayout wrapped = layOut(std::string(1 << 20, 'n'), 10, 100);
    EXPECT_EQ(wrapped.letters().size(), cap);
    // A line of 100 holds 20 letters of 5. Adding 19 before the division rounds up: 21 letters
    // would give 40 / 20 = 2 lines.
    EXPECT_EQ(wrapped.lineCount(), (cap + 19) / 20);
    // In a fixed area: what the area holds.
    const TextLayout boxed = layOut(std::string(1 << 20, 'n'), 14, 112, 20);
    // A height of 20 has room for one whole line of 14, as two would need 28. In the width, 14
    // letters of 7 and an ellipsis of 14 come to 112 exactly.
    EXPECT_EQ(boxed.lineCount(), 1u);
    EXPECT_LE(boxed.widestLine(), 112.0f);
    EXPECT_EQ(boxed.letters().back().utf8, "\u2026");
}

TEST(TextLayoutTest, LettersTellSpacesAndTheirLines) {
    // The line break itself gives no letter, it only raises the line number of what follows. That
    // makes six letters: "h", "i", two spaces, "你" and "x".
    const TextLayout layout = layOut("hi  你\nx", 20);
    ASSERT_EQ(6u, layout.letters().size());
    std::vector<bool> spaces;
    for (const auto& letter : layout.letters()) spaces.push_back(letter.isSpace);
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false, false}), spaces);
    EXPECT_EQ(U'你', layout.letters()[4].codePoint);
    EXPECT_EQ("你", layout.letters()[4].utf8);
    EXPECT_EQ(20, layout.letters()[4].advance);
    EXPECT_EQ(0, layout.letters()[4].line);
    // The boxes before "你" take 4 × 10 = 40, so its centre is at 50, while that of "h" is at 5.
    // The difference checked next is 45.
    EXPECT_EQ(1, layout.letters()[5].line);
    // The text's width measured over the letters: from the first centre to the last one.
    EXPECT_EQ(45, layout.letters()[4].x - layout.letters()[0].x);
}

// --- Label --------------------------------------------------------------------------------

class LabelTest : public testsupport::ResourceTest {};

// Follows a label from its font choice through each change of text, size, area and alignment,
// reading the size and letters back after each step. The steps build on one another, so their
// order matters.
TEST_F(LabelTest, LabelsTakeTheirFontAndShowTheLaidOutSize) {
    // Arbitrary bytes will do for the file, since the advances come from the fixed metrics and not
    // from glyph data. "Score 3" at size 28 is 7 × 14 = 98 wide.
    const std::string font = roots().putResource("fonts/Display.ttf", "font bytes");
    Label* file = Label::createWithTTF("Score 3", "fonts/Display.ttf", 28);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ("fonts/Display.ttf", file->getFontName());
    EXPECT_EQ(font, file->getFontFilePath());
    EXPECT_FALSE(file->isSystemFont());
    EXPECT_EQ(Size(98, 28), file->getContentSize());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), file->getAnchorPoint());

    // A font that cannot be found does not fail the creation: the label falls back to the system
    // font, and the log line is what tells of it.
    Label* missing = Label::createWithTTF("x", "fonts/None.ttf", 20);
    ASSERT_NE(nullptr, missing);
    EXPECT_TRUE(missing->isSystemFont());
    EXPECT_TRUE(engine::Log::contains("font file \"fonts/None.ttf\" not found"));

    Label* system = Label::createWithSystemFont("", "", 24.0f);
    EXPECT_EQ(Label::kDefaultSystemFont, system->getFontName());
    EXPECT_TRUE(system->isSystemFont());
    EXPECT_EQ(Size(0, 0), system->getContentSize());
    EXPECT_EQ(Label::kDefaultFontSize, Label::create()->getFontSize());

    // Every change lays the text out again.
    system->setString("Breaking news from the league");
    EXPECT_EQ("Breaking news from the league", system->getString());
    // 29 ASCII letters at half of 24 are 29 × 12 = 348.
    EXPECT_EQ(Size(348, 24), system->getContentSize());
    system->setFontSize(20);
    EXPECT_EQ(Size(290, 20), system->getContentSize());
    system->setDimensions(150, 0);
    // A width of 150 holds 15 letters of 10. "from" would reach letter 18, so it wraps, and "from
    // the league" then fills its line with exactly 15.
    EXPECT_EQ(Size(150, 40), system->getContentSize());
    EXPECT_EQ(2u, system->getStringNumLines());
    // The string length is that of the whole text; wrapping neither adds nor removes a letter, and
    // the space at the wrap is still counted.
    EXPECT_EQ(29u, system->getStringLength());
    system->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_NE(nullptr, system->getLetter(28));
    // The last box ends at the right edge of 150, so its centre is half a letter before it.
    // Indexes start at 0, which makes 28 the last and 29 the first that gives null.
    EXPECT_EQ(145, system->getLetter(28)->x);
    EXPECT_EQ(nullptr, system->getLetter(29));
    system->setDimensions(0, 0);
    EXPECT_EQ(1u, system->getStringNumLines());
}

TEST_F(LabelTest, ColourOutlineAndTextAreRecordedAndDrawn) {
    engine::Scene* stage = startStage();
    Label* label = Label::createWithSystemFont("GOAL", "system", 20);
    label->setTextColor(engine::Color4B(0, 255, 0, 255));
    label->enableOutline(engine::Color4B::black(), 3);
    // The node's colour is kept apart from the text colour: setting it here must not change what
    // getTextColor gives below.
    label->setColor(engine::Color3B(200, 100, 50));
    stage->addChild(label);
    EXPECT_EQ(engine::Color4B(0, 255, 0, 255), label->getTextColor());
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(engine::Color4B::black(), label->getOutlineColor());
    EXPECT_EQ(3, label->getOutlineSize());

    // The entry is looked up only after a frame has run, because drawing that frame is what
    // records the label.
    testsupport::step();
    const testsupport::DrawLogReader log;
    const engine::DrawEntry* entry = log.find(label);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("label", entry->kind);
    EXPECT_EQ("GOAL", entry->text);
    EXPECT_EQ(Size(40, 20), entry->contentSize);
    EXPECT_EQ(engine::Color3B(200, 100, 50), entry->color);

    label->disableOutline();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_EQ(0, label->getOutlineSize());
}

TEST_F(LabelTest, TheDrawEntryCarriesTheFontTheTextColourTheOutlineAndTheMirroring) {
    engine::Scene* stage = startStage();
    const std::string font = roots().putResource("fonts/FZDaHei-B02S.TTF", "font bytes");
    Label* label = Label::createWithTTF("FT0", "fonts/FZDaHei-B02S.TTF", 28);
    label->setTextColor(engine::Color4B(0, 255, 0, 255));
    label->enableOutline(engine::Color4B::black(), 1);
    label->setFlippedX(true);
    stage->addChild(label);
    // A text widget passes the same on to its label.
    auto* text = engine::ui::Text::create("FT1 skill", "fonts/FZDaHei-B02S.TTF", 20);
    text->enableOutline(engine::Color4B(1, 2, 3, 255), 3);
    text->setFlippedX(true);
    text->setTextColor(engine::Color4B(12, 34, 56, 78));
    stage->addChild(text);
    testsupport::step();

    const testsupport::DrawLogReader log;
    const engine::DrawEntry* entry = log.find(label);
    ASSERT_NE(nullptr, entry);
    // The entry carries the path the font was found at, not the name the label was created with.
    EXPECT_EQ(font, entry->font);
    EXPECT_EQ(28.0f, entry->fontSize);
    EXPECT_EQ(engine::Color4B(0, 255, 0, 255), entry->textColor);
    EXPECT_EQ(engine::Color4B::black(), entry->outlineColor);
    EXPECT_EQ(1, entry->outlineWidth);
    EXPECT_TRUE(entry->flippedX);
    EXPECT_FALSE(entry->flippedY);

    // The widget draws its text through an inner node, so the entry is found under that renderer
    // and not under the widget itself.
    const engine::DrawEntry* inText = log.find(text->getVirtualRenderer());
    ASSERT_NE(nullptr, inText);
    EXPECT_EQ(3, inText->outlineWidth);
    EXPECT_TRUE(inText->flippedX);
    EXPECT_TRUE(text->isFlippedX());
    EXPECT_EQ(engine::Color4B(12, 34, 56, 78), inText->textColor);
    // The system font is named by its name; no outline is width 0.
    label->disableOutline();
    label->setSystemFontName("");
    // The changes to the label reach the log with the next drawn frame, hence another step and a
    // new reader.
    testsupport::step();
    const testsupport::DrawLogReader after;
    EXPECT_EQ(Label::kDefaultSystemFont, after.find(label)->font);
    EXPECT_EQ(0, after.find(label)->outlineWidth);
}

TEST_F(LabelTest, AFixedWidthTextAreaWrapsAndReportsItsLettersThroughTheTextWidget) {
    // 550 wide at size 20: 55 ASCII letters a line.
    const std::string words = "The match report runs over several lines of text here";
    auto* text = engine::ui::Text::create(words + " " + words, "", 20);
    text->setTextAreaSize(Size(550, 0));
    // Each copy of the words is 53 letters. The first copy and its space make 54 of the 55 that
    // fit, so the second copy starts a new line and the height is 2 × 20.
    EXPECT_EQ(Size(550, 40), text->getContentSize());
    EXPECT_EQ(107u, text->getStringLength());
    const TextLayout::Letter* fourth = text->getLetter(3);
    ASSERT_NE(nullptr, fourth);
    EXPECT_TRUE(fourth->isSpace);
    // Centre of the fourth box on the top line: 3.5 × 10 across, half a line below the top.
    EXPECT_EQ(35.0f, fourth->x);
    EXPECT_EQ(30.0f, fourth->y);
    EXPECT_EQ(nullptr, text->getLetter(107));
}

TEST_F(LabelTest, ALabelCountsUpFromAHiddenCounterNodesTweenedScale) {
    engine::Scene* stage = startStage();
    // The game keeps a number in an invisible node's scale and tweens it.
    engine::Node* counter = engine::Node::create();
    counter->setVisible(false);
    counter->setScale(0);
    stage->addChild(counter);
    Label* shown = Label::createWithSystemFont("0", "", 20);
    stage->addChild(shown);
    // Three thousand over one second gives 750 for each step of 0.25. The first step already
    // counts in full, so four steps reach the end value exactly.
    counter->runAction(engine::ScaleTo::create(1.0f, 3000.0f));
    std::vector<std::string> texts;
    for (int frame = 0; frame < 4; ++frame) {
        testsupport::step(0.25f);
        // Runs after the step, so it shows the scale of that same frame. Adding 0.5 before the
        // cast rounds to the nearest number; the cast alone would turn 749.99 into 749.
        shown->setString(std::to_string(static_cast<int>(counter->getScale() + 0.5f)));
        texts.push_back(shown->getString());
    }
    EXPECT_EQ((std::vector<std::string>{"750", "1500", "2250", "3000"}), texts);
}

}  // namespace
