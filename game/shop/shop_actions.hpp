#pragma once
// The shop's notification hub, reachable through Instance while it exists. Each
// notification is raised only when someone listens.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "game/shop/shop_item.hpp"

namespace Game::Scripts::Shop {

class ShopButtonItem;

class ShopActions final : public engine::Component {
public:
    // The hub most recently created; null once it is destroyed.
    static ShopActions* Instance();

    engine::Event<> OnShopOpened;
    engine::Event<> OnShopClosed;
    engine::Event<ShopItemType> OnShopTabClicked;
    engine::Event<ShopButtonItem&, ShopItemType> OnShopElementSelected;

    void Awake() override;
    void OnDestroy() override;

    void TriggerOnShopOpened();
    void TriggerOnShopClosed();
    void TriggerOnTabClicked(ShopItemType tabType);
    void TriggerOnShopElementSelected(ShopButtonItem& buttonItem, ShopItemType tabType);
};

}  // namespace Game::Scripts::Shop
