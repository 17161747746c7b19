#pragma once
// The first-sight explanation card: under the bus line, a picture of the thing on the left
// and its sentence on the right; it takes no tap.
#include "engine/scene.hpp"
#include "play/explanation_cards.hpp"

namespace scene_content {

// Builds the card, hidden, on a canvas of its own over the HUD and under the popups.
ExplanationCards& BuildExplanationCards(engine::Scene& scene, GameplayManager& manager, Level& level,
                                        SlotsManager& slots);

}  // namespace scene_content
