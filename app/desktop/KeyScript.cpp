/*
 * Turns script text into a list of inputs, cut into segments at the waits, and hands out the
 * inputs due in each frame. The order of calls is parse, schedule, then play once for each frame
 * in rising order, since an input goes out only in its exact frame. Frame numbers are relative to
 * their segment, and start_ shifts them to the caller's count. The pointers play returns, like
 * expired_, point into inputs_, so the next successful parse invalidates them.
 */
#include "app/desktop/KeyScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

struct KeyName {
    const char* name;
    engine::KeyCode code;
};

// The remote's keys by name; the arrows are the D-pad's, as on the window's keyboard.
const KeyName kKeyNames[] = {
    {"left", engine::KeyCode::DpadLeft},     {"right", engine::KeyCode::DpadRight},
    {"up", engine::KeyCode::DpadUp},         {"down", engine::KeyCode::DpadDown},
    {"centre", engine::KeyCode::DpadCenter}, {"center", engine::KeyCode::DpadCenter},
    {"ok", engine::KeyCode::DpadCenter},     {"enter", engine::KeyCode::Enter},
    {"back", engine::KeyCode::Back},         {"backspace", engine::KeyCode::Backspace},
    {"menu", engine::KeyCode::Menu},
};

// The whole word must be the number: strtod stops at the x of "12x", so end falls short and the
// word is refused. isfinite turns away "inf" and "nan", which strtod accepts.
bool parseNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}

// "30" is frame 30; "1.5s" is 1.5 seconds.
bool parseTime(const std::string& word, ScriptedInput& input, std::string& error) {
    // "1.5s" sets seconds to 1.5 and leaves frame at 0 until schedule; a lone "s" leaves an empty
    // number, which parseNumber refuses.
    if (!word.empty() && word.back() == 's') {
        double seconds = 0;
        if (!parseNumber(word.substr(0, word.size() - 1), seconds) || seconds < 0) {
            error = "\"" + word + "\" is not a time (seconds like 1.5s)";
            return false;
        }
        input.seconds = seconds;
        return true;
    }
    char* end = nullptr;
    const long frame = std::strtol(word.c_str(), &end, 10);
    // "1.5" without the s fails here because strtol stops at the point, and "0" fails because
    // frames count from 1.
    if (word.empty() || end != word.c_str() + word.size() || frame < 1) {
        error = "\"" + word + "\" is not a frame (1 or more) or a time (like 1.5s)";
        return false;
    }
    input.frame = frame;
    return true;
}

}  // namespace

bool KeyScript::keyNamed(const std::string& name, engine::KeyCode& code) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const KeyName& key : kKeyNames) {
        if (lower == key.name) {
            code = key.code;
            return true;
        }
    }
    char* end = nullptr;
    const long number = std::strtol(lower.c_str(), &end, 10);
    // Reached only when no name matched. A whole number from 1 to 999 becomes the code as it is,
    // so "21" gives code 21, whether or not the enum names it.
    if (!lower.empty() && end == lower.c_str() + lower.size() && number > 0 && number < 1000) {
        code = static_cast<engine::KeyCode>(number);
        return true;
    }
    return false;
}

