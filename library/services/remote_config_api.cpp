/*
 * Backs the typed reads with two process-wide statics, the source pointer and the record cache.
 * Get asks FindCached first, then RemoteText, and reaches Cache only after a successful read, so a
 * key that failed is tried again next time.
 */
#include "library/services/remote_config_api.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Tallowin::Library::Config {
namespace {

engine::RemoteConfigSource*& Source() {
    static engine::RemoteConfigSource* source = nullptr;
    return source;
}

}  // namespace

std::unordered_map<std::string, RemoteConfigAPI::CacheEntry>& RemoteConfigAPI::Records() {
    static std::unordered_map<std::string, CacheEntry> records;
    return records;
}

// Changing the source leaves the cached records in place: keys already parsed keep their objects,
// while GetInt and GetFloat follow the new source at once.
void RemoteConfigAPI::SetSource(engine::RemoteConfigSource* source) { Source() = source; }

int RemoteConfigAPI::GetInt(const std::string& key, int defaultValue) {
    const auto* source = Source();
    return source ? source->GetInt(key, defaultValue) : defaultValue;
}

float RemoteConfigAPI::GetFloat(const std::string& key, float defaultValue) {
    const auto* source = Source();
    return source ? source->GetFloat(key, defaultValue) : defaultValue;
}

void RemoteConfigAPI::ResetForTests() {
    Source() = nullptr;
    Records().clear();
}

// Without a source the text is empty, which Get takes as nothing to read and does not log.
std::string RemoteConfigAPI::RemoteText(const std::string& key) {
    const auto* source = Source();
    return source ? source->GetString(key, std::string()) : std::string();
}

const RemoteConfigAPI::CacheEntry* RemoteConfigAPI::FindCached(const std::string& key) {
    const auto& records = Records();
    const auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// emplace never overwrites, so the first record stored under a key stays.
void RemoteConfigAPI::Cache(const std::string& key, CacheEntry entry) { Records().emplace(key, std::move(entry)); }

void RemoteConfigAPI::LogUnreadable(const std::string& key, const std::string& why) {
    engine::Log::Error(fmt::format("Remote config: the record under \"{}\" cannot be read ({}); using the built-in default",
                                   key, why));
}

}  // namespace Tallowin::Library::Config
