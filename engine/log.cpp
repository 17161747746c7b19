/*
 * Passes each line to the registered sinks, or to stderr when there are none. One process-wide
 * state holds the sinks, the next token and the stderr level, and it has no locking. LogCapture is
 * a sink tied to an object's lifetime, which it uses to count matching lines.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so logging works even from the initializers of other global objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info: ";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetStderrLevel(LogLevel least) { State().stderrLevel = least; }

void Log::Write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    // A sink may add or remove sinks while it runs, so deliver over a copy.
    const auto sinks = State().sinks;
    // The level filter applies to stderr alone: with it at Warning, an info line is dropped here,
    // yet a sink would still receive it.
    if (sinks.empty()) {
        if (level >= State().stderrLevel) std::cerr << Prefix(level) << line.text << '\n';
        return;
    }
    for (const auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    // Tokens count up and are not reused, so removing an old one twice cannot hit a newer sink.
    const int token = state.nextToken++;
    state.sinks.push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const SinkEntry& entry) { return entry.token == token; });
}

// The sink holds this object's address, so the destructor has to remove it before lines_ goes
// away.
LogCapture::LogCapture() : token_(Log::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const LogLine& line) { return line.text == text; }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view part) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [level, part](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    }));
}

}  // namespace engine
