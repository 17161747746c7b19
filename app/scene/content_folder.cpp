/*
 * Finds the folder the game plays its levels and strings from. FindContent takes its candidates
 * from the caller's folder or from ContentCandidates, settles on the first that is a directory,
 * and lets MissingContent decide between a result and an error line.
 */
#include "app/scene/content_folder.hpp"

#include <system_error>

#include <fmt/format.h>

#include "board/level_based_gameplay_config.hpp"

namespace scene_content {

namespace fs = std::filesystem;

std::vector<fs::path> ContentCandidates(const fs::path& executable, const fs::path& sourceTree) {
    const fs::path folder = executable.parent_path();
    // From /opt/game/bin/kerbside the first candidate is /opt/game/share/kerbside/content; the
    // ".." is resolved in the text alone, without the disk.
    return {(folder / ".." / "share" / "kerbside" / "content").lexically_normal(), folder / "content", sourceTree};
}

std::vector<std::string> MissingContent(const fs::path& folder) {
    std::vector<std::string> missing;
    // With an error code the checks return false instead of throwing, so an unreadable file counts
    // as missing.
    std::error_code error;
    const auto order =
        Tallowin::Library::LevelBasedGameplay::Config::DefaultLevelBasedGameplayConfig::DefaultConfig()
            .BaseProgressionConfig.Order;
    for (int level : order) {
        const std::string file = fmt::format("Levels/{}.json", level);
        if (!fs::is_regular_file(folder / file, error)) missing.push_back(file);
    }
    if (!fs::is_regular_file(folder / "strings.json", error)) missing.push_back("strings.json");
    return missing;
}

ContentSearch FindContent(const std::optional<fs::path>& given, const fs::path& executable, const fs::path& sourceTree) {
    // A given folder is tried alone, with no fallback to the others.
    std::vector<fs::path> candidates = given ? std::vector<fs::path>{*given} : ContentCandidates(executable, sourceTree);
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        if (!fs::is_directory(candidate, error)) continue;
        const std::vector<std::string> missing = MissingContent(candidate);
        if (missing.empty()) return {candidate, {}};
        // An incomplete folder ends the search, so a later candidate cannot cover up a broken
        // install.
        return {std::nullopt, fmt::format("the content folder {} is incomplete: {} missing", candidate.string(),
                                          fmt::join(missing, ", "))};
    }
    std::vector<std::string> tried;
    for (const fs::path& candidate : candidates) tried.push_back(candidate.string());
    return {std::nullopt, fmt::format("no content folder: none of {} exists; give one with --data-dir",
                                      fmt::join(tried, ", "))};
}

fs::path RunningExecutable(const char* argv0) {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, argv[0] is resolved against the current directory, so call this
    // before changing directory.
    if (error) executable = fs::absolute(argv0 ? argv0 : "", error);
    return executable;
}

}  // namespace scene_content
