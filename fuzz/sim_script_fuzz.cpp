// The simulator's script parser: any text, line by line, as the simulator reads a script.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.hpp"
#include "tools/sim/arguments.hpp"
#include "tools/sim/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kerbside_fuzz::QuietLog();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line);) {
        const kerbside_sim::ParsedLine parsed = kerbside_sim::ParseLine(line);
        // What the simulator prints about the line must be one valid JSON line.
        kerbside_sim::JsonLine(kerbside_sim::Json{{"text", parsed.error}, {"line", line}});
    }
    return 0;
}
