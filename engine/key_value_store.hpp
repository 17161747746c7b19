#pragma once
// The device's persistent key/value store: ints, floats and texts under text keys,
// one flat namespace. Every write reaches the store at the moment of change.
// A read of an absent key, or of a key that holds another type, returns the default.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>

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

// A SQLite file in WAL mode with one row per key, holding the value and its type.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens or creates the file. Throws StoreOpenError with a message naming the path
    // when the file cannot be opened or is not a store.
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

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;  // type and value of one key
    sqlite3_stmt* upsert_ = nullptr;  // writes one key's type and value
    std::string path_;
};

struct StoreOpenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
