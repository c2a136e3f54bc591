/*
 * Keeps the faults in force by call code, plus one pending match score and one pending seed,
 * behind a single mutex. JSON from a file or a request body is checked in full before the lock is
 * taken, so a refused text changes nothing. The take methods hand a value out and count or clear
 * it under the same lock, so two threads cannot both use up the last one.
 */
#include "tools/gameserver/Faults.h"

#include <fstream>
#include <sstream>

#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {
namespace {

// An absent member is no error: it returns true and leaves out untouched, which lets the caller
// tell "not given" from a given 0. Both bounds are allowed values.
bool intMember(const rapidjson::Value& object, const char* name, const std::string& where, int min, int max,
               std::optional<int>* out, std::string* error) {
    if (!object.HasMember(name)) return true;
    const rapidjson::Value& value = object[name];
    if (!value.IsInt() || value.GetInt() < min || value.GetInt() > max) {
        *error = where + "." + name + ": expected an integer from " + std::to_string(min) + " to " +
                 std::to_string(max);
        return false;
    }
    *out = value.GetInt();
    return true;
}

bool boolMember(const rapidjson::Value& object, const char* name, const std::string& where, bool* out,
                std::string* error) {
    if (!object.HasMember(name)) return true;
    if (!object[name].IsBool()) {
        *error = where + "." + name + ": expected true or false";
        return false;
    }
    *out = object[name].GetBool();
    return true;
}

}  // namespace

// Works in two stages: everything is parsed into locals, then copied into the members at the end.
// The error string must come in empty, since the nextMatch check looks at whether a message was
// already set.
bool Faults::merge(const rapidjson::Value& json, std::string* error) {
    if (!json.IsObject()) {
        *error = "$: expected an object";
        return false;
    }
    // Unknown names are refused rather than skipped, so a misspelt member is reported instead of a
    // fault silently not happening.
    for (const auto& member : json.GetObject()) {
        const std::string name = member.name.GetString();
        if (name != "calls" && name != "nextMatch" && name != "seed") {
            *error = "$." + name + ": unknown member (calls, nextMatch, seed)";
            return false;
        }
    }
    std::map<int, Fault> calls;
    if (json.HasMember("calls")) {
        if (!json["calls"].IsObject()) {
            *error = "$.calls: expected an object of faults by call code";
            return false;
        }
        for (const auto& entry : json["calls"].GetObject()) {
            const std::string where = std::string("$.calls[\"") + entry.name.GetString() + "\"]";
            char* end = nullptr;
            const long code = std::strtol(entry.name.GetString(), &end, 10);
            // The whole key must be a number: "38" passes, "38x" stops before its end, and an
            // empty key leaves end at the start. "193" is out of range. The check comes before the
            // cast to int below.
            if (*end != '\0' || end == entry.name.GetString() || code < -1 || code > 192) {
                *error = where + ": not a call code (-1 to 192)";
                return false;
            }
            if (!entry.value.IsObject()) {
                *error = where + ": expected an object";
                return false;
            }
            for (const auto& member : entry.value.GetObject()) {
                const std::string name = member.name.GetString();
                if (name != "delayMs" && name != "result" && name != "drop" && name != "garbage" &&
                    name != "times") {
                    *error = where + "." + name + ": unknown member (delayMs, result, drop, garbage, times)";
                    return false;
                }
            }
            Fault fault;
            std::optional<int> delay, times;
            if (!intMember(entry.value, "delayMs", where, 0, 60000, &delay, error) ||
                !intMember(entry.value, "result", where, -128, 127, &fault.result, error) ||
                !intMember(entry.value, "times", where, 1, 1000000, &times, error) ||
                !boolMember(entry.value, "drop", where, &fault.drop, error) ||
                !boolMember(entry.value, "garbage", where, &fault.garbage, error))
                return false;
            fault.delayMs = delay.value_or(0);
            // Without "times" the count is -1, which take never lowers, so the fault lasts until
            // it is cleared or replaced.
            fault.times = times.value_or(-1);
            // Two spellings of one code, such as "38" and "038", land on the same entry, and the
            // later one stays.
            calls[int(code)] = fault;
        }
    }
    std::optional<ForcedScore> next;
    if (json.HasMember("nextMatch")) {
        const rapidjson::Value& match = json["nextMatch"];
        std::optional<int> s0, s1;
        if (!match.IsObject() || !intMember(match, "score0", "$.nextMatch", 0, 20, &s0, error) ||
            !intMember(match, "score1", "$.nextMatch", 0, 20, &s1, error)) {
            // A score out of range has already left its own message; this general one is for a
            // nextMatch that is not an object.
            if (error->empty()) *error = "$.nextMatch: expected {\"score0\": n, \"score1\": n}";
            return false;
        }
        // A score left out counts as 0, so {"score0": 2} forces 2 to 0.
        next = ForcedScore{s0.value_or(0), s1.value_or(0)};
    }
    std::optional<uint64_t> seed;
    if (json.HasMember("seed")) {
        if (!json["seed"].IsUint64()) {
            *error = "$.seed: expected a non-negative integer";
            return false;
        }
        seed = json["seed"].GetUint64();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A code's fault is replaced as a whole, not member by member: posting only a result for 38
    // drops an earlier delay for 38. Codes not named keep their faults.
    for (const auto& entry : calls) calls_[entry.first] = entry.second;
    if (next) nextMatch_ = next;
    if (seed) seed_ = seed;
    return true;
}

bool Faults::mergeText(const std::string& text, std::string* error) {
    rapidjson::Document json;
    if (!tools::records::parseJsonText(text, &json, error)) return false;
    return merge(json, error);
}

bool Faults::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The inner message goes to a string of its own, so the path can be put in front of it.
    std::string why;
    if (!mergeText(text.str(), &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}

void Faults::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    nextMatch_.reset();
    seed_.reset();
}

void Faults::set(int code, const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_[code] = fault;
}

std::optional<Fault> Faults::take(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = calls_.find(code);
    if (found == calls_.end()) return std::nullopt;
    Fault fault = found->second;
    // With times 2, the first take leaves 1 and the second reaches 0 and erases the entry, so a
    // third finds nothing. The copy is made beforehand because erasing destroys the entry; its
    // times is the count before this use.
    if (found->second.times > 0 && --found->second.times == 0) calls_.erase(found);
    return fault;
}

// Reading and resetting happen under one lock, so a forced score decides one match and no second
// one.
std::optional<ForcedScore> Faults::takeNextMatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<ForcedScore> score = nextMatch_;
    nextMatch_.reset();
    return score;
}

void Faults::setNextMatch(ForcedScore score) {
    std::lock_guard<std::mutex> lock(mutex_);
    nextMatch_ = score;
}

std::optional<uint64_t> Faults::takeSeed() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<uint64_t> seed = seed_;
    seed_.reset();
    return seed;
}

}  // namespace clubsim::gameserver
