/*
 * Settles where the save and analytics files go, then opens the save store. Resolving only
 * computes paths and leaves the disk alone; directories are made on opening.
 */
#include "app/desktop/device_files.hpp"

#include <system_error>

#include <fmt/format.h>

namespace desktop {

DevicePaths ResolveDevicePaths(const std::optional<std::string>& save, const char* xdgDataHome, const char* home) {
    std::filesystem::path path;
    if (save) {
        path = *save;
    } else {
        std::filesystem::path dataHome;
        // An empty variable counts as unset; with neither usable, the data goes under the current
        // directory.
        if (xdgDataHome && *xdgDataHome) dataHome = xdgDataHome;
        else if (home && *home) dataHome = std::filesystem::path(home) / ".local" / "share";
        else dataHome = ".";
        path = dataHome / "kerbside" / "save.sqlite3";
    }
    return {path, path.parent_path() / "analytics.jsonl"};
}

std::unique_ptr<engine::SqliteKeyValueStore> OpenSaveStore(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.parent_path();
    // A bare file name has an empty parent, and there is no directory to make for it.
    if (!directory.empty()) {
        // With an error code the call reports failure here, so callers meet StoreOpenError instead
        // of a filesystem exception.
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error)
            throw engine::StoreOpenError(fmt::format("Cannot open the key/value store \"{}\": cannot create \"{}\": {}",
                                                     path.string(), directory.string(), error.message()));
    }
    return std::make_unique<engine::SqliteKeyValueStore>(path.string());
}

}  // namespace desktop
