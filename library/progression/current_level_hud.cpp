/*
 * Shows the level through the strings table entry hud.level, with the number as its argument.
 */
#include "library/progression/current_level_hud.hpp"

#include <string>

namespace Tallowin::Library::LevelBasedGameplay::View {

void CurrentLevelHUD::Render(int level) {
    if (LevelLabel) LevelLabel->SetText(engine::LocalText{"hud.level", {std::to_string(level)}});
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
