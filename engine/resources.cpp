/*
 * Loads text files from below one data directory, with a limit on their size. LoadText checks and
 * normalises the relative path, then leaves the reading to ReadRegularFile, which reports failures
 * through its error text instead of logging. LoadText logs that text, but a missing file returns
 * nothing without a log entry.
 */
#include "engine/resources.hpp"

#include <fstream>
#include <algorithm>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace engine {
namespace {

// True when the path, once "." and ".." are folded away, stays inside the directory it
// is taken relative to.
bool StaysInside(const std::filesystem::path& path) {
    // Joining an absolute path to the data directory would replace the directory, so rooted paths
    // are refused first.
    if (path.empty() || path.has_root_name() || path.has_root_directory()) return false;
    // Normalising moves any surplus ".." to the front: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and fails.
    const auto normal = path.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = fmt::format("{} is not a regular file", path.string());
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, status);
    std::ifstream in(path, std::ios::binary);
    if (status || !in) {
        error = fmt::format("{} cannot be read", path.string());
        return std::nullopt;
    }
    // One byte beyond the limit tells a file that grew since its size was taken.
    std::string text(std::min<std::uintmax_t>(size, maxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Asking for one byte more than expected normally ends the read early, so gcount, not the
    // stream state, gives the real length.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (size > maxBytes || text.size() > maxBytes) {
        error = fmt::format("{} has more than {} bytes", path.string(), maxBytes);
        return std::nullopt;
    }
    return text;
}

Resources::Resources(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& extension) const {
    const std::filesystem::path relative(path + extension);
    if (!StaysInside(relative)) {
        Log::Error(fmt::format("Resources: refused the path \"{}\": it leaves the data directory", path));
        return std::nullopt;
    }
    const auto file = dataDirectory_ / relative.lexically_normal();
    std::error_code status;
    // Tested here as well so that an absent resource stays quiet; ReadRegularFile would report it
    // as an error.
    if (!std::filesystem::is_regular_file(file, status)) return std::nullopt;
    std::string error;
    auto text = ReadRegularFile(file, LargestTextBytes, error);
    if (!text) Log::Error(fmt::format("Resources: \"{}\" cannot be used: {}", path, error));
    return text;
}

}  // namespace engine
