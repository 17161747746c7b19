#pragma once
// The undo control of the gameplay scene: a button named "UndoButton" in the bottom-right
// corner of the screen showing one of three faces, and the manager it calls.
#include <vector>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "play/character.hpp"
#include "play/undo_manager.hpp"
#include "play/undo_view.hpp"

namespace scene_content {

struct UndoControl {
    UndoManager& manager;   // node "UndoManager", at the scene root
    UndoView& view;         // on the "UndoButton" node
    engine::Button& button; // node "UndoButton"; a click calls UndoManager::Undo
};

// Builds the control under `canvasParent`, a node on or under a screen-space canvas.
// The faces are "UndoUnlocked", "UndoUnlockedInactive" and "UndoLocked", with the labels
// "UndoPrice", "UndoPriceInactive" and "UndoUnlockLevel". The manager takes the
// passenger templates by their colours.
UndoControl BuildUndoControl(engine::Scene& scene, engine::Node& canvasParent,
                             const std::vector<CharacterPrefab>& passengerTemplates);

}  // namespace scene_content
