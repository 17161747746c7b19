#pragma once
// What the shop's selections change in the game: the skin gives every passenger's body
// its shape and pattern (its colour stays the passenger's), the accessory stands on every
// passenger's head, and the background colours the ground and the sky. Passengers are
// dressed when they are built and again whenever a skin or an accessory is selected.
#include <string>

#include "app/scene/shop_content.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/key_value_store.hpp"
#include "engine/look.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "play/character.hpp"

namespace scene_content {

// The selections as stored; a missing store reads as the defaults.
const SkinLook& SelectedSkin(const engine::KeyValueStore* store);
const AccessoryLook* SelectedAccessory(const engine::KeyValueStore* store);
const BackgroundLook& SelectedBackground(const engine::KeyValueStore* store);

// Gives the passenger's body the skin's shape and pattern, lays its colour symbol on the
// new top, and puts the accessory (none when null) on its head, replacing what it wore
// before.
void DressPassenger(engine::Scene& scene, Character& character, const SkinLook& skin, const AccessoryLook* accessory);

class ShopLooks final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> ground;
    engine::Ref<engine::MeshRenderer> sky;

    // Logs a stored selection the catalogue does not know (its default look is used), shows
    // the background, and follows the shop's selections from then on.
    void Start() override;
    void OnDestroy() override;

    void ApplyBackground();
    void DressEveryPassenger();

private:
    engine::EventToken selectedToken_ = 0;
};

}  // namespace scene_content
