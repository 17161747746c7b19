#pragma once
// Where the game keeps its files on this device, and opening them.
//   save       --save PATH, else $XDG_DATA_HOME/kerbside/save.sqlite3, else
//              $HOME/.local/share/kerbside/save.sqlite3
//   analytics  analytics.jsonl in the save file's directory
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/key_value_store.hpp"

namespace desktop {

struct DevicePaths {
    std::filesystem::path save;
    std::filesystem::path analytics;
};

// `xdgDataHome` and `home` are the environment's values, null when unset.
DevicePaths ResolveDevicePaths(const std::optional<std::string>& save, const char* xdgDataHome, const char* home);

// Opens (or creates) the save store, making its directory when needed. Throws
// engine::StoreOpenError naming the path when it cannot; the file is then left as it was.
std::unique_ptr<engine::SqliteKeyValueStore> OpenSaveStore(const std::filesystem::path& path);

}  // namespace desktop
