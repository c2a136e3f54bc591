// The effect stand-ins as the draw log shows them: particle systems (from layouts and code:
// show and hide, reset, stop, is-active, their counts, bursts that end), skeletal animations,
// draw nodes with segments and dots, and radial progress.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/DrawNode.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Sprite.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/Lifetimes.h"
#include "tests/support/NodeState.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::ParticleSystemQuad;
using engine::Vec2;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

std::string particleFile(const std::string& duration) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>40</integer><key>duration</key><real>" +
           duration + "</real></dict></plist>\n";
}

class EffectsTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        stars_ = roots().putResource("res/particles/stars.plist", particleFile("-1"));
        roots().putResource("res/particles/burst.plist", particleFile("0.5"));
        scene_ = startStage();
    }

    static const engine::DrawEntry* entryOf(const engine::Node* node) {
        static testsupport::DrawLogReader reader;
        reader = testsupport::DrawLogReader();
        return reader.find(node);
    }

    std::string stars_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(EffectsTest, ParticleSystemsFromALayoutShowTheirStateInTheDrawLog) {
    LayoutFile file(LayoutNode::panel("root").children(
        {LayoutNode("particle", "effect").setText("file", "res/particles/stars.plist").position(10, 20),
         LayoutNode("particle", "rankupEffect")
             .setText("file", "res/particles/stars.plist")
             .set("active", "false"),
         LayoutNode("particle", "giftEffect").setText("file", "res/particles/missing.plist")}));
    engine::Node* root = engine::LayoutLoader::createNodeFromText(file.json(), "effects");
    ASSERT_NE(nullptr, root);
    scene_->addChild(root);
    auto* effect = dynamic_cast<ParticleSystemQuad*>(root->getChildByName("effect"));
    auto* rankup = dynamic_cast<ParticleSystemQuad*>(root->getChildByName("rankupEffect"));
    auto* gift = dynamic_cast<ParticleSystemQuad*>(root->getChildByName("giftEffect"));
    ASSERT_NE(nullptr, effect);
    ASSERT_NE(nullptr, rankup);
    ASSERT_NE(nullptr, gift);
    // A file that does not load is logged; the layout still loads, with a stopped system.
    EXPECT_TRUE(engine::Log::contains("particle file \"res/particles/missing.plist\" not found"));
    EXPECT_FALSE(gift->isActive());
    EXPECT_EQ("", gift->getFile());

    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(stars_, effect->getFile());
    EXPECT_EQ(-1, effect->getDuration());
    EXPECT_FALSE(rankup->isActive());
    testsupport::step();
    const engine::DrawEntry* drawn = entryOf(effect);
    ASSERT_NE(nullptr, drawn);
    EXPECT_EQ("particles", drawn->kind);
    EXPECT_EQ(stars_, drawn->dataFile);
    EXPECT_TRUE(drawn->active);
    EXPECT_EQ(1, drawn->runCount);
    EXPECT_EQ(0, drawn->resetCount);
    EXPECT_FLOAT_EQ(10, drawn->transform.translationX());

    // Hidden, it is not drawn; shown and reset, it runs again and counts the reset.
    struct Step {
        const char* what;
        void (*act)(ParticleSystemQuad*);
        bool drawn;
        bool active;
        int runs;
        int resets;
    };
    const Step steps[] = {
        {"hide", [](ParticleSystemQuad* p) { p->setVisible(false); }, false, false, 0, 0},
        {"show", [](ParticleSystemQuad* p) { p->setVisible(true); }, true, false, 0, 0},
        {"reset", [](ParticleSystemQuad* p) { p->resetSystem(); }, true, true, 1, 1},
        {"reset again while running", [](ParticleSystemQuad* p) { p->resetSystem(); }, true, true, 1, 2},
        {"stop", [](ParticleSystemQuad* p) { p->stopSystem(); }, true, false, 1, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(rankup);
        testsupport::step();
        const engine::DrawEntry* entry = entryOf(rankup);
        EXPECT_EQ(s.drawn, entry != nullptr);
        EXPECT_EQ(s.active, rankup->isActive());
        EXPECT_EQ(s.runs, rankup->getRunCount());
        EXPECT_EQ(s.resets, rankup->getResetCount());
        if (!entry) continue;
        EXPECT_EQ(s.active, entry->active);
        EXPECT_EQ(s.runs, entry->runCount);
        EXPECT_EQ(s.resets, entry->resetCount);
    }
}

TEST_F(EffectsTest, ABurstWithADurationStopsByItselfOnStage) {
    testsupport::DestructionLog destroyed;
    ParticleSystemQuad* burst = ParticleSystemQuad::create("res/particles/burst.plist");
    ASSERT_NE(nullptr, burst);
    EXPECT_FLOAT_EQ(0.5f, burst->getDuration());
    burst->retain();
    testsupport::advance(1.0);
    // Off stage it does not run down.
    EXPECT_TRUE(burst->isActive());
    scene_->addChild(burst);
    burst->release();
    testsupport::advance(0.4);
    EXPECT_TRUE(burst->isActive());
    testsupport::advance(0.1);
    EXPECT_FALSE(burst->isActive());
    // Reset, it emits its duration again; with auto-remove on it then leaves.
    burst->setName("burst");
    burst->setAutoRemoveOnFinish(true);
    burst->resetSystem();
    testsupport::advance(0.5);
    EXPECT_TRUE(destroyed.destroyed("burst"));

    EXPECT_EQ(nullptr, ParticleSystemQuad::create("res/particles/none.plist"));
    roots().putResource("res/particles/bad.plist", "not a list");
    EXPECT_EQ(nullptr, ParticleSystemQuad::create("res/particles/bad.plist"));
    EXPECT_TRUE(engine::Log::contains("\"res/particles/bad.plist\" is not a property list"));
}

TEST_F(EffectsTest, ASkeletonRecordsItsFilesTrackAnimationLoopAndVisibility) {
    const std::string json = roots().putResource("res/skeletons/effect1.json", "{}");
    const std::string atlas = roots().putResource("res/skeletons/effect1.atlas", "effect1.png\n");
    auto* skeleton =
        engine::SkeletonAnimation::createWithJsonFile("res/skeletons/effect1.json", "res/skeletons/effect1.atlas");
    ASSERT_NE(nullptr, skeleton);
    EXPECT_EQ(1.0f, skeleton->getSkeletonScale());
    EXPECT_EQ(Vec2(0.5f, 0.5f), skeleton->getAnchorPoint());
    const auto* entry = skeleton->setAnimation(0, "animation", true);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("animation", entry->animation);
    skeleton->setTag(10);
    engine::Node* button = engine::Node::create();
    button->addChild(skeleton);
    scene_->addChild(button);
    testsupport::step();
    const engine::DrawEntry* drawn = entryOf(skeleton);
    ASSERT_NE(nullptr, drawn);
    EXPECT_EQ("skeleton", drawn->kind);
    EXPECT_EQ(json, drawn->dataFile);
    EXPECT_EQ(atlas, drawn->atlasFile);
    EXPECT_EQ("animation", drawn->animation);
    EXPECT_EQ(0, drawn->track);
    EXPECT_TRUE(drawn->loop);

    skeleton->setVisible(false);
    testsupport::step();
    EXPECT_EQ(nullptr, entryOf(skeleton));
    skeleton->setVisible(true);
    skeleton->setAnimation(0, "idle", false);
    testsupport::step();
    EXPECT_EQ("idle", entryOf(skeleton)->animation);
    EXPECT_FALSE(entryOf(skeleton)->loop);
    EXPECT_EQ(nullptr, skeleton->setAnimation(-1, "x", true));
    skeleton->clearTracks();
    EXPECT_EQ(nullptr, skeleton->getCurrent(0));

    EXPECT_EQ(nullptr, engine::SkeletonAnimation::createWithJsonFile("res/skeletons/effect1.json",
                                                                     "res/skeletons/gone.atlas"));
    EXPECT_TRUE(engine::Log::contains("SkeletonAnimation: \"res/skeletons/gone.atlas\" not found"));
}

TEST_F(EffectsTest, ADrawNodeRecordsItsSegmentsAndDotsBelowItsParent) {
    engine::Node* pitch = engine::Node::create();
    pitch->setName("pitch");
    scene_->addChild(pitch);
    engine::DrawNode* lines = engine::DrawNode::create();
    EXPECT_EQ(2.0f, lines->getLineWidth());
    lines->drawSegment(Vec2(0, 0), Vec2(100, 50), 4, engine::Color4F(1, 0, 0, 1));
    lines->drawDot(Vec2(100, 50), 5, engine::Color4F(0, 1, 0, 0.5f));
    pitch->addChild(lines, -1);
    testsupport::step();
    testsupport::DrawLogReader log;
    ASSERT_GE(log.indexOf(lines), 0);
    EXPECT_LT(log.indexOf(lines), log.indexOf(pitch));
    const engine::DrawEntry* drawn = log.find(lines);
    EXPECT_EQ("drawNode", drawn->kind);
    EXPECT_EQ(2.0f, drawn->lineWidth);
    ASSERT_EQ(2u, drawn->shapes.size());
    EXPECT_EQ(engine::DrawShape::Kind::Segment, drawn->shapes[0].kind);
    EXPECT_EQ(Vec2(100, 50), drawn->shapes[0].to);
    EXPECT_EQ(4.0f, drawn->shapes[0].radius);
    EXPECT_EQ(engine::Color4F(1, 0, 0, 1), drawn->shapes[0].color);
    EXPECT_EQ(engine::DrawShape::Kind::Dot, drawn->shapes[1].kind);
    EXPECT_EQ(Vec2(100, 50), drawn->shapes[1].from);
    EXPECT_EQ(5.0f, drawn->shapes[1].radius);
    lines->clear();
    testsupport::step();
    EXPECT_TRUE(entryOf(lines)->shapes.empty());
}

TEST_F(EffectsTest, RadialProgressShowsThePercentageItIsSetTo) {
    picture("res/images/ring.png", 80, 80);
    engine::Sprite* ring = engine::Sprite::create("res/images/ring.png");
    auto* progress = engine::ProgressTimer::create(ring);
    ASSERT_NE(nullptr, progress);
    EXPECT_EQ(engine::Size(80, 80), progress->getContentSize());
    EXPECT_EQ(engine::ProgressTimer::Type::Radial, progress->getType());
    scene_->addChild(progress);
    struct Case {
        float set;
        float shown;
    };
    for (const Case& c : {Case{40, 40}, Case{150, 100}, Case{-5, 0}, Case{62.5f, 62.5f}}) {
        progress->setPercentage(c.set);
        // A plain setter: the value holds, frame after frame.
        testsupport::advance(0.5);
        const engine::DrawEntry* drawn = entryOf(progress);
        ASSERT_NE(nullptr, drawn);
        EXPECT_EQ("radialProgress", drawn->kind);
        EXPECT_EQ(c.shown, drawn->percent);
        EXPECT_EQ(c.shown, progress->getPercentage());
        EXPECT_EQ(c.shown, testsupport::describe(progress).percent);
        EXPECT_EQ(ring->getTexturePath(), drawn->texture);
    }
    progress->setType(engine::ProgressTimer::Type::Bar);
    testsupport::step();
    EXPECT_EQ("barProgress", entryOf(progress)->kind);
    EXPECT_EQ(nullptr, engine::ProgressTimer::create(nullptr));
}

}  // namespace
