/*
 * Tests loading of text resources by a path relative to a data directory. The loader adds an
 * extension, ".json" unless told otherwise, and returns nothing when there is no such file.
 * Silence or an error in the log tells the cases apart: a missing file is normal, while a path
 * that leaves the directory or a file over the size limit is reported.
 */
#include "engine/resources.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kerbside-resources-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data" / "Levels");
        std::ofstream(root_ / "data" / "Levels" / "3.json") << R"({"level":3})";
        // This file lies beside the data directory, so the refused paths lead to a file that
        // exists.
        std::ofstream(root_ / "secret.json") << "outside";
        std::ofstream(root_ / "data" / "x.json") << "inside";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(ResourcesTest, LoadsTextByPathUnderTheDataDirectory) {
    engine::Resources resources(root_ / "data");
    EXPECT_EQ(resources.LoadText("Levels/3"), R"({"level":3})");
    EXPECT_EQ(resources.LoadText("Levels/./3"), R"({"level":3})");
    EXPECT_EQ(resources.LoadText("Levels/../x"), "inside");
    // An empty extension means the path already carries its own.
    EXPECT_EQ(resources.LoadText("Levels/3.json", ""), R"({"level":3})");
}

TEST_F(ResourcesTest, AMissingResourceOrADirectoryIsNothingWithoutError) {
    engine::Resources resources(root_ / "data");
    engine::LogCapture log;
    EXPECT_EQ(resources.LoadText("Levels/4"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Levels", ""), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

// A file beyond the limit is never read whole: it reads as missing, with an error naming it.
TEST_F(ResourcesTest, ATextBeyondTheLimitIsNothingWithAnErrorNamingIt) {
    const fs::path large = root_ / "data" / "Levels" / "9.json";
    // Creates an empty file, since resize_file needs an existing one; the size is then set without
    // writing the text.
    std::ofstream{large};
    fs::resize_file(large, engine::Resources::LargestTextBytes + 1);
    engine::Resources resources(root_ / "data");
    engine::LogCapture log;
    EXPECT_EQ(resources.LoadText("Levels/9"), std::nullopt);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Levels/9"), 1);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheDataDirectoryAndNamesThem) {
    engine::Resources resources(root_ / "data");
    const std::string absolute = (root_ / "secret").string();
    for (const std::string& path : {std::string("../secret"), std::string("Levels/../../secret"),
                                    std::string("./../secret"), absolute}) {
        engine::LogCapture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        // A merely missing file would log nothing, so the one error shows that the path itself was
        // refused.
        EXPECT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"" + path + "\""), 1) << path;
    }
}

}  // namespace
