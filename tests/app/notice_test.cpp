#include "app/scene/notice_ui.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/ui.hpp"
#include "sim_world.hpp"
#include "support/failing_vfs.hpp"

namespace {

using sim_test::ContentFolder;
using sim_test::SimWorld;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The notice's text, or nothing while it is hidden.
std::string NoticeShown(SimWorld& world) {
    engine::Node* notice = world.sim->scene().Find("Notice");
    if (notice == nullptr) return {};
    return notice->GetComponentInChildren<engine::Label>()->Text();
}

// With the disk full from the moment the reward is taken, the player is told on screen
// that progress cannot be saved, and why; the game goes on to the next level.
TEST(Notice, AWriteThatFailsForGoodIsShownToThePlayer) {
    sim_test::TempFolder folder;
    test_support::FailingVfs disk;
    kerbside_sim::SimOptions options;
    options.save = (folder.path() / "save.sqlite3").string();
    {
        SimWorld world(options);
        std::string script = ReadFile(ContentFolder() / "Levels" / "1.solution");
        script = script.substr(0, script.find("click BaseRewardButton"));
        world.Script(script);
        EXPECT_EQ(NoticeShown(world), "");

        disk.FailWrites(1000000);
        world.Script("click BaseRewardButton\nwait 2\n");
        disk.FailWrites(0);
        const std::string shown = NoticeShown(world);
        EXPECT_NE(shown.find("Progress cannot be saved"), std::string::npos) << shown;
        EXPECT_NE(shown.find("full"), std::string::npos) << shown;
        EXPECT_FALSE(world.Named("level_started").empty());
    }
    // Nothing half-written: the save holds neither the next level nor its coins.
    engine::SqliteKeyValueStore save(options.save);
    EXPECT_EQ(save.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(save.GetFloat("TL_MONEY", 0.0f), 0.0f);
}

TEST(Notice, AGameWithoutAPlayableLevelSaysSo) {
    sim_test::TempFolder folder;
    folder.Write("Levels/1.json", "");
    folder.Write("strings.json", ReadFile(ContentFolder() / "strings.json"));
    kerbside_sim::SimOptions options;
    options.dataDir = folder.path();
    SimWorld world(options);
    world.sim->Wait(1.0);
    EXPECT_EQ(NoticeShown(world), "No level of this game can be found; it cannot go on.");
}

}  // namespace
