/*
 * Checks the shop at two levels: the catalogue as plain data, then the shop inside a running
 * simulator. The scene tests set coins or level in the options, click through the shop with a
 * script, and then read the result from the scene, the key-value store and the recorded events.
 * Item keys tie these together, because the same key names the button to click, the stored
 * ownership and the item in an event. A script runs to its end before the checks start, so they
 * see the final scene but the full list of events.
 */
#include "app/scene/shop_ui.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/shop_content.hpp"
#include "app/sim_world.hpp"
#include "engine/look.hpp"
#include "play/character.hpp"

namespace {

namespace Shop = Game::Scripts::Shop;
using scene_content::Catalogue;

// Every other key the game stores, and the first letters of the per-item keys of other
// modules; no shop item may begin like them.
const std::vector<std::string> kOtherStoredKeys{
    "LEVEL",      "TL_MONEY",  "SETTINGS_MUSIC", "SETTINGS_HAPTICS", "muted", "Undo_First_Time",
    "CHALLENGE_LEVELS", "BossNextLevelToShow", "BossLevel", "BossLevelProgress", "Lives",
    "SHOP_SELECTED_SKIN", "SHOP_SELECTED_ACCESORIES", "SHOP_SELECTED_BACKGROUND"};

// Walks the three tabs with one set of rules, so a new item is covered as soon as it is in the
// catalogue. Key prefixes matter because items share one store with the rest of the game's values.
TEST(ShopCatalogue, ThreeTabsOfAtLeastSixItemsUnderTheirOwnPrefixesWithTheDefaultsFirst) {
    const struct {
        const std::vector<Shop::ShopItemsData>* groups;
        Shop::ShopItemType type;
        std::string prefix;
        std::string first;  // the stored default, owned from the start; none for accessories
    } tabs[] = {{&Catalogue().skins, Shop::ShopItemType::SKINS, scene_content::kSkinKeyPrefix, "SKIN_1A"},
                {&Catalogue().accessories, Shop::ShopItemType::ACCESORIES, scene_content::kAccessoryKeyPrefix, ""},
                {&Catalogue().backgrounds, Shop::ShopItemType::BACKGROUNDS, scene_content::kBackgroundKeyPrefix,
                 "BACKGROUND_0"}};
    // One set serves all three tabs, so a key repeated in another tab is caught as well as one
    // repeated within its own.
    std::set<std::string> keys;
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.prefix);
        int items = 0, offers = 0;
        for (const auto& group : *tab.groups) {
            EXPECT_TRUE(group.hasTitle && !group.title.empty());
            for (const Shop::ShopItem& item : group.items) {
                ++items;
                EXPECT_TRUE(item.keyName.starts_with(tab.prefix)) << item.keyName;
                EXPECT_EQ(item.itemType, tab.type);
                EXPECT_TRUE(keys.insert(item.keyName).second) << item.keyName << " twice";
                // Checks both directions: the tab's default must start unlocked, and an item with
                // another key must not.
                EXPECT_EQ(item.startUnlocked, item.keyName == tab.first) << item.keyName;
                // Items that are not offers need no unlock rule, so the remaining checks skip
                // them.
                if (item.unlockType != Shop::ItemShopUnlockType::OFFER) continue;
                ++offers;
                EXPECT_FALSE(item.unlockCondition.key.empty());
                bool ruled = false;
                // An offer and its rule are separate catalogue entries joined by key name alone,
                // so a misspelt key in either one shows up here.
                for (const auto& rule : Catalogue().offers) ruled = ruled || rule.keyName == item.keyName;
                EXPECT_TRUE(ruled) << item.keyName << " has no rule that unlocks it";
            }
        }
        EXPECT_GE(items, 6);
        EXPECT_GE(offers, 1);
        // The default must be the very first item of the first group, not merely present somewhere
        // in the tab.
        if (!tab.first.empty()) {
            EXPECT_EQ(tab.groups->front().items.front().keyName, tab.first);
        }
        // A prefix that is too short would claim foreign keys: "SHOP_", for example, would also
        // match "SHOP_SELECTED_SKIN".
        for (const std::string& other : kOtherStoredKeys) EXPECT_FALSE(other.starts_with(tab.prefix)) << other;
    }
}

