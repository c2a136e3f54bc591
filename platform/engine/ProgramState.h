#pragma once
// The program a node is drawn with, as a per-node state object. Headless: nothing is
// compiled; the state names its program and stages so that tests can see which nodes draw
// grey. Two programs are built in: textured-coloured (the default look) and grey-scale (the
// same vertex stage with a grey fragment stage).
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SharedText.h"

namespace engine {

class ProgramState : public Ref {
public:
    static const char* const kTexturedColoured;
    static const char* const kGreyScale;

    // A new state on the named built-in program (autoreleased); null and a log line for an
    // unknown name.
    static ProgramState* create(const std::string& programName);

    const std::string& getProgramName() const { return programName_.str(); }
    // The name as the draw log records it.
    const SharedText& programName() const { return programName_; }
    const std::string& getVertexStage() const { return vertexStage_; }
    const std::string& getFragmentStage() const { return fragmentStage_; }

private:
    ProgramState() = default;

    SharedText programName_;
    std::string vertexStage_;
    std::string fragmentStage_;
};

}  // namespace engine
