#include "library/services/money_hud_mediator.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Tallowin::Library::Wallet {

void MoneyHUDMediator::Start() {
    walletAPI = DI::ServiceRef<IWalletAPI>(DI::ServiceLocator::Get<IWalletAPI>());
    subscription_ = walletAPI->OnWalletUpdated.Subscribe(
        [this](float amount, const std::string& reason) { Render(amount, reason); });
    engine::Log::Info(fmt::format("WalletAPI.CurrentMoney: {}", walletAPI->CurrentMoney()));
    Render(walletAPI->CurrentMoney(), {});
}

void MoneyHUDMediator::OnDestroy() {
    // When the whole scene goes, the wallet may already be gone; then there is nothing to leave.
    if (walletAPI) walletAPI->OnWalletUpdated.Unsubscribe(subscription_);
}

void MoneyHUDMediator::Render(float amount, const std::string& /*reason*/) {
    if (View) View->Render(amount);
}

}  // namespace Tallowin::Library::Wallet
