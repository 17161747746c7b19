/*
 * Reads and writes an item's ownership as an integer under its key name; any non-zero value means
 * owned.
 */
#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

bool ShopItem::IsUnlocked(const engine::KeyValueStore& store) {
    if (startUnlocked) return true;
    _isUnlocked = store.GetInt(keyName, 0) != 0;
    return _isUnlocked;
}

void ShopItem::SetUnlocked(engine::KeyValueStore& store) const { store.SetInt(keyName, 1); }

}  // namespace Game::Scripts::Shop
