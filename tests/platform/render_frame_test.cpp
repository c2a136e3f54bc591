// Frames turned into pixels with no display: pictures, labels, placeholders for missing
// pictures, transforms, colour and opacity, the grey program, clipping, render textures and
// kinds the painter does not know, each checked on the PNG-ready picture of the frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/render/FramePainter.h"
#include "platform/render/HeadlessCanvas.h"
#include "tests/platform/render_pictures.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::Color4B;
using engine::DrawEntry;
using engine::Mat4;
using engine::Rect;
using engine::Size;
using engine::render::HeadlessCanvas;
using testsupport::LayoutFile;
using testsupport::LayoutNode;
using namespace rendertest;

std::string fileBytes(const std::string& path) {
    return testsupport::TempRoots::readFile(path);
}

class RenderFrameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        roots_ = std::make_unique<testsupport::TempRoots>();
    }
    void TearDown() override {
        roots_.reset();
        EngineTest::TearDown();
    }

    std::string picture(const std::string& name, int width, int height,
                        const std::function<Color4B(int, int)>& colourAt) {
        const std::string path = roots_->putResource(name, "");
        writePicture(path, width, height, colourAt);
        return path;
    }

    static std::vector<DrawEntry> frameLog() { return engine::Director::shared().getRenderer().frameLog(); }

    std::unique_ptr<testsupport::TempRoots> roots_;
};

TEST_F(RenderFrameTest, FixtureLayoutShowsSpriteTextAndPlaceholder) {
    picture("pics/red.png", 100, 80, [](int, int) { return kRed; });
    LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
        LayoutNode("sprite", "hero").setText("image", "pics/red.png").position(300, 400),
        LayoutNode::text("title", "HELLO").set("fontSize", "40").position(800, 400),
        LayoutNode::imageView("ghost", "pics/missing.png").size(200, 100).position(600, 150),
    }));
    testsupport::writeLayout(*roots_, "res/uis/Fixture.csb", file);
    engine::Scene* stage = startStage();
    engine::Node* root = engine::LayoutLoader::createNode("res/uis/Fixture.csb");
    ASSERT_NE(root, nullptr);
    stage->addChild(root);
    testsupport::step();

    HeadlessCanvas canvas(Size(kWidth, kHeight));
    ASSERT_TRUE(canvas.isReady());
    canvas.paint(frameLog());
    EXPECT_EQ(canvas.width(), kWidth);
    EXPECT_EQ(canvas.height(), kHeight);

    // The sprite: red at its centre and across its box, the background just outside it.
    EXPECT_TRUE(near(at(canvas, 300, 400), kRed));
    EXPECT_EQ(countNot(canvas, Rect(252, 362, 96, 76), kRed), 0);
    EXPECT_TRUE(near(at(canvas, 300, 445), kBlack));
    EXPECT_TRUE(near(at(canvas, 355, 400), kBlack));

    // The text: glyph pixels inside the label's box, none around it.
    engine::Node* title = testsupport::findByName(root, "title");
    ASSERT_NE(title, nullptr);
    const Rect box = title->getBoundingBox();
    ASSERT_GT(box.size.width, 0);
    EXPECT_GT(countNot(canvas, box, kBlack), 100);
    EXPECT_EQ(
        countNot(canvas, Rect(box.getMaxX() + 2, box.getMinY() - 20, 200, box.size.height + 40), kBlack), 0);

    // The missing picture: a magenta outline of the view's 200 × 100 box, with its name inside.
    EXPECT_EQ(canvas.painter()->lastCounts().placeholders, 1);
    EXPECT_TRUE(near(at(canvas, 500, 150), kMagenta));                 // left edge
    EXPECT_TRUE(near(at(canvas, 600, 199), kMagenta));                 // top edge
    EXPECT_TRUE(near(at(canvas, 600, 120), kBlack));                   // inside, off the diagonals
    EXPECT_GT(countNot(canvas, Rect(502, 185, 100, 12), kBlack), 20);  // the name's glyphs
    EXPECT_EQ(engine::Log::count("picture \"pics/missing.png\" does not load"), 1);

    // The same frame paints to the same bytes, on the same canvas and on a new one.
    const std::string first = roots_->base() + "/first.png";
    const std::string again = roots_->base() + "/again.png";
    const std::string fresh = roots_->base() + "/fresh.png";
    ASSERT_TRUE(canvas.savePng(first));
    canvas.paint(frameLog());
    ASSERT_TRUE(canvas.savePng(again));
    HeadlessCanvas other(Size(kWidth, kHeight));
    other.paint(frameLog());
    ASSERT_TRUE(other.savePng(fresh));
    EXPECT_FALSE(fileBytes(first).empty());
    EXPECT_EQ(fileBytes(first), fileBytes(again));
    EXPECT_EQ(fileBytes(first), fileBytes(fresh));
    // A missing picture is logged once per canvas, however often it is drawn.
    EXPECT_EQ(engine::Log::count("picture \"pics/missing.png\" does not load"), 2);
}

