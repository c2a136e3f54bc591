/*
 * Builds a program state by matching the requested name, by its text, against the two built-in
 * ones and recording the stage names that go with it.
 */
#include "platform/engine/ProgramState.h"

#include "platform/engine/Log.h"

namespace engine {

const char* const ProgramState::kTexturedColoured = "textured_coloured";
const char* const ProgramState::kGreyScale = "grey_scale";

ProgramState* ProgramState::create(const std::string& programName) {
    const char* fragment = nullptr;
    if (programName == kTexturedColoured) {
        fragment = "textured_coloured.frag";
    } else if (programName == kGreyScale) {
        fragment = "grey_scale.frag";
    } else {
        // Refused before the state is allocated, so this path has nothing to release.
        log("ProgramState: no built-in program \"%s\"", programName.c_str());
        return nullptr;
    }
    ProgramState* state = new ProgramState();
    state->programName_ = programName;
    state->vertexStage_ = "textured_coloured.vert";
    state->fragmentStage_ = fragment;
    return finishCreate(state, true);
}

}  // namespace engine
