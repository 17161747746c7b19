/*
 * Builds the contents of the open shop tab and keeps each tab's selected key both in memory and in
 * the store. Awake has to load the keys and prices before a tab is opened. OpenTab records the
 * current tab, which the key, price and saving helpers all read, and then rebuilds the list.
 * Building the saved item's button calls the shop controller, which calls back into
 * SaveElementAsSelected, so this class is re-entered in the middle of the loop.
 */
#include "game/shop/shop_tabs_controller.hpp"

#include "engine/scene.hpp"
#include "game/shop/shop_actions.hpp"
#include "game/shop/shop_controller.hpp"
#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::Shop {

namespace {

const char* TabName(ShopItemType tab) {
    switch (tab) {
        case ShopItemType::ACCESORIES: return "accesories";
        case ShopItemType::BACKGROUNDS: return "backgrounds";
        default: return "skins";
    }
}

}  // namespace

void ShopTabsController::Awake() {
    const engine::KeyValueStore& store = *scene().platform().store;
    itemSelectedSkins = store.GetString(kSelectedSkinKey, kDefaultSkin);
    itemSelectedAccesories = store.GetString(kSelectedAccessoriesKey, "");
    itemSelectedBackgrounds = store.GetString(kSelectedBackgroundKey, kDefaultBackground);
    // Fetched once here and used for every tab opened afterwards.
    shopValuesConfig =
        Tallowin::Library::Config::RemoteConfigAPI::Get(ShopValuesConfig::kRemoteKey, ShopValuesConfig::Default());
}

// Announces the tab click before opening the tab. The enum overload announces nothing, so opening
// the shop on its skins tab does not count as a click.
void ShopTabsController::OpenTab(int intTabType) {
    const auto tabType = static_cast<ShopItemType>(intTabType);
    if (ShopActions* actions = ShopActions::Instance()) actions->TriggerOnTabClicked(tabType);
    OpenTab(tabType);
}

void ShopTabsController::OpenTab(ShopItemType tabType) {
    DisableAllTabsSprites();
    // Must be set before the elements are built: the selected key, the prices and the save key all
    // depend on it.
    _tabTypeSelected = tabType;
    const std::vector<ShopItemsData>* groups = nullptr;
    const char* title = nullptr;
    switch (tabType) {
        case ShopItemType::SKINS: title = kSkinsTitle, groups = &itemsDataSkins; break;
        case ShopItemType::ACCESORIES: title = kAccessoriesTitle, groups = &itemsDataAccesories; break;
        case ShopItemType::BACKGROUNDS: title = kBackgroundsTitle, groups = &itemsDataBackgrounds; break;
        // A number outside the enum, such as 3, leaves here while `groups` is still null.
        default: return;
    }
    // The enum values 0 to 2 serve as indexes, so the highlights must be in enum order.
    if (auto& highlight = tabsSpriteSelected[static_cast<std::size_t>(tabType)]) highlight->SetActive(true);
    CreateTabElements(title, *groups);
}

void ShopTabsController::DisableAllTabsSprites() {
    for (auto& highlight : tabsSpriteSelected)
        if (highlight) highlight->SetActive(false);
}

// The open tab, not the item's own type, picks the key. Memory and store change together, so
// reopening the tab finds the new selection without reading the store again.
void ShopTabsController::SaveElementAsSelected(const ShopButtonItem& buttonItem) {
    engine::KeyValueStore& store = *scene().platform().store;
    switch (_tabTypeSelected) {
        case ShopItemType::SKINS:
            itemSelectedSkins = buttonItem.KeyName();
            store.SetString(kSelectedSkinKey, itemSelectedSkins);
            break;
        case ShopItemType::ACCESORIES:
            itemSelectedAccesories = buttonItem.KeyName();
            store.SetString(kSelectedAccessoriesKey, itemSelectedAccesories);
            break;
        case ShopItemType::BACKGROUNDS:
            itemSelectedBackgrounds = buttonItem.KeyName();
            store.SetString(kSelectedBackgroundKey, itemSelectedBackgrounds);
            break;
    }
}

