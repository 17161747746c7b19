#pragma once
// The colour materials, indexed by colour value 0 to 9.
#include <vector>

#include "engine/look.hpp"

struct ColorPalette {
    std::vector<engine::Material> Colors;
};
