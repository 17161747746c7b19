#pragma once
// Builds one shop tab at a time from the catalogue and the remote prices: a title and a
// grid of item buttons per group, the saved selection shown selected.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/ui.hpp"
#include "game/shop/shop_button_item.hpp"
#include "game/shop/shop_items_data.hpp"
#include "game/shop/shop_values_config.hpp"

namespace Game::Scripts::Shop {

class ShopTabsController final : public engine::Component {
public:
    static constexpr const char* kSelectedSkinKey = "SHOP_SELECTED_SKIN";
    static constexpr const char* kSelectedAccessoriesKey = "SHOP_SELECTED_ACCESORIES";
    static constexpr const char* kSelectedBackgroundKey = "SHOP_SELECTED_BACKGROUND";
    static constexpr const char* kDefaultSkin = "SKIN_1A";
    static constexpr const char* kDefaultBackground = "BACKGROUND_0";
    // The tab titles, keys of the strings table: "Skins", "Accessories", "Backgrounds" in
    // English.
    static constexpr const char* kSkinsTitle = "shop.tab.skins";
    static constexpr const char* kAccessoriesTitle = "shop.tab.accessories";
    static constexpr const char* kBackgroundsTitle = "shop.tab.backgrounds";

    // Highlights of the SKINS, ACCESORIES and BACKGROUNDS tab buttons.
    std::array<engine::Ref<engine::Node>, 3> tabsSpriteSelected;
    engine::Ref<engine::Label> txtTitle;
    // Index 0 for COINS items, 1 for OFFER items.
    std::array<engine::Prefab<ShopButtonItem>, 2> buttonTemplates;
    engine::Prefab<engine::Node> gridTemplate;
    engine::Prefab<engine::Label> groupTitleTemplate;
    engine::Ref<engine::Node> holderItems;

    std::vector<ShopItemsData> itemsDataSkins;
    std::vector<ShopItemsData> itemsDataAccesories;
    std::vector<ShopItemsData> itemsDataBackgrounds;

    std::string itemSelectedSkins;
    std::string itemSelectedAccesories;
    std::string itemSelectedBackgrounds;

    // Reads the three selections and the price lists.
    void Awake() override;

    ShopItemType tabTypeSelected() const { return _tabTypeSelected; }
    const std::vector<engine::Ref<ShopButtonItem>>& ListElements() const { return listElements; }

    // For tab buttons: tells the shop's listeners, then opens the tab.
    void OpenTab(int intTabType);
    void OpenTab(ShopItemType tabType);
    void DisableAllTabsSprites();
    // Stores the button's key name as the open tab's selection.
    void SaveElementAsSelected(const ShopButtonItem& buttonItem);
    // `title` and the groups' titles are keys of the strings table.
    void CreateTabElements(const std::string& title, const std::vector<ShopItemsData>& groups);
    void DeleteTabElements();
    const std::string& GetElementSelectedKeyname() const;
    const std::vector<int32_t>& GetPrices() const;
    const engine::Prefab<ShopButtonItem>& GetButtonByUnlockType(ItemShopUnlockType unlockType) const;

private:
    // No item of the tab is its saved selection: the first owned item is selected, for
    // free; with none owned nothing is.
    void SelectFirstOwned();

    ShopItemType _tabTypeSelected = ShopItemType::SKINS;
    std::vector<engine::Ref<ShopButtonItem>> listElements;
    std::shared_ptr<ShopValuesConfig> shopValuesConfig;
};

}  // namespace Game::Scripts::Shop
