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
// Keyframes: a track sets its node's property at each frame the play passes that is one of
// its keyframes or lies between two keyframes of which the first tweens (linear unless the
// keyframe names another curve; visibility never tweens). Before its first keyframe a track
// leaves the node alone; after its last one the node keeps the last value. Starting a play
// (or running a timeline whose play was set while it was stopped) shows the start frame at
// once: every track whose first keyframe is at or before it sets its value there. Showing a
// frame resolves each track's node by name anew, so nodes added or removed in the meantime
// are found or left alone. Several timelines on one node step in start order, so on a
// property they share the later one wins.
//
// Callbacks, fired from the action step:
//  - frame callbacks, keyed by (frame, key). When the key names an animation the frame counts
//    from that animation's start frame and the callback fires only while that animation
//    plays; any other key counts frames of the whole timeline and fires in any play. A second
//    registration with the same frame and key replaces the first.
//  - animation-end callbacks, one per animation name, fired when a play-once of that
//    animation reaches its end frame (after that frame's frame callbacks).
// Every frame a step reaches or passes fires its callbacks once, in frame order, also when
// one step passes several frames; the first step of a play fires its start frame. A
// callback may stop the timeline, play another animation on it, or remove the node: what is
// left of the step for the old play is then dropped.
//
// The timeline records what it played (name, range, loop) for tests.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

struct TimelineAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

// How a keyframe's value goes on to the next keyframe's: held (Constant) or along a curve of
// the time between them.
enum class TimelineEase { Linear, Constant, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut };

// The curve at t in [0, 1]; Constant gives 0.
double timelineEase(TimelineEase ease, double t);

struct TimelineKeyframe {
    int frame = 0;
    // Position and scale use x and y; opacity and rotation use x; visibility is x != 0.
    Vec2 value;
    TimelineEase ease = TimelineEase::Linear;
};

struct TimelineTrack {
    enum class Property { Position, Visible, Scale, Opacity, Rotation };
    std::string nodeName;
    Property property = Property::Position;
    // Ascending frames.
    std::vector<TimelineKeyframe> keyframes;
};

// The animations and tracks of one layout file's timeline, shared unchanged by every timeline
// made from it.
struct TimelineData {
    // The length of the whole timeline.
    int durationFrames = 0;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
    // The layout file the timeline was made from, or empty.
    std::string source;
};

class Timeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;
    using Callback = std::function<void()>;

    struct Play {
        std::string animation;  // empty for a play by frame numbers
        int startFrame;
        int endFrame;
        bool loop;
    };

    static Timeline* create(std::shared_ptr<const TimelineData> data);
    // durationFrames is the length of the whole timeline.
    static Timeline* create(int durationFrames, std::vector<TimelineAnimation> animations,
                            std::vector<TimelineTrack> tracks, const std::string& source = std::string());

    // A new, unplayed timeline with the same animations and tracks and no callbacks.
    Timeline* clone() const override;
    Timeline* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    const char* typeName() const override { return "Timeline"; }

    // --- Named animations -----------------------------------------------------------------
    const std::vector<TimelineAnimation>& getAnimations() const { return data_->animations; }
    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    const TimelineAnimation* findAnimation(const std::string& name) const;
    // Plays the named animation from its first frame. An unknown name changes nothing and
    // gives false and a log line.
    bool play(const std::string& name, bool loop);

    // --- Frames -----------------------------------------------------------------------------
    // Plays the frame range (clamped to the timeline); end defaults to the timeline's end.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, getDuration(), loop); }
    // Shows the frame and stops playing.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    int getDuration() const { return data_->durationFrames; }
    // The animation of the last play by name; empty after a play by frame numbers.
    const std::string& getAnimationName() const { return animationName_; }
    // Every play in order.
    const std::vector<Play>& getPlays() const { return plays_; }
    // The layout file the timeline was made from, or empty.
    const std::string& getSource() const { return data_->source; }
    const std::shared_ptr<const TimelineData>& getData() const { return data_; }

    // --- Callbacks --------------------------------------------------------------------------
    // Replaces the callback registered for the same frame and key; an empty function removes it.
    void addFrameEndCallFunc(int frame, const std::string& key, Callback callback);
    void removeFrameEndCallFunc(int frame, const std::string& key);
    // Every frame callback under the key.
    void removeFrameEndCallFuncs(const std::string& key);
    void clearFrameEndCallFuncs() { frameCallbacks_.clear(); }
    size_t getFrameEndCallFuncCount() const { return frameCallbacks_.size(); }
    // Replaces the animation's end callback; an empty function removes it.
    void setAnimationEndCallFunc(const std::string& animation, Callback callback);

    // --- Tracks -----------------------------------------------------------------------------
    const std::vector<TimelineTrack>& getTracks() const { return data_->tracks; }
    // The node a track binds to now: the first node with its name in the target's subtree
    // (the target included), or null without a target or a match.
    Node* findTrackNode(size_t track) const;

    // The timeline started last among those running on the node, or null.
    static Timeline* findOn(const Node* node);

protected:
    Timeline() = default;

private:
    void startPlay(const std::string& name, int startFrame, int endFrame, bool loop);
    // Sets every track that has begun by the (absolute) frame to its value there.
    void showFrame(int frame);
    // Sets the tracks that have a keyframe at the frame or tween through it.
    void applyFrame(int frame);
    // Shows the frame reached and fires its callbacks; false once the play was stopped or
    // replaced by a callback.
    bool visit(int relativeFrame, unsigned play);
    bool fire(const Callback& callback, unsigned play);
    bool samePlay(unsigned play) const { return target_ && play == playCount_ && playing_; }

    std::shared_ptr<const TimelineData> data_;

    bool playing_ = false;
    bool loop_ = false;
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    // Frames (fractional) played since the start frame, within the current cycle.
    double position_ = 0.0;
    // The frame of the current cycle whose callbacks fired last; -1 before the first.
    int firedThrough_ = -1;
    // The start frame was shown on the target (false for a play set while stopped).
    bool startShown_ = false;
    unsigned playCount_ = 0;
    std::string animationName_;
    std::vector<Play> plays_;

    std::map<std::pair<int, std::string>, Callback> frameCallbacks_;
    std::map<std::string, Callback> endCallbacks_;
};

}  // namespace engine
