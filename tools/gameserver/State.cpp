/*
 * Loads the game server's state from a folder into memory and writes back what a call changed.
 * open() fills a fresh State, either from the rows of state.db or, when there is none, by
 * importing state.json into a new one. Both ways, and exportJson(), go through the same JSON form:
 * decode() reads it and encode() writes it, so a field needs a line in each. The maps of users,
 * accounts, phones and guilds keep a journal of the entries reached. commit() encodes those,
 * compares their digests with those of the stored rows, writes the difference as one batch, and
 * then calls reindex() and settle(). If that fails, undo() takes the maps, counters and cup votes
 * back to the last commit.
 */
#include "tools/gameserver/State.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <type_traits>

#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/StateStore.h"
#include "tools/records/RecordFill.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {
namespace {

// Read only when the folder has no state.db: importFolder() makes a database from it, exportJson()
// just reads it.
const char kStateFile[] = "state.json";
// Whether this file exists decides how open() starts: its rows are loaded, or the folder is
// imported first. The name is also the prefix of the places in the faults that loadStore()
// reports.
const char kStoreFile[] = "state.db";
// The members of the state.json form that have tables of their own in the store.
const char* const kStoredMembers[] = {"NextUserId", "NextGoodsId", "NextDevice", "NextGuildId",   "Accounts",
                                      "Phones",     "Users",       "Guilds",     "CupVotedGuilds"};

// Two lowercase digits for each byte, the high half first, so the byte 0x0a gives "0a" and 16
// bytes give 32 characters.
std::string hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

using Allocator = rapidjson::Document::AllocatorType;

// Copies the characters into the allocator, so the value may outlive s; callers pass temporaries
// such as std::to_string(key). The length is given, so a zero byte inside the text does not cut it
// short.
rapidjson::Value text(const std::string& s, Allocator& a) {
    return rapidjson::Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

// Converts the record in a Document of its own and then copies the result deeply into the target's
// allocator, because that Document's memory goes when the function returns. The name is kept as a
// bare pointer, so pass only literals or text that outlives the object. On failure the object
// gains no member.
template <class T>
bool putRecord(rapidjson::Value& object, const char* name, const T& record, Allocator& a,
               std::string* error) {
    rapidjson::Document json;
    if (!tools::records::recordToJson(record, &json, error)) return false;
    rapidjson::Value copy(json, a);
    object.AddMember(rapidjson::StringRef(name), copy, a);
    return true;
}

// An absent member counts as success and leaves the record as it was. decode() passes its shared
// fault text as the error, so a failure here also stops each Fields reader of the same document.
template <class T>
bool takeRecord(const rapidjson::Value& object, const char* name, T* record, const std::string& where,
                std::string* error) {
    if (!object.HasMember(name)) return true;
    std::string why;
    if (!tools::records::fillRecordFromJson(record, object[name], &why)) {
        *error = where + "." + name + ": " + why;
        return false;
    }
    return true;
}

// Reads the members of one object of state.json, each checked against the type it must have;
// the first wrong one is kept with its place ("state.json.Users[0].Id: expected an integer").
class Fields {
public:
    // Readers of one document share one fault text: a fault in a nested object also makes ok()
    // false for the objects around it, and reading stops everywhere. The object is held by
    // reference and has to outlive this reader.
    Fields(const rapidjson::Value& object, std::string where, std::string* fault)
        : object_(object), where_(std::move(where)), fault_(fault) {
        if (!object_.IsObject()) fail(where_, "expected an object");
    }

    // Speaks for all readers that share the fault text, not only for this object.
    bool ok() const { return fault_->empty(); }
    const std::string& where() const { return where_; }

    // The member when it is there and of the type; null when absent or wrong (then a fault).
    const rapidjson::Value* get(const char* name, bool (rapidjson::Value::*is)() const, const char* what) {
        // FindMember() may be called only on an object, so any other kind of value has to be
        // turned away first. After the first fault nothing more is read.
        if (!ok() || !object_.IsObject()) return nullptr;
        auto found = object_.FindMember(name);
        if (found == object_.MemberEnd()) return nullptr;
        if (!(found->value.*is)()) {
            fail(where_ + "." + name, what);
            return nullptr;
        }
        return &found->value;
    }
    // Like the other readers, leaves the target untouched when the member is absent, so the field
    // keeps the value it was initialized with. This is how data written before a field existed
    // still loads.
    void text(const char* name, std::string* out) {
        if (const rapidjson::Value* v = get(name, &rapidjson::Value::IsString, "expected a text"))
            out->assign(v->GetString(), v->GetStringLength());
    }
    // Accepts any integer of the field's width class and then checks it against the limits of Int
    // itself. For a 16-bit field, 40000 passes the first test and is refused as "out of range";
    // for a 32-bit field, 3000000000 already fails IsInt() and is reported as "expected an
    // integer".
    template <class Int>
    void number(const char* name, Int* out) {
        constexpr bool wide = sizeof(Int) > 4;
        if (const rapidjson::Value* v = get(
                name, wide ? &rapidjson::Value::IsInt64 : &rapidjson::Value::IsInt, "expected an integer")) {
            // Works for both tests above, since RapidJSON also gives out a value that fits 32 bits
            // as a 64-bit one.
            const int64_t n = v->GetInt64();
            if (n < int64_t(std::numeric_limits<Int>::min()) || n > int64_t(std::numeric_limits<Int>::max()))
                fail(where_ + "." + name, "out of range");
            else
                *out = Int(n);
        }
    }
    void flag(const char* name, bool* out) {
        if (const rapidjson::Value* v = get(name, &rapidjson::Value::IsBool, "expected true or false"))
            *out = v->GetBool();
    }
    // Adds to the set without clearing it, and repeated numbers fall together. The entries before
    // a wrong one stay in the set, which does no harm because decode() then fails as a whole.
    void numbers(const char* name, std::set<int32_t>* out) {
        const rapidjson::Value* list = array(name);
        if (!list) return;
        for (rapidjson::SizeType i = 0; i < list->Size() && ok(); ++i) {
            if ((*list)[i].IsInt())
                out->insert((*list)[i].GetInt());
            else
                fail(where_ + "." + name + "[" + std::to_string(i) + "]", "expected an integer");
        }
    }
    void texts(const char* name, std::set<std::string>* out) {
        const rapidjson::Value* list = array(name);
        if (!list) return;
        for (rapidjson::SizeType i = 0; i < list->Size() && ok(); ++i) {
            if ((*list)[i].IsString())
                out->insert((*list)[i].GetString());
            else
                fail(where_ + "." + name + "[" + std::to_string(i) + "]", "expected a text");
        }
    }
    const rapidjson::Value* array(const char* name) {
        return get(name, &rapidjson::Value::IsArray, "expected an array");
    }
    const rapidjson::Value* object(const char* name) {
        return get(name, &rapidjson::Value::IsObject, "expected an object");
    }
    // Only the first fault is kept. Later ones would often be mere consequences of it, and callers
    // may go on calling readers without checking after each.
    void fail(const std::string& place, const std::string& what) {
        if (ok()) *fault_ = place + ": " + what;
    }

private:
    const rapidjson::Value& object_;
    std::string where_;
    // Empty means no fault so far. A fault text always holds at least ": ", so it can never be
    // mistaken for none.
    std::string* fault_;
};

// A set is walked in ascending order, so equal sets always give the same text. commit() depends on
// that, as it tells a changed record by the digest of its text.
rapidjson::Value intArray(const std::set<int32_t>& values, Allocator& a) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (int32_t v : values) array.PushBack(v, a);
    return array;
}

// A stage key: the decimal stage club id.
bool stageId(const char* text, int32_t* id) {
    char* end = nullptr;
    // strtol() leaves errno alone when it succeeds, so an old value would look like an overflow if
    // it were not cleared first.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // end == text refuses a key without digits and *end refuses one with a tail, such as "12x".
    // The range test matters where long is wider than 32 bits. Negative keys such as "-5" are
    // accepted. The same check serves the keys of renewals, cup sign-ups and stakes.
    if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    *id = int32_t(value);
    return true;
}

// Numbers of one array, each a 64-bit integer; false when it is not an array of `count` of them.
bool wideNumbers(const rapidjson::Value& value, size_t count, int64_t* out) {
    // The size is compared before anything is written, so out never receives more than count
    // numbers.
    if (!value.IsArray() || value.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        // Numbers before the wrong one have already been written to out by now; callers must not
        // use it after false.
        if (!value[i].IsInt64()) return false;
        out[i] = value[i].GetInt64();
    }
    return true;
}

// The entries of a map that a list of keys names, in the list's order (keys not there are left
// out), or every entry without a list: what encode() writes.
template <class Map>
class Picked {
public:
    using Entry = typename Map::value_type;
    using Key = typename Map::key_type;

    // Holds pointers to the map's entries, not copies, so the map must stay alive and keep these
    // entries while the result is in use.
    Picked(const Map& map, const std::optional<std::vector<Key>>& keys) {
        // No list and an empty list are opposites: without a list every entry is taken, with an
        // empty one none is.
        if (!keys) {
            for (const Entry& entry : map) entries_.push_back(&entry);
            return;
        }
        for (const Key& key : *keys) {
            auto found = map.find(key);
            // Leaving out a missing key shifts the positions of those after it. commit() pairs the
            // encoded items with its keys by position, so it lists only keys that are still in the
            // map.
            if (found != map.end()) entries_.push_back(&*found);
        }
    }

