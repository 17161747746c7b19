#pragma once
// The publisher's analytics: level started / completed / failed and custom events,
// each with a level number and an optional set of named int or text parameters.
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int, std::string>;
// Parameters in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;  // "level_started", "level_completed", "level_failed" or the custom name
    int level = 0;
    std::optional<AnalyticsParameters> parameters;  // absent: no parameter set was sent
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LevelStarted(int level, std::optional<AnalyticsParameters> parameters) = 0;
    virtual void LevelCompleted(int level, std::optional<AnalyticsParameters> parameters) = 0;
    virtual void LevelFailed(int level, std::optional<AnalyticsParameters> parameters) = 0;
    virtual void Custom(const std::string& name, int level, std::optional<AnalyticsParameters> parameters) = 0;
};

// Keeps every event in order; for tests and for the simulator's report.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    void LevelStarted(int level, std::optional<AnalyticsParameters> parameters) override;
    void LevelCompleted(int level, std::optional<AnalyticsParameters> parameters) override;
    void LevelFailed(int level, std::optional<AnalyticsParameters> parameters) override;
    void Custom(const std::string& name, int level, std::optional<AnalyticsParameters> parameters) override;

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

// Appends one JSON object a line: {"event":name,"level":n,"parameters":{...}}.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(const std::string& path);

    void LevelStarted(int level, std::optional<AnalyticsParameters> parameters) override;
    void LevelCompleted(int level, std::optional<AnalyticsParameters> parameters) override;
    void LevelFailed(int level, std::optional<AnalyticsParameters> parameters) override;
    void Custom(const std::string& name, int level, std::optional<AnalyticsParameters> parameters) override;

private:
    void Write(const AnalyticsEvent& event);
    std::ofstream out_;
};

}  // namespace engine
