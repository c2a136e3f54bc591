#pragma once
// The players' progress in one SQLite database (state.db in the state folder): a row per club,
// account, phone account and founded guild, each holding that record's JSON as State writes it,
// the counters by name, and the guilds voted into the guild cup. Every change is one transaction,
// so a call's changes are stored all together or not at all.
//
//     counters  (name TEXT PRIMARY KEY, value INTEGER)    NextUserId, NextGoodsId, NextDevice, NextGuildId
//     users     (id INTEGER PRIMARY KEY, record TEXT)     a club: the JSON of State's user record
//     accounts  (id TEXT PRIMARY KEY, record TEXT)        by account id
//     phones    (number TEXT PRIMARY KEY, record TEXT)    by phone number
//     guilds    (id INTEGER PRIMARY KEY, record TEXT)     the guilds founded by players
//     cup_votes (guild INTEGER PRIMARY KEY)               the guilds voted into the guild cup
//     others    (name TEXT PRIMARY KEY, value TEXT)       any other member of the state, its JSON
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace clubsim::gameserver {

class StateStore {
public:
    enum class Table { Users, Accounts, Phones, Guilds, Others };

    // One row to write (a record) or to delete (no record). Users and guilds are keyed by id,
    // accounts, phones and others by name.
    struct Row {
        Table table = Table::Users;
        int64_t id = 0;
        std::string name;
        std::optional<std::string> record;
    };

    // What one transaction writes.
    struct Batch {
        std::vector<Row> rows;
        std::map<std::string, int64_t> counters;
        std::set<int32_t> cupVotesAdded;
        std::set<int32_t> cupVotesRemoved;
        bool empty() const {
            return rows.empty() && counters.empty() && cupVotesAdded.empty() && cupVotesRemoved.empty();
        }
    };

    StateStore() = default;
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Opens the database file; a file that is not there is made with its tables when `create`
    // (else it is an error). `wal`: the write-ahead log, for the server's own long-lived
    // connection; without it the file is whole after every transaction (an import). False with
    // the reason, which names the file.
    bool open(const std::string& path, bool create, bool wal, std::string* error);
    void close();

    // Each row of a table in key order: its key (id or name) and its record.
    using RowReader = std::function<bool(int64_t id, const std::string& name, const std::string& record,
                                         std::string* error)>;
    bool readRows(Table table, const RowReader& each, std::string* error);
    bool readCounters(std::map<std::string, int64_t>* counters, std::string* error);
    bool readCupVotes(std::set<int64_t>* guilds, std::string* error);

    // The batch in one transaction: all of it or, with the reason, none of it.
    bool write(const Batch& batch, std::string* error);

    static const char* tableName(Table table);

private:
    bool exec(const char* sql, std::string* error);
    bool fail(const std::string& what, std::string* error);
    sqlite3_stmt* statement(const std::string& sql, std::string* error);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace clubsim::gameserver
