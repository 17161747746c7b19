/*
 * Listens to the shop hub while it lives, and writes unlocked flags for callers outside the shop.
 */
#include "game/shop/shop_mediator.hpp"

#include "engine/scene.hpp"
#include "game/shop/shop_actions.hpp"

namespace Game::Scripts::Shop {

void ShopMediator::Start() {
    // Without a hub at this moment nothing is subscribed and the token stays 0.
    if (ShopActions* actions = ShopActions::Instance())
        selectedToken_ = actions->OnShopElementSelected.Subscribe(
            [this](ShopButtonItem& button, ShopItemType tab) { ShopElementSelected(button, tab); });
}

void ShopMediator::OnDestroy() {
    // The handler captures this, so it must not outlive the mediator.
    if (ShopActions* actions = ShopActions::Instance()) actions->OnShopElementSelected.Unsubscribe(selectedToken_);
}

void ShopMediator::ShopElementSelected(ShopButtonItem&, ShopItemType) {}

void ShopMediator::ShopElementSelectedByKeyname(const std::string& itemKeyname, ShopItemType) {
    // The same value as ShopItem::SetUnlocked writes.
    scene().platform().store->SetInt(itemKeyname, 1);
}

}  // namespace Game::Scripts::Shop
