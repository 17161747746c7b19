/*
 * Checks how the save and analytics paths are chosen and how a save store opens on good and bad
 * paths. The path tests pass the environment values in as arguments, so they touch neither the
 * environment nor the disk. The store tests work in a temporary directory that the fixture makes
 * before each test and removes afterwards.
 */
#include "app/desktop/device_files.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using desktop::OpenSaveStore;
using desktop::ResolveDevicePaths;

TEST(DevicePaths, TheSaveOptionWinsThenXdgDataHomeThenHome) {
    auto paths = ResolveDevicePaths(std::string("/tmp/x/my.sqlite3"), "/xdg", "/home/a");
    EXPECT_EQ(paths.save, "/tmp/x/my.sqlite3");
    // The analytics file follows the save file's directory, not the data home.
    EXPECT_EQ(paths.analytics, "/tmp/x/analytics.jsonl");

    paths = ResolveDevicePaths(std::nullopt, "/xdg", "/home/a");
    EXPECT_EQ(paths.save, "/xdg/kerbside/save.sqlite3");
    EXPECT_EQ(paths.analytics, "/xdg/kerbside/analytics.jsonl");

    // An empty XDG value counts as unset, just like the null one below.
    paths = ResolveDevicePaths(std::nullopt, "", "/home/a");
    EXPECT_EQ(paths.save, "/home/a/.local/share/kerbside/save.sqlite3");
    paths = ResolveDevicePaths(std::nullopt, nullptr, "/home/a");
    EXPECT_EQ(paths.save, "/home/a/.local/share/kerbside/save.sqlite3");
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kerbside-save-" + std::to_string(::getpid()));
};

TEST_F(SaveStoreTest, MakesMissingDirectoriesAndKeepsValues) {
    const auto path = dir / "a" / "b" / "save.sqlite3";
    OpenSaveStore(path)->SetInt("LEVEL", 4);
    // The fallback 1 differs from the stored 4, so a lost value cannot pass.
    EXPECT_EQ(OpenSaveStore(path)->GetInt("LEVEL", 1), 4);
}

TEST_F(SaveStoreTest, AFileThatIsNoStoreIsRefusedByNameAndLeftAsItWas) {
    const auto path = dir / "save.sqlite3";
    const std::string garbage = "not a database, but someone's file\n";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens it.
    std::ofstream(path) << garbage;
    try {
        OpenSaveStore(path);
        FAIL() << "opened";
    } catch (const engine::StoreOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), garbage);
}

TEST_F(SaveStoreTest, ADirectoryThatCannotBeMadeIsNamed) {
    // A regular file stands where the store needs a directory, so creating the path must fail.
    std::ofstream(dir / "file") << "x";
    const auto path = dir / "file" / "save.sqlite3";
    try {
        OpenSaveStore(path);
        FAIL() << "opened";
    } catch (const engine::StoreOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

}  // namespace
