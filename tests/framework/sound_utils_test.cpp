/*
 * Drives the static SoundUtils calls against the shared AudioEngine, which records the calls it
 * receives, and checks those records together with the resulting paths, volumes and switches.
 * SoundUtils keeps the track name, the two switches and the fade values in static members, so the
 * fixture resets them after each test. Tests bring up a state, clear the records and then act, so
 * that a comparison sees the calls of that act alone. Fades advance through updateVolume, which
 * stepFrames calls once per simulated frame.
 */
#include "framework/SoundUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/SoundSettings.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Runtime.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::AudioEngine;
using QuorvelLib::SoundUtils;

constexpr float kFrame30 = 1.0f / 30.0f;
constexpr float kFrame60 = 1.0f / 60.0f;

class SoundUtilsTest : public ::testing::Test {
protected:
    // Needed because the state is static: the assets test ends with sound off, and without the
    // reset a test run after it would start with both switches off.
    void TearDown() override { engine::Runtime::resetAll(); }

    AudioEngine* audio = AudioEngine::getInstance();
    testsupport::TempRoots roots;
};

// Keeps the order and the number of the calls, so comparing with a list also proves that no other
// call was made. Arguments are dropped here and have to be checked through calls().
std::vector<std::string> callNames(const AudioEngine* audio) {
    std::vector<std::string> names;
    for (const AudioEngine::Call& c : audio->calls()) names.push_back(c.name);
    return names;
}

TEST_F(SoundUtilsTest, SwitchingToTheTrackLastStartedDoesNothing) {
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/op.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping()) << "-1 loops for ever";
    // The name equals s_crtBgMusic, so the call is dropped before it reaches the engine and the
    // count stays at one.
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    EXPECT_EQ(audio->callsNamed("playBackgroundMusic").size(), 1u);

    // Another track replaces it: stopped without releasing, then played once.
    audio->clearCalls();
    SoundUtils::switchMusic("res/sounds/win.mp3", 1);
    ASSERT_EQ(callNames(audio), (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic"}));
    // In the record of a stop, the loop field is read as its release flag.
    EXPECT_FALSE(audio->calls()[0].loop) << "the data stays loaded";
    EXPECT_FALSE(audio->calls()[1].loop) << "any count but -1 plays once";
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "res/sounds/win.mp3");

    // Once the track has ended its name still counts for switchMusic, not for playBgMusic.
    ASSERT_TRUE(audio->finishBackgroundMusic());
    audio->clearCalls();
    SoundUtils::switchMusic("res/sounds/win.mp3", 1);
    EXPECT_TRUE(audio->calls().empty());
    // playBgMusic goes by what is really playing, not by the kept name. The track has ended, so it
    // starts again, with no stop call before it.
    SoundUtils::playBgMusic("res/sounds/win.mp3", false);
    EXPECT_EQ(callNames(audio), (std::vector<std::string>{"playBackgroundMusic"}));
    SoundUtils::playBgMusic("res/sounds/win.mp3", false);
    EXPECT_EQ(audio->callsNamed("playBackgroundMusic").size(), 1u) << "already playing";

    SoundUtils::stopBgMusic();
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "");
    EXPECT_FALSE(SoundUtils::isBgMusicPlaying());
}

TEST_F(SoundUtilsTest, MusicSwitchOffAndOn) {
    SoundUtils::switchMusic("res/sounds/mainmenu.mp3", -1);
    // Switching off stops the track and also clears its name. Loading the switches from settings,
    // further down, leaves the name as it is.
    SoundUtils::bgMusicOff();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "");

    audio->clearCalls();
    // The refused request is not remembered: the name stays empty, so after switching on the
    // caller has to ask for the track again.
    SoundUtils::switchMusic("res/sounds/battle.mp3", -1);
    SoundUtils::resumeBgMusic();
    SoundUtils::setBgVolume(0.3f);
    EXPECT_TRUE(audio->calls().empty()) << "nothing reaches the audio engine while music is off";
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "");
    SoundUtils::pauseBgMusic();
    EXPECT_EQ(callNames(audio), (std::vector<std::string>{"pauseBackgroundMusic"}))
        << "pausing always goes through";

    SoundUtils::bgMusicOn();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "switching on starts nothing";
    SoundUtils::switchMusic("res/sounds/battle.mp3", -1);
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/battle.mp3");

    // Switched off by the settings while a track plays: the name stays, so switching back to
    // that track after switching on does nothing, and another track plays.
    struct MusicOff : QuorvelLib::SoundSettings {
        bool isMusicOn() const override { return false; }
        bool isSoundOn() const override { return true; }
    };
    // Only the switches are taken from the settings here; s_crtBgMusic still holds battle.mp3,
    // which the next steps depend on.
    SoundUtils::loadSwitches(MusicOff());
    EXPECT_FALSE(SoundUtils::s_musicOn);
    EXPECT_TRUE(SoundUtils::s_sfxOn);
    audio->clearCalls();
    // Refused because music is off, and a refused switch must not overwrite the kept name.
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "res/sounds/battle.mp3");
    SoundUtils::bgMusicOn();
    // Music is on again, but the name still matches, so this counts as a switch to the current
    // track and is dropped. The call for op.mp3 below has another name and goes through.
    SoundUtils::switchMusic("res/sounds/battle.mp3", -1);
    EXPECT_TRUE(audio->calls().empty());
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    EXPECT_EQ(audio->currentMusicPath(), "res/sounds/op.mp3");

    SoundUtils::loadSwitches(QuorvelLib::DefaultSoundSettings());
    EXPECT_TRUE(SoundUtils::s_musicOn);
    EXPECT_TRUE(SoundUtils::s_sfxOn);
}

