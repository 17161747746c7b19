#pragma once
// The level label at the top of the screen: "关卡" followed by the level number.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class CurrentLevelHUD final : public engine::Component {
public:
    // Level 12 shows "关卡12".
    void Render(int level);

    engine::Ref<engine::Label> LevelLabel;
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
