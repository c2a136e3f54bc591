// What a draw-log entry puts on the screen (platform/engine/DrawKinds.h), as the painter paints it,
// and which texts hold Chinese (platform/engine/CjkText.h): the readings the screen tests' draw-log
// reader and the walk's drawn checks share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/CjkText.h"
#include "platform/engine/DrawKinds.h"

namespace {

using engine::DrawEntry;

// Gives a row its kind and a 40 by 20 box, so that an entry which paints nothing does so for the
// field under test and not for want of an area. The first test below copies such entries and
// changes one field at a time, then asks both readings of each row; the second sets byte strings
// beside the answer expected of them.
DrawEntry entry(const std::string& kind) {
    DrawEntry e;
    e.kind = kind;
    e.contentSize = engine::Size(40, 20);
    return e;
}

TEST(DrawKinds, AnEntryPaintsWhatItsKindShows) {
    struct Row {
        const char* what;
        DrawEntry e;
        bool paints;
        bool opaque;
    };
    DrawEntry sprite = entry("sprite");
    sprite.texture = "res/images/card/frame/back.png";
    DrawEntry untextured = entry("imageView");
    DrawEntry flat = sprite;
    // Only the height goes to 0. The entry then paints nothing yet still counts as opaque over its
    // box, so the opacity reading takes no account of size and a caller that needs both facts has
    // to ask both questions.
    flat.contentSize = engine::Size(40, 0);
    DrawEntry faint = sprite;
    faint.opacity = 128;
    DrawEntry gone = sprite;
    gone.opacity = 0;
    DrawEntry marker = entry("renderTextureBegin");
    marker.marker = true;
    DrawEntry bar = entry("loadingBar");
    bar.texture = "res/images/card/frame/bar_0.png";
    DrawEntry label = entry("label");
    label.text = "Fans 12";
    DrawEntry emptyLabel = entry("textBMFont");
    DrawEntry particles = entry("particles");
    DrawEntry burning = particles;
    burning.active = true;
    DrawEntry shapes = entry("drawNode");
    // A default-made shape is enough to turn the answer: what counts is that the list has an
    // element.
    DrawEntry withShapes = shapes;
    withShapes.shapes.push_back(engine::DrawShape());
    for (const Row& row : std::vector<Row>{
             {"a picture", sprite, true, true},
             {"a picture with no texture", untextured, false, false},
             {"a picture of no height", flat, false, true},
             {"a picture half seen through", faint, true, false},
             {"a picture fully transparent", gone, false, false},
             {"a marker", marker, false, false},
             {"a loading bar (a share of its box)", bar, true, false},
             {"a colour layer", entry("layerColor"), true, true},
             {"a render texture", entry("renderTexture"), true, true},
             {"a text cursor", entry("textCursor"), true, false},
             {"a text", label, true, false},
             {"an empty text", emptyLabel, false, false},
             {"particles at rest", particles, false, false},
             {"particles running", burning, true, false},
             {"a skeleton", entry("skeleton"), true, false},
             {"a shape node with no shape", shapes, false, false},
             {"a shape node with a shape", withShapes, true, false},
             {"a plain node", entry("node"), false, false},
         }) {
        EXPECT_EQ(engine::drawkinds::paintsSomething(row.e), row.paints) << row.what;
        EXPECT_EQ(engine::drawkinds::opaqueOverItsBox(row.e), row.opaque) << row.what;
    }
    for (const char* kind : {"label", "textField", "textBMFont"}) EXPECT_TRUE(engine::drawkinds::isText(kind)) << kind;
    for (const char* kind : {"sprite", "button", "scale9Sprite", "sliderBall", "radialProgress", "barProgress"})
        EXPECT_TRUE(engine::drawkinds::isPicture(kind)) << kind;
    // A kind may be neither text nor picture, so a false answer from one reading says nothing
    // about the other.
    for (const char* kind : {"layerColor", "node", "skeleton"}) {
        EXPECT_FALSE(engine::drawkinds::isText(kind)) << kind;
        EXPECT_FALSE(engine::drawkinds::isPicture(kind)) << kind;
    }
}

TEST(CjkText, FindsTheCjkBlocksAndNothingElse) {
    struct Row {
        const char* text;
        bool cjk;
    };
    // The rows sit on both sides of each edge: U+2E7F is out and U+2E80 is in, U+FFEF is in and
    // U+FFF0 is out. U+5929 shows the decoding: E5 A4 A9 carries the bits 0101, 100100 and 101001.
    // A hex escape swallows each hex digit that follows it, so text added after one must not begin
    // with 0-9 or a-f unless the literal is split.
    for (const Row& row : std::vector<Row>{
             {"6 days", false},
             {"", false},
             {"6\xE5\xA4\xA9", true},          // U+5929, an ideograph
             {"\xE2\xBA\x80", true},           // U+2E80, the first radical
             {"\xE2\xBA\x7F", false},          // a broken continuation byte
             {"\xE2\xB9\xBF", false},          // U+2E7F, just before the blocks
             {"\xE9\xBF\xBF", true},           // U+9FFF
             {"\xEA\x80\x80", false},          // U+A000, past the ideographs
             {"\xEF\xA4\x80", true},           // U+F900, a compatibility ideograph
             {"Yes\xEF\xBC\x8C no", true},     // U+FF0C, the full-width comma
             {"\xEF\xBF\xAF", true},           // U+FFEF
             {"\xEF\xBF\xB0", false},          // U+FFF0
             {"\xC3\xA9t\xC3\xA9", false},     // Latin letters of two bytes
             {"caf\xE5\xA4", false},           // an ideograph cut short
         }) {
        // Some rows are not valid UTF-8, so a failure prints the string with its odd bytes
        // escaped.
        EXPECT_EQ(engine::holdsCjk(row.text), row.cjk) << ::testing::PrintToString(std::string(row.text));
    }
}

}  // namespace