TEST_F(SoundUtilsTest, EffectsSwitchOffAndOn) {
    const int id = SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    ASSERT_GT(id, 0);
    const AudioEngine::Effect* click = audio->effect(id);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->path, "res/sounds/Menu_click.mp3");
    EXPECT_FALSE(click->loop);
    EXPECT_FLOAT_EQ(click->pitch, 1.0f);
    EXPECT_FLOAT_EQ(click->pan, 0.0f);
    EXPECT_FLOAT_EQ(click->gain, 1.0f);
    // The second argument 1 makes the effect loop; left out, it plays once, as the click above
    // shows. The id is kept as the target of the pause, resume and stop entries below.
    const int looping = SoundUtils::playSfx("res/sounds/crash.mp3", 1);
    EXPECT_TRUE(audio->effect(looping)->loop);

    // Forwarded only while effects are on.
    const std::vector<std::pair<const char*, std::function<void()>>> gated = {
        {"pauseEffect", [&] { SoundUtils::pauseSfx(looping); }},
        {"resumeEffect", [&] { SoundUtils::resumeSfx(looping); }},
        {"stopEffect", [&] { SoundUtils::stopSfx(looping); }},
        {"pauseAllEffects", [] { SoundUtils::pauseAllSfx(); }},
        {"resumeAllEffects", [] { SoundUtils::resumeAllSfx(); }},
        {"setEffectsVolume", [] { SoundUtils::setSfxVolume(0.5f); }},
    };
    // Each entry pairs an engine call with the SoundUtils call that must cause exactly that one.
    // The table is run again below with effects off, where none of its entries may leave a record.
    for (const auto& g : gated) {
        audio->clearCalls();
        g.second();
        EXPECT_EQ(callNames(audio), (std::vector<std::string>{g.first})) << g.first;
    }

    // Switching off stops the running effects itself, so this call has to be checked before the
    // records are cleared.
    SoundUtils::sfxOff();
    EXPECT_EQ(audio->callsNamed("stopAllEffects").size(), 1u);
    audio->clearCalls();
    // With effects off there is no id to hand out, so -1 comes back for a single play and for a
    // looping one.
    EXPECT_EQ(SoundUtils::playSfx(QuorvelLib::kSoundExit), -1);
    EXPECT_EQ(SoundUtils::playSfx(QuorvelLib::kSoundExit, 1), -1);
    for (const auto& g : gated) g.second();
    EXPECT_TRUE(audio->calls().empty()) << "nothing reaches the audio engine while effects are off";
    SoundUtils::stopAllSfx();
    EXPECT_EQ(callNames(audio), (std::vector<std::string>{"stopAllEffects"}))
        << "stopping all always goes through";

    SoundUtils::sfxOn();
    EXPECT_GT(SoundUtils::playSfx(QuorvelLib::kSoundExit), 0);

    // Both at once.
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    // Has the effect of both single switches: the music stops and its name is cleared. soundOn
    // below only sets the switches back and restarts nothing.
    SoundUtils::soundOff();
    EXPECT_FALSE(SoundUtils::s_musicOn);
    EXPECT_FALSE(SoundUtils::s_sfxOn);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "");
    SoundUtils::soundOn();
    EXPECT_TRUE(SoundUtils::s_musicOn && SoundUtils::s_sfxOn);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The volume after each of the frames.
