#pragma once
// Faults on demand, per call code, for tests and for trying the game: a delay before the answer,
// a given Result in the call's answer record, a dropped connection, or a garbage body; and the
// outcome of the next computed match. They come from --faults FILE and from the control path on
// loopback (docs/gameserver.md), both in one JSON form:
//
//     {"calls": {"38": {"delayMs": 800, "result": -3, "drop": false, "garbage": false, "times": 1}},
//      "nextMatch": {"score0": 2, "score1": 1}, "seed": 7}
//
// "times" counts the calls a fault applies to (left out: every call until cleared).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <rapidjson/document.h>

namespace clubsim::gameserver {

struct Fault {
    int delayMs = 0;
    std::optional<int> result;
    bool drop = false;
    bool garbage = false;
    int times = -1;  // calls left; negative: no end
};

struct ForcedScore {
    int score0 = 0;
    int score1 = 0;
};

class Faults {
public:
    // Adds what the JSON says to the faults in force; false with the JSON path of a fault.
    bool merge(const rapidjson::Value& json, std::string* error);
    bool mergeText(const std::string& text, std::string* error);
    bool loadFile(const std::string& path, std::string* error);
    void clear();

    void set(int code, const Fault& fault);
    // The fault of a call, counted as used; nothing when the code has none.
    std::optional<Fault> take(int code);
    // The score the next match must end with, handed out once.
    std::optional<ForcedScore> takeNextMatch();
    void setNextMatch(ForcedScore score);
    // A new seed for the match's random source, handed out once.
    std::optional<uint64_t> takeSeed();

private:
    std::mutex mutex_;
    std::map<int, Fault> calls_;
    std::optional<ForcedScore> nextMatch_;
    std::optional<uint64_t> seed_;
};

}  // namespace clubsim::gameserver
