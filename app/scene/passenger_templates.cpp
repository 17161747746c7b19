/*
 * Assembles a passenger from primitive meshes and wires the parts into a Character, packaged as
 * one template per colour. MakePassengerTemplates walks the colour looks and has
 * MakePassengerTemplate make each template; no node exists until a template's build function runs
 * and calls BuildPassenger with the captured look. BuildPassenger creates the nodes first, then
 * points the Character's fields at them, and last dresses the passenger in the skin and accessory
 * selected in the platform's store.
 */
#include "app/scene/passenger_templates.hpp"

#include <string>

#include "app/scene/angry_sign.hpp"
#include "app/scene/colour_looks.hpp"
#include "app/scene/colour_symbols.hpp"
#include "app/scene/layers.hpp"
#include "app/scene/shop_looks.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"

namespace scene_content {

namespace {

// The capsule mesh is two units tall, so this one number serves as both its y scale and its
// centre: 0.45 gives a body from 0 to 0.9, with the feet on the root's origin.
constexpr float kBodyHalfHeight = 0.45f;
constexpr float kColliderRadius = 0.5f;
// Just above the body's top at 0.9, so the symbol does not sink into the capsule.
constexpr float kSymbolHeight = 0.92f;
constexpr float kSymbolSize = 0.5f;

engine::Node& Part(engine::Scene& scene, engine::Node& parent, const char* name, const engine::Vec3& localPosition,
                   bool active = true) {
    engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(localPosition);
    node.SetActive(active);
    return node;
}

// A flat disc at the feet: the outline seen from above.
engine::Node& Outline(engine::Scene& scene, engine::Node& parent, const char* name, const engine::Material& material,
                      bool active) {
    engine::Node& node = Part(scene, parent, name, {0.0f, 0.02f, 0.0f}, active);
    // Wider than the 0.7 body, so a rim shows around it from above. The y scale is half the
    // cylinder's height: the disc spans 0 to 0.04.
    node.SetLocalScale({1.05f, 0.02f, 1.05f});
    node.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder, std::vector<engine::Material>{material});
    return node;
}

Character* BuildPassenger(engine::Scene& scene, engine::Node* parent, const ColourLook& look) {
    engine::Node& root = scene.CreateNode(std::string("Passenger_") + look.name, parent);
    root.SetLayer(scene_layers::Passenger);
    // A centre at 0.45 with radius 0.5 puts the sphere's lowest point at -0.05, which keeps the
    // origin inside it. Raising the centre or shrinking the radius by more than 0.05 would leave
    // the origin outside.
    root.AddComponent<engine::SphereCollider>(engine::Vec3(0.0f, kBodyHalfHeight, 0.0f), kColliderRadius);

    engine::Node& model = Part(scene, root, "model", {0.0f, 0.0f, 0.0f});
    engine::Animator& anim = model.AddComponent<engine::Animator>();
    engine::Node& body = Part(scene, model, "body", {0.0f, kBodyHalfHeight, 0.0f});
    body.SetLocalScale({0.7f, kBodyHalfHeight, 0.7f});
    const engine::Material on = ColourMaterial(look, "on");
    engine::MeshRenderer& bodyMesh =
        body.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule, std::vector<engine::Material>{on});

    engine::Node& stroke = Outline(scene, model, "stroke", {"stroke", {0.15f, 0.15f, 0.15f, 1.0f}}, false);
    engine::Node& strokeHighlight = Outline(scene, model, "strokeHighlight", {"strokeHighlight", {1.0f, 1.0f, 1.0f, 1.0f}}, true);

    engine::Node& reserved = Part(scene, root, "reserved", {0.0f, 1.05f, 0.0f}, false);
    reserved.SetLocalScale({0.3f, 0.3f, 0.3f});
    reserved.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                                std::vector<engine::Material>{{"reservedMark", {1.0f, 0.8f, 0.1f, 1.0f}}});
    engine::Node& secret = Part(scene, root, "secret", {0.0f, 1.05f, 0.0f}, false);
    secret.SetLocalScale({0.35f, 0.35f, 0.35f});
    secret.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere,
                                              std::vector<engine::Material>{{"secretMark", {0.1f, 0.1f, 0.1f, 1.0f}}});

    // The sign's node must carry an Animator, since the pointer is dereferenced at once.
    engine::Animator& angryAnim = *BuildAngrySign(scene, root).GetComponent<engine::Animator>();
    // On the body's top, turning and swaying with it.
    ColourSymbol& symbol = AddColourSymbol(scene, model, {0.0f, kSymbolHeight, 0.0f}, {90.0f, 0.0f, 0.0f}, kSymbolSize,
                                           look.color);

    engine::Effect& feelSit = Part(scene, root, "feelSit", {0.0f, 0.5f, 0.0f}).AddComponent<engine::Effect>();
    engine::Effect& feelSecretOff = Part(scene, root, "feelSecretOff", {0.0f, 1.0f, 0.0f}).AddComponent<engine::Effect>();

    Character& character = root.AddComponent<Character>();
    character.colorType = look.color;
    character.anim = &anim;
    character.stroke = &stroke;
    character.strokeHighlight = &strokeHighlight;
    character.feelSit = &feelSit;
    character.meshRenderer = &bodyMesh;
    character.model = &model;
    character.materialOn = on;
    character.materialOff = GreyedMaterial(look, "off");
    character.materialSecret = {"secret", {0.22f, 0.22f, 0.24f, 1.0f}};
    character.holderReserved = &reserved;
    character.holderSecret = &secret;
    character.feelSecretOff = &feelSecretOff;
    character.angryEmoji = &angryAnim;
    symbol.character = &character;
    const engine::KeyValueStore* store = scene.platform().store;
    // Comes after the fields are set, because the dressing works on the finished character.
    DressPassenger(scene, character, SelectedSkin(store), SelectedAccessory(store));
    return &character;
}

}  // namespace

CharacterPrefab MakePassengerTemplate(ColorEnum color) {
    CharacterPrefab prefab;
    const ColourLook* look = FindColourLook(color);
    // For an unknown colour the build function stays empty, so a caller must test it before
    // calling.
    if (!look) return prefab;
    prefab.name = std::string("Passenger_") + look->name;
    prefab.colorType = color;
    // Captures the pointer and not a copy of the look, so the look must outlive every template
    // made from it.
    prefab.build = [look](engine::Scene& scene, engine::Node* parent) { return BuildPassenger(scene, parent, *look); };
    return prefab;
}

std::vector<CharacterPrefab> MakePassengerTemplates() {
    std::vector<CharacterPrefab> templates;
    for (const ColourLook& look : ColourLooks()) templates.push_back(MakePassengerTemplate(look.color));
    return templates;
}

}  // namespace scene_content
