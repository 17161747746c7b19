#pragma once
// The level progression's interface and services in the gameplay scene.
//
// BuildProgressionUI makes a root "ProgressionCanvas" (screen-space, drawn and hit over
// the other interface) holding:
//   "LevelLabel"                   the level label ("关卡12")
//   "LevelCompletedPopup"          hidden until a win
//     "BaseRewardButton"           collects the base reward ("100 <sprite=0>")
//     "MultiplierRewardButton"     the multiplier offer's button (shown with the offer)
//     "CircularBonus"              the multiplier wheel (shown with the offer)
//       "Arrow", "Slot_<i>"        its arrow pivot and five slots (x2 x3 x5 x3 x2)
//       "txtValueMultiplier"       the multiplier under the arrow ("X3")
//   "LevelFailedPopup"             hidden until a loss
//     "FailedContinueButton"       replays the level
//   "CoinCollect"                  the coin flight, over the popups
//     "CoinsFrom", "CoinsTo"       where coins are made and where they land
//   "Confetti"                     the win effect
// The coins land on "CoinsTo" at the top left; point CoinCollectUI::to at the coin
// counter to make them land on it.
#include <string>

#include "engine/look.hpp"
#include "engine/strings.hpp"
#include "engine/ui.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "library/progression/coin_collect_ui.hpp"
#include "library/progression/current_level_hud.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/progression/level_completed_popup_view.hpp"
#include "library/progression/level_failed_popup_view.hpp"
#include "library/services/ads_api.hpp"

namespace scene_content {

struct ProgressionUI {
    engine::Node& root;
    Tallowin::Library::LevelBasedGameplay::View::CurrentLevelHUD& levelHUD;
    Tallowin::Library::LevelBasedGameplay::View::LevelCompletedPopupView& completedPopup;
    Tallowin::Library::LevelBasedGameplay::View::LevelFailedPopupView& failedPopup;
    Tallowin::Library::LevelBasedGameplay::View::CoinCollectUI& coinCollect;
    engine::Effect& confetti;
};

ProgressionUI BuildProgressionUI(engine::Scene& scene);

// A popup covering the screen, dimming and blocking what lies under it, with a group
// fader: a card in the middle, `cardHeight` tall (canvas units), with `title` across its
// top. Hidden by its owner.
inline constexpr float kPopupCardHeight = 560.0f;
engine::Node& BuildPopupFrame(engine::Scene& scene, engine::Node& canvas, const std::string& name,
                              const engine::LocalText& title, float cardHeight = kPopupCardHeight);
// A popup's wide button at `position` from its parent's middle; `label` receives its
// (empty) text label.
engine::Button& BuildButton(engine::Scene& scene, engine::Node& parent, const std::string& name,
                            const engine::Vec2& position, const engine::Color& colour, engine::Label*& label);

// Adds the reward calculator, the completion flow, the progression service and then the
// progression storage to `services` (the two services register as they are added) and
// wires them to the interface and to the rewarded-video service.
Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI& AddProgressionServices(
    engine::Node& services, const ProgressionUI& ui, Tallowin::Library::Ads::AdsAPI& ads);

}  // namespace scene_content
