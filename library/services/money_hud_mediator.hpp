#pragma once
// Keeps the coin counter in step with the wallet: it fetches the wallet when it starts,
// shows the balance, and shows every new balance the wallet announces.
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "library/services/money_hud_view.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Tallowin::Library::Wallet {

class MoneyHUDMediator final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The wallet's notification handler; the reason is not shown.
    void Render(float amount, const std::string& reason);

    engine::Ref<MoneyHUDView> View;

private:
    DI::ServiceRef<IWalletAPI> walletAPI;
    engine::EventToken subscription_ = 0;
};

}  // namespace Tallowin::Library::Wallet