    // Has just the three operators that a range-based for loop needs, and follows the stored
    // pointer, so loops see map entries as if they walked the map itself.
    class iterator {
    public:
        explicit iterator(typename std::vector<const Entry*>::const_iterator at) : at_(at) {}
        const Entry& operator*() const { return **at_; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        typename std::vector<const Entry*>::const_iterator at_;
    };
    iterator begin() const { return iterator(entries_.begin()); }
    iterator end() const { return iterator(entries_.end()); }

private:
    std::vector<const Entry*> entries_;
};

// Lets a caller name only the map: its type is deduced from the first argument, and the type of
// the key list follows from it.
template <class Map>
Picked<Map> pick(const Map& map, const std::optional<std::vector<typename Map::key_type>>& keys) {
    return Picked<Map>(map, keys);
}

// Strict check of each sequence: the lead byte tells how many bytes follow, and the code point is
// put together and then tested. An empty text passes.
bool isUtf8(const char* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text: a lone 0xC3 with n = 1 has extra = 1, and 0 +
        // 1 >= 1 refuses it. This also keeps the loop below from reading past the end.
        if (i + extra >= n) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits. For E2 82 AC the point goes from 0x2 to 0x82 and
            // then to 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the number of following
        // bytes. A smaller one is an overlong form: C0 80 gives 0, below 0x80, and is refused.
        // Surrogates and points above 0x10FFFF are no characters of UTF-8 either.
        static const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
        if (point < lowest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Paid orders: {"<order id>": "<product>"}.
void readPaidOrders(Fields& item, const char* name, std::map<std::string, std::string>* out) {
    // Null means either that the member is absent, which is fine, or that it is no object, in
    // which case the fault has already been recorded.
    const rapidjson::Value* orders = item.object(name);
    if (!orders) return;
    for (auto entry = orders->MemberBegin(); entry != orders->MemberEnd() && item.ok(); ++entry) {
        const std::string order = entry->name.GetString();
        if (order.empty() || !entry->value.IsString()) {
            item.fail(item.where() + "." + name + "." + order, "not an order id and its product");
            return;
        }
        (*out)[order] = std::string(entry->value.GetString(), entry->value.GetStringLength());
    }
}

// Renewals: {"<key>": [taken, period]}.
void readRenewals(Fields& item, const char* name, std::map<int32_t, Renewal>* out) {
    const rapidjson::Value* renewals = item.object(name);
    if (!renewals) return;
    for (auto entry = renewals->MemberBegin(); entry != renewals->MemberEnd() && item.ok(); ++entry) {
        const std::string key = entry->name.GetString();
        int32_t id = 0;
        int64_t two[2];
        // The order of the tests matters: two holds nothing until wideNumbers() has returned true.
        // The first number goes into a 32-bit field, hence its range. For example, {"7": [2,
        // 19000]} becomes the entry 7 with taken 2 and period 19000.
        if (!stageId(key.c_str(), &id) || !wideNumbers(entry->value, 2, two) || two[0] < 0 ||
            two[0] > INT32_MAX) {
            item.fail(item.where() + "." + name + "." + key, "not a key and [taken, period]");
            return;
        }
        (*out)[id] = Renewal{int32_t(two[0]), two[1]};
    }
}

// The counterpart of readRenewals(). Member names in JSON are texts, so the numeric key is written
// in decimal and turned back by stageId().
rapidjson::Value renewalsJson(const std::map<int32_t, Renewal>& renewals, Allocator& a) {
    rapidjson::Value object(rapidjson::kObjectType);
    for (const auto& [key, renewal] : renewals) {
        rapidjson::Value two(rapidjson::kArrayType);
        two.PushBack(renewal.taken, a).PushBack(int64_t(renewal.period), a);
        object.AddMember(text(std::to_string(key), a), two, a);
    }
    return object;
}

// Tallies: {"<counter>": [total, day, today, week, thisWeek]}.
void readTallies(Fields& item, const char* name, std::map<std::string, Tally>* out) {
    const rapidjson::Value* tallies = item.object(name);
    if (!tallies) return;
    for (auto entry = tallies->MemberBegin(); entry != tallies->MemberEnd() && item.ok(); ++entry) {
        const std::string key = entry->name.GetString();
        int64_t five[5];
        // The third and fifth numbers are counts kept in 32 bits, so they are bounded here; the
        // other three are 64-bit. {"x": [120, 19000, 3, 2714, 9]} reads as a total of 120, with 3
        // on day 19000 and 9 in week 2714.
        if (key.empty() || !wideNumbers(entry->value, 5, five) || five[2] < 0 || five[2] > INT32_MAX ||
            five[4] < 0 || five[4] > INT32_MAX) {
            item.fail(item.where() + "." + name + "." + key,
                      "not a counter and [total, day, today, week, thisWeek]");
            return;
        }
        (*out)[key] = Tally{five[0], five[1], int32_t(five[2]), five[3], int32_t(five[4])};
    }
}

// The five numbers are known only by their position, so this order has to match the one in
// readTallies(). Changing one without the other would mix up the fields of tallies already stored.
rapidjson::Value talliesJson(const std::map<std::string, Tally>& tallies, Allocator& a) {
    rapidjson::Value object(rapidjson::kObjectType);
    for (const auto& [key, tally] : tallies) {
        rapidjson::Value five(rapidjson::kArrayType);
        five.PushBack(int64_t(tally.total), a)
            .PushBack(int64_t(tally.day), a)
            .PushBack(tally.today, a)
            .PushBack(int64_t(tally.week), a)
            .PushBack(tally.thisWeek, a);
        object.AddMember(text(key, a), five, a);
    }
    return object;
}

// The place of the first text (a value or a member name) that is not UTF-8, after `place`; false
// when every text is. RapidJSON writes such bytes as they are, which no JSON reader takes back.
bool textNotUtf8(const rapidjson::Value& value, const std::string& place, std::string* found) {
    // Goes down through arrays and objects and stops at the first bad text. Numbers, booleans and
    // null hold no text and fall through to false.
    if (value.IsString()) {
        if (isUtf8(value.GetString(), value.GetStringLength())) return false;
        *found = place;
        return true;
    }
    if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
            if (textNotUtf8(value[i], place + "[" + std::to_string(i) + "]", found)) return true;
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            // The name is checked before it is joined to the place that is reported for anything
            // below it.
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            if (!isUtf8(name.data(), name.size())) {
                *found = place + " (a member name)";
                return true;
            }
            if (textNotUtf8(member.value, place + "." + name, found)) return true;
        }
    }
    return false;
}

// The raw SHA-256 digest of a stored record's text: what tells a changed record.
std::string recordDigest(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // The size is passed because the digest is raw bytes and may contain zeros. It is kept in
    // memory for comparison only; digests that go into JSON are made by tokenDigest() as hex text.
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

// The first entry (in key order) whose value matches: the index gives the candidates as of the
// last commit, and the entries this call reached are looked at as they are now.
template <class Map, class Match>
typename Map::mapped_type* firstOf(Map& map, const std::map<std::string, std::set<std::string>>& index,
                                   const std::string& key, Match matches) {
    // Being a set, it puts names from the index and from the journal into one key order without
    // repeats, which is what makes the result the first match.
    std::set<std::string> candidates;
    auto found = index.find(key);
    if (found != index.end()) candidates = found->second;
    // The index is brought up to date only by a commit, so an entry added or changed since then
    // may be missing from it or filed under its old key. Everything in the journal is therefore a
    // candidate too.
    for (const auto& noted : map.journal()) candidates.insert(noted.first);
    for (const std::string& name : candidates) {
        // An indexed name may have been erased since the last commit, which peek() shows as null,
        // or may no longer have the value looked for, so each candidate is tested again. Only the
        // match itself is fetched through find().
        const auto* value = map.peek(name);
        if (value != nullptr && matches(*value)) return &map.find(name)->second;
    }
    return nullptr;
}

// Does nothing when the key or the name is not in the index.
void unindex(std::map<std::string, std::set<std::string>>& index, const std::string& key,
             const std::string& name) {
    auto found = index.find(key);
    if (found == index.end()) return;
    found->second.erase(name);
    // A key without names is dropped, or the index would keep a dead entry for each token ever
    // replaced.
    if (found->second.empty()) index.erase(found);
}

// A rename is a change to the folder, not to the file, so the folder itself has to be synced for a
// new name to last through a crash.
bool syncFolder(const std::string& dir, std::string* error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = dir + ": " + std::strerror(errno);
        // Closed only after errno has been turned into text, because close() may change it.
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

bool fileThere(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The state.json of an earlier version in dir, parsed whole: false with the reason when it is
// there and is not JSON; *found tells whether there was one.
bool readStateJson(const std::string& dir, rapidjson::Document* json, bool* found, std::string* error) {
    std::ifstream in(dir + "/" + kStateFile, std::ios::binary);
    *found = bool(in);
    // Having no such file is no failure: found stays false and the caller goes on with an empty
    // state.
    if (!in) return true;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    if (!tools::records::parseJsonText(bytes.str(), json, &why)) {
        *error = std::string(kStateFile) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

// Gives 64 hex digits. Accounts keep this instead of the token, and accountByToken() digests the
// token it is given and compares the results. PhoneState uses it in the same way for a salt and
// password joined together.
std::string tokenDigest(const std::string& token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return hex(digest, sizeof digest);
}

// Sixteen random bytes as 32 hex digits, which can go into JSON as they are. setPassword() also
// takes its salts from here.
std::string freshToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // The system's random source failed; a token nobody can guess is still needed.
        std::ifstream random("/dev/urandom", std::ios::binary);
        random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    }
    return hex(bytes, sizeof bytes);
}

// Writes all bytes to a file beside the target and then renames it over the target. Whoever opens
// path sees either the old content or the whole new one, never a part, and on failure the old file
// stays.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string temporary = path + ".tmp";
    // O_TRUNC clears what an earlier interrupted write may have left under this name. With mode
    // 0600 a newly created file is open to its owner only.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same piece is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = temporary + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // write() may take fewer bytes than it is offered; the loop goes on from the first byte
        // not yet taken.
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        *error = temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename comes after the sync, because otherwise a crash could leave the final name on a
    // file whose content never reached the disk. Both names are in the same folder, so it is one
    // step within one file system.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Adds to this state whatever members the JSON has and leaves the rest alone. That lets
// loadStore() call it piece by piece: with the counters, with the other members, and then with one
// record at a time. On false the state is left partly filled, so callers must throw it away.
bool State::decode(const rapidjson::Value& json, const std::string& where, std::string* error) {
    // Read into a fresh state (open() keeps it only when every field is right: a wrong one stops
    // the start, and so no later write can drop what it held).
    State& read = *this;
    std::string why;
    // Shared by every Fields reader below and also set directly by the record readers; decode()
    // succeeds only if it is still empty at the end.
    std::string fault;
    Fields top(json, where, &fault);
    top.number("NextUserId", &read.nextUserId_);
    top.number("NextGoodsId", &read.nextGoodsId_);
    top.number("NextDevice", &read.nextDevice_);
    top.number("NextGuildId", &read.nextGuildId_);
    top.numbers("CupVotedGuilds", &read.cupVotedGuilds);
    if (const rapidjson::Value* list = top.array("Accounts")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            Fields item((*list)[i], top.where() + ".Accounts[" + std::to_string(i) + "]", &fault);
            AccountState account;
            item.text("AccountId", &account.accountId);
            // Without this a second entry would silently replace the first in the map. Entries
            // read by earlier calls count too, so repeats are found across rows of the store as
            // well.
            if (read.accounts.count(account.accountId) != 0)
                item.fail(item.where() + ".AccountId",
                          "account \"" + account.accountId + "\" is there twice");
            item.text("TokenDigest", &account.tokenDigest);
            item.text("PlatformUserId", &account.platformUserId);
            item.flag("Banned", &account.banned);
            item.numbers("Users", &account.users);
            // An absent member leaves the text empty, and an account cannot be filed under an
            // empty key.
            if (item.ok() && account.accountId.empty()) item.fail(item.where() + ".AccountId", "missing");
            // Filed only once all its fields have been read, so no half-read record gets into the
            // map.
            if (item.ok()) read.accounts[account.accountId] = account;
        }
    }
    if (const rapidjson::Value* list = top.array("Phones")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            Fields item((*list)[i], top.where() + ".Phones[" + std::to_string(i) + "]", &fault);
            PhoneState phone;
            item.text("PhoneNo", &phone.phoneNo);
            if (read.phones.count(phone.phoneNo) != 0)
                item.fail(item.where() + ".PhoneNo", "phone number " + phone.phoneNo + " is there twice");
            item.text("PlatformUserId", &phone.platformUserId);
            item.text("Salt", &phone.salt);
            item.text("PasswordDigest", &phone.passwordDigest);
            if (item.ok() && phone.phoneNo.empty()) item.fail(item.where() + ".PhoneNo", "missing");
            if (item.ok()) read.phones[phone.phoneNo] = phone;
        }
    }
    if (const rapidjson::Value* list = top.array("Users")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            const rapidjson::Value& value = (*list)[i];
            Fields item(value, top.where() + ".Users[" + std::to_string(i) + "]", &fault);
            UserState user;
            item.number("Id", &user.id);
            if (read.users.count(user.id) != 0)
                item.fail(item.where() + ".Id", "club " + std::to_string(user.id) + " is there twice");
            item.text("AccountId", &user.accountId);
            item.number("ServerId", &user.serverId);
            item.text("GameTokenDigest", &user.gameTokenDigest);
            item.number("Day", &user.day);
            item.number("WipeOutCount", &user.wipeOutCount);
            item.number("GuildId", &user.guildId);
            item.number("AppliedGuildId", &user.appliedGuildId);
            item.number("GuildRole", &user.guildRole);
            item.number("GuildCaptain", &user.guildCaptain);
            item.number("WeeklyPvPCredit", &user.weeklyPvPCredit);
            item.number("CreditWeek", &user.creditWeek);
            item.number("PvPOpponent", &user.pvpOpponent);
            item.number("ReputationCollectAt", &user.reputationCollectAt);
            item.number("GradeCardBatch", &user.gradeCardBatch);
            item.numbers("GradeDraws", &user.gradeDraws);
            item.numbers("GradeDrawnCards", &user.gradeDrawnCards);
            item.number("MonthCardStart", &user.monthCardStart);
            item.number("MonthCardDays", &user.monthCardDays);
            item.numbers("MonthCardClaimed", &user.monthCardClaimed);
            item.flag("MonthCardOffer", &user.monthCardOffer);
            item.number("BigCardLastDay", &user.bigCardLastDay);
            item.number("BigCardClaimDay", &user.bigCardClaimDay);
            item.number("BigCardFirstPending", &user.bigCardFirstPending);
            // object() checks the kind of the member and takeRecord() its content. If the member
            // is of another kind, object() has set the fault and returns null; the loop does not
            // break, but the readers that follow do nothing and the user is not kept.
            if (item.object("LadderLog") && !takeRecord(value, "LadderLog", &user.ladderLog, item.where(), &fault))
                break;
            if (item.object("Exchanges") && !takeRecord(value, "Exchanges", &user.exchanges, item.where(), &fault))
                break;
            if (item.object("GradeLeague") &&
                !takeRecord(value, "GradeLeague", &user.gradeLeague, item.where(), &fault))
                break;
            item.number("MarketRound", &user.marketRound);
            item.number("MarketRefreshAt", &user.marketRefreshAt);
            item.numbers("MarketBought", &user.marketBought);
            item.number("OnlineSince", &user.onlineSince);
            item.number("PvPMatchUntil", &user.pvpMatchUntil);
            item.number("QuizDay", &user.quizDay);
            item.number("LastWeekCredit", &user.lastWeekCredit);
            item.number("LastCreditWeek", &user.lastCreditWeek);
            item.number("LeaguePhase", &user.leaguePhase);
            item.number("PvPSince", &user.pvpSince);
            item.number("AttacksUntil", &user.attacksUntil);
            item.number("NextLogId", &user.nextLogId);
            readRenewals(item, "Renewals", &user.renewals);
            readTallies(item, "Tallies", &user.tallies);
            if (item.object("PvPLog") && !takeRecord(value, "PvPLog", &user.pvpLog, item.where(), &fault))
                break;
            if (item.object("TrainRooms") &&
                !takeRecord(value, "TrainRooms", &user.trainRooms, item.where(), &fault))
                break;
            if (item.object("UserBase") && !takeRecord(value, "UserBase", &user.base, item.where(), &fault))
                break;
            if (item.object("Team") && !takeRecord(value, "Team", &user.team, item.where(), &fault)) break;
            if (item.object("CupTeam") && !takeRecord(value, "CupTeam", &user.cupTeam, item.where(), &fault))
                break;
            // The bag is a plain list in JSON because each goods record carries its own key,
            // UniqueID, under which it is filed again here.
            if (const rapidjson::Value* bag = item.array("Bag")) {
                for (rapidjson::SizeType g = 0; g < bag->Size() && item.ok(); ++g) {
                    clubsim::structs::Goods goods;
                    if (!tools::records::fillRecordFromJson(&goods, (*bag)[g], &why))
                        item.fail(item.where() + ".Bag[" + std::to_string(g) + "]", why);
                    else
                        user.bag[goods.UniqueID] = goods;
                }
            }
            if (const rapidjson::Value* stages = item.object("Stages")) {
                for (auto stage = stages->MemberBegin(); stage != stages->MemberEnd() && item.ok(); ++stage) {
                    const std::string key = stage->name.GetString();
                    int32_t id = 0;
                    if (!stageId(key.c_str(), &id)) {
                        item.fail(item.where() + ".Stages." + key, "not a stage id");
                        break;
                    }
                    Fields progress(stage->value, item.where() + ".Stages." + key, &fault);
                    StageProgress stageProgress;
                    progress.number("Stars", &stageProgress.stars);
                    progress.number("DailyCount", &stageProgress.dailyCount);
                    progress.number("ExtraCount", &stageProgress.extraCount);
                    // Reached even when one of the three fields was wrong. That does no harm: the
                    // nested reader shares the fault, so item.ok() is false and the whole user is
                    // dropped below.
                    user.stages[id] = stageProgress;
                }
            }
            if (const rapidjson::Value* cups = item.object("CupSignUps")) {
                for (auto cup = cups->MemberBegin(); cup != cups->MemberEnd() && item.ok(); ++cup) {
                    const std::string key = cup->name.GetString();
                    int32_t id = 0;
                    if (!stageId(key.c_str(), &id) || !cup->value.IsInt64()) {
                        item.fail(item.where() + ".CupSignUps." + key, "not a cup id and a day");
                        break;
                    }
                    user.cupSignUps[id] = cup->value.GetInt64();
                }
            }
            if (const rapidjson::Value* history = item.array("CupHistory")) {
                for (rapidjson::SizeType i = 0; i < history->Size() && item.ok(); ++i) {
                    const rapidjson::Value& entry = (*history)[i];
                    // The size is tested before the elements, since indexing past the end of a
                    // RapidJSON array is not allowed.
                    if (!entry.IsArray() || entry.Size() != 2 || !entry[0].IsInt() || !entry[1].IsInt64()) {
                        item.fail(item.where() + ".CupHistory[" + std::to_string(i) + "]",
                                  "not a cup id and an edition");
                        break;
                    }
                    user.cupHistory.emplace_back(entry[0].GetInt(), entry[1].GetInt64());
                }
            }
            if (const rapidjson::Value* stakes = item.object("Stakes")) {
                for (auto match = stakes->MemberBegin(); match != stakes->MemberEnd() && item.ok(); ++match) {
                    const std::string key = match->name.GetString();
                    int32_t id = 0;
                    std::vector<int32_t> three;
                    if (stageId(key.c_str(), &id) && match->value.IsArray() && match->value.Size() == 3)
                        for (const auto& stake : match->value.GetArray())
                            if (stake.IsInt()) three.push_back(stake.GetInt());
                    // This one test covers each way to be wrong: with a bad key, no array or
                    // another length nothing was collected, and a non-integer stake was skipped.
                    // For [10, "x", 30] only two numbers are left, so it is a fault.
                    if (three.size() != 3) {
                        item.fail(item.where() + ".Stakes." + key, "not a match id and three stakes");
                        break;
                    }
                    user.stakes[id] = three;
                }
            }
            item.numbers("ChapterRewards", &user.chapterRewards);
            item.numbers("TaskRewards", &user.taskRewards);
            item.numbers("QuestsSeen", &user.questsSeen);
            item.numbers("LockedPlayers", &user.lockedPlayers);
            item.texts("GiftCodes", &user.giftCodes);
            item.numbers("Blocked", &user.blocked);
            item.numbers("FriendRequests", &user.friendRequests);
            item.numbers("Friends", &user.friends);
            item.numbers("RemovedFriends", &user.removedFriends);
            item.numbers("SentRequests", &user.sentRequests);
            item.numbers("FriendlyPlayed", &user.friendlyPlayed);
            item.numbers("BoostedToday", &user.boostedToday);
            item.numbers("BoostedBy", &user.boostedBy);
            item.number("SlotsBought", &user.slotsBought);
            item.texts("Orders", &user.orders);
            readPaidOrders(item, "PaidOrders", &user.paidOrders);
            item.texts("ProductsBought", &user.productsBought);
            item.number("GuildCupVote", &user.guildCupVote);
            // Together with the condition above for filing, this keeps ids of 0 and below from
            // being loaded; checkCounters() takes 0 as the highest id of an empty map.
            if (item.ok() && user.id <= 0) item.fail(item.where() + ".Id", "missing or not above 0");
            if (item.ok()) read.users[user.id] = user;
        }
    }
    if (const rapidjson::Value* list = top.array("Guilds")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            clubsim::structs::structGuildBase guild;
            if (!tools::records::fillRecordFromJson(&guild, (*list)[i], &why) || guild.Id <= 0) {
                // An empty reason means that the record itself could be read and that its Id is
                // what is wrong.
                fault = top.where() + ".Guilds[" + std::to_string(i) + "]: " + (why.empty() ? "no Id above 0" : why);
                break;
            }
            if (read.guilds.count(guild.Id) != 0) {
                fault = top.where() + ".Guilds[" + std::to_string(i) + "].Id: guild " +
                        std::to_string(guild.Id) + " is there twice";
                break;
            }
            read.guilds[guild.Id] = guild;
        }
    }
    // The caller's error text is written only here, with the first fault found, and is left alone
    // on success.
    if (!fault.empty()) {
        *error = fault;
        return false;
    }
    return true;
}

// Writes the records that the selection names, and the counters and cup votes regardless of it.
// The same state must always give the same text, because digests of that text decide what commit()
// stores. A new top-level member needs a reader in decode(); unless it is listed in kStoredMembers
// it is kept in the Others table.
bool State::encode(const Selection& which, rapidjson::Document* out, std::string* error) const {
    rapidjson::Document json(rapidjson::kObjectType);
    Allocator& a = json.GetAllocator();
    json.AddMember("NextUserId", nextUserId_, a);
    json.AddMember("NextGoodsId", nextGoodsId_, a);
    json.AddMember("NextDevice", nextDevice_, a);
    json.AddMember("NextGuildId", nextGuildId_, a);
    rapidjson::Value accountList(rapidjson::kArrayType);
    for (const auto& entry : pick(accounts, which.accounts)) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("AccountId", text(entry.second.accountId, a), a);
        item.AddMember("TokenDigest", text(entry.second.tokenDigest, a), a);
        item.AddMember("PlatformUserId", text(entry.second.platformUserId, a), a);
        // Written only when set; decode() leaves the flag at its default when the member is
        // absent.
        if (entry.second.banned) item.AddMember("Banned", true, a);
        std::set<int32_t> ids(entry.second.users.begin(), entry.second.users.end());
        item.AddMember("Users", intArray(ids, a), a);
        accountList.PushBack(item, a);
    }
    json.AddMember("Accounts", accountList, a);
    rapidjson::Value phoneList(rapidjson::kArrayType);
    for (const auto& entry : pick(phones, which.phones)) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("PhoneNo", text(entry.second.phoneNo, a), a);
        item.AddMember("PlatformUserId", text(entry.second.platformUserId, a), a);
        item.AddMember("Salt", text(entry.second.salt, a), a);
        item.AddMember("PasswordDigest", text(entry.second.passwordDigest, a), a);
        phoneList.PushBack(item, a);
    }
    json.AddMember("Phones", phoneList, a);
    rapidjson::Value userList(rapidjson::kArrayType);
    for (const auto& entry : pick(users, which.users)) {
        const UserState& user = entry.second;
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("Id", user.id, a);
        item.AddMember("AccountId", text(user.accountId, a), a);
        item.AddMember("ServerId", int(user.serverId), a);
        item.AddMember("GameTokenDigest", text(user.gameTokenDigest, a), a);
        item.AddMember("Day", int64_t(user.day), a);
        item.AddMember("WipeOutCount", user.wipeOutCount, a);
        item.AddMember("GuildId", user.guildId, a);
        item.AddMember("AppliedGuildId", user.appliedGuildId, a);
        item.AddMember("GuildRole", user.guildRole, a);
        item.AddMember("GuildCaptain", user.guildCaptain, a);
        item.AddMember("WeeklyPvPCredit", user.weeklyPvPCredit, a);
        item.AddMember("CreditWeek", int64_t(user.creditWeek), a);
        item.AddMember("PvPOpponent", user.pvpOpponent, a);
        item.AddMember("ReputationCollectAt", int64_t(user.reputationCollectAt), a);
        item.AddMember("GradeCardBatch", user.gradeCardBatch, a);
        item.AddMember("GradeDraws", intArray(user.gradeDraws, a), a);
        item.AddMember("GradeDrawnCards", intArray(user.gradeDrawnCards, a), a);
        item.AddMember("MonthCardStart", int64_t(user.monthCardStart), a);
        item.AddMember("MonthCardDays", user.monthCardDays, a);
        item.AddMember("MonthCardClaimed", intArray(user.monthCardClaimed, a), a);
        item.AddMember("MonthCardOffer", user.monthCardOffer, a);
        item.AddMember("BigCardLastDay", int64_t(user.bigCardLastDay), a);
        item.AddMember("BigCardClaimDay", int64_t(user.bigCardClaimDay), a);
        item.AddMember("BigCardFirstPending", user.bigCardFirstPending, a);
        // A record that cannot be converted ends the whole encoding with the converter's reason.
        // The caller's document is still untouched at this point.
        if (!putRecord(item, "LadderLog", user.ladderLog, a, error) ||
            !putRecord(item, "Exchanges", user.exchanges, a, error) ||
            !putRecord(item, "GradeLeague", user.gradeLeague, a, error) ||
            !putRecord(item, "TrainRooms", user.trainRooms, a, error))
            return false;
        item.AddMember("MarketRound", user.marketRound, a);
        item.AddMember("MarketRefreshAt", int64_t(user.marketRefreshAt), a);
        item.AddMember("MarketBought", intArray(user.marketBought, a), a);
        item.AddMember("OnlineSince", int64_t(user.onlineSince), a);
        if (user.pvpMatchUntil != 0) item.AddMember("PvPMatchUntil", int64_t(user.pvpMatchUntil), a);
        item.AddMember("QuizDay", int64_t(user.quizDay), a);
        item.AddMember("LastWeekCredit", user.lastWeekCredit, a);
        item.AddMember("LastCreditWeek", int64_t(user.lastCreditWeek), a);
        item.AddMember("LeaguePhase", int64_t(user.leaguePhase), a);
        item.AddMember("PvPSince", int64_t(user.pvpSince), a);
        item.AddMember("AttacksUntil", int64_t(user.attacksUntil), a);
        item.AddMember("NextLogId", user.nextLogId, a);
        item.AddMember("Renewals", renewalsJson(user.renewals, a), a);
        item.AddMember("Tallies", talliesJson(user.tallies, a), a);
        if (!putRecord(item, "PvPLog", user.pvpLog, a, error)) return false;
        if (!putRecord(item, "UserBase", user.base, a, error) ||
            !putRecord(item, "Team", user.team, a, error) ||
            !putRecord(item, "CupTeam", user.cupTeam, a, error))
            return false;
        rapidjson::Value bag(rapidjson::kArrayType);
        for (const auto& goods : user.bag) {
            // Each goods record is converted in a Document that lasts for one round of the loop,
            // so it is copied into the allocator of the result before being added.
            rapidjson::Document goodsJson;
            if (!tools::records::recordToJson(goods.second, &goodsJson, error)) return false;
            bag.PushBack(rapidjson::Value(goodsJson, a), a);
        }
        item.AddMember("Bag", bag, a);
        rapidjson::Value stages(rapidjson::kObjectType);
        for (const auto& stage : user.stages) {
            rapidjson::Value progress(rapidjson::kObjectType);
            progress.AddMember("Stars", stage.second.stars, a);
            progress.AddMember("DailyCount", stage.second.dailyCount, a);
            progress.AddMember("ExtraCount", stage.second.extraCount, a);
            stages.AddMember(text(std::to_string(stage.first), a), progress, a);
        }
        item.AddMember("Stages", stages, a);
        rapidjson::Value cupSignUps(rapidjson::kObjectType);
        for (const auto& cup : user.cupSignUps)
            cupSignUps.AddMember(text(std::to_string(cup.first), a), rapidjson::Value(int64_t(cup.second)),
                                 a);
        item.AddMember("CupSignUps", cupSignUps, a);
        // Left out when empty, which decode() reads back as no history. The list keeps the order
        // of the vector, unlike the sets and maps around it.
        if (!user.cupHistory.empty()) {
            rapidjson::Value history(rapidjson::kArrayType);
            for (const auto& [cup, edition] : user.cupHistory) {
                rapidjson::Value entry(rapidjson::kArrayType);
                entry.PushBack(cup, a);
                entry.PushBack(int64_t(edition), a);
                history.PushBack(entry, a);
            }
            item.AddMember("CupHistory", history, a);
        }
        rapidjson::Value stakes(rapidjson::kObjectType);
        for (const auto& match : user.stakes) {
            rapidjson::Value three(rapidjson::kArrayType);
            // Writes as many stakes as the vector has, while decode() accepts exactly three.
            // Whoever fills stakes must keep to three, or the stored user will not load at the
            // next start.
            for (int32_t stake : match.second) three.PushBack(stake, a);
            stakes.AddMember(text(std::to_string(match.first), a), three, a);
        }
        item.AddMember("Stakes", stakes, a);
        item.AddMember("ChapterRewards", intArray(user.chapterRewards, a), a);
        item.AddMember("TaskRewards", intArray(user.taskRewards, a), a);
        item.AddMember("QuestsSeen", intArray(user.questsSeen, a), a);
        item.AddMember("LockedPlayers", intArray(user.lockedPlayers, a), a);
        rapidjson::Value codes(rapidjson::kArrayType);
        for (const std::string& code : user.giftCodes) codes.PushBack(text(code, a), a);
        item.AddMember("GiftCodes", codes, a);
        item.AddMember("Blocked", intArray(user.blocked, a), a);
        item.AddMember("FriendRequests", intArray(user.friendRequests, a), a);
        item.AddMember("Friends", intArray(user.friends, a), a);
        item.AddMember("RemovedFriends", intArray(user.removedFriends, a), a);
        item.AddMember("SentRequests", intArray(user.sentRequests, a), a);
        item.AddMember("FriendlyPlayed", intArray(user.friendlyPlayed, a), a);
        item.AddMember("BoostedToday", intArray(user.boostedToday, a), a);
        item.AddMember("BoostedBy", intArray(user.boostedBy, a), a);
        item.AddMember("SlotsBought", user.slotsBought, a);
        rapidjson::Value orders(rapidjson::kArrayType);
        for (const std::string& order : user.orders) orders.PushBack(text(order, a), a);
        item.AddMember("Orders", orders, a);
        if (!user.paidOrders.empty()) {
            rapidjson::Value paid(rapidjson::kObjectType);
            for (const auto& [order, product] : user.paidOrders) paid.AddMember(text(order, a), text(product, a), a);
            item.AddMember("PaidOrders", paid, a);
        }
        rapidjson::Value products(rapidjson::kArrayType);
        for (const std::string& product : user.productsBought) products.PushBack(text(product, a), a);
        item.AddMember("ProductsBought", products, a);
        // A negative vote is not written at all; on reading, an absent member leaves the field at
        // its default.
        if (user.guildCupVote >= 0) item.AddMember("GuildCupVote", rapidjson::Value(int64_t(user.guildCupVote)), a);
        userList.PushBack(item, a);
    }
    json.AddMember("Users", userList, a);
    rapidjson::Value guildList(rapidjson::kArrayType);
    for (const auto& entry : pick(guilds, which.guilds)) {
        rapidjson::Document guildJson;
        if (!tools::records::recordToJson(entry.second, &guildJson, error)) return false;
        guildList.PushBack(rapidjson::Value(guildJson, a), a);
    }
    json.AddMember("Guilds", guildList, a);
    // Present even when only a few records were selected. commit() does not store this array as it
    // is: it compares the set itself and sends the votes added and removed.
    json.AddMember("CupVotedGuilds", intArray(cupVotedGuilds, a), a);
    // Swapping hands over the values together with the allocator that owns them, without a copy.
    // As it is the last step, a failed encoding never touches the caller's document.
    out->Swap(json);
    return true;
}

