#pragma once
// The boss levels in the gameplay scene. BuildBossUI makes a root "BossCanvas" (over the
// progression's popups) holding the five popups, each hidden until the boss flow shows it:
//   "BossOfferPopup"      "BossReward" ("<sprite=0>+200"), "BossPlayButton", "BossNoThanksButton"
//   "BossWinPopup"        "BossWinReward", "BossWinContinueButton"
//   "BossLosePopup"       "BossLoseContinueButton", "BossLoseNoThanksButton"
//   "BossLoseTimePopup"   "BossExtraTimeButton" ("+15 Secs"), "BossLoseTimeNoThanksButton"
//   "BossLoseMovesPopup"  "BossExtraMovesButton" ("+5 MOVES"), "BossLoseMovesNoThanksButton"
// and on the HUD canvas "BossTimer" (under the moves label) and "BossCloseButton" (where
// the settings button is, which hides during a boss), both hidden. The boss mediator,
// its default configuration and the boss level controller go on "BossCanvas" too.
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"

namespace scene_content {

// The gameplay buttons hidden while a boss is played (null: none).
struct BossButtons {
    engine::Node* settings = nullptr;
    engine::Node* shop = nullptr;
    engine::Node* challenge = nullptr;
    engine::Node* restart = nullptr;
};

Game::Scripts::Boss::BossMediator& BuildBossUI(engine::Scene& scene, engine::Node& hud,
                                               Game::Scripts::Gameplay::LevelHost& host, const BossButtons& buttons);

}  // namespace scene_content
