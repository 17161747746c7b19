/*
 * Draws an item's button in one of three looks and stores ownership when the item is unlocked.
 * Render copies the item and picks the look; each look first switches every part off and then
 * turns on its own, so looks can follow one another in any order. Taps go to the shop controller,
 * which calls back to unlock or select the button.
 */
#include "game/shop/shop_button_item.hpp"

#include <string>

#include "engine/scene.hpp"
#include "game/shop/shop_controller.hpp"

namespace Game::Scripts::Shop {

namespace {

void Show(const engine::Ref<engine::Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

engine::KeyValueStore& ShopButtonItem::Store() const { return *scene().platform().store; }

void ShopButtonItem::Render(const ShopItem& shopItem, bool selected, int remotePrice) {
    // This is a copy, so the ownership remembered in it does not reach the catalogue entry; the
    // store carries it from one button to the next.
    itemData = shopItem;
    node().SetName("ShopItem_" + itemData.keyName);  // tools find item buttons by this name
    if (imageIcon) itemData.spriteIcon.Instantiate(scene(), imageIcon.Get());
    price = remotePrice;
    unlockType = itemData.unlockType;

    // Tested before ownership, so a saved selection is drawn as selected even when its unlocked
    // flag is missing.
    if (selected) {
        SetAndRenderSelected();
        return;
    }
    if (itemData.startUnlocked) {
        unlocked = true;
        SetAndRenderUnlocked();
        return;
    }
    unlocked = itemData.IsUnlocked(Store());
    if (unlocked)
        SetAndRenderUnlocked();
    else
        SetAndRenderLocked();
}

void ShopButtonItem::DisableButtonSprites() {
    Show(backgroundLocked, false);
    Show(backgroundUnlocked, false);
    Show(backgroundSelected, false);
    Show(lockIcon, false);
    Show(footer, false);
}

void ShopButtonItem::SetAndRenderSelected() {
    DisableButtonSprites();
    Show(backgroundSelected, true);
    if (!itemData.startUnlocked && !itemData.IsUnlocked(Store())) itemData.SetUnlocked(Store());
    // The shop controller reads this on a click; once it is true, selecting the item again does
    // not go through the purchase.
    unlocked = true;
}

// Changes the look only: `unlocked` is set by the callers that need it.
void ShopButtonItem::SetAndRenderUnlocked() {
    DisableButtonSprites();
    Show(backgroundUnlocked, true);
}

void ShopButtonItem::SetAndRenderLocked() {
    DisableButtonSprites();
    Show(backgroundLocked, true);
    Show(lockIcon, true);
    Show(footer, true);
    ShowPrice();
}

void ShopButtonItem::ShowPrice() {
    if (txtPrice) txtPrice->SetText("<sprite=0>" + std::to_string(price));
}

void ShopButtonItem::Unlock() {
    itemData.SetUnlocked(Store());
    SetAndRenderUnlocked();
    unlocked = true;
}

void ShopButtonItem::ButtonClicked() {
    if (ShopController* controller = ShopController::Instance()) controller->ButtonElementClicked(*this, true);
}

// Render reaches this through the virtual call. The footer stays off because DisableButtonSprites
// has just hidden it.
void ShopButtonItemUnlockedByOffer::SetAndRenderLocked() {
    DisableButtonSprites();
    Show(backgroundLocked, true);
    Show(lockIcon, true);
    ShowPrice();
    if (txtCondition) txtCondition->SetText(itemData.unlockCondition);  // follows the language
}

}  // namespace Game::Scripts::Shop
