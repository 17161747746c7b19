/*
 * Keeps the pointer to the current hub and passes each trigger on to its event. Awake registers
 * the hub and OnDestroy withdraws it, so callers must test Instance for null.
 */
#include "game/shop/shop_actions.hpp"

namespace Game::Scripts::Shop {

namespace {
ShopActions* instance = nullptr;
}

ShopActions* ShopActions::Instance() { return instance; }

void ShopActions::Awake() { instance = this; }

void ShopActions::OnDestroy() {
    // Only the registered hub clears the pointer; destroying an older one leaves its successor
    // reachable.
    if (instance == this) instance = nullptr;
}

void ShopActions::TriggerOnShopOpened() {
    if (OnShopOpened.HandlerCount() > 0) OnShopOpened.Raise();
}

void ShopActions::TriggerOnShopClosed() {
    if (OnShopClosed.HandlerCount() > 0) OnShopClosed.Raise();
}

void ShopActions::TriggerOnTabClicked(ShopItemType tabType) {
    if (OnShopTabClicked.HandlerCount() > 0) OnShopTabClicked.Raise(tabType);
}

void ShopActions::TriggerOnShopElementSelected(ShopButtonItem& buttonItem, ShopItemType tabType) {
    if (OnShopElementSelected.HandlerCount() > 0) OnShopElementSelected.Raise(buttonItem, tabType);
}

}  // namespace Game::Scripts::Shop
