#pragma once
// The animation timeline of a layout file, run as an action on the node that holds the
// file's tree: named animations are frame ranges of the timeline, and per-node tracks hold
// keyframes of position, visibility, scale, opacity and rotation, bound by node name within
// the target's subtree (so a timeline can run on any node that holds the file's tree).
//
// Time: 60 frames per second of the action's scaled time, so a timeline slows and speeds
// with the director's time scale and pauses while its node is off stage. A play starts at
// the animation's first frame; each action step adds dt, and the current frame is the start
// frame plus the whole frames elapsed. A play-once stops at the end frame and stays there;
// a looped play goes back to the start frame each time it reaches the end frame (a period
// of end − start frames). The timeline never completes as an action: it stays on its node
// until stopped, and may be stopped, given another animation and run again.
//
// The timeline records what it played (name, range, loop) for tests. Keyframes are bound
// but not yet applied to the nodes.
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

struct TimelineAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

struct TimelineKeyframe {
    int frame = 0;
    // Position and scale use x and y; opacity and rotation use x; visibility is x != 0.
    Vec2 value;
};

struct TimelineTrack {
    enum class Property { Position, Visible, Scale, Opacity, Rotation };
    std::string nodeName;
    Property property = Property::Position;
    // Ascending frames.
    std::vector<TimelineKeyframe> keyframes;
};

class Timeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;

    struct Play {
        std::string animation;  // empty for a play by frame numbers
        int startFrame;
        int endFrame;
        bool loop;
    };

    // durationFrames is the length of the whole timeline.
    static Timeline* create(int durationFrames, std::vector<TimelineAnimation> animations,
                            std::vector<TimelineTrack> tracks, const std::string& source = std::string());

    // A new, unplayed timeline with the same animations and tracks.
    Timeline* clone() const override;
    Timeline* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    const char* typeName() const override { return "Timeline"; }

    // --- Named animations -----------------------------------------------------------------
    const std::vector<TimelineAnimation>& getAnimations() const { return animations_; }
    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    const TimelineAnimation* findAnimation(const std::string& name) const;
    // Plays the named animation from its first frame. An unknown name changes nothing and
    // gives false and a log line.
    bool play(const std::string& name, bool loop);

    // --- Frames -----------------------------------------------------------------------------
    // Plays the frame range (clamped to the timeline); end defaults to the timeline's end.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, durationFrames_, loop); }
    // Shows the frame and stops playing.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    int getDuration() const { return durationFrames_; }
    // The animation of the last play by name; empty after a play by frame numbers.
    const std::string& getAnimationName() const { return animationName_; }
    // Every play in order.
    const std::vector<Play>& getPlays() const { return plays_; }
    // The layout file the timeline was made from, or empty.
    const std::string& getSource() const { return source_; }

    // --- Tracks -----------------------------------------------------------------------------
    const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    // The node a track binds to now: the first node with its name in the target's subtree
    // (the target included), or null without a target or a match.
    Node* findTrackNode(size_t track) const;

    // The timeline started last among those running on the node, or null.
    static Timeline* findOn(const Node* node);

protected:
    Timeline() = default;

private:
    void startPlay(const std::string& name, int startFrame, int endFrame, bool loop);

    int durationFrames_ = 0;
    std::vector<TimelineAnimation> animations_;
    std::vector<TimelineTrack> tracks_;
    std::string source_;

    bool playing_ = false;
    bool loop_ = false;
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    // Frames (fractional) played since the start frame.
    double position_ = 0.0;
    std::string animationName_;
    std::vector<Play> plays_;
};

}  // namespace engine
