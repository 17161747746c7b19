#pragma once
// The coin wallet. The balance is loaded from storage when the wallet starts and lives in
// memory from then on; every change is written through storage before listeners are told.
// A stored balance that is negative, infinite or not a number reads as 0, with one
// logged error, and is rewritten on the next change.
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"

namespace Tallowin::Library::Wallet {

class IWalletAPI {
public:
    virtual ~IWalletAPI() = default;

    // Raised after every earn and spend with the new balance and the caller's reason
    // (empty when the caller gives none).
    engine::Event<float, std::string> OnWalletUpdated;

    virtual float CurrentMoney() const = 0;
    // A negative amount is ignored.
    virtual void Earn(float amount, const std::string& reason = {}) = 0;
    // False, with nothing changed, for a negative or unaffordable cost.
    virtual bool Spend(float cost, const std::string& reason = {}) = 0;
    // True when the cost is at most the balance; a negative cost counts as affordable.
    virtual bool CanAfford(float cost) const = 0;

    // A payment stored now and shown later: adds `amount` (a negative one is ignored) and
    // writes the balance, but tells the listeners only at AnnounceBalance, when its coins land.
    virtual void Deposit(float amount) { Earn(amount); }
    virtual void AnnounceBalance(const std::string& reason = {}) { (void)reason; }
};

// Registers itself as IWalletAPI when added; reaches storage through the service locator
// at every use.
class WalletAPI final : public engine::Component, public IWalletAPI {
public:
    static constexpr const char* MONEY = "TL_MONEY";

    void Awake() override;
    void Start() override;

    float CurrentMoney() const override { return _current; }
    void Earn(float amount, const std::string& reason = {}) override;
    bool Spend(float cost, const std::string& reason = {}) override;
    bool CanAfford(float cost) const override { return cost <= _current; }
    void Deposit(float amount) override;
    void AnnounceBalance(const std::string& reason = {}) override;

private:
    // Writes the balance, then tells the listeners.
    void Commit(const std::string& reason);

    float _current = 0.0f;
};

}  // namespace Tallowin::Library::Wallet