// Clears the counts that hold for one day when the calendar day has changed since the last call
// for this user. Further calls on the same day change nothing and return false, so it may be
// called before any work on a user; true tells that the user was changed.
bool startDay(UserState& user, int64_t now) {
    const int64_t today = calendar::dayOf(now);
    // Any other day starts afresh, an earlier one included, as when the clock has been set back.
    if (today == user.day) return false;
    user.day = today;
    user.wipeOutCount = 0;
    // Only the two counts of the day are cleared; the stars of a stage stay.
    for (auto& stage : user.stages) {
        stage.second.dailyCount = 0;
        stage.second.extraCount = 0;
    }
    user.base.__set_BuyEnergyCount(0);
    user.base.__set_BuySoftCount(0);
    user.base.__set_CallHelpCount(0);
    user.base.__set_pvpCount(0);
    user.base.__set_ReputationCount(0);
    // Each offer keeps its entry, and only its count of the day goes back to 0.
    for (auto& offer : user.exchanges.RCHistory) offer.second.__set_DailyCount(0);
    user.base.__set_BoostFriendCount(0);
    user.friendlyPlayed.clear();
    user.boostedToday.clear();
    return true;
}

// Null when there is no such club. The pointer leads into the map, so writing through it changes
// the state itself, to be stored by the next commit() or taken back by its undo(). The other
// lookups below work in the same way.
UserState* State::user(int32_t id) {
    auto found = users.find(id);
    return found == users.end() ? nullptr : &found->second;
}

