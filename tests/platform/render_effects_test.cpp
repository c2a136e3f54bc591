// The animated stand-ins and shapes as a person sees them, from real engine nodes through the
// draw log to pixels: draw-node segments and dots, particle clouds while they emit, skeleton
// boxes, radial and bar progress, loading bars from either side, the tiles of a tile fade and
// cards turned about their vertical axis.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/render/FramePainter.h"
#include "platform/render/HeadlessCanvas.h"
#include "tests/platform/render_pictures.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::render::HeadlessCanvas;
using namespace rendertest;

const Color4B kWhite(255, 255, 255, 255);

struct Sample {
    Vec2 at;  // design points
    Color4B colour;
};

class RenderEffectsTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        stage_ = startStage();
        canvas_ = std::make_unique<HeadlessCanvas>(Size(kWidth, kHeight));
        ASSERT_TRUE(canvas_->isReady());
    }
    void TearDown() override {
        canvas_.reset();
        ResourceTest::TearDown();
    }

    std::string picture(const std::string& name, int width, int height,
                        const std::function<Color4B(int, int)>& colourAt) {
        const std::string path = roots().putResource(name, "");
        writePicture(path, width, height, colourAt);
        return path;
    }

    // Runs a frame (of dt) and paints what it drew.
    void show(float dt = testsupport::kFrame) {
        testsupport::step(dt);
        canvas_->paint(engine::Director::shared().getRenderer().frameLog());
    }

    void expectSamples(const std::vector<Sample>& samples, int tolerance = 2) {
        for (const Sample& s : samples) {
            EXPECT_TRUE(near(at(*canvas_, s.at.x, s.at.y), s.colour, tolerance))
                << "at " << s.at.x << ", " << s.at.y;
        }
    }

    engine::Scene* stage_ = nullptr;
    std::unique_ptr<HeadlessCanvas> canvas_;
};

TEST_F(RenderEffectsTest, DrawNodeSegmentsAndDotsAreFilledShapesOfTheirSizeAndColour) {
    engine::DrawNode* shapes = engine::DrawNode::create(6);
    shapes->setPosition(100, 100);
    shapes->drawSegment(Vec2(0, 0), Vec2(200, 0), 4, Color4F(1, 0, 0, 1));
    // No radius: the node's line width.
    shapes->drawSegment(Vec2(0, 100), Vec2(200, 100), 0, Color4F(0, 0, 1, 1));
    shapes->drawDot(Vec2(400, 200), 10, Color4F(0, 1, 0, 0.5f));
    stage_->addChild(shapes, -1);
    // Under a parent scaled twice a dot of radius 10 covers 20 points.
    engine::Node* zoomed = engine::Node::create();
    zoomed->setPosition(900, 500);
    zoomed->setScale(2);
    engine::DrawNode* big = engine::DrawNode::create();
    big->drawDot(Vec2(0, 0), 10, Color4F(1, 1, 1, 1));
    zoomed->addChild(big);
    stage_->addChild(zoomed);
    show();

    const Color4B halfGreen(0, 128, 0, 255);
    expectSamples({
        // The band of radius 4 along y = 100, from x = 100 to 300, with round ends.
        {{200, 100}, kRed},
        {{200, 102}, kRed},
        {{200, 96}, kRed},
        {{200, 105}, kBlack},
        {{200, 94}, kBlack},
        {{302, 100}, kRed},
        {{97, 100}, kRed},
        {{305, 100}, kBlack},
        {{303, 103}, kBlack},  // a square end would cover its corner
        // The line-width band: 3 on each side of y = 200.
        {{200, 201}, kBlue},
        {{200, 198}, kBlue},
        {{200, 204}, kBlack},
        {{200, 195}, kBlack},
        // The dot at (500, 300), half transparent over the black background.
        {{500, 300}, halfGreen},
        {{507, 300}, halfGreen},
        {{500, 293}, halfGreen},
        {{512, 300}, kBlack},
        {{506, 307}, kBlack},
        // The scaled dot.
        {{915, 500}, kWhite},
        {{900, 484}, kWhite},
        {{923, 500}, kBlack},
    });
    // Nothing else: no box around the shapes.
    EXPECT_EQ(countNot(*canvas_, Rect(600, 100, 200, 150), kBlack), 0);
}

