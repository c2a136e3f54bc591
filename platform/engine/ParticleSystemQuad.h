#pragma once
// A particle system stand-in: it keeps its particle file and whether it emits, and counts how
// often it was started and reset, without making particles. Headless: drawing appends a
// "particles" entry with the file (dataFile), active, runCount and resetCount, unless it is
// hidden.
//
// The file is a property list found through the search paths; its "duration" (seconds, -1 or
// absent for ever) is read. A system emits as it is made from a file (one start). resetSystem
// starts it again from the beginning (a start when it had stopped, and a reset either way);
// stopSystem stops emitting. A system with a duration stops by itself once it has emitted that
// long on stage (scaled time) and, with auto-remove on, then removes itself from its parent.
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SharedText.h"

namespace engine {

class ParticleSystemQuad : public Node {
public:
    // A system with no file, not emitting.
    static ParticleSystemQuad* create();
    // Null (log line) when the file is not found or is not a property list.
    static ParticleSystemQuad* create(const std::string& file);
    // Takes the file and, unless told otherwise, starts emitting; false (log line, nothing
    // changed) when it does not load.
    bool initWithFile(const std::string& file, bool start = true);

    // The full path of the particle file; empty without one.
    const std::string& getFile() const { return file_.str(); }
    // Seconds of emission, or -1 for ever.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    // Times the system was made to emit while it was not emitting.
    int getRunCount() const { return runCount_; }
    int getResetCount() const { return resetCount_; }
    // Seconds emitted since the last start.
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // Particles fly beyond any box known here: never left out of a frame.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    ParticleSystemQuad() = default;

private:
    void start();

    // Shared with the draw log's entries.
    SharedText file_;
    float duration_ = -1.0f;
    bool active_ = false;
    int runCount_ = 0;
    int resetCount_ = 0;
    double elapsed_ = 0.0;
    bool autoRemove_ = false;
};

}  // namespace engine
