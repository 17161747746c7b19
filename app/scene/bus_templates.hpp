#pragma once
// The ten bus templates of the gameplay scene, one per colour, three seats each, and the
// sign materials of the bus line.
#include <array>
#include <vector>

#include "board/level_config.hpp"
#include "engine/look.hpp"
#include "play/bus.hpp"

namespace scene_content {

inline constexpr int kSeatsPerBus = 3;

// In colour order, Green first.
std::vector<BusPrefab> MakeBusTemplates();
// An empty template (it builds nothing) for a value outside the ten colours.
BusPrefab MakeBusTemplate(ColorEnum color);

// The signs' colours in the bus line's order: Green, LightBlue, Purple, Red, Orange, Blue,
// Pink, Cyan, Yellow, White.
std::array<engine::Material, 10> MakeSignMaterials();

}  // namespace scene_content
