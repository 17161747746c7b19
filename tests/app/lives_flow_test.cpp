// Lives, restarts and the multiplier offer through the simulator's driver: the real
// scene, real presses, simulated time.
#include <string>

#include <gtest/gtest.h>

#include "app/sim_world.hpp"
#include "game/host/level_host.hpp"
#include "game/host/played_level.hpp"

namespace {

using sim_test::Json;
using sim_test::LevelJson;
using sim_test::SimWorld;

// Colour numbers as the level JSON and the bus list take them. Reds never match the green buses of
// the losing levels, so each red tapped there has to park in a waiting slot.
constexpr int Green = 0;
constexpr int Red = 4;
// Five red passengers and only green buses: the fifth parks in the last free slot.
const char* kLoseScript = "until interactive\ntap 0 0\nwait 0.5\ntap 1 0\nwait 0.5\ntap 2 0\nwait 0.5\ntap 3 0\n"
                          "wait 0.5\ntap 4 0\nuntil lose\nwait 1\n";

// One popup gives separate events for showing and hiding, so a match on the name alone would also
// accept the popup going away.
bool Shown(const Json& event, const char* name) { return event["name"] == name && event["state"] == "shown"; }

TEST(LivesFlow, ALossAtTheLastLifeOpensTheMoreLivesPopupInsteadOfANewAttempt) {
    // Declared before the world and so destroyed after it: the level file in it has to outlive
    // every attempt the world builds.
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;
    // With a single life, one run of the losing script is enough to reach zero (1 - 1 = 0).
    options.lives = 1;
    options.levelFile = folder.Write("level.json", LevelJson({{Red, Red, Red, Red, Red}}, {Green, Green}));
    SimWorld world(options);
    world.Script(std::string(kLoseScript) + "click FailedContinueButton\nwait 1\nbuttons\n");

    EXPECT_EQ(world.First("lives")["lives"], 0);
    EXPECT_TRUE(world.First("popup", [](const Json& e) { return Shown(e, "MoreLivesPopup"); }).contains("name"));
    EXPECT_EQ(world.Named("level_started").size(), 1u);  // no new attempt
    // The lost board is cleared although no new attempt follows, so the popup stands over an empty
    // level.
    EXPECT_TRUE(world.sim->game().level->Characters().empty());
    // The popup covers the board and the bar: its own buttons only.
    EXPECT_EQ(world.Named("buttons").back()["names"],
              Json::parse(R"(["RewardedLifeButton","MoreLivesCloseButton"])"));

    world.Script("click RewardedLifeButton\nwait 1\n");
    EXPECT_EQ(world.Named("lives").back()["lives"], 1);
    // Events pile up over the whole run, across calls to Script, so this is the first attempt plus
    // the one that the rewarded life starts without a further click.
    EXPECT_EQ(world.Named("level_started").size(), 2u);
    EXPECT_EQ(world.Named("popup").back()["name"], "MoreLivesPopup");
    EXPECT_EQ(world.Named("popup").back()["state"], "hidden");
    EXPECT_EQ(world.sim->game().level->Characters().size(), 5u);
}

TEST(LivesFlow, ARestartIsFreeUntilAPassengerMovesAndThenCostsALife) {
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 2;
    options.levelFile = folder.Write("level.json", LevelJson({{Red, Red, Red, Red, Red}}, {Green, Green}));
    SimWorld world(options);
    world.Script("until interactive\nclick RestartButton\nuntil interactive\n");
    // A free restart must report no life event at all, not merely one with an unchanged count.
    EXPECT_TRUE(world.Named("lives").empty());
    EXPECT_EQ(world.Named("level_started").size(), 2u);

    // The tap is what makes this restart different from the one above: the passenger has left its
    // cell, so the attempt counts as used.
    world.Script("tap 0 0\nwait 0.2\nclick RestartButton\nuntil interactive\n");
    ASSERT_EQ(world.Named("lives").size(), 1u);
    // The count starts at its default here. The free restart leaves it at 5 and the second one
    // takes one, 5 - 1 = 4.
    EXPECT_EQ(world.Named("lives")[0]["lives"], 4);
    EXPECT_EQ(world.Named("level_started").size(), 3u);
    EXPECT_EQ(world.sim->game().level->Characters().size(), 5u);
}

TEST(LivesFlow, FromTheConfiguredLevelTheWheelMultipliesTheReward) {
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    options.level = 15;
    options.levelFile = folder.Write("level.json", LevelJson({{Green, Green, Green}}, {Green}));
    SimWorld world(options);
    // Three greens fill the only bus, which wins the level. The buttons are listed before either
    // click, because the first click already settles the reward and the second must find nothing
    // left to take.
    world.Script("until interactive\ntap 0 0\ntap 1 0\ntap 2 0\nuntil win\nwait 2.5\nbuttons\n"
                 "click MultiplierRewardButton\nclick BaseRewardButton\nwait 2\n");

    EXPECT_EQ(world.Named("buttons")[0]["names"], Json::parse(R"(["BaseRewardButton","MultiplierRewardButton"])"));
    const auto clicks = world.Named("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["outcome"], "clicked");
    EXPECT_EQ(clicks[1]["outcome"], "ignored");  // one reward per popup

    const std::string multiplier = world.sim->scene().Find("txtValueMultiplier", true)->GetComponent<engine::Label>()->text;
    ASSERT_EQ(multiplier.size(), 2u);
    // The wheel's result is not fixed, so it is read from the label: one leading character, then
    // one digit. A label ending in '3' gives '3' - '0' = 3, and the wallet must then hold 100 * 3
    // = 300.
    const int m = multiplier[1] - '0';
    EXPECT_TRUE(m == 2 || m == 3 || m == 5) << multiplier;
    // A single wallet event shows that the multiplied sum is paid in one go, not as a base reward
    // with a bonus after it.
    ASSERT_EQ(world.Named("wallet").size(), 1u);
    EXPECT_EQ(world.Named("wallet")[0]["balance"], 100 * m);
}


TEST(LivesFlow, BossAndChallengeLevelsCostALifeWhenLostOrAbandonedAfterAMove) {
    namespace Gameplay = Game::Scripts::Gameplay;
    kerbside_sim::SimOptions options;
    options.level = 2;
    SimWorld world(options);
    Gameplay::LevelHost& host = *world.sim->game().host;
    // Reads the count from the game itself rather than from the event log; the last check of the
    // test compares the two.
    const auto livesNow = [&] { return world.sim->game().lives->Lives(); };
    const auto entry = [](Gameplay::PlayedLevelKind kind) {
        Gameplay::PlayedLevel level;
        level.kind = kind;
        level.levelFile = 3;
        return level;
    };
    world.Script("until interactive\n");

    host.Play(entry(Gameplay::PlayedLevelKind::Boss));
    world.Script("until interactive\n");
    // The boss level is lost without a single tap, so a loss costs a life whether or not a
    // passenger has moved: 5 becomes 4.
    host.Lose(Gameplay::GameElements::LevelFailReason::time_out);
    world.Script("until interactive\n");
    EXPECT_EQ(livesNow(), 4);

    // Abandoning a challenge before any move is free; after one it costs a life.
    host.Play(entry(Gameplay::PlayedLevelKind::Challenge));
    world.Script("until interactive\n");
    host.Abandon();
    world.Script("until interactive\n");
    EXPECT_EQ(livesNow(), 4);
    host.Play(entry(Gameplay::PlayedLevelKind::Challenge));
    world.Script("until interactive\n");
    // Needs a passenger at column 0, row 0 of level file 3 that is free to walk; if that level
    // changes so that it is blocked, no move is made and the count stays at 4.
    world.Script("tap 0 0\nwait 0.5\n");
    host.Abandon();
    world.Script("until interactive\n");
    EXPECT_EQ(livesNow(), 3);
    EXPECT_EQ(world.Named("lives").back()["lives"], 3);
}

}  // namespace
