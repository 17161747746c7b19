#pragma once
// Shared by the fuzz targets: quiet logging (the game logs every refused input, which is
// what the targets feed it) and the content folder the scene reads.
#include <cstdlib>
#include <filesystem>

#include "engine/log.hpp"

namespace kerbside_fuzz {

// Sends every log line nowhere, once per process.
inline void QuietLog() {
    static const int sink = engine::Log::AddSink([](const engine::LogLine&) {});
    (void)sink;
}

// KERBSIDE_CONTENT, else the source tree's content folder.
inline std::filesystem::path ContentFolder() {
    if (const char* content = std::getenv("KERBSIDE_CONTENT")) return content;
    return KERBSIDE_CONTENT_DIR;
}

}  // namespace kerbside_fuzz
