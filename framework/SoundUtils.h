#pragma once
// The game's one door to the audio engine: background music and effects by file path, the
// music and effects switches, and volume fades that the running screen's tick advances once per
// frame with updateVolume (the overlay's tick does not, and no tick runs during a transition). Everything is static; the shared instance carries no state.
//
// Paths are looked up through the search paths before they are played; a result that begins
// with "assets/" (a packaged resource) loses that prefix, any other result is played as it is,
// and a name found nowhere is handed over unchanged. Preloading passes the looked-up path
// with its prefix. s_crtBgMusic keeps the path as the caller gave it.
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace QuorvelLib {

class SoundSettings;

// Effects every screen plays: a click, and leaving a screen.
constexpr const char kSoundMenuClick[] = "res/sounds/Menu_click.mp3";
constexpr const char kSoundExit[] = "res/sounds/exit.mp3";

class SoundUtils : public engine::Ref {
public:
    static SoundUtils* sharedInstance();

    // Restores both switches, as a plain assignment: nothing starts or stops.
    static void loadSwitches(const SoundSettings& settings);

    // Music. Nothing plays while music is off (s_crtBgMusic then keeps its value). The music
    // named by s_crtBgMusic is not played again while it plays; another track replaces it.
    static void playBgMusic(const char* path, bool loop);
    // Nothing when the path is the one last started (also when that track has ended); else
    // playBgMusic, looping exactly when loopCount is -1 (the game passes 1 to play once).
    static void switchMusic(const char* path, int loopCount);
    static void stopBgMusic();
    static bool isBgMusicPlaying();
    static void pauseBgMusic();
    static void resumeBgMusic();  // only while music is on
    // Only while music is on: the volume at once, ending any fade.
    static void setBgVolume(float volume);
    // A fade toward target over the seconds; a fade over no time reaches it on the next frame.
    static void fadeBgVolumeTo(float target, float seconds);

    // Effects: the audio engine's effect id, or -1 (and nothing played) while effects are off.
    static int playSfx(const char* path);
    static int playSfx(const char* path, int loop);
    static void setSfxVolume(float volume);  // only while effects are on
    static void fadeSfxVolumeTo(float target, float seconds);
    // Forwarded only while effects are on.
    static void pauseSfx(unsigned int id);
    static void resumeSfx(unsigned int id);
    static void stopSfx(unsigned int id);
    static void pauseAllSfx();
    static void resumeAllSfx();
    static void stopAllSfx();  // always

    // Switches consulted by nothing here.
    static void preloadBgMusic(const char* path);
    static void preloadSfxSound(const char* path);

    // Switching on starts nothing; switching off stops what the switch covers.
    static void soundOn();
    static void bgMusicOn();
    static void sfxOn();
    static void soundOff();
    static void bgMusicOff();
    static void sfxOff();

    // One frame of both fades. Each volume moves toward its target by its step scaled from a
    // sixtieth of a second to the frame, never past it; a reached target is set again every
    // frame until the fade is ended. A music fade while no music is current starts from 0 in
    // every frame. Not called during screen transitions.
    static void updateVolume(float seconds);

    static std::shared_ptr<SoundUtils> s_sharedSoundUtilsInstance;
    static bool s_musicOn;
    static bool s_sfxOn;
    static std::string s_crtBgMusic;
    static float s_bgTargetVolume;
    // Fade steps per sixtieth of a second; 0 means no fade.
    static float s_bgTargetVolumeStep;
    static float s_sfxTargetVolume;
    static float s_sfxTargetVolumeStep;

private:
    SoundUtils() = default;
};

}  // namespace QuorvelLib
