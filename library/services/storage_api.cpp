/*
 * Passes every read and write straight to the device store and keeps no copy of its own. Awake
 * makes it available to the service locator, so lookups must come later.
 */
#include "library/services/storage_api.hpp"

#include "library/services/service_locator.hpp"

namespace Tallowin::Library::Storage {

void StorageAPI::Awake() { DI::ServiceLocator::Add<IStorageAPI>(this); }

float StorageAPI::GetFloat(const std::string& key, float defaultValue) { return store_.GetFloat(key, defaultValue); }

int StorageAPI::GetInt(const std::string& key, int defaultValue) { return store_.GetInt(key, defaultValue); }

std::string StorageAPI::GetString(const std::string& key, const std::string& defaultValue) {
    return store_.GetString(key, defaultValue);
}

void StorageAPI::SetFloat(const std::string& key, float value) { store_.SetFloat(key, value); }

void StorageAPI::SetInt(const std::string& key, int value) { store_.SetInt(key, value); }

void StorageAPI::SetString(const std::string& key, const std::string& value) { store_.SetString(key, value); }

// Replaces the interface's default, which merely runs the writes, so that the device store does
// the grouping.
void StorageAPI::WriteTogether(const std::function<void()>& writes) { store_.WriteTogether(writes); }

}  // namespace Tallowin::Library::Storage
