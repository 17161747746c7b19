/*
 * Builds the bus prefabs, one for each colour look, and the array of sign materials. A prefab only
 * stores a build function; when it is called, BuildBus creates the body, flag, seats,
 * reserved-seat badge, colour symbol and effects, then stores pointers to them in the Bus
 * component, so that component can reach its parts without searching for them. Colours come from
 * the shared look table, which keeps body, taken chairs and signs in step.
 */
#include "app/scene/bus_templates.hpp"

#include <string>

#include "app/scene/colour_looks.hpp"
#include "app/scene/colour_symbols.hpp"
#include "app/scene/ui_layout.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "play/slot_bus.hpp"

namespace scene_content {

namespace {

constexpr float kSeatSpacing = 0.9f;
constexpr float kSeatHeight = 0.65f;
constexpr float kSymbolX = 1.15f;
constexpr float kSymbolSize = 0.5f;
constexpr engine::Color kReservedYellow{1.0f, 0.8f, 0.1f, 1.0f};

engine::Node& Part(engine::Scene& scene, engine::Node& parent, const std::string& name,
                   const engine::Vec3& localPosition, bool active = true) {
    engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(localPosition);
    node.SetActive(active);
    return node;
}

engine::Effect& EffectAt(engine::Scene& scene, engine::Node& parent, const char* name, const engine::Vec3& localPosition) {
    return Part(scene, parent, name, localPosition).AddComponent<engine::Effect>();
}

// Seats are laid out around index 1: indices 0, 1 and 2 give x = -0.9, 0 and 0.9. The row is
// centred on the bus only with three seats, so a change of kSeatsPerBus needs a new offset here.
SlotBus& BuildSeat(engine::Scene& scene, engine::Node& bus, int index, const ColourLook& look) {
    engine::Node& seatNode =
        Part(scene, bus, "seat_" + std::to_string(index), {(static_cast<float>(index) - 1.0f) * kSeatSpacing, kSeatHeight, 0.0f});
    // The chair is a node of its own so that its flattening scale does not reach the explosion
    // effect, which hangs on the unscaled seat node.
    engine::Node& chair = Part(scene, seatNode, "chair", {0.0f, 0.0f, 0.0f});
    chair.SetLocalScale({0.7f, 0.15f, 0.7f});
    engine::MeshRenderer& chairMesh = chair.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cube, std::vector<engine::Material>{{"chair", {0.35f, 0.35f, 0.38f, 1.0f}}});
    // Created inactive, unlike the bus's other effects, so the seat has to activate this node
    // before the explosion can show.
    engine::Node& fx = Part(scene, seatNode, "fxExplosion", {0.0f, 0.3f, 0.0f}, false);
    fx.AddComponent<engine::Effect>();

    SlotBus& seat = seatNode.AddComponent<SlotBus>();
    seat.chairMesh = &chairMesh;
    // The chair starts with the grey material above; the bus colour and the reserved yellow are
    // only handed to the seat for it to apply later.
    seat.matToChange = ColourMaterial(look, "chairTaken");
    seat.fxExplosion = &fx;
    seat.matReserved = {"chairReserved", kReservedYellow};
    return seat;
}

Bus* BuildBus(engine::Scene& scene, engine::Node* parent, const ColourLook& look) {
    engine::Node& root = scene.CreateNode(std::string("Bus_") + look.name, parent);

    // The scale belongs to the body alone. Seats, badge and symbol are children of the unscaled
    // root, so their positions and sizes are in the root's units and are not stretched 3.2 times
    // along x.
    engine::Node& body = Part(scene, root, "body", {0.0f, 0.3f, 0.0f});
    body.SetLocalScale({3.2f, 0.6f, 1.3f});
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                            std::vector<engine::Material>{ColourMaterial(look, "bus")});
    engine::Animator& anim = body.AddComponent<engine::Animator>();