AccountState* State::accountById(const std::string& accountId) {
    auto found = accounts.find(accountId);
    return found == accounts.end() ? nullptr : &found->second;
}

// Finds the account through the digest, as the token itself is not kept. An empty token finds
// nobody, even if an account was added with one. An account whose token was replaced in the same
// call is already found by the new token and no longer by the old, because firstOf() also looks at
// the journal.
AccountState* State::accountByToken(const std::string& token) {
    if (token.empty()) return nullptr;
    const std::string digest = tokenDigest(token);
    return firstOf(accounts, accountsByToken_, digest,
                   [&](const AccountState& account) { return account.tokenDigest == digest; });
}

// The test for an empty id is needed because accounts without a platform user are all indexed
// under the empty text; without it the first of them would be returned to anyone who has no id.
AccountState* State::accountByPlatformUser(const std::string& uuid) {
    if (uuid.empty()) return nullptr;
    return firstOf(accounts, accountsByPlatformUser_, uuid,
                   [&](const AccountState& account) { return account.platformUserId == uuid; });
}

PhoneState* State::phone(const std::string& phoneNo) {
    auto found = phones.find(phoneNo);
    return found == phones.end() ? nullptr : &found->second;
}

// Phones are indexed in the same way, so here too an empty id must not be looked up.
PhoneState* State::phoneOfPlatformUser(const std::string& uuid) {
    if (uuid.empty()) return nullptr;
    return firstOf(phones, phonesByPlatformUser_, uuid,
                   [&](const PhoneState& phone) { return phone.platformUserId == uuid; });
}

