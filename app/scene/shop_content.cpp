/*
 * Defines what the shop sells and how it looks: tables of skins, accessories and backgrounds,
 * small icons drawn from the same shapes, and the catalogue that groups the items with their
 * prices and unlock rules. MakeCatalogue names items by key; Item finds the look with that key and
 * attaches an icon template, whose nodes are made only when it is built. The tables and the
 * catalogue are each created on first use and then kept, so references to them stay valid until
 * the program's statics are destroyed. A key name ties an item to its look, so both places must
 * spell it alike.
 */
#include "app/scene/shop_content.hpp"

#include <algorithm>

#include "app/scene/ui_layout.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

using engine::Mesh;
using Game::Scripts::Shop::ItemShopUnlockType;
using Game::Scripts::Shop::ShopItem;
using Game::Scripts::Shop::ShopItemsData;
using Game::Scripts::Shop::ShopItemType;

constexpr engine::Color kPatternWhite{0.97f, 0.97f, 0.97f, 1.0f};
constexpr engine::Color kPatternDark{0.12f, 0.12f, 0.14f, 1.0f};

// Bodies, all about 0.7 wide and 0.9 tall on the passenger's feet.
constexpr LookPart kCapsule{Mesh::Capsule, {0.0f, 0.45f, 0.0f}, {0.7f, 0.45f, 0.7f}};
// The meshes differ in their units. A cube or sphere is one unit tall, so its y scale is the full
// height, here 0.86; capsules and cylinders are two units tall, so theirs is half of it.
constexpr LookPart kBox{Mesh::Cube, {0.0f, 0.43f, 0.0f}, {0.64f, 0.86f, 0.64f}};
constexpr LookPart kBarrel{Mesh::Cylinder, {0.0f, 0.43f, 0.0f}, {0.72f, 0.43f, 0.72f}};
constexpr LookPart kBall{Mesh::Sphere, {0.0f, 0.44f, 0.0f}, {0.86f, 0.86f, 0.86f}};
// A cone's origin is at its base, not its middle, so it stands at 0 and reaches 0.95.
constexpr LookPart kCone{Mesh::Cone, {0.0f, 0.0f, 0.0f}, {0.8f, 0.95f, 0.8f}};
// The capsule's, box's and barrel's top 0.2 in from its middle towards the back.
constexpr engine::Vec3 kTopSeat{0.0f, 0.86f, 0.2f};

LookPart Ring(Mesh mesh, float y, float width, float height, const engine::Color& colour) {
    return {mesh, {0.0f, y, 0.0f}, {width, height, width}, colour};
}

// Meant to be centred on or near the body's surface, so that part of the sphere stands out. The
// front of a body is towards negative z.
LookPart Dot(float x, float y, float z, float size = 0.16f) {
    return {Mesh::Sphere, {x, y, z}, engine::Vec3(size), kPatternWhite};
}

// The first entry doubles as the fallback for unknown key names, so its place matters. The last
// number of each entry is the height of the body's top, such as 0.45 + 0.45 = 0.9 for the capsule,
// and has to follow any change to the body. The seats of the cone and the ball are worked out for
// their slopes: at height 0.81 the cone's radius is 0.4 * (1 - 0.81 / 0.95), about 0.06.
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks{
        {"SKIN_1A", kCapsule, {}, kTopSeat, 0.9f},
        {"SKIN_1B", kCapsule,
         {Ring(Mesh::Cylinder, 0.32f, 0.74f, 0.035f, kPatternWhite),
          Ring(Mesh::Cylinder, 0.56f, 0.74f, 0.035f, kPatternWhite)},
         kTopSeat, 0.9f},
        {"SKIN_1C", kBox, {}, kTopSeat, 0.86f},
        {"SKIN_1D", kBarrel, {Ring(Mesh::Cylinder, 0.43f, 0.76f, 0.06f, kPatternDark)}, kTopSeat, 0.86f},
        {"SKIN_2A", kCone, {Dot(0.0f, 0.5f, -0.2f), Dot(0.16f, 0.22f, -0.3f), Dot(-0.16f, 0.22f, -0.3f)},
         {0.0f, 0.81f, 0.06f}, 0.95f},
        {"SKIN_2B", kBox,
         {Ring(Mesh::Cube, 0.3f, 0.67f, 0.05f, kPatternWhite), Ring(Mesh::Cube, 0.58f, 0.67f, 0.05f, kPatternWhite)},
         kTopSeat, 0.86f},
        {"SKIN_2C", kBall,
         {Dot(0.0f, 0.87f, 0.0f), Dot(0.0f, 0.5f, -0.43f), Dot(0.3f, 0.62f, -0.28f), Dot(-0.3f, 0.62f, -0.28f)},
         {0.0f, 0.82f, 0.2f}, 0.87f},
    };
    return looks;
}

