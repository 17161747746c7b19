#pragma once
// Where the game's content (level files, the strings table) is, wherever the game is
// installed: --data-dir when given; else, from the executable's folder, the installed data
// directory ../share/kerbside/content (as GNUInstallDirs lays it out), then content/ beside
// the executable, then the source tree the game was built from. The first that exists is
// used, and it must hold everything the built-in progression plays.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scene_content {

// The folders tried, in order, for an executable at `executable`.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable,
                                                     const std::filesystem::path& sourceTree);

// What the folder lacks for the game to play ("Levels/3.json", "strings.json"); empty when
// it is complete.
std::vector<std::string> MissingContent(const std::filesystem::path& folder);

struct ContentSearch {
    std::optional<std::filesystem::path> folder;
    std::string error;  // one line naming the folder(s), when there is no usable folder
};

ContentSearch FindContent(const std::optional<std::filesystem::path>& given, const std::filesystem::path& executable,
                          const std::filesystem::path& sourceTree);

// The running program's own file (from /proc/self/exe, else argv[0] made absolute).
std::filesystem::path RunningExecutable(const char* argv0);

}  // namespace scene_content