TEST_F(RenderFrameTest, ClippingListOfAFixtureLayoutShowsNothingOfTheRowsOutsideIt) {
    // A list 300 × 200 at (100, 200) holding six rows of 300 × 100, each a picture of its own
    // colour with a label on it; the list scrolls its 600 high inner container.
    const Color4B colours[] = {kRed,
                               Color4B(0, 255, 0, 255),
                               kBlue,
                               Color4B(255, 255, 0, 255),
                               Color4B(0, 255, 255, 255),
                               Color4B(255, 128, 0, 255)};
    LayoutNode list =
        LayoutNode::listView("list").position(100, 200).size(300, 200).set("innerSize", "[300, 600]");
    for (int row = 0; row < 6; ++row) {
        const std::string name = "pics/row" + std::to_string(row) + ".png";
        picture(name, 300, 100, [&colours, row](int, int) { return colours[row]; });
        list.child(LayoutNode("sprite", "row" + std::to_string(row))
                       .setText("image", name)
                       .position(150, 550 - 100 * row)
                       .child(LayoutNode::text("label", "ROW " + std::to_string(row))
                                  .set("fontSize", "30")
                                  .set("textColor", "[0, 0, 0]")
                                  .position(150, 50)));
    }
    LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({list}));
    testsupport::writeLayout(*roots_, "res/uis/ClipList.csb", file);
    engine::Scene* stage = startStage();
    engine::Node* root = engine::LayoutLoader::createNode("res/uis/ClipList.csb");
    ASSERT_NE(root, nullptr);
    stage->addChild(root);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(testsupport::findByName(root, "list"));
    ASSERT_NE(view, nullptr);

    struct Case {
        float percent;
        // The world y of each row's centre is 200 + inner y + 550 - 100 × row.
        std::vector<int> whole;
        std::vector<int> halves;  // rows cut in half by the clip's lower or upper edge
    };
    const Case cases[] = {
        {0, {0, 1}, {}},
        {50, {2, 3}, {}},
        {12.5f, {1}, {0, 2}},
        {100, {4, 5}, {}},
    };
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    const Rect clip(100, 200, 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        view->jumpToPercentVertical(c.percent);
        testsupport::step();
        canvas.paint(frameLog());
        const float innerY = -400 * (1 - c.percent / 100);
        // Nothing at all outside the list: not the rows, not their labels.
        EXPECT_EQ(countNot(canvas, Rect(0, 0, 500, 200), kBlack), 0) << "below the list";
        EXPECT_EQ(countNot(canvas, Rect(0, 400, 500, 368), kBlack), 0) << "above the list";
        EXPECT_EQ(countNot(canvas, Rect(0, 200, 100, 200), kBlack), 0) << "left of the list";
        EXPECT_EQ(countNot(canvas, Rect(400, 200, 100, 200), kBlack), 0) << "right of the list";
        for (int row : c.whole) {
            const float centre = 200 + innerY + 550 - 100 * row;
            EXPECT_TRUE(near(at(canvas, 110, centre), colours[row])) << "row " << row;
            EXPECT_TRUE(near(at(canvas, 390, centre + 40), colours[row])) << "row " << row;
            // Its label's dark glyphs in the middle of the row.
            EXPECT_GT(countNot(canvas, Rect(200, centre - 15, 100, 30), colours[row]), 50) << "row " << row;
        }
        for (int row : c.halves) {
            const float centre = 200 + innerY + 550 - 100 * row;
            const float inside = centre > 300 ? centre - 25 : centre + 25;
            EXPECT_TRUE(near(at(canvas, 110, inside), colours[row])) << "row " << row;
        }
        EXPECT_GT(countNot(canvas, clip, kBlack), 50000) << "the list is full of rows";
    }
}

