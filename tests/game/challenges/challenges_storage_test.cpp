/*
 * Checks how challenge progress is kept as text, and where the list of challenges comes from. A
 * record is LevelID, state and best, with bars between records; states run 0 not reached, 1
 * locked, 2 unlocked, 3 repeat, and a best of -1 means no finish. The storage tests write raw text
 * to a memory store of their own, call the storage, and compare the text or the loaded states. The
 * gateway test works on process-wide remote configuration instead, so it resets that and sets the
 * source again for each new text.
 */
#include "game/challenges/model/challenges_storage.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/remote_config_source.hpp"
#include "game/challenges/model/challenges_config.hpp"
#include "game/challenges/model/challenges_config_gateway.hpp"
#include "library/services/remote_config_api.hpp"

namespace {

using namespace Game::Scripts::Challenges::Model;
using State = ChallengeLevelStateEnum;

// Written out as a literal, so a changed key in the storage makes these tests fail instead of
// being followed silently.
constexpr const char* kKey = "CHALLENGE_LEVELS";

struct StorageTest : ::testing::Test {
    engine::MemoryKeyValueStore store;
    // Built on `store`, so it must be declared after it.
    ChallengesStorage storage{store};

    // The fallback text tells a key that was never written from one that holds an empty text.
    std::string Stored() const { return store.GetString(kKey, "(absent)"); }
};

TEST(ChallengesConfig, TheBuiltInNineAreLevels100To108OnTheNormalTab) {
    const ChallengesConfig config = DefaultChallengesConfig();
    ASSERT_EQ(config.Challenges.size(), 9u);
    // A table, because the rewards follow no single step: the first rise is 200 and the others are
    // 100. Costs do, 50 + 100 * i, from 50 to 850.
    const int rewards[] = {100, 300, 400, 500, 600, 700, 800, 900, 1000};
    for (int i = 0; i < 9; ++i) {
        const ChallengeConfig& challenge = config.Challenges[static_cast<std::size_t>(i)];
        EXPECT_EQ(challenge.LevelID, 100 + i);
        EXPECT_EQ(challenge.MinLevel, 10 * (i + 1));
        EXPECT_EQ(challenge.Cost.Coins, 50 + 100 * i);
        EXPECT_EQ(challenge.Reward.Coins, rewards[i]);
        EXPECT_EQ(challenge.Moves, 40);
        EXPECT_EQ(challenge.Tab, 0);
        EXPECT_FALSE(challenge.Cost.RewardedVideo);
    }
}

TEST(ChallengesConfigGateway, ServesTheRemoteRecordOnceReadAndTheDefaultOtherwise) {
    using Tallowin::Library::Config::RemoteConfigAPI;
    engine::MemoryRemoteConfigSource remote;
    RemoteConfigAPI::ResetForTests();
    RemoteConfigAPI::SetSource(&remote);

    const auto fallback = ChallengesConfigGateway::Config();
    EXPECT_EQ(*fallback, DefaultChallengesConfig());
    // Compares the pointers, not the contents: repeated calls must hand out the same object.
    EXPECT_EQ(ChallengesConfigGateway::Config(), fallback);

    // Missing members keep their defaults.
    remote.Set("CHALLENGES_CONFIG", R"({"Challenges": [{"LevelID": 7, "Cost": {"Coins": 5}, "Tab": 1}]})");
    // The fallback was already served, so the configuration is reset to have the new text read.
    // The reset is followed by setting the source again.
    RemoteConfigAPI::ResetForTests();
    RemoteConfigAPI::SetSource(&remote);
    const auto remoteConfig = ChallengesConfigGateway::Config();
    ASSERT_EQ(remoteConfig->Challenges.size(), 1u);
    // Starts from the defaults of a single ChallengeConfig, not from an entry of the built-in
    // nine, because those are what missing members take.
    ChallengeConfig expected;
    expected.LevelID = 7;
    expected.Cost.Coins = 5;
    expected.Tab = 1;
    EXPECT_EQ(remoteConfig->Challenges[0], expected);
    EXPECT_EQ(ChallengesConfigGateway::Config(), remoteConfig);

    // A value of the wrong type is logged and the nine are played.
    remote.Set("CHALLENGES_CONFIG", R"({"Challenges": [{"LevelID": "seven"}]})");
    RemoteConfigAPI::ResetForTests();
    RemoteConfigAPI::SetSource(&remote);
    engine::LogCapture log;
    EXPECT_EQ(*ChallengesConfigGateway::Config(), DefaultChallengesConfig());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "CHALLENGES_CONFIG"), 1);
    // The source is a local of this test, so the static configuration must not keep its address
    // after the test ends.
    RemoteConfigAPI::ResetForTests();
}

