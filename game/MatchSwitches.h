#pragma once
// The skip and speed permissions of the match scene, kept by the app-wide overlay for the
// whole run of the game (both set when the overlay is built). The overlay implements this next
// to its scene base; the match scripts' "ENABLESKIP" to "DISABLESPEED" reach it through the
// overlay registered with QuorvelLib::Director::setNotificationScene.
namespace tq {

class MatchSwitches {
public:
    virtual ~MatchSwitches() = default;

    // While clear, the match scene offers no skip button.
    virtual void setEnableSkip(bool enabled) = 0;
    // While clear, the match scene offers no speed button.
    virtual void setEnableSpeed(bool enabled) = 0;

    // The switches as set; both start set, which is what an overlay that does not keep them
    // answers.
    virtual bool getEnableSkip() const { return true; }
    virtual bool getEnableSpeed() const { return true; }
};

}  // namespace tq