TEST_F(RenderFrameTest, TransformsMirrorRotateAndScaleThePicture) {
    // Left half red, right half blue, 100 × 50.
    const std::string path =
        picture("pics/halves.png", 100, 50, [](int x, int) { return x < 50 ? kRed : kBlue; });
    struct Case {
        const char* name;
        Mat4 transform;
        bool flippedX;
        // Design points and the colour there.
        std::vector<std::pair<engine::Vec2, Color4B>> samples;
    };
    const Case cases[] = {
        {"as it is",
         Mat4::translation(400, 300),
         false,
         {{{425, 325}, kRed}, {{475, 325}, kBlue}, {{525, 325}, kBlack}}},
        {"flipped", Mat4::translation(400, 300), true, {{{425, 325}, kBlue}, {{475, 325}, kRed}}},
        {"mirrored by a negative scale",
         Mat4::translation(500, 300) * Mat4::scaling(-1, 1),
         false,
         {{{425, 325}, kBlue}, {{475, 325}, kRed}}},
        // 90° clockwise about the lower-left corner: the picture's left half is now on top.
        {"rotated clockwise",
         Mat4::translation(400, 300) * Mat4::rotationZ(-static_cast<float>(M_PI) / 2),
         false,
         {{{425, 275}, kRed}, {{425, 225}, kBlue}, {{475, 275}, kBlack}}},
        {"turned a little",
         Mat4::translation(400, 300) * Mat4::rotationZ(-0.1f),
         false,
         {{{420, 320}, kRed}, {{480, 315}, kBlue}}},
        {"scaled twice",
         Mat4::translation(400, 300) * Mat4::scaling(2, 2),
         false,
         {{{490, 350}, kRed}, {{510, 350}, kBlue}, {{595, 395}, kBlue}, {{605, 350}, kBlack}}},
    };
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawEntry e = entryOf("sprite", Rect(0, 0, 100, 50));
        e.transform = c.transform;
        e.texture = path;
        e.textureRect = Rect(0, 0, 100, 50);
        e.flippedX = c.flippedX;
        canvas.paint({e});
        for (const auto& sample : c.samples) {
            EXPECT_TRUE(near(at(canvas, sample.first.x, sample.first.y), sample.second))
                << "at " << sample.first.x << ", " << sample.first.y;
        }
    }
}

TEST_F(RenderFrameTest, ColourOpacityGreyAndTextureRectangles) {
    const std::string white = picture("pics/white.png", 40, 40, [](int, int) { return Color4B::white(); });
    // Top half green, bottom half yellow (rows run down).
    const std::string strip = picture("pics/strip.png", 40, 40, [](int, int y) {
        return y < 20 ? Color4B(0, 255, 0, 255) : Color4B(255, 255, 0, 255);
    });
    struct Case {
        const char* name;
        std::function<void(DrawEntry&)> set;
        Color4B expected;
    };
    const Case cases[] = {
        {"plain", [&](DrawEntry& e) { e.texture = white; }, Color4B::white()},
        {"tinted by the displayed colour",
         [&](DrawEntry& e) {
             e.texture = white;
             e.color = engine::Color3B(255, 0, 0);
         },
         kRed},
        {"half transparent over black",
         [&](DrawEntry& e) {
             e.texture = white;
             e.opacity = 128;
         },
         Color4B(128, 128, 128, 255)},
        {"grey program, which leaves the tint out",
         [&](DrawEntry& e) {
             e.texture = white;
             e.color = engine::Color3B(255, 0, 0);
             e.program = engine::ProgramState::kGreyScale;
         },
         Color4B(255, 255, 255, 255)},
        {"grey program of a green picture",
         [&](DrawEntry& e) {
             e.texture = strip;
             e.textureRect = Rect(0, 0, 40, 20);
             e.program = engine::ProgramState::kGreyScale;
         },
         Color4B(150, 150, 150, 255)},
        {"texture rectangle of the top rows",
         [&](DrawEntry& e) {
             e.texture = strip;
             e.textureRect = Rect(0, 0, 40, 20);
         },
         Color4B(0, 255, 0, 255)},
        {"texture rectangle of the bottom rows",
         [&](DrawEntry& e) {
             e.texture = strip;
             e.textureRect = Rect(0, 20, 40, 20);
         },
         Color4B(255, 255, 0, 255)},
        {"colour layer",
         [](DrawEntry& e) {
             e.kind = "layerColor";
             e.color = engine::Color3B(0, 0, 255);
         },
         kBlue},
        {"grey colour layer",
         [](DrawEntry& e) {
             e.kind = "layerColor";
             e.color = engine::Color3B(0, 0, 255);
             e.program = engine::ProgramState::kGreyScale;
         },
         Color4B(29, 29, 29, 255)},
    };
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawEntry e = entryOf("sprite", Rect(100, 100, 80, 80));
        c.set(e);
        canvas.paint({e});
        EXPECT_TRUE(near(at(canvas, 140, 140), c.expected));
        EXPECT_TRUE(near(at(canvas, 190, 140), kBlack));
    }
}

