#pragma once
// A scripted session for the desktop host (--keys FILE): remote keys, touches and typed text at
// given frames or seconds. The format is in docs/desktop-host.md; in short, one input a line:
//
//   # comment
//   30     key right        press and release the D-pad's right key in frame 30
//   1.5s   tap 682 384      touch down and up at a design point, in the first frame at 1.5 s
//   40     text hello       typed into the attached text field
//   300    quit             stop the host after that frame
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

namespace desktop {

struct ScriptedInput {
    enum class Kind { Key, Press, Release, Tap, Down, Move, Up, Text, Quit };

    int line = 0;
    // The frame it is delivered in (the first frame is 1); seconds ≥ 0 when the line gave a time,
    // turned into a frame by schedule().
    long frame = 0;
    double seconds = -1.0;
    Kind kind = Kind::Key;
    engine::KeyCode key = engine::KeyCode::None;
    // Design points, y up from the lower-left corner, as layouts place nodes.
    engine::Vec2 point;
    std::string text;
};

class KeyScript {
public:
    // Reads the script; false with "line N: what is wrong" in error. Nothing is kept on failure.
    bool parse(const std::string& text, std::string& error);
    // Gives every timed input its frame for frames of dt seconds: the first frame that starts at
    // or after the time (frame n starts at (n - 1) × dt).
    void schedule(float dt);

    // The inputs due in the frame, in file order.
    std::vector<const ScriptedInput*> dueAt(long frame) const;
    // Inputs due after the frame: never delivered when the host stops there.
    size_t countAfter(long frame) const;
    const std::vector<ScriptedInput>& inputs() const { return inputs_; }

    // The key code of a key name ("right", "back", ..., or a number); false for an unknown name.
    static bool keyNamed(const std::string& name, engine::KeyCode& code);

private:
    std::vector<ScriptedInput> inputs_;
};

}  // namespace desktop