TEST_F(RenderEffectsTest, ParticleSystemsShowASoftCloudInTheirColourOnlyWhileTheyEmit) {
    roots().putResource("res/particles/sparks.plist",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>duration</key><real>-1</real>"
                        "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
                        "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
                        "</dict></plist>\n");
    roots().putResource("res/particles/plain.plist",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>duration</key><real>-1</real></dict></plist>\n");
    auto* sparks = engine::ParticleSystemQuad::create("res/particles/sparks.plist");
    auto* plain = engine::ParticleSystemQuad::create("res/particles/plain.plist");
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(plain, nullptr);
    sparks->setPosition(300, 400);
    plain->setPosition(900, 400);
    stage_->addChild(sparks);
    stage_->addChild(plain);
    show();

    // Orange where the dots gather, fading out: never past the cloud's 40-point circle.
    const Rect cloud(260, 360, 80, 80);
    EXPECT_GT(countNot(*canvas_, cloud, kBlack), 1500);
    const Color4B middle = at(*canvas_, 300, 400);
    EXPECT_GT(middle.r, 100);
    EXPECT_NEAR(middle.g, middle.r / 2, 3) << describe(middle);
    EXPECT_EQ(middle.b, 0) << describe(middle);
    EXPECT_EQ(countNot(*canvas_, Rect(200, 300, 200, 58), kBlack), 0) << "below the cloud";
    EXPECT_EQ(countNot(*canvas_, Rect(342, 300, 58, 200), kBlack), 0) << "right of the cloud";
    EXPECT_LT(at(*canvas_, 330, 400).r, middle.r) << "the cloud is soft at its edge";
    // A file that names no colour: white.
    const Color4B white = at(*canvas_, 900, 400);
    EXPECT_GT(white.r, 100);
    EXPECT_EQ(white.r, white.g);
    EXPECT_EQ(white.g, white.b);

    // Stopped or hidden, nothing shows; reset, it shows again.
    sparks->stopSystem();
    plain->setVisible(false);
    show();
    EXPECT_EQ(countNot(*canvas_, Rect(0, 0, kWidth, kHeight), kBlack), 0);
    sparks->resetSystem();
    show();
    EXPECT_GT(countNot(*canvas_, cloud, kBlack), 1500);
}

TEST_F(RenderEffectsTest, SkeletonsShowALabelledBoxOfTheirSize) {
    roots().putResource("res/skeletons/keeper.json", "{}");
    roots().putResource("res/skeletons/keeper.atlas", "keeper.png\n");
    auto* sized = engine::SkeletonAnimation::createWithJsonFile("res/skeletons/keeper.json",
                                                                "res/skeletons/keeper.atlas");
    auto* bare = engine::SkeletonAnimation::createWithJsonFile("res/skeletons/keeper.json",
                                                               "res/skeletons/keeper.atlas");
    ASSERT_NE(sized, nullptr);
    ASSERT_NE(bare, nullptr);
    sized->setAnimation(0, "animation", true);
    sized->setContentSize(Size(200, 120));
    sized->setPosition(400, 300);  // anchored at its centre: 300..500 × 240..360
    bare->setAnimation(0, "idle", true);
    bare->setPosition(900, 300);
    stage_->addChild(sized);
    stage_->addChild(bare);
    show();

    const Color4B outline(0, 200, 255, 255);
    const Color4B fill(0, 44, 56, 255);  // the translucent cyan over black
    expectSamples({
        {{300, 300}, outline},
        {{400, 359}, outline},
        {{400, 260}, fill},
        {{480, 300}, fill},
        {{295, 300}, kBlack},
        {{400, 365}, kBlack},
    });
    // The label at the top left of the box.
    EXPECT_GT(countNot(*canvas_, Rect(302, 345, 100, 12), fill), 20);
    // With no size of its own, a box just around "keeper: idle", centred on its position.
    EXPECT_GT(countNot(*canvas_, Rect(870, 294, 60, 12), kBlack), 100);
    EXPECT_EQ(countNot(*canvas_, Rect(850, 310, 100, 20), kBlack), 0);
    EXPECT_EQ(countNot(*canvas_, Rect(950, 280, 40, 40), kBlack), 0);
    EXPECT_EQ(canvas_->painter()->lastCounts().placeholders, 0);

    sized->setVisible(false);
    bare->setVisible(false);
    show();
    EXPECT_EQ(countNot(*canvas_, Rect(0, 0, kWidth, kHeight), kBlack), 0);
}

TEST_F(RenderEffectsTest, AHighlightSkeletonOnAControlFramesItAndLeavesItsCaptionInView) {
    roots().putResource("res/skeletons/glow.json", "{}");
    roots().putResource("res/skeletons/glow.atlas", "glow.png\n");
    // A button-sized panel of 200 x 60 at (400, 300) with its caption, and the highlight at its
    // middle as the title and the hub place theirs.
    engine::Node* control = engine::Node::create();
    control->setContentSize(Size(200, 60));
    control->setPosition(400, 300);
    control->addChild(engine::LayerColor::create(Color4B(40, 80, 160, 255), 200, 60));
    auto* glow =
        engine::SkeletonAnimation::createWithJsonFile("res/skeletons/glow.json", "res/skeletons/glow.atlas");
    ASSERT_NE(glow, nullptr);
    glow->setAnimation(0, "animation", true);
    glow->setPosition(100, 30);
    control->addChild(glow);
    stage_->addChild(control);
    show();

    const Color4B body(40, 80, 160, 255);
    const Color4B outline(0, 200, 255, 255);
    // Nothing over the control: its whole box shows its own colour.
    EXPECT_EQ(countNot(*canvas_, Rect(400, 300, 200, 60), body), 0);
    // The frame: 3 points wide, 3 points outside the box, on every side.
    expectSamples({
        {{500, 295}, outline},
        {{500, 364}, outline},
        {{395, 330}, outline},
        {{604, 330}, outline},
        {{398, 330}, kBlack},
        {{500, 368}, kBlack},
    });
    // No caption of the animation's name above it: only the frame shows.
    EXPECT_EQ(countNot(*canvas_, Rect(394, 368, 60, 12), kBlack), 0);
}

TEST_F(RenderEffectsTest, ProgressTimersShowTheirShareOfThePicture) {
    // Quarters (rows run down): top left red, top right green, bottom left blue, bottom right
    // white, so a sample tells which part of the picture shows there.
    picture("res/images/quarters.png", 100, 100, [](int x, int y) {
        if (y < 50) return x < 50 ? kRed : kGreen;
        return x < 50 ? kBlue : kWhite;
    });
    using Type = engine::ProgressTimer::Type;
    struct Case {
        const char* name;
        Type type;
        float percent;
        bool reverse;
        Vec2 midpoint;
        Vec2 rate;
        // Node-space points (the box is 100 × 100, y up) and whether the picture shows there.
        std::vector<std::pair<Vec2, bool>> points;
    };
    const Vec2 centre(0.5f, 0.5f);
    const Vec2 both(1, 1);
    const Case cases[] = {
        {"a quarter sweep",
         Type::Radial,
         25,
         false,
         centre,
         both,
         {{{75, 75}, true}, {{25, 75}, false}, {{75, 25}, false}, {{25, 25}, false}}},
        {"half",
         Type::Radial,
         50,
         false,
         centre,
         both,
         {{{75, 75}, true}, {{75, 25}, true}, {{25, 25}, false}}},
        {"three quarters",
         Type::Radial,
         75,
         false,
         centre,
         both,
         {{{25, 25}, true}, {{75, 25}, true}, {{25, 75}, false}}},
        {"an eighth, to the top-right corner",
         Type::Radial,
         12.5f,
         false,
         centre,
         both,
         {{{60, 90}, true}, {{90, 60}, false}, {{40, 90}, false}}},
        {"a quarter anticlockwise",
         Type::Radial,
         25,
         true,
         centre,
         both,
         {{{25, 75}, true}, {{75, 75}, false}}},
        {"full",
         Type::Radial,
         100,
         false,
         centre,
         both,
         {{{25, 75}, true}, {{75, 25}, true}, {{25, 25}, true}}},
        {"empty", Type::Radial, 0, false, centre, both, {{{25, 75}, false}, {{75, 75}, false}}},
        {"a bar from the left",
         Type::Bar,
         30,
         false,
         Vec2(0, 0.5f),
         Vec2(1, 0),
         {{{10, 50}, true}, {{25, 90}, true}, {{25, 10}, true}, {{40, 50}, false}}},
        {"a bar from the right",
         Type::Bar,
         30,
         false,
         Vec2(1, 0.5f),
         Vec2(1, 0),
         {{{90, 50}, true}, {{75, 10}, true}, {{60, 50}, false}}},
        {"a bar from the bottom",
         Type::Bar,
         50,
         false,
         Vec2(0.5f, 0),
         Vec2(0, 1),
         {{{5, 25}, true}, {{95, 25}, true}, {{50, 75}, false}}},
        {"a bar growing both ways from the middle",
         Type::Bar,
         50,
         false,
         centre,
         both,
         {{{30, 30}, true}, {{70, 70}, true}, {{20, 50}, false}, {{50, 80}, false}}},
    };
    auto* timer = engine::ProgressTimer::create(engine::Sprite::create("res/images/quarters.png"));
    ASSERT_NE(timer, nullptr);
    timer->setPosition(400, 300);  // anchored at its centre: 350..450 × 250..350
    stage_->addChild(timer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setType(c.type);
        timer->setPercentage(c.percent);
        timer->setReverseDirection(c.reverse);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        show();
        for (const auto& point : c.points) {
            const Vec2 p = point.first;
            const Color4B part = p.y >= 50 ? (p.x < 50 ? kRed : kGreen) : (p.x < 50 ? kBlue : kWhite);
            EXPECT_TRUE(near(at(*canvas_, 350 + p.x, 250 + p.y), point.second ? part : kBlack))
                << "at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(countNot(*canvas_, Rect(455, 250, 100, 100), kBlack), 0) << "nothing beside the box";
    }
}

TEST_F(RenderEffectsTest, LoadingBarsFillFromTheirSideWithTheirPartOfThePicture) {
    // Four columns of 30 pixels: red, green, blue, white.
    const Color4B columns[] = {kRed, kGreen, kBlue, kWhite};
    picture("res/images/bar.png", 120, 60, [&](int x, int) { return columns[x / 30]; });
    using Direction = engine::ui::LoadingBar::Direction;
    struct Case {
        Direction direction;
        float percent;
        // Colours at x = 15, 45, 75 and 105 of the bar.
        Color4B shown[4];
    };
    const Case cases[] = {
        {Direction::Left, 50, {kRed, kGreen, kBlack, kBlack}},
        {Direction::Right, 50, {kBlack, kBlack, kBlue, kWhite}},
        {Direction::Right, 25, {kBlack, kBlack, kBlack, kWhite}},
        {Direction::Left, 100, {kRed, kGreen, kBlue, kWhite}},
        {Direction::Right, 0, {kBlack, kBlack, kBlack, kBlack}},
    };
    auto* bar = engine::ui::LoadingBar::create("res/images/bar.png");
    ASSERT_NE(bar, nullptr);
    bar->setPosition(400, 300);  // 340..460 × 270..330
    stage_->addChild(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction == Direction::Left ? "from the left " : "from the right ") +
                     std::to_string(c.percent));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        show();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(at(*canvas_, 340 + 15 + 30 * i, 300), c.shown[i])) << "column " << i;
        }
    }
}

