/*
 * Steps keyframe tracks on a node's subtree and fires callbacks as frames are passed. A play set
 * by name or by frame range goes through startPlay, which rewinds the counters and gives the play
 * a new number. From then on step turns dt into whole frames and hands them one by one to visit,
 * which writes the tracks and then runs the callbacks. A callback may stop or replace the play, so
 * the number travels from step through visit to fire, and a mismatch ends the step. showFrame
 * writes a frame's full state, while applyFrame writes only what a frame passed in order can
 * change.
 */
#include "platform/engine/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {
namespace {

// Frames come from summed float steps; a hair below a whole frame counts as reached.
constexpr double kFrameTolerance = 1e-6;
// A looped play of a few frames stepped by a huge dt (a debugger pause) would run its
// callbacks for every cycle; past this many cycles in one step the rest are skipped.
constexpr int kMaxCyclesPerStep = 64;

// A position of 2.9999999 gives 3, while 2.99 still gives 2.
int wholeFrames(double position) {
    return static_cast<int>(std::floor(position + kFrameTolerance));
}

// Depth first, the node before its children: of two nodes with the same name, one deep under the
// first child wins over a direct second child.
Node* findByName(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

// The keyframe at or before the frame; null before the first.
const TimelineKeyframe* keyAtOrBefore(const TimelineTrack& track, int frame) {
    const auto& keys = track.keyframes;
    // Relies on ascending frames. With keyframes at 0, 10 and 20, frame 10 stops at 20 and steps
    // back to 10; of two keyframes on the same frame the later one is taken.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const TimelineKeyframe& k) { return f < k.frame; });
    return after == keys.begin() ? nullptr : &*(after - 1);
}

bool tweens(const TimelineTrack& track, const TimelineKeyframe& key) {
    return key.ease != TimelineEase::Constant && track.property != TimelineTrack::Property::Visible;
}

// The track's value at the frame, which lies at or after the first keyframe.
Vec2 valueAt(const TimelineTrack& track, const TimelineKeyframe& key, int frame) {
    // The key must be an element of the track's own vector. For the last keyframe this points one
    // past the end, so it is compared before it is read.
    const TimelineKeyframe* next = &key + 1;
    if (key.frame == frame || next == track.keyframes.data() + track.keyframes.size() ||
        !tweens(track, key)) {
        return key.value;
    }
    // Linear keyframes of 0 at frame 10 and 100 at frame 20 give t = 0.5 and the value 50 at frame
    // 15. The divisor is above zero because the next keyframe lies after the frame asked for.
    const double t =
        timelineEase(key.ease, static_cast<double>(frame - key.frame) / (next->frame - key.frame));
    return Vec2(static_cast<float>(key.value.x + (static_cast<double>(next->value.x) - key.value.x) * t),
                static_cast<float>(key.value.y + (static_cast<double>(next->value.y) - key.value.y) * t));
}

void setProperty(Node* node, TimelineTrack::Property property, const Vec2& value) {
    using P = TimelineTrack::Property;
    switch (property) {
        case P::Position:
            node->setPosition(value);
            break;
        case P::Scale:
            node->setScale(value.x, value.y);
            break;
        case P::Rotation:
            node->setRotation(value.x);
            break;
        case P::Opacity:
            // Clamped before the narrowing to a byte: 300 becomes 255 instead of wrapping round to
            // 44.
            node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
            break;
        case P::Visible:
            node->setVisible(value.x != 0.0f);
            break;
    }
}

}  // namespace

double timelineEase(TimelineEase ease, double t) {
    switch (ease) {
        case TimelineEase::Linear:
            return t;
        case TimelineEase::Constant:
            return 0.0;
        case TimelineEase::SineIn:
            return 1.0 - std::cos(t * M_PI / 2);
        case TimelineEase::SineOut:
            return std::sin(t * M_PI / 2);
        case TimelineEase::SineInOut:
            return (1.0 - std::cos(t * M_PI)) / 2;
        case TimelineEase::QuadIn:
            return t * t;
        case TimelineEase::QuadOut:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case TimelineEase::QuadInOut:
            // Both halves meet at 0.5; at t = 0.75 the second gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5 ? 2 * t * t : 1.0 - (2 - 2 * t) * (2 - 2 * t) / 2;
    }
    return t;
}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    auto* t = new Timeline();
    // Null data becomes an empty timeline, so the other methods can read data_ without a check.
    t->data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    return finishCreate(t, true);
}

