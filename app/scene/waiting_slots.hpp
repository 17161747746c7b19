#pragma once
// The row of seven waiting slots of the gameplay scene. Slots 0 and 6 take their unlock
// level from remote configuration and start locked; the five between are always open.
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "play/slots_manager.hpp"

namespace scene_content {

inline constexpr int kWaitingSlotCount = 7;
inline constexpr float kWaitingSlotSpacing = 1.3f;

// Builds the row, centred on `parent`, and returns its manager holding the slots in
// order (ID 0 to 6).
SlotsManager& BuildWaitingSlots(engine::Scene& scene, engine::Node& parent);

}  // namespace scene_content