TEST_F(RenderFrameTest, ClippedRowsShowOnlyInsideTheClip) {
    // Four rows of a list 100 high whose clip shows y 200 to 400: the first lies wholly
    // below it, the second half inside, the third inside, the fourth half above.
    const Rect clip(100, 200, 300, 200);
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    std::vector<DrawEntry> log;
    for (int row = 0; row < 4; ++row) {
        DrawEntry e = entryOf("layerColor", Rect(100, 80 + 100 * row, 300, 90));
        e.color = engine::Color3B(0, 255, 0);
        e.hasClip = true;
        e.clipRect = clip;
        log.push_back(e);
    }
    DrawEntry outside = entryOf("layerColor", Rect(500, 80, 100, 500));
    outside.color = engine::Color3B(0, 0, 255);
    log.push_back(outside);
    canvas.paint(log);

    const Color4B green(0, 255, 0, 255);
    EXPECT_EQ(countNot(canvas, Rect(100, 0, 300, 200), kBlack), 0) << "below the clip";
    EXPECT_EQ(countNot(canvas, Rect(100, 400, 300, 368), kBlack), 0) << "above the clip";
    EXPECT_EQ(countNot(canvas, Rect(100, 200, 300, 70), green), 0) << "the second row's visible half";
    EXPECT_EQ(countNot(canvas, Rect(100, 280, 300, 90), green), 0) << "the third row";
    EXPECT_TRUE(near(at(canvas, 550, 100), kBlue)) << "an entry without a clip is not clipped";

    // An empty clip shows nothing (SDL would take it for no clip at all).
    DrawEntry empty = log[2];
    empty.clipRect = Rect(100, 300, 300, 0);
    canvas.paint({empty});
    EXPECT_EQ(countNot(canvas, Rect(100, 280, 300, 90), kBlack), 0);
}

// A node that, like a screen taking a snapshot, draws a subtree into a render texture while
// it is drawn itself.
class SnapshotNode : public engine::Node {
public:
    static SnapshotNode* create(engine::RenderTexture* target, engine::Node* content) {
        auto* n = new SnapshotNode();
        n->target_ = target;
        n->content_ = content;
        content->retain();
        return engine::finishCreate(n, n->init());
    }
    ~SnapshotNode() override { content_->release(); }
    void draw(engine::Renderer& renderer, const Mat4& transform, uint32_t flags) override {
        if (done_) return;
        target_->beginWithClear(0, 0, 1, 1);
        content_->visit(renderer, Mat4(), 0);
        target_->end();
        done_ = true;
    }

private:
    engine::RenderTexture* target_ = nullptr;
    engine::Node* content_ = nullptr;
    bool done_ = false;
};

TEST_F(RenderFrameTest, RenderTexturesShowWhatWasDrawnIntoThemAndKeepIt) {
    engine::Scene* stage = startStage();
    // A 200 × 100 texture cleared to blue with a red square at (20, 20) drawn into it once,
    // shown centred at (700, 400).
    engine::RenderTexture* snapshot = engine::RenderTexture::create(200, 100);
    snapshot->setPosition(700, 400);
    engine::LayerColor* square = engine::LayerColor::create(kRed, 40, 40);
    square->setPosition(20, 20);
    stage->addChild(SnapshotNode::create(snapshot, square));
    stage->addChild(snapshot);
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "the frame that draws into it" : "a later frame");
        testsupport::step();
        canvas.paint(frameLog());
        // The texture's lower-left corner is at (600, 350).
        EXPECT_TRUE(near(at(canvas, 640, 390), kRed));
        EXPECT_TRUE(near(at(canvas, 700, 400), kBlue));
        EXPECT_TRUE(near(at(canvas, 590, 400), kBlack));
        // What went into the texture is not drawn on the screen itself.
        EXPECT_TRUE(near(at(canvas, 40, 40), kBlack));
    }
}

TEST_F(RenderFrameTest, RenderTextureDrawnIntoItselfKeepsItsClear) {
    // A texture's own entry inside its begin and end, as a tree holding its own snapshot draws.
    const int owner = 0;
    const auto* target = reinterpret_cast<const engine::RenderTexture*>(&owner);
    DrawEntry begin;
    begin.kind = "renderTextureBegin";
    begin.marker = true;
    begin.node = reinterpret_cast<const engine::Node*>(&owner);
    begin.texture = "renderTexture#9";
    begin.contentSize = Size(100, 100);
    begin.text = "clear 0,0,1,1 depth 0 stencil 0";
    DrawEntry self = entryOf("renderTexture", Rect(0, 0, 100, 100));
    self.texture = "renderTexture#9";
    self.target = target;
    DrawEntry end = begin;
    end.kind = "renderTextureEnd";
    DrawEntry shown = entryOf("renderTexture", Rect(500, 300, 100, 100));
    shown.texture = "renderTexture#9";
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    canvas.paint({begin, self, end, shown});
    EXPECT_EQ(countNot(canvas, Rect(500, 300, 100, 100), kBlue), 0);
}

