/*
 * Presses the undo button through real pointer input and follows one undo from the button to the
 * queue, the wallet and the price label. The scene is put together by hand from a store, two
 * services, the control, a queue with one place and a waiting slot. The move has to be recorded
 * with the control's manager before the press, because that record tells it which passenger to
 * send back and where.
 */
#include "app/scene/undo_ui.hpp"

#include <gtest/gtest.h>

#include "app/scene/passenger_templates.hpp"
#include "engine/key_value_store.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/wallet_api.hpp"
#include "play/queue.hpp"
#include "play/slot_waiting.hpp"
#include "support/shipped_strings.hpp"

namespace {

TEST(UndoControl, APressOnTheUndoButtonSendsTheParkedPassengerBackForFree) {
    // The locator is shared by the whole process, so services left by an earlier test are dropped
    // first.
    Tallowin::Library::DI::ServiceLocator::ResetForTests();
    engine::MemoryKeyValueStore store;
    // Level and coins are stored before the services and the control are created, so these start
    // from the prepared values.
    store.SetInt("LEVEL", 5);
    store.SetFloat("TL_MONEY", 100.0f);
    engine::Scene scene{engine::Platform{&store}};
    test_support::UseShippedStrings(scene, engine::Strings::kEnglish);
    engine::Node& services = scene.CreateNode("Services");
    services.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
    auto& wallet = services.AddComponent<Tallowin::Library::Wallet::WalletAPI>();

    engine::Node& canvas = scene.CreateNode("HUD");
    canvas.AddComponent<engine::Canvas>();
    const scene_content::UndoControl control =
        scene_content::BuildUndoControl(scene, canvas, scene_content::MakePassengerTemplates());

    engine::Node& line = scene.CreateNode("Queue");
    Queue& queue = line.AddComponent<Queue>();
    queue.slotsQueue.emplace_back(&scene.CreateNode("Place", &line).AddComponent<SlotQueue>());
    queue.charactersQueue.push_back(scene_content::MakePassengerTemplate(ColorEnum::Green));
    SlotWaiting& slot = scene.CreateNode("SlotWaiting").AddComponent<SlotWaiting>();
    // This frame puts the queued green passenger on the queue's place, so that it can be fetched
    // below.
    scene.Tick(0.01f);

    engine::Node* button = scene.Find("UndoButton");
    ASSERT_NE(button, nullptr);
    // With no move recorded the control shows its inactive face, and the unused first undo is
    // labelled as free.
    EXPECT_TRUE(button->FindChild("UndoUnlockedInactive")->activeSelf());
    EXPECT_EQ(button->FindChild("UndoPriceInactive")->GetComponent<engine::Label>()->Text(), "FREE");

    Character* parked = queue.GetFirstCharacterInQueue();
    // Parks the passenger by hand. The slot is filled first, then the move is recorded with its
    // queue and slot, which brings up the usable face.
    slot.characterInTop = parked;
    control.manager.AddCharacterAndQueue(parked, &queue, &slot);
    EXPECT_TRUE(button->FindChild("UndoUnlocked")->activeSelf());

    // A press at the button's centre is enough; the undo has happened after one frame, without a
    // release.
    scene.input().SetPointer(button->GetComponent<engine::UIRect>()->ScreenRect().Center(), true);
    scene.Tick(0.01f);
    EXPECT_EQ(queue.slotsQueue.front()->characterInTop, parked);
    EXPECT_FALSE(slot.characterInTop);
    // The balance is untouched, but the label has moved from free to a price of 50, so the free
    // use is now spent.
    EXPECT_EQ(wallet.CurrentMoney(), 100.0f);
    EXPECT_EQ(button->FindChild("UndoPriceInactive")->GetComponent<engine::Label>()->Text(), "<sprite=0>50");
    // Empties the locator while the store and the scene, both locals of this test, still exist.
    Tallowin::Library::DI::ServiceLocator::ResetForTests();
}

}  // namespace
