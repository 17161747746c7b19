/*
 * Checks a wallet that keeps its balance under the TL_MONEY key, from loading an existing value to
 * showing it on a coin counter. The tests add storage and wallet to a node, run a frame of zero
 * length to start them, then earn or spend and compare the balance in memory, the stored value and
 * the notifications sent. The wallet finds its storage through the static ServiceLocator, so that
 * is reset before a new set is built. The counter tests reuse this setup and read the label's
 * text.
 */
#include "library/services/wallet_api.hpp"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "library/services/money_hud_mediator.hpp"
#include "library/services/money_hud_view.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/wallet_tester.hpp"

namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Storage::StorageAPI;
using Tallowin::Library::Wallet::IWalletAPI;
using Tallowin::Library::Wallet::MoneyHUDMediator;
using Tallowin::Library::Wallet::MoneyHUDView;
using Tallowin::Library::Wallet::WalletAPI;

struct Update {
    float balance;
    std::string reason;
    // The stored value read inside the notification. It equals balance only if the wallet wrote
    // before it told its listeners.
    float storedWhenTold;
};

// Storage and wallet on one node, started by one frame, with every notification recorded
// together with what the store held at that moment.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() { ServiceLocator::ResetForTests(); }
    ~WalletTest() override { ServiceLocator::ResetForTests(); }

    // A negative argument, the default, leaves the store without the key, as on a first run; 0
    // would write a real 0. The recorder subscribes after the starting frame, so updates holds
    // only what later changes send.
    IWalletAPI& StartWallet(float storedBalance = -1.0f) {
        if (storedBalance >= 0.0f) store.SetFloat("TL_MONEY", storedBalance);
        services.AddComponent<StorageAPI>(store);
        services.AddComponent<WalletAPI>();
        scene.Tick(0.0f);
        IWalletAPI& wallet = ServiceLocator::Get<IWalletAPI>();
        wallet.OnWalletUpdated.Subscribe([this](float balance, const std::string& reason) {
            updates.push_back({balance, reason, store.GetFloat("TL_MONEY", -1.0f)});
        });
        return wallet;
    }

    // The store comes before the scene so that it outlives the components using it, and services
    // is initialised from scene, so this order must stay.
    engine::MemoryKeyValueStore store;
    engine::Scene scene;
    engine::Node& services = scene.CreateNode("services");
    std::vector<Update> updates;
};

// A stored balance no wallet can hold reads as 0 with one error; the next change
// rewrites it.
TEST_F(WalletTest, AnOddStoredBalanceReadsAsZeroAndIsRewrittenOnTheNextChange) {
    for (const float stored : {-5.0f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(stored);
        ServiceLocator::ResetForTests();
        engine::MemoryKeyValueStore oddStore;
        oddStore.SetFloat("TL_MONEY", stored);
        engine::Scene fresh;
        engine::Node& node = fresh.CreateNode("services");
        node.AddComponent<StorageAPI>(oddStore);
        auto& wallet = node.AddComponent<WalletAPI>();
        // Capture begins before the frame that loads the balance. The count below covers that
        // frame and the read of CurrentMoney, so reading must not repeat the error.
        engine::LogCapture log;
        fresh.Tick(0.0f);
        EXPECT_EQ(wallet.CurrentMoney(), 0.0f);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"TL_MONEY\""), 1);
        wallet.Earn(10.0f);
        EXPECT_EQ(oddStore.GetFloat("TL_MONEY", -1.0f), 10.0f);
    }
}

TEST_F(WalletTest, AFreshInstallStartsAtZeroWithoutWriting) {
    EXPECT_EQ(StartWallet().CurrentMoney(), 0.0f);
    EXPECT_FALSE(store.HasKey("TL_MONEY"));
}

