/*
 * Breaks a label into lines of text runs and icons, then gives each piece a box in the rectangle.
 * Widths are measured once at the full font size; the widest line and the total height decide one
 * scale for the whole label, and the boxes are placed with the scaled widths. Empty text still
 * counts as one line, so the height divided by is not zero for a positive font size.
 */
#include "app/desktop/label_layout.hpp"

#include <algorithm>

namespace desktop {

std::vector<std::vector<LabelPiece>> SplitLabel(const std::string& text) {
    std::vector<std::vector<LabelPiece>> lines(1);
    std::string run;
    const auto flush = [&] {
        if (!run.empty()) lines.back().push_back({LabelPiece::Kind::Text, run});
        run.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        // Whatever stands between the prefix and '>' is dropped, so the sprite number does not
        // reach the piece. A tag that is never closed falls through and stays ordinary text.
        if (text.compare(i, 8, "<sprite=") == 0) {
            const std::size_t end = text.find('>', i);
            if (end != std::string::npos) {
                flush();
                lines.back().push_back({LabelPiece::Kind::Icon, {}});
                i = end + 1;
                continue;
            }
        }
        run.push_back(text[i]);
        ++i;
    }
    flush();
    return lines;
}

LabelLayout LayOutLabel(const std::string& text, const engine::Rect& rect, float fontSize,
                        const std::function<float(const std::string&)>& measure) {
    const auto lines = SplitLabel(text);
    std::vector<std::vector<float>> widths;
    float widest = 0.0f;
    for (const auto& line : lines) {
        auto& lineWidths = widths.emplace_back();
        float total = 0.0f;
        for (const LabelPiece& piece : line) {
            lineWidths.push_back(piece.kind == LabelPiece::Kind::Icon ? kIconSize * fontSize : measure(piece.text));
            total += lineWidths.back();
        }
        widest = std::max(widest, total);
    }
    const float lineHeight = kLineHeight * fontSize;
    const float height = lineHeight * static_cast<float>(lines.size());

    LabelLayout layout;
    const engine::Vec2 size = rect.Size();
    // The tighter direction wins and text is never enlarged: two lines at size 10 are 25 high, so
    // a height of 20 gives 0.8 if the width allows it.
    if (size.x > 0 && size.y > 0 && widest > 0) layout.scale = std::min({1.0f, size.x / widest, size.y / height});
    const float s = layout.scale;
    const engine::Vec2 centre = rect.Center();

    float top = centre.y + height * s * 0.5f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float lineWidth = 0.0f;
        for (float w : widths[l]) lineWidth += w * s;
        float x = centre.x - lineWidth * 0.5f;
        const float bottom = top - lineHeight * s;
        for (std::size_t p = 0; p < lines[l].size(); ++p) {
            const float w = widths[l][p] * s;
            engine::Rect box{{x, bottom}, {x + w, top}};
            if (lines[l][p].kind == LabelPiece::Kind::Icon) {
                const float middle = (bottom + top) * 0.5f;
                // An icon is square and shorter than its line, so it is centred: at size 10, 9
                // units in a line of 12.5 leave 1.75 above and below.
                box.min.y = middle - w * 0.5f;
                box.max.y = middle + w * 0.5f;
            }
            layout.pieces.push_back({lines[l][p], box});
            x += w;
        }
        top = bottom;
    }
    return layout;
}

}  // namespace desktop