TEST_F(RenderFrameTest, ASnapshotOfTheWholeScreenComesBackPixelForPixel) {
    // A picture of the design size whose every pixel differs from its neighbours, drawn into a
    // render texture of the screen's size as a pushed screen's snapshot is, then shown over the
    // whole screen: plain, and dimmed by its displayed colour as the screen below shows.
    auto pattern = [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x & 255), static_cast<uint8_t>((x >> 8) * 60 + (y >> 8) * 20),
                       static_cast<uint8_t>(y & 255), 255);
    };
    const std::string picturePath = picture("pics/pattern.png", kWidth, kHeight, pattern);
    const int owner = 0;
    const auto* target = reinterpret_cast<const engine::RenderTexture*>(&owner);
    DrawEntry begin;
    begin.kind = "renderTextureBegin";
    begin.marker = true;
    begin.node = reinterpret_cast<const engine::Node*>(&owner);
    begin.texture = "renderTexture#1";
    begin.contentSize = Size(kWidth, kHeight);
    begin.text = "clear 0,0,0,1 depth 0 stencil 0";
    DrawEntry drawn = entryOf("sprite", Rect(0, 0, kWidth, kHeight));
    drawn.texture = picturePath;
    drawn.target = target;
    DrawEntry end = begin;
    end.kind = "renderTextureEnd";
    // A render texture is anchored at its centre: its world transform places its corner at (0, 0).
    DrawEntry shown = entryOf("renderTexture", Rect(0, 0, kWidth, kHeight));
    shown.texture = "renderTexture#1";
    const uint8_t dims[] = {255, 128};
    for (uint8_t dim : dims) {
        SCOPED_TRACE(dim == 255 ? "plain" : "dimmed");
        shown.color = engine::Color3B(dim, dim, dim);
        HeadlessCanvas canvas(Size(kWidth, kHeight));
        canvas.paint({begin, drawn, end, shown});
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color4B p = pattern(x, y);
                const Color4B expected(static_cast<uint8_t>(p.r * dim / 255),
                                       static_cast<uint8_t>(p.g * dim / 255),
                                       static_cast<uint8_t>(p.b * dim / 255), 255);
                if (!near(canvas.pixel(x, y), expected, dim == 255 ? 0 : 1)) {
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                "): " + describe(canvas.pixel(x, y)) + " for " + describe(expected);
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << first;
    }
}

