/*
 * Turns a screen's neighbour JSON into a map from control name to four neighbour names and answers
 * lookups in it. Only a text without a top-level object fails; faults inside an entry are logged
 * and leave the affected names empty, which leadsSomewhere reads as no target.
 */
#include "ui/focus/NeighbourFile.h"

#include <rapidjson/document.h>

#include <utility>

#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace {

// The order must match the case numbers in memberOf, because parse uses one index for both.
const char* const kDirections[] = {"left", "right", "up", "down"};

std::string* memberOf(KeyNeighbours& entry, int index) {
    switch (index) {
        case 0:
            return &entry.left;
        case 1:
            return &entry.right;
        case 2:
            return &entry.up;
        default:
            return &entry.down;
    }
}

}  // namespace

bool NeighbourFile::parse(const std::string& text, const std::string& path) {
    // Cleared first, so a failed reload keeps nothing of an earlier text.
    entries_.clear();
    rapidjson::Document doc;
    if (!engine::parseJson(&doc, text) || !doc.IsObject()) return false;
    for (auto member = doc.MemberBegin(); member != doc.MemberEnd(); ++member) {
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        if (entries_.count(name)) continue;
        KeyNeighbours entry;
        const rapidjson::Value& value = member->value;
        if (!value.IsObject()) {
            engine::log("focus neighbours %s: entry %s is not an object", path.c_str(), name.c_str());
        } else {
            for (int i = 0; i < 4; ++i) {
                auto found = value.FindMember(kDirections[i]);
                if (found == value.MemberEnd() || !found->value.IsString()) {
                    engine::log("focus neighbours %s: entry %s has no %s", path.c_str(), name.c_str(),
                                kDirections[i]);
                    continue;
                }
                memberOf(entry, i)->assign(found->value.GetString(), found->value.GetStringLength());
            }
        }
        // An entry that is not an object is stored too, with four empty names, so find returns a
        // record for it instead of null.
        entries_.emplace(name, std::move(entry));
    }
    return true;
}

// The pointer leads into entries_ and ends with the next parse or with this object.
const KeyNeighbours* NeighbourFile::find(const std::string& name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

bool NeighbourFile::leadsSomewhere(const std::string& neighbour) {
    return !neighbour.empty() && neighbour != "null";
}
