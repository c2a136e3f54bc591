/*
 * Loads a game world from a folder of JSON files into a World and answers lookups on the result.
 * World::load reads the files one after another, stops at the first fault with a message naming
 * the file or folder, and ends with World::check, which tests the references between files once
 * everything is in memory. The order matters: chapters and clubs must be read before stages can be
 * placed, and friends.json before the accounts that name its Ids. Afterwards makeTeam turns a
 * stored line-up into a squad with instance ids of its own, while answerFor and stage hand out
 * pointers into the world's tables, or null when there is no entry.
 */
#include "tools/gameserver/World.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "getChampionships_types.h"
#include "tools/records/RecordFill.h"
#include "tools/records/RecordJson.h"
#include "userQuest_types.h"

namespace clubsim::gameserver {
namespace {

// Binary mode hands over the bytes as they are, without line-end translation. A file that opens
// but is empty still returns true with no text, so it is the JSON parse in readJson that decides
// about it.
bool readText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

// A JSON file of the world; a fault names the file.
bool readJson(const std::string& dir, const std::string& name, rapidjson::Document* json,
              std::string* error) {
    std::string text;
    if (!readText(dir + "/" + name, &text)) {
        *error = name + ": cannot be read";
        return false;
    }
    // The parser's message goes into its own string so that the file name can be put in front of
    // it.
    std::string why;
    if (!tools::records::parseJsonText(text, json, &why)) {
        *error = name + ": " + why;
        return false;
    }
    return true;
}

// Takes the root of the file as one record. Errors from reading already carry the file name, while
// errors from filling get it here, so the caller can pass *error on unchanged.
template <class T>
bool readRecord(const std::string& dir, const std::string& name, T* record, std::string* error) {
    rapidjson::Document json;
    if (!readJson(dir, name, &json, error)) return false;
    std::string why;
    if (!tools::records::fillRecordFromJson(record, json, &why)) {
        *error = name + ": " + why;
        return false;
    }
    return true;
}

// For optional parts: when the member is absent, or object is no object at all, this returns true
// and leaves the record as it was. Only a member that is present and does not fit the record is a
// fault.
template <class T>
bool fillMember(const rapidjson::Value& object, const char* member, const std::string& where, T* record,
                std::string* error) {
    if (!object.IsObject() || !object.HasMember(member)) return true;
    std::string why;
    if (!tools::records::fillRecordFromJson(record, object[member], &why)) {
        *error = where + "." + member + ": " + why;
        return false;
    }
    return true;
}

// Appends to *out and does not clear it, so a caller reusing a vector empties it first, as take
// does in World::load. On a bad element the ones before it stay in *out. Elements must fit a
// 32-bit int: [1, 2] passes, while [1, 3000000000] fails at its second element.
bool readInts(const rapidjson::Value& array, const std::string& where, std::vector<int32_t>* out,
              std::string* error) {
    if (!array.IsArray()) {
        *error = where + ": expected an array of integers";
        return false;
    }
    for (const auto& item : array.GetArray()) {
        if (!item.IsInt()) {
            *error = where + ": expected an array of integers";
            return false;
        }
        out->push_back(item.GetInt());
    }
    return true;
}

// FormationId and Cards are required, Bench and Captain are optional. No card or formation is
// looked up here; World::check does that later, when config.json and ids.json can be compared.
bool readLineUp(const rapidjson::Value& object, const std::string& where, LineUp* lineUp,
                std::string* error) {
    if (!object.IsObject() || !object.HasMember("FormationId") || !object["FormationId"].IsInt() ||
        !object.HasMember("Cards")) {
        *error = where + ": a line-up needs FormationId and Cards";
        return false;
    }
    lineUp->formationId = object["FormationId"].GetInt();
    if (!readInts(object["Cards"], where + ".Cards", &lineUp->cards, error)) return false;
    if (object.HasMember("Bench") && !readInts(object["Bench"], where + ".Bench", &lineUp->bench, error))
        return false;
    if (object.HasMember("Captain")) {
        // The captain is given as a card id, not as a position, and is searched for in Cards
        // alone, so Cards must be read before this point. A card that sits on the bench is refused
        // as captain.
        if (!object["Captain"].IsInt() || std::find(lineUp->cards.begin(), lineUp->cards.end(),
                                                    object["Captain"].GetInt()) == lineUp->cards.end()) {
            *error = where + ".Captain: the captain is one of the line-up's cards";
            return false;
        }
        lineUp->captain = object["Captain"].GetInt();
    }
    return true;
}

// Reports no fault for a missing member or one of another type; a caller that needs the text has
// to test the result itself.
std::string stringMember(const rapidjson::Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) && object[name].IsString() ? object[name].GetString()
                                                                                  : "";
}

// A number member of an object; false when present and not an integer in [low, high].
bool intMember(const rapidjson::Value& object, const char* name, const std::string& where, int64_t low,
               int64_t high, int32_t* out, std::string* error) {
    // An absent member leaves *out untouched, so the value the caller's struct started with stays
    // in force. HasMember needs a JSON object, which readCalendar has made sure of before calling.
    if (!object.HasMember(name)) return true;
    const rapidjson::Value& value = object[name];
    // The range is tested in 64 bits before the value is narrowed to int32_t. The widest limit
    // passed in, 28 days or 2419200 seconds, fits the narrower type, so the cast cannot change an
    // accepted value. Callers must keep high within int32_t.
    if (!value.IsInt64() || value.GetInt64() < low || value.GetInt64() > high) {
        *error = where + "." + name + ": expected an integer from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    *out = int32_t(value.GetInt64());
    return true;
}

// Overrides the calendar's starting values with whatever the file gives; each member may be left
// out. Times are in seconds, those of windows and attacks counted from midnight.
bool readCalendar(const rapidjson::Value& json, WorldCalendar* out, std::string* error) {
    const std::string where = "calendar.json";
    const int64_t day = calendar::kDay;
    if (!json.IsObject()) {
        *error = where + ": expected an object";
        return false;
    }
    if (json.HasMember("EnergyGifts")) {
        const rapidjson::Value& gifts = json["EnergyGifts"];
        if (!gifts.IsObject()) {
            *error = where + ".EnergyGifts: expected an object of windows by task id";
            return false;
        }
        for (const auto& entry : gifts.GetObject()) {
            const std::string place = where + ".EnergyGifts." + entry.name.GetString();
            // strtol leaves end at the first character it did not use, so *end is the terminator
            // only when nothing follows the number: "3" passes, "3a" does not.
            char* end = nullptr;
            const long task = std::strtol(entry.name.GetString(), &end, 10);
            std::vector<int32_t> two;
            // The size test must come before two[0] and two[1] are read. [43200, 46800] passes,
            // and an end of exactly 86400 is allowed. [79200, 3600] is refused because start must
            // lie below end, so a window cannot run across midnight. The message written below
            // replaces the one from readInts.
            if (*end != '\0' || (task != 3 && task != 4) || !readInts(entry.value, place, &two, error) ||
                two.size() != 2 || two[0] < 0 || two[0] >= two[1] || two[1] > day) {
                *error = place + ": a window of task 3 or 4 is [start, end], 0 <= start < end <= 86400";
                return false;
            }
            out->energyGifts[int32_t(task)] = calendar::DailyWindow{two[0], two[1]};
        }
    }
    // The lower limit of 60 also keeps a zero from the file out of the modulo that follows.
    if (!intMember(json, "CupCycle", where, 60, day, &out->cupCycle, error) ||
        !intMember(json, "CupStateLength", where, 1, day, &out->cupStateLength, error) ||
        !intMember(json, "LeaguePhase", where, 3600, 28 * day, &out->leaguePhase, error))
        return false;
    // With a whole number of cycles per day, cycles start at the same times each day. 7200 gives
    // 12 cycles and passes; 7000 leaves a remainder of 2400 and is refused.
    if (day % out->cupCycle != 0) {
        *error = where + ".CupCycle: a cycle divides the day (86400 seconds)";
        return false;
    }
    if (out->leaguePhase % 3600 != 0) {
        *error = where + ".LeaguePhase: a phase is whole hours";
        return false;
    }
    if (json.HasMember("Attacks")) {
        if (!readInts(json["Attacks"], where + ".Attacks", &out->attacks, error)) return false;
        // 86400 is refused here, though it may end a gift window: an attack is a moment, and that
        // moment is already the next day's midnight.
        for (int32_t at : out->attacks) {
            if (at < 0 || at >= day) {
                *error = where + ".Attacks: a time of the day is 0 to 86399 seconds after midnight";
                return false;
            }
        }
        // The file may list the times in any order; code using attacks gets them ascending. Equal
        // times are kept.
        std::sort(out->attacks.begin(), out->attacks.end());
    }
    return true;
}

// Fills *out with one rule per quest id. An empty object is accepted here; whether each quest
// offered to players has its rule is tested in World::check.
bool readQuestRules(const rapidjson::Value& json, std::map<int32_t, QuestRule>* out, std::string* error) {
    if (!json.IsObject()) {
        *error = "quests.json: expected an object of rules by quest id";
        return false;
    }
    for (const auto& entry : json.GetObject()) {
        const std::string where = std::string("quests.json[\"") + entry.name.GetString() + "\"]";
        char* end = nullptr;
        const long id = std::strtol(entry.name.GetString(), &end, 10);
        // A key without digits makes strtol return 0 and fails the test for a positive id. The
        // upper limit lets the id be narrowed to int32_t without changing its value.
        if (*end != '\0' || id <= 0 || id > 0x7fffffffL) {
            *error = where + ": a quest id is a decimal number above 0";
            return false;
        }
        QuestRule rule;
        rule.counts = stringMember(entry.value, "Counts");
        // A counter name has to match an entry of kQuestCounters exactly, including case, so
        // "storyWins" is accepted and "storywins" stops the load.
        bool known = false;
        for (const char* const* counter = kQuestCounters; *counter; ++counter)
            known = known || rule.counts == *counter;
        if (!known) {
            *error = where + ".Counts: not a counter of the club's record";
            return false;
        }
        // For "never" no branch assigns anything, so the rule keeps the reset that QuestRule
        // starts with.
        const std::string reset = stringMember(entry.value, "Resets");
        if (reset == "day")
            rule.reset = QuestRule::Reset::Daily;
        else if (reset == "week")
            rule.reset = QuestRule::Reset::Weekly;
        else if (reset != "never") {
            *error = where + ".Resets: \"day\", \"week\" or \"never\"";
            return false;
        }
        (*out)[int32_t(id)] = rule;
    }
    return true;
}

}  // namespace

// The names a quest rule may count. readQuestRules walks the array until it meets the null
// pointer, so a new name goes before nullptr, which must stay last.
const char* const kQuestCounters[] = {"matches",   "wins",      "storyWins", "threeStarWins", "pvpWins",
                                      "cardDraws", "purchases", "advances",  "cupSignUps",    nullptr};

// Expects a freshly made World: the lists are appended to and not cleared first, so a second load
// would double accounts, tactics and starterBag. After a false return the members filled so far
// stay filled, and the object should not be used as a world.
bool World::load(const std::string& dir, std::string* error) {
    dir_ = dir;
    rapidjson::Document json;

    if (!readJson(dir, "ids.json", &json, error)) return false;
    {
        std::vector<int32_t> numbers;
        // Reads one required id list into a set. The sets differ in element type, so each number
        // is cast to the type of the set it goes into. numbers is shared by the calls and
        // therefore cleared at the start of each.
        auto take = [&](const char* name, auto& into) {
            numbers.clear();
            if (!json.HasMember(name) ||
                !readInts(json[name], std::string("ids.json.") + name, &numbers, error))
                return false;
            for (int32_t n : numbers)
                into.insert(static_cast<typename std::decay_t<decltype(into)>::value_type>(n));
            return true;
        };
        if (!take("Formations", ids.formations) || !take("ActiveSkills", ids.activeSkills) ||
            !take("PassiveSkills", ids.passiveSkills) || !take("Avatars", ids.avatars) ||
            !take("Symbols", ids.symbols)) {
            // take writes no message when a list is absent, but readInts does when it is
            // malformed. The test keeps the more exact message, and it relies on the caller
            // passing in an empty error string.
            if (error->empty()) *error = "ids.json: a list is missing";
            return false;
        }
        if (!json.HasMember("Tactics") || !json["Tactics"].IsArray()) {
            *error = "ids.json.Tactics: expected an array of tactic ids";
            return false;
        }
        for (const auto& id : json["Tactics"].GetArray()) {
            if (!id.IsString()) {
                *error = "ids.json.Tactics: expected an array of tactic ids";
                return false;
            }
            ids.tactics.push_back(id.GetString());
        }
    }

    if (!readRecord(dir, "servers.json", &servers, error)) return false;
    if (!readRecord(dir, "config.json", &config, error)) return false;
    // Has to be read after config.json, because the two copies below replace the avatars and
    // symbols which that file brought along.
    if (!readRecord(dir, "avatars.json", &avatars, error)) return false;
    // One catalogue: the configuration's copies are the login server's.
    config.AvatarSystemDef.__set_Avatars(avatars.Avatars);
    config.SymbolSystemDef.__set_Symbols(avatars.Symbols);
    if (!readRecord(dir, "chapters.json", &chapters, error)) return false;
    if (!readRecord(dir, "notices.json", &notices, error)) return false;
    if (!readRecord(dir, "broadcasts.json", &broadcasts, error)) return false;
    // Needed before accounts.json, whose FriendsCallingHelp entries are looked up in this list.
    if (!readRecord(dir, "friends.json", &friends, error)) return false;

    // The same document is used again for the files that follow, so whatever is kept from one file
    // has to be copied out of it before the next readJson.
    if (!readJson(dir, "starter.json", &json, error)) return false;
    if (!fillMember(json, "UserBase", "starter.json", &starterBase, error)) return false;
    if (!json.HasMember("LineUp") ||
        !readLineUp(json["LineUp"], "starter.json.LineUp", &starterLineUp, error))
        return false;
    // Bag and RandomNames are optional, and a value that is not an array counts as left out. A bag
    // entry that does not fit its record stops the load, while a random name that is not a string
    // is just skipped.
    if (json.HasMember("Bag") && json["Bag"].IsArray()) {
        size_t i = 0;
        for (const auto& item : json["Bag"].GetArray()) {
            clubsim::structs::Goods goods;
            std::string why;
            if (!tools::records::fillRecordFromJson(&goods, item, &why)) {
                *error = "starter.json.Bag[" + std::to_string(i) + "]: " + why;
                return false;
            }
            starterBag.push_back(goods);
            ++i;
        }
    }
    if (json.HasMember("RandomNames") && json["RandomNames"].IsArray()) {
        for (const auto& name : json["RandomNames"].GetArray())
            if (name.IsString()) randomNames.push_back(name.GetString());
    }

    if (!readJson(dir, "clubs.json", &json, error)) return false;
    if (!json.IsObject()) {
        *error = "clubs.json: expected an object of clubs by id";
        return false;
    }
    // A club's id is its key in the object, not a member of the entry. ClubBase and Drops may be
    // left out; LineUp may not.
    for (const auto& entry : json.GetObject()) {
        const std::string where = std::string("clubs.json[\"") + entry.name.GetString() + "\"]";
        StageClub club;
        char* end = nullptr;
        club.id = int32_t(std::strtol(entry.name.GetString(), &end, 10));
        if (*end != '\0' || club.id <= 0 || club.id >= 10000) {
            *error = where + ": a club id is a decimal number from 1 to 9999";
            return false;
        }
        club.name = stringMember(entry.value, "Name");
        if (!fillMember(entry.value, "ClubBase", where, &club.base, error)) return false;
        if (!entry.value.HasMember("LineUp") ||
            !readLineUp(entry.value["LineUp"], where + ".LineUp", &club.lineUp, error))
            return false;
        if (entry.value.HasMember("Drops")) {
            const rapidjson::Value& drops = entry.value["Drops"];
            if (!drops.IsArray()) {
                *error = where + ".Drops: expected an array of GoodsDic ids";
                return false;
            }
            for (const auto& drop : drops.GetArray()) {
                if (!drop.IsInt()) {
                    *error = where + ".Drops: expected an array of GoodsDic ids";
                    return false;
                }
                club.drops.push_back(drop.GetInt());
            }
        }
        // Should a key occur twice in the file, the later entry replaces the earlier one.
        stages[club.id] = club;
    }
    // Which chapter and mode each stage belongs to, from the chapter lists. A player's stars and
    // attempts are kept by club id, so a club is the stage of one chapter only.
    const std::vector<clubsim::structs::ChapterInfo>* lists[] = {
        &chapters.ChaptersNormal, &chapters.ChaptersHard, &chapters.ChaptersActivity};
    std::set<int32_t> placed;
    // mode is the position in lists, so the order of that array fixes the stored number: 0 for
    // ChaptersNormal, 1 for ChaptersHard, 2 for ChaptersActivity.
    for (int mode = 0; mode < 3; ++mode) {
        for (const auto& chapter : *lists[mode]) {
            for (const auto& club : chapter.ClubList) {
                auto stage = stages.find(club.Id);
                if (stage == stages.end()) continue;  // reported by check()
                // placed spans all three lists, so club 5 in a normal chapter and again in a hard
                // one is refused. Without this the second entry would overwrite the chapterId and
                // mode set by the first.
                if (!placed.insert(club.Id).second) {
                    *error = "chapters.json: club " + std::to_string(club.Id) +
                             " is a stage twice; every stage needs a club of its own";
                    return false;
                }
                stage->second.chapterId = chapter.Id;
                stage->second.mode = mode;
            }
        }
    }

    if (!readJson(dir, "lineups.json", &json, error)) return false;
    if (!json.IsObject()) {
        *error = "lineups.json: expected an object of line-ups by user id";
        return false;
    }
    // Line-ups for single users, keyed by user id. The ids are not compared with accounts.json,
    // which is read later.
    for (const auto& entry : json.GetObject()) {
        const std::string where = std::string("lineups.json[\"") + entry.name.GetString() + "\"]";
        char* end = nullptr;
        const long userId = std::strtol(entry.name.GetString(), &end, 10);
        if (*end != '\0' || userId <= 0 || userId > 0x7fffffffL) {
            *error = where + ": a user id is a decimal number above 0";
            return false;
        }
        LineUp lineUp;
        if (!readLineUp(entry.value, where, &lineUp, error)) return false;
        lineUps[int32_t(userId)] = lineUp;
    }

    if (!readJson(dir, "guilds.json", &json, error)) return false;
    if (!json.IsObject()) {
        *error = "guilds.json: expected an object of guilds by id";
        return false;
    }
    for (const auto& entry : json.GetObject()) {
        const std::string where = std::string("guilds.json[\"") + entry.name.GetString() + "\"]";
        char* end = nullptr;
        const long guildId = std::strtol(entry.name.GetString(), &end, 10);
        if (*end != '\0' || guildId <= 0 || guildId > 0x7fffffffL) {
            *error = where + ": a guild id is a decimal number above 0";
            return false;
        }
        clubsim::structs::structGuildDetail guild;
        std::string why;
        if (!tools::records::fillRecordFromJson(&guild, entry.value, &why)) {
            *error = where + ": " + why;
            return false;
        }
        // The key decides the id: an Id inside the entry is overwritten, so the record and its
        // place in guilds agree.
        guild.GuildBase.__set_Id(int32_t(guildId));
        guilds[int32_t(guildId)] = guild;
    }

    if (!readJson(dir, "accounts.json", &json, error)) return false;
    if (!json.IsArray()) {
        *error = "accounts.json: expected an array of accounts";
        return false;
    }
    for (const auto& item : json.GetArray()) {
        WorldAccount account;
        account.accountId = stringMember(item, "AccountId");
        account.accountToken = stringMember(item, "AccountToken");
        account.name = stringMember(item, "Name");
        // UserId, ServerId and Level are passed over when they have the wrong type, leaving the
        // account's starting value. Exp, Tutorial and PvPMatchRunning below stop the load in that
        // case.
        if (item.HasMember("UserId") && item["UserId"].IsInt()) account.userId = item["UserId"].GetInt();
        if (item.HasMember("ServerId") && item["ServerId"].IsInt())
            account.serverId = int16_t(item["ServerId"].GetInt());
        if (item.HasMember("Level") && item["Level"].IsInt()) account.level = item["Level"].GetInt();
        if (account.level < 0 || account.level > 999) {
            *error = "accounts.json: a club's Level is 1 to 999 (0 or left out: the starter's)";
            return false;
        }
        // An account is added to accounts at the very end of the loop, so accounts.size() is the
        // zero-based index of the one being read. The messages here and below depend on that.
        if (item.HasMember("Exp")) {
            if (!item["Exp"].IsInt() || item["Exp"].GetInt() < 0) {
                *error = "accounts.json[" + std::to_string(accounts.size()) +
                         "].Exp: the club's experience within its level, 0 or more";
                return false;
            }
            account.exp = item["Exp"].GetInt();
        }
        if (item.HasMember("Tutorial")) {
            if (!item["Tutorial"].IsBool()) {
                *error = "accounts.json[" + std::to_string(accounts.size()) + "].Tutorial: expected true or false";
                return false;
            }
            account.tutorial = item["Tutorial"].GetBool();
        }
        if (item.HasMember("PvPMatchRunning")) {
            const rapidjson::Value& seconds = item["PvPMatchRunning"];
            if (!seconds.IsInt() || seconds.GetInt() < 1 || seconds.GetInt() > 127) {
                *error = "accounts.json[" + std::to_string(accounts.size()) +
                         "].PvPMatchRunning: the seconds the match runs, 1 to 127";
                return false;
            }
            account.pvpMatchSeconds = seconds.GetInt();
        }
        if (account.accountId.empty() || account.accountToken.empty() || account.userId <= 0) {
            *error = "accounts.json: every account needs AccountId, AccountToken and a UserId above 0";
            return false;
        }
        // The club's own gift states over the world's getTasks answer, in that answer's form.
        if (item.HasMember("Tasks")) {
            // fillRecordFromJson fills a whole Response, which holds the list under the name
            // Tasks, so the bare value is wrapped in an object of that shape. The Value is built
            // with wrapped's allocator because that makes a deep copy; moving item's value in
            // instead would empty it in the source document.
            rapidjson::Document wrapped(rapidjson::kObjectType);
            wrapped.AddMember("Tasks", rapidjson::Value(item["Tasks"], wrapped.GetAllocator()),
                              wrapped.GetAllocator());
            clubsim::transport::getTasks::Response tasks;
            std::string why;
            if (!tools::records::fillRecordFromJson(&tasks, wrapped, &why)) {
                *error = "accounts.json[" + std::to_string(accounts.size()) + "].Tasks: " + why;
                return false;
            }
            account.tasks = tasks.Tasks;
        }
        if (item.HasMember("FriendsCallingHelp")) {
            const std::string where =
                "accounts.json[" + std::to_string(accounts.size()) + "].FriendsCallingHelp";
            const rapidjson::Value& callers = item["FriendsCallingHelp"];
            if (!callers.IsArray()) {
                *error = where + ": expected an array of the Ids of friends.json";
                return false;
            }
            for (const auto& id : callers.GetArray()) {
                // The type test comes first because GetInt may be called only on an integer. An
                // empty friends list therefore refuses every entry.
                const bool known =
                    id.IsInt() && std::any_of(friends.Friends.begin(), friends.Friends.end(),
                                              [&](const auto& known) { return known.Id == id.GetInt(); });
                if (!known) {
                    *error = where + ": every entry is the Id of a friend of friends.json";
                    return false;
                }
                account.friendsCallingHelp.push_back(id.GetInt());
            }
        }
        accounts.push_back(account);
    }

    if (!readJson(dir, "giftcodes.json", &json, error)) return false;
    if (!json.IsObject()) {
        *error = "giftcodes.json: expected an object of rewards by code";
        return false;
    }
    // The key is the gift code itself, kept as written, and its value is the reward record.
    for (const auto& entry : json.GetObject()) {
        clubsim::structs::structRewards rewards;
        std::string why;
        if (!tools::records::fillRecordFromJson(&rewards, entry.value, &why)) {
            *error = std::string("giftcodes.json[\"") + entry.name.GetString() + "\"]: " + why;
            return false;
        }
        giftCodes[entry.name.GetString()] = rewards;
    }

    if (!readJson(dir, "calendar.json", &json, error) || !readCalendar(json, &calendar, error)) return false;
    if (!readJson(dir, "quests.json", &json, error) || !readQuestRules(json, &questRules, error))
        return false;

    // Optional answers of calls without an effect of their own, by call name. A world without the
    // folder has none; a folder that cannot be listed stops the load, never gives an empty world.
    namespace fs = std::filesystem;
    const fs::path answers = fs::path(dir) / "answers";
    std::error_code failure;
    // symlink_status looks at the entry itself and does not follow a link. A link named answers
    // with a missing target thus counts as present and fails at the listing, where following it
    // would have looked like a world without answers.
    const fs::file_status found = fs::symlink_status(answers, failure);
    const bool there = found.type() != fs::file_type::not_found;
    // An absent folder may also set failure, so the error counts only when the entry was not
    // reported as missing. A folder that cannot be examined has a type other than not_found and
    // ends here.
    if (there && failure) {
        *error = "answers: " + failure.message();
        return false;
    }
    if (there) {
        std::vector<std::string> names;
        fs::directory_iterator item(answers, failure);
        // On an error both the constructor and increment set failure, which ends the loop; the
        // test after it tells that case from a completed listing.
        for (; !failure && item != fs::directory_iterator(); item.increment(failure)) {
            const std::string name = item->path().filename().string();
            // The length must exceed 5 so that something remains as the call name:
            // "userQuest.json" qualifies, a file named just ".json" does not. Other files in the
            // folder are ignored.
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
        }
        if (failure) {
            *error = "answers: " + failure.message();
            return false;
        }
        // Directory order is not specified. Sorting makes the load, and the file named when
        // several are faulty, the same on each run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // Each answer gets a document of its own, because the values live in their document's
            // allocator and must outlast this loop.
            auto document = std::make_shared<rapidjson::Document>();
            if (!readJson(dir + "/answers", name, document.get(), error)) {
                *error = "answers/" + *error;
                return false;
            }
            // Cutting the last five characters turns "userQuest.json" into the key "userQuest",
            // which is what answerFor is asked for.
            answers_[name.substr(0, name.size() - 5)] = document;
        }
    }
    // Comes last because the checks compare files with each other and also look into the answers
    // just read.
    return check(error);
}

