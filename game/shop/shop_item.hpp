#pragma once
// One entry of the cosmetics catalogue and the enumerations that sort it into tabs and
// say how it is unlocked. An item's key name is its identity, the store key of its
// unlocked flag, and the value stored as its tab's selection.
#include <string>

#include "engine/key_value_store.hpp"
#include "engine/prefab.hpp"
#include "engine/strings.hpp"

namespace engine {
class Node;
}

namespace Game::Scripts::Shop {

enum class ShopItemType : int { SKINS = 0, ACCESORIES = 1, BACKGROUNDS = 2 };

enum class ItemShopUnlockType : int {
    COINS = 0,  // bought with coins in the shop
    OFFER = 1,  // never bought in the shop; unlocked elsewhere or owned from the start
};

struct ShopItem {
    std::string keyName;
    bool startUnlocked = false;
    int price = 0;  // the catalogue's price; the shop charges the remote price list's
    ItemShopUnlockType unlockType = ItemShopUnlockType::COINS;
    ShopItemType itemType = ShopItemType::SKINS;
    // Builds the picture shown on the item's button under the given holder.
    engine::Prefab<engine::Node> spriteIcon;
    // What unlocks an OFFER item, shown on its button while it is locked.
    engine::LocalText unlockCondition;
    bool _isUnlocked = false;

    // True when owned from the start; otherwise reads the stored flag (and remembers it).
    bool IsUnlocked(const engine::KeyValueStore& store);
    void SetUnlocked(engine::KeyValueStore& store) const;
};

}  // namespace Game::Scripts::Shop
