// Scene transitions: who enters and exits when, scaled duration, the fade's look, the record
// kept for tests and the option that skips them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TransitionScene.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::TransitionFade;

class HookScene : public Scene {
public:
    static HookScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new HookScene();
        s->setName(name);
        s->log_ = log;
        return engine::finishCreate(s, s->init());
    }
    ~HookScene() override { log_->push_back(getName() + ".destroyed"); }
    void onEnter() override {
        log_->push_back(getName() + ".enter");
        Scene::onEnter();
        scheduleUpdate();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(getName() + ".enterFinished");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(getName() + ".exitStarted");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(getName() + ".cleanup");
        Scene::cleanup();
    }
    void update(float) override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>* log_ = nullptr;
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
    EXPECT_EQ((std::vector<std::string>{"out.exit", "out.cleanup", "out.destroyed", "in.enterFinished"}), log_);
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
    EXPECT_EQ((std::vector<std::string>{"out.exitStarted", "in.enter", "out.exit", "in.enterFinished"}), log_);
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