constexpr engine::Color kHatBlack{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color kGold{0.93f, 0.74f, 0.2f, 1.0f};
constexpr engine::Color kSilver{0.78f, 0.8f, 0.84f, 1.0f};
constexpr engine::Color kWool{0.45f, 0.3f, 0.22f, 1.0f};
constexpr engine::Color kHalo{1.0f, 0.96f, 0.75f, 1.0f};

const std::vector<AccessoryLook>& AccessoryLooks() {
    static const std::vector<AccessoryLook> looks{
        {"ACCESSORY_TOPHAT",
         {{Mesh::Cylinder, {0.0f, 0.9f, 0.0f}, {0.56f, 0.015f, 0.56f}, kHatBlack},
          {Mesh::Cylinder, {0.0f, 1.05f, 0.0f}, {0.34f, 0.15f, 0.34f}, kHatBlack}}},
        {"ACCESSORY_PARTYHAT", {{Mesh::Cone, {0.0f, 0.86f, 0.0f}, {0.32f, 0.42f, 0.32f}, kSilver}}},
        {"ACCESSORY_BEANIE",
         {{Mesh::Sphere, {0.0f, 0.86f, 0.0f}, {0.56f, 0.3f, 0.56f}, kWool},
          {Mesh::Sphere, {0.0f, 1.03f, 0.0f}, engine::Vec3(0.14f), kPatternWhite}}},
        {"ACCESSORY_CROWN",
         {{Mesh::Cylinder, {0.0f, 0.93f, 0.0f}, {0.46f, 0.06f, 0.46f}, kGold},
          {Mesh::Cone, {0.0f, 0.98f, -0.18f}, {0.12f, 0.16f, 0.12f}, kGold},
          {Mesh::Cone, {0.16f, 0.98f, 0.1f}, {0.12f, 0.16f, 0.12f}, kGold},
          {Mesh::Cone, {-0.16f, 0.98f, 0.1f}, {0.12f, 0.16f, 0.12f}, kGold}}},
        {"ACCESSORY_HALO", {{Mesh::Cylinder, {0.0f, 1.15f, 0.0f}, {0.5f, 0.012f, 0.5f}, kHalo}}},
        {"ACCESSORY_ANTENNA",
         {{Mesh::Cylinder, {0.0f, 1.0f, 0.0f}, {0.04f, 0.12f, 0.04f}, kSilver},
          {Mesh::Sphere, {0.0f, 1.15f, 0.0f}, engine::Vec3(0.13f), kHatBlack}}},
        {"ACCESSORY_BOW",
         {{Mesh::Cube, {0.11f, 0.93f, 0.0f}, {0.2f, 0.12f, 0.07f}, kHatBlack},
          {Mesh::Cube, {-0.11f, 0.93f, 0.0f}, {0.2f, 0.12f, 0.07f}, kHatBlack},
          {Mesh::Sphere, {0.0f, 0.93f, 0.0f}, engine::Vec3(0.09f), kHatBlack}}},
    };
    return looks;
}

// As with the skins, the first entry is what an unknown key name falls back to.
const std::vector<BackgroundLook>& BackgroundLooks() {
    static const std::vector<BackgroundLook> looks{
        {"BACKGROUND_0", {0.28f, 0.3f, 0.33f, 1.0f}, {0.55f, 0.64f, 0.76f, 1.0f}},  // the town, the game's first look
        {"BACKGROUND_1", {0.3f, 0.48f, 0.28f, 1.0f}, {0.58f, 0.8f, 0.96f, 1.0f}},   // park
        {"BACKGROUND_2", {0.8f, 0.7f, 0.5f, 1.0f}, {0.42f, 0.74f, 0.95f, 1.0f}},    // beach
        {"BACKGROUND_3", {0.78f, 0.82f, 0.88f, 1.0f}, {0.66f, 0.74f, 0.86f, 1.0f}}, // snow
        {"BACKGROUND_4", {0.14f, 0.16f, 0.26f, 1.0f}, {0.04f, 0.05f, 0.14f, 1.0f}}, // night
        {"BACKGROUND_5", {0.72f, 0.48f, 0.3f, 1.0f}, {0.96f, 0.74f, 0.44f, 1.0f}},  // desert
        {"BACKGROUND_6", {0.7f, 0.42f, 0.62f, 1.0f}, {0.96f, 0.8f, 0.9f, 1.0f}},    // candy
    };
    return looks;
}

// ---- icons: small pictures of interface primitives, 200 units square

constexpr float kIconUnits = 170.0f;  // interface units per scene unit of a look

engine::Node& IconPart(engine::Scene& scene, engine::Node& parent, const engine::Vec2& position,
                       const engine::Vec2& size, const std::string& sprite, const engine::Color& colour) {
    engine::Node& node = scene.CreateNode("IconPart", &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    // The picture must not take presses meant for what it lies on.
    image.raycastTarget = false;
    return node;
}

// A look part seen from the front, its model-space centre `lift` units up the icon.
void DrawPart(engine::Scene& scene, engine::Node& parent, const LookPart& part, const engine::Color& colour,
              float lift) {
    const bool tall = part.mesh == Mesh::Capsule || part.mesh == Mesh::Cylinder;  // meshes two units tall
    const float height = part.scale.y * (tall ? 2.0f : 1.0f);
    // Interface images are placed by their middle, so a cone is raised by half its height: the
    // party hat's base at 0.86 and height of 0.42 give 1.07.
    const float centre = part.mesh == Mesh::Cone ? part.position.y + height * 0.5f : part.position.y;
    const std::string sprite = part.mesh == Mesh::Sphere ? "icon_circle"
                               : part.mesh == Mesh::Cube ? ""
                                                         : "icon";
    // Depth is dropped, so parts drawn later cover earlier ones whatever their z. With a lift of
    // 0.45 the capsule body becomes 119 by 153 units in the icon's middle. The floor of 4 keeps
    // thin parts visible; the halo comes to 4.08, just above it.
    IconPart(scene, parent, {part.position.x * kIconUnits, (centre - lift) * kIconUnits},
             {part.scale.x * kIconUnits, std::max(height * kIconUnits, 4.0f)}, sprite, colour);
}

engine::Prefab<engine::Node> IconOf(const SkinLook& look) {
    // Captures a copy of the look, so the template does not depend on the life of the one passed
    // in.
    return {"SkinIcon", [look](engine::Scene& scene, engine::Node* parent) {
                engine::Node& icon = scene.CreateNode("Icon", parent);
                Stretch(icon);
                // The body gets a fixed pale blue, since the skins' bodies name no colour of their
                // own. The lift of 0.45 is half a body's height, which centres the figure.
                DrawPart(scene, icon, look.body, {0.5f, 0.78f, 1.0f, 1.0f}, 0.45f);
                for (const LookPart& part : look.pattern) DrawPart(scene, icon, part, part.color, 0.45f);
                return &icon;
            }};
}

engine::Prefab<engine::Node> IconOf(const AccessoryLook& look) {
    return {"AccessoryIcon", [look](engine::Scene& scene, engine::Node* parent) {
                engine::Node& icon = scene.CreateNode("Icon", parent);
                Stretch(icon);
                // The top of a head under the accessory.
                DrawPart(scene, icon, {Mesh::Sphere, {0.0f, 0.75f, 0.0f}, engine::Vec3(0.62f)},
                         {0.62f, 0.64f, 0.7f, 1.0f}, 0.9f);
                // Drawn after the head so that the accessory covers it. The larger lift of 0.9
                // centres the icon on the top of the head instead of the body.
                for (const LookPart& part : look.parts) DrawPart(scene, icon, part, part.color, 0.9f);
                return &icon;
            }};
}

engine::Prefab<engine::Node> IconOf(const BackgroundLook& look) {
    return {"BackgroundIcon", [look](engine::Scene& scene, engine::Node* parent) {
                engine::Node& icon = scene.CreateNode("Icon", parent);
                Stretch(icon);
                // The sky reaches from 85 down to -5 and the ground from 0 down to -80. The
                // ground, drawn second, covers the overlap of 5, so no gap shows between them.
                IconPart(scene, icon, {0.0f, 40.0f}, {170.0f, 90.0f}, "", look.sky);
                IconPart(scene, icon, {0.0f, -40.0f}, {170.0f, 80.0f}, "", look.ground);
                return &icon;
            }};
}

// Compares key names exactly and returns a reference into the table, which therefore has to
// outlive the result.
template <class Look>
const Look& Find(const std::vector<Look>& looks, const std::string& keyName) {
    for (const Look& look : looks)
        if (look.keyName == keyName) return look;
    // An unknown key yields the first look, never a failure; the table must not be empty, as
    // front() needs an element.
    return looks.front();
}

// The item of a key name, with its look's icon.
template <class Look>
ShopItem Item(const std::vector<Look>& looks, const std::string& keyName, ShopItemType tab,
              ItemShopUnlockType unlockType = ItemShopUnlockType::COINS, int price = 0) {
    ShopItem item;
    item.keyName = keyName;
    item.itemType = tab;
    item.unlockType = unlockType;
    item.price = price;
    // A key without a look still makes an item under that key, but with the first look's icon.
    item.spriteIcon = IconOf(Find(looks, keyName));
    return item;
}

// Takes the item by value and returns the changed copy, so it can wrap an item inside the lists
// below. The price is left as given.
ShopItem Free(ShopItem item) {
    item.startUnlocked = true;
    return item;
}

// Turns an item into one unlocked by reaching a level and records the matching rule. The text
// shown to the player and the rule are made from the same number, so they cannot disagree.
ShopItem Offer(ShopItem item, int reachLevel, std::vector<Game::Scripts::Shop::ShopOfferRule>& offers) {
    item.unlockType = ItemShopUnlockType::OFFER;
    item.unlockCondition = {"shop.offer.reach_level", {std::to_string(reachLevel)}};
    offers.push_back({item.keyName, item.itemType, reachLevel});
    return item;
}

ShopCatalogue MakeCatalogue() {
    ShopCatalogue catalogue;
    // The Offer calls below append to this list while the groups are built, so it ends up as
    // SKIN_2A at level 10, ACCESSORY_BOW at 20 and BACKGROUND_6 at 30.
    auto& offers = catalogue.offers;
    // The braces pass the zero value of the unlock type; Item's default argument applies only
    // where the argument is left out.
    const auto skin = [](const char* key, int price) { return Item(SkinLooks(), key, ShopItemType::SKINS, {}, price); };
    const auto hat = [](const char* key, int price) {
        return Item(AccessoryLooks(), key, ShopItemType::ACCESORIES, {}, price);
    };
    const auto ground = [](const char* key, int price) {
        return Item(BackgroundLooks(), key, ShopItemType::BACKGROUNDS, {}, price);
    };
    // The order written here is the order of the groups and of the items in them.
    catalogue.skins = {
        ShopItemsData{true, "shop.group.classic",
                      {Free(skin("SKIN_1A", 0)), skin("SKIN_1B", 100), skin("SKIN_1C", 200), skin("SKIN_1D", 300)}},
        ShopItemsData{true, "shop.group.fancy", {Offer(skin("SKIN_2A", 0), 10, offers), skin("SKIN_2B", 100), skin("SKIN_2C", 200)}},
    };
    catalogue.accessories = {
        ShopItemsData{true, "shop.group.hats",
                      {hat("ACCESSORY_TOPHAT", 100), hat("ACCESSORY_PARTYHAT", 200), hat("ACCESSORY_BEANIE", 300),
                       hat("ACCESSORY_CROWN", 400)}},
        ShopItemsData{true, "shop.group.extras",
                      {Offer(hat("ACCESSORY_BOW", 0), 20, offers), hat("ACCESSORY_HALO", 100),
                       hat("ACCESSORY_ANTENNA", 200)}},
    };
    catalogue.backgrounds = {
        ShopItemsData{true, "shop.group.town",
                      {Free(ground("BACKGROUND_0", 100)), ground("BACKGROUND_1", 200), ground("BACKGROUND_2", 300),
                       ground("BACKGROUND_3", 400)}},
        ShopItemsData{true, "shop.group.far_away",
                      {Offer(ground("BACKGROUND_6", 0), 30, offers), ground("BACKGROUND_4", 100),
                       ground("BACKGROUND_5", 200)}},
    };
    return catalogue;
}

}  // namespace

const ShopCatalogue& Catalogue() {
    // Built once, on the first call; later calls return the same object, so callers may keep
    // references to its items.
    static const ShopCatalogue catalogue = MakeCatalogue();
    return catalogue;
}

const SkinLook& SkinLookOf(const std::string& keyName) { return Find(SkinLooks(), keyName); }

// Unlike the other two lookups this one has no fallback: an unknown key gives null, which callers
// must check, and no accessory is put in its place.
const AccessoryLook* AccessoryLookOf(const std::string& keyName) {
    for (const AccessoryLook& look : AccessoryLooks())
        if (look.keyName == keyName) return &look;
    return nullptr;
}

const BackgroundLook& BackgroundLookOf(const std::string& keyName) { return Find(BackgroundLooks(), keyName); }

// Searches all three tabs for an exact match. It can tell an unknown key apart, which SkinLookOf
// and BackgroundLookOf cannot, as they answer with their first look.
bool IsCatalogued(const std::string& keyName) {
    const ShopCatalogue& catalogue = Catalogue();
    for (const auto* tab : {&catalogue.skins, &catalogue.accessories, &catalogue.backgrounds})
        for (const ShopItemsData& group : *tab)
            for (const ShopItem& item : group.items)
                if (item.keyName == keyName) return true;
    return false;
}

}  // namespace scene_content
