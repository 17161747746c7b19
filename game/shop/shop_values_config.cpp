/*
 * Holds the built-in price lists, reads the remote ones from JSON and prices a single item. A
 * record is accepted only as a whole: each list is read and checked for negative prices before the
 * target is changed. PriceAt then works on two plain lists, the remote one and a fallback, and
 * deals with groups that have more items than prices.
 */
#include "game/shop/shop_values_config.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/json_members.hpp"
#include "engine/log.hpp"

namespace Game::Scripts::Shop {

namespace JsonMembers = Tallowin::Library::LevelBasedGameplay::Config::JsonMembers;

std::shared_ptr<ShopValuesConfig> ShopValuesConfig::Default() {
    auto config = std::make_shared<ShopValuesConfig>();
    config->skins = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    config->accesories = {100, 200, 300, 400, 500, 600, 700, 800, 900};
    config->backgrounds = {100, 200, 300, 400, 500, 600, 700, 800, 900};
    return config;
}

const std::vector<int32_t>& ShopValuesConfig::PricesOf(ShopItemType tab) const {
    switch (tab) {
        case ShopItemType::ACCESORIES: return accesories;
        case ShopItemType::BACKGROUNDS: return backgrounds;
        default: return skins;
    }
}

namespace {

void ReadPrices(const nlohmann::json& json, const char* name, std::vector<int32_t>& prices) {
    JsonMembers::ReadMember(json, name, prices);
    // Zero is allowed: the first built-in skin costs 0.
    for (const int32_t price : prices)
        if (price < 0) JsonMembers::Fail(std::string(name) + "[]", "a price of 0 or more", nlohmann::json(price));
}

}  // namespace

void from_json(const nlohmann::json& json, ShopValuesConfig& config) {
    JsonMembers::RequireObject(json, "ShopValuesConfig");
    // Filled apart from config, which is assigned only once all three lists have passed.
    ShopValuesConfig read;
    ReadPrices(json, "skins", read.skins);
    ReadPrices(json, "accesories", read.accesories);
    ReadPrices(json, "backgrounds", read.backgrounds);
    config = std::move(read);
}

int PriceAt(const std::vector<int32_t>& prices, const std::vector<int32_t>& fallback, std::size_t position,
            const std::string& tabName, const std::string& groupName) {
    if (position < prices.size()) return prices[position];
    // Logged once per group: at the first position past the end of the list.
    const bool first = position == prices.size();
    if (prices.empty()) {
        if (first)
            engine::Log::Error(fmt::format("Shop: the remote price list of \"{}\" is empty; the group \"{}\" takes "
                                           "the built-in prices",
                                           tabName, groupName));
        // With the fallback 100, 200, 300, position 1 costs 200 and position 5 costs 300; with no
        // fallback either, the item costs 0.
        return position < fallback.size() ? fallback[position] : (fallback.empty() ? 0 : fallback.back());
    }
    if (first)
        engine::Log::Error(fmt::format("Shop: the remote price list of \"{}\" has {} prices, fewer than the group "
                                       "\"{}\" has items; its later items cost the last listed price, {}",
                                       tabName, prices.size(), groupName, prices.back()));
    // With prices 100 and 250, positions 2, 3 and 4 all cost 250, and only position 2 logs.
    return prices.back();
}

}  // namespace Game::Scripts::Shop
