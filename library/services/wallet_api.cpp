#include "library/services/wallet_api.hpp"

#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"

namespace Tallowin::Library::Wallet {
namespace {

Storage::IStorageAPI& StorageService() { return DI::ServiceLocator::Get<Storage::IStorageAPI>(); }

}  // namespace

void WalletAPI::Awake() { DI::ServiceLocator::Add<IWalletAPI>(this); }

void WalletAPI::Start() { _current = StorageService().GetFloat(MONEY, 0.0f); }

void WalletAPI::Earn(float amount, const std::string& reason) {
    if (amount < 0.0f) return;
    _current += amount;
    Commit(reason);
}

bool WalletAPI::Spend(float cost, const std::string& reason) {
    if (cost < 0.0f || cost > _current) return false;
    _current -= cost;
    Commit(reason);
    return true;
}

void WalletAPI::Commit(const std::string& reason) {
    StorageService().SetFloat(MONEY, _current);
    OnWalletUpdated.Raise(_current, reason);
}

}  // namespace Tallowin::Library::Wallet