TEST_F(StorageTest, TheStoredTextReadsBackUnchanged) {
    store.SetString(kKey, "100,3,12|101,2,-1|102,1,-1");
    const std::vector<ChallengeLevelState> states = storage.Load();
    EXPECT_EQ(states, (std::vector<ChallengeLevelState>{
                          {100, State::repeat, 12}, {101, State::unlocked, -1}, {102, State::locked, -1}}));
    storage.Save(states);
    EXPECT_EQ(Stored(), "100,3,12|101,2,-1|102,1,-1");

    // Best is written for repeat states only; no states give the empty text.
    storage.Save({{100, State::repeat, 7}, {101, State::unlocked, 7}});
    EXPECT_EQ(Stored(), "100,3,7|101,2,-1");
    storage.Save({});
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(storage.Load().empty());
}

TEST_F(StorageTest, InitializeFollowsTheConfigurationAndReachedLevelsLockChallenges) {
    store.SetString(kKey, "101,2,-1");
    ChallengesConfig config = DefaultChallengesConfig();
    // At level 25, challenge 100 (MinLevel 10) has no record and becomes locked, 101 keeps its
    // stored unlock, and 102 (MinLevel 30) and those after it are written as not reached.
    storage.Initialize(config, 25);
    EXPECT_EQ(Stored(), "100,1,-1|101,2,-1|102,0,-1|103,0,-1|104,0,-1|105,0,-1|106,0,-1|107,0,-1|108,0,-1");
    EXPECT_TRUE(storage.HasLocked());

    // Level 30 equals the MinLevel of 102, so reaching a level includes the level itself. Only
    // that record changes.
    storage.NotifyBaseLevelFinished(30);
    EXPECT_EQ(Stored(), "100,1,-1|101,2,-1|102,1,-1|103,0,-1|104,0,-1|105,0,-1|106,0,-1|107,0,-1|108,0,-1");

    // A challenge that left the configuration is dropped; a moved one keeps its state.
    config.Challenges.erase(config.Challenges.begin() + 4);
    // Position 4, LevelID 104, is gone and the first two have changed places. The text must follow
    // the new order, with each state found by its LevelID and not by its position.
    std::swap(config.Challenges[0], config.Challenges[1]);
    storage.Initialize(config, 30);
    EXPECT_EQ(Stored(), "101,2,-1|100,1,-1|102,1,-1|103,0,-1|105,0,-1|106,0,-1|107,0,-1|108,0,-1");
}

