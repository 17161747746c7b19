#include "app/scene/waiting_slots.hpp"

#include <string>

#include "app/scene/ui_layout.hpp"
#include "engine/look.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

// The lock overlay leans back towards the camera above the board.
constexpr float kLockTilt = 55.0f;
// Wide enough for "Level 100" at full size; shifted off the row by half the extra width.
constexpr float kOverlayWidth = 290.0f;
constexpr float kOverlayShift = (kOverlayWidth - 110.0f) * 0.5f * 0.01f;

bool StartsLocked(int id) { return id == 0 || id == kWaitingSlotCount - 1; }

SlotWaiting& BuildSlot(engine::Scene& scene, engine::Node& row, int id) {
    engine::Node& node = scene.CreateNode("SlotWaiting_" + std::to_string(id), &row);
    const float offset = static_cast<float>(id) - static_cast<float>(kWaitingSlotCount - 1) * 0.5f;
    node.SetLocalPosition({offset * kWaitingSlotSpacing, 0.0f, 0.0f});

    engine::Node& pad = scene.CreateNode("pad", &node);
    pad.SetLocalScale({1.1f, 0.05f, 1.1f});
    pad.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                           std::vector<engine::Material>{{"waitingPad", {0.8f, 0.82f, 0.86f, 1.0f}}});

    // The overlay stands over the pad facing the camera above the board, wider than the
    // pad so that its unlock level reads at full size: a dark plate, the padlock on top,
    // the unlock level under it.
    // The locked slots are the row's two ends: their overlay reaches outwards, off the row.
    const float outwards = id == 0 ? -1.0f : id == kWaitingSlotCount - 1 ? 1.0f : 0.0f;
    engine::Canvas& canvas = FlatWorldCanvas(scene, node, "canvas", {outwards * kOverlayShift, 0.45f, -0.2f});
    engine::Node& canvasNode = canvas.node();
    canvasNode.SetLocalEulerAngles({kLockTilt, 0.0f, 0.0f});

    engine::Node& locked = scene.CreateNode("holderLocked", &canvasNode);
    locked.AddComponent<engine::UIRect>().sizeDelta = {kOverlayWidth, 112.0f};
    engine::Image& plate = locked.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = {0.16f, 0.17f, 0.21f, 0.95f};
    plate.raycastTarget = false;
    engine::Node& lock = scene.CreateNode("lock", &locked);
    engine::UIRect& lockRect = lock.AddComponent<engine::UIRect>();
    lockRect.sizeDelta = {44.0f, 44.0f};
    lockRect.SetAnchoredPosition({0.0f, 28.0f});
    engine::Image& lockImage = lock.AddComponent<engine::Image>();
    lockImage.sprite = "lock";
    lockImage.color = {0.95f, 0.78f, 0.3f, 1.0f};
    lockImage.raycastTarget = false;
    engine::Node& text = scene.CreateNode("txtPrice", &locked);
    engine::UIRect& textRect = text.AddComponent<engine::UIRect>();
    textRect.sizeDelta = {kOverlayWidth - 8.0f, 66.0f};
    textRect.SetAnchoredPosition({0.0f, -22.0f});
    engine::Label& label = text.AddComponent<engine::Label>();
    label.fontSize = 64.0f;

    SlotWaiting& slot = node.AddComponent<SlotWaiting>();
    slot.ID = id;
    slot.unlocked = !StartsLocked(id);
    slot.txtPrice = &label;
    slot.holderLocked = &locked;
    slot.canvas = &canvas;
    locked.SetActive(!slot.unlocked);
    return slot;
}

}  // namespace

SlotsManager& BuildWaitingSlots(engine::Scene& scene, engine::Node& parent) {
    engine::Node& row = scene.CreateNode("WaitingSlots", &parent);
    SlotsManager& manager = row.AddComponent<SlotsManager>();
    for (int id = 0; id < kWaitingSlotCount; ++id) manager.slots.push_back(&BuildSlot(scene, row, id));
    return manager;
}

}  // namespace scene_content