// A phone without a password digest accepts no password at all. The salt goes before the password,
// in the same order as in setPassword(); the two must stay alike or stored passwords stop
// matching.
bool PhoneState::matches(const std::string& password) const {
    return !passwordDigest.empty() && tokenDigest(salt + password) == passwordDigest;
}

void PhoneState::setPassword(const std::string& password) {
    // The salt is replaced before the digest is made, since the digest covers both. A new salt
    // each time means that the same password gives different digests on two phones, or on one
    // phone set twice.
    salt = freshToken();
    passwordDigest = tokenDigest(salt + password);
}

// Also serves for an account that already exists: it gets the new token, so the old one stops
// working, while its users, ban and platform user stay. The reference leads into the map.
AccountState& State::addAccount(const std::string& accountId, const std::string& token) {
    AccountState& account = accounts[accountId];
    account.accountId = accountId;
    account.tokenDigest = tokenDigest(token);
    return account;
}

UserState& State::addUser(int32_t id) {
    UserState& user = users[id];
    user.id = id;
    // Keeps the counter above each id in use, as checkCounters() demands at the next start. With
    // the counter at 1101, adding club 1200 moves it to 1201, and adding club 900 leaves it alone.
    if (id >= nextUserId_) nextUserId_ = id + 1;
    return user;
}

