/*
 * Runs the undo control against in-memory storage, remote settings and a fake wallet, from a
 * passenger leaving the line to its return. UndoScene writes the settings before the manager's
 * first tick, Park makes the move that can be undone, and Undo then either puts the passenger back
 * at the head or does nothing. What the view shows follows from the unlock level, the recorded
 * moves, the free first use and the coins. The service locator is global, so the scene clears it
 * on the way in and out.
 */
#include "support/shipped_strings.hpp"
#include "play/undo_manager.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "play/play_fixture.hpp"

namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Wallet::IWalletAPI;

class FakeWallet final : public IWalletAPI {
public:
    explicit FakeWallet(float money) : money_(money) {}
    float CurrentMoney() const override { return money_; }
    void Earn(float amount, const std::string& /*reason*/) override { money_ += amount; }
    // Takes the whole cost or nothing; on false the balance is as it was.
    bool Spend(float cost, const std::string& /*reason*/) override {
        if (!CanAfford(cost)) return false;
        money_ -= cost;
        return true;
    }
    // A balance equal to the cost is enough, so 50 coins pay for an undo at 50.
    bool CanAfford(float cost) const override { return cost <= money_; }

private:
    float money_;
};

// The defaults put the player exactly at the unlock level, with coins to spare and the free use
// still available.
struct Settings {
    int undoLevel = 5;
    int level = 5;
    float coins = 100.0f;
    bool freeUseSpent = false;
};

// The undo control with its three faces, a two-place queue line fed with Green and Red,
// and one waiting slot, started with the given settings.
class UndoScene {
public:
    explicit UndoScene(const Settings& settings) : wallet(settings.coins) {
        ServiceLocator::ResetForTests();
        ServiceLocator::Add<IWalletAPI>(&wallet);
        // Stored before the manager starts below, so its first evaluation sees this test's values.
        remote.SetInt("Undo_Level", settings.undoLevel);
        store.SetInt("LEVEL", settings.level);
        // The key is written only when the free use is gone; leaving it absent stands for a fresh
        // installation.
        if (settings.freeUseSpent) store.SetInt("Undo_First_Time", 1);

        test_support::UseShippedStrings(scene, engine::Strings::kEnglish);
        engine::Node& viewNode = scene.CreateNode("UndoButton");
        view = &viewNode.AddComponent<UndoView>();
        view->unlocked = &scene.CreateNode("unlocked", &viewNode);
        view->unlockedInactive = &scene.CreateNode("unlockedInactive", &viewNode);
        view->locked = &scene.CreateNode("locked", &viewNode);
        view->txtPrice = &view->unlocked->AddComponent<engine::Label>();
        view->txtPriceInactive = &view->unlockedInactive->AddComponent<engine::Label>();
        view->txtUnlockLevel = &view->locked->AddComponent<engine::Label>();

        engine::Node& line = scene.CreateNode("Queue");
        queue = &line.AddComponent<Queue>();
        for (int i = 0; i < 2; ++i) {
            engine::Node& place = scene.CreateNode("Place", &line);
            place.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            queue->slotsQueue.emplace_back(&place.AddComponent<SlotQueue>());
        }
        // Two passengers for two places, so the reserve is empty after the start and a removal
        // brings no newcomer.
        queue->charactersQueue = {play_test::Passenger(ColorEnum::Green), play_test::Passenger(ColorEnum::Red)};
        engine::Node& slotNode = scene.CreateNode("SlotWaiting");
        slotNode.SetPosition({5.0f, 0.0f, 3.0f});
        slot = &slotNode.AddComponent<SlotWaiting>();

        manager = &scene.CreateNode("UndoManager").AddComponent<UndoManager>();
        manager->undoView = view;
        manager->Green = play_test::Passenger(ColorEnum::Green);
        manager->Red = play_test::Passenger(ColorEnum::Red);
        scene.Tick(0.01f);
    }
    ~UndoScene() { ServiceLocator::ResetForTests(); }
    // The wallet's address is in the service locator and the scene points at the stores, so a copy
    // would refer to another object's members.
    UndoScene(const UndoScene&) = delete;
    UndoScene& operator=(const UndoScene&) = delete;

    // What the flow would do: the head passenger of the line parks in the waiting slot.
    Character* Park() {
        Character* character = queue->GetFirstCharacterInQueue();
        slot->characterInTop = character;
        character->node().SetPosition(slot->node().position());
        // The manager is told of the move here, once the slot already holds the passenger; without
        // this call there is nothing to undo.
        manager->AddCharacterAndQueue(character, queue, slot);
        return character;
    }

