/*
 * Opens and closes the shop and decides what a tap does: pay for a locked item if possible, then
 * select it. Opening a tab can call back into this class to select the saved item while the tab is
 * being built. A selection repaints the old and new buttons, is saved by the tabs controller and
 * is announced last, so listeners find it already stored.
 */
#include "game/shop/shop_controller.hpp"

#include "game/shop/shop_actions.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Game::Scripts::Shop {

namespace {
ShopController* instance = nullptr;
}

ShopController* ShopController::Instance() { return instance; }

void ShopController::Awake() { instance = this; }

void ShopController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopController::OpenShop() {
    if (shopHolder) shopHolder->SetActive(true);
    if (shopTabsController) shopTabsController->OpenTab(ShopItemType::SKINS);
    if (ShopActions* actions = ShopActions::Instance()) actions->TriggerOnShopOpened();
}

void ShopController::CloseShop() {
    if (shopHolder) shopHolder->SetActive(false);
    if (ShopActions* actions = ShopActions::Instance()) actions->TriggerOnShopClosed();
}

void ShopController::ButtonElementClicked(ShopButtonItem& buttonItem, bool shouldTrack) {
    if (!buttonItem.Unlocked()) {
        // A tap on a locked OFFER item ends here and leaves the current selection as it was.
        if (buttonItem.UnlockType() == ItemShopUnlockType::OFFER) return;
        auto& wallet = Tallowin::Library::DI::ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>();
        // The wallet works in float, which holds whole numbers exactly only up to 16,777,216.
        if (!wallet.CanAfford(static_cast<float>(buttonItem.Price()))) return;
        // The wallet refuses what it cannot take (a negative price): nothing is unlocked then.
        if (!wallet.Spend(static_cast<float>(buttonItem.Price()))) return;
        // Unlocking must follow a successful Spend, or a refused payment would still give the item
        // away.
        buttonItem.Unlock();
    }
    SetItemAsSelected(buttonItem, shouldTrack);
}

void ShopController::SetItemAsSelected(ShopButtonItem& buttonItem, bool) {
    if (ShopButtonItem* current = itemSelected.Get()) {
        // Tapping the selected item again neither saves nor announces anything.
        if (current == &buttonItem) return;
        // The previous button can take the unlocked look without a check, since being selected had
        // marked it as owned.
        current->SetAndRenderUnlocked();
    }
    itemSelected = &buttonItem;
    buttonItem.SetAndRenderSelected();
    // The key is saved under the open tab, so the button has to belong to that tab.
    if (shopTabsController) shopTabsController->SaveElementAsSelected(buttonItem);
    if (ShopActions* actions = ShopActions::Instance())
        actions->TriggerOnShopElementSelected(buttonItem, shopTabsController ? shopTabsController->tabTypeSelected()
                                                                             : ShopItemType::SKINS);
}

}  // namespace Game::Scripts::Shop
