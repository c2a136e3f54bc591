// Scene transitions: who enters and exits when, scaled duration, the fade's look, the record
// kept for tests and the option that skips them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TransitionScene.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/RecordingNodes.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::TransitionFade;

// Records its hooks and counts its updates, which it schedules on every enter.
class HookScene : public testsupport::RecordingScene {
public:
    static HookScene* create(const std::string& name, std::vector<std::string>* log) {
        return createAs<HookScene>(name, log);
    }
    void onEnter() override {
        testsupport::RecordingScene::onEnter();
        scheduleUpdate();
    }
    void update(float) override { ++updates; }
    int updates = 0;
};

class TransitionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        out_ = HookScene::create("out", &log_);
        director().runWithScene(out_);
        testsupport::step();
        log_.clear();
        in_ = HookScene::create("in", &log_);
    }

    // Frames (at least one) until no transition runs, at most limit.
    int framesUntilDone(int limit = 200) {
        int frames = 0;
        do {
            testsupport::step();
            ++frames;
        } while (director().isRunningTransitionScene() && frames < limit);
        return frames;
    }

    static Director& director() { return Director::shared(); }

    std::vector<std::string> log_;
    HookScene* out_ = nullptr;
    HookScene* in_ = nullptr;
};

TEST_F(TransitionTest, AReplaceThroughAFadeEntersTheIncomingSceneOnceAndReleasesTheOutgoing) {
    director().replaceScene(TransitionFade::create(0.8f, in_));
    testsupport::step();
    // The transition runs; the incoming scene has entered, the outgoing one is told it goes.
    EXPECT_TRUE(director().isRunningTransitionScene());
    EXPECT_EQ((std::vector<std::string>{"out.exitStarted", "in.enter"}), log_);
    // The engine's stack holds the transition until it ends.
    EXPECT_EQ(director().getRunningScene(), director().getSceneStack().back());
    log_.clear();

    // 0.8 s at 30 frames a second: the 24th frame ends it and switches.
    EXPECT_EQ(24, framesUntilDone());
    EXPECT_EQ((std::vector<std::string>{"out.exit", "out.cleanup", "out.destroyed", "in.enterFinished"}),
              log_);
    EXPECT_EQ(in_, director().getRunningScene());
    EXPECT_EQ(std::vector<Scene*>{in_}, director().getSceneStack());
    // The incoming scene ran its updates meanwhile (the framework skips its own).
    EXPECT_EQ(24, in_->updates);

    ASSERT_EQ(1u, director().getTransitionLog().size());
    EXPECT_EQ("fade", director().getTransitionLog()[0].kind);
    EXPECT_FLOAT_EQ(0.8f, director().getTransitionLog()[0].duration);
    EXPECT_FALSE(director().getTransitionLog()[0].skipped);
}

TEST_F(TransitionTest, APushThroughAFadeKeepsTheOutgoingSceneCovered) {
    director().pushScene(TransitionFade::create(0.8f, in_));
    framesUntilDone();
    EXPECT_EQ((std::vector<std::string>{"out.exitStarted", "in.enter", "out.exit", "in.enterFinished"}),
              log_);
    EXPECT_EQ((std::vector<Scene*>{out_, in_}), director().getSceneStack());
    EXPECT_FALSE(out_->isRunning());
    // It runs again after a pop, with its update.
    director().popScene();
    testsupport::step();
    EXPECT_TRUE(out_->isRunning());
    const int before = out_->updates;
    testsupport::step();
    EXPECT_EQ(before + 1, out_->updates);
}

TEST_F(TransitionTest, TransitionsRunOnScaledTime) {
    director().setTimeScale(2);
    director().replaceScene(TransitionFade::create(0.8f, in_));
    EXPECT_EQ(13, framesUntilDone());  // the switch frame, then 12 frames of 2/30 s
}