TEST(ShopScene, TheSelectionsShowOnEveryPassengerTheGroundAndTheSky) {
    kerbside_sim::SimOptions options;
    options.coins = 1000.0f;
    sim_test::SimWorld world(options);
    engine::Scene& scene = world.sim->scene();
    // Collects the distinct body meshes, so a set with one element proves that all passengers
    // share that body.
    const auto bodies = [&] {
        std::set<engine::Mesh> meshes;
        for (Character* character : scene.FindObjectsOfType<Character>()) meshes.insert(character->meshRenderer->mesh);
        return meshes;
    };
    // Counts passengers whose accessory node has a child. A missing node counts as bare, because
    // the null check comes before the child count and the result adds 0 or 1.
    const auto hats = [&] {
        std::size_t worn = 0;
        for (Character* character : scene.FindObjectsOfType<Character>()) {
            const engine::Node* accessory = character->model->FindChild("accessory");
            worn += accessory && accessory->childCount() > 0;
        }
        return worn;
    };
    const std::size_t passengers = scene.FindObjectsOfType<Character>().size();
    // With no passengers the hat count would equal the passenger count trivially, and the loops
    // below would check nothing.
    ASSERT_GT(passengers, 0u);
    EXPECT_EQ(bodies(), std::set<engine::Mesh>{engine::Mesh::Capsule});
    EXPECT_EQ(hats(), 0u);
    // Both colours are copied before the script runs, so they still hold the old values when the
    // materials have changed.
    const engine::Color groundBefore = scene.Find("Floor")->GetComponent<engine::MeshRenderer>()->material().color;
    const engine::Color skyBefore = scene.Find("Sky")->GetComponent<engine::MeshRenderer>()->material().color;

    // The skin is clicked without choosing a tab first, since the shop opens on the skins. The
    // other two items need their tab opened beforehand.
    world.Script(
        "click ShopButton\n"
        "click ShopItem_SKIN_1D\n"
        "click ShopTabAccessories\n"
        "click ShopItem_ACCESSORY_TOPHAT\n"
        "click ShopTabBackgrounds\n"
        "click ShopItem_BACKGROUND_1\n"
        "click ShopCloseButton\n");

    // The title keeps the name of the last opened tab after the shop has closed.
    EXPECT_EQ(scene.Find("ShopTitle", true)->GetComponent<engine::Label>()->Text(), "Backgrounds");
    EXPECT_EQ(bodies(), std::set<engine::Mesh>{engine::Mesh::Cylinder});
    EXPECT_EQ(hats(), passengers);
    // The colour symbols lie on the barrel's lower top.
    for (Character* character : scene.FindObjectsOfType<Character>())
        EXPECT_NEAR(character->model->FindChild("colourSymbol")->localPosition().y, 0.88f, 1e-4f);
    EXPECT_NE(scene.Find("Floor")->GetComponent<engine::MeshRenderer>()->material().color, groundBefore);
    EXPECT_NE(scene.Find("Sky")->GetComponent<engine::MeshRenderer>()->material().color, skyBefore);
    // Colours stay the passengers' own (full or greyed while blocked).
    for (Character* character : scene.FindObjectsOfType<Character>()) {
        // A new skin swaps the mesh but must leave the material as one of the passenger's own two,
        // since the colour tells the player which bus it belongs to.
        const engine::Material& body = character->meshRenderer->material();
        EXPECT_TRUE(body == character->materialOn || body == character->materialOff) << body.name;
    }
    // The skin costs 300, the hat 100 and the background 200, so 400 of the 1000 coins remain.
    EXPECT_FLOAT_EQ(world.sim->store().GetFloat("TL_MONEY", 0.0f), 1000.0f - 300.0f - 100.0f - 200.0f);
}

