#pragma once
// The process-wide table of sprite frames by name. The cache holds one reference to every frame
// it files. Frames are added one by one or from a sprite sheet: a property list that names the
// frames cut from one picture (the format is in docs/engine-textures.md). Main thread only;
// Runtime::resetAll() empties it.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Files the frame under the name, replacing a frame filed there before. A frame without a
    // name takes this one. A null frame or an empty name is refused with a log line.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Files every frame of the sheet under its name (replacing frames filed under the same
    // names), cut from the picture the list names next to itself, or from the one given.
    // Returns the names filed, in the list's order; none (and a log line) when the list or its
    // picture cannot be read. A frame whose rectangle cannot be read is skipped with a log line.
    std::vector<std::string> addSpriteFramesWithFile(const std::string& plist);
    std::vector<std::string> addSpriteFramesWithFile(const std::string& plist, const std::string& picture);
    // Null, without a log line, for a name not filed: callers probe numbered names until the
    // first missing one.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame nobody else holds; returns how many names went.
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void reset() { removeSpriteFrames(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
