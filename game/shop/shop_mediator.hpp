#pragma once
// Listens to the shop's selections, and is the way in for unlocking an item from outside
// the shop (an OFFER item whose rule is met).
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

class ShopButtonItem;

class ShopMediator final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The selection is stored by the shop screens; nothing more happens here.
    void ShopElementSelected(ShopButtonItem& buttonItem, ShopItemType tabType);
    // Stores the item's unlocked flag by its key name; the tab is not needed.
    void ShopElementSelectedByKeyname(const std::string& itemKeyname, ShopItemType tabType);

private:
    engine::EventToken selectedToken_ = 0;
};

}  // namespace Game::Scripts::Shop
