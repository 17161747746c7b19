#pragma once
// The publisher's remote configuration: a text, int or float value by key, each read
// with the caller's default. A value of the wrong type logs an error naming the key
// and yields the default.
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
};

// Values set by hand; for tests. Every value is kept as text, as a remote service
// delivers it: SetInt(k, 5) stores "5".
class MemoryRemoteConfigSource final : public RemoteConfigSource {
public:
    void Set(const std::string& key, const std::string& text) { values_[key] = text; }
    void SetInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
    void SetFloat(const std::string& key, float value);
    void Remove(const std::string& key) { values_.erase(key); }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;

private:
    std::unordered_map<std::string, std::string> values_;
};

// A JSON file holding one object: each member is a key. A string member is a text value
// (records are JSON text inside a string); an object or array member is taken as the
// record's JSON text itself; numbers serve GetInt and GetFloat. A file that is missing
// or not a JSON object logs one error naming the file and acts as empty.
class JsonFileRemoteConfigSource final : public RemoteConfigSource {
public:
    explicit JsonFileRemoteConfigSource(const std::string& path);

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;

private:
    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<std::string, double> numbers_;
    std::string path_;
};

}  // namespace engine
