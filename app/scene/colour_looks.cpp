/*
 * Holds the table of the ten colours and turns an entry into a named material, either at full
 * strength or mixed with grey.
 */
#include "app/scene/colour_looks.hpp"

#include <glm/glm.hpp>

namespace scene_content {

const std::array<ColourLook, 10>& ColourLooks() {
    // Built on the first call and shared afterwards, so pointers and references into it stay
    // valid.
    static const std::array<ColourLook, 10> looks{{
        {ColorEnum::Green, "Green", {0.20f, 0.80f, 0.25f, 1.0f}},
        {ColorEnum::Orange, "Orange", {1.00f, 0.60f, 0.10f, 1.0f}},
        {ColorEnum::LightBlue, "LightBlue", {0.50f, 0.78f, 1.00f, 1.0f}},
        {ColorEnum::Purple, "Purple", {0.62f, 0.20f, 0.75f, 1.0f}},
        {ColorEnum::Red, "Red", {0.90f, 0.15f, 0.15f, 1.0f}},
        {ColorEnum::Blue, "Blue", {0.15f, 0.30f, 0.90f, 1.0f}},
        {ColorEnum::Pink, "Pink", {1.00f, 0.50f, 0.75f, 1.0f}},
        {ColorEnum::Cyan, "Cyan", {0.10f, 0.85f, 0.85f, 1.0f}},
        {ColorEnum::Yellow, "Yellow", {1.00f, 0.88f, 0.10f, 1.0f}},
        {ColorEnum::White, "White", {0.95f, 0.95f, 0.95f, 1.0f}},
    }};
    return looks;
}

const ColourLook* FindColourLook(ColorEnum color) {
    for (const ColourLook& look : ColourLooks())
        if (look.color == color) return &look;
    return nullptr;
}

engine::Material ColourMaterial(const ColourLook& look, const std::string& role) {
    // The name joins colour and role, as in "Green_sign". The colour symbols compare against such
    // names, so the format matters.
    return {std::string(look.name) + "_" + role, look.rgba};
}

engine::Material GreyedMaterial(const ColourLook& look, const std::string& role) {
    // Half-way to a mid grey, so a blocked passenger still shows its colour.
    const engine::Color grey{0.55f, 0.55f, 0.55f, 1.0f};
    // The factor keeps 0.4 of the colour and adds 0.6 of the grey: Green (0.20, 0.80, 0.25)
    // becomes (0.41, 0.65, 0.43).
    return {std::string(look.name) + "_" + role, glm::mix(look.rgba, grey, 0.6f)};
}

}  // namespace scene_content
