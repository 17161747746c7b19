// The whole game through the simulator's driver: the real scene, real pointer presses,
// simulated time.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/sim_world.hpp"
#include "board/slot.hpp"
#include "board/slot_exit.hpp"
#include "play/character.hpp"
#include "play/slot_bus.hpp"

namespace {

using sim_test::Json;
using sim_test::LevelJson;
using sim_test::SimWorld;

constexpr int Green = 0;
constexpr int Red = 4;

// Times are reported to the millisecond; an event is on time when it falls within one
// frame of its due time.
void ExpectWithinAFrame(double actual, double expected, float dt, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), dt + 0.0011) << what << " at " << actual << ", due at " << expected;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EndToEnd, TheRoadOfOneTapKeepsItsTimeline) {
    // A red passenger parks while the green bus is at the door; the third green one fills
    // the bus, which leaves and brings the red bus, and the parked passenger boards it.
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;  // past the first level's tutorial
    options.levelFile = folder.Write("level.json", LevelJson({{Red, Green, Green, Green}}, {Green, Red}));
    SimWorld world(options);
    world.Script("until interactive\ntap 0 0\nwait 1\ntap 1 0\nwait 0.5\ntap 2 0\nwait 0.5\n");
    ASSERT_EQ(world.Named("park").size(), 1u);
    ASSERT_EQ(world.Named("seat").size(), 2u);

    const auto& game = world.sim->game();
    Character* last = game.level->GetSlotByGridIndex({3, 1})->CharacterInTop();
    ASSERT_NE(last, nullptr);
    const float walk = glm::distance(last->node().position(), game.level->SlotsExit()[3]->GetWorldPosition()) /
                       last->moveSpeed;
    const int lastId = last->GetInstanceID();
    engine::Ref<Character> lastRef(last);

    world.sim->Tap(3, 0, 0);
    const Json tap = world.Named("tap").back();
    ASSERT_EQ(tap["outcome"], "walk");
    EXPECT_EQ(tap["route"], Json::parse("[[3,0]]"));
    // The walk takes its first step in the frame of the press.
    const double walkStart = tap["t"].get<double>() - world.dt;

    double satAt = -1;
    while (world.sim->Time() < walkStart + 3.0) {
        world.sim->Frame();
        if (satAt < 0 && lastRef && lastRef->node().parent() && lastRef->node().parent()->GetComponent<SlotBus>())
            satAt = world.sim->Time();
    }

    const double seatedAt = world.T("seat", [&](const Json& e) { return e["passenger"] == lastId; });
    ExpectWithinAFrame(seatedAt, walkStart + walk, world.dt, "the seat assignment at the exit");
    ExpectWithinAFrame(satAt, seatedAt + 0.5, world.dt, "sitting down");
    ExpectWithinAFrame(world.T("bus_leave"), seatedAt + 0.8, world.dt, "the full bus leaving");
    ExpectWithinAFrame(world.T("bus_arrive", [](const Json& e) { return e["bus"] == 1; }), seatedAt + 0.8 + 1.1,
                       world.dt, "the next bus at the door");
    const Json boarding = world.First("seat", [](const Json& e) { return e["cell"] == Json::parse("[0,0]"); });
    EXPECT_EQ(boarding["bus"], 1);
    ExpectWithinAFrame(boarding["t"].get<double>(), seatedAt + 1.4, world.dt, "the parked passenger boarding");
    EXPECT_EQ(world.T("win"), boarding["t"].get<double>());
}

TEST(EndToEnd, WinningTheFirstLevelOnAFreshStorePaysAndOpensTheNext) {
    SimWorld world;
    int levelWhenPopupShown = 0;
    world.onEvent = [&](const Json& event) {
        if (event["event"] == "popup" && event["state"] == "shown")
            levelWhenPopupShown = world.sim->store().GetInt("LEVEL", 1);
    };
    world.Script(ReadFile(sim_test::ContentFolder() / "Levels" / "1.solution"));
    world.sim->Wait(2.0);

    EXPECT_EQ(world.First("level_started")["level"], 1);
    EXPECT_EQ(world.First("win")["level"], 1);
    EXPECT_EQ(levelWhenPopupShown, 1);  // the next level is stored with its coins, as the reward is taken

    const double clickedAt = world.T("click", [](const Json& e) { return e["outcome"] == "clicked"; });
    const Json paid = world.First("wallet");
    EXPECT_EQ(paid["balance"], 100);
    ExpectWithinAFrame(paid["t"].get<double>(), clickedAt + 1.1, world.dt, "the payment");
    const Json completed = world.First("analytics", [](const Json& e) { return e["name"] == "level_completed"; });
    EXPECT_EQ(completed["level"], 2);
    EXPECT_EQ(completed["t"], paid["t"]);

    // The popup starts to fade 0.25 s after the payment; the next level starts 0.1 s
    // into the 0.4 s fade.
    const Json next = world.First("level_started", [](const Json& e) { return e["level"] == 2; });
    ExpectWithinAFrame(next["t"].get<double>(), paid["t"].get<double>() + 0.25 + 0.1, world.dt, "the next level");
    EXPECT_EQ(next["file"], "2.json");
    ExpectWithinAFrame(world.T("popup", [](const Json& e) { return e["state"] == "hidden"; }),
                       paid["t"].get<double>() + 0.25 + 0.4, world.dt, "the popup gone");
    EXPECT_EQ(world.sim->store().GetInt("LEVEL", 1), 2);
    EXPECT_EQ(world.sim->game().wallet->CurrentMoney(), 100.0f);
}

