/*
 * Draws progress as a fill fraction and as text.
 */
#include "game/ui/simple_progress_bar.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace Game::Scripts::View {

void SimpleProgressBar::Render(int current, int total) {
    if (Fill) {
        const float fraction = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f;
        // For 5 of 4 the fraction 1.25 is held at 1, while the label reads 5/4.
        Fill->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
    }
    if (Label) Label->SetText(fmt::format("{}/{}", current, total));
}

}  // namespace Game::Scripts::View
