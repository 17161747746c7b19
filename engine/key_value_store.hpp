#pragma once
// The device's persistent key/value store: ints, floats and texts under text keys,
// one flat namespace. Every write reaches the store at the moment of change.
// A read of an absent key, or of a key that holds another type, returns the default.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/event.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Runs `writes` (calls of the setters above) as one unit: after a crash the store holds
    // all of them or none. Reads inside the unit may still see the values from before it.
    virtual void WriteTogether(const std::function<void()>& writes) { writes(); }

    // Raised, with the reason, when a write did not reach the store even on a second try;
    // the value then lives only in memory until the game ends.
    Event<const std::string&> OnWriteFailed;
};

// Kept in memory only; for tests and for ":memory:" runs of the tools.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;

private:
    std::unordered_map<std::string, std::variant<int, float, std::string>> values_;
};

// A SQLite file in WAL mode with one row per key, holding the value and its type. The
// store holds the file for itself while it is open, so a second copy of the game cannot
// write into it. A write that fails is tried once more, then reported by OnWriteFailed.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // How long opening waits for another program that holds the file.
    static constexpr int BusyTimeoutMilliseconds = 1000;

    // Opens or creates the file. Throws StoreOpenError with a message naming the path
    // when the file cannot be opened, is not a store, fails its integrity check or is in
    // use by another program; the file is then left as it was.
    explicit SqliteKeyValueStore(const std::string& path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void WriteTogether(const std::function<void()>& writes) override;

private:
    using Bind = std::function<void(sqlite3_stmt*, int)>;
    struct Write {
        std::string key;
        const char* type;
        Bind bindValue;
    };
    // One write, tried twice; inside WriteTogether it joins the unit instead.
    void Upsert(std::string key, const char* type, Bind bindValue);
    bool TryUpsert(const Write& write);
    // The writes in one transaction; false, with none of them kept, when any failed.
    bool TryTransaction(const std::vector<Write>& writes);
    void ReportWriteFailure(const std::string& what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;  // type and value of one key
    sqlite3_stmt* upsert_ = nullptr;  // writes one key's type and value
    std::string path_;
    bool inUnit_ = false;       // inside WriteTogether
    std::vector<Write> unit_;   // the writes of the current unit, in order
    std::string lastError_;     // SQLite's message for the last failure
};

struct StoreOpenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
