#include "engine/resources.hpp"

#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace engine {
namespace {

// True when the path, once "." and ".." are folded away, stays inside the directory it
// is taken relative to.
bool StaysInside(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_name() || path.has_root_directory()) return false;
    const auto normal = path.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

}  // namespace

Resources::Resources(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& extension) const {
    const std::filesystem::path relative(path + extension);
    if (!StaysInside(relative)) {
        Log::Error(fmt::format("Resources: refused the path \"{}\": it leaves the data directory", path));
        return std::nullopt;
    }
    const auto file = dataDirectory_ / relative.lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
