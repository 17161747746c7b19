/*
 * Assembles a complete shop scene in memory, so a test can press its buttons and read back the
 * effects. The constructor prepares the process-wide state, the saved money, the remote prices and
 * the texts; Build then creates the services and the shop nodes, fills in the tabs and runs one
 * frame. Callbacks subscribed in Build copy selections and wallet updates into plain members that
 * tests compare. The service and shop pointers stay null until Build has run, so Button and
 * ShownSelected must not be called before it.
 */
#pragma once
// A small shop on a memory store: the wallet, the hub, the mediator, a controller and its
// tabs with plain item buttons, and the groups each test gives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "game/shop/shop_actions.hpp"
#include "game/shop/shop_controller.hpp"
#include "game/shop/shop_mediator.hpp"
#include "game/shop/shop_tabs_controller.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/wallet_api.hpp"

namespace shop_test {

namespace Shop = Game::Scripts::Shop;

// The defaults describe an item that starts locked and is unlocked with coins. Fields not assigned
// here keep the defaults of ShopItem.
inline Shop::ShopItem Item(const std::string& key, Shop::ShopItemType tab, bool startUnlocked = false,
                           Shop::ItemShopUnlockType type = Shop::ItemShopUnlockType::COINS) {
    Shop::ShopItem item;
    item.keyName = key;
    item.itemType = tab;
    item.startUnlocked = startUnlocked;
    item.unlockType = type;
    return item;
}

// Creates one item node under the grid with a child node for each visual part, and points the
// button's fields at them. It is a template so that the offer button gets the same layout as the
// plain one. The scene owns the nodes; the returned pointer is only a view of the component.
template <class Button>
Button* BuildButton(engine::Scene& scene, engine::Node* grid) {
    engine::Node& node = scene.CreateNode("ShopItem", grid);
    Button& button = node.AddComponent<Button>();
    button.backgroundLocked = &scene.CreateNode("Locked", &node);
    button.backgroundUnlocked = &scene.CreateNode("Unlocked", &node);
    button.backgroundSelected = &scene.CreateNode("Selected", &node);
    button.lockIcon = &scene.CreateNode("Lock", &node);
    button.footer = &scene.CreateNode("Footer", &node);
    // The price label sits on the footer node itself, so it belongs to whatever is done to the
    // footer. The extra template keyword is required because the type of footer depends on Button.
    button.txtPrice = &button.footer->template AddComponent<engine::Label>();
    return &button;
}

class ShopWorld {
public:
    // `remotePrices` is the remote text of "SHOP_VALUES_v2_0" (none when empty).
    explicit ShopWorld(float coins = 0.0f, const std::string& remotePrices = "") {
        // The locator and the remote config are static state shared by the whole process, so they
        // are cleared before this world registers anything of its own.
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        if (!remotePrices.empty()) remote.Set(Shop::ShopValuesConfig::kRemoteKey, remotePrices);
        // The API receives the address of a member, so it must let go of it before this object
        // dies; the destructor does that.
        Tallowin::Library::Config::RemoteConfigAPI::SetSource(&remote);
        // With zero or negative coins the key is not written at all, and the wallet meets a store
        // without a saved amount.
        if (coins > 0.0f) store.SetFloat("TL_MONEY", coins);
        // The game's own texts, in English.
        const char* content = std::getenv("KERBSIDE_CONTENT");
        const auto path = std::filesystem::path(content ? content : "content") / "strings.json";
        // A file that cannot be opened gives an empty text, which is then passed to FromJson
        // together with the path.
        std::ifstream in(path, std::ios::binary);
        scene.SetStrings(engine::Strings::FromJson(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), path.string()));
    }
    ~ShopWorld() {
        // The destructor body runs before the members are destroyed, so both resets happen while
        // the scene and the remote source still exist.
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    // Builds the shop with the tabs' groups; the first frame starts the wallet.
    void Build(std::vector<Shop::ShopItemsData> skins, std::vector<Shop::ShopItemsData> accessories = {},
               std::vector<Shop::ShopItemsData> backgrounds = {}) {
        engine::Node& services = scene.CreateNode("Services");
        // Storage is the first service and works on the store that the constructor has already
        // seeded.
        services.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        wallet = &services.AddComponent<Tallowin::Library::Wallet::WalletAPI>();
        actions = &services.AddComponent<Shop::ShopActions>();
        mediator = &services.AddComponent<Shop::ShopMediator>();

        engine::Node& root = scene.CreateNode("Shop");
        holder = &scene.CreateNode("Holder", &root);
        // Only the holder starts hidden. The root stays active because it carries both shop
        // controllers, while the items and the title hang below the holder.
        holder->SetActive(false);
        tabs = &root.AddComponent<Shop::ShopTabsController>();
        tabs->holderItems = &scene.CreateNode("Items", holder);
        tabs->txtTitle = &scene.CreateNode("Title", holder).AddComponent<engine::Label>();
        // Both templates are declared for the base button type. The lambda's explicit return type
        // converts the offer button's pointer to that base.
        tabs->buttonTemplates = {
            engine::Prefab<Shop::ShopButtonItem>{"Coins", BuildButton<Shop::ShopButtonItem>},
            engine::Prefab<Shop::ShopButtonItem>{"Offer", [](engine::Scene& s, engine::Node* grid) -> Shop::ShopButtonItem* {
                                                     return BuildButton<Shop::ShopButtonItemUnlockedByOffer>(s, grid);
                                                 }},
        };
        tabs->gridTemplate = {"Grid", [](engine::Scene& s, engine::Node* parent) { return &s.CreateNode("Grid", parent); }};
        tabs->groupTitleTemplate = {"Title", [](engine::Scene& s, engine::Node* parent) {
                                        return &s.CreateNode("GroupTitle", parent).AddComponent<engine::Label>();
                                    }};
        tabs->itemsDataSkins = std::move(skins);
        tabs->itemsDataAccesories = std::move(accessories);
        tabs->itemsDataBackgrounds = std::move(backgrounds);
        controller = &root.AddComponent<Shop::ShopController>();
        controller->shopHolder = holder;
        controller->shopTabsController = tabs;

        // Both callbacks capture this, so the world must stay at the same address after Build.
        // They are attached before the first frame, so a wallet update raised in that frame is
        // counted too.
        actions->OnShopElementSelected.Subscribe(
            [this](Shop::ShopButtonItem& button, Shop::ShopItemType) { selections.push_back(button.KeyName()); });
        wallet->OnWalletUpdated.Subscribe([this](float, const std::string&) { ++walletUpdates; });
        scene.Tick(0.01f);
    }

    // The button of the open tab with the key name; null when there is none.
    Shop::ShopButtonItem* Button(const std::string& key) const {
        // List entries may be empty handles, so each is tested before its key name is read. With
        // duplicate key names the first one wins.
        for (const auto& button : tabs->ListElements())
            if (button && button->KeyName() == key) return button.Get();
        return nullptr;
    }
    // False means either that the button is not highlighted or that the open tab has no such
    // button; use Button to tell the two apart.
    bool ShownSelected(const std::string& key) const {
        const auto* button = Button(key);
        return button && button->backgroundSelected->activeSelf();
    }

    // The order of these members matters: the scene holds a pointer to the store, and members are
    // destroyed in reverse order, so the scene goes first.
    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    engine::Scene scene{engine::Platform{&store}};
    Tallowin::Library::Wallet::WalletAPI* wallet = nullptr;
    Shop::ShopActions* actions = nullptr;
    Shop::ShopMediator* mediator = nullptr;
    Shop::ShopTabsController* tabs = nullptr;
    Shop::ShopController* controller = nullptr;
    engine::Node* holder = nullptr;
    // Key names in the order the events arrived, with repeated selections kept.
    std::vector<std::string> selections;
    int walletUpdates = 0;
};

}  // namespace shop_test