TEST_F(RenderFrameTest, NineSlicePicturesKeepTheirCornersAndStretchTheRest) {
    // 30 × 30: red corners of 10 × 10, green edges, a blue middle.
    const std::string framed = picture("pics/framed.png", 30, 30, [](int x, int y) {
        const bool sideX = x < 10 || x >= 20;
        const bool sideY = y < 10 || y >= 20;
        return sideX && sideY ? kRed : sideX || sideY ? kGreen : kBlue;
    });
    struct Probe {
        float x, y;  // in the box, y up
        Color4B expected;
    };
    struct Case {
        const char* name;
        std::function<void(DrawEntry&)> set;
        std::vector<Probe> probes;
    };
    // A box of 200 × 100 at (100, 100); stretched whole, its point (15, 15) would show the corner.
    const std::vector<Probe> middleThird = {{3, 3, kRed},    {196, 96, kRed},  {196, 3, kRed},
                                            {15, 15, kBlue}, {100, 50, kBlue}, {100, 4, kGreen},
                                            {4, 50, kGreen}, {196, 50, kGreen}};
    const Case cases[] = {
        {"nine-slice sprite, the middle third", [](DrawEntry&) {}, middleThird},
        {"button with nine slices",
         [](DrawEntry& e) {
             e.kind = "button";
             e.capInsets = Rect();
         },
         middleThird},
        {"cap insets of 5 points round a middle of 20",
         [](DrawEntry& e) { e.capInsets = Rect(5, 5, 20, 20); },
         {{2, 2, kRed}, {30, 4, kRed}, {100, 4, kGreen}, {100, 50, kBlue}, {197, 97, kRed}}},
        {"mirrored: the picture's wide right corner shows on the left",
         [](DrawEntry& e) {
             e.capInsets = Rect(5, 10, 15, 10);
             e.flippedX = true;
         },
         {{7, 50, kGreen}, {12, 50, kBlue}, {197, 50, kGreen}, {100, 50, kBlue}}},
        {"loading bar at half: the whole picture fitted into the filled part",
         [](DrawEntry& e) {
             e.kind = "loadingBar";
             e.percent = 50;
             e.midpoint = engine::Vec2(0, 0.5f);
             e.textureRect = Rect(0, 0, 30, 30);
         },
         {{3, 3, kRed}, {96, 3, kRed}, {15, 15, kBlue}, {50, 50, kBlue}, {150, 50, kBlack}}},
    };
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawEntry e = entryOf("scale9Sprite", Rect(100, 100, 200, 100));
        e.texture = framed;
        e.scale9 = true;
        c.set(e);
        canvas.paint({e});
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(near(at(canvas, 100 + p.x, 100 + p.y), p.expected)) << "at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(RenderFrameTest, LabelsUseTheirFontSizeColourAreaAndAlignment) {
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    const Color4B green(0, 255, 0, 255);
    auto label = [](const std::string& text, float size) {
        DrawEntry e = entryOf("label", Rect(100, 300, 0, 0));
        e.text = text;
        e.fontSize = size;
        const engine::TextLayout layout = engine::TextLayout::layOut(text, engine::TextLayout::Options{size});
        e.contentSize = layout.size();
        return e;
    };
    // Size and colour: 40-point green glyphs fill most of the 20 × 40 box of "W".
    DrawEntry big = label("W", 40);
    big.textColor = green;
    canvas.paint({big});
    int greenPixels = 0;
    for (int y = 300; y < 340; ++y) {
        for (int x = 100; x < 120; ++x) {
            const Color4B c = at(canvas, x, y);
            if (c.g > 120 && c.r < 60 && c.b < 60) ++greenPixels;
        }
    }
    EXPECT_GT(greenPixels, 50);
    EXPECT_EQ(countNot(canvas, Rect(125, 290, 200, 60), kBlack), 0);

    // An area that wraps: "aaaa bbbb" at size 20 in an area 50 wide is two lines, 40 high.
    DrawEntry wrapped = label("aaaa bbbb", 20);
    wrapped.textArea = Size(50, 0);
    wrapped.contentSize = Size(50, 40);
    canvas.paint({wrapped});
    EXPECT_GT(countNot(canvas, Rect(100, 320, 50, 20), kBlack), 20) << "first line";
    EXPECT_GT(countNot(canvas, Rect(100, 300, 50, 20), kBlack), 20) << "second line";

    // Right alignment in an area 400 wide puts the glyphs at its right end.
    DrawEntry right = label("ok", 20);
    right.textArea = Size(400, 0);
    right.contentSize = Size(400, 20);
    right.hAlignment = engine::TextHAlignment::Right;
    canvas.paint({right});
    EXPECT_EQ(countNot(canvas, Rect(100, 300, 350, 20), kBlack), 0);
    EXPECT_GT(countNot(canvas, Rect(480, 300, 20, 20), kBlack), 10);

    // Glyphs narrower than their line's box keep to the alignment inside it: "iiii" is 40 wide by
    // the metrics and far narrower in the real font.
    DrawEntry narrow = label("iiii", 20);
    narrow.textArea = Size(400, 0);
    narrow.contentSize = Size(400, 20);
    narrow.hAlignment = engine::TextHAlignment::Right;
    canvas.paint({narrow});
    EXPECT_EQ(countNot(canvas, Rect(100, 300, 372, 20), kBlack), 0);
    EXPECT_GT(countNot(canvas, Rect(480, 300, 20, 20), kBlack), 10);

    // A label mirrored by its flag: the upright stroke of "L" moves from the left to the right.
    DrawEntry upright = label("L", 40);
    canvas.paint({upright});
    const int leftHalf = countNot(canvas, Rect(100, 300, 10, 40), kBlack);
    const int rightHalf = countNot(canvas, Rect(110, 300, 10, 40), kBlack);
    EXPECT_GT(leftHalf, rightHalf);
    DrawEntry mirrored = upright;
    mirrored.flippedX = true;
    canvas.paint({mirrored});
    EXPECT_GT(countNot(canvas, Rect(110, 300, 10, 40), kBlack),
              countNot(canvas, Rect(100, 300, 10, 40), kBlack));

    // A font file that is not there is drawn in the fallback font, logged once.
    DrawEntry missing = label("W", 40);
    missing.font = "fonts/NotThere.TTF";
    canvas.paint({missing});
    canvas.paint({missing});
    EXPECT_GT(countNot(canvas, Rect(100, 300, 20, 40), kBlack), 100);
    EXPECT_EQ(engine::Log::count("font \"fonts/NotThere.TTF\" does not open"), 1);

    // An outline draws around the glyphs in its colour.
    DrawEntry outlined = label("W", 40);
    outlined.outlineColor = kRed;
    outlined.outlineWidth = 3;
    canvas.paint({outlined});
    int redPixels = 0;
    for (int y = 295; y < 345; ++y) {
        for (int x = 95; x < 125; ++x) {
            const Color4B c = at(canvas, x, y);
            if (c.r > 200 && c.g < 60) ++redPixels;
        }
    }
    EXPECT_GT(redPixels, 30);
}

