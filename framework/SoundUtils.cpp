/*
 * Passes music and effect requests to the audio engine behind two static switches, and keeps a
 * target and a step for each of the two volumes. A fade call only records these two values; the
 * volume itself moves when updateVolume runs. Setting a volume directly zeroes the step, which is
 * how a fade is ended. The switches, the track name and the fade values return to their starting
 * values on a runtime reset.
 */
#include "framework/SoundUtils.h"

#include <limits>

#include "framework/SoundSettings.h"
#include "framework/StringUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

std::shared_ptr<SoundUtils> SoundUtils::s_sharedSoundUtilsInstance;
bool SoundUtils::s_musicOn = true;
bool SoundUtils::s_sfxOn = true;
std::string SoundUtils::s_crtBgMusic;
float SoundUtils::s_bgTargetVolume = 1.0f;
float SoundUtils::s_bgTargetVolumeStep = 0.0f;
float SoundUtils::s_sfxTargetVolume = 1.0f;
float SoundUtils::s_sfxTargetVolumeStep = 0.0f;

namespace {

// Fade steps are given per sixtieth of a second.
constexpr float kStepSeconds = 0.016666668f;
const std::string kAssetsPrefix = "assets/";

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

std::string text(const char* path) {
    // A std::string must not be built from a null pointer, so a null path becomes the empty name.
    return path ? std::string(path) : std::string();
}

std::string lookedUp(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

// What the audio engine is given to play: packaged resources without their "assets/" prefix.
std::string playable(const std::string& path) {
    std::string full = lookedUp(path);
    // A result shorter than the prefix compares unequal, so no length check is needed.
    // "assets/res/a.mp3" becomes "res/a.mp3".
    if (full.compare(0, kAssetsPrefix.size(), kAssetsPrefix) == 0) full.erase(0, kAssetsPrefix.size());
    return full;
}

// A fade over no time (or less) takes the whole way in the next frame, whatever its length.
float fadeStep(float target, float current, float seconds) {
    const float distance = target - current;
    // The sign carries the direction: from 1.0 to 0.0 over 2 seconds the step is -1 / 120, about
    // -0.0083.
    if (seconds > 0.0f) return distance / (seconds * 60.0f);
    // Already at the target: a step of 0 leaves updateVolume nothing to do.
    if (distance == 0.0f) return 0.0f;
    // The largest finite value rather than infinity, because a frame of 0 seconds scales it to 0,
    // where infinity times 0 would give NaN.
    return distance > 0.0f ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
}

void resetState() {
    SoundUtils::s_musicOn = true;
    SoundUtils::s_sfxOn = true;
    SoundUtils::s_crtBgMusic.clear();
    SoundUtils::s_bgTargetVolume = 1.0f;
    SoundUtils::s_bgTargetVolumeStep = 0.0f;
    SoundUtils::s_sfxTargetVolume = 1.0f;
    SoundUtils::s_sfxTargetVolumeStep = 0.0f;
}

// The comma expression registers the hook as part of initialising this constant, so no function
// here has to do it; the bool exists only to carry that call.
[[maybe_unused]] const bool kResetRegistered = (engine::Runtime::onReset(resetState), true);

}  // namespace

SoundUtils* SoundUtils::sharedInstance() {
    if (!s_sharedSoundUtilsInstance) {
        // The deleter calls release() because the object is an engine::Ref, whose lifetime is
        // governed by its reference count and not by a plain delete.
        s_sharedSoundUtilsInstance.reset(new SoundUtils(), [](SoundUtils* instance) { instance->release(); });
    }
    return s_sharedSoundUtilsInstance.get();
}

void SoundUtils::loadSwitches(const SoundSettings& settings) {
    s_musicOn = settings.isMusicOn();
    s_sfxOn = settings.isSoundOn();
}

void SoundUtils::playBgMusic(const char* path, bool loop) {
    if (!s_musicOn) return;
    const std::string name = text(path);
    if (audio()->isBackgroundMusicPlaying()) {
        // The name counts as a match only while the engine reports music playing, so a track that
        // has ended can be started again with the same path.
        if (name == s_crtBgMusic) return;
        s_crtBgMusic.clear();
        audio()->stopBackgroundMusic(false);
    }
    audio()->playBackgroundMusic(playable(name), loop);
    // Both this function and switchMusic compare against what callers pass, so the looked-up path
    // would not serve here.
    s_crtBgMusic = name;
}

void SoundUtils::switchMusic(const char* path, int loopCount) {
    if (text(path) == s_crtBgMusic) return;
    playBgMusic(path, loopCount == -1);
}

void SoundUtils::stopBgMusic() {
    // Forgetting the name lets switchMusic start the same track again later; with the old name
    // kept it would return early, also after music was switched off and on.
    s_crtBgMusic.clear();
    audio()->stopBackgroundMusic(false);
}

bool SoundUtils::isBgMusicPlaying() {
    return audio()->isBackgroundMusicPlaying();
}

void SoundUtils::pauseBgMusic() {
    audio()->pauseBackgroundMusic();
}

void SoundUtils::resumeBgMusic() {
    if (s_musicOn) audio()->resumeBackgroundMusic();
}

void SoundUtils::setBgVolume(float volume) {
    if (!s_musicOn) return;
    audio()->setBackgroundMusicVolume(volume);
    // With a step left over, the next updateVolume would move the volume away from the value just
    // set.
    s_bgTargetVolumeStep = 0.0f;
    s_bgTargetVolume = volume;
}

void SoundUtils::fadeBgVolumeTo(float target, float seconds) {
    s_bgTargetVolume = target;
    // The step is fixed from the volume at this moment, so a new fade during an old one continues
    // from wherever the old one had got to.
    s_bgTargetVolumeStep = fadeStep(target, audio()->getBackgroundMusicVolume(), seconds);
}

int SoundUtils::playSfx(const char* path) {
    return playSfx(path, 0);
}

int SoundUtils::playSfx(const char* path, int loop) {
    if (!s_sfxOn) return -1;
    // Any nonzero loop repeats the effect, unlike switchMusic, where only -1 does.
    return static_cast<int>(audio()->playEffect(playable(text(path)), loop != 0, 1.0f, 0.0f, 1.0f));
}

void SoundUtils::setSfxVolume(float volume) {
    if (!s_sfxOn) return;
    audio()->setEffectsVolume(volume);
    s_sfxTargetVolumeStep = 0.0f;
    s_sfxTargetVolume = volume;
}

void SoundUtils::fadeSfxVolumeTo(float target, float seconds) {
    s_sfxTargetVolume = target;
    s_sfxTargetVolumeStep = fadeStep(target, audio()->getEffectsVolume(), seconds);
}

void SoundUtils::pauseSfx(unsigned int id) {
    if (s_sfxOn) audio()->pauseEffect(id);
}

void SoundUtils::resumeSfx(unsigned int id) {
    if (s_sfxOn) audio()->resumeEffect(id);
}

void SoundUtils::stopSfx(unsigned int id) {
    if (s_sfxOn) audio()->stopEffect(id);
}

void SoundUtils::pauseAllSfx() {
    if (s_sfxOn) audio()->pauseAllEffects();
}

void SoundUtils::resumeAllSfx() {
    if (s_sfxOn) audio()->resumeAllEffects();
}

void SoundUtils::stopAllSfx() {
    // Not tied to the switch, because sfxOff clears s_sfxOn before it calls this, and a check
    // would then leave the effects running.
    audio()->stopAllEffects();
}

void SoundUtils::preloadBgMusic(const char* path) {
    audio()->preloadBackgroundMusic(lookedUp(text(path)));
}

void SoundUtils::preloadSfxSound(const char* path) {
    audio()->preloadEffect(lookedUp(text(path)));
}

void SoundUtils::soundOn() {
    s_musicOn = true;
    s_sfxOn = true;
}

void SoundUtils::bgMusicOn() {
    s_musicOn = true;
}

void SoundUtils::sfxOn() {
    s_sfxOn = true;
}

void SoundUtils::soundOff() {
    bgMusicOff();
    sfxOff();
}

void SoundUtils::bgMusicOff() {
    s_musicOn = false;
    // Works although the switch is already off, since stopBgMusic does not consult it.
    stopBgMusic();
}

void SoundUtils::sfxOff() {
    s_sfxOn = false;
    stopAllSfx();
}

void SoundUtils::updateVolume(float seconds) {
    // Keeps the fade's pace independent of the frame rate: a frame of 1/30 second gives a scale of
    // 2, so a step of -0.0083 lowers the volume by about 0.0167.
    const float frameScale = seconds / kStepSeconds;
    if (s_bgTargetVolumeStep != 0.0f) {
        // Starting over from 0 keeps a timed rising fade from building up while there is no track,
        // so music started during it comes in quietly.
        if (s_crtBgMusic.empty()) audio()->setBackgroundMusicVolume(0.0f);
        const float volume = audio()->getBackgroundMusicVolume();
        audio()->setBackgroundMusicVolume(
            approach(volume, s_bgTargetVolumeStep * frameScale, s_bgTargetVolume));
    }
    if (s_sfxTargetVolumeStep != 0.0f) {
        const float volume = audio()->getEffectsVolume();
        audio()->setEffectsVolume(approach(volume, s_sfxTargetVolumeStep * frameScale, s_sfxTargetVolume));
    }
}

}  // namespace QuorvelLib
