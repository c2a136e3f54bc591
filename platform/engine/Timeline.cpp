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

int wholeFrames(double position) {
    return static_cast<int>(std::floor(position + kFrameTolerance));
}

Node* findByName(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Timeline* Timeline::create(int durationFrames, std::vector<TimelineAnimation> animations,
                           std::vector<TimelineTrack> tracks, const std::string& source) {
    auto* t = new Timeline();
    t->durationFrames_ = std::max(0, durationFrames);
    t->animations_ = std::move(animations);
    t->tracks_ = std::move(tracks);
    t->source_ = source;
    return finishCreate(t, true);
}

Timeline* Timeline::clone() const {
    return create(durationFrames_, animations_, tracks_, source_);
}

void Timeline::startWithTarget(Node* target) {
    // The play state is kept: a stopped timeline run again goes on with its animation.
    Action::startWithTarget(target);
}

const TimelineAnimation* Timeline::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* animation = findAnimation(name);
    if (!animation) {
        log("Timeline \"%s\": no animation \"%s\"", source_.c_str(), name.c_str());
        return false;
    }
    startPlay(name, animation->startFrame, animation->endFrame, loop);
    return true;
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startFrame = std::min(std::max(0, startFrame), durationFrames_);
    endFrame = std::min(std::max(startFrame, endFrame), durationFrames_);
    startPlay(std::string(), startFrame, endFrame, loop);
}

void Timeline::startPlay(const std::string& name, int startFrame, int endFrame, bool loop) {
    animationName_ = name;
    startFrame_ = startFrame;
    endFrame_ = endFrame;
    loop_ = loop;
    position_ = 0.0;
    currentFrame_ = startFrame;
    playing_ = true;
    plays_.push_back({name, startFrame, endFrame, loop});
}

void Timeline::gotoFrameAndPause(int frame) {
    currentFrame_ = std::min(std::max(0, frame), durationFrames_);
    position_ = std::max(0, currentFrame_ - startFrame_);
    playing_ = false;
}

void Timeline::resume() {
    if (currentFrame_ < startFrame_ || currentFrame_ > endFrame_) return;
    if (!loop_ && currentFrame_ >= endFrame_) return;
    playing_ = true;
}

void Timeline::step(float dt) {
    if (!playing_) return;
    position_ += static_cast<double>(dt) * kFramesPerSecond;
    const int period = endFrame_ - startFrame_;
    if (loop_) {
        if (period <= 0) {
            position_ = 0.0;
        } else if (wholeFrames(position_) >= period) {
            position_ = std::fmod(position_ + kFrameTolerance, period);
        }
        currentFrame_ = startFrame_ + wholeFrames(position_);
        return;
    }
    if (wholeFrames(position_) >= period) {
        currentFrame_ = endFrame_;
        playing_ = false;
        return;
    }
    currentFrame_ = startFrame_ + wholeFrames(position_);
}

Node* Timeline::findTrackNode(size_t track) const {
    if (!target_ || track >= tracks_.size()) return nullptr;
    return findByName(target_, tracks_[track].nodeName);
}

Timeline* Timeline::findOn(const Node* node) {
    const auto actions = Director::shared().getActionManager().getActionsForTarget(node);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (auto* timeline = dynamic_cast<Timeline*>(*it)) return timeline;
    }
    return nullptr;
}

}  // namespace engine
