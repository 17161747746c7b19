#include "tools/sim/simulator.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim_world.hpp"
#include "tools/sim/arguments.hpp"

namespace {

using sim_test::Json;
using sim_test::LevelJson;
using sim_test::SimWorld;

constexpr int Green = 0;
constexpr int Red = 4;

TEST(Simulator, ReportsWhatTheGameDidWithEachTap) {
    // G .     the red passenger is walled in by the two greens; the top-right cell is empty
    // R G
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;
    options.levelFile = folder.Write("level.json", LevelJson({{Green, -1}, {Red, Green}}, {Green, Red}));
    SimWorld world(options);
    world.Script("tap 0 0\nuntil interactive\ntap 0 1\ntap 1 0\ntap 1 1\n");

    const auto taps = world.Named("tap");
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_EQ(taps[0]["outcome"], "ignored");  // input opens 0.5 s after the start
    EXPECT_EQ(taps[1]["outcome"], "blocked");
    EXPECT_EQ(taps[1]["colour"], "Red");
    EXPECT_EQ(taps[2]["outcome"], "empty");
    EXPECT_EQ(taps[3]["outcome"], "walk");
    EXPECT_EQ(taps[3]["cell"], Json::parse("[1,1]"));
    EXPECT_EQ(taps[3]["route"], Json::parse("[[1,1],[1,0]]"));  // grid indices: the exit row is 0
    for (const Json& tap : taps) EXPECT_FALSE(tap.contains("hit")) << tap.dump();
}

TEST(Simulator, ATapPressesTheCellAlsoWhileItsPassengerIsStillComingOutOfItsTunnel) {
    // G     the front cell, with a tunnel behind it that faces it and holds two greens
    // T
    Json level = Json::parse(LevelJson({{Green}, {-1}}, {Green}));
    level["cellMatrix"][1]["cellArray"][0] = {{"cellOrientation", 0},
                                              {"passengers", Json::parse(R"([{"color":0},{"color":0}])")}};
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;
    options.levelFile = folder.Write("level.json", level.dump());
    SimWorld world(options);
    // The second tap comes while the first green from the tunnel is on its way out.
    world.Script("until interactive\ntap 0 0\nwait 0.1\ntap 0 0\n");

    const auto taps = world.Named("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["outcome"], "walk");
    EXPECT_EQ(taps[1]["outcome"], "walk") << taps[1].dump();
    EXPECT_FALSE(taps[1].contains("hit")) << taps[1].dump();
}

TEST(Simulator, ATapHitsTheAimedPassengerOnEveryCellOfLargeBoards) {
    // Full boards: the passenger standing in front of the aimed one must not take the
    // press. The reds of the top row can walk out, three to a red bus; the greens behind
    // them are blocked, and are tapped first, from the front row back.
    for (int n : {15, 20}) {
        SCOPED_TRACE(n);
        std::vector<std::vector<int>> rows(n, std::vector<int>(n, Green));
        rows.front() = std::vector<int>(n, Red);
        sim_test::TempFolder folder;
        kerbside_sim::SimOptions options;
        options.level = 2;
        options.levelFile = folder.Write("level.json", LevelJson(rows, std::vector<int>((n + 2) / 3, Red)));
        SimWorld world(options);
        std::string script = "until interactive\n";
        const auto press = [&](int x, int y) {
            script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        };
        for (int y = n - 1; y >= 1; --y)
            for (int x = 0; x < n; ++x) press(x, y);
        for (int x = 0; x < n; ++x) {
            press(x, 0);
            if (x % 3 == 2) script += "wait 2.6\n";  // the full bus leaves and the next comes in
        }
        world.Script(script);

        const auto taps = world.Named("tap");
        ASSERT_EQ(taps.size(), static_cast<std::size_t>(n * n));
        for (const Json& tap : taps) {
            EXPECT_FALSE(tap.contains("hit")) << tap.dump();
            const bool front = tap["cell"][1] == 0;
            EXPECT_EQ(tap["outcome"], front ? "walk" : "blocked") << tap.dump();
        }
    }
}

TEST(Simulator, ReportsBadScriptLinesByNumberAndRunsTheRest) {
    SimWorld world;
    world.Script("until interactive\nhop 1\n\ntap 7 0\nwait\n# the first passenger of the tutorial\ntap 0 0\n");

    const auto errors = world.Named("error");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0]["line"], 2);
    EXPECT_EQ(errors[1]["line"], 4);
    EXPECT_EQ(errors[2]["line"], 5);
    ASSERT_EQ(world.Named("tap").size(), 1u);
    EXPECT_EQ(world.Named("tap")[0]["outcome"], "walk");
    EXPECT_EQ(world.events.back()["event"], "end");
    EXPECT_EQ(world.events.back()["level"], 1);
}

TEST(Simulator, AnUnusableLevelFileIsNamedAndTheProgressionPlaysInstead) {
    sim_test::TempFolder folder;
    for (const std::string& text : {std::string(), std::string("{\"gridX\": 2,"), LevelJson({{Green}}, {})}) {
        SCOPED_TRACE(text);
        kerbside_sim::SimOptions options;
        options.levelFile = folder.Write("bad.json", text);
        SimWorld world(options);
        const Json error = world.First("error");
        EXPECT_NE(error["text"].get<std::string>().find(options.levelFile->string()), std::string::npos);
        EXPECT_EQ(world.First("level_started")["file"], "1.json");
    }
    kerbside_sim::SimOptions missing;
    missing.levelFile = folder.path() / "absent.json";
    SimWorld world(missing);
    EXPECT_EQ(world.First("level_started")["file"], "1.json");
}

TEST(Simulator, AnUnopenableSaveFileStopsTheStartWithItsName) {
    kerbside_sim::SimOptions options;
    options.dataDir = sim_test::ContentFolder();
    options.save = "/nonexistent-folder/kerbside.db";
    try {
        kerbside_sim::Simulator sim(options, [](const Json&) {});
        FAIL() << "the simulator started";
    } catch (const kerbside_sim::StartError& error) {
        EXPECT_NE(std::string(error.what()).find(options.save), std::string::npos);
    }
}

// Bytes that are not UTF-8 reach the output through script lines, files and stored texts;
// every line printed is still one valid JSON object.
TEST(Simulator, EveryOutputLineIsValidJsonWhateverBytesTheInputHolds) {
    SimWorld world;
    world.Script("until interactive\n\xff\xfe tap\nclick \xc3\n");
    ASSERT_GE(world.events.size(), 3U);
    for (const Json& event : world.events) {
        const std::string line = kerbside_sim::JsonLine(event);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(Json::accept(line)) << line;
    }
    EXPECT_NE(kerbside_sim::JsonLine(world.First("error")).find("\xef\xbf\xbd"), std::string::npos);
}

}  // namespace