TEST_F(WalletTest, EarnAndSpendFollowTheirRulesAndWriteBeforeTelling) {
    struct Case {
        const char* name;
        float start;
        bool spend;  // else earn
        float amount;
        bool accepted;
        float balance;
    };
    // The limit is exact: spending 20 of 20 is accepted and leaves 0, while 20.5 is refused and
    // leaves 20. A zero amount counts as a change, so it is written and told; a negative one is
    // neither.
    const Case cases[] = {
        {"earn", 5, false, 10, true, 15},
        {"earn zero still writes and tells", 5, false, 0, true, 5},
        {"negative earn is ignored", 5, false, -5, false, 5},
        {"spend", 20, true, 5, true, 15},
        {"spend zero", 20, true, 0, true, 20},
        {"spend everything", 20, true, 20, true, 0},
        {"spend more than the balance", 20, true, 20.5f, false, 20},
        {"negative spend", 20, true, -1, false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceLocator::ResetForTests();
        engine::Scene caseScene;
        engine::MemoryKeyValueStore caseStore;
        caseStore.SetFloat("TL_MONEY", c.start);
        auto& node = caseScene.CreateNode("services");
        node.AddComponent<StorageAPI>(caseStore);
        auto& wallet = node.AddComponent<WalletAPI>();
        caseScene.Tick(0.0f);
        std::vector<Update> told;
        wallet.OnWalletUpdated.Subscribe([&](float balance, const std::string& reason) {
            told.push_back({balance, reason, caseStore.GetFloat("TL_MONEY", -1.0f)});
        });
        // No accepted change ends below zero, so -7 left in the store means nothing was written.
        // It also shows that the wallet works from its own copy: spending 5 after a start at 20
        // gives 15, whatever the store holds now.
        caseStore.SetFloat("TL_MONEY", -7.0f);  // shows whether the wallet wrote

        if (c.spend) {
            EXPECT_EQ(wallet.Spend(c.amount, "why"), c.accepted);
        } else {
            wallet.Earn(c.amount, "why");
        }
        EXPECT_EQ(wallet.CurrentMoney(), c.balance);
        EXPECT_EQ(caseStore.GetFloat("TL_MONEY", 0.0f), c.accepted ? c.balance : -7.0f);
        ASSERT_EQ(told.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(told[0].balance, c.balance);
            EXPECT_EQ(told[0].reason, "why");
            EXPECT_EQ(told[0].storedWhenTold, c.balance);
        }
    }
}

// Affording only compares the cost with the balance, so -1 against 10 passes. Spend checks the
// sign as well, so a true answer here is no promise that Spend accepts.
TEST_F(WalletTest, CanAffordAcceptsANegativeCostThatSpendRefuses) {
    IWalletAPI& wallet = StartWallet(10.0f);
    EXPECT_TRUE(wallet.CanAfford(10.0f));
    EXPECT_FALSE(wallet.CanAfford(10.01f));
    EXPECT_TRUE(wallet.CanAfford(-1.0f));
    EXPECT_FALSE(wallet.Spend(-1.0f));
}

TEST_F(WalletTest, WithoutStorageEveryChangeIsRefusedAsServiceNotAvailable) {
    auto& wallet = services.AddComponent<WalletAPI>();
    EXPECT_THROW(wallet.Earn(5.0f), Tallowin::Library::DI::ServiceNotAvailable);
}

// From 30, the tester's default earning of 100 gives 130. Spending 200 is refused and sends
// nothing, and spending 100 gives 30 again, hence two updates for three taps.
TEST_F(WalletTest, TheTesterEarnsAndSpendsItsAmounts) {
    IWalletAPI& wallet = StartWallet(30.0f);
    auto& tester = services.AddComponent<Library::Development::Test::WalletTester>();
    tester.HandleEarnTapped();
    EXPECT_EQ(wallet.CurrentMoney(), 130.0f);
    tester.SpendAmount = 200;
    tester.HandleSpendTapped();
    EXPECT_EQ(wallet.CurrentMoney(), 130.0f);
    tester.SpendAmount = 100;
    tester.HandleSpendTapped();
    EXPECT_EQ(wallet.CurrentMoney(), 30.0f);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].reason, "");
}

// The coin counter on a canvas, created after the wallet so that the wallet starts first.
class MoneyHUDTest : public WalletTest {
protected:
    // View and label are linked before the caller's next frame, in which the mediator starts and
    // first fills the label.
    MoneyHUDMediator& AddCounter() {
        auto& hud = scene.CreateNode("money");
        auto& label = scene.CreateNode("amount", &hud).AddComponent<engine::Label>();
        auto& view = hud.AddComponent<MoneyHUDView>();
        view.Amount = &label;
        auto& mediator = hud.AddComponent<MoneyHUDMediator>();
        mediator.View = &view;
        label_ = &label;
        return mediator;
    }
    std::string Shown() const { return label_->Text(); }

    // Follows the counter added last and is null before AddCounter, so Shown needs a living
    // counter.
    engine::Label* label_ = nullptr;
};

TEST_F(MoneyHUDTest, ShowsTheBalanceWhenItStartsAndAfterEveryChange) {
    store.SetFloat("TL_MONEY", 10.75f);
    services.AddComponent<StorageAPI>(store);
    auto& wallet = services.AddComponent<WalletAPI>();
    AddCounter();
    engine::LogCapture log;
    scene.Tick(0.0f);
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(log.Count("WalletAPI.CurrentMoney: 10.75"), 1);

    // The fraction is cut off, not rounded, and stays in the balance: 10.75 + 1234567 is
    // 1234577.75 and shows 1234577. Spending that whole number leaves 0.75, shown as 0.
    wallet.Earn(1234567.0f);
    EXPECT_EQ(Shown(), "1234577");
    wallet.Spend(1234577.0f);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(MoneyHUDTest, AFreshInstallShowsWhatTheFirstEarningStored) {
    IWalletAPI& wallet = StartWallet();
    AddCounter();
    scene.Tick(0.0f);
    EXPECT_EQ(Shown(), "0");
    wallet.Earn(10.0f);
    EXPECT_EQ(store.GetFloat("TL_MONEY", 0.0f), 10.0f);
    EXPECT_EQ(Shown(), "10");
}

TEST_F(MoneyHUDTest, LeavesTheWalletWhenDestroyedAndSurvivesTheWalletGoingFirst) {
    IWalletAPI& wallet = StartWallet();
    auto& mediator = AddCounter();
    scene.Tick(0.0f);
    const auto handlers = wallet.OnWalletUpdated.HandlerCount();
    scene.DestroyImmediate(mediator.node());
    EXPECT_EQ(wallet.OnWalletUpdated.HandlerCount(), handlers - 1);
    wallet.Earn(5.0f);  // no call into the destroyed counter

    AddCounter();
    scene.Tick(0.0f);
    // The second counter is still subscribed here and is destroyed later with the scene, so it has
    // to cope with a wallet that is already gone. The references wallet and services must not be
    // used after this.
    scene.DestroyImmediate(services);  // the whole scene going: the wallet first
    EXPECT_THROW(ServiceLocator::Get<IWalletAPI>(), Tallowin::Library::DI::ServiceNotAvailable);
}

}  // namespace