TEST_F(RenderEffectsTest, ATileFadeShowsTheOutgoingSceneInItsTiles) {
    stage_->addChild(engine::LayerColor::create(kRed, kWidth, kHeight));
    engine::Scene* incoming = engine::Scene::create();
    incoming->addChild(engine::LayerColor::create(kBlue, kWidth, kHeight));
    engine::Director::shared().replaceScene(engine::TransitionFadeBL::create(1.0f, incoming));
    testsupport::step();
    for (int i = 0; i < 9; ++i) testsupport::step(0.05f);
    show(0.05f);  // half way: the wave from the top right has passed the middle
    EXPECT_EQ(canvas_->painter()->lastCounts().placeholders, 0);
    const float tileW = static_cast<float>(kWidth) / engine::TransitionTileFade::kColumns;
    const float tileH = static_cast<float>(kHeight) / engine::TransitionTileFade::kRows;
    expectSamples({
        // The lower-left tiles are still whole and show the outgoing scene.
        {{tileW / 2, tileH / 2}, kRed},
        {{tileW * 1.5f, tileH * 0.5f}, kRed},
        {{tileW * 0.5f, tileH * 2.5f}, kRed},
        // The upper-right ones are gone: the incoming scene shows through.
        {{kWidth - tileW / 2, kHeight - tileH / 2}, kBlue},
        {{kWidth - tileW * 3.5f, kHeight - tileH * 1.5f}, kBlue},
    });
    // At the end only the incoming scene shows.
    testsupport::advance(0.6);
    show();
    EXPECT_EQ(countNot(*canvas_, Rect(0, 0, kWidth, kHeight), kBlue), 0);
}