TEST_F(StorageTest, DamagedRecordsReadAsAbsentWithOneErrorAndInitializeWritesASoundText) {
    struct Case {
        const char* stored;
        const char* afterInitialize;  // with challenges 100 and 101 at level 25
    };
    // Damage costs only the record it is in: in the third case 100 keeps its best of 12 while 101
    // starts again. A missing field, an extra field, a value that is not a number and a trailing
    // bar all count as damage. Lost records come back as locked, since level 25 is past both
    // MinLevels, 10 and 20.
    const Case cases[] = {
        {"garbage", "100,1,-1|101,1,-1"},
        {"100,3", "100,1,-1|101,1,-1"},
        {"100,3,12|101,2,x", "100,3,12|101,1,-1"},
        {"100,3,12|", "100,3,12|101,1,-1"},
        {"100,3,12,4|101,2,-1", "100,1,-1|101,2,-1"},
        {"100,9,-1|101,2,-1", "100,0,-1|101,2,-1"},  // an unknown state value reads as not reached
    };
    ChallengesConfig config;
    config.Challenges = {DefaultChallengesConfig().Challenges[0], DefaultChallengesConfig().Challenges[1]};
    config.Challenges[1].MinLevel = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString(kKey, c.stored);
        // Cleared for each case, so a copy left by the case before cannot satisfy the check below.
        store.SetString(ChallengesStorage::kDamagedCopyKey, "");
        engine::LogCapture log;
        storage.Initialize(config, 25);
        EXPECT_EQ(Stored(), c.afterInitialize);
        // The unknown state 9 still has three numeric fields, so it is no damage: no error is
        // logged and no copy is kept.
        const bool damaged = std::string(c.stored) != "100,9,-1|101,2,-1";
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, kKey), damaged ? 1 : 0);
        // Initialize writes over the record, so the whole damaged text has to survive under the
        // second key.
        EXPECT_EQ(store.GetString(ChallengesStorage::kDamagedCopyKey, ""), damaged ? c.stored : "");
    }
}

TEST_F(StorageTest, StartsFinishesAndFailuresKeepTheBestFinish) {
    store.SetString(kKey, "100,2,-1|101,1,-1|102,0,-1");
    // Only a challenge that was paid for can be started or unlocked from locked.
    EXPECT_FALSE(storage.NotifyStarted(1));
    EXPECT_FALSE(storage.NotifyStarted(2));
    // Unlocking needs the locked state: position 0 is unlocked already and position 2 is not
    // reached, so both are refused.
    EXPECT_FALSE(storage.NotifyUnlocked(0));
    EXPECT_FALSE(storage.NotifyUnlocked(2));

    EXPECT_TRUE(storage.NotifyStarted(0));
    EXPECT_EQ(storage.Load()[0], (ChallengeLevelState{100, State::repeat, -1}));
    storage.NotifyFailed(0);
    EXPECT_EQ(storage.Load()[0], (ChallengeLevelState{100, State::repeat, -1}));

    // A finish with no move to spare is a finish, and survives a replay and a loss.
    EXPECT_TRUE(storage.NotifyFinished(0, 0));
    EXPECT_EQ(Stored().substr(0, 8), "100,3,0|");
    EXPECT_TRUE(storage.NotifyStarted(0));
    storage.NotifyFailed(0);
    EXPECT_EQ(storage.Load()[0].Best, 0);

    // False, because the finish with 0 moves left was already the first one. The best still rises
    // from 0 to 7, and the 4 that follows does not lower it.
    EXPECT_FALSE(storage.NotifyFinished(0, 7));
    EXPECT_FALSE(storage.NotifyFinished(0, 4));
    EXPECT_EQ(storage.Load()[0].Best, 7);
}

TEST_F(StorageTest, PositionsOutsideTheStoredListAreLoggedAndChangeNothing) {
    store.SetString(kKey, "100,1,-1");
    engine::LogCapture log;
    // One record is stored, so 0 is the only valid position. The four calls try 3, -1, 1 (just
    // past the end) and 9, and each logs one error.
    EXPECT_FALSE(storage.NotifyUnlocked(3));
    EXPECT_FALSE(storage.NotifyStarted(-1));
    EXPECT_FALSE(storage.NotifyFinished(1, 5));
    storage.NotifyFailed(9);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no stored challenge at position"), 4);
    EXPECT_EQ(Stored(), "100,1,-1");

    // Before any Initialize there is no configuration to reach levels with.
    storage.NotifyBaseLevelFinished(100);
    EXPECT_EQ(Stored(), "100,1,-1");
}

}  // namespace
