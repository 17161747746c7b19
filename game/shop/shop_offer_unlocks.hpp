#pragma once
// Our rules for the OFFER items, which the shop never sells: each is unlocked once the
// player has reached its level. The rules are checked when the shop is about to open, and
// a met rule unlocks its item through the mediator's way in from outside the shop.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "game/shop/shop_item.hpp"
#include "game/shop/shop_mediator.hpp"

namespace Game::Scripts::Shop {

struct ShopOfferRule {
    std::string keyName;
    ShopItemType itemType = ShopItemType::SKINS;
    int reachLevel = 1;  // the stored level at which the item is unlocked
};

class ShopOfferUnlocks final : public engine::Component {
public:
    static constexpr const char* kLevelKey = "LEVEL";

    std::vector<ShopOfferRule> rules;
    engine::Ref<ShopMediator> shopMediator;

    // Unlocks every item whose rule the stored level meets and that is still locked.
    void UnlockReached();
};

}  // namespace Game::Scripts::Shop