TEST_F(RenderEffectsTest, ScreenChangesPaintedNowAndThenLeaveNoRenderTexturePixelsBehind) {
    // As the host's pictures paint: once while each tile fade runs and once after it, over 30
    // screen changes. Each fade's render texture goes with it, and so do its pixels.
    for (int change = 0; change < 30; ++change) {
        SCOPED_TRACE("screen change " + std::to_string(change + 1));
        engine::Scene* incoming = engine::Scene::create();
        incoming->addChild(engine::LayerColor::create(change % 2 ? kRed : kBlue, kWidth, kHeight));
        engine::Director::shared().replaceScene(engine::TransitionFadeBL::create(0.2f, incoming));
        testsupport::step();
        show(0.05f);
        EXPECT_EQ(canvas_->painter()->keptRenderTextures(), 1u) << "the fade's own, while it runs";
        testsupport::advance(0.5);
        show();
        EXPECT_EQ(canvas_->painter()->keptRenderTextures(), 0u);
        EXPECT_EQ(countNot(*canvas_, Rect(0, 0, kWidth, kHeight), change % 2 ? kRed : kBlue), 0);
    }
}

TEST_F(RenderEffectsTest, ACardTurnedAboutItsVerticalAxisShowsNarrowerAndEdgeOnNothing) {
    // 100 × 50, left half red, right half blue, centred on (400, 300).
    picture("res/images/card.png", 100, 50, [](int x, int) { return x < 50 ? kRed : kBlue; });
    engine::Sprite* card = engine::Sprite::create("res/images/card.png");
    ASSERT_NE(card, nullptr);
    card->setPosition(400, 300);
    stage_->addChild(card);
    struct Case {
        float degrees;
        // Colours at x offsets from the centre, at the card's middle height.
        std::vector<std::pair<float, Color4B>> samples;
    };
    const Case cases[] = {
        {0, {{-45, kRed}, {-5, kRed}, {5, kBlue}, {45, kBlue}, {-55, kBlack}, {55, kBlack}}},
        // cos 60° = 0.5: 50 points wide.
        {60, {{-20, kRed}, {20, kBlue}, {-30, kBlack}, {30, kBlack}}},
        {90, {}},
        // Past the quarter turn its back shows, mirrored.
        {120, {{-20, kBlue}, {20, kRed}, {-30, kBlack}, {30, kBlack}}},
        {180, {{-45, kBlue}, {45, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        card->setAxisRotation(c.degrees, 0);
        show();
        for (const auto& s : c.samples) {
            EXPECT_TRUE(near(at(*canvas_, 400 + s.first, 300), s.second)) << "at offset " << s.first;
        }
        if (c.samples.empty()) {
            EXPECT_EQ(countNot(*canvas_, Rect(340, 270, 120, 60), kBlack), 0) << "edge-on";
        }
    }

    // The card flip's first half: an orbit from 0 by 90 degrees in 0.3 s.
    card->setAxisRotation(0, 0);
    card->runAction(engine::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0));
    for (int i = 0; i < 2; ++i) testsupport::step(0.05f);
    show(0.05f);  // 45 degrees: about 71 points wide
    expectSamples({{{375, 300}, kRed}, {{425, 300}, kBlue}, {{355, 300}, kBlack}, {{445, 300}, kBlack}});
    for (int i = 0; i < 2; ++i) testsupport::step(0.05f);
    show(0.05f);
    EXPECT_EQ(countNot(*canvas_, Rect(340, 270, 120, 60), kBlack), 0) << "edge-on at the end";
}

}  // namespace