Timeline* Timeline::create(int durationFrames, std::vector<TimelineAnimation> animations,
                           std::vector<TimelineTrack> tracks, const std::string& source) {
    auto data = std::make_shared<TimelineData>();
    data->durationFrames = std::max(0, durationFrames);
    data->animations = std::move(animations);
    data->tracks = std::move(tracks);
    data->source = source;
    return create(std::shared_ptr<const TimelineData>(std::move(data)));
}

Timeline* Timeline::clone() const {
    return create(data_);
}

void Timeline::startWithTarget(Node* target) {
    // The play state is kept: a stopped timeline run again goes on with its animation, and a
    // play set while it was stopped shows its start frame now.
    Action::startWithTarget(target);
    if (playing_ && !startShown_) {
        showFrame(currentFrame_);
        startShown_ = true;
    }
}

const TimelineAnimation* Timeline::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& a : data_->animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* animation = findAnimation(name);
    if (!animation) {
        log("Timeline \"%s\": no animation \"%s\"", getSource().c_str(), name.c_str());
        return false;
    }
    startPlay(name, animation->startFrame, animation->endFrame, loop);
    return true;
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // The start is clamped first because the end is then raised to it: a range of 30 to 10 plays
    // frame 30 alone.
    startFrame = std::min(std::max(0, startFrame), getDuration());
    endFrame = std::min(std::max(startFrame, endFrame), getDuration());
    startPlay(std::string(), startFrame, endFrame, loop);
}

void Timeline::startPlay(const std::string& name, int startFrame, int endFrame, bool loop) {
    // The new number makes samePlay fail for a step still under way, even when a callback restarts
    // the same animation.
    ++playCount_;
    animationName_ = name;
    startFrame_ = startFrame;
    endFrame_ = endFrame;
    loop_ = loop;
    position_ = 0.0;
    // At -1 the first step also visits relative frame 0, so the start frame's callbacks fire then
    // and not here.
    firedThrough_ = -1;
    currentFrame_ = startFrame;
    playing_ = true;
    plays_.push_back({name, startFrame, endFrame, loop});
    startShown_ = target_ != nullptr;
    if (startShown_) showFrame(startFrame);
}

void Timeline::gotoFrameAndPause(int frame) {
    currentFrame_ = std::min(std::max(0, frame), getDuration());
    // Position counts from the play's start frame: pausing at 50 in a play from 20 gives 30 and
    // marks frame 30 as fired, so after resume the next frame visited is 31.
    position_ = std::max(0, currentFrame_ - startFrame_);
    firedThrough_ = wholeFrames(position_);
    playing_ = false;
    startShown_ = true;
    if (target_) showFrame(currentFrame_);
}

void Timeline::resume() {
    // A frame outside the last play's range has no place in it to go on from. A play-once at its
    // end stays stopped, but a loop paused there goes on into its next cycle.
    if (currentFrame_ < startFrame_ || currentFrame_ > endFrame_) return;
    if (!loop_ && currentFrame_ >= endFrame_) return;
    playing_ = true;
}

void Timeline::addFrameEndCallFunc(int frame, const std::string& key, Callback callback) {
    if (!callback) {
        removeFrameEndCallFunc(frame, key);
        return;
    }
    frameCallbacks_[{frame, key}] = std::move(callback);
}

void Timeline::removeFrameEndCallFunc(int frame, const std::string& key) {
    frameCallbacks_.erase({frame, key});
}

void Timeline::removeFrameEndCallFuncs(const std::string& key) {
    for (auto it = frameCallbacks_.begin(); it != frameCallbacks_.end();) {
        it = it->first.second == key ? frameCallbacks_.erase(it) : std::next(it);
    }
}

void Timeline::setAnimationEndCallFunc(const std::string& animation, Callback callback) {
    if (callback) {
        endCallbacks_[animation] = std::move(callback);
    } else {
        endCallbacks_.erase(animation);
    }
}

void Timeline::showFrame(int frame) {
    const auto& tracks = data_->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineKeyframe* key = keyAtOrBefore(tracks[i], frame);
        if (!key) continue;
        if (Node* node = findTrackNode(i))
            setProperty(node, tracks[i].property, valueAt(tracks[i], *key, frame));
    }
}