TEST_F(TransitionTest, TheFadeCoversTheOutgoingThenUncoversTheIncoming) {
    auto* fade = TransitionFade::create(1.0f, in_);
    director().replaceScene(fade);
    testsupport::step();
    for (int i = 0; i < 6; ++i) testsupport::step(0.05f);  // 0.3 s
    testsupport::DrawLogReader early;
    EXPECT_GE(early.indexOf(out_), 0);
    EXPECT_LT(early.indexOf(in_), 0);
    EXPECT_EQ(153, fade->getCoverOpacity());  // 0.6 of the way to opaque
    EXPECT_EQ(engine::Color3B::black(), fade->getFadeColor());
    EXPECT_EQ(1, early.count("layerColor"));

    for (int i = 0; i < 8; ++i) testsupport::step(0.05f);  // 0.7 s
    testsupport::DrawLogReader late;
    EXPECT_LT(late.indexOf(out_), 0);
    EXPECT_GE(late.indexOf(in_), 0);
    EXPECT_EQ(153, fade->getCoverOpacity());
}

struct NewTransitionCase {
    const char* kind;
    float duration;
    engine::TransitionScene* (*create)(float, Scene*);
    int frames;
};

TEST_F(TransitionTest, TheTileFadesAndTheSlideInRunTheirTimeAndHandOverAtTheEnd) {
    const NewTransitionCase cases[] = {
        {"fadeBL", 1.0f,
         [](float d, Scene* s) -> engine::TransitionScene* { return engine::TransitionFadeBL::create(d, s); },
         30},
        {"fadeUp", 0.8f,
         [](float d, Scene* s) -> engine::TransitionScene* { return engine::TransitionFadeUp::create(d, s); },
         24},
        {"slideInR", 0.3f,
         [](float d, Scene* s) -> engine::TransitionScene* {
             return engine::TransitionSlideInR::create(d, s);
         },
         9},
    };
    HookScene* outgoing = out_;
    HookScene* incoming = in_;
    const std::string names[] = {"out", "in", "second", "third"};
    for (size_t i = 0; i < 3; ++i) {
        const NewTransitionCase& c = cases[i];
        SCOPED_TRACE(c.kind);
        const std::string from = names[i];
        const std::string to = names[i + 1];
        if (i > 0) incoming = HookScene::create(to, &log_);
        log_.clear();
        director().replaceScene(c.create(c.duration, incoming));
        testsupport::step();
        // The outgoing scene is told it goes and the incoming one enters as the change starts.
        EXPECT_TRUE(director().isRunningTransitionScene());
        EXPECT_EQ((std::vector<std::string>{from + ".exitStarted", to + ".enter"}), log_);
        log_.clear();
        // At 30 frames a second the last frame of the duration ends it and hands over.
        EXPECT_EQ(c.frames, framesUntilDone());
        EXPECT_EQ((std::vector<std::string>{from + ".exit", from + ".cleanup", from + ".destroyed",
                                            to + ".enterFinished"}),
                  log_);
        EXPECT_EQ(incoming, director().getRunningScene());
        EXPECT_EQ(c.kind, director().getTransitionLog().back().kind);
        EXPECT_FLOAT_EQ(c.duration, director().getTransitionLog().back().duration);
        outgoing = incoming;
    }
    EXPECT_EQ(outgoing, director().getRunningScene());
}

