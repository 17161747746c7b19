// The host of the level being played on the real scene: a level outside the progression
// with a move limit, its moves, its loss for lack of moves, playing on after extra moves,
// and a win that neither raises the stored level nor pays.
#include <optional>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "flow_world.hpp"
#include "game/host/level_host.hpp"

using flow_test::FlowWorld;
using flow_test::RowLevel;
using Game::Scripts::Gameplay::PlayedLevel;
using Game::Scripts::Gameplay::PlayedLevelKind;
using Game::Scripts::Gameplay::GameElements::LevelFailReason;

namespace {

constexpr int Green = 0;
constexpr int Red = 4;
constexpr int kChallengeFile = 9500;

std::string MovesText(const FlowWorld& world) {
    const engine::Label* label = world.game.host->movesLabel.Get();
    return label && label->node().activeInHierarchy() ? label->Text() : "";
}

}  // namespace

TEST(LevelHost, ALevelWithAMoveLimitIsLostForMovesPlaysOnWithExtraMovesAndWinsWithoutTheLevelReward) {
    FlowWorld world(RowLevel({Green, Green, Green}, {Green}));
    world.WriteLevelFile(kChallengeFile, RowLevel({Green, Green, Green, Red, Red, Red}, {Green, Red}));
    Game::Scripts::Gameplay::LevelHost& host = *world.game.host;
    world.WaitForInput();
    EXPECT_EQ(MovesText(world), "") << "an ordinary level has no move limit";

    std::optional<LevelFailReason> lost;
    int won = 0;
    int lostEvents = 0;
    host.OnLevelLost.Subscribe([&](const PlayedLevel&, LevelFailReason) { ++lostEvents; });
    PlayedLevel challenge;
    challenge.kind = PlayedLevelKind::Challenge;
    challenge.levelFile = kChallengeFile;
    challenge.moveLimit = 2;
    challenge.onLost = [&](LevelFailReason reason) { lost = reason; };
    challenge.onWon = [&] { ++won; };
    host.Play(challenge);
    world.Run(0.2);
    world.WaitForInput();
    ASSERT_EQ(world.game.level->Characters().size(), 6u);
    EXPECT_EQ(MovesText(world), "2 MOVES");

    world.Tap(0, 0);
    EXPECT_EQ(MovesText(world), "1 MOVES");
    // The last move leaves passengers on the board: lost for lack of moves, handed to
    // the level's own loss and not to the failed popup.
    world.Tap(1, 0);
    EXPECT_EQ(MovesText(world), "0 MOVES");
    EXPECT_FALSE(world.Interactable());
    ASSERT_TRUE(world.RunUntil([&] { return lost.has_value(); }, 1.0));
    EXPECT_EQ(*lost, LevelFailReason::out_of_moves);
    EXPECT_EQ(lostEvents, 1);
    EXPECT_FALSE(world.game.failedPopup->node().activeSelf());

    // Four more moves for the four passengers left: the move that leaves 0 empties the
    // board, so it is a win and no loss.
    host.Resume(4);
    EXPECT_EQ(MovesText(world), "4 MOVES");
    EXPECT_TRUE(world.Interactable());
    world.Tap(2, 0);
    ASSERT_TRUE(world.RunUntil([&] { return world.game.busesManager->BusInGame() &&
                                             world.game.busesManager->BusInGame()->ColorType() == ColorEnum::Red; }));
    for (int column = 3; column <= 5; ++column) {
        world.WaitForInput();
        world.Tap(column, 0);
    }
    EXPECT_EQ(MovesText(world), "0 MOVES");
    ASSERT_TRUE(world.RunUntil([&] { return won > 0; }, 4.0));
    EXPECT_EQ(lostEvents, 1);
    EXPECT_EQ(world.store.GetInt("LEVEL", 1), 2) << "a challenge win does not raise the stored level";
    EXPECT_EQ(world.game.wallet->CurrentMoney(), 0.0f);
    EXPECT_FALSE(world.game.completedPopup->node().activeSelf());

    host.PlayProgressionLevel();
    world.Run(0.2);
    EXPECT_EQ(host.Current().kind, PlayedLevelKind::Progression);
    EXPECT_EQ(world.game.level->Characters().size(), 3u);
    EXPECT_EQ(MovesText(world), "");
}

TEST(LevelHost, AMissingOrEmptyLevelFileIsNotPlayableAndTheLogNamesIt) {
    FlowWorld world(RowLevel({Green, Green, Green}, {Green}));
    world.WriteLevelFile(9001, R"({"gridX":3,"gridY":1,"cellMatrix":[],"busConfigs":[]})");
    world.WriteLevelFile(9002, RowLevel({Green, Green, Green}, {Green}));
    engine::LogCapture log;
    EXPECT_FALSE(world.game.host->IsPlayable(9000));
    EXPECT_FALSE(world.game.host->IsPlayable(9001));
    EXPECT_TRUE(world.game.host->IsPlayable(9002));
    EXPECT_EQ(log.Count("Level file Levels/9000.json is missing or holds no board with buses and passengers; "
                        "it is not played"),
              1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Levels/9001.json is missing or holds no board"), 1);
}
