#pragma once
// The cosmetics shop's content: the catalogue of the three tabs and what each item looks
// like in the game. Key names live under one prefix a tab ("SKIN_", "ACCESSORY_",
// "BACKGROUND_"), which no other stored key of the game begins with; "SKIN_1A" and
// "BACKGROUND_0" start unlocked, come first in their tabs and are the stored defaults.
// The accessories tab has no free item: until one is bought, passengers wear nothing.
#include <string>
#include <vector>

#include "engine/look.hpp"
#include "engine/math.hpp"
#include "game/shop/shop_items_data.hpp"
#include "game/shop/shop_offer_unlocks.hpp"

namespace scene_content {

inline constexpr const char* kSkinKeyPrefix = "SKIN_";
inline constexpr const char* kAccessoryKeyPrefix = "ACCESSORY_";
inline constexpr const char* kBackgroundKeyPrefix = "BACKGROUND_";

// A plain mesh placed in a passenger's model space (origin at its feet, y up, 0.9 tall).
struct LookPart {
    engine::Mesh mesh;
    engine::Vec3 position;
    engine::Vec3 scale;
    engine::Color color{1.0f};
};

// A skin is the body's shape (its mesh in the passenger's colour) and a pattern over it.
struct SkinLook {
    std::string keyName;
    LookPart body;  // its colour is the passenger's
    std::vector<LookPart> pattern;
    // Where an accessory is worn: on the body's top, towards the back, so the middle of
    // the top stays in sight of the camera.
    engine::Vec3 accessorySeat{0.0f, 0.9f, 0.0f};
    // The height of the top's middle, where the colour symbol lies.
    float top = 0.9f;
};

// An accessory is a small object standing on the head: its parts are placed for a head
// whose top is at (0, 0.9, 0), and the skin's seat moves them there.
struct AccessoryLook {
    std::string keyName;
    std::vector<LookPart> parts;
};

struct BackgroundLook {
    std::string keyName;
    engine::Color ground;
    engine::Color sky;
};

struct ShopCatalogue {
    std::vector<Game::Scripts::Shop::ShopItemsData> skins;
    std::vector<Game::Scripts::Shop::ShopItemsData> accessories;
    std::vector<Game::Scripts::Shop::ShopItemsData> backgrounds;
    std::vector<Game::Scripts::Shop::ShopOfferRule> offers;
};

const ShopCatalogue& Catalogue();

// The look of a key name; an unknown skin or background key gives the default look, an
// unknown (or empty) accessory key no accessory.
const SkinLook& SkinLookOf(const std::string& keyName);
const AccessoryLook* AccessoryLookOf(const std::string& keyName);
const BackgroundLook& BackgroundLookOf(const std::string& keyName);
// True when the catalogue has an item of this key name.
bool IsCatalogued(const std::string& keyName);

}  // namespace scene_content
