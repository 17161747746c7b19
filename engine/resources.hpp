#pragma once
// Packaged text resources under one data directory: "Levels/3" is the file
// {data}/Levels/3.json. A path that would leave the directory is refused.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path dataDirectory);
    // The text of the resource, or nothing when it is missing or the path is refused
    // (a refusal logs an error naming the path).
    std::optional<std::string> LoadText(const std::string& path, const std::string& extension = ".json") const;
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }

private:
    std::filesystem::path dataDirectory_;
};

}  // namespace engine
