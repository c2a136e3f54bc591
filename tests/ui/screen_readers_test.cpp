// The harness's readers of what the player sees: a node is seen when it is drawn inside the
// design area and its clips with nothing opaque drawn over its centre (a picture's transparent
// pixels cover nothing); the rectangle painted for a node and its children; and the characters
// no font can draw, counted per frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/platform/render_pictures.h"
#include "tests/support/ScreenTest.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

class ScreenReadersTest : public testsupport::ScreenTest {
protected:
    // A label of that name and text centred at the point, on the running screen.
    engine::Label* label(const std::string& name, const std::string& text, const Vec2& at,
                         engine::Node* parent = nullptr) {
        engine::Label* l = engine::Label::createWithSystemFont(text, "", 24);
        l->setName(name);
        l->setPosition(at);
        (parent ? parent : static_cast<engine::Node*>(running()))->addChild(l, 10);
        return l;
    }
    engine::LayerColor* layer(const Rect& box, uint8_t opacity, int z) {
        engine::LayerColor* l =
            engine::LayerColor::create(Color4B(40, 80, 120, 255), box.size.width, box.size.height);
        l->setPosition(box.origin);
        l->setOpacity(opacity);
        running()->addChild(l, z);
        return l;
    }
    // A 100 x 100 picture over the box's centre: opaque red with a transparent hole of 40 x 40 in
    // its middle, or opaque all over.
    engine::Sprite* frameSprite(const Vec2& centre, bool hole) {
        const std::string name = hole ? "images/ring.png" : "images/tile.png";
        const std::string path = roots().putResource(name, "");
        rendertest::writePicture(path, 100, 100, [hole](int x, int y) {
            const bool inHole = hole && x >= 30 && x < 70 && y >= 30 && y < 70;
            return inHole ? Color4B(0, 0, 0, 0) : rendertest::kRed;
        });
        engine::Sprite* s = engine::Sprite::create(name);
        s->setPosition(centre);
        running()->addChild(s, 20);
        return s;
    }
};

TEST_F(ScreenReadersTest, ACoveredNodeIsNotSeenUnlessWhatCoversItIsSeeThrough) {
    struct Case {
        const char* what;
        uint8_t opacity;
        int z;  // above the label (10) or below it
        bool seen;
    };
    const Case cases[] = {
        {"an opaque layer drawn later", 255, 15, false},
        {"a translucent layer drawn later", 128, 15, true},
        {"an opaque layer drawn before", 255, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Label* shownLabel = label("caption", "Next", Vec2(300, 300));
        engine::LayerColor* cover = layer(Rect(250, 280, 100, 40), c.opacity, c.z);
        frame();
        EXPECT_EQ(static_cast<bool>(seen("caption")), c.seen) << seen("caption").message();
        // A covered node's message says what covers it and where that lies.
        if (!c.seen) {
            EXPECT_NE(std::string(seen("caption").message()).find("by layerColor over (250.0, 280.0) to (350.0, 320.0)"),
                      std::string::npos)
                << seen("caption").message();
        }
        EXPECT_EQ(static_cast<bool>(seenText("Next")), c.seen);
        // The layer itself is seen in every case: nothing covers it.
        EXPECT_TRUE(seen(cover));
        shownLabel->removeFromParent();
        cover->removeFromParent();
    }

    // A layer that covers the label's box but not its centre leaves it seen.
    label("caption", "Next", Vec2(300, 300));
    layer(Rect(250, 280, 40, 40), 255, 15);
    frame();
    EXPECT_TRUE(seen("caption"));
}

TEST_F(ScreenReadersTest, APictureCoversWithItsOpaquePixelsOnly) {
    label("through", "Watch again", Vec2(300, 300));
    frameSprite(Vec2(300, 300), true);
    label("under", "Draw cards", Vec2(700, 300));
    frameSprite(Vec2(700, 300), false);
    frame();
    EXPECT_TRUE(seen("through")) << "the ring's hole lies over the label's centre";
    EXPECT_FALSE(seen("under"));
    EXPECT_FALSE(seenText("Draw cards"));
}

TEST_F(ScreenReadersTest, NodesOutsideTheirClipOrTheDesignAreaAreNotSeen) {
    // A clipping panel of 200 x 100 at (100, 100).
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(engine::Size(200, 100));
    panel->setPosition(Vec2(100, 100));
    panel->setClippingEnabled(true);
    running()->addChild(panel, 10);
    label("inside", "In", Vec2(100, 50), panel);
    // Its box reaches into the panel, its centre lies right of it: drawn, but clipped there.
    label("halfOut", "Half out of the panel", Vec2(260, 50), panel);
    label("offScreen", "Right of the screen", Vec2(1500, 400));
    label("hidden", "Hidden", Vec2(600, 600))->setVisible(false);
    frame();

    EXPECT_TRUE(seen("inside"));
    EXPECT_TRUE(drawLog().drawn(find("halfOut"))) << "the fixture must draw the clipped label";
    EXPECT_FALSE(seen("halfOut"));
    EXPECT_FALSE(seen("offScreen"));
    EXPECT_FALSE(seen("hidden"));
    EXPECT_FALSE(seenText("Hidden"));
    EXPECT_FALSE(seen("noSuchNode"));
    // The panel draws nothing itself: it is seen by its children.
    EXPECT_TRUE(seen(panel));
}

TEST_F(ScreenReadersTest, DrawnRectHoldsTheNodeAndItsChildrenCutToTheirClip) {
    engine::LayerColor* box = layer(Rect(100, 100, 200, 100), 255, 10);
    engine::LayerColor* child = engine::LayerColor::create(Color4B(200, 0, 0, 255), 50, 50);
    child->setPosition(Vec2(180, 70));  // reaches 30 past the box's right and 20 above it
    box->addChild(child);
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(engine::Size(100, 100));
    panel->setPosition(Vec2(600, 100));
    panel->setClippingEnabled(true);
    running()->addChild(panel, 10);
    engine::LayerColor* wide = engine::LayerColor::create(Color4B(0, 200, 0, 255), 300, 50);
    panel->addChild(wide);
    frame();

    EXPECT_EQ(drawnRect(box), Rect(100, 100, 230, 120));
    EXPECT_EQ(drawnRect(child), Rect(280, 170, 50, 50));
    EXPECT_EQ(drawnRect(wide), Rect(600, 100, 100, 50));
    EXPECT_EQ(drawnRect("noSuchNode"), Rect());
}

TEST_F(ScreenReadersTest, CharactersNoFontHasAreCountedAsMissingGlyphs) {
    struct Case {
        const char* what;
        std::string text;
        int missing;
    };
    const Case cases[] = {
        {"plain text", "Close", 0},
        {"Chinese text, drawn in the CJK font", "\xE5\x85\xB3\xE9\x97\xAD\xE3\x80\x82", 0},
        {"two characters of the private use area", "OK \xEE\x80\x80\xEE\x80\x81", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Label* l = label("text", c.text, Vec2(600, 400));
        frame();
        EXPECT_EQ(missingGlyphs(), c.missing);
        if (c.missing > 0) {
            EXPECT_EQ(textsWithMissingGlyphs(), std::vector<std::string>{c.text});
        } else {
            EXPECT_TRUE(textsWithMissingGlyphs().empty());
        }
        l->removeFromParent();
    }
}

}  // namespace
