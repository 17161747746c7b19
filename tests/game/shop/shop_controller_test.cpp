/*
 * Drives the shop from item lists to taps: a ShopWorld is built with the items of its tabs, the
 * shop is opened, buttons are clicked, and the wallet, the store and the recorded selections are
 * compared. An item's unlocked flag is stored under its own name, while the selected item is
 * stored once per tab under a SHOP_SELECTED_ key. Those two records change separately, and several
 * tests pin down which of them an action may write. Saved state is seeded before Build, as if left
 * by an earlier session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/shop_offer_unlocks.hpp"
#include "tests/game/shop/shop_world.hpp"

namespace {

using namespace shop_test;
using Shop::ItemShopUnlockType;
using Shop::ShopItemType;

constexpr auto SKINS = ShopItemType::SKINS;
// This spelling also appears in the store key SHOP_SELECTED_ACCESORIES and in the remote price
// list's name, while the title on screen reads "Accessories".
constexpr auto ACCESORIES = ShopItemType::ACCESORIES;
constexpr auto BACKGROUNDS = ShopItemType::BACKGROUNDS;

// Skins priced 0, 100, 200, 300 by default: "SKIN_1A" free from the start, "SKIN_1D" 300.
std::vector<Shop::ShopItemsData> Skins() {
    // Prices go by position within a group, so the second group starts again at 0: "SKIN_2A" has
    // price 0 but is an offer, and "SKIN_2B" costs 100.
    return {{true, "shop.group.classic",
             {Item("SKIN_1A", SKINS, true), Item("SKIN_1B", SKINS), Item("SKIN_1C", SKINS), Item("SKIN_1D", SKINS)}},
            {false, "", {Item("SKIN_2A", SKINS, false, ItemShopUnlockType::OFFER), Item("SKIN_2B", SKINS)}}};
}

TEST(ShopController, TheFirstOpeningSelectsTheFirstSkinWithoutAPurchase) {
    ShopWorld world(1000.0f);
    world.Build(Skins());
    world.controller->OpenShop();

    EXPECT_TRUE(world.holder->activeSelf());
    EXPECT_EQ(world.tabs->txtTitle->Text(), "Skins");
    EXPECT_TRUE(world.ShownSelected("SKIN_1A"));
    EXPECT_EQ(world.store.GetString("SHOP_SELECTED_SKIN", ""), "SKIN_1A");
    // The selection is announced once, even though no button was tapped.
    EXPECT_EQ(world.selections, std::vector<std::string>{"SKIN_1A"});
    EXPECT_FLOAT_EQ(world.wallet->CurrentMoney(), 1000.0f);
    EXPECT_EQ(world.walletUpdates, 0);
    EXPECT_FALSE(world.store.HasKey("SKIN_1A"));  // selecting writes no unlocked flag

    world.controller->CloseShop();
    EXPECT_FALSE(world.holder->activeSelf());
}

TEST(ShopController, BuyingA300CoinItemWith350CoinsLeaves50AndSelectsIt) {
    ShopWorld world(350.0f);
    world.Build(Skins());
    world.controller->OpenShop();
    Shop::ShopButtonItem* item = world.Button("SKIN_1D");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Price(), 300);
    EXPECT_EQ(item->txtPrice->Text(), "<sprite=0>300");
    EXPECT_TRUE(item->footer->activeSelf());

    // One tap both buys and selects: it pays 300, writes the unlocked flag and moves the saved
    // selection.
    item->ButtonClicked();

    EXPECT_FLOAT_EQ(world.wallet->CurrentMoney(), 50.0f);
    EXPECT_FLOAT_EQ(world.store.GetFloat("TL_MONEY", 0.0f), 50.0f);
    EXPECT_EQ(world.store.GetInt("SKIN_1D", 0), 1);
    EXPECT_EQ(world.store.GetString("SHOP_SELECTED_SKIN", ""), "SKIN_1D");
    EXPECT_TRUE(world.ShownSelected("SKIN_1D"));
    // The skin selected before goes back to the look of an owned item, not of a locked one.
    EXPECT_TRUE(world.Button("SKIN_1A")->backgroundUnlocked->activeSelf());
    EXPECT_EQ(world.selections, (std::vector<std::string>{"SKIN_1A", "SKIN_1D"}));

    // The next opening shows the bought skin selected, and charges nothing.
    world.controller->CloseShop();
    world.controller->OpenShop();
    EXPECT_TRUE(world.ShownSelected("SKIN_1D"));
    EXPECT_FLOAT_EQ(world.wallet->CurrentMoney(), 50.0f);
}

TEST(ShopController, TapsThatCannotBuyOrChangeTheSelectionChangeNothing) {
    ShopWorld world(150.0f);
    world.Build(Skins());
    world.controller->OpenShop();
    // Opening the shop has already selected "SKIN_1A", so that entry is cleared before the taps
    // are judged.
    world.selections.clear();
    // A marker in place of the real id: even a rewrite of the same selection would replace it and
    // be noticed.
    world.store.SetString("SHOP_SELECTED_SKIN", "written by the test");

    world.Button("SKIN_1C")->ButtonClicked();  // 200 coins: unaffordable
    // Its price by position is 0, which any wallet can pay, so it has to be refused for its unlock
    // type and not for want of coins.
    world.Button("SKIN_2A")->ButtonClicked();  // an offer: never sold here
    world.Button("SKIN_1A")->ButtonClicked();  // already selected

    EXPECT_FLOAT_EQ(world.wallet->CurrentMoney(), 150.0f);
    EXPECT_EQ(world.walletUpdates, 0);
    EXPECT_TRUE(world.selections.empty());
    EXPECT_EQ(world.store.GetString("SHOP_SELECTED_SKIN", ""), "written by the test");
    EXPECT_FALSE(world.store.HasKey("SKIN_1C"));
    EXPECT_FALSE(world.store.HasKey("SKIN_2A"));
    // The offer keeps its lock and never shows the price strip.
    EXPECT_TRUE(world.Button("SKIN_2A")->lockIcon->activeSelf());
    EXPECT_FALSE(world.Button("SKIN_2A")->footer->activeSelf());
}

// With no saved selection in a tab, the first owned item is selected, for free; a locked
// item is never bought on the player's behalf.
TEST(ShopTabsController, TheFallbackSelectionNeverSpendsCoins) {
    struct Case {
        const char* name;
        bool secondOwned;
        std::vector<std::string> selected;
    };
    for (const Case& c : {Case{"nothing owned", false, {}}, Case{"the second owned", true, {"ACCESSORY_B"}}}) {
        SCOPED_TRACE(c.name);
        ShopWorld world(1000.0f);
        // Owned through its stored flag, set before Build, and not through the start-unlocked
        // argument.
        if (c.secondOwned) world.store.SetInt("ACCESSORY_B", 1);
        world.Build(Skins(), {{false, "", {Item("ACCESSORY_A", ACCESORIES), Item("ACCESSORY_B", ACCESORIES)}}});
        world.controller->OpenShop();
        // Drops the skin selected by opening the shop, leaving what the accessories tab does.
        world.selections.clear();

        world.tabs->OpenTab(static_cast<int>(ACCESORIES));

        EXPECT_EQ(world.tabs->txtTitle->Text(), "Accessories");
        EXPECT_FLOAT_EQ(world.wallet->CurrentMoney(), 1000.0f);
        EXPECT_FALSE(world.store.HasKey("ACCESSORY_A"));
        EXPECT_EQ(world.selections, c.selected);
        // When nothing is owned, nothing is selected or saved. Otherwise the first owned item is
        // taken, even though a locked one stands before it.
        EXPECT_EQ(world.store.GetString("SHOP_SELECTED_ACCESORIES", ""), c.selected.empty() ? "" : c.selected.front());
    }
}

TEST(ShopTabsController, ASavedSelectionThatDoesNotStartUnlockedStaysOwned) {
    ShopWorld world;
    // The saved selection is the sole sign of ownership here: "BACKGROUND_1" neither starts
    // unlocked nor has a flag in the store.
    world.store.SetString("SHOP_SELECTED_BACKGROUND", "BACKGROUND_1");
    world.Build(Skins(), {}, {{false, "", {Item("BACKGROUND_0", BACKGROUNDS, true), Item("BACKGROUND_1", BACKGROUNDS)}}});
    world.controller->OpenShop();
    world.tabs->OpenTab(static_cast<int>(BACKGROUNDS));
    EXPECT_TRUE(world.ShownSelected("BACKGROUND_1"));

    // Selecting another item overwrites that sign, so without a flag of its own "BACKGROUND_1"
    // would be locked again when the tab is next opened.
    world.Button("BACKGROUND_0")->ButtonClicked();
    world.tabs->OpenTab(static_cast<int>(BACKGROUNDS));

    // The flag now exists, and ownership no longer depends on the selection.
    EXPECT_EQ(world.store.GetInt("BACKGROUND_1", 0), 1);
    EXPECT_TRUE(world.Button("BACKGROUND_1")->Unlocked());
    EXPECT_TRUE(world.Button("BACKGROUND_1")->backgroundUnlocked->activeSelf());
}

TEST(ShopTabsController, PricesComeFromTheRemoteListByPositionInTheGroup) {
    struct Case {
        const char* name;
        std::string remote;
        std::vector<int> prices;  // SKIN_1A..1D, then SKIN_2A, SKIN_2B
        int errors;
    };
    // In the short list positions 2 and 3 have no price and take the last one, 6, with a single
    // error for both. One bad entry rejects the whole list: with [5,-6] even the valid 5 gives way
    // to the built-in 0.
    const std::vector<Case> cases{
        {"built-in lists", "", {0, 100, 200, 300, 0, 100}, 0},
        {"remote list", R"({"skins":[5,6,7,8,9]})", {5, 6, 7, 8, 5, 6}, 0},
        {"a short list: the last price, one error", R"({"skins":[5,6]})", {5, 6, 6, 6, 5, 6}, 1},
        {"an empty list: the built-in prices", R"({"accesories":[1]})", {0, 100, 200, 300, 0, 100}, 2},
        {"a price of the wrong type", R"({"skins":[5,"six"]})", {0, 100, 200, 300, 0, 100}, 1},
        {"a negative price", R"({"skins":[5,-6]})", {0, 100, 200, 300, 0, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing begins before the world exists, so errors raised while the remote prices are
        // taken in are counted too.
        engine::LogCapture log;
        ShopWorld world(0.0f, c.remote);
        world.Build(Skins());
        world.controller->OpenShop();
        std::vector<int> prices;
        // The buttons of both groups come in one run, so indices 4 and 5 belong to the second
        // group and show the prices starting over.
        for (const auto& button : world.tabs->ListElements()) prices.push_back(button->Price());
        EXPECT_EQ(prices, c.prices);
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(ShopItem, AStartUnlockedItemIsOwnedWhateverItsKeyHolds) {
    engine::MemoryKeyValueStore store;
    store.SetInt("SKIN_1A", 0);
    Shop::ShopItem free = Item("SKIN_1A", SKINS, true);
    Shop::ShopItem bought = Item("SKIN_1B", SKINS);
    // A stored 0 does not lock an item that starts unlocked; the flag matters just for items that
    // start locked.
    EXPECT_TRUE(free.IsUnlocked(store));
    EXPECT_FALSE(bought.IsUnlocked(store));
    // The unlock goes into the store, and the next IsUnlocked reads it back from there.
    bought.SetUnlocked(store);
    EXPECT_TRUE(bought.IsUnlocked(store));
}

TEST(ShopOfferUnlocks, AnOfferIsUnlockedOnceItsLevelIsReachedAndShowsSoInItsTab) {
    ShopWorld world;
    world.Build(Skins(), {}, {{false, "", {Item("BACKGROUND_0", BACKGROUNDS, true),
                                           Item("BACKGROUND_6", BACKGROUNDS, false, ItemShopUnlockType::OFFER)}}});
    auto& offers = world.scene.CreateNode("Offers").AddComponent<Shop::ShopOfferUnlocks>();
    // The item's id, its tab and the level that unlocks it. The level itself counts: 29 leaves the
    // offer locked and 30 unlocks it.
    offers.rules = {{"BACKGROUND_6", BACKGROUNDS, 30}};
    offers.shopMediator = world.mediator;

    world.store.SetInt("LEVEL", 29);
    offers.UnlockReached();
    EXPECT_FALSE(world.store.HasKey("BACKGROUND_6"));

    world.store.SetInt("LEVEL", 30);
    // The level is read again at this call, so a repeated check picks up progress made since the
    // last one.
    offers.UnlockReached();
    EXPECT_EQ(world.store.GetInt("BACKGROUND_6", 0), 1);

    world.controller->OpenShop();
    world.tabs->OpenTab(static_cast<int>(BACKGROUNDS));
    EXPECT_TRUE(world.Button("BACKGROUND_6")->Unlocked());
    // Once unlocked, an offer is selected by a tap like any owned item, whereas a locked one
    // ignores it.
    world.Button("BACKGROUND_6")->ButtonClicked();
    EXPECT_EQ(world.store.GetString("SHOP_SELECTED_BACKGROUND", ""), "BACKGROUND_6");
}

}  // namespace
