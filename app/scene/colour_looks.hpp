#pragma once
// How the ten colours look in the gameplay scene: one name and one display colour each,
// shared by the passenger and bus templates.
#include <array>
#include <string>

#include "board/level_config.hpp"
#include "engine/look.hpp"

namespace scene_content {

struct ColourLook {
    ColorEnum color;
    const char* name;  // "Green", "LightBlue", ...
    engine::Color rgba;
};

// The ten real colours in enumeration order (Green first, White last).
const std::array<ColourLook, 10>& ColourLooks();

// The look of a real colour, or null for any other value.
const ColourLook* FindColourLook(ColorEnum color);

// The colour at full strength, greyed (a blocked passenger) and as a named material.
engine::Material ColourMaterial(const ColourLook& look, const std::string& role);
engine::Material GreyedMaterial(const ColourLook& look, const std::string& role);

}  // namespace scene_content
