/*
 * Two destinations for the same analytics events: one keeps them in memory, the other appends them
 * to a file as JSON lines. In both, the level methods supply a fixed event name while Custom
 * passes the caller's. The file sink sends every event through Write, which does the formatting.
 */
#include "engine/analytics_sink.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace engine {

void RecordingAnalyticsSink::LevelStarted(int level, std::optional<AnalyticsParameters> parameters) {
    events_.push_back({"level_started", level, std::move(parameters)});
}

void RecordingAnalyticsSink::LevelCompleted(int level, std::optional<AnalyticsParameters> parameters) {
    events_.push_back({"level_completed", level, std::move(parameters)});
}

void RecordingAnalyticsSink::LevelFailed(int level, std::optional<AnalyticsParameters> parameters) {
    events_.push_back({"level_failed", level, std::move(parameters)});
}

void RecordingAnalyticsSink::Custom(const std::string& name, int level, std::optional<AnalyticsParameters> parameters) {
    events_.push_back({name, level, std::move(parameters)});
}

// Append mode keeps the lines of earlier runs. A failed open is logged here once, and events are
// then dropped silently.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& path) : out_(path, std::ios::app) {
    if (!out_) Log::Error(fmt::format("Analytics file \"{}\" cannot be opened; events are dropped", path));
}

void JsonLinesAnalyticsSink::LevelStarted(int level, std::optional<AnalyticsParameters> parameters) {
    Write({"level_started", level, std::move(parameters)});
}

void JsonLinesAnalyticsSink::LevelCompleted(int level, std::optional<AnalyticsParameters> parameters) {
    Write({"level_completed", level, std::move(parameters)});
}

void JsonLinesAnalyticsSink::LevelFailed(int level, std::optional<AnalyticsParameters> parameters) {
    Write({"level_failed", level, std::move(parameters)});
}

void JsonLinesAnalyticsSink::Custom(const std::string& name, int level, std::optional<AnalyticsParameters> parameters) {
    Write({name, level, std::move(parameters)});
}

// The stream test also drops events after an earlier write has failed, since the stream keeps its
// error state. Names and text must be valid UTF-8, or dump throws.
void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["level"] = event.level;
    // An absent set leaves the "parameters" key out, while an empty one writes {}.
    if (event.parameters) {
        auto parameters = nlohmann::ordered_json::object();
        for (const auto& parameter : *event.parameters) {
            const std::string& name = parameter.first;
            // An int becomes a JSON number and a string JSON text. A repeated name keeps its first
            // place but takes the last value.
            std::visit([&parameters, &name](const auto& v) { parameters[name] = v; }, parameter.second);
        }
        line["parameters"] = std::move(parameters);
    }
    // One event a line, flushed at once, so that a crash loses nothing already sent.
    out_ << line.dump() << std::endl;
}

}  // namespace engine