// A megabyte of text costs the painter what the screen shows of it: only the characters in view
// are rendered, for one long line, for a wrapped text that runs far below the screen, and for a
// long line whose start lies off the screen to the left.
TEST_F(RenderFrameTest, ALongTextCostsThePainterOnlyTheGlyphsInView) {
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    const std::string name(1 << 20, 'n');
    auto label = [&name](const Rect& at, const Size& area) {
        DrawEntry e = entryOf("label", at);
        e.text = name;
        e.fontSize = 20;
        e.textArea = area;
        engine::TextLayout::Options options{20};
        options.areaWidth = area.width;
        options.areaHeight = area.height;
        e.contentSize = engine::TextLayout::layOut(name, options).size();
        return e;
    };
    // Ten pixels a character: a screen holds some kWidth / 10 of them on a line.
    const int64_t perLine = kWidth / 10 + 2;
    const struct {
        const char* what;
        DrawEntry entry;
        int64_t most;
    } cases[] = {
        {"one line from the left edge", label(Rect(0, 300, 0, 0), Size()), perLine},
        {"one line starting far off the screen", label(Rect(-40000, 300, 0, 0), Size()), perLine},
        {"wrapped lines running below the screen", label(Rect(0, 0, 0, 0), Size(200, 0)), (kHeight / 20 + 2) * 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.paint({c.entry});
        const int64_t glyphs = canvas.painter()->lastCounts().glyphs;
        EXPECT_GT(glyphs, 0);
        EXPECT_LE(glyphs, c.most);
        EXPECT_GT(countNot(canvas, Rect(0, 0, kWidth, kHeight), kBlack), 100) << "the part in view is drawn";
    }
}

TEST_F(RenderFrameTest, LoadingBarsShowTheirPercent) {
    const std::string bar = picture("pics/bar.png", 100, 20, [](int, int) { return kBlue; });
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (float percent : {0.0f, 30.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(percent);
        DrawEntry e = entryOf("loadingBar", Rect(100, 100, 200, 20));
        e.texture = bar;
        e.percent = percent;
        canvas.paint({e});
        const float filled = 200 * std::min(percent, 100.0f) / 100;
        if (filled > 0) {
            EXPECT_EQ(countNot(canvas, Rect(101, 101, filled - 2, 18), kBlue), 0);
        }
        EXPECT_EQ(countNot(canvas, Rect(101 + filled + 1, 101, 200 - filled - 2, 18), kBlack), 0);
    }
}

TEST_F(RenderFrameTest, WidgetKindsShowTheirPicturesTextAndCursor) {
    const std::string blue = picture("pics/blue.png", 20, 20, [](int, int) { return kBlue; });
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    for (const char* kind :
         {"sprite", "imageView", "button", "scale9Sprite", "slider", "sliderProgress", "sliderBall"}) {
        SCOPED_TRACE(kind);
        DrawEntry e = entryOf(kind, Rect(100, 100, 60, 40));
        e.texture = blue;
        canvas.paint({e});
        EXPECT_EQ(countNot(canvas, Rect(101, 101, 58, 38), kBlue), 0);
    }

    // A field's text starts at its left edge, whatever the field's width.
    DrawEntry field = entryOf("textField", Rect(100, 100, 400, 40));
    field.text = "abc";
    field.fontSize = 20;
    canvas.paint({field});
    EXPECT_GT(countNot(canvas, Rect(100, 100, 30, 40), kBlack), 20);
    EXPECT_EQ(countNot(canvas, Rect(140, 100, 360, 40), kBlack), 0);
    EXPECT_EQ(countNot(canvas, Rect(100, 100, 30, 9), kBlack), 0) << "centred on the field's height";

    // The cursor is a bar in the text colour.
    DrawEntry cursor = entryOf("textCursor", Rect(200, 100, 4, 20));
    cursor.textColor = Color4B(0, 255, 0, 255);
    canvas.paint({cursor});
    EXPECT_TRUE(near(at(canvas, 202, 110), Color4B(0, 255, 0, 255)));
}

TEST_F(RenderFrameTest, MarkersPlainNodesAndUnknownKindsDrawNothing) {
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    std::vector<DrawEntry> log;
    for (const char* kind : {"node", "spriteBatch", "particle", "effect", "drawNodeShape", ""}) {
        DrawEntry e = entryOf(kind, Rect(100, 100, 300, 300));
        e.texture = "pics/whatever.png";
        e.text = "text";
        log.push_back(e);
    }
    DrawEntry marker = entryOf("layerColor", Rect(100, 100, 300, 300));
    marker.marker = true;
    log.push_back(marker);
    // An entry into a render texture whose begin the log does not hold has nowhere to go.
    DrawEntry stray = entryOf("layerColor", Rect(100, 100, 300, 300));
    stray.target = reinterpret_cast<const engine::RenderTexture*>(&canvas);
    log.push_back(stray);
    // A degenerate transform (a node scaled to 0).
    DrawEntry flat = entryOf("layerColor", Rect(100, 100, 300, 300));
    flat.transform = Mat4::scaling(0, 0);
    log.push_back(flat);
    // Broken numbers: a transform of NaN, one far off every screen, a clip of NaN.
    DrawEntry broken = entryOf("layerColor", Rect(100, 100, 300, 300));
    broken.transform = Mat4::scaling(0, 0).inverse();
    log.push_back(broken);
    DrawEntry far = entryOf("sprite", Rect(100, 100, 300, 300));
    far.texture = "pics/far.png";
    far.transform = Mat4::scaling(1e9f, 1e9f);
    log.push_back(far);
    DrawEntry farFill = entryOf("layerColor", Rect(0, 0, 300, 300));
    farFill.transform = Mat4::scaling(1e9f, 1e9f);
    log.push_back(farFill);
    DrawEntry badClip = entryOf("layerColor", Rect(100, 100, 300, 300));
    badClip.hasClip = true;
    badClip.clipRect = Rect(std::nanf(""), 0, 10, 10);
    log.push_back(badClip);
    canvas.paint(log);
    EXPECT_EQ(countNot(canvas, Rect(0, 0, kWidth, kHeight), kBlack), 0);
}

TEST_F(RenderFrameTest, PlaceholderOfAPictureWithNoSizeFramesItsName) {
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    DrawEntry e = entryOf("sprite", Rect(600, 400, 0, 0));
    e.texture = "pics/nowhere.png";
    canvas.paint({e});
    EXPECT_EQ(canvas.painter()->lastCounts().placeholders, 1);
    EXPECT_GT(countNot(canvas, Rect(540, 390, 120, 20), kBlack), 20);
    EXPECT_EQ(countNot(canvas, Rect(0, 0, 500, 768), kBlack), 0);
}

TEST_F(RenderFrameTest, MissingPictureShowsOnceItsFileArrives) {
    // A picture a download brings after it was first drawn: placeholder first, then the picture.
    HeadlessCanvas canvas(Size(kWidth, kHeight));
    const std::string path = roots_->putResource("pics/later.png", "not a picture yet");
    DrawEntry e = entryOf("imageView", Rect(100, 100, 60, 40));
    e.texture = path;
    canvas.paint({e});
    EXPECT_EQ(canvas.painter()->lastCounts().placeholders, 1);
    writePicture(path, 6, 4, [](int, int) { return kBlue; });
    int paints = 1;
    while (canvas.painter()->lastCounts().placeholders == 1 && paints < 100) {
        canvas.paint({e});
        ++paints;
    }
    EXPECT_EQ(canvas.painter()->lastCounts().placeholders, 0);
    EXPECT_TRUE(near(at(canvas, 130, 120), kBlue));
    EXPECT_LE(paints, 40) << "tried again within about a second of frames";
    EXPECT_EQ(engine::Log::count("does not load"), 1);
}

TEST_F(RenderFrameTest, PicturesScaleToTheOutputSize) {
    // Half the design size: a 100 × 80 sprite at (300, 400) covers 50 × 40 pixels at (150, 200).
    picture("pics/red.png", 100, 80, [](int, int) { return kRed; });
    HeadlessCanvas canvas(Size(kWidth, kHeight), kWidth / 2, kHeight / 2);
    DrawEntry e = entryOf("sprite", Rect(250, 360, 100, 80));
    e.texture = "pics/red.png";
    canvas.paint({e});
    EXPECT_TRUE(near(canvas.pixel(150, 384 - 200), kRed));
    EXPECT_TRUE(near(canvas.pixel(150 + 30, 384 - 200), kBlack));
    EXPECT_TRUE(near(canvas.pixel(150, 384 - 200 - 25), kBlack));
}

}  // namespace
