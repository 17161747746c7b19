/*
 * Writes events through the analytics sink to a temporary file and compares the file with the
 * expected JSON line by line. The sinks are closed before the file is read, so everything they
 * wrote has arrived.
 */
#include "engine/analytics_sink.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(JsonLinesAnalyticsSink, AppendsOneObjectALineWithParametersInOrder) {
    // The process id keeps test runs at the same time apart. A leftover file has to go first,
    // because the sink appends.
    const auto path = std::filesystem::temp_directory_path() / ("kerbside-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    {
        engine::JsonLinesAnalyticsSink sink(path.string());
        sink.LevelStarted(7, std::nullopt);
        sink.Custom("rv_clicked", 7, engine::AnalyticsParameters{{"source", std::string("skip_level")}});
        sink.Custom("moves", 7, engine::AnalyticsParameters{{"z", 1}, {"a", 2}});
        sink.LevelCompleted(8, engine::AnalyticsParameters{});
    }
    // A second sink on the same path must add a fifth line and keep the first four.
    engine::JsonLinesAnalyticsSink(path.string()).LevelFailed(8, std::nullopt);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    const std::vector<std::string> expected = {
        R"({"event":"level_started","level":7})",
        R"({"event":"rv_clicked","level":7,"parameters":{"source":"skip_level"}})",
        R"({"event":"moves","level":7,"parameters":{"z":1,"a":2}})",
        R"({"event":"level_completed","level":8,"parameters":{}})",
        R"({"event":"level_failed","level":8})",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
