/*
 * Drives the one shared AudioEngine through music, effects, volumes and preloads, then reads back
 * the state and the call record it keeps. Calls are stamped with the frame counter that Runtime
 * advances, and effects are looked up by the id that playEffect returned. Because the engine
 * outlives a test, the fixture resets the runtime on both sides of each one. The last two tests
 * cover how much is kept in a long session, with recording on and with it off.
 */
#include "platform/engine/AudioEngine.h"

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"

namespace {

using engine::AudioEngine;
using engine::Runtime;
using State = AudioEngine::EffectState;

class AudioTest : public ::testing::Test {
protected:
    // Tests compare absolute values, such as a first effect id of 1 and a first call in frame 0,
    // so each must start from a fresh engine. The pointer below is taken before this runs and must
    // stay valid across the reset.
    void SetUp() override { Runtime::resetAll(); }
    void TearDown() override { Runtime::resetAll(); }
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Pausing while nothing plays must not leave a paused state behind, or the resume that follows
    // would have something to start.
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resume without a paused piece starts nothing";

    audio->playBackgroundMusic("res/sounds/mainmenu.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/mainmenu.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/mainmenu.mp3");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Playing over a piece that is still on needs no stop first: the path and the loop flag are
    // both replaced.
    audio->playBackgroundMusic("res/sounds/win.mp3", false);
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/win.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicLooping());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->currentMusicPath(), "");
    // The record of a stop call carries its argument in the loop field; with the argument left out
    // it is false.
    EXPECT_FALSE(audio->callsNamed("stopBackgroundMusic").at(0).loop) << "data kept by default";
}

TEST_F(AudioTest, OnlyAPiecePlayedOnceReachesItsEnd) {
    audio->playBackgroundMusic("res/sounds/battle.mp3", true);
    // Finishing stands for the piece running out by itself. A looping piece refuses it and plays
    // on; a piece played once accepts it and clears the path, just as a stop does.
    EXPECT_FALSE(audio->finishBackgroundMusic());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("res/sounds/lose.mp3", false);
    EXPECT_TRUE(audio->finishBackgroundMusic());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), "");
}

TEST_F(AudioTest, EffectsByIdAndAll) {
    const unsigned click = audio->playEffect("res/sounds/Menu_click.mp3");
    // Pitch, pan and gain get three different values, none equal to the 1.0 that click shows for
    // pitch and gain, so swapped or ignored arguments would be noticed.
    const unsigned crowd = audio->playEffect("assets/datas/res/sounds/crowd.mp3", true, 1.5f, -0.5f, 0.25f);
    const unsigned exit = audio->playEffect("res/sounds/exit.mp3");
    EXPECT_EQ(click, 1u);
    EXPECT_EQ(crowd, 2u);
    EXPECT_EQ(exit, 3u);

    const AudioEngine::Effect* e = audio->effect(crowd);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->path, "assets/datas/res/sounds/crowd.mp3") << "paths are kept as given";
    EXPECT_TRUE(e->loop);
    EXPECT_FLOAT_EQ(e->pitch, 1.5f);
    EXPECT_FLOAT_EQ(e->pan, -0.5f);
    EXPECT_FLOAT_EQ(e->gain, 0.25f);
    EXPECT_FLOAT_EQ(audio->effect(click)->pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio->effect(click)->gain, 1.0f);

    // The crowd is paused on its own before everything is paused. Resuming all still starts it
    // again, so the engine does not remember which call paused an effect.
    audio->pauseEffect(crowd);
    audio->stopEffect(exit);
    EXPECT_EQ(audio->effect(crowd)->state, State::Paused);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effect(click)->state, State::Paused);
    EXPECT_EQ(audio->effect(exit)->state, State::Stopped) << "a stopped effect is not paused";
    audio->resumeAllEffects();
    EXPECT_EQ(audio->effect(click)->state, State::Playing);
    EXPECT_EQ(audio->effect(crowd)->state, State::Playing);
    EXPECT_EQ(audio->effect(exit)->state, State::Stopped) << "nor resumed";

    EXPECT_FALSE(audio->finishEffect(crowd)) << "a looping effect has no end";
    EXPECT_TRUE(audio->finishEffect(click));
    EXPECT_EQ(audio->effect(click)->state, State::Stopped);

    // No effect has the id 99. Resuming or stopping it must do nothing, and in particular must not
    // create an entry for it.
    audio->resumeEffect(99);
    audio->stopEffect(99);
    EXPECT_EQ(audio->effect(99), nullptr);
    audio->stopAllEffects();
    for (const auto& effect : audio->effects()) EXPECT_EQ(effect.state, State::Stopped) << effect.id;
}

