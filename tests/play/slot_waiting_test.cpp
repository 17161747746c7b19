/*
 * Checks the row of seven waiting slots as the scene builder makes it: when the two outer slots
 * are locked, what their overlay says, and which slot the manager hands out. The lock depends on
 * the stored level and on remote settings, evaluated when the slots start and again on InitConfig,
 * so a test writes the values first and then runs a frame or calls InitConfig. An unlocked slot
 * stays unlocked even if the stored level drops later.
 */
#include "play/slot_waiting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scene/passenger_templates.hpp"
#include "app/scene/waiting_slots.hpp"
#include "engine/camera.hpp"
#include "play/character.hpp"
#include "play/slots_manager.hpp"
#include "play_scene.hpp"

namespace {

using play_test::PlayScene;

class WaitingSlotsTest : public ::testing::Test {
protected:
    SlotsManager& BuildRow() {
        SlotsManager& manager = scene_content::BuildWaitingSlots(world.scene, world.scene.CreateNode("play"));
        world.Run(play_test::kFrame);  // the slots evaluate their locks when they start
        return manager;
    }

    Character* Passenger() { return world.scene.Instantiate(scene_content::MakePassengerTemplate(ColorEnum::Green)); }

    static bool Overlay(const SlotWaiting& slot) { return slot.holderLocked->activeSelf(); }

    PlayScene world;
};

struct LockCase {
    const char* name;
    std::optional<int> remote;  // both remote keys; absent keeps the default
    int level;
    bool unlocked;
    std::string text;  // of a locked slot
};

// A slot opens when the level is at least its unlock level: 12 at level 12 opens, 13 at level 12
// does not. Without remote values the limit is 100.
TEST_F(WaitingSlotsTest, RemoteUnlockLevelsOpenTheOuterSlots) {
    const std::vector<LockCase> cases{
        {"defaults", std::nullopt, 1, false, "关卡100"},
        {"default reached", std::nullopt, 100, true, ""},
        {"zero", 0, 1, true, ""},
        {"one", 1, 1, true, ""},
        {"reached", 12, 12, true, ""},
        {"above the level", 13, 12, false, "关卡13"},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own world, since stored values and opened slots would otherwise
        // carry over to the next one.
        PlayScene fresh;
        fresh.scene.SetLanguage(engine::Strings::kChinese);
        if (c.remote) {
            fresh.remote.SetInt("Slot_Unlock_1", *c.remote);
            fresh.remote.SetInt("Slot_Unlock_2", *c.remote);
        }
        fresh.store.SetInt("LEVEL", c.level);
        SlotsManager& manager = scene_content::BuildWaitingSlots(fresh.scene, fresh.scene.CreateNode("play"));
        fresh.Run(play_test::kFrame);

        ASSERT_EQ(manager.Slots().size(), 7u);
        // The remote keys govern the two ends of the row; slots 1 to 5 show no overlay in any
        // case.
        for (int id : {0, 6}) {
            const SlotWaiting& slot = *manager.Slots()[static_cast<std::size_t>(id)];
            EXPECT_EQ(slot.ID, id);
            EXPECT_EQ(slot.Unlocked(), c.unlocked);
            EXPECT_EQ(Overlay(slot), !c.unlocked);
            if (!c.unlocked) {
                EXPECT_EQ(slot.txtPrice->Text(), c.text);
            }
        }
        for (int id = 1; id <= 5; ++id) EXPECT_FALSE(Overlay(*manager.Slots()[static_cast<std::size_t>(id)]));
    }
}

TEST_F(WaitingSlotsTest, LockedSlotsAreNeverChosen) {
    SlotsManager& manager = BuildRow();
    const auto& slots = manager.Slots();
    std::vector<SlotWaiting*> chosen;
    // Bounded by the row's length, so a slot handed out twice fails instead of looping.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotWaiting* slot = manager.GetEmptySlot();
        if (!slot) break;
        slot->characterInTop = Passenger();
        chosen.push_back(slot);
    }
    ASSERT_EQ(chosen.size(), 5u);
    // Slots come out in row order, shifted by one because slot 0 is locked.
    for (std::size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(chosen[i], slots[i + 1].Get());
    // The two locked slots are still empty, so the row does not count as full even though nothing
    // more can be chosen.
    EXPECT_FALSE(manager.AreAllSlotFull());

    manager.ResetSlots();
    EXPECT_EQ(manager.GetEmptySlot(), slots[1].Get());
}

TEST_F(WaitingSlotsTest, ReachingTheLevelOpensSlotAtNextEvaluationAndItStaysOpen) {
    world.remote.SetInt("Slot_Unlock_1", 3);
    world.scene.SetLanguage(engine::Strings::kChinese);
    SlotsManager& manager = BuildRow();
    SlotWaiting& first = *manager.Slots()[0];
    EXPECT_FALSE(first.Unlocked());
    EXPECT_EQ(first.txtPrice->Text(), "关卡3");

    world.store.SetInt("LEVEL", 3);
    manager.InitConfig();
    EXPECT_TRUE(first.Unlocked());
    EXPECT_FALSE(Overlay(first));
    // Once open, slot 0 comes before slot 1 in the search.
    EXPECT_EQ(manager.GetEmptySlot(), &first);

    // Falling back below the limit of 3 must not close the slot again.
    world.store.SetInt("LEVEL", 1);
    manager.InitConfig();
    EXPECT_TRUE(first.Unlocked());
}

TEST_F(WaitingSlotsTest, SlotLeftOpenBySceneShowsNoOverlay) {
    SlotsManager& manager = BuildRow();
    SlotWaiting& middle = *manager.Slots()[3];
    // A high limit and a visible overlay are forced onto an open slot; InitConfig must keep it
    // open and hide the overlay.
    middle.levelToUnlock = 50;
    middle.holderLocked->SetActive(true);
    middle.InitConfig();
    EXPECT_TRUE(middle.Unlocked());
    EXPECT_FALSE(Overlay(middle));
}

TEST_F(WaitingSlotsTest, OverlayCanvasRendersWithTheMainCamera) {
    // Created before the row, so it is already there when the slots' canvases get their camera.
    engine::Camera& camera = world.scene.CreateNode("camera").AddComponent<engine::Camera>();
    SlotsManager& manager = BuildRow();
    for (const auto& slot : manager.Slots()) EXPECT_EQ(slot->canvas->worldCamera, &camera);
}

}  // namespace
