/*
 * Keeps ints, floats and texts under text keys, either in a hash map or in a SQLite table whose
 * rows carry a type name beside the value. Reads in both stores check the type that was saved and
 * fall back to the caller's default when it differs. SQLite writes all pass through Upsert, which
 * either runs them at once or queues them while WriteTogether collects a unit for one transaction.
 * The reads share one prepared statement and the writes another, so each use has to reset its
 * statement before the next can bind to it.
 */
#include "engine/key_value_store.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/log.hpp"

namespace engine {
namespace {

// These names are saved in the type column of the file and compared on each read, so changing one
// makes rows already written under the old name read as mismatches.
constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kTextType = "text";

void LogTypeMismatch(std::string_view store, const std::string& key, std::string_view stored, std::string_view asked) {
    Log::Error(fmt::format("{}: \"{}\" holds a {} value, not a {} one; using the default", store, key, stored, asked));
}

// ---- memory store ----

const char* TypeName(const std::variant<int, float, std::string>& value) {
    if (std::holds_alternative<int>(value)) return kIntType;
    if (std::holds_alternative<float>(value)) return kFloatType;
    return kTextType;
}

template <class T>
const T* FindInMemory(const std::unordered_map<std::string, std::variant<int, float, std::string>>& values,
                      const std::string& key, const char* asked) {
    // Uses find, not operator[], so that reading an absent key does not add it. The pointer
    // returned goes into the map, so the getters copy the value at once.
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (const T* value = std::get_if<T>(&it->second)) return value;
    LogTypeMismatch("Memory key/value store", key, TypeName(it->second), asked);
    return nullptr;
}

// ---- SQLite store ----

// Leaves a statement ready for its next use, so that no read keeps the database locked.
struct StatementReset {
    // Borrowed: the store finalizes the statement, this guard only rewinds it.
    sqlite3_stmt* statement;
    ~StatementReset() {
        // SQLite refuses new bindings on a statement that has been stepped but not reset, so the
        // next read or write depends on this. Clearing the bindings also frees the copies of bound
        // texts.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::string StoreLabel(const std::string& path) { return fmt::format("Key/value store \"{}\"", path); }

// Steps `select` onto the row of `key` and checks that it holds a value of `type` kept
// in SQLite as `storageClass`. False (after logging anything unexpected) otherwise.
bool FindRow(sqlite3* db, sqlite3_stmt* select, const std::string& path, const std::string& key, const char* type,
             int storageClass) {
    // Parameters count from 1 but result columns from 0: the key is parameter 1, the type column 0
    // and the value column 1.
    sqlite3_bind_text(select, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select);
    // No row means the key is absent, which is ordinary and so is not logged.
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error(fmt::format("{}: reading \"{}\" failed: {}; using the default", StoreLabel(path), key,
                               sqlite3_errmsg(db)));
        return false;
    }
    const auto* storedType = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string stored = storedType ? storedType : "";
    if (stored != type) {
        LogTypeMismatch(StoreLabel(path), key, stored, type);
        return false;
    }
    // Checks the real storage class before anything converts the column, since a conversion makes
    // the reported type unreliable. A row typed "int" whose value is the text 'abc' passes the
    // name check above and stops here.
    if (sqlite3_column_type(select, 1) != storageClass) {
        Log::Error(fmt::format("{}: the {} value of \"{}\" is malformed; using the default", StoreLabel(path), type,
                               key));
        return false;
    }
    // The statement stays on the row, so the caller must read column 1 before its StatementReset
    // runs.
    return true;
}

}  // namespace

// ---- MemoryKeyValueStore ----

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = FindInMemory<int>(values_, key, kIntType);
    return value ? *value : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = FindInMemory<float>(values_, key, kFloatType);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = FindInMemory<std::string>(values_, key, kTextType);
    return value ? *value : defaultValue;
}

// A set replaces the value whatever its type was: after SetInt and then SetFloat on one key,
// GetInt logs a mismatch and returns its default.
void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values_[key] = value; }
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

// True for a value of any type, so a typed getter may still return its default for a key that
// exists.
bool MemoryKeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