void ShopTabsController::CreateTabElements(const std::string& title, const std::vector<ShopItemsData>& groups) {
    // Runs before the test for empty groups, so a tab without items shows its title and none of
    // the previous tab's buttons.
    DeleteTabElements();
    if (txtTitle) txtTitle->SetText(engine::LocalText{title, {}});
    if (groups.empty()) return;

    // A copy, because the click below reaches SaveElementAsSelected, which assigns the very member
    // that the getter refers to.
    const std::string selectedKey = GetElementSelectedKeyname();
    const std::vector<int32_t>& prices = GetPrices();
    // Held for the whole loop, since the built-in prices are read from it for each item.
    const std::shared_ptr<ShopValuesConfig> builtIn = ShopValuesConfig::Default();
    bool matched = false;
    for (const ShopItemsData& group : groups) {
        if (group.hasTitle) {
            if (engine::Label* label = groupTitleTemplate.Instantiate(scene(), holderItems.Get()))
                label->SetText(engine::LocalText{group.title, {}});
        }
        engine::Node* grid = gridTemplate.Instantiate(scene(), holderItems.Get());
        // The position starts at 0 again in each group. PriceAt receives it instead of the item's
        // key name, so moving an item changes the position it is priced by.
        for (std::size_t position = 0; position < group.items.size(); ++position) {
            const ShopItem& item = group.items[position];
            ShopButtonItem* button = GetButtonByUnlockType(item.unlockType).Instantiate(scene(), grid);
            if (!button) continue;
            const bool selected = item.keyName == selectedKey;
            // Render must come before the click below: it marks a selected item as unlocked, so
            // the controller selects it without charging the wallet.
            button->Render(item, selected,
                           PriceAt(prices, builtIn->PricesOf(_tabTypeSelected), position, TabName(_tabTypeSelected), group.title));
            listElements.emplace_back(button);
            if (selected) {
                matched = true;
                if (ShopController* controller = ShopController::Instance())
                    controller->ButtonElementClicked(*button, false);
            }
        }
    }
    // Reached when the saved key belongs to no button built here, for example because the item has
    // left the catalogue.
    if (!matched) SelectFirstOwned();
}

// Takes the first owned button in display order and skips locked ones, so nothing is bought. The
// choice is saved like a tap, and the next opening finds it by key. If no item is owned, the
// selection stays unchanged.
void ShopTabsController::SelectFirstOwned() {
    ShopController* controller = ShopController::Instance();
    if (!controller) return;
    for (const auto& button : listElements) {
        if (button && button->Unlocked()) {
            controller->SetItemAsSelected(*button, false);
            return;
        }
    }
}

void ShopTabsController::DeleteTabElements() {
    if (holderItems) {
        // The pointers are collected first, so the destroying loop does not walk a child list that
        // may change under it. Everything below the holder goes, titles and grids included.
        std::vector<engine::Node*> children;
        for (const auto& child : holderItems->children()) children.push_back(child.get());
        for (engine::Node* child : children) scene().Destroy(*child);
    }
    listElements.clear();
}

const std::string& ShopTabsController::GetElementSelectedKeyname() const {
    switch (_tabTypeSelected) {
        case ShopItemType::ACCESORIES: return itemSelectedAccesories;
        case ShopItemType::BACKGROUNDS: return itemSelectedBackgrounds;
        default: return itemSelectedSkins;
    }
}

const std::vector<int32_t>& ShopTabsController::GetPrices() const {
    // Static, so the returned reference stays valid when there is no configuration; a local vector
    // would be gone on return.
    static const std::vector<int32_t> none;
    return shopValuesConfig ? shopValuesConfig->PricesOf(_tabTypeSelected) : none;
}

const engine::Prefab<ShopButtonItem>& ShopTabsController::GetButtonByUnlockType(ItemShopUnlockType unlockType) const {
    // Template 1 is for OFFER items and template 0 for all others, so the order of the templates
    // matters.
    return buttonTemplates[unlockType == ItemShopUnlockType::OFFER ? 1 : 0];
}

}  // namespace Game::Scripts::Shop