// Changes nothing in the world and stops at the first fault found. makeTeam passes over unknown
// cards and surplus positions in silence, so this is where such mistakes in the files come to
// light.
bool World::check(std::string* error) const {
    auto cardKnown = [&](int32_t card) { return config.PlayersDic.count(card) != 0; };
    auto checkLineUp = [&](const LineUp& lineUp, const std::string& where) {
        // A formation must be known twice: in ids.json, and in config.json, which holds its
        // positions.
        if (ids.formations.count(int16_t(lineUp.formationId)) == 0) {
            *error = where + ": formation " + std::to_string(lineUp.formationId) + " is not in ids.json";
            return false;
        }
        auto formation = config.FormationSystem.Id2DefaultFormations.find(int16_t(lineUp.formationId));
        if (formation == config.FormationSystem.Id2DefaultFormations.end()) {
            *error = where + ": formation " + std::to_string(lineUp.formationId) + " is not in config.json";
            return false;
        }
        // makeTeam puts cards[i] on FormPoses[i], so the two lists must have equal length: 10
        // cards for a formation of 11 positions are refused. The bench has no required size.
        if (formation->second.FormPoses.size() != lineUp.cards.size()) {
            *error = where + ": " + std::to_string(lineUp.cards.size()) + " cards for the " +
                     std::to_string(formation->second.FormPoses.size()) + " positions of formation " +
                     std::to_string(lineUp.formationId);
            return false;
        }
        for (int32_t card : lineUp.cards)
            if (!cardKnown(card)) {
                *error = where + ": card " + std::to_string(card) + " is not in PlayersDic";
                return false;
            }
        for (int32_t card : lineUp.bench)
            if (!cardKnown(card)) {
                *error = where + ": card " + std::to_string(card) + " is not in PlayersDic";
                return false;
            }
        return true;
    };
    for (const auto& stage : stages) {
        for (int32_t drop : stage.second.drops) {
            if (config.GoodsDic.count(drop) == 0) {
                *error = "clubs.json: stage " + std::to_string(stage.first) + " drops goods " +
                         std::to_string(drop) + ", which is not in GoodsDic";
                return false;
            }
        }
    }
    // This goes one way only: ids.json may list formations that config.json does not define, but
    // not the reverse. The same holds for skills, avatars and symbols below.
    for (const auto& entry : config.FormationSystem.Id2DefaultFormations) {
        if (ids.formations.count(entry.first) == 0) {
            *error = "config.json: formation " + std::to_string(entry.first) + " is not in ids.json";
            return false;
        }
    }
    for (const auto& card : config.PlayersDic) {
        // Every list of the card: what it plays with and what its skill slots show.
        const clubsim::structs::Player& p = card.second;
        for (const auto* skills : {&p.ActiveSkills, &p.PassiveSkills, &p.LeadSkills, &p.LegendSkills,
                                   &p.MaxActiveSkills, &p.MaxPassiveSkills, &p.MaxLeadSkills,
                                   &p.MaxLegendSkills}) {
            // The list is recognised by its address. ActiveSkills and MaxActiveSkills are looked
            // up among the active ids; the other six, lead and legend skills included, among the
            // passive ones.
            const bool active = skills == &p.ActiveSkills || skills == &p.MaxActiveSkills;
            for (const auto& skill : *skills) {
                const auto& known = active ? ids.activeSkills : ids.passiveSkills;
                if (known.count(skill.Id) == 0) {
                    *error = "config.json: card " + std::to_string(card.first) + " has skill " +
                             std::to_string(skill.Id) + ", which is not in ids.json";
                    return false;
                }
            }
        }
    }
    for (const auto& avatar : avatars.Avatars) {
        if (ids.avatars.count(avatar.first) == 0) {
            *error = "avatars.json: avatar " + std::to_string(avatar.first) + " is not in ids.json";
            return false;
        }
    }
    for (const auto& symbol : avatars.Symbols) {
        if (ids.symbols.count(symbol.first) == 0) {
            *error = "avatars.json: emblem " + std::to_string(symbol.first) + " is not in ids.json";
            return false;
        }
    }
    // Applies even when starter.json has no UserBase; then the AvatarId that starterBase began
    // with has to be known.
    if (ids.avatars.count(starterBase.AvatarId) == 0) {
        *error = "starter.json: avatar " + std::to_string(starterBase.AvatarId) + " is not in ids.json";
        return false;
    }
    if (ids.tactics.empty()) {
        *error = "ids.json: no tactics";
        return false;
    }
    if (!checkLineUp(starterLineUp, "starter.json.LineUp")) return false;
    for (const auto& stage : stages) {
        if (!checkLineUp(stage.second.lineUp, "clubs.json[\"" + std::to_string(stage.first) + "\"].LineUp"))
            return false;
    }
    for (const auto& [userId, lineUp] : lineUps) {
        if (!checkLineUp(lineUp, "lineups.json[\"" + std::to_string(userId) + "\"]")) return false;
    }
    const std::vector<clubsim::structs::ChapterInfo>* lists[] = {
        &chapters.ChaptersNormal, &chapters.ChaptersHard, &chapters.ChaptersActivity};
    // Catches the clubs that load skipped when it placed the stages. The opposite case, a stage
    // that no chapter names, is allowed.
    for (const auto* list : lists) {
        for (const auto& chapter : *list) {
            for (const auto& club : chapter.ClubList) {
                if (stages.count(club.Id) == 0) {
                    *error = "chapters.json: chapter " + std::to_string(chapter.Id) + " names club " +
                             std::to_string(club.Id) + ", which is not in clubs.json";
                    return false;
                }
            }
        }
    }
    if (servers.ServerList.empty()) {
        *error = "servers.json: no server";
        return false;
    }
    // Every quest counts something, and every cup's edition fits its cycle.
    if (const rapidjson::Value* json = answerFor("userQuest")) {
        clubsim::transport::userQuest::Response quests;
        std::string ignored;
        tools::records::fillRecordFromJson(&quests, *json, &ignored);
        // Every quest in the answer needs a rule, but a rule for a quest that the answer does not
        // list is accepted.
        for (const auto& quest : quests.Quests) {
            if (questRules.count(quest.QuestId) == 0) {
                *error = "quests.json: quest " + std::to_string(quest.QuestId) +
                         " of answers/userQuest.json has no rule";
                return false;
            }
        }
    }
    if (const rapidjson::Value* json = answerFor("getChampionships")) {
        clubsim::transport::getChampionships::Response cups;
        std::string ignored;
        tools::records::fillRecordFromJson(&cups, *json, &ignored);
        for (const auto& [key, cup] : cups.Championships) {
            if (cup.CurrentState == clubsim::structs::Chshp_State::CHSHPS_INVALID) continue;
            // With a CupCycle of 3600 and sign-up from 0 to 600, a CupStateLength of 240 gives 600
            // + 2640 = 3240 and passes, while 300 gives 600 + 3300 = 3900 and is refused. Cups in
            // the invalid state are not measured.
            const int64_t signUp = int64_t(cup.SignUpEndTime) - cup.SignUpStartTime;
            if (cup.SignUpStartTime < 0 || signUp <= 0 || cup.SignUpEndTime > calendar.cupCycle ||
                signUp + 11 * int64_t(calendar.cupStateLength) > calendar.cupCycle) {
                *error = "answers/getChampionships.json: cup " + std::to_string(key) +
                         ": its sign-up (SignUpStartTime to SignUpEndTime) and eleven states of " +
                         "calendar.json's CupStateLength fit in its CupCycle";
                return false;
            }
        }
    }
    return true;
}

