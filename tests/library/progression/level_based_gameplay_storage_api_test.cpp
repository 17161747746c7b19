/*
 * Checks how the level number and the challenge states are kept in a key-value store. The level is
 * an integer; the challenge states are one text, with entries separated by bars and each holding a
 * state number and, for a finished level, a comma and its best value. Tests compare the API's
 * answers with what the store holds, in both directions. Unusable values read as level 1 or as no
 * states, with an error logged.
 */
#include "library/progression/level_based_gameplay_storage_api.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"

namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::LevelBasedGameplay::ChallengeLevelState;
using Tallowin::Library::LevelBasedGameplay::ChallengeLevelStateEnum;
using Tallowin::Library::LevelBasedGameplay::ILevelBasedGameplayStorageAPI;
using Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayStorageAPI;

// In the stored text these three states are written as 0, 1 and 2, in this order.
constexpr auto Locked = ChallengeLevelStateEnum::locked;
constexpr auto Unlocked = ChallengeLevelStateEnum::unlocked;
constexpr auto Finished = ChallengeLevelStateEnum::finished;

class ProgressionStorageTest : public ::testing::Test {
protected:
    ProgressionStorageTest() {
        // The locator is shared by the whole process. It is cleared before the components are
        // added, since clearing it later would remove them again.
        ServiceLocator::ResetForTests();
        auto& node = scene.CreateNode("services");
        node.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        progression = &node.AddComponent<LevelBasedGameplayStorageAPI>();
    }
    ~ProgressionStorageTest() override { ServiceLocator::ResetForTests(); }

    // Declared before the scene so that it outlives the storage component that works on it.
    engine::MemoryKeyValueStore store;
    engine::Scene scene;
    LevelBasedGameplayStorageAPI* progression = nullptr;
};

TEST_F(ProgressionStorageTest, TheLevelStartsAtOneAndIsTheStoresLevel) {
    // Fetched through the locator and the interface, which shows that adding the component was
    // enough to register it.
    ILevelBasedGameplayStorageAPI& storage = ServiceLocator::Get<ILevelBasedGameplayStorageAPI>();
    EXPECT_EQ(storage.Level(), 1);
    storage.SetLevel(5);
    EXPECT_EQ(storage.Level(), 5);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 5);  // what the direct readers of the store see
    // Writes past the API; the next read returns 9, so the API keeps no stale copy of the level.
    store.SetInt("LEVEL", 9);
    EXPECT_EQ(storage.Level(), 9);
}

// A level below the first reads as level 1 with one error, however often it is read, and
// the next win stores level 2 over it.
TEST_F(ProgressionStorageTest, AStoredLevelBelowOneReadsAsOneAndIsRewrittenOnTheNextChange) {
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit in an int before the minus sign is applied.
    for (const int stored : {0, -5, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        // Each value meets a new storage object, so an error already reported for an earlier value
        // cannot affect the count.
        ServiceLocator::ResetForTests();
        engine::Scene fresh;
        fresh.CreateNode("services").AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        auto& storage = fresh.CreateNode("progression").AddComponent<LevelBasedGameplayStorageAPI>();
        store.SetInt("LEVEL", stored);
        engine::LogCapture log;
        EXPECT_EQ(storage.Level(), 1);
        EXPECT_EQ(storage.Level(), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"LEVEL\""), 1);
        // The sum starts from the corrected level: for a stored -5 it is 1 + 1 = 2, not -4.
        storage.SetLevel(storage.Level() + 1);
        EXPECT_EQ(store.GetInt("LEVEL", 1), 2);
    }
}

TEST_F(ProgressionStorageTest, ChallengeStatesWriteAndReadTheirText) {
    const std::vector<ChallengeLevelState> states = {{Locked, 0}, {Unlocked, 0}, {Finished, 57}};
    progression->SetChallengeLevelStates(states);
    // The best value is written only for the finished level: 0, then 1, then 2 with its 57.
    EXPECT_EQ(store.GetString("CHALLENGE_LEVELS", ""), "0|1|2,57");
    EXPECT_EQ(progression->ChallengeLevelStates(), states);

    progression->SetChallengeLevelStates({});
    EXPECT_EQ(store.GetString("CHALLENGE_LEVELS", "absent"), "");
    EXPECT_TRUE(progression->ChallengeLevelStates().empty());
}

TEST_F(ProgressionStorageTest, ReadingFollowsTheFirstNumbers) {
    struct Case {
        const char* text;
        std::vector<ChallengeLevelState> states;
    };
    // In the last text the first entry gives state 2 and best 9, and its third number is ignored.
    // The second entry shows that spaces around the numbers do no harm, giving best 10.
    const std::vector<Case> cases = {
        {"1", {{Unlocked, 0}}},
        {"7|-1", {{Locked, 0}, {Locked, 0}}},     // any other number is locked
        {"1,40|0,3", {{Unlocked, 0}, {Locked, 0}}},  // Best only counts when finished
        {"2,9,1| 2 , 10 ", {{Finished, 9}, {Finished, 10}}},
    };
    for (const auto& c : cases) {
        store.SetString("CHALLENGE_LEVELS", c.text);
        EXPECT_EQ(progression->ChallengeLevelStates(), c.states) << c.text;
    }
    store.SetString("CHALLENGE_LEVELS", "");
    EXPECT_TRUE(progression->ChallengeLevelStates().empty());
}

TEST_F(ProgressionStorageTest, AMalformedTextReadsAsNoStatesWithOneErrorAndStaysStored) {
    // One bad entry discards the whole list: "0||1" has two readable entries and still gives none.
    // A lone "2" is malformed because a finished level needs its best value.
    for (const char* text : {"x", "1|", "0||1", "2", "2,best", "1|2,"}) {
        store.SetString("CHALLENGE_LEVELS", text);
        engine::LogCapture log;
        EXPECT_TRUE(progression->ChallengeLevelStates().empty()) << text;
        // Counts lines of all levels, so the error may not be accompanied by other messages.
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"CHALLENGE_LEVELS\""), 1) << text;
        EXPECT_EQ(store.GetString("CHALLENGE_LEVELS", ""), text);
    }
}

}  // namespace
