#pragma once
// The shop's remote price lists ("SHOP_VALUES_v2_0"): entry i of a tab's list is the
// price of the item at position i of its group, counted from 0 again in every group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

struct ShopValuesConfig {
    static constexpr const char* kRemoteKey = "SHOP_VALUES_v2_0";

    std::vector<int32_t> skins;
    std::vector<int32_t> accesories;
    std::vector<int32_t> backgrounds;

    // Skins 0 to 900, accessories and backgrounds 100 to 900, in steps of 100.
    static std::shared_ptr<ShopValuesConfig> Default();

    // The price list of a tab; anything other than accessories or backgrounds takes the
    // skins' list.
    const std::vector<int32_t>& PricesOf(ShopItemType tab) const;
};

// A member of the wrong JSON type, or a price below 0, makes the record unreadable, so
// the remote reader falls back to the built-in lists with one logged error.
void from_json(const nlohmann::json& json, ShopValuesConfig& config);

// The price of the item at `position` of a group. Past the end of the list the item costs
// the last listed price, and an empty list prices the group from `fallback`; either way
// one error naming the tab and the group is logged.
int PriceAt(const std::vector<int32_t>& prices, const std::vector<int32_t>& fallback, std::size_t position,
            const std::string& tabName, const std::string& groupName);

}  // namespace Game::Scripts::Shop