bool KeyScript::parse(const std::string& text, std::string& error) {
    std::vector<ScriptedInput> inputs;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // Without a '#', find gives npos and the whole line stays. The cut comes before any word
        // is read, so typed text ends at a '#' too.
        const std::string content = raw.substr(0, raw.find('#'));
        std::istringstream words(content);
        std::string when;
        if (!(words >> when)) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        ScriptedInput input;
        input.line = number;
        if (when == "wait") {
            input.kind = ScriptedInput::Kind::Wait;
            if (!(words >> input.text)) return fail("wait needs the name of a scene or node");
            std::string limit;
            if (words >> limit) {
                // A word that was read is never empty, so back() is valid. "0s" is refused, and a
                // line without a limit keeps the default of 60 seconds.
                if (limit.back() != 's' || !parseNumber(limit.substr(0, limit.size() - 1), input.limitSeconds) ||
                    input.limitSeconds <= 0) {
                    return fail("\"" + limit + "\" is not a limit (seconds like 20s)");
                }
            }
            std::string extra;
            if (words >> extra) return fail("unexpected \"" + extra + "\"");
            inputs.push_back(input);
            continue;
        }
        std::string problem;
        if (!parseTime(when, input, problem)) return fail(problem);
        std::string action;
        if (!(words >> action)) return fail("an input must follow the time");

        if (action == "key" || action == "press" || action == "release") {
            input.kind = action == "key"     ? ScriptedInput::Kind::Key
                         : action == "press" ? ScriptedInput::Kind::Press
                                             : ScriptedInput::Kind::Release;
            std::string name;
            if (!(words >> name)) return fail(action + " needs a key name");
            if (!keyNamed(name, input.key)) return fail("unknown key \"" + name + "\"");
        } else if (action == "tap" || action == "down" || action == "move" || action == "up") {
            input.kind = action == "tap"    ? ScriptedInput::Kind::Tap
                         : action == "down" ? ScriptedInput::Kind::Down
                         : action == "move" ? ScriptedInput::Kind::Move
                                            : ScriptedInput::Kind::Up;
            std::string x, y;
            double px = 0, py = 0;
            if (!(words >> x >> y) || !parseNumber(x, px) || !parseNumber(y, py)) {
                return fail(action + " needs a point: x y in design points");
            }
            input.point = engine::Vec2(static_cast<float>(px), static_cast<float>(py));
        } else if (action == "text") {
            input.kind = ScriptedInput::Kind::Text;
            // The rest of the line after one space, as typed.
            const std::streamoff at = words.tellg();
            // In "40 text hello" the read position after the action is 7, so the text starts at 8,
            // and a second space would belong to it. When the line ends right after the action,
            // tellg gives -1 and the empty text is refused below.
            input.text = at >= 0 && static_cast<size_t>(at) + 1 <= content.size() ? content.substr(at + 1)
                                                                                  : std::string();
            while (!input.text.empty() && std::isspace(static_cast<unsigned char>(input.text.back()))) {
                input.text.pop_back();
            }
            if (input.text.empty()) return fail("text needs the characters to type");
            inputs.push_back(input);
            continue;
        } else if (action == "quit") {
            input.kind = ScriptedInput::Kind::Quit;
        } else {
            return fail("unknown input \"" + action + "\"");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected \"" + extra + "\"");
        inputs.push_back(input);
    }
    inputs_ = std::move(inputs);
    // A wait lies outside the segments, just before the one it starts: key, wait, tap gives [0, 1)
    // and [2, 3). A script that ends in a wait gets an empty last segment, so play still holds for
    // that wait.
    segments_.assign(1, Segment{});
    for (size_t i = 0; i < inputs_.size(); ++i) {
        if (inputs_[i].kind == ScriptedInput::Kind::Wait) {
            segments_.back().end = i;
            segments_.push_back(Segment{i + 1, i + 1, 0});
        }
    }
    segments_.back().end = inputs_.size();
    segment_ = 0;
    started_ = true;
    start_ = 0;
    waitClock_ = false;
    expired_ = nullptr;
    played_ = 0;
    return true;
}

// Needed before play even when the script gives frame numbers only: parse leaves lastFrame at 0,
// and with that play would move on to the next wait before the segment's inputs were out.
void KeyScript::schedule(float dt) {
    for (ScriptedInput& input : inputs_) {
        // At steps of 1/30 s, 1.5s becomes 45 + 1 = frame 46, and 0s becomes frame 1. seconds is
        // kept, so a call with another dt works the frames out anew.
        if (input.kind == ScriptedInput::Kind::Wait || input.seconds < 0) continue;
        // A tiny allowance keeps 1.0 s at 1/30 s steps on frame 31 despite rounding.
        input.frame = static_cast<long>(std::ceil(input.seconds / dt - 1e-6)) + 1;
    }
    for (Segment& segment : segments_) {
        segment.lastFrame = 0;
        for (size_t i = segment.begin; i < segment.end; ++i)
            segment.lastFrame = std::max(segment.lastFrame, inputs_[i].frame);
    }
}

std::vector<const ScriptedInput*> KeyScript::play(long frame, const ShownTest& shown) {
    std::vector<const ScriptedInput*> due;
    if (expired_ || segments_.empty()) return due;
    if (!started_) {
        // Only segments after the first begin unstarted, so begin is at least 1 here and the input
        // before it is their wait.
        const ScriptedInput& wait = inputs_[segments_[segment_].begin - 1];
        const auto now = std::chrono::steady_clock::now();
        if (!waitClock_) {
            waitClock_ = true;
            waitSince_ = now;
        }
        // The name is tested before the limit, so a name first seen after the limit still meets
        // the wait unless an earlier call already expired it. An empty shown counts as not on the
        // screen.
        if (!shown || !shown(wait.text)) {
            if (std::chrono::duration<double>(now - waitSince_).count() > wait.limitSeconds) expired_ = &wait;
            return due;
        }
        ++played_;
        started_ = true;
        waitClock_ = false;
        // The frame that meets the wait is frame 1 of the segment: met in frame 100, start_ is 99,
        // and an input at frame 5 goes out in frame 104.
        start_ = frame - 1;
    }
    const Segment& current = segments_[segment_];
    for (size_t i = current.begin; i < current.end; ++i) {
        if (start_ + inputs_[i].frame == frame) due.push_back(&inputs_[i]);
    }
    played_ += due.size();
    // Once its last input is out, the next wait is due from the next frame.
    if (frame >= start_ + current.lastFrame && segment_ + 1 < segments_.size()) {
        // Two waits in a row have an empty segment between them, with lastFrame 0: when the first
        // is met in frame 10 the segment ends at once, and the second is tested from frame 11.
        ++segment_;
        started_ = false;
    }
    return due;
}

}  // namespace desktop
