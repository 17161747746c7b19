#include "app/scene/waiting_slots.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "app/scene/ui_layout.hpp"
#include "engine/camera.hpp"
#include "engine/look.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

// The lock overlay leans back towards the camera above the board.
constexpr float kLockTilt = 55.0f;
// Wide enough for "Level 100" at a legible size under every camera preset, and no wider:
// the overlay stays on the screen at the row's ends and reaches over the gap only onto the
// next pad's rim, clear of a passenger parked there.
constexpr float kOverlayWidth = 220.0f;
constexpr float kOverlayFontSize = 50.0f;
constexpr float kPadSize = 1.1f;  // scene units
// How far the overlay's inner edge reaches from its pad's middle, in scene units.
constexpr float kOverlayInnerReach = kWaitingSlotSpacing - kPadSize * 0.5f + 0.1f;
// How far the overlay's middle lies outwards of its pad's, in scene units.
constexpr float kOverlayShift = kOverlayWidth * 0.01f * 0.5f - kOverlayInnerReach;

// Keeps a lock overlay at a row's end on the screen: where the camera of a board leaves its
// outer end off the screen, the overlay moves inwards by as much, and back when it need not.
class OverlayOnScreen final : public engine::Component {
public:
    OverlayOnScreen(float outwards, const engine::Vec3& rest) : outwards_(outwards), rest_(rest) {}

    void Update(float /*deltaTime*/) override {
        const engine::Camera* camera = scene().MainCamera();
        engine::Node* parent = node().parent();
        if (!camera || !parent) return;
        // While nothing has moved anywhere and the view is the same, the place still holds.
        const View view{engine::Node::TransformEpoch(), scene().ScreenSize(), camera, camera->fieldOfView};
        if (placedFor_ && *placedFor_ == view) return;
        // The outer end of the overlay resting in its place, and a point one scene unit inwards.
        const engine::Vec3 outer = parent->TransformPoint(rest_) + engine::Vec3(outwards_ * kOverlayWidth * 0.005f, 0, 0);
        const float atOuter = camera->WorldToScreenPoint(outer).x;
        const float inwards = camera->WorldToScreenPoint(outer - engine::Vec3(outwards_, 0, 0)).x;
        const float pixelsPerUnit = std::abs(atOuter - inwards);
        const float beyond = (outwards_ < 0 ? kScreenMargin - atOuter
                                            : atOuter - (scene().ScreenSize().x - kScreenMargin));
        const float shift = beyond > 0 && pixelsPerUnit > 0 ? beyond / pixelsPerUnit : 0.0f;
        const engine::Vec3 place = rest_ - engine::Vec3(outwards_ * shift, 0, 0);
        if (place != node().localPosition()) node().SetLocalPosition(place);
        placedFor_ = View{engine::Node::TransformEpoch(), view.screen, camera, camera->fieldOfView};
    }

private:
    struct View {
        std::uint64_t transformEpoch;
        engine::Vec2 screen;
        const engine::Camera* camera;
        float fieldOfView;
        bool operator==(const View&) const = default;
    };
    std::optional<View> placedFor_;
    static constexpr float kScreenMargin = 6.0f;  // pixels
    float outwards_;
    engine::Vec3 rest_;
};

bool StartsLocked(int id) { return id == 0 || id == kWaitingSlotCount - 1; }

SlotWaiting& BuildSlot(engine::Scene& scene, engine::Node& row, int id) {
    engine::Node& node = scene.CreateNode("SlotWaiting_" + std::to_string(id), &row);
    const float offset = static_cast<float>(id) - static_cast<float>(kWaitingSlotCount - 1) * 0.5f;
    node.SetLocalPosition({offset * kWaitingSlotSpacing, 0.0f, 0.0f});

    engine::Node& pad = scene.CreateNode("pad", &node);
    pad.SetLocalScale({kPadSize, 0.05f, kPadSize});
    pad.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                           std::vector<engine::Material>{{"waitingPad", {0.8f, 0.82f, 0.86f, 1.0f}}});

    // The overlay stands over the pad facing the camera above the board, wider than the
    // pad so that its unlock level reads at full size: a dark plate, the padlock on top,
    // the unlock level under it.
    // The locked slots are the row's two ends: their overlay reaches outwards.
    const float outwards = id == 0 ? -1.0f : id == kWaitingSlotCount - 1 ? 1.0f : 0.0f;
    const engine::Vec3 overlayPlace{outwards * kOverlayShift, 0.45f, -0.2f};
    engine::Canvas& canvas = FlatWorldCanvas(scene, node, "canvas", overlayPlace);
    engine::Node& canvasNode = canvas.node();
    if (outwards != 0.0f) canvasNode.AddComponent<OverlayOnScreen>(outwards, overlayPlace);
    canvasNode.SetLocalEulerAngles({kLockTilt, 0.0f, 0.0f});

    engine::Node& locked = scene.CreateNode("holderLocked", &canvasNode);
    locked.AddComponent<engine::UIRect>().sizeDelta = {kOverlayWidth, 112.0f};
    engine::Image& plate = locked.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = {0.16f, 0.17f, 0.21f, 1.0f};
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
    label.fontSize = kOverlayFontSize;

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
