#pragma once
// A scripted session for the desktop host (--keys FILE): remote keys, touches and typed text at
// given frames or seconds. The format is in docs/desktop-host.md; in short, one input a line:
//
//   # comment
//   30     key right        press and release the D-pad's right key in frame 30
//   1.5s   tap 682 384      touch down and up at a design point, in the first frame at 1.5 s
//   40     text hello       typed into the attached text field
//   300    quit             stop the host after that frame
//   wait TitleScene 20s     hold the rest until that scene, or a visible node of that name, shows;
//                           the lines after it count their times from the frame it showed in
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

namespace desktop {

struct ScriptedInput {
    enum class Kind { Key, Press, Release, Tap, Down, Move, Up, Text, Quit, Wait };

    int line = 0;
    // The frame it is delivered in (the first frame is 1); seconds ≥ 0 when the line gave a time,
    // turned into a frame by schedule().
    long frame = 0;
    double seconds = -1.0;
    Kind kind = Kind::Key;
    engine::KeyCode key = engine::KeyCode::None;
    // Design points, y up from the lower-left corner, as layouts place nodes.
    engine::Vec2 point;
    // Typed characters; for a wait, the scene or node name waited for.
    std::string text;
    // A wait's limit in seconds of real time (the host may run frames faster than the clock).
    double limitSeconds = 60.0;
};

class KeyScript {
public:
    // Reads the script; false with "line N: what is wrong" in error. Nothing is kept on failure.
    bool parse(const std::string& text, std::string& error);
    // Gives every timed input its frame for frames of dt seconds: the first frame that starts at
    // or after the time (frame n starts at (n - 1) × dt). After a wait, frames and times count
    // from the frame the wait was met in, which is frame 1 of them.
    void schedule(float dt);

    // Whether a scene or node of the name is on the screen now.
    using ShownTest = std::function<bool(const std::string& name)>;
    // Plays the script frame by frame, in order: the inputs due in the frame, in file order. A
    // wait becomes due once every input before it was delivered, and is met at the start of the
    // first later frame in which shown(name) holds; until then nothing after it is delivered.
    std::vector<const ScriptedInput*> play(long frame, const ShownTest& shown);
    // The wait that ran past its limit, or null; play delivers nothing more after it.
    const ScriptedInput* expiredWait() const { return expired_; }
    // The lines not delivered (or, for waits, not met) so far.
    size_t countUnplayed() const { return inputs_.size() - played_; }
    const std::vector<ScriptedInput>& inputs() const { return inputs_; }

    // The key code of a key name ("right", "back", ..., or a number); false for an unknown name.
    static bool keyNamed(const std::string& name, engine::KeyCode& code);

private:
    // The lines between two waits: [begin, end) of inputs_, started by the wait before them.
    struct Segment {
        size_t begin = 0;
        size_t end = 0;
        long lastFrame = 0;  // of its inputs, counted from its start
    };

    std::vector<ScriptedInput> inputs_;
    std::vector<Segment> segments_;
    size_t segment_ = 0;
    bool started_ = true;    // the current segment's wait was met (the first has none)
    long start_ = 0;         // frame n of the current segment is frame start_ + n
    bool waitClock_ = false;  // the current wait's limit is running
    std::chrono::steady_clock::time_point waitSince_;
    const ScriptedInput* expired_ = nullptr;
    size_t played_ = 0;
};

}  // namespace desktop
