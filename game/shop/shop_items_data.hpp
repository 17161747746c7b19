#pragma once
// One group of items within a shop tab, shown under its title when it has one (a key of
// the strings table).
#include <string>
#include <vector>

#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

struct ShopItemsData {
    bool hasTitle = false;
    std::string title;
    std::vector<ShopItem> items;
};

}  // namespace Game::Scripts::Shop
