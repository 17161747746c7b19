#pragma once
// Laying a label's text out in its rectangle. Text may hold the inline icon tag
// "<sprite=N>", drawn as a coin icon in place of the tag, and line breaks. Lines are
// centred in the rectangle; a text too large for the rectangle is shrunk to fit.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui.hpp"

namespace desktop {

struct LabelPiece {
    enum class Kind { Text, Icon } kind;
    std::string text;  // the run of text; empty for an icon
};

// The text's lines, each a list of runs and icons.
std::vector<std::vector<LabelPiece>> SplitLabel(const std::string& text);

struct PlacedPiece {
    LabelPiece piece;
    engine::Rect box;  // in the label's local units
};

struct LabelLayout {
    float scale = 1.0f;  // the font size used is fontSize * scale
    std::vector<PlacedPiece> pieces;
};

// `measure` gives the width of a run in local units at `fontSize`. A rectangle of zero
// size centres the text on its centre without shrinking it.
LabelLayout LayOutLabel(const std::string& text, const engine::Rect& rect, float fontSize,
                        const std::function<float(const std::string&)>& measure);

// Width and height of the coin icon, and the height of a line, per unit of font size.
inline constexpr float kIconSize = 0.9f;
inline constexpr float kLineHeight = 1.25f;

}  // namespace desktop
