#pragma once
// Opens and closes the shop, and buys and selects items: a locked COINS item is bought
// with the wallet when it can be afforded; an OFFER item is never bought here.
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "game/shop/shop_button_item.hpp"
#include "game/shop/shop_tabs_controller.hpp"

namespace Game::Scripts::Shop {

class ShopController final : public engine::Component {
public:
    // The controller most recently created; null once it is destroyed.
    static ShopController* Instance();

    engine::Ref<engine::Node> shopHolder;
    engine::Ref<ShopTabsController> shopTabsController;

    void Awake() override;
    void OnDestroy() override;

    // Bound to the shop's open and close buttons.
    void OpenShop();
    void CloseShop();
    bool IsOpen() const { return shopHolder && shopHolder->activeSelf(); }

    // A tap on an item (or the tab's saved selection when it is built): buys a locked
    // COINS item that the wallet can afford, then selects an unlocked one.
    void ButtonElementClicked(ShopButtonItem& buttonItem, bool shouldTrack);
    void SetItemAsSelected(ShopButtonItem& buttonItem, bool shouldTrack);
    ShopButtonItem* ItemSelected() const { return itemSelected.Get(); }

private:
    engine::Ref<ShopButtonItem> itemSelected;
};

}  // namespace Game::Scripts::Shop
