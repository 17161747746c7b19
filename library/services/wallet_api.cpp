/*
 * Holds the coin balance in one float and passes changes on to storage and listeners. Earn and
 * Spend finish in Commit, while Deposit stores silently and leaves the event to AnnounceBalance.
 * Start has to run before the first change, because each change writes the in-memory balance over
 * the stored one.
 */
#include "library/services/wallet_api.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/log.hpp"

#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"

namespace Tallowin::Library::Wallet {
namespace {

Storage::IStorageAPI& StorageService() { return DI::ServiceLocator::Get<Storage::IStorageAPI>(); }

}  // namespace

void WalletAPI::Awake() { DI::ServiceLocator::Add<IWalletAPI>(this); }

void WalletAPI::Start() {
    _current = StorageService().GetFloat(MONEY, 0.0f);
    // Positive infinity would pass the sign test alone, hence the finiteness test; -5 fails the
    // second part.
    if (std::isfinite(_current) && _current >= 0.0f) return;
    engine::Log::Error(fmt::format("The stored balance under \"{}\" is {}, which no wallet holds; reading it as 0",
                                   MONEY, _current));
    _current = 0.0f;
}

void WalletAPI::Earn(float amount, const std::string& reason) {
    if (amount < 0.0f) return;
    _current += amount;
    Commit(reason);
}

bool WalletAPI::Spend(float cost, const std::string& reason) {
    // A cost equal to the balance is accepted: 100 out of 100 leaves 0.
    if (cost < 0.0f || cost > _current) return false;
    _current -= cost;
    Commit(reason);
    return true;
}

void WalletAPI::Deposit(float amount) {
    if (amount < 0.0f) return;
    _current += amount;
    StorageService().SetFloat(MONEY, _current);
}

void WalletAPI::AnnounceBalance(const std::string& reason) { OnWalletUpdated.Raise(_current, reason); }

void WalletAPI::Commit(const std::string& reason) {
    StorageService().SetFloat(MONEY, _current);
    OnWalletUpdated.Raise(_current, reason);
}

}  // namespace Tallowin::Library::Wallet
