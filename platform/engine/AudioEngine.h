#pragma once
// The audio engine, headless: background music and sound effects keep the state a real player
// would have (what plays, looping, paused, volumes, effect ids) without making sound, and every
// call is recorded with the frame it came in, so tests can assert when a sound started.
// Paths are kept exactly as the caller passes them. Main thread only; a process-wide singleton
// that Runtime::resetAll() empties.
//
// The record is bounded, so that a long session (the desktop host plays for hours) does not grow
// with every sound: the newest kMaxRecorded calls and effects are kept, the oldest quarter goes
// when the bound is reached, and an effect that loops and has not been stopped is always kept.
// A host that no test reads turns the record off (setRecording(false)): then no call is kept, a
// one-shot effect counts as over at once, as a short sound soon is, and a stopped loop is forgotten.
//
// Music that is paused does not count as playing. A piece played once never ends by itself
// here: a test ends it with finishBackgroundMusic(). Volumes are clamped to 0.0 to 1.0.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    enum class EffectState { Playing, Paused, Stopped };

    struct Effect {
        unsigned int id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        EffectState state = EffectState::Playing;
        uint64_t startFrame = 0;
    };

    // One call as the game made it. id is the effect id where one applies; value is the
    // volume that was set; loop the loop flag, or releaseData for stopBackgroundMusic.
    struct Call {
        uint64_t frame = 0;
        std::string name;
        std::string path;
        unsigned int id = 0;
        float value = 0.0f;
        bool loop = false;
    };

    static constexpr size_t kMaxRecorded = 4096;

    static AudioEngine* getInstance();
    void reset();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; releaseData false keeps the piece loaded for the next play.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Returns the new effect's id; ids start at 1 and are never reused.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // Recorded state.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsNamed(const std::string& name) const;
    void clearCalls() { calls_.clear(); }
    // On after every reset.
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    // The piece playing or paused; empty when no music is on.
    const std::string& currentMusicPath() const { return musicPath_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    bool isBackgroundMusicPaused() const { return musicState_ == MusicState::Paused; }
    // The effects started since the last reset, in start order (within the bound above); null
    // for an unknown id.
    const std::vector<Effect>& effects() const { return effects_; }
    const Effect* effect(unsigned int id) const;
    const std::vector<std::string>& preloadedMusic() const { return preloadedMusic_; }
    const std::vector<std::string>& preloadedEffects() const { return preloadedEffects_; }

    // Test control: a piece or an effect that does not loop reaches its end (false when none
    // was playing, or it loops).
    bool finishBackgroundMusic();
    bool finishEffect(unsigned int id);

private:
    enum class MusicState { Stopped, Playing, Paused };
    AudioEngine() = default;
    Call& record(const std::string& name);
    Effect* findEffect(unsigned int id);
    void forgetStopped();

    std::vector<Call> calls_;
    bool recording_ = true;
    Call unrecorded_;  // what record() fills while the record is off
    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::vector<Effect> effects_;
    std::vector<std::string> preloadedMusic_;
    std::vector<std::string> preloadedEffects_;
};

}  // namespace engine