void Timeline::applyFrame(int frame) {
    const auto& tracks = data_->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        const TimelineKeyframe* key = keyAtOrBefore(track, frame);
        if (!key) continue;
        // With tweening keyframes at 10 and 20, frames 10 to 20 are written and frame 25 is not,
        // so a value set by other code after the last keyframe stays. This depends on step
        // visiting the frames without gaps.
        const bool last = key == &track.keyframes.back();
        // Between keyframes a held value was set when its keyframe was passed.
        if (key->frame != frame && (last || !tweens(track, *key))) continue;
        if (Node* node = findTrackNode(i)) setProperty(node, track.property, valueAt(track, *key, frame));
    }
}

bool Timeline::fire(const Callback& callback, unsigned play) {
    // A copy: the callback may replace or remove its own registration.
    Callback call = callback;
    call();
    return samePlay(play);
}

bool Timeline::visit(int relativeFrame, unsigned play) {
    // Stored before the callbacks run, so a callback reads the current frame, and a play paused in
    // one and resumed later does not fire this frame again.
    firedThrough_ = relativeFrame;
    currentFrame_ = startFrame_ + relativeFrame;
    applyFrame(currentFrame_);
    // In an animation that starts at frame 30, relative frame 5 looks up its own name under 5 here
    // and the other keys under 35 below.
    if (!animationName_.empty()) {
        auto it = frameCallbacks_.find({relativeFrame, animationName_});
        if (it != frameCallbacks_.end() && !fire(it->second, play)) return false;
    }
    // Keys that name no animation count frames of the whole timeline.
    std::vector<Callback> whole;
    // The empty string sorts before other keys, so the scan begins at the frame's first entry. The
    // callbacks are copied out before firing because they may change the map; one removed by an
    // earlier callback of the same frame still fires.
    for (auto it = frameCallbacks_.lower_bound({currentFrame_, std::string()});
         it != frameCallbacks_.end() && it->first.first == currentFrame_; ++it) {
        if (!hasAnimation(it->first.second)) whole.push_back(it->second);
    }
    for (const Callback& callback : whole) {
        if (!fire(callback, play)) return false;
    }
    return true;
}

void Timeline::step(float dt) {
    if (!playing_ || !target_) return;
    const unsigned play = playCount_;
    if (!startShown_) {
        showFrame(currentFrame_);
        startShown_ = true;
    }
    const int period = endFrame_ - startFrame_;
    position_ += static_cast<double>(dt) * kFramesPerSecond;
    int reached = wholeFrames(position_);
    if (!loop_) {
        // A large dt must not run past the end frame.
        reached = std::min(reached, period);
        for (int f = firedThrough_ + 1; f <= reached; ++f) {
            if (!visit(f, play)) return;
        }
        if (reached < period) return;
        // Cleared before the end callback, so a new play started inside that callback is not
        // switched off afterwards.
        playing_ = false;
        auto it = endCallbacks_.find(animationName_);
        if (!animationName_.empty() && it != endCallbacks_.end()) {
            Callback call = it->second;
            call();
        }
        return;
    }
    // A looped range of one frame has no cycle length to subtract: its frame is visited once and
    // the play stays on.
    if (period <= 0) {
        position_ = 0.0;
        if (firedThrough_ < 0) visit(0, play);
        return;
    }
    for (int cycle = 0;; ++cycle) {
        // With a period of 10 and a position of 23, this visits the rest up to 10, then 0 to 10,
        // then 0 to 3. The end frame and the start frame are both visited at each turn.
        for (int f = firedThrough_ + 1; f <= std::min(reached, period); ++f) {
            if (!visit(f, play)) return;
        }
        if (reached < period) return;
        // The end frame is the start of the next cycle.
        position_ -= period;
        firedThrough_ = -1;
        // A leftover of 5007 with a period of 10 becomes 7, and only frame 7 is visited before the
        // step ends.
        if (cycle == kMaxCyclesPerStep) {
            position_ = std::fmod(position_, period);
            firedThrough_ = wholeFrames(position_) - 1;
        }
        reached = wholeFrames(position_);
    }
}

Node* Timeline::findTrackNode(size_t track) const {
    if (!target_ || track >= data_->tracks.size()) return nullptr;
    return findByName(target_, data_->tracks[track].nodeName);
}

Timeline* Timeline::findOn(const Node* node) {
    // Walked from the back, so the last timeline in the list wins; actions of other kinds are
    // passed over.
    const auto actions = Director::shared().getActionManager().getActionsForTarget(node);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (auto* timeline = dynamic_cast<Timeline*>(*it)) return timeline;
    }
    return nullptr;
}

}  // namespace engine