    engine::Node& flag = Part(scene, root, "flag", {-1.4f, 1.1f, 0.0f});
    flag.SetLocalScale({0.3f, 0.5f, 0.05f});
    flag.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                            std::vector<engine::Material>{{"flag", {0.95f, 0.95f, 0.95f, 1.0f}}});
    engine::Animator& flagAnim = flag.AddComponent<engine::Animator>();

    Bus& bus = root.AddComponent<Bus>();
    // Seats are added in index order, so slotsBus[0] is the seat at the lowest x.
    for (int i = 0; i < kSeatsPerBus; ++i) bus.slotsBus.push_back(&BuildSeat(scene, root, i, look));

    engine::Node& holder = FlatWorldCanvas(scene, root, "reservedSlotsHolder", {-1.3f, 1.5f, 0.0f}).node();
    // Facing the camera above the board, so the count reads at full size.
    holder.SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
    // A badge in the reserved seats' yellow, read from the camera above.
    engine::Node& textNode = Part(scene, holder, "reservedSlotsText", {0.0f, 0.0f, 0.0f});
    textNode.AddComponent<engine::UIRect>().sizeDelta = {150.0f, 80.0f};
    engine::Image& badge = textNode.AddComponent<engine::Image>();
    badge.sprite = "badge";
    badge.color = kReservedYellow;
    // The badge is display only and must not catch pointer input meant for what lies behind it.
    badge.raycastTarget = false;
    engine::Label& label = textNode.AddComponent<engine::Label>();
    // The count is an argument of the localised text, not part of it; "0" is just the starting
    // value.
    label.SetText(engine::LocalText{"bus.reserved_seats", {"0"}});
    label.fontSize = 62.0f;
    label.color = {0.12f, 0.12f, 0.14f, 1.0f};

    // On the side the camera sees, towards the back of the bus.
    AddColourSymbol(scene, root, {kSymbolX, 0.3f, -0.66f}, {0.0f, 0.0f, 0.0f}, kSymbolSize, look.color);

    bus.colorType = look.color;
    bus.anim = &anim;
    bus.flagAnim = &flagAnim;
    bus.doorRays = &EffectAt(scene, root, "doorRays", {0.0f, 0.6f, 0.7f});
    bus.doorSmoke = &EffectAt(scene, root, "doorSmoke", {0.0f, 0.1f, 0.7f});
    bus.reservedSlotsHolder = &holder;
    bus.reservedSlotsText = &label;
    // The two flag effects are children of the flag, so they follow its animation, and they also
    // inherit its scale of 0.3, 0.5, 0.05.
    bus.flagParticles = &EffectAt(scene, flag, "flagParticles", {0.0f, 0.0f, 0.0f});
    bus.feelFlagGreen = &EffectAt(scene, flag, "feelFlagGreen", {0.0f, 0.0f, 0.0f});
    return &bus;
}

}  // namespace

// A colour without a look gives back a prefab with no name and no build function set here, so
// check for that before using the result with a colour outside the table.
BusPrefab MakeBusTemplate(ColorEnum color) {
    BusPrefab prefab;
    const ColourLook* look = FindColourLook(color);
    if (!look) return prefab;
    prefab.name = std::string("Bus_") + look->name;
    prefab.colorType = color;
    // The lambda keeps a pointer to the look, not a copy, so the look table must live as long as
    // the prefab.
    prefab.build = [look](engine::Scene& scene, engine::Node* parent) { return BuildBus(scene, parent, *look); };
    return prefab;
}

std::vector<BusPrefab> MakeBusTemplates() {
    std::vector<BusPrefab> templates;
    for (const ColourLook& look : ColourLooks()) templates.push_back(MakeBusTemplate(look.color));
    return templates;
}

// The position in the array is what selects a colour: 0 is green, 3 is red, 9 is white. This order
// is separate from the look table's, so reordering it changes which colour each index gives.
std::array<engine::Material, 10> MakeSignMaterials() {
    constexpr std::array<ColorEnum, 10> order{ColorEnum::Green, ColorEnum::LightBlue, ColorEnum::Purple,
                                              ColorEnum::Red,   ColorEnum::Orange,    ColorEnum::Blue,
                                              ColorEnum::Pink,  ColorEnum::Cyan,      ColorEnum::Yellow,
                                              ColorEnum::White};
    std::array<engine::Material, 10> materials;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A colour without a look leaves a default material in its place, so the later entries
        // keep their positions.
        if (const ColourLook* look = FindColourLook(order[i])) materials[i] = ColourMaterial(*look, "sign");
    }
    return materials;
}

}  // namespace scene_content
