#pragma once
// The challenges in the gameplay scene.
//
// On the HUD canvas, at the bottom left:
//   "ChallengesButton"            opens the challenge list; its badge "ChallengesBadge"
//                                 shows while a challenge can be unlocked
//   "StopChallengeButton"         gives the challenge being played up (in the same place)
// A root "ChallengesCanvas" (over the HUD, under the progression popups) holding:
//   "ChallengesPopup"             the list, hidden until opened
//     "ChallengesNormalTab", "ChallengesHardTab", "ChallengesCloseButton"
//     "ChallengeSlot{i}"          nine slots, i from 0 in display order; the state views
//                                 "ChallengeNotReached", "ChallengeLocked", "ChallengeUnlocked",
//                                 "ChallengeRepeat", "ChallengeRetry", "ChallengeUnavailable"
//                                 with the buttons "Challenge{i}UnlockButton",
//                                 "Challenge{i}PlayButton", "Challenge{i}ReplayButton",
//                                 "Challenge{i}RetryButton"
//     "HardChallengesProgress"    the progress towards the hard tab
//   "ChallengeCompletedPopup"     a tap anywhere ("ChallengeCompletedButton") collects
//   "ChallengeFailedPopup"        "ChallengeExtraMovesButton" and "ChallengeNoThanksButton"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "game/challenges/controller/challenges_mediator.hpp"

namespace scene_content {

inline constexpr int kChallengeSlots = 9;

// Builds the buttons under `hud` and the list and popups on their own canvas, and the
// mediator wired to them (on the "Challenges" node).
Game::Scripts::Challenges::Controller::ChallengesMediator& BuildChallengesUI(engine::Scene& scene, engine::Node& hud);

}  // namespace scene_content
