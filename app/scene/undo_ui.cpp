#include "app/scene/undo_ui.hpp"
#include "app/scene/ui_layout.hpp"

#include <string>

namespace scene_content {

namespace {

constexpr engine::Vec2 kButtonSize{200.0f, 200.0f};
// In the bottom bar, from the bottom-right corner of the screen: the camera presets keep
// every board above it.
constexpr engine::Vec2 kButtonOffset{-50.0f, 50.0f};

struct Face {
    engine::Node& node;
    engine::Label& label;
};

// One face: a picture filling the button and a label across its lower part.
Face BuildFace(engine::Scene& scene, engine::Node& button, const std::string& name,
                         const std::string& labelName, const engine::Color& colour) {
    engine::Node& face = scene.CreateNode(name, &button);
    Stretch(face);
    engine::Image& image = face.AddComponent<engine::Image>();
    image.sprite = "undo";
    image.color = colour;

    engine::Node& text = scene.CreateNode(labelName, &face);
    engine::UIRect& textRect = text.AddComponent<engine::UIRect>();
    textRect.anchorMin = textRect.anchorMax = {0.5f, 0.0f};
    textRect.sizeDelta = {kButtonSize.x, 60.0f};
    textRect.SetAnchoredPosition({0.0f, 40.0f});
    engine::Label& label = text.AddComponent<engine::Label>();
    label.fontSize = 48.0f;
    return {face, label};
}

}  // namespace

UndoControl BuildUndoControl(engine::Scene& scene, engine::Node& canvasParent,
                             const std::vector<CharacterPrefab>& passengerTemplates) {
    engine::Node& buttonNode = scene.CreateNode("UndoButton", &canvasParent);
    engine::UIRect& rect = buttonNode.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {1.0f, 0.0f};
    rect.sizeDelta = kButtonSize;
    rect.SetAnchoredPosition(kButtonOffset);
    engine::Button& button = buttonNode.AddComponent<engine::Button>();

    UndoView& view = buttonNode.AddComponent<UndoView>();
    // The usable face in the popups' action green, under which the white arrow and price
    // read well; the inactive and locked faces in greys dark enough for white text.
    const Face usable = BuildFace(scene, buttonNode, "UndoUnlocked", "UndoPrice", {0.13f, 0.5f, 0.2f, 1.0f});
    const Face inactive =
        BuildFace(scene, buttonNode, "UndoUnlockedInactive", "UndoPriceInactive", {0.36f, 0.36f, 0.39f, 1.0f});
    const Face locked = BuildFace(scene, buttonNode, "UndoLocked", "UndoUnlockLevel", {0.26f, 0.26f, 0.3f, 1.0f});
    view.unlocked = &usable.node;
    view.txtPrice = &usable.label;
    view.unlockedInactive = &inactive.node;
    view.txtPriceInactive = &inactive.label;
    view.locked = &locked.node;
    view.txtUnlockLevel = &locked.label;

    engine::Node& managerNode = scene.CreateNode("UndoManager");
    UndoManager& manager = managerNode.AddComponent<UndoManager>();
    manager.undoView = &view;
    for (const CharacterPrefab& prefab : passengerTemplates) manager.SetCharacterPrefab(prefab);

    button.onClick.Subscribe([target = engine::Ref<UndoManager>(&manager)] {
        if (target) target->Undo();
    });
    return {manager, view, button};
}

}  // namespace scene_content
