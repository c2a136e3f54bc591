#pragma once
// A screen's focus neighbour file ("res/texts/<Menu>.json"): for each control, by its
// registration name, the control each arrow key leads to. docs/focus.md has the format:
//
//   { "btnA": { "left": "null", "right": "btnB", "up": "", "down": "btnC" }, ... }
//
// The top level is an object; each member names one control and holds an object with the
// four members "left", "right", "up" and "down", each the registration name of the control
// that key leads to, or "null" or "" when it leads nowhere. Several controls may name the same
// neighbour. Reading is lenient: a member that is missing or not a string leads nowhere, and
// so does every key of an entry that is not an object (each logged once at load); when a name
// appears twice the first entry counts.
#include <map>
#include <string>

struct KeyNeighbours {
    std::string left;
    std::string right;
    std::string up;
    std::string down;
};

class NeighbourFile {
public:
    // Reads the JSON text; false, with no entries, when it is not a JSON object. The path is
    // only for the log lines.
    bool parse(const std::string& text, const std::string& path);

    // The entry of the control, or null.
    const KeyNeighbours* find(const std::string& name) const;
    size_t size() const { return entries_.size(); }

    // True when the neighbour names a control ("" and "null" lead nowhere).
    static bool leadsSomewhere(const std::string& neighbour);

private:
    std::map<std::string, KeyNeighbours> entries_;
};
