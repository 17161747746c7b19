/*
 * Answers colour look-ups in two separate ways: from the palette of the picker placed in the
 * scene, and from a fixed table that needs no picker. Instance finds the picker through the
 * service locator, so it works only after that picker's Awake has run.
 */
#include "board/color_picker.hpp"

#include <array>
#include <stdexcept>

#include "library/services/service_locator.hpp"

void ColorPicker::Awake() { Tallowin::Library::DI::ServiceLocator::Add<ColorPicker>(this); }

ColorPicker& ColorPicker::Instance() { return Tallowin::Library::DI::ServiceLocator::Get<ColorPicker>(); }

const engine::Material* ColorPicker::GetMaterial(ColorEnum color) const {
    const auto index = static_cast<int>(color);
    if (index < 0 || static_cast<std::size_t>(index) >= colorPalette.Colors.size()) return nullptr;
    // The pointer refers into the palette, so it holds only until Colors is changed.
    return &colorPalette.Colors[static_cast<std::size_t>(index)];
}

engine::Color ColorPicker::GetColor(ColorEnum color) const {
    const engine::Material* material = GetMaterial(color);
    return material != nullptr ? material->color : engine::Color(1.0f);
}

engine::Color ColorPicker::GetStaticColor(ColorEnum color) {
    // Indexed by colour value + 1.
    static const std::array<engine::Color, 11> table{{
        {0.0f, 0.0f, 0.0f, 0.0f},  // None
        {0.0f, 1.0f, 0.0f, 1.0f},  // Green
        {1.0f, 165.0f / 255.0f, 0.0f, 1.0f},  // Orange
        {125.0f / 255.0f, 200.0f / 255.0f, 1.0f, 1.0f},  // LightBlue
        {0.65f, 0.0f, 0.65f, 1.0f},  // Purple
        {1.0f, 0.0f, 0.0f, 1.0f},  // Red
        {0.0f, 0.0f, 1.0f, 1.0f},  // Blue
        {1.0f, 0.5f, 0.75f, 1.0f},  // Pink
        {0.0f, 1.0f, 1.0f, 1.0f},  // Cyan
        {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},  // Yellow
        {1.0f, 1.0f, 1.0f, 1.0f},  // White
    }};
    // The shift puts None (-1) at entry 0 and colour 9 at entry 10; -2 becomes -1 and 10 becomes
    // 11, and both throw.
    const int index = static_cast<int>(color) + 1;
    if (index < 0 || index >= static_cast<int>(table.size())) {
        throw std::out_of_range("color: a colour value outside -1..9");
    }
    return table[static_cast<std::size_t>(index)];
}