// Builds the squad from copies of the catalogue cards, so changing the team does not touch config.
// Cards are numbered upwards from instanceBase + 1, starters first and then the bench: with a base
// of 100 and 11 starters, those get 101 to 111 and the bench begins at 112. instanceBase must not
// be negative, because a negative id means a missing card here.
clubsim::structs::Userteam World::makeTeam(const LineUp& lineUp, int32_t teamId, const std::string& name,
                                           int32_t instanceBase, bool isUserTeam) const {
    clubsim::structs::Userteam team;
    team.__set_TeamID(teamId);
    team.__set_Name(name);
    team.__set_IsUserTeam(isUserTeam);
    team.__set_CurrentFormationId(lineUp.formationId);
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(lineUp.formationId);
    // -1 means that no captain has been found yet; the loop below relies on it to set the captain
    // just once.
    formation.__set_Captain(-1);
    const auto defined = config.FormationSystem.Id2DefaultFormations.find(int16_t(lineUp.formationId));
    int32_t next = instanceBase;
    auto addCard = [&](int32_t cardId) {
        auto card = config.PlayersDic.find(cardId);
        // Returning before next is raised means an unknown card uses up no number and leaves no
        // gap in the ids.
        if (card == config.PlayersDic.end()) return int32_t(-1);
        clubsim::structs::Player player = card->second;
        // The card's own instance id is its key in the squad and in line-ups; UniqueID names
        // the catalogue entry, so two cards of one catalogue entry share it.
        player.__set_PlayerId(++next);
        player.__set_UniqueID(cardId);
        // For a user's team, teamId also serves as the owner's user id on each card; other teams
        // carry 0.
        player.__set_UserId(isUserTeam ? teamId : 0);
        team.Players[next] = player;
        return next;
    };
    for (size_t i = 0; i < lineUp.cards.size(); ++i) {
        const int32_t id = addCard(lineUp.cards[i]);
        // A card without a position, or in an undefined formation, has already joined
        // team.Players; it merely gets no place on the field and cannot become captain.
        if (id < 0 || defined == config.FormationSystem.Id2DefaultFormations.end() ||
            i >= defined->second.FormPoses.size())
            continue;
        formation.TeamPositions.position2players[defined->second.FormPoses[i]] = id;
        // A captain of 0 means none was chosen, and the first card takes the role. Line-ups name
        // catalogue cards while the formation needs an instance id; if the captain's card is
        // fielded twice, the first copy placed is taken.
        const int32_t captainCard = lineUp.captain != 0 ? lineUp.captain : lineUp.cards.front();
        if (lineUp.cards[i] == captainCard && formation.Captain < 0) formation.__set_Captain(id);
    }
    // Bench cards join the squad only, so their ids are not needed here.
    for (int32_t card : lineUp.bench) addCard(card);
    team.Formations[lineUp.formationId] = formation;
    return team;
}

// Null means the world has no answer for this call. The value stays owned by answers_, so the
// pointer must not be deleted or used after the world is gone.
const rapidjson::Value* World::answerFor(const std::string& call) const {
    auto found = answers_.find(call);
    return found == answers_.end() ? nullptr : found->second.get();
}

// Uses find rather than operator[], which would add an empty stage for an unknown id and is not
// available in a const method. The pointer refers to the entry inside stages, not to a copy.
const StageClub* World::stage(int32_t clubId) const {
    auto found = stages.find(clubId);
    return found == stages.end() ? nullptr : &found->second;
}

}  // namespace clubsim::gameserver
