#pragma once
// The process-wide table of frame animations by name. The cache holds one reference to every
// animation it files. Main thread only; Runtime::resetAll() empties it.
#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache& shared();

    // Files the animation under the name, replacing one filed there before. A null animation
    // or an empty name is refused with a log line.
    void addAnimation(Animation* animation, const std::string& name);
    // Null, without a log line, for a name not filed.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    size_t getAnimationCount() const { return animations_.size(); }
    void removeAll();

private:
    AnimationCache() = default;

    std::map<std::string, Animation*> animations_;
};

}  // namespace engine