TEST(EndToEnd, TheFailedPopupIgnoresTapsWhileItFadesIn) {
    // Five red passengers and only green buses: the fifth parks in the last free slot.
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;
    options.levelFile = folder.Write("level.json", LevelJson({{Red, Red, Red, Red, Red}}, {Green, Green}));
    SimWorld world(options);
    world.Script("until interactive\ntap 0 0\nwait 0.5\ntap 1 0\nwait 0.5\ntap 2 0\nwait 0.5\ntap 3 0\nwait 0.5\n"
                 "tap 4 0\nuntil lose\n");
    EXPECT_EQ(world.Named("park").size(), 5u);
    ASSERT_TRUE(world.FramesUntil("popup")) << "the failed popup never appeared";
    EXPECT_EQ(world.Named("popup").back()["name"], "LevelFailedPopup");
    EXPECT_EQ(world.First("analytics", [](const Json& e) { return e["name"] == "level_failed"; })["level"], 2);

    world.sim->Click("FailedContinueButton");
    EXPECT_EQ(world.Named("click").back()["outcome"], "ignored");
    world.sim->Wait(0.3);
    EXPECT_EQ(world.Named("level_started").size(), 1u);

    world.sim->Click("FailedContinueButton");
    EXPECT_EQ(world.Named("click").back()["outcome"], "clicked");
    world.sim->Wait(0.6);
    ASSERT_EQ(world.Named("level_started").size(), 2u);
    EXPECT_EQ(world.Named("level_started").back()["level"], 2);
    EXPECT_EQ(world.Named("popup").back()["state"], "hidden");
    EXPECT_EQ(world.sim->game().level->Characters().size(), 5u);
}

TEST(EndToEnd, TheEndOfLevelPopupsOpenAFixedTimeAfterTheWinAndTheLoss) {
    // The win: the completed popup opens 1.5 s after the last passenger is given a seat.
    {
        sim_test::TempFolder folder;
        kerbside_sim::SimOptions options;
        options.level = 2;
        options.levelFile = folder.Write("level.json", LevelJson({{Green, Green, Green}}, {Green, Green}));
        SimWorld world(options);
        world.Script("until interactive\ntap 0 0\nwait 0.5\ntap 1 0\nwait 0.5\ntap 2 0\nuntil win\n");
        ASSERT_TRUE(world.FramesUntil("popup")) << "the completed popup never appeared";
        const Json popup = world.Named("popup").front();
        EXPECT_EQ(popup["name"], "LevelCompletedPopup");
        ExpectWithinAFrame(popup["t"].get<double>(), world.T("win") + 1.5, world.dt, "the completed popup");
    }
    // The loss: the failed popup opens 0.3 s after the passenger takes the last free slot.
    {
        sim_test::TempFolder folder;
        kerbside_sim::SimOptions options;
        options.level = 2;
        options.levelFile = folder.Write("level.json", LevelJson({{Red, Red, Red, Red, Red}}, {Green, Green}));
        SimWorld world(options);
        world.Script("until interactive\ntap 0 0\nwait 0.5\ntap 1 0\nwait 0.5\ntap 2 0\nwait 0.5\ntap 3 0\n"
                     "wait 0.5\ntap 4 0\nuntil lose\n");
        ASSERT_TRUE(world.FramesUntil("popup")) << "the failed popup never appeared";
        const Json popup = world.Named("popup").front();
        EXPECT_EQ(popup["name"], "LevelFailedPopup");
        ExpectWithinAFrame(popup["t"].get<double>(), world.T("lose") + 0.3, world.dt, "the failed popup");
    }
}

}  // namespace
