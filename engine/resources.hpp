#pragma once
// Packaged text resources under one data directory: "Levels/3" is the file
// {data}/Levels/3.json. A path that would leave the directory is refused.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The text of the regular file at `path`, of at most `maxBytes` bytes; nothing, with
// `error` saying why, for a path that is not a regular readable file (a folder, a device)
// or a file beyond the limit, which is never read further than the limit.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

class Resources {
public:
    // No packaged text is larger; a bigger file reads as missing, with a logged error.
    static constexpr std::size_t LargestTextBytes = 8 * 1024 * 1024;

    explicit Resources(std::filesystem::path dataDirectory);
    // The text of the resource, or nothing when it is missing or the path is refused
    // (a refusal logs an error naming the path).
    std::optional<std::string> LoadText(const std::string& path, const std::string& extension = ".json") const;
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }

private:
    std::filesystem::path dataDirectory_;
};

}  // namespace engine
