#pragma once
// The popup shown when a level is lost; its continue button replays the level.
#include "library/progression/simple_popup_view.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class LevelFailedPopupView final : public SimplePopupView {};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