// These members are defined here, where StateStore is a complete type, because destroying the
// store that store_ owns requires that.
State::State() = default;
State::~State() = default;
State::State(State&&) noexcept = default;
// open() uses this to replace the whole state in one step, the open store included.
State& State::operator=(State&&) noexcept = default;

// The values are matched to the fields of Counters by position, so this order must follow its
// declaration.
State::Counters State::counters() const {
    return Counters{nextUserId_, nextGoodsId_, nextDevice_, nextGuildId_};
}

void State::setCounters(const Counters& counters) {
    nextUserId_ = counters.nextUserId;
    nextGoodsId_ = counters.nextGoodsId;
    nextDevice_ = counters.nextDevice;
    nextGuildId_ = counters.nextGuildId;
}

// Run after a whole state has been read, since it compares the counters with the highest ids in
// all the maps. NextDevice is not checked: nothing in the state lists the device numbers given
// out.
bool State::checkCounters(const std::string& where, std::string* error) const {
    // Each counter hands out the next id of its kind: at or below one in use, the next club,
    // guild or goods would overwrite the one that has it.
    int64_t highestGoods = 0;
    // Each bag is ordered by goods id, so its last key is its highest, and looking at one entry
    // for each user is enough.
    for (const auto& entry : users)
        if (!entry.second.bag.empty())
            highestGoods = std::max<int64_t>(highestGoods, entry.second.bag.rbegin()->first);
    const struct {
        const char* name;
        int64_t value;
        int64_t highest;
        const char* what;
    } checks[] = {
        {"NextUserId", nextUserId_, users.empty() ? 0 : users.rbegin()->first, "club"},
        {"NextGuildId", nextGuildId_, guilds.empty() ? 0 : guilds.rbegin()->first, "founded guild"},
        {"NextGoodsId", nextGoodsId_, highestGoods, "goods id of a bag"},
    };
    for (const auto& check : checks) {
        if (check.value <= 0) {
            *error = where + "." + check.name + ": " + std::to_string(check.value) + " is not above 0";
            return false;
        }
        // Equality is refused as well, because the counter is itself the next id to be given out.
        // With 1101 as the highest club, a NextUserId of 1101 fails and 1102 passes.
        if (check.value <= check.highest) {
            *error = where + "." + check.name + ": " + std::to_string(check.value) +
                     " is not above the highest " + check.what + ", " + std::to_string(check.highest);
            return false;
        }
    }
    return true;
}

// Turns a state just filled into the starting point for later calls. It builds the lookup indexes
// from nothing, so it must run after the records are in place and after store_ has been set.
void State::track() {
    // Earlier values are needed only for undo(), and without a store commit() has nothing that can
    // fail, so they are not kept then.
    const bool keep = store_ != nullptr;
    users.keepValuesBefore(keep);
    accounts.keepValuesBefore(keep);
    phones.keepValuesBefore(keep);
    guilds.keepValuesBefore(keep);
    accountsByToken_.clear();
    accountsByPlatformUser_.clear();
    phonesByPlatformUser_.clear();
    accountIndexedAs_.clear();
    phoneIndexedAs_.clear();
    for (const auto& entry : accounts) {
        accountsByToken_[entry.second.tokenDigest].insert(entry.first);
        accountsByPlatformUser_[entry.second.platformUserId].insert(entry.first);
        // Remembers the keys under which this account was filed. By the time of reindex() the
        // account already has its new values, and without this note the old index entries could
        // not be found.
        accountIndexedAs_[entry.first] = {entry.second.tokenDigest, entry.second.platformUserId};
    }
    for (const auto& entry : phones) {
        phonesByPlatformUser_[entry.second.platformUserId].insert(entry.first);
        phoneIndexedAs_[entry.first] = entry.second.platformUserId;
    }
    // Whatever the maps noted while being filled is not a change, and the first commit() must not
    // take it for one.
    settle();
}

// Moves only the entries in the journal, so its cost follows the size of the call and not of the
// state. It must run before settle(), which ends the journal it walks.
void State::reindex() {
    for (const auto& noted : accounts.journal()) {
        const std::string& id = noted.first;
        // The old filing is removed first, whatever has changed. An account whose token digest
        // went from A to B leaves the set of A and then joins that of B; one that was erased only
        // leaves; a new one has no old filing.
        auto was = accountIndexedAs_.find(id);
        if (was != accountIndexedAs_.end()) {
            unindex(accountsByToken_, was->second.first, id);
            unindex(accountsByPlatformUser_, was->second.second, id);
            accountIndexedAs_.erase(was);
        }
        if (const AccountState* account = accounts.peek(id)) {
            accountsByToken_[account->tokenDigest].insert(id);
            accountsByPlatformUser_[account->platformUserId].insert(id);
            accountIndexedAs_[id] = {account->tokenDigest, account->platformUserId};
        }
    }
    for (const auto& noted : phones.journal()) {
        const std::string& number = noted.first;
        auto was = phoneIndexedAs_.find(number);
        if (was != phoneIndexedAs_.end()) {
            unindex(phonesByPlatformUser_, was->second, number);
            phoneIndexedAs_.erase(was);
        }
        if (const PhoneState* phone = phones.peek(number)) {
            phonesByPlatformUser_[phone->platformUserId].insert(number);
            phoneIndexedAs_[number] = phone->platformUserId;
        }
    }
}

// Accepts the present content of the maps as the new base: journals start again, and a later
// undo() comes back to here.
void State::settle() {
    users.settle();
    accounts.settle();
    phones.settle();
    guilds.settle();
}

// Takes everything a call may have changed back to the last commit. The indexes need no care,
// because commit() updates them only after the write has succeeded.
void State::undo() {
    users.undo();
    accounts.undo();
    phones.undo();
    guilds.undo();
    // The counters and votes live outside the journaled maps, so they are restored from the copies
    // made at the last successful write.
    setCounters(storedCounters_);
    cupVotedGuilds = storedCupVotes_;
}

// With an empty dir the state lives in memory only: no file is touched and commit() stores
// nothing. When anything fails, this object keeps what it had, because all reading is done in a
// separate State.
bool State::open(const std::string& dir, std::string* error) {
    // A fresh state, kept only when all of it reads.
    State read;
    read.dir_ = dir;
    if (!dir.empty()) {
        const std::string path = dir + "/" + kStoreFile;
        // Has to be asked before the store is opened, while the answer still tells whether there
        // was a database before this start.
        const bool made = !fileThere(path);
        if (made && !read.importFolder(dir, error)) return false;
        read.store_ = std::make_unique<StateStore>();
        if (!read.store_->open(path, false, true, error)) return false;
        // After an import the records are already in memory, and storeAll() has noted the digests
        // of the rows it wrote, so only a database that was there before needs loading.
        if (!made && !read.loadStore(kStoreFile, error)) return false;
    }
    // Comes last because it needs both the loaded records, to index them, and store_, to decide
    // whether earlier values are kept.
    read.track();
    *this = std::move(read);
    return true;
}

