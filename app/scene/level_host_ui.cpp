#include "app/scene/level_host_ui.hpp"

#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"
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

    engine::Node& labelNode = scene.CreateNode("MovesLabel", &hud);
    Place(labelNode, {1.0f, 1.0f}, {-kMovesLabelFromRight, -kSecondRowFromTop}, kMovesLabelSize);
    engine::Image& plate = labelNode.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = palette::kBarPlate;
    plate.raycastTarget = false;
    engine::Label& label = labelNode.AddComponent<engine::Label>();
    label.fontSize = kMovesFontSize;
    labelNode.SetActive(false);
    host.movesLabel = &label;
    return host;
}

}  // namespace scene_content
