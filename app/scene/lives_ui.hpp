#pragma once
// The lives in the gameplay scene.
//
// BuildLivesUI makes:
//   "InternalClock"            at the root: the one-second clock of the persistent timers
//   "LivesCounter"             under the HUD canvas, below the coin counter: a button that
//                              opens the more-lives popup, showing a heart with the count
//     "LivesAmount", "LivesTimer"  the count, and the countdown or "FULL"
//   "RestartButton"            under the HUD canvas, right of the lives counter
//   "LivesCanvas"              a screen canvas over the HUD, under the progression popups
//     "MoreLivesPopup"         the popup's holder; "MoreLivesPanel" under it is the popup
//       "AddMoreButton"        fills the missing lives for coins ("AddMorePrice" shows it)
//       "RewardedLifeButton"   one life, once an attempt
//       "MoreLivesCloseButton"
//   "Lives"                    at the root: the controller, its timer and the mediator
// The lives timer's stamp lives under kLivesTimerName.
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/lives/life_controller.hpp"
#include "game/lives/lives_mediator.hpp"
#include "game/lives/more_lives_popup.hpp"
#include "library/services/ads_api.hpp"

namespace scene_content {

// Dotted like no other key of the store, so nothing else can write the lives' stamp.
inline constexpr const char* kLivesTimerName = "LifeSystem.LivesTimer";

struct LivesUI {
    Game::Scripts::LifeSystem::LifeController& controller;
    Game::Scripts::LifeSystem::MoreLivesPopup& popup;
    Game::Scripts::LifeSystem::LivesMediator& mediator;
    engine::Button& restartButton;
};

// Builds the lives under `hudCanvas` and at the root, and binds their buttons.
LivesUI BuildLivesUI(engine::Scene& scene, engine::Node& hudCanvas, Tallowin::Library::Ads::AdsAPI& ads);

}  // namespace scene_content
