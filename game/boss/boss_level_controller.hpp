#pragma once
// Plays the bosses through the host of the level being played. When an ordinary level
// at or past the next boss level is won, the boss offer follows its completed popup
// (a boss whose level file cannot be played is not offered; the log names the file).
// Play starts the boss level with its moves and its clock; "no thanks", a win or a loss
// returns to the ordinary level, and the next boss level moves on by
// showAgainEveryXLevels. A won boss pays its reward once and moves on to the next entry.
//
// Losing a boss: out of time, the time-out popup offers 15 more seconds; out of moves,
// the moves popup offers 5 more moves. Each offer is granted at once (no video) and
// taken at most once per attempt; declining it, or a full row of waiting slots, shows
// the plain boss lose popup, which returns to the ordinary level.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "game/boss/boss_config.hpp"
#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"
#include "play/level_fail_reason.hpp"

namespace Game::Scripts::Boss {

class BossLevelController final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<BossMediator> bossMediator;
    engine::Ref<Gameplay::LevelHost> host;

    void Start() override;

    // After an ordinary win's completed popup: shows the boss offer when one is due;
    // true when it did.
    bool OfferAfterWin();

private:
    void PlayBoss(const BossValues& entry);
    void HandleWon();
    void HandleLost(Gameplay::GameElements::LevelFailReason reason);
    void ShowPlainLose();
    void ReturnToOrdinaryLevel();
    bool PlayingBoss() const;
    int StoredLevel() const;

    int offeredAfterLevel_ = 0;  // the won level the offer followed
    bool extraTimeTaken_ = false;
    bool extraMovesTaken_ = false;
};

}  // namespace Game::Scripts::Boss