// ---- SqliteKeyValueStore ----

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path) : path_(path) {
    // A constructor that throws gets no destructor call, so the handles are released here. The
    // message and code are read first, because they belong to the connection being closed.
    // Finalizing or closing a null handle does nothing, so this works at any stage of opening.
    const auto fail = [this](std::string_view what) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        const bool busy = db_ && sqlite3_errcode(db_) == SQLITE_BUSY;
        sqlite3_finalize(select_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
        if (busy) {
            throw StoreOpenError(fmt::format(
                "Cannot open the key/value store \"{}\": it is in use by another program, perhaps another copy of "
                "the game ({})",
                path_, reason));
        }
        throw StoreOpenError(fmt::format("Cannot open the key/value store \"{}\": {}: {}", path_, what, reason));
    };
    // SQLite would take an empty path as a request for a temporary database that vanishes on
    // closing.
    if (path_.empty()) {
        throw StoreOpenError("Cannot open the key/value store \"\": an empty path names no file");
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail("opening failed");
    }
    // Set before the first statement that needs a lock, so the steps below wait up to this long
    // for another holder before they fail as busy.
    sqlite3_busy_timeout(db_, BusyTimeoutMilliseconds);
    // Once read and written, the file stays locked for this store until it closes.
    if (sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("opening failed");
    }
    // Before anything is written: a damaged file is refused and left exactly as it is.
    // The first read also tells a file that is not a database.
    std::string check;
    // The check may report several problems, one per row; only the first is kept. Returning 0 lets
    // the query run on, while any other value would make sqlite3_exec fail.
    const auto firstRow = [](void* out, int, char** values, char**) {
        if (static_cast<std::string*>(out)->empty() && values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    // Success here only means that the check could run. Damage it finds comes back as row text,
    // and a sound file gives the single row "ok".
    if (sqlite3_exec(db_, "PRAGMA quick_check", firstRow, &check, nullptr) != SQLITE_OK) fail("not a store");
    // Does not go through fail, because SQLite has no error to report after a check that ran. No
    // statement is prepared yet, so closing the connection is enough.
    if (check != "ok") {
        sqlite3_close(db_);
        std::replace(check.begin(), check.end(), '\n', ' ');
        throw StoreOpenError(fmt::format(
            "Cannot open the key/value store \"{}\": it is damaged (its integrity check says: {})", path_, check));
    }
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) fail("not a store");
    // The value column has no declared type, so SQLite stores each value as it was bound. With a
    // numeric type the float 2.0 could come back as the integer 2, and FindRow would call it
    // malformed. The primary key is what lets the upsert find the row to replace.
    constexpr const char* createTable =
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
    if (sqlite3_exec(db_, createTable, nullptr, nullptr, nullptr) != SQLITE_OK) fail("creating the table failed");
    // Takes the write lock now, so a second copy is refused at its start, not at its first write.
    if (sqlite3_exec(db_, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("locking failed");
    // Prepared after the table exists, since SQLite resolves table and column names at this point.
    // An entries table with other columns is therefore refused here.
    if (sqlite3_prepare_v3(db_, "SELECT type, value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &select_, nullptr) != SQLITE_OK) {
        fail("not a store");
    }
    if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        fail("not a store");
    }
}

// Statements go before the connection: sqlite3_close refuses to close while any is left
// unfinalized.
SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    // Declared first, so it is destroyed last, after the column has been read for the return
    // value.
    StatementReset reset{select_};
    if (!FindRow(db_, select_, path_, key, kIntType, SQLITE_INTEGER)) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    // SQLite integers have 64 bits. A stored 3000000000 is above the 2147483647 of a 32-bit int,
    // so it gives the default instead of a truncated number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Log::Error(fmt::format("{}: the int value of \"{}\" is out of range; using the default", StoreLabel(path_),
                               key));
        return defaultValue;
    }
    return static_cast<int>(value);
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    StatementReset reset{select_};
    if (!FindRow(db_, select_, path_, key, kFloatType, SQLITE_FLOAT)) return defaultValue;
    return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StatementReset reset{select_};
    if (!FindRow(db_, select_, path_, key, kTextType, SQLITE_TEXT)) return defaultValue;
    // The text is fetched before its byte count, so that the count fits the UTF-8 form returned.
    // Building the string from that count keeps any zero bytes inside it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    if (!text) return std::string();
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    Upsert(key, kIntType, [value](sqlite3_stmt* statement, int index) { sqlite3_bind_int(statement, index, value); });
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    Upsert(key, kFloatType, [value](sqlite3_stmt* statement, int index) {
        sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    // The lambda holds its own copy of the text, because the write may wait in the queue or run a
    // second time.
    Upsert(key, kTextType, [value](sqlite3_stmt* statement, int index) {
        sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// Runs one write and leaves the reason in lastError_ when it fails. The type is bound without a
// copy, which is allowed because it points to one of the constants at the top; the key is copied.
bool SqliteKeyValueStore::TryUpsert(const Write& write) {
    StatementReset reset{upsert_};
    sqlite3_bind_text(upsert_, 1, write.key.c_str(), static_cast<int>(write.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, write.type, -1, SQLITE_STATIC);
    write.bindValue(upsert_, 3);
    if (sqlite3_step(upsert_) == SQLITE_DONE) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

// Outside a unit, each write is its own transaction and has reached the database when this
// returns, unless both tries failed.
void SqliteKeyValueStore::Upsert(std::string key, const char* type, Bind bindValue) {
    Write write{std::move(key), type, std::move(bindValue)};
    if (inUnit_) {
        unit_.push_back(std::move(write));
        return;
    }
    if (TryUpsert(write)) return;
    Log::Warning(fmt::format("{}: writing \"{}\" failed: {}; trying once more", StoreLabel(path_), write.key,
                             lastError_));
    if (TryUpsert(write)) return;
    ReportWriteFailure(fmt::format("writing \"{}\" failed", write.key));
}

// Later writes to the same key win, since they run in queue order. The rollbacks bypass exec so
// that lastError_ keeps the failure that caused them.
bool SqliteKeyValueStore::TryTransaction(const std::vector<Write>& writes) {
    const auto exec = [this](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        lastError_ = sqlite3_errmsg(db_);
        return false;
    };
    // Takes the write lock at the start, so a lock conflict shows before any value is written.
    if (!exec("BEGIN IMMEDIATE")) return false;
    for (const Write& write : writes) {
        if (!TryUpsert(write)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (exec("COMMIT")) return true;
    // A failed commit can leave the transaction open, and the next BEGIN would then fail,
    // including that of the second try.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// The callback only fills the queue; the database is touched after it returns. If it sets two keys
// and calls WriteTogether again for a third, all three go into one transaction.
void SqliteKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    if (inUnit_) {  // already inside a unit: these writes join it
        writes();
        return;
    }
    // Clears the flag even when the callback throws; otherwise later writes would be queued and
    // not run.
    struct UnitScope {
        bool& inUnit;
        explicit UnitScope(bool& flag) : inUnit(flag) { inUnit = true; }
        ~UnitScope() { inUnit = false; }
    };
    // Drops what a callback that threw may have left behind.
    unit_.clear();
    {
        const UnitScope scope(inUnit_);
        writes();
    }
    // The queue is emptied and the flag is already off before anything is written, so a handler of
    // OnWriteFailed can itself write to the store.
    const std::vector<Write> unit = std::exchange(unit_, {});
    if (unit.empty() || TryTransaction(unit)) return;
    Log::Warning(fmt::format("{}: writing {} values together failed: {}; trying once more", StoreLabel(path_),
                             unit.size(), lastError_));
    if (TryTransaction(unit)) return;
    ReportWriteFailure(fmt::format("writing {} values together failed", unit.size()));
}

// Reports the error of the second try, as each failure overwrites lastError_. The log line names
// the store; the event carries only the reason.
void SqliteKeyValueStore::ReportWriteFailure(const std::string& what) {
    const std::string reason = fmt::format("{}: {}", what, lastError_);
    Log::Error(fmt::format("{}: {}", StoreLabel(path_), reason));
    OnWriteFailed.Raise(reason);
}

// Looks for a row of any type. Every other outcome, a failed read included, counts as no key.
bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    StatementReset reset{select_};
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(select_) == SQLITE_ROW;
}

}  // namespace engine
