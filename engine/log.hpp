#pragma once
// Process-wide log. The game writes plain informational lines, warnings and errors;
// tests attach a capture sink and assert on the exact lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink; returns a token for RemoveSink. With no sink added, lines go to stderr,
    // those below the stderr level (Info by default) left out.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetStderrLevel(LogLevel least);
};

// Collects every line written while it lives (for tests). Lines still go to other sinks.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Number of captured lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    // Number of captured lines of the level whose text contains `part`.
    int CountContaining(LogLevel level, std::string_view part) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int token_;
};

}  // namespace engine
