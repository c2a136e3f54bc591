/*
 * Models music and effects as state in memory and logs the calls made to it; nothing here produces
 * sound. Most calls write a log entry through record and then change the state, whether or not
 * they had an effect. The finish methods stand for playback reaching its end and leave no log
 * entry. With recording off, log entries go to a scratch object and effects are kept only as long
 * as a later call needs them.
 */
#include "platform/engine/AudioEngine.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

float clampVolume(float v) {
    // NaN comes out as 0, since max keeps its first argument when the comparison fails; 1.5
    // becomes 1.
    return std::min(1.0f, std::max(0.0f, v));
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = [] {
        auto* created = new AudioEngine();
        Runtime::onReset([created] { created->reset(); });
        return created;
    }();
    return instance;
}

// Assigns into the existing object, so pointers from getInstance stay valid while its contents
// return to their defaults. Effect ids start over as well, so an id from before a reset can be
// given out again.
void AudioEngine::reset() {
    *this = AudioEngine();
}

// The reference holds only until the next record call, which may move, erase or reuse the entry;
// callers fill it in straight away.
AudioEngine::Call& AudioEngine::record(const std::string& name) {
    if (!recording_) {
        // Cleared each time, so that fields of the previous call do not linger.
        unrecorded_ = Call();
        return unrecorded_;
    }
    // Dropping a quarter at once spares shifting the whole vector on every call. With a limit of
    // 400, the 401st call drops the oldest 100 and leaves 301.
    if (calls_.size() >= kMaxRecorded) calls_.erase(calls_.begin(), calls_.begin() + kMaxRecorded / 4);
    Call call;
    call.frame = Runtime::frame();
    call.name = name;
    calls_.push_back(call);
    return calls_.back();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic").path = path;
    preloadedMusic_.push_back(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Call& call = record("playBackgroundMusic");
    call.path = path;
    call.loop = loop;
    musicState_ = MusicState::Playing;
    musicPath_ = path;
    musicLoop_ = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // For this call the loop field of the log entry carries releaseData.
    record("stopBackgroundMusic").loop = releaseData;
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    musicLoop_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing stopped music changes nothing, so a later resume cannot start it.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before logging, so the log shows the volume in effect.
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume").value = musicVolume_;
}

bool AudioEngine::finishBackgroundMusic() {
    // Paused or looping music does not reach an end, so it is refused.
    if (musicState_ != MusicState::Playing || musicLoop_) return false;
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    return true;
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    Effect e;
    // The id is used up even when the effect is not stored below.
    e.id = nextEffectId_++;
    e.path = path;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    e.startFrame = Runtime::frame();
    // A one-shot effect is not stored while recording is off: effect() gives null for its id, and
    // pausing or stopping it changes nothing. Loops are stored even then, because they have to be
    // found to be stopped.
    if (!recording_ && !loop) {
        Call& call = record("playEffect");
        call.id = e.id;
        return e.id;
    }
    if (effects_.size() >= kMaxRecorded) {
        // The oldest quarter goes, save the loops still on, which a later stop must find.
        size_t dropped = 0;
        // The count is captured by reference because remove_if may copy its predicate, and the
        // copies must share it. If a quarter were 2, the list loop A (playing), B, C, D would lose
        // B and C and keep A and D. When all the effects are loops still on, none goes and the
        // list grows past the limit.
        effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                      [&dropped](const Effect& old) {
                                          if (dropped >= kMaxRecorded / 4) return false;
                                          if (old.loop && old.state != EffectState::Stopped) return false;
                                          ++dropped;
                                          return true;
                                      }),
                       effects_.end());
    }
    effects_.push_back(e);
    Call& call = record("playEffect");
    call.path = path;
    call.id = e.id;
    call.loop = loop;
    return e.id;
}

// The pointer is valid only until effects_ next grows or shrinks.
AudioEngine::Effect* AudioEngine::findEffect(unsigned int id) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; });
    return it == effects_.end() ? nullptr : &*it;
}

const AudioEngine::Effect* AudioEngine::effect(unsigned int id) const {
    return const_cast<AudioEngine*>(this)->findEffect(id);
}

void AudioEngine::pauseEffect(unsigned int id) {
    record("pauseEffect").id = id;
    Effect* e = findEffect(id);
    if (e && e->state == EffectState::Playing) e->state = EffectState::Paused;
}

void AudioEngine::resumeEffect(unsigned int id) {
    record("resumeEffect").id = id;
    Effect* e = findEffect(id);
    if (e && e->state == EffectState::Paused) e->state = EffectState::Playing;
}

void AudioEngine::stopEffect(unsigned int id) {
    record("stopEffect").id = id;
    if (Effect* e = findEffect(id)) e->state = EffectState::Stopped;
    // With recording on, the stopped effect stays in the list and can still be inspected through
    // effect().
    if (!recording_) forgetStopped();
}

void AudioEngine::forgetStopped() {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [](const Effect& e) { return e.state == EffectState::Stopped; }),
                   effects_.end());
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (Effect& e : effects_) {
        if (e.state == EffectState::Playing) e.state = EffectState::Paused;
    }
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (Effect& e : effects_) {
        // Paused does not tell how the effect was paused, so those paused singly by pauseEffect
        // resume here too.
        if (e.state == EffectState::Paused) e.state = EffectState::Playing;
    }
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    for (Effect& e : effects_) e.state = EffectState::Stopped;
    if (!recording_) forgetStopped();
}

bool AudioEngine::finishEffect(unsigned int id) {
    Effect* e = findEffect(id);
    // Ids that are unknown, looping, paused or already stopped are refused, so a second call for
    // the same effect gives false.
    if (!e || e->loop || e->state != EffectState::Playing) return false;
    e->state = EffectState::Stopped;
    return true;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume").value = effectsVolume_;
}

void AudioEngine::preloadEffect(const std::string& path) {
    record("preloadEffect").path = path;
    preloadedEffects_.push_back(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    record("unloadEffect").path = path;
    // Removes every copy of the path: preloading it twice and unloading it once leaves none.
    preloadedEffects_.erase(std::remove(preloadedEffects_.begin(), preloadedEffects_.end(), path),
                            preloadedEffects_.end());
}

// Returns copies, which stay valid when later calls push old entries out of the log.
std::vector<AudioEngine::Call> AudioEngine::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

}  // namespace engine
