#pragma once
// A skeletal-animation player stand-in: made from a skeleton data file ("<name>.json") and
// its texture atlas ("<name>.atlas") at a scale, it keeps the animation set on each track and
// whether it loops, without posing bones. Headless: drawing appends a "skeleton" entry with
// both files (dataFile, atlasFile), the animation of the lowest track that has one, that track
// and its loop flag, unless the node is hidden. Anchored at its centre.
//
// Both files are found through the search paths; a skeleton whose files are not both there is
// not made (null and a log line). Animation names are taken as given: the data file is not
// read, so a name it lacks is still recorded.
#include <map>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SharedText.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    struct TrackEntry {
        int track = 0;
        // Shared with the draw log's entries.
        SharedText animation;
        bool loop = false;
    };

    static SkeletonAnimation* createWithJsonFile(const std::string& dataFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    static SkeletonAnimation* createWithFile(const std::string& dataFile, const std::string& atlasFile,
                                             float scale = 1.0f) {
        return createWithJsonFile(dataFile, atlasFile, scale);
    }

    // Replaces what the track plays; returns the track's entry. A negative track or an empty
    // name is refused (null, log line).
    const TrackEntry* setAnimation(int track, const std::string& animation, bool loop);
    // The track's entry, or null when nothing is set on it.
    const TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();

    // Full paths.
    const std::string& getDataFile() const { return dataFile_.str(); }
    const std::string& getAtlasFile() const { return atlasFile_.str(); }
    float getSkeletonScale() const { return scale_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // A skeleton may wrap the node it decorates: never left out of a frame.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    SkeletonAnimation() = default;

private:
    bool initWithFiles(const std::string& dataFile, const std::string& atlasFile, float scale);

    // Shared with the draw log's entries, as the animations are.
    SharedText dataFile_;
    SharedText atlasFile_;
    float scale_ = 1.0f;
    std::map<int, TrackEntry> tracks_;
};

}  // namespace engine