std::vector<float> stepFrames(int frames, float seconds, float (AudioEngine::*volume)() const) {
    // The update comes before the reading, so entry 0 is the volume after one step and not the
    // starting volume. The member pointer lets the same loop read either the music or the effects
    // volume.
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
        SoundUtils::updateVolume(seconds);
        volumes.push_back((AudioEngine::getInstance()->*volume)());
    }
    return volumes;
}

TEST_F(SoundUtilsTest, FadesStepPerFrameScaledFromASixtiethOfASecond) {
    SoundUtils::switchMusic("res/sounds/mainmenu.mp3", -1);

    // 1.0 to 0.4 in one second: 0.01 per sixtieth, 0.02 per frame at 30 frames a second.
    SoundUtils::fadeBgVolumeTo(0.4f, 1.0f);
    // The sign carries the direction: (0.4 - 1.0) / 60 = -0.01.
    EXPECT_FLOAT_EQ(SoundUtils::s_bgTargetVolumeStep, -0.01f);
    std::vector<float> v = stepFrames(3, kFrame30, &AudioEngine::getBackgroundMusicVolume);
    EXPECT_NEAR(v[0], 0.98f, 1e-5);
    EXPECT_NEAR(v[1], 0.96f, 1e-5);
    EXPECT_NEAR(v[2], 0.94f, 1e-5);
    // Goes on from 0.94 with three steps of 0.01, which ends at 0.91.
    v = stepFrames(3, kFrame60, &AudioEngine::getBackgroundMusicVolume);
    EXPECT_NEAR(v[2], 0.91f, 1e-5) << "a shorter frame moves less";
    // From 0.91 to 0.4 takes 0.51 / 0.02 = 25.5 frames, so the 26th would overshoot to 0.39 and is
    // held at 0.4. The remaining frames show that it stays there.
    v = stepFrames(40, kFrame30, &AudioEngine::getBackgroundMusicVolume);
    EXPECT_FLOAT_EQ(v.back(), 0.4f) << "never past the target";
    for (float x : v) EXPECT_GE(x, 0.4f);

    // The reached target is set again every frame until the fade is ended.
    audio->clearCalls();
    stepFrames(2, kFrame30, &AudioEngine::getBackgroundMusicVolume);
    EXPECT_EQ(audio->callsNamed("setBackgroundMusicVolume").size(), 2u);
    // Setting a volume directly ends the fade; otherwise the next frame would write the old target
    // over 0.7.
    SoundUtils::setBgVolume(0.7f);
    audio->clearCalls();
    stepFrames(2, kFrame30, &AudioEngine::getBackgroundMusicVolume);
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f);

    // Effects fade on their own: 1.0 to 0 in half a second is 2/30 per frame.
    SoundUtils::fadeSfxVolumeTo(0.0f, 0.5f);
    v = stepFrames(16, kFrame30, &AudioEngine::getEffectsVolume);
    EXPECT_NEAR(v[0], 1.0f - 2.0f / 30.0f, 1e-5);
    EXPECT_NEAR(v[13], 1.0f / 15.0f, 1e-4);
    EXPECT_FLOAT_EQ(v[15], 0.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f) << "the music is not touched";
}

