#pragma once
// The simulator's checks of its command line, and its output line: every line is valid
// JSON and UTF-8 whatever the texts it carries (a script line, a level file, a path or a
// stored value may hold any bytes).
#include <string>

#include <CLI/CLI.hpp>

#include "tools/sim/simulator.hpp"

namespace kerbside_sim {

// A path that names a regular file the simulator can read (not a folder or a device).
extern const CLI::Validator RegularReadableFile;
// "-" (standard input) or a regular readable file.
extern const CLI::Validator ScriptSource;
// A path that is not empty.
extern const CLI::Validator NonEmptyPath;
// A frame time: a finite number of seconds from 0.0001 to 1.
extern const CLI::Validator FrameTime;

// The event as one line of JSON; bytes that are not UTF-8 become U+FFFD.
std::string JsonLine(const Json& event);

}  // namespace kerbside_sim
