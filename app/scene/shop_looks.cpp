/*
 * Reads the chosen key names from the store, turns them into looks from the catalogue and writes
 * those onto passengers, ground and sky. ShopLooks keeps no copy of a selection: when the shop
 * announces one, it takes just the tab from the event and reads the keys again. So a new key must
 * be stored before the event goes out, or the old look is applied once more. DressPassenger does
 * the work for one passenger and can be repeated on it.
 */
#include "app/scene/shop_looks.hpp"

#include <vector>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "game/shop/shop_actions.hpp"
#include "game/shop/shop_tabs_controller.hpp"

namespace scene_content {

namespace {

using Game::Scripts::Shop::ShopActions;
using Game::Scripts::Shop::ShopItemType;
using Game::Scripts::Shop::ShopTabsController;

// The head top that accessories are placed for.
constexpr engine::Vec3 kHeadTop{0.0f, 0.9f, 0.0f};
// The colour symbol on the passenger's top (colour_symbols.hpp), and how far over the top.
constexpr const char* kColourSymbolNode = "colourSymbol";
constexpr float kSymbolLift = 0.02f;

std::string Stored(const engine::KeyValueStore* store, const char* key, const char* fallback) {
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

// Replaces the node's child of that name with an empty one.
engine::Node& FreshChild(engine::Scene& scene, engine::Node& parent, const char* name) {
    // The old child may stay attached until its destruction is carried out. Renaming it first
    // keeps the next FindChild of this name from returning the dying node in place of the new one.
    if (engine::Node* old = parent.FindChild(name)) {
        old->SetName(std::string(name) + "_old");
        scene.Destroy(*old);
    }
    return scene.CreateNode(name, &parent);
}

void AddParts(engine::Scene& scene, engine::Node& holder, const std::vector<LookPart>& parts) {
    for (const LookPart& part : parts) {
        engine::Node& node = scene.CreateNode("part", &holder);
        node.SetLocalPosition(part.position);
        node.SetLocalScale(part.scale);
        node.AddComponent<engine::MeshRenderer>(part.mesh,
                                                std::vector<engine::Material>{{"shopLook", part.color}});
    }
}

void LogUnknown(const engine::KeyValueStore& store, const char* key, const char* fallback, const char* what) {
    const std::string stored = store.GetString(key, fallback);
    // An empty value is passed over: for the accessory it means that none is worn, and it is also
    // the fallback when that key was never stored.
    if (!stored.empty() && !IsCatalogued(stored))
        engine::Log::Error(fmt::format("Shop: the stored \"{}\" names \"{}\", which is not in the catalogue; {}", key,
                                       stored, what));
}

}  // namespace

const SkinLook& SelectedSkin(const engine::KeyValueStore* store) {
    return SkinLookOf(Stored(store, ShopTabsController::kSelectedSkinKey, ShopTabsController::kDefaultSkin));
}

const AccessoryLook* SelectedAccessory(const engine::KeyValueStore* store) {
    return AccessoryLookOf(Stored(store, ShopTabsController::kSelectedAccessoriesKey, ""));
}

const BackgroundLook& SelectedBackground(const engine::KeyValueStore* store) {
    return BackgroundLookOf(
        Stored(store, ShopTabsController::kSelectedBackgroundKey, ShopTabsController::kDefaultBackground));
}

void DressPassenger(engine::Scene& scene, Character& character, const SkinLook& skin, const AccessoryLook* accessory) {
    if (character.meshRenderer) {
        character.meshRenderer->mesh = skin.body.mesh;
        character.meshRenderer->node().SetLocalPosition(skin.body.position);
        character.meshRenderer->node().SetLocalScale(skin.body.scale);
    }
    // The body's shape needs only the renderer; symbol, pattern and accessory hang from the model
    // and are skipped without one.
    if (!character.model) return;
    // The colour symbol lies just over the top of whatever shape the body has.
    if (engine::Node* symbol = character.model->FindChild(kColourSymbolNode))
        symbol->SetLocalPosition({0.0f, skin.top + kSymbolLift, 0.0f});
    AddParts(scene, FreshChild(scene, *character.model, "skinPattern"), skin.pattern);
    // The holder is made anew even when there is no accessory, which is how the former one comes
    // off.
    engine::Node& worn = FreshChild(scene, *character.model, "accessory");
    // Moving the holder moves all its parts. With a seat of (0, 0.7, -0.1) the holder goes to (0,
    // -0.2, -0.1), and a part placed at height 1.0 ends up at 0.8; the default seat gives no
    // shift.
    worn.SetLocalPosition(skin.accessorySeat - kHeadTop);
    if (accessory) AddParts(scene, worn, accessory->parts);
}

void ShopLooks::Start() {
    if (const engine::KeyValueStore* store = scene().platform().store) {
        LogUnknown(*store, ShopTabsController::kSelectedSkinKey, ShopTabsController::kDefaultSkin,
                   "passengers wear the first skin");
        LogUnknown(*store, ShopTabsController::kSelectedAccessoriesKey, "", "passengers wear no accessory");
        LogUnknown(*store, ShopTabsController::kSelectedBackgroundKey, ShopTabsController::kDefaultBackground,
                   "the first background shows");
    }
    ApplyBackground();
    // The hub has to exist by now; without it the background is still applied once, but later
    // selections are not followed.
    if (ShopActions* actions = ShopActions::Instance())
        selectedToken_ = actions->OnShopElementSelected.Subscribe([this](auto&, ShopItemType tab) {
            if (tab == ShopItemType::BACKGROUNDS)
                ApplyBackground();
            else
                DressEveryPassenger();
        });
}

void ShopLooks::OnDestroy() {
    // The handler holds a bare this, so it has to leave the hub before the component goes. The hub
    // may have gone first, hence the second look at Instance.
    if (ShopActions* actions = ShopActions::Instance()) actions->OnShopElementSelected.Unsubscribe(selectedToken_);
}

void ShopLooks::ApplyBackground() {
    const BackgroundLook& look = SelectedBackground(scene().platform().store);
    if (ground) ground->SetMaterial({"ground", look.ground});
    if (sky) sky->SetMaterial({"sky", look.sky});
}

void ShopLooks::DressEveryPassenger() {
    const engine::KeyValueStore* store = scene().platform().store;
    const SkinLook& skin = SelectedSkin(store);
    const AccessoryLook* accessory = SelectedAccessory(store);
    for (Character* character : scene().FindObjectsOfType<Character>(true)) DressPassenger(scene(), *character, skin, accessory);
}

}  // namespace scene_content