TEST_F(AudioTest, EveryCallCarriesItsFrame) {
    audio->playBackgroundMusic("res/sounds/op.mp3", true);
    Runtime::advanceFrame();
    Runtime::advanceFrame();
    const unsigned id = audio->playEffect("res/sounds/gotStar5.mp3");
    Runtime::advanceFrame();
    audio->stopEffect(id);
    audio->setEffectsVolume(0.5f);

    // The frame counter starts at 0 and is advanced twice, then once more, which gives frames 0,
    // 2, 3 and 3. The two calls of frame 3 keep the order they were made in.
    const auto& calls = audio->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "playBackgroundMusic");
    EXPECT_EQ(calls[0].frame, 0u);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].name, "playEffect");
    EXPECT_EQ(calls[1].frame, 2u);
    EXPECT_EQ(calls[1].path, "res/sounds/gotStar5.mp3");
    EXPECT_EQ(calls[1].id, id);
    EXPECT_EQ(calls[2].name, "stopEffect");
    EXPECT_EQ(calls[2].frame, 3u);
    EXPECT_EQ(calls[3].frame, 3u);
    EXPECT_EQ(audio->effect(id)->startFrame, 2u);
}

TEST_F(AudioTest, VolumesStayBetweenZeroAndOne) {
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.first);
        audio->setEffectsVolume(c.first);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.second) << c.first;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.second) << c.first;
        // The volume is limited before it is recorded: a request for 1.7 is logged as 1.0. The
        // last call here is the one that set the effects volume.
        EXPECT_FLOAT_EQ(audio->calls().back().value, c.second);
    }
}

TEST_F(AudioTest, PreloadsAreKeptAndResetForgetsEverything) {
    audio->preloadBackgroundMusic("/res/root/datas/res/sounds/op.mp3");
    audio->preloadEffect("res/sounds/crash.mp3");
    audio->preloadEffect("res/sounds/gotAch.mp3");
    audio->unloadEffect("res/sounds/crash.mp3");
    EXPECT_EQ(audio->preloadedMusic(), std::vector<std::string>{"/res/root/datas/res/sounds/op.mp3"});
    EXPECT_EQ(audio->preloadedEffects(), std::vector<std::string>{"res/sounds/gotAch.mp3"});

    audio->playBackgroundMusic("res/sounds/op.mp3", true);
    audio->playEffect("x.mp3");
    audio->setEffectsVolume(0.1f);
    // The reset goes through the runtime, not the audio engine itself, so this also shows that the
    // runtime's reset reaches the audio state.
    Runtime::resetAll();
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_TRUE(audio->effects().empty());
    EXPECT_TRUE(audio->preloadedEffects().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio->playEffect("y.mp3"), 1u) << "ids start again after a reset";
}

}  // namespace

namespace {

// A session of many sounds keeps a bounded record: the newest calls and effects, and the loop
// started first, which can still be stopped by its id.
TEST_F(AudioTest, TheRecordKeepsTheNewestWithinItsBoundAndTheLoopsStillOn) {
    const unsigned int loop = audio->playEffect("res/sounds/crowd.mp3", true);
    unsigned int last = 0;
    // The loop took id 1, so the one-shots run from 2 up to three times the bound plus 1, well
    // past what may be kept.
    for (size_t i = 0; i < 3 * AudioEngine::kMaxRecorded; ++i) last = audio->playEffect("res/sounds/kick.mp3");
    EXPECT_LE(audio->calls().size(), AudioEngine::kMaxRecorded);
    // The one extra place is for the loop, which is kept although it is older than the one-shots
    // dropped around it.
    EXPECT_LE(audio->effects().size(), AudioEngine::kMaxRecorded + 1);
    // Old calls may be dropped in batches, but at least three quarters of the bound must remain.
    EXPECT_GE(audio->calls().size(), AudioEngine::kMaxRecorded * 3 / 4);
    EXPECT_EQ(audio->calls().back().id, last);
    EXPECT_EQ(audio->effects().back().id, last);
    EXPECT_EQ(audio->effect(1 + AudioEngine::kMaxRecorded / 2), nullptr) << "an old one-shot is forgotten";
    ASSERT_NE(audio->effect(loop), nullptr);
    audio->stopEffect(loop);
    EXPECT_EQ(audio->effect(loop)->state, AudioEngine::EffectState::Stopped);
}

}  // namespace

namespace {

// With the record off, as the desktop host runs, a long session keeps nothing of its sounds:
// no calls, no one-shot effects, and a loop only until it is stopped; the state still answers.
TEST_F(AudioTest, WithTheRecordOffNothingOfASessionIsKept) {
    audio->setRecording(false);
    audio->playBackgroundMusic("res/sounds/op.mp3", true);
    const unsigned int loop = audio->playEffect("res/sounds/crowd.mp3", true);
    unsigned int shot = 0;
    for (int i = 0; i < 1000; ++i) shot = audio->playEffect("res/sounds/kick.mp3");
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_GT(shot, loop) << "ids still rise";
    EXPECT_EQ(audio->effect(shot), nullptr);
    // Only the loop still has an entry, because a later stop needs to find it by id.
    ASSERT_EQ(audio->effects().size(), 1u);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // With recording on, a stopped effect stays listed as Stopped; with it off, stopping removes
    // the entry, so its id must not be looked up afterwards.
    audio->stopEffect(loop);
    EXPECT_TRUE(audio->effects().empty());
    audio->reset();
    EXPECT_TRUE(audio->isRecording());
}

}  // namespace