// With 350 coins the first skin, at 300, can be bought and leaves 50. That is too little for the
// second, while the third is refused as a locked offer whatever the balance.
TEST(ShopScene, TheShopReportsWhatItDidAndBlocksTheBoardWhileOpen) {
    kerbside_sim::SimOptions options;
    options.coins = 350.0f;
    sim_test::SimWorld world(options);
    world.Script(
        "click ShopButton\n"
        "buttons\n"
        "click ShopItem_SKIN_1D\n"
        "click ShopItem_SKIN_1C\n"
        "click ShopItem_SKIN_2A\n"
        "click ShopCloseButton\n");

    const auto shop = world.Named("shop");
    std::vector<std::string> lines;
    // Flattens each event to action, item and outcome, leaving out absent fields, so a purchase
    // reads "tap SKIN_1D bought". Comparing the whole list also fixes the order: the stored
    // selection is reported before the shop opens, and a new selection before the tap that caused
    // it.
    for (const auto& event : shop) {
        std::string line = event["action"].get<std::string>();
        if (event.contains("item")) line += " " + event["item"].get<std::string>();
        if (event.contains("outcome")) line += " " + event["outcome"].get<std::string>();
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"selected SKIN_1A", "opened", "selected SKIN_1D", "tap SKIN_1D bought",
                                               "tap SKIN_1C cannot_afford", "tap SKIN_2A offer_locked", "closed"}));
    // The first wallet event already shows 350 - 300 = 50, so no other balance was reported before
    // the purchase.
    EXPECT_EQ(world.First("wallet")["balance"], 50);
    // Every text the shop shows comes from the strings table.
    const engine::Strings& strings = world.sim->scene().strings();
    for (const char* key : {"shop.button", "shop.tab.skins", "shop.tab.accessories", "shop.tab.backgrounds",
                            "shop.offer.reach_level"})
        EXPECT_TRUE(strings.Has(key)) << key;
    for (const auto* tab : {&Catalogue().skins, &Catalogue().accessories, &Catalogue().backgrounds})
        for (const auto& group : *tab) EXPECT_TRUE(strings.Has(group.title)) << group.title;
    EXPECT_EQ(strings.Text("shop.tab.skins"), "Skins");
    EXPECT_EQ(strings.Text("shop.tab.accessories"), "Accessories");
    EXPECT_EQ(world.First("popup", [](const auto& e) { return e["name"] == "Shop"; })["state"], "shown");
    // The script asked for the button list while the shop was open, so the board's buttons must be
    // missing from it and the shop's own close button present.
    const auto buttons = world.First("buttons")["names"].get<std::vector<std::string>>();
    for (const std::string& name : buttons) EXPECT_FALSE(name == "UndoButton" || name == "SettingsButton") << name;
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "ShopCloseButton"), buttons.end());
}

// At level 10 the first offer is open and the second, which needs level 20, is not, so one run
// covers both sides of the rule.
TEST(ShopScene, AnOfferUnlocksWhenTheShopOpensAtItsLevelAndIsSelectedForFree) {
    kerbside_sim::SimOptions options;
    options.level = 10;
    sim_test::SimWorld world(options);
    world.Script("click ShopButton\nclick ShopItem_SKIN_2A\nclick ShopTabAccessories\nclick ShopItem_ACCESSORY_BOW\n");

    // Ownership is stored as 1 under the item's own key, and the selection separately as the key's
    // name.
    EXPECT_EQ(world.sim->store().GetInt("SKIN_2A", 0), 1);
    EXPECT_EQ(world.sim->store().GetString("SHOP_SELECTED_SKIN", ""), "SKIN_2A");
    EXPECT_FALSE(world.sim->store().HasKey("ACCESSORY_BOW"));  // its level is 20
    // Looks for the tap itself: events without an outcome, such as a selection, are passed over
    // before the item is compared.
    EXPECT_EQ(world.First("shop", [](const auto& e) { return e.contains("outcome") && e["item"] == "ACCESSORY_BOW"; })
                  ["outcome"],
              "offer_locked");
    // No wallet event at all means that the unlocked offer cost nothing.
    EXPECT_TRUE(world.Named("wallet").empty());
}

}  // namespace
