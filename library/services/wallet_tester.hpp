#pragma once
// A development aid: two debug buttons that earn and spend fixed amounts.
#include "engine/component.hpp"

namespace Library::Development::Test {

class WalletTester final : public engine::Component {
public:
    void HandleEarnTapped();
    void HandleSpendTapped();

    int EarnAmount = 100;
    int SpendAmount = 100;
};

}  // namespace Library::Development::Test
