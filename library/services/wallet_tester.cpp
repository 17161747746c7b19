/*
 * Turns two debug button taps into calls on the shared wallet, looked up at each tap; a spend
 * above the balance is refused silently, since the result is dropped.
 */
#include "library/services/wallet_tester.hpp"

#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Library::Development::Test {
namespace {

Tallowin::Library::Wallet::IWalletAPI& Wallet() {
    return Tallowin::Library::DI::ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>();
}

}  // namespace

void WalletTester::HandleEarnTapped() { Wallet().Earn(static_cast<float>(EarnAmount)); }

void WalletTester::HandleSpendTapped() { Wallet().Spend(static_cast<float>(SpendAmount)); }

}  // namespace Library::Development::Test