// Makes state.db for a folder that has none. Without a state.json it stores the empty state, so a
// first start in an empty folder takes the same path.
bool State::importFolder(const std::string& dir, std::string* error) {
    // The state.json of an earlier version, read and checked whole before anything is made of it.
    rapidjson::Document json;
    bool found = false;
    if (!readStateJson(dir, &json, &found, error)) return false;
    if (found) {
        if (!decode(json, kStateFile, error) || !checkCounters(kStateFile, error)) return false;
        imported_ = true;
    }
    // The database is made beside its name and renamed once whole, so a start that stops half-way
    // leaves no database behind and the next one imports again.
    const std::string path = dir + "/" + kStoreFile;
    // What an earlier interrupted start left under this name is removed first, with its rollback
    // journal, so the new database does not begin with old pages or old changes.
    const std::string making = path + ".new";
    ::unlink(making.c_str());
    ::unlink((making + "-journal").c_str());
    store_ = std::make_unique<StateStore>();
    bool ok = store_->open(making, true, false, error) && storeAll(error);
    // Closes the database before it is renamed. open() then opens it anew under its final name.
    store_.reset();
    if (ok && std::rename(making.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(making.c_str());
        return false;
    }
    // By now state.db has its final name, so if only this step fails, the start fails but the next
    // one finds the database and loads it instead of importing again.
    return syncFolder(dir, error);
}

// Writes the complete state as a single batch and notes the digest of each row on the way, so that
// commit() can later tell what differs. The digests are noted before the write; if that fails the
// state must be dropped, as importFolder() and open() do.
bool State::storeAll(std::string* error) {
    rapidjson::Document json;
    if (!encode(Selection(), &json, error)) return false;
    StateStore::Batch batch;
    // One routine serves all four lists, because a record's own key tells how its row is
    // addressed: a text such as AccountId or PhoneNo goes into name, a numeric Id into id.
    auto rows = [&](const char* list, StateStore::Table table, const char* key) {
        for (const auto& item : json[list].GetArray()) {
            StateStore::Row row;
            row.table = table;
            if (item[key].IsString())
                row.name = item[key].GetString();
            else
                row.id = item[key].GetInt64();
            // commit() has to write records with this same function, since another layout of the
            // same JSON would have another digest and make each record look changed.
            row.record = tools::records::writeJsonLine(item);
            const std::string digest = recordDigest(*row.record);
            if (table == StateStore::Table::Users) storedUsers_[int32_t(row.id)] = digest;
            if (table == StateStore::Table::Accounts) storedAccounts_[row.name] = digest;
            if (table == StateStore::Table::Phones) storedPhones_[row.name] = digest;
            if (table == StateStore::Table::Guilds) storedGuilds_[int32_t(row.id)] = digest;
            batch.rows.push_back(std::move(row));
        }
    };
    rows("Accounts", StateStore::Table::Accounts, "AccountId");
    rows("Phones", StateStore::Table::Phones, "PhoneNo");
    rows("Users", StateStore::Table::Users, "Id");
    rows("Guilds", StateStore::Table::Guilds, "Id");
    const Counters now = counters();
    batch.counters = {{"NextUserId", now.nextUserId},
                      {"NextGoodsId", now.nextGoodsId},
                      {"NextDevice", now.nextDevice},
                      {"NextGuildId", now.nextGuildId}};
    batch.cupVotesAdded = cupVotedGuilds;
    std::map<std::string, std::string> others;
    if (!otherMembers(&others, error)) return false;
    for (auto& other : others) {
        StateStore::Row row;
        row.table = StateStore::Table::Others;
        row.name = other.first;
        // The digest is taken before the next line moves the text away.
        storedOthers_[other.first] = recordDigest(other.second);
        row.record = std::move(other.second);
        batch.rows.push_back(std::move(row));
    }
    if (!store_->write(batch, error)) return false;
    storedCounters_ = now;
    storedCupVotes_ = cupVotedGuilds;
    return true;
}

// Reads the database in the order counters, cup votes, other members, records, and passes the JSON
// parts through decode(), so rows meet the same checks as an imported state.json. On false the
// state is partly filled and has to be dropped.
bool State::loadStore(const std::string& where, std::string* error) {
    std::map<std::string, int64_t> counters;
    std::set<int64_t> votes;
    if (!store_->readCounters(&counters, error) || !store_->readCupVotes(&votes, error)) return false;
    // The counters are dressed as a JSON object so that decode() checks their ranges and names a
    // wrong one, as in "state.db.counters.NextUserId".
    rapidjson::Document top(rapidjson::kObjectType);
    for (const auto& counter : counters)
        top.AddMember(rapidjson::Value(counter.first.c_str(), top.GetAllocator()),
                      rapidjson::Value(int64_t(counter.second)), top.GetAllocator());
    if (!decode(top, where + ".counters", error)) return false;
    for (int64_t guild : votes) {
        // The store gives 64-bit numbers while the set holds 32-bit ones; a larger number would
        // turn into another guild's id.
        if (guild < INT32_MIN || guild > INT32_MAX) {
            *error = where + ".cup_votes[" + std::to_string(guild) + "]: out of range";
            return false;
        }
        cupVotedGuilds.insert(int32_t(guild));
    }
    rapidjson::Document others(rapidjson::kObjectType);
    // Called for each row: parses the text and adds it as a member of one object. decode() runs
    // once over that object after all rows are in.
    auto other = [&](int64_t, const std::string& name, const std::string& value, std::string* fault) {
        rapidjson::Document json;
        std::string why;
        if (!tools::records::parseJsonText(value, &json, &why)) {
            *fault = where + ".others." + name + ": " + why;
            return false;
        }
        others.AddMember(rapidjson::Value(name.c_str(), others.GetAllocator()),
                         rapidjson::Value(json, others.GetAllocator()), others.GetAllocator());
        storedOthers_[name] = recordDigest(value);
        return true;
    };
    if (!store_->readRows(StateStore::Table::Others, other, error) ||
        !decode(others, where + ".others", error))
        return false;
    // Each row through the reader of its list in the state.json form, its faults named by the
    // table and the row's key ("state.db.users[1101].Bag[0]: ..."), its key the record's own.
    struct Kind {
        StateStore::Table table;
        const char* list;
        const char* key;
    };
    const Kind kinds[] = {{StateStore::Table::Accounts, "Accounts", "AccountId"},
                          {StateStore::Table::Phones, "Phones", "PhoneNo"},
                          {StateStore::Table::Users, "Users", "Id"},
                          {StateStore::Table::Guilds, "Guilds", "Id"}};
    for (const Kind& kind : kinds) {
        const std::string table = StateStore::tableName(kind.table);
        auto each = [&](int64_t id, const std::string& name, const std::string& record, std::string* fault) {
            const bool byId =
                kind.table == StateStore::Table::Users || kind.table == StateStore::Table::Guilds;
            const std::string place =
                where + "." + table + "[" + (byId ? std::to_string(id) : "\"" + name + "\"") + "]";
            rapidjson::Document row;
            std::string why;
            if (!tools::records::parseJsonText(record, &row, &why)) {
                *fault = place + ": " + why;
                return false;
            }
            // Must be worked out before the row is handed to the list, which leaves row null. The
            // result is used only after decode(), so a fault in the record's fields is reported
            // ahead of a wrong key.
            const bool keyed = row.IsObject() && row.HasMember(kind.key) &&
                               (byId ? row[kind.key].IsInt64() && row[kind.key].GetInt64() == id
                                     : row[kind.key].IsString() && row[kind.key].GetString() == name);
            rapidjson::Document one(rapidjson::kObjectType);
            rapidjson::Value list(rapidjson::kArrayType);
            // PushBack takes the value over without copying it, and its memory still belongs to
            // the allocator of row. That is sound because row is declared before one and therefore
            // outlives it.
            list.PushBack(row.Move(), one.GetAllocator());
            one.AddMember(rapidjson::StringRef(kind.list), list, one.GetAllocator());
            if (!decode(one, where, &why)) {
                // decode() saw a list of one and calls the place "state.db.Users[0]". That start
                // is replaced by the table and key of the row, so "state.db.Users[0].Bag[0]: ..."
                // becomes "state.db.users[1101].Bag[0]: ...".
                const std::string inner = where + "." + kind.list + "[0]";
                *fault = why.compare(0, inner.size(), inner) == 0 ? place + why.substr(inner.size()) : why;
                return false;
            }
            if (!keyed) {
                *fault = place + "." + kind.key + ": not the row's key";
                return false;
            }
            // This is the digest of the text as stored, not of the record encoded again. If
            // encode() would now write the record differently, the next commit that reaches it
            // sees a difference and stores the new form.
            const std::string digest = recordDigest(record);
            if (kind.table == StateStore::Table::Users) storedUsers_[int32_t(id)] = digest;
            if (kind.table == StateStore::Table::Accounts) storedAccounts_[name] = digest;
            if (kind.table == StateStore::Table::Phones) storedPhones_[name] = digest;
            if (kind.table == StateStore::Table::Guilds) storedGuilds_[int32_t(id)] = digest;
            return true;
        };
        if (!store_->readRows(kind.table, each, error)) return false;
    }
    // Possible only now that all tables are in memory, since it needs the highest id of each.
    if (!checkCounters(where + ".counters", error)) return false;
    // The local map named counters hides the method, hence this->.
    storedCounters_ = this->counters();
    storedCupVotes_ = cupVotedGuilds;
    return true;
}

// Gives the top-level members that have no table of their own, each as one line of JSON. All
// members that encode() writes now are in kStoredMembers, so the result is empty; a member added
// there without being listed is stored as a row of Others with no further change here.
bool State::otherMembers(std::map<std::string, std::string>* texts, std::string* error) const {
    // Four empty lists select no record, so encode() writes little more than the server-wide
    // members. Leaving them unset would encode the whole state on each commit.
    Selection none;
    none.users.emplace();
    none.accounts.emplace();
    none.phones.emplace();
    none.guilds.emplace();
    rapidjson::Document json;
    if (!encode(none, &json, error)) return false;
    for (const auto& member : json.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        if (std::find(std::begin(kStoredMembers), std::end(kStoredMembers), name) == std::end(kStoredMembers))
            (*texts)[name] = tools::records::writeJsonLine(member.value);
    }
    return true;
}

// Ends a call: either all its changes are stored and indexed, or the maps, counters and votes go
// back to the last commit and the result is false. refused, which may be null, tells the two
// failures apart: true when the change itself cannot be stored, false when the server could not do
// its work.
bool State::commit(std::string* error, bool* refused) {
    if (refused) *refused = false;
    // In memory only there is nothing to compare or write, but the indexes still have to follow
    // the changes, and the journals have to be closed.
    if (!store_) {
        reindex();
        settle();
        return true;
    }
    // The records the call reached: those still there are encoded and compared with what the store
    // holds, those gone leave their tables.
    StateStore::Batch batch;
    Selection which;
    // Lists are set and left empty on purpose: an unset one would select every record of its
    // table.
    which.users.emplace();
    which.accounts.emplace();
    which.phones.emplace();
    which.guilds.emplace();
    // A row without a record asks for the row with this key to be deleted.
    auto gone = [&](StateStore::Table table, int64_t id, const std::string& name) {
        StateStore::Row row;
        row.table = table;
        row.id = id;
        row.name = name;
        batch.rows.push_back(std::move(row));
    };
    for (const auto& noted : users.journal()) {
        // An entry still in the map is a candidate for writing. One that is gone needs a delete
        // only if the store has it; an entry both added and removed since the last commit never
        // got there and is passed over.
        if (users.count(noted.first) != 0)
            which.users->push_back(noted.first);
        else if (storedUsers_.count(noted.first) != 0)
            gone(StateStore::Table::Users, noted.first, "");
    }
    for (const auto& noted : accounts.journal()) {
        if (accounts.count(noted.first) != 0)
            which.accounts->push_back(noted.first);
        else if (storedAccounts_.count(noted.first) != 0)
            gone(StateStore::Table::Accounts, 0, noted.first);
    }
    for (const auto& noted : phones.journal()) {
        if (phones.count(noted.first) != 0)
            which.phones->push_back(noted.first);
        else if (storedPhones_.count(noted.first) != 0)
            gone(StateStore::Table::Phones, 0, noted.first);
    }
    for (const auto& noted : guilds.journal()) {
        if (guilds.count(noted.first) != 0)
            which.guilds->push_back(noted.first);
        else if (storedGuilds_.count(noted.first) != 0)
            gone(StateStore::Table::Guilds, noted.first, "");
    }
    // Used when the change holds something that cannot be stored. The state is taken back first,
    // so the next call starts from what the store holds.
    auto refuse = [&](const std::string& why) {
        undo();
        if (error) *error = why;
        if (refused) *refused = true;
        return false;
    };
    std::map<int32_t, std::string> userDigests, guildDigests;
    std::map<std::string, std::string> accountDigests, phoneDigests;
    // Calls that reached no record skip the encoding altogether.
    if (!which.users->empty() || !which.accounts->empty() || !which.phones->empty() ||
        !which.guilds->empty()) {
        rapidjson::Document json;
        std::string why;
        if (!encode(which, &json, &why)) {
            // A record's text that is not UTF-8 is the change's fault; anything else the server's.
            if (why.find("not UTF-8") != std::string::npos) return refuse(why);
            undo();
            if (error) *error = why;
            return false;
        }
        // Works for tables keyed by text and by number alike; the key's type picks the branch at
        // compile time. It adds rows only for records that differ from the stored ones.
        auto compare = [&](const char* list, StateStore::Table table, const auto& keys, auto& stored,
                           auto& digests) {
            const rapidjson::Value& items = json[list];
            for (rapidjson::SizeType i = 0; i < items.Size(); ++i) {
                // Items and keys go together by position. That holds because encode() keeps the
                // order of the list and each listed key was just seen in the map.
                const auto& key = (*keys)[i];
                std::string place;
                if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>)
                    place = std::string(StateStore::tableName(table)) + "[\"" + key + "\"]";
                else
                    place = std::string(StateStore::tableName(table)) + "[" + std::to_string(key) + "]";
                std::string bad;
                // Checked before anything is written: a row with such a text would be stored as it
                // is and could not be parsed at the next start.
                if (textNotUtf8(items[i], place, &bad)) {
                    why = bad + ": a text that is not UTF-8";
                    return false;
                }
                std::string text = tools::records::writeJsonLine(items[i]);
                std::string digest = recordDigest(text);
                auto found = stored.find(key);
                // The record was reached but reads the same as its stored row, so no write is made
                // for it.
                if (found != stored.end() && found->second == digest) continue;
                StateStore::Row row;
                row.table = table;
                if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>)
                    row.name = key;
                else
                    row.id = key;
                row.record = std::move(text);
                batch.rows.push_back(std::move(row));
                // Kept aside for now. If it went into the stored digests at once and the write
                // then failed, a later commit would take the record for stored and skip it.
                digests[key] = std::move(digest);
            }
            return true;
        };
        if (!compare("Accounts", StateStore::Table::Accounts, which.accounts, storedAccounts_,
                     accountDigests) ||
            !compare("Phones", StateStore::Table::Phones, which.phones, storedPhones_, phoneDigests) ||
            !compare("Users", StateStore::Table::Users, which.users, storedUsers_, userDigests) ||
            !compare("Guilds", StateStore::Table::Guilds, which.guilds, storedGuilds_, guildDigests))
            return refuse(why);
    }
    // The state's other members (a few, server-wide): each compared whole. A failed write leaves
    // them as the call made them in memory; the next call's write stores them.
    std::map<std::string, std::string> others, otherDigests;
    {
        std::string why;
        if (!otherMembers(&others, &why)) {
            undo();
            if (error) *error = why;
            return false;
        }
    }
    for (auto& other : others) {
        std::string digest = recordDigest(other.second);
        auto found = storedOthers_.find(other.first);
        if (found != storedOthers_.end() && found->second == digest) continue;
        if (!isUtf8(other.second.data(), other.second.size()))
            return refuse("others." + other.first + ": a text that is not UTF-8");
        StateStore::Row row;
        row.table = StateStore::Table::Others;
        row.name = other.first;
        row.record = std::move(other.second);
        batch.rows.push_back(std::move(row));
        otherDigests[other.first] = std::move(digest);
    }
    // A member that the store has but encode() no longer writes loses its row.
    for (const auto& stored : storedOthers_)
        if (others.count(stored.first) == 0) gone(StateStore::Table::Others, 0, stored.first);
    const Counters now = counters();
    // Pairs the present value of each counter with the last stored one, so that the loop below
    // sends only those that have moved.
    const std::pair<const char*, std::pair<int64_t, int64_t>> counterValues[] = {
        {"NextUserId", {now.nextUserId, storedCounters_.nextUserId}},
        {"NextGoodsId", {now.nextGoodsId, storedCounters_.nextGoodsId}},
        {"NextDevice", {now.nextDevice, storedCounters_.nextDevice}},
        {"NextGuildId", {now.nextGuildId, storedCounters_.nextGuildId}},
    };
    for (const auto& counter : counterValues)
        if (counter.second.first != counter.second.second)
            batch.counters[counter.first] = counter.second.first;
    // Only the difference is sent. With {1, 2} stored and {2, 3} now, 3 is added and 1 removed.
    // set_difference() needs both ranges sorted, which a set ensures.
    if (cupVotedGuilds != storedCupVotes_) {
        std::set_difference(cupVotedGuilds.begin(), cupVotedGuilds.end(), storedCupVotes_.begin(),
                            storedCupVotes_.end(),
                            std::inserter(batch.cupVotesAdded, batch.cupVotesAdded.end()));
        std::set_difference(storedCupVotes_.begin(), storedCupVotes_.end(), cupVotedGuilds.begin(),
                            cupVotedGuilds.end(),
                            std::inserter(batch.cupVotesRemoved, batch.cupVotesRemoved.end()));
    }
    // A call that changed nothing does not touch the store. After a failed write, refused stays
    // false: the fault is the server's, not that of the change.
    if (!batch.empty() && !store_->write(batch, error)) {
        undo();
        return false;
    }
    // Stored: what the store holds now.
    for (const StateStore::Row& row : batch.rows) {
        // This loop deals with deletions only; the digests of rows that were written are taken
        // over from the maps below.
        if (row.record) continue;
        if (row.table == StateStore::Table::Users) storedUsers_.erase(int32_t(row.id));
        if (row.table == StateStore::Table::Accounts) storedAccounts_.erase(row.name);
        if (row.table == StateStore::Table::Phones) storedPhones_.erase(row.name);
        if (row.table == StateStore::Table::Guilds) storedGuilds_.erase(int32_t(row.id));
        if (row.table == StateStore::Table::Others) storedOthers_.erase(row.name);
    }
    for (auto& entry : otherDigests) storedOthers_[entry.first] = std::move(entry.second);
    for (auto& entry : userDigests) storedUsers_[entry.first] = std::move(entry.second);
    for (auto& entry : accountDigests) storedAccounts_[entry.first] = std::move(entry.second);
    for (auto& entry : phoneDigests) storedPhones_[entry.first] = std::move(entry.second);
    for (auto& entry : guildDigests) storedGuilds_[entry.first] = std::move(entry.second);
    // Set only after the write has succeeded, because undo() restores from these two copies.
    storedCounters_ = now;
    storedCupVotes_ = cupVotedGuilds;
    // The order counts: reindex() reads the journals and settle() ends them.
    reindex();
    settle();
    return true;
}

// Reads the folder into a State of its own, so the object it may be called on is not involved. It
// takes state.db when there is one and state.json otherwise, and imports nothing. With neither
// file the result is the text of an empty state.
bool State::exportJson(const std::string& dir, std::string* text, std::string* error) {
    State read;
    read.dir_ = dir;
    const std::string path = dir + "/" + kStoreFile;
    if (fileThere(path)) {
        read.store_ = std::make_unique<StateStore>();
        if (!read.store_->open(path, false, true, error) || !read.loadStore(kStoreFile, error)) return false;
    } else {
        rapidjson::Document json;
        bool found = false;
        if (!readStateJson(dir, &json, &found, error)) return false;
        if (found && !read.decode(json, kStateFile, error)) return false;
    }
    rapidjson::Document json;
    // A selection without lists means every record, so this is the complete state in the form that
    // importFolder() reads.
    if (!read.encode(Selection(), &json, error)) return false;
    *text = tools::records::writeJsonText(json);
    return true;
}

}  // namespace clubsim::gameserver
