/*
 * Checks command-line values through CLI11 validators and prints events as JSON lines. Each
 * validator returns an empty text to accept a value and a message to refuse it.
 */
#include "tools/sim/arguments.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kerbside_sim {
namespace {

// Opening the file is tried as well, because a regular file may still be unreadable to this user.
std::string RegularFileProblem(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "not a regular file: " + path;
    if (!std::ifstream(path, std::ios::binary).is_open()) return "cannot be read: " + path;
    return {};
}

}  // namespace

const CLI::Validator RegularReadableFile([](std::string& path) { return RegularFileProblem(path); }, "FILE");

// "-" is accepted before any file test, so a file of that name has to be given as ./-.
const CLI::Validator ScriptSource(
    [](std::string& path) { return path == "-" ? std::string() : RegularFileProblem(path); }, "FILE|-");

const CLI::Validator NonEmptyPath(
    [](std::string& path) { return path.empty() ? std::string("an empty path names no file") : std::string(); },
    "PATH");

const CLI::Validator FrameTime(
    [](std::string& text) {
        float seconds = 0.0f;
        const bool number = CLI::detail::lexical_cast(text, seconds);
        // Both bounds are included; NaN and infinities are refused.
        if (number && std::isfinite(seconds) && seconds >= 0.0001f && seconds <= 1.0f) return std::string();
        return "a frame time is a number of seconds from 0.0001 to 1, not " + text;
    },
    "SECONDS");

std::string JsonLine(const Json& event) { return event.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace kerbside_sim
