#pragma once
// The game's table of screen creators: every screen that another subsystem opens is
// registered here, one line each, so the opener reaches it by its tq::ScreenType
// (ui/ScreenCreators.h) and never includes its header. The start-up and the screen-test
// harness run it once; a type not registered yet is shown by a stand-in.
namespace tq {

void installScreenTable();

}  // namespace tq
