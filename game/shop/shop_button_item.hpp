#pragma once
// An item button of the shop in its locked, unlocked and selected looks. It shows what it
// is told and reports its tap to the shop controller. The OFFER variant never shows the
// price strip: it shows what unlocks the item instead.
#include <string>

#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

class ShopButtonItem : public engine::Component {
public:
    engine::Ref<engine::Node> imageIcon;  // the item's picture is built under it
    engine::Ref<engine::Node> backgroundLocked;
    engine::Ref<engine::Node> backgroundUnlocked;
    engine::Ref<engine::Node> backgroundSelected;
    engine::Ref<engine::Node> lockIcon;
    engine::Ref<engine::Node> footer;  // the price strip
    engine::Ref<engine::Label> txtPrice;

    bool Unlocked() const { return unlocked; }
    ItemShopUnlockType UnlockType() const { return unlockType; }
    const std::string& KeyName() const { return itemData.keyName; }
    const ShopItem& ItemData() const { return itemData; }
    int Price() const { return price; }

    void Render(const ShopItem& shopItem, bool selected, int remotePrice);
    void DisableButtonSprites();
    // Shown as selected. A selected item is owned: when its flag is not stored yet (a
    // default selection that does not start unlocked), it is stored now, so the item is
    // not lost with the next selection or the next run.
    void SetAndRenderSelected();
    void SetAndRenderUnlocked();
    virtual void SetAndRenderLocked();
    // Stores the item as unlocked and shows it so.
    void Unlock();
    // Bound to the button.
    void ButtonClicked();

protected:
    void ShowPrice();
    engine::KeyValueStore& Store() const;

    ShopItem itemData;
    bool unlocked = false;
    ItemShopUnlockType unlockType = ItemShopUnlockType::COINS;
    int price = 0;
};

class ShopButtonItemUnlockedByOffer final : public ShopButtonItem {
public:
    engine::Ref<engine::Label> txtCondition;  // what unlocks the item, shown while locked

    void SetAndRenderLocked() override;
};

}  // namespace Game::Scripts::Shop
