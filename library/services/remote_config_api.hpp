#pragma once
// Typed reads of the remote configuration. Whole records arrive as JSON text under a key;
// each key is parsed once, the first time it holds text, and every later reader gets that
// same object back. Integer and float keys are read live on every call. Every reader
// brings its own default, so the game runs unchanged when the remote side has nothing.
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/remote_config_source.hpp"

namespace Tallowin::Library::Config {

class RemoteConfigAPI {
public:
    // Where the values come from for the whole process; null reads as an empty remote.
    static void SetSource(engine::RemoteConfigSource* source);

    // The record cached for `key`, or one parsed from the remote text and cached, or
    // `defaultValue` when the text is empty or cannot be read as a T (which logs one
    // error naming the key and caches nothing). T is read with its from_json.
    template <class T>
    static std::shared_ptr<T> Get(const std::string& key, std::shared_ptr<T> defaultValue) {
        if (const CacheEntry* cached = FindCached(key)) {
            if (cached->type == typeid(T)) return std::static_pointer_cast<T>(cached->record);
            LogUnreadable(key, "it was already read as another kind of record");
            return defaultValue;
        }
        const std::string text = RemoteText(key);
        if (text.empty()) return defaultValue;
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            LogUnreadable(key, "it is not valid JSON");
            return defaultValue;
        }
        auto record = std::make_shared<T>();
        try {
            from_json(json, *record);
        } catch (const std::exception& error) {
            LogUnreadable(key, error.what());
            return defaultValue;
        }
        Cache(key, CacheEntry{typeid(T), record});
        return record;
    }

    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);

    // Forgets every cached record and the source; for tests only.
    static void ResetForTests();

private:
    struct CacheEntry {
        std::type_index type;
        std::shared_ptr<void> record;
    };

    static std::unordered_map<std::string, CacheEntry>& Records();
    static std::string RemoteText(const std::string& key);
    // The entry cached under `key`, or null.
    static const CacheEntry* FindCached(const std::string& key);
    static void Cache(const std::string& key, CacheEntry entry);
    static void LogUnreadable(const std::string& key, const std::string& why);
};

}  // namespace Tallowin::Library::Config