    bool IsBackAtHead(const Character* character) const {
        // Both halves matter: at the head of the line and no longer in the slot.
        return queue->slotsQueue.front()->characterInTop == character && !slot->characterInTop;
    }

    std::string Face() const {
        if (!view->node().activeSelf()) return "hidden";
        // Names are joined, so two faces shown at once give a string such as usableinactive, which
        // matches no expected value.
        std::string shown;
        if (view->unlocked->activeSelf()) shown += "usable";
        if (view->unlockedInactive->activeSelf()) shown += "inactive";
        if (view->locked->activeSelf()) shown += "locked";
        return shown;
    }

    std::vector<std::string> PriceLabels() const { return {view->txtPrice->Text(), view->txtPriceInactive->Text()}; }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    FakeWallet wallet;
    // Declared after the stores and the wallet, so it is destroyed before them.
    engine::Scene scene{engine::Platform{&store, &remote}};
    UndoView* view = nullptr;
    UndoManager* manager = nullptr;
    Queue* queue = nullptr;
    SlotWaiting* slot = nullptr;
};

TEST(UndoManager, ShowsOneFaceForItsStateAndUndoesOnlyWhenUsable) {
    struct Case {
        const char* name;
        Settings settings;
        bool parked;
        const char* face;
    };
    // The price is 50: with the free use spent, 50 coins make the control usable and 49 do not,
    // while 0 is enough as long as the free use remains.
    const std::vector<Case> cases{
        {"unlock level 0 hides the control", {0, 10, 100.0f, true}, true, "hidden"},
        {"a negative unlock level hides it too", {-1, 10, 100.0f, true}, true, "hidden"},
        {"below the unlock level", {5, 4, 100.0f, false}, true, "locked"},
        {"nothing to undo", {5, 5, 100.0f, false}, false, "inactive"},
        {"paid undo with enough coins", {5, 6, 50.0f, true}, true, "usable"},
        {"paid undo with too few coins", {5, 6, 49.0f, true}, true, "inactive"},
        {"too few coins while the free use remains", {5, 6, 0.0f, false}, true, "usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoScene undo(c.settings);
        Character* parked = c.parked ? undo.Park() : nullptr;
        EXPECT_EQ(undo.Face(), c.face);
        if (undo.Face() != "hidden") {
            // The visible cases all have unlock level 5, and the label carries its text even while
            // the locked face is off.
            EXPECT_EQ(undo.view->txtUnlockLevel->Text(), "LVL. 5");
        }

        // Called in each case, usable or not, since an unusable control must leave the passenger
        // where it is.
        undo.manager->Undo();
        if (parked) {
            EXPECT_EQ(undo.IsBackAtHead(parked), std::string(c.face) == "usable");
        }
    }
}

TEST(UndoManager, TheFirstUseOnAnInstallationIsFreeAndLaterOnesCostThePrice) {
    UndoScene undo({5, 5, 100.0f, false});
    EXPECT_EQ(undo.PriceLabels(), (std::vector<std::string>{"FREE", "FREE"}));

    Character* first = undo.Park();
    undo.manager->Undo();
    EXPECT_TRUE(undo.IsBackAtHead(first));
    // The first undo costs nothing; the stored 1 then marks the free use as spent, and both labels
    // switch to the price.
    EXPECT_EQ(undo.wallet.CurrentMoney(), 100.0f);
    EXPECT_EQ(undo.store.GetInt("Undo_First_Time", 0), 1);
    EXPECT_EQ(undo.PriceLabels(), (std::vector<std::string>{"<sprite=0>50", "<sprite=0>50"}));
    EXPECT_EQ(undo.Face(), "inactive") << "the history is empty again";

    Character* second = undo.Park();
    undo.manager->Undo();
    EXPECT_TRUE(undo.IsBackAtHead(second));
    EXPECT_EQ(undo.wallet.CurrentMoney(), 50.0f);
}

TEST(UndoManager, AForgottenEntryLeavesNothingToUndo) {
    // The free use is already spent, so an undo made by mistake would also show in the balance.
    UndoScene undo({5, 5, 100.0f, true});
    Character* parked = undo.Park();
    undo.manager->RemoveLastCharacterIfIsEqual(parked);
    EXPECT_EQ(undo.Face(), "inactive");

    undo.manager->Undo();
    EXPECT_EQ(undo.slot->characterInTop, parked);
    EXPECT_EQ(undo.wallet.CurrentMoney(), 100.0f);
}

}  // namespace
