/*
 * Keeps one SQLite connection and turns batches of records, counters and votes into single
 * transactions on it. Opening sets up the connection, then either lays out a new file or checks
 * the layout number of an existing one before it is used. Reads and writes build their SQL from
 * the table, key and value names chosen by the small helpers at the top, and take prepared
 * statements from a cache keyed by the SQL text. That cache and the connection live and die
 * together, so both are released in close(). Failures travel as false plus a text that starts with
 * the file's path.
 */
#include "tools/gameserver/StateStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace clubsim::gameserver {
namespace {

// The layout of the tables; user_version says which one a file has.
constexpr int kSchemaVersion = 1;
// The column names here must agree with keyColumn(), valueColumn() and tableName(), from which the
// queries are put together. A file whose user_version differs from kSchemaVersion is refused by
// open(), so a changed layout needs a new number and a way to bring older files to it.
const char kSchema[] =
    "CREATE TABLE counters (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE users (id INTEGER PRIMARY KEY, record TEXT NOT NULL);"
    "CREATE TABLE accounts (id TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE phones (number TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE guilds (id INTEGER PRIMARY KEY, record TEXT NOT NULL);"
    "CREATE TABLE cup_votes (guild INTEGER PRIMARY KEY);"
    "CREATE TABLE others (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

// How long a write waits for another connection's lock on the file (a reader of the tests, a
// look with the sqlite3 tool) before it fails.
constexpr int kBusyMs = 2000;

// The default covers users, accounts and guilds, whose key column is called id in each; for
// accounts that id is text, which is why keyedById() is a separate question.
const char* keyColumn(StateStore::Table table) {
    switch (table) {
        case StateStore::Table::Phones:
            return "number";
        case StateStore::Table::Others:
            return "name";
        default:
            return "id";
    }
}

const char* valueColumn(StateStore::Table table) {
    return table == StateStore::Table::Others ? "value" : "record";
}

// Tells which half of a Row's key counts: the integer id when true, the name when false. Reading
// and writing must both ask it, or keys would be bound or read as the wrong type.
bool keyedById(StateStore::Table table) {
    return table == StateStore::Table::Users || table == StateStore::Table::Guilds;
}

}  // namespace

StateStore::~StateStore() {
    close();
}

const char* StateStore::tableName(Table table) {
    switch (table) {
        case Table::Users:
            return "users";
        case Table::Accounts:
            return "accounts";
        case Table::Phones:
            return "phones";
        case Table::Guilds:
            return "guilds";
        case Table::Others:
            return "others";
    }
    return "users";
}

// Statements are finalized first because sqlite3_close refuses a connection that still has
// prepared ones. Calling it twice is harmless: the second time the cache is empty and db_ is null.
void StateStore::close() {
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    statements_.clear();
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

// The result is false in every case, so that callers can return it directly. SQLite's own message
// is read from the open connection, so this must run before close().
bool StateStore::fail(const std::string& what, std::string* error) {
    if (error) *error = path_ + ": " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    return false;
}

bool StateStore::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = path_ + ": " + (message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return false;
}

// The cache owns the statement; callers reset it but never finalize it. Since the same text gives
// the same statement, asking for it again while its rows are still being stepped through would
// rewind that loop. A null return has already filled in the error.
sqlite3_stmt* StateStore::statement(const std::string& sql, std::string* error) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* made = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &made, nullptr) != SQLITE_OK) {
        fail("cannot prepare \"" + sql + "\"", error);
        sqlite3_finalize(made);
        return nullptr;
    }
    statements_[sql] = made;
    return made;
}

bool StateStore::open(const std::string& path, bool create, bool wal, std::string* error) {
    close();
    path_ = path;
    struct stat info {};
    const bool there = ::stat(path.c_str(), &info) == 0;
    if (!there && !create) return fail("no such file", error);
    // With NOMUTEX SQLite does no locking of its own for this connection, so two threads must not
    // use it at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (there ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands back a handle even when opening fails; it carries the message for
    // fail() and still has to be closed.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        fail("cannot be opened", error);
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMs);
    // A told success survives a crash of the machine too, as the atomic file did before.
    if (!exec(wal ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;" : "PRAGMA synchronous=FULL;",
              error)) {
        close();
        return false;
    }
    sqlite3_stmt* version = statement("PRAGMA user_version", error);
    if (version == nullptr || sqlite3_step(version) != SQLITE_ROW) {
        if (version != nullptr) fail("not a database", error);
        close();
        return false;
    }
    const int found = sqlite3_column_int(version, 0);
    sqlite3_reset(version);
    // Only a file made by this call gets the tables. One that was already there with user_version
    // 0 goes on to the layout check below and is refused, its content untouched.
    if (found == 0 && !there) {
        // The version number is set inside the transaction that makes the tables, so neither is
        // ever stored without the other.
        const std::string made = std::string("BEGIN IMMEDIATE;") + kSchema +
                                 "PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        if (!exec(made.c_str(), error)) {
            exec("ROLLBACK;", nullptr);
            close();
            return false;
        }
        return true;
    }
    if (found != kSchemaVersion) {
        if (error)
            *error = path_ + ": not a state of this server (its layout is " + std::to_string(found) +
                     ", this server reads " + std::to_string(kSchemaVersion) + ")";
        close();
        return false;
    }
    return true;
}

