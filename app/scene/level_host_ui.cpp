#include "app/scene/level_host_ui.hpp"

#include "app/scene/ui_layout.hpp"
#include "engine/ui.hpp"
#include "library/services/service_locator.hpp"

namespace scene_content {

namespace {
// In the top bar's second row, right of the restart button, on a plate of the bar's own.
constexpr float kMovesFontSize = 60.0f;
}  // namespace

Game::Scripts::Gameplay::LevelHost& AddLevelHost(engine::Scene& scene, GameplayManager& manager, engine::Node& hud) {
    auto& host = manager.node().AddComponent<Game::Scripts::Gameplay::LevelHost>();
    host.gameplayManager = &manager;
    manager.levelFlow = Tallowin::Library::DI::ServiceRef<ILevelFlow>(&host);

    engine::Label& label = SecondRowPlate(scene, hud, "MovesLabel", kMovesLabelFromRight, kMovesLabelSize, kMovesFontSize);
    label.node().SetActive(false);
    host.movesLabel = &label;
    return host;
}

}  // namespace scene_content
