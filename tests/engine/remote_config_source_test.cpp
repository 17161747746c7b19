/*
 * Tests the typed reads of remote config from two sources, one filled in memory and one loaded
 * from a JSON file. A read gives the stored value if it fits the requested type and otherwise the
 * caller's default. An absent key, an empty text or a JSON null is silent, while a value of the
 * wrong type logs an error naming its key. A file that cannot be used logs once, at construction,
 * and then behaves as if it held no keys.
 */
#include "engine/remote_config_source.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log.hpp"

namespace {

TEST(MemoryRemoteConfigSource, ReadsNumbersFromTheirText) {
    engine::MemoryRemoteConfigSource source;
    source.SetInt("MAX_LIVES", 7);
    source.SetFloat("TOUCH_AREA", 2.25f);
    // Spaces around a number do not stop it from being read.
    source.Set("LIFE_COOLDOWN", " 600 ");
    source.Set("PROGRESSION_v1.0", "{\"a\":1}");
    EXPECT_EQ(source.GetInt("MAX_LIVES", 5), 7);
    EXPECT_EQ(source.GetFloat("TOUCH_AREA", 2.0f), 2.25f);
    EXPECT_EQ(source.GetFloat("MAX_LIVES", 0.0f), 7.0f);
    EXPECT_EQ(source.GetInt("LIFE_COOLDOWN", 1800), 600);
    EXPECT_EQ(source.GetString("PROGRESSION_v1.0", ""), "{\"a\":1}");
    EXPECT_EQ(source.GetInt("Undo_Level", 5), 5);
    EXPECT_EQ(source.GetString("absent", "fallback"), "fallback");
}

TEST(MemoryRemoteConfigSource, AValueThatIsNotANumberGivesTheDefaultWithOneErrorNamingTheKey) {
    struct Case {
        const char* text;
        bool asInt;
    };
    // As integers, a fraction, trailing letters and a value too large for an int are all refused,
    // not cut down to a usable part. As a float, 1e999 is out of range.
    const Case cases[] = {
        {"abc", true}, {"5.5", true}, {"12x", true}, {"99999999999", true}, {"abc", false}, {"1e999", false},
    };
    for (const auto& c : cases) {
        // A new source and capture for each case keep the count of one error separate from earlier
        // cases.
        engine::MemoryRemoteConfigSource source;
        source.Set("Undo_Price", c.text);
        engine::LogCapture log;
        if (c.asInt) {
            EXPECT_EQ(source.GetInt("Undo_Price", 50), 50) << c.text;
        } else {
            EXPECT_EQ(source.GetFloat("Undo_Price", 2.0f), 2.0f) << c.text;
        }
        EXPECT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"Undo_Price\""), 1) << c.text;
    }
}

TEST(MemoryRemoteConfigSource, AnEmptyTextIsNoValueAndNoError) {
    engine::MemoryRemoteConfigSource source;
    source.Set("Undo_Price", "");
    engine::LogCapture log;
    EXPECT_EQ(source.GetInt("Undo_Price", 50), 50);
    EXPECT_EQ(source.GetFloat("Undo_Price", 3.0f), 3.0f);
    EXPECT_TRUE(log.Lines().empty());
}

class JsonFileRemoteConfigSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a file.
        path_ = std::filesystem::temp_directory_path() / ("kerbside-remote-" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override { std::filesystem::remove(path_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // source opens the file.
    void Write(const std::string& text) { std::ofstream(path_) << text; }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST_F(JsonFileRemoteConfigSourceTest, ServesTextsRecordsAndNumbers) {
    Write(R"({"LEVEL_REWARDS": {"levelRewards": [10, 20]}, "BOSS": "{\"x\":1}", "MAX_LIVES": 4,
              "TOUCH_AREA": 1.5, "Slot_Unlock_1": "30", "nothing": null})");
    engine::JsonFileRemoteConfigSource source(Path());
    // A nested record is served as compact JSON text, without the spaces of the file. A string
    // value is served as its content, with the escapes resolved.
    EXPECT_EQ(source.GetString("LEVEL_REWARDS", ""), R"({"levelRewards":[10,20]})");
    EXPECT_EQ(source.GetString("BOSS", ""), R"({"x":1})");
    EXPECT_EQ(source.GetInt("MAX_LIVES", 5), 4);
    EXPECT_EQ(source.GetFloat("TOUCH_AREA", 2.0f), 1.5f);
    EXPECT_EQ(source.GetInt("Slot_Unlock_1", 100), 30);
    EXPECT_EQ(source.GetString("nothing", "absent"), "absent");
}

TEST_F(JsonFileRemoteConfigSourceTest, WrongTypesGiveTheDefaultWithAnErrorNamingTheKey) {
    Write(R"({"MAX_LIVES": 4.5, "Undo_Level": {"a": 1}, "TOUCH_AREA": "wide"})");
    engine::JsonFileRemoteConfigSource source(Path());
    engine::LogCapture log;
    // 4.5 is not rounded to 4; the default of 5 is used instead.
    EXPECT_EQ(source.GetInt("MAX_LIVES", 5), 5);
    EXPECT_EQ(source.GetInt("Undo_Level", 5), 5);
    EXPECT_EQ(source.GetFloat("TOUCH_AREA", 2.0f), 2.0f);
    for (const char* key : {"\"MAX_LIVES\"", "\"Undo_Level\"", "\"TOUCH_AREA\""}) {
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, key), 1) << key;
    }
}

TEST_F(JsonFileRemoteConfigSourceTest, AMissingOrMalformedFileLogsOneErrorNamingItAndActsAsEmpty) {
    for (const char* text : {"", "{not json", "[1, 2]"}) {
        // The empty text stands for the missing file: nothing is written on that first pass. The
        // later passes create the file and then overwrite it.
        if (*text) Write(text);
        engine::LogCapture log;
        engine::JsonFileRemoteConfigSource source(Path());
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, Path()), 1) << text;
        EXPECT_EQ(source.GetInt("MAX_LIVES", 5), 5);
        EXPECT_EQ(source.GetString("LEVEL_REWARDS", "d"), "d");
    }
}

}  // namespace
