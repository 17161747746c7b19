// Challenges end to end: the real scene in the simulator, from the challenges button on
// the HUD through the list, the level played by the host with its moves, to the result.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_world.hpp"

namespace {

using sim_test::Json;
using sim_test::SimWorld;

// Binary mode keeps line ends as they are in the file, which matters to the test that searches the
// script for a line with its "\n". A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed script that unlocks, plays and wins challenge 0.
std::string ChallengeZeroScript() {
    return ReadFile(sim_test::ContentFolder().parent_path() / "tools" / "sim" / "challenge0.script");
}

// dump() gives the JSON form, so the number 100 becomes "100", while a string would keep its
// quotes.
std::vector<std::string> Texts(const std::vector<Json>& events, const char* field) {
    std::vector<std::string> texts;
    for (const Json& event : events) texts.push_back(event[field].dump());
    return texts;
}

// Callers pass 50 coins, exactly the price of unlocking challenge 0, so the balance drops to 0
// before any reward.
kerbside_sim::SimOptions AtLevelTenWithCoins(float coins) {
    kerbside_sim::SimOptions options;
    options.level = 10;
    options.coins = coins;
    return options;
}

TEST(ChallengesEndToEnd, TheScriptUnlocksPlaysAndFinishesChallengeZeroAndAReplayPaysNothing) {
    SimWorld world(AtLevelTenWithCoins(50.0f));
    const std::string script = ChallengeZeroScript();
    // An unreadable script comes back empty and would play nothing, so the test stops here with a
    // clear cause.
    ASSERT_FALSE(script.empty());
    world.Script(script);

    const Json open = world.First("click", [](const Json& e) { return e["name"] == "ChallengesButton"; });
    EXPECT_EQ(open["outcome"], "clicked");
    EXPECT_GE(world.T("popup", [](const Json& e) { return e["name"] == "ChallengesPopup"; }), 0.0);

    std::vector<std::string> states;
    for (const Json& event : world.Named("challenge"))
        states.push_back(event["state"].get<std::string>() + " " + event["best"].dump());
    // A best of -1 means not finished yet. The win shows as two events: first the state turns to
    // repeat, then the best result is recorded.
    EXPECT_EQ(states, (std::vector<std::string>{"unlocked -1", "repeat -1", "repeat 13"}));

    const std::vector<Json> moves = world.Named("moves");
    // One event per move, counting down from 39 to 13: 39 - 13 + 1 = 27. The 13 moves left at the
    // end are also the best result above.
    ASSERT_EQ(moves.size(), 27u);
    EXPECT_EQ(moves.front()["left"], 39);
    EXPECT_EQ(moves.back()["left"], 13);
    EXPECT_EQ(moves.front()["kind"], "challenge");
    // Unlocking takes 50 - 50 = 0, then the reward brings 0 + 100 = 100.
    EXPECT_EQ(Texts(world.Named("wallet"), "balance"), (std::vector<std::string>{"0", "100"}));

    // Back on the ordinary level it came from, with the list over it until closed.
    const Json end = world.Named("end").back();
    EXPECT_EQ(end["level"], 10);
    EXPECT_EQ(end["coins"], 100);
    EXPECT_EQ(world.Named("popup").back()["name"], "ChallengesPopup");
    EXPECT_EQ(world.Named("popup").back()["state"], "hidden");

    // The replay records its best again and pays nothing.
    std::string replay = script;
    // The challenge is already unlocked in this world, so the unlock click is cut out and the play
    // button is swapped for the replay button. Both names must occur in the script as written
    // here: replace throws out_of_range when find gives npos.
    replay.replace(replay.find("click Challenge0UnlockButton\n"), std::string("click Challenge0UnlockButton\n").size(), "");
    replay.replace(replay.find("Challenge0PlayButton"), std::string("Challenge0PlayButton").size(), "Challenge0ReplayButton");
    // The world goes on with its coins and its unlocked challenge; only the recorded events are
    // dropped, so the counts below cover the replay alone.
    world.events.clear();
    world.Script(replay);
    // Two events instead of three, as there is no unlocking this time.
    ASSERT_EQ(world.Named("challenge").size(), 2u);
    EXPECT_EQ(world.Named("challenge").back()["best"], 13);
    EXPECT_TRUE(world.Named("wallet").empty());
    EXPECT_EQ(world.Named("end").back()["coins"], 100);
}

TEST(ChallengesEndToEnd, OutOfMovesTheExtraMovesAreOfferedOnceThenTheListOpensOverTheOrdinaryLevel) {
    sim_test::TempFolder folder;
    const auto remote = folder.path() / "remote.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // world reads it. Three moves make the attempt run out quickly, and MinLevel 10 matches the
    // level the options start at.
    std::ofstream(remote) << R"({"CHALLENGES_CONFIG": {"Challenges": [{"LevelID": 100, "MinLevel": 10, "Moves": 3,)"
                          << R"( "Cost": {"Coins": 50}, "Reward": {"Coins": 100}}]}, "NO_THANKS_DELAY": 1})";
    kerbside_sim::SimOptions options = AtLevelTenWithCoins(50.0f);
    options.remoteConfig = remote;
    SimWorld world(options);
    // Three taps use up the moves, the extra moves are taken, and five more taps use those up too.
    // Each listing of the buttons comes after a wait longer than the NO_THANKS_DELAY of 1.
    world.Script(R"(until interactive
click ChallengesButton
wait 0.3
click Challenge0UnlockButton
click Challenge0PlayButton
until interactive
tap 1 0
wait 0.8
tap 0 0
wait 0.8
tap 0 1
wait 1.5
buttons
click ChallengeExtraMovesButton
until interactive
tap 0 3
wait 1.2
tap 1 2
wait 1.2
tap 1 4
wait 1.5
tap 3 4
wait 3.4
tap 5 1
wait 1.5
buttons
click ChallengeNoThanksButton
wait 1
)");
    const std::vector<Json> buttons = world.Named("buttons");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]["names"], Json::parse(R"(["ChallengeExtraMovesButton","ChallengeNoThanksButton"])"));
    // The second time the moves run out, the extra moves are no longer on offer.
    EXPECT_EQ(buttons[1]["names"], Json::parse(R"(["ChallengeNoThanksButton"])"));

    std::vector<int> left;
    for (const Json& event : world.Named("moves")) left.push_back(event["left"].get<int>());
    // From 3 moves the taps leave 2, 1, 0; the five extra ones then leave 4 down to 0. Adding them
    // records no event of its own, so no 5 appears.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 4, 3, 2, 1, 0}));
    EXPECT_EQ(world.Named("lose").size(), 2u);

    // The list opens again, the ordinary level 10 comes back, the challenge was never finished.
    const Json lastPopup = world.Named("popup").back();
    EXPECT_EQ(world.Named("level_started").back()["level"], 10);
    EXPECT_EQ(world.Named("challenge").back()["best"], -1);
    const auto shownList = world.Named("popup");
    // The failed popup's own event comes last, after the list has opened, so the list is the entry
    // before it.
    EXPECT_EQ(shownList[shownList.size() - 2]["name"], "ChallengesPopup");
    EXPECT_EQ(shownList[shownList.size() - 2]["state"], "shown");
    EXPECT_EQ(lastPopup["name"], "ChallengeFailedPopup");
}

}  // namespace