// For Phones the query is "SELECT number, record FROM phones ORDER BY number". The reader gets id
// 0 for tables keyed by name and an empty name for those keyed by id. It must not read the same
// table through this store, as that would reset the statement in use here.
bool StateStore::readRows(Table table, const RowReader& each, std::string* error) {
    const std::string sql = std::string("SELECT ") + keyColumn(table) + ", " + valueColumn(table) + " FROM " +
                            tableName(table) + " ORDER BY " + keyColumn(table);
    sqlite3_stmt* select = statement(sql, error);
    if (select == nullptr) return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const int64_t id = keyedById(table) ? sqlite3_column_int64(select, 0) : 0;
        std::string name;
        if (!keyedById(table)) {
            // The text is fetched before its byte count, the order SQLite asks for, since fetching
            // may convert the value. Using the count keeps any zero bytes inside the text.
            const unsigned char* text = sqlite3_column_text(select, 0);
            name.assign(text ? reinterpret_cast<const char*>(text) : "",
                        size_t(sqlite3_column_bytes(select, 0)));
        }
        const unsigned char* text = sqlite3_column_text(select, 1);
        const std::string record(text ? reinterpret_cast<const char*>(text) : "",
                                 size_t(sqlite3_column_bytes(select, 1)));
        // A reader that returns false ends the reading and gives its own reason in error; the
        // reset lets go of the half-read query.
        if (!each(id, name, record, error)) {
            sqlite3_reset(select);
            return false;
        }
    }
    sqlite3_reset(select);
    return step == SQLITE_DONE ||
           fail(std::string("the table ") + tableName(table) + " does not read", error);
}

bool StateStore::readCounters(std::map<std::string, int64_t>* counters, std::string* error) {
    sqlite3_stmt* select = statement("SELECT name, value FROM counters ORDER BY name", error);
    if (select == nullptr) return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(select, 0);
        (*counters)[name ? reinterpret_cast<const char*>(name) : ""] = sqlite3_column_int64(select, 1);
    }
    sqlite3_reset(select);
    return step == SQLITE_DONE || fail("the table counters does not read", error);
}

bool StateStore::readCupVotes(std::set<int64_t>* guilds, std::string* error) {
    sqlite3_stmt* select = statement("SELECT guild FROM cup_votes ORDER BY guild", error);
    if (select == nullptr) return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) guilds->insert(sqlite3_column_int64(select, 0));
    sqlite3_reset(select);
    return step == SQLITE_DONE || fail("the table cup_votes does not read", error);
}

// An empty batch succeeds even when no database is open. Once a step fails, ok stays false and the
// later loops do nothing, so the error reported is that of the first failure.
bool StateStore::write(const Batch& batch, std::string* error) {
    if (batch.empty()) return true;
    if (db_ == nullptr) {
        if (error) *error = path_ + ": not open";
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so waiting for another connection (up to
    // kBusyMs) happens here and not midway through the batch.
    if (!exec("BEGIN IMMEDIATE;", error)) return false;
    // A null statement means statement() has already told the reason, so it is not overwritten.
    // The reset after each step readies the statement for the next row and leaves none active at
    // the commit.
    auto run = [&](sqlite3_stmt* step) {
        if (step == nullptr) return false;
        const int done = sqlite3_step(step);
        sqlite3_reset(step);
        return done == SQLITE_DONE || fail("the change is not written", error);
    };
    bool ok = true;
    for (const auto& counter : batch.counters) {
        if (!ok) break;
        sqlite3_stmt* put = statement("INSERT OR REPLACE INTO counters (name, value) VALUES (?1, ?2)", error);
        if (put != nullptr) {
            sqlite3_bind_text(put, 1, counter.first.data(), int(counter.first.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(put, 2, counter.second);
        }
        ok = run(put);
    }
    for (const Row& row : batch.rows) {
        if (!ok) break;
        const std::string table = tableName(row.table);
        const std::string key = keyColumn(row.table);
        // A Users row with id 1101 and a record becomes "INSERT OR REPLACE INTO users (id, record)
        // VALUES (?1, ?2)"; without a record it becomes "DELETE FROM users WHERE id = ?1".
        // Deleting a key that is not there counts as success.
        sqlite3_stmt* step = row.record
                                 ? statement("INSERT OR REPLACE INTO " + table + " (" + key + ", " +
                                                 valueColumn(row.table) + ") VALUES (?1, ?2)",
                                             error)
                                 : statement("DELETE FROM " + table + " WHERE " + key + " = ?1", error);
        if (step != nullptr) {
            if (keyedById(row.table))
                sqlite3_bind_int64(step, 1, row.id);
            else
                sqlite3_bind_text(step, 1, row.name.data(), int(row.name.size()), SQLITE_TRANSIENT);
            // The delete has no second parameter, so the record is bound only when there is one.
            if (row.record)
                sqlite3_bind_text(step, 2, row.record->data(), int(row.record->size()), SQLITE_TRANSIENT);
        }
        ok = run(step);
    }
    for (int32_t guild : batch.cupVotesAdded) {
        if (!ok) break;
        sqlite3_stmt* put = statement("INSERT OR REPLACE INTO cup_votes (guild) VALUES (?1)", error);
        if (put != nullptr) sqlite3_bind_int64(put, 1, guild);
        ok = run(put);
    }
    // Removals run after additions, so a guild named in both sets ends up without a vote.
    for (int32_t guild : batch.cupVotesRemoved) {
        if (!ok) break;
        sqlite3_stmt* drop = statement("DELETE FROM cup_votes WHERE guild = ?1", error);
        if (drop != nullptr) sqlite3_bind_int64(drop, 1, guild);
        ok = run(drop);
    }
    if (ok && exec("COMMIT;", error)) return true;
    // A failed statement or commit leaves the transaction open (or SQLite has ended it already):
    // none of the batch stays.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK;", nullptr);
    return false;
}

}  // namespace clubsim::gameserver