TEST_F(TransitionTest, TheTileFadesRunTheirWaveFromOppositeCorners) {
    using engine::TransitionTileFade;
    const int lastColumn = TransitionTileFade::kColumns - 1;
    const int lastRow = TransitionTileFade::kRows - 1;
    out_->addChild(engine::Node::create());
    auto* fade = engine::TransitionFadeBL::create(1.0f, in_);
    director().replaceScene(fade);
    testsupport::step();
    EXPECT_EQ(1.0f, fade->getTileCoverage(lastColumn, lastRow));
    for (int i = 0; i < 6; ++i) testsupport::step(0.05f);  // 0.3 s
    // The wave has started at the top right and not yet reached the bottom left.
    EXPECT_EQ(0.0f, fade->getTileCoverage(lastColumn, lastRow));
    EXPECT_EQ(1.0f, fade->getTileCoverage(0, 0));
    // At the wave's front a tile is part way; nearer the top right, less of it is left.
    const float front = fade->getTileCoverage(lastColumn - 3, lastRow - 2);
    EXPECT_GT(front, 0.0f);
    EXPECT_LT(front, 1.0f);
    EXPECT_LT(fade->getTileCoverage(lastColumn - 2, lastRow - 2), front);

    // The incoming scene to the screen, the outgoing one into the capture, then the tiles that
    // still show, shrunk by their coverage.
    testsupport::DrawLogReader log;
    const engine::RenderTexture* capture = fade->getCapture();
    EXPECT_GE(log.indexOf(in_), 0);
    EXPECT_EQ(nullptr, log.find(in_)->target);
    ASSERT_NE(nullptr, log.find(out_));
    EXPECT_EQ(capture, log.find(out_)->target);
    int showing = 0;
    for (int row = 0; row <= lastRow; ++row) {
        for (int column = 0; column <= lastColumn; ++column)
            showing += fade->getTileCoverage(column, row) > 0;
    }
    int tiles = 0;
    for (const engine::DrawEntry& e : log.onScreen()) {
        if (e.kind != "sprite" || e.texture != capture->getTextureName()) continue;
        ++tiles;
        EXPECT_GT(log.indexOf(e.node), log.indexOf(in_));
    }
    EXPECT_EQ(showing, tiles);
    EXPECT_LT(tiles, TransitionTileFade::kColumns * TransitionTileFade::kRows);

    // The fade up climbs from the bottom row; every tile of a row goes together.
    auto* up = engine::TransitionFadeUp::create(0.8f, engine::Scene::create());
    director().replaceScene(up);
    testsupport::step();
    for (int i = 0; i < 8; ++i) testsupport::step(0.05f);  // half way
    EXPECT_EQ(0.0f, up->getTileCoverage(0, 0));
    EXPECT_EQ(up->getTileCoverage(0, 4), up->getTileCoverage(lastColumn, 4));
    EXPECT_EQ(1.0f, up->getTileCoverage(lastColumn, lastRow));
}

TEST_F(TransitionTest, TheSlideInDrawsTheIncomingSceneMovingInFromTheRightOverTheOutgoing) {
    auto* slide = engine::TransitionSlideInR::create(0.3f, in_);
    director().replaceScene(slide);
    testsupport::step();
    EXPECT_FLOAT_EQ(1364.0f, slide->getInSceneOffset());
    for (int i = 0; i < 3; ++i) testsupport::step(0.05f);  // half way
    testsupport::DrawLogReader log;
    ASSERT_GE(log.indexOf(in_), 0);
    EXPECT_LT(log.indexOf(out_), log.indexOf(in_));
    EXPECT_FLOAT_EQ(682.0f, log.find(in_)->transform.translationX());
    EXPECT_FLOAT_EQ(0.0f, log.find(out_)->transform.translationX());
    EXPECT_EQ(engine::Vec2(0, 0), in_->getPosition());
    for (int i = 0; i < 3; ++i) testsupport::step(0.05f);
    testsupport::step(0.05f);
    EXPECT_EQ(in_, director().getRunningScene());
    EXPECT_FLOAT_EQ(0.0f, testsupport::DrawLogReader().find(in_)->transform.translationX());
}

TEST_F(TransitionTest, TheSkipOptionRecordsTheTransitionAndUsesItsScene) {
    director().setSkipTransitions(true);
    director().replaceScene(TransitionFade::create(0.8f, in_));
    EXPECT_EQ(in_, director().getSceneStack().back());
    testsupport::step();
    EXPECT_FALSE(director().isRunningTransitionScene());
    EXPECT_EQ(in_, director().getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"out.exitStarted", "out.exit", "out.cleanup", "out.destroyed",
                                        "in.enter", "in.enterFinished"}),
              log_);
    ASSERT_EQ(1u, director().getTransitionLog().size());
    EXPECT_TRUE(director().getTransitionLog()[0].skipped);
    EXPECT_EQ("fade", director().getTransitionLog()[0].kind);
}

TEST_F(TransitionTest, AChangeDuringATransitionEndsItCleanly) {
    director().replaceScene(TransitionFade::create(0.8f, in_));
    testsupport::step();
    auto* other = HookScene::create("other", &log_);
    // An unguarded push in the middle of the transition.
    director().pushScene(other);
    log_.clear();
    testsupport::step();
    EXPECT_EQ(other, director().getRunningScene());
    EXPECT_FALSE(in_->isRunning());
    EXPECT_FALSE(out_->isRunning());
    for (int i = 0; i < 40; ++i) testsupport::step();
    EXPECT_EQ(other, director().getRunningScene());
}

}  // namespace