TEST_F(SoundUtilsTest, FadeEdgeCases) {
    // Over no time: the target in the next frame, however short, in either direction.
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    SoundUtils::fadeBgVolumeTo(0.25f, 0.0f);
    // This frame is a quarter of a sixtieth, so the step is scaled down to a quarter and must
    // still cover the whole way from 1.0 to 0.25.
    EXPECT_FLOAT_EQ(stepFrames(1, kFrame60 / 4, &AudioEngine::getBackgroundMusicVolume)[0], 0.25f);
    SoundUtils::fadeSfxVolumeTo(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(stepFrames(1, kFrame30, &AudioEngine::getEffectsVolume)[0], 0.0f);
    // A negative duration acts like zero, here with the volume going up.
    SoundUtils::fadeSfxVolumeTo(1.0f, -1.0f);
    EXPECT_FLOAT_EQ(stepFrames(1, kFrame30, &AudioEngine::getEffectsVolume)[0], 1.0f);
    SoundUtils::setSfxVolume(0.6f);
    // No distance over no time must give step 0, the value that stands for no fade.
    SoundUtils::fadeSfxVolumeTo(0.6f, 0.0f);
    EXPECT_FLOAT_EQ(SoundUtils::s_sfxTargetVolumeStep, 0.0f) << "already there: no fade";
    EXPECT_FLOAT_EQ(stepFrames(1, kFrame30, &AudioEngine::getEffectsVolume)[0], 0.6f);

    // A music fade while no music is current starts from 0 every frame: one step above 0.
    SoundUtils::stopBgMusic();
    SoundUtils::setBgVolume(0.4f);
    // The step comes from the volume just set: (1.0 - 0.4) / 60 = 0.01, or 0.02 per 1/30 frame.
    // The update itself starts from 0 each time, so all three frames give 0.02 instead of rising.
    SoundUtils::fadeBgVolumeTo(1.0f, 1.0f);
    for (float x : stepFrames(3, kFrame30, &AudioEngine::getBackgroundMusicVolume))
        EXPECT_NEAR(x, 0.02f, 1e-6);
}

TEST_F(SoundUtilsTest, AssetsPrefixIsStrippedOnlyAtTheStart) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The first root is relative and gets the "assets/" prefix; the second is a full path that
    // merely contains "/assets/" further in. Cutting at any occurrence would damage the second.
    files->setSearchPaths({"datas", roots.base() + "/assets/"});
    roots.putResource("datas/res/sounds/op.mp3", "m");
    testsupport::TempRoots::writeFile(roots.base() + "/assets/res/sounds/far.mp3", "f");

    files->setAssetsPrefixEnabled(true);
    // These two asserts secure the premise: one looked-up path starts with the prefix, the other
    // only contains it.
    ASSERT_EQ(files->fullPathForFilename("res/sounds/op.mp3"), "assets/datas/res/sounds/op.mp3");
    const std::string inside = roots.base() + "/assets/res/sounds/far.mp3";
    ASSERT_EQ(files->fullPathForFilename("res/sounds/far.mp3"), inside);

    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    EXPECT_EQ(audio->currentMusicPath(), "datas/res/sounds/op.mp3");
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "res/sounds/op.mp3") << "kept as the caller gave it";
    EXPECT_EQ(audio->effect(SoundUtils::playSfx("res/sounds/op.mp3"))->path, "datas/res/sounds/op.mp3");
    EXPECT_EQ(audio->effect(SoundUtils::playSfx("res/sounds/far.mp3"))->path, inside);
    SoundUtils::switchMusic("res/sounds/far.mp3", 1);
    EXPECT_EQ(audio->currentMusicPath(), inside);
    EXPECT_EQ(audio->effect(SoundUtils::playSfx("res/sounds/missing.mp3"))->path, "res/sounds/missing.mp3")
        << "a name found nowhere goes on unchanged";

    // Preloading passes the looked-up path with its prefix, whatever the switches say.
    SoundUtils::soundOff();
    SoundUtils::preloadBgMusic("res/sounds/op.mp3");
    SoundUtils::preloadSfxSound("res/sounds/op.mp3");
    EXPECT_EQ(audio->preloadedMusic(), (std::vector<std::string>{"assets/datas/res/sounds/op.mp3"}));
    EXPECT_EQ(audio->preloadedEffects(), (std::vector<std::string>{"assets/datas/res/sounds/op.mp3"}));
}

TEST_F(SoundUtilsTest, ResetRestoresTheStartUpState) {
    SoundUtils* shared = SoundUtils::sharedInstance();
    EXPECT_EQ(SoundUtils::sharedInstance(), shared);
    SoundUtils::switchMusic("res/sounds/op.mp3", -1);
    SoundUtils::fadeBgVolumeTo(0.0f, 2.0f);
    SoundUtils::fadeSfxVolumeTo(0.0f, 2.0f);
    // Written directly because soundOff would clear the track name itself, and the check on the
    // name after the reset would then prove nothing.
    SoundUtils::s_musicOn = false;
    SoundUtils::s_sfxOn = false;

    // TearDown calls this again, so two resets in a row must work.
    engine::Runtime::resetAll();
    EXPECT_TRUE(SoundUtils::s_musicOn);
    EXPECT_TRUE(SoundUtils::s_sfxOn);
    EXPECT_EQ(SoundUtils::s_crtBgMusic, "");
    EXPECT_FLOAT_EQ(SoundUtils::s_bgTargetVolume, 1.0f);
    // Step 0 matters as much as the target: a step left over from the two-second fade, -1 / 120,
    // would go on changing the volume.
    EXPECT_FLOAT_EQ(SoundUtils::s_bgTargetVolumeStep, 0.0f);
    EXPECT_FLOAT_EQ(SoundUtils::s_sfxTargetVolume, 1.0f);
    EXPECT_FLOAT_EQ(SoundUtils::s_sfxTargetVolumeStep, 0.0f);
    EXPECT_EQ(SoundUtils::sharedInstance(), shared) << "the instance lives for the process";
}

}  // namespace
