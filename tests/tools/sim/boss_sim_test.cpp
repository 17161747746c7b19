// kerbside-sim plays a boss: at level 14 of a fresh save the boss is offered after the
// level's win, a script accepts and plays it, and the log shows each step.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/sim_world.hpp"

using sim_test::Json;
using sim_test::LevelJson;
using sim_test::SimWorld;
using sim_test::TempFolder;

namespace {

constexpr int Green = 0;
constexpr int Red = 4;

}  // namespace

TEST(SimulatorBoss, TheBossOfferedAfterLevelFourteenIsPlayedByTheScriptAndLogged) {
    TempFolder data("kerbside-sim-boss");
    // The temporary folder serves as the whole data folder, so the strings are copied in beside
    // the two levels written below.
    std::filesystem::copy_file(sim_test::ContentFolder() / "strings.json", data.path() / "strings.json");
    // Three greens and one green bus, so three taps win. The boss board has the same shape, which
    // lets the script repeat the same taps there.
    const auto level = data.Write("Levels/level.json", LevelJson({{Green, Green, Green}}, {Green}));
    data.Write("Levels/9000.json", LevelJson({{Red, Red, Red}}, {Red}));
    kerbside_sim::SimOptions options;
    options.dataDir = data.path();
    options.level = 14;
    options.levelFile = level;
    SimWorld world(options);

    world.Script(R"(until interactive
tap 0 0
tap 1 0
tap 2 0
until win
wait 2
click BaseRewardButton
wait 2
click BossPlayButton
until interactive
tap 0 0
tap 1 0
tap 2 0
until win
wait 3
click BossWinContinueButton
wait 3
)");

    const auto boss = world.Named("boss");
    ASSERT_EQ(boss.size(), 4u);
    EXPECT_EQ(boss[0]["state"], "offered");
    EXPECT_EQ(boss[0]["level"], 9000);
    EXPECT_EQ(boss[0]["reward"], 200);
    EXPECT_EQ(boss[1]["state"], "started");
    EXPECT_EQ(boss[1]["moves"], 33);
    EXPECT_EQ(boss[1]["time"], 200);
    EXPECT_EQ(boss[2]["state"], "won");
    // 33 moves at the start less the three taps leave 30. The time left is only bounded, to under
    // ten seconds used, so that small changes in walking times do not break the test.
    EXPECT_EQ(boss[2]["moves"], 30);
    EXPECT_GT(boss[2]["time"].get<int>(), 190);
    EXPECT_EQ(boss[3]["state"], "ended");

    const auto moves = world.Named("moves");
    // The script taps six times, but only the three taps on the boss board log a move.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0]["kind"], "boss");
    EXPECT_EQ(moves[2]["left"], 30);

    EXPECT_GT(world.T("popup", [](const Json& e) { return e["name"] == "BossOfferPopup" && e["state"] == "shown"; }),
              world.T("popup", [](const Json& e) { return e["name"] == "LevelCompletedPopup"; }));
    EXPECT_GT(world.T("popup", [](const Json& e) { return e["name"] == "BossWinPopup" && e["state"] == "hidden"; }),
              world.T("boss", [](const Json& e) { return e["state"] == "won"; }));
    const Json end = world.First("end");
    // The level rises once, from 14 to 15: winning the boss adds no level of its own. Of the 300
    // coins 200 are the boss's reward, and the other 100 come from the level before it.
    EXPECT_EQ(end["level"], 15);
    EXPECT_EQ(end["coins"], 300);
}
