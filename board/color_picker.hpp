#pragma once
// Colour look-ups for the board's ten colours: the palette's materials, and a fixed table
// of plain colours.
#include "board/color_palette.hpp"
#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/math.hpp"

class ColorPicker final : public engine::Component {
public:
    ColorPalette colorPalette;  // set with the scene

    // Registers this picker in the service locator under its own type.
    void Awake() override;
    // The registered picker; throws the locator's "Service not available." without one.
    static ColorPicker& Instance();

    // Null for None and for a colour the palette has no material for.
    const engine::Material* GetMaterial(ColorEnum color) const;
    // White for None (and for a colour without a material), else the material's colour.
    engine::Color GetColor(ColorEnum color) const;
    // The fixed table, None transparent black. A value outside -1..9 throws
    // std::out_of_range naming "color".
    static engine::Color GetStaticColor(ColorEnum color);
};
