#pragma once
// The ten passenger templates of the gameplay scene, one per colour. A passenger stands
// with its origin at its feet; its collider on the Passenger layer contains the origin,
// so a ray cast straight down from there passes through it to the cell below.
#include <vector>

#include "board/level_config.hpp"
#include "play/character.hpp"

namespace scene_content {

// In colour order, Green first.
std::vector<CharacterPrefab> MakePassengerTemplates();
// An empty template (it builds nothing) for a value outside the ten colours.
CharacterPrefab MakePassengerTemplate(ColorEnum color);

}  // namespace scene_content
