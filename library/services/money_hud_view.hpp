#pragma once
// The on-screen coin counter: one label showing the balance as a whole number.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Tallowin::Library::Wallet {

class MoneyHUDView final : public engine::Component {
public:
    // Shows the floor of the value, plain digits with no separators or decimals.
    void Render(float value);

    engine::Ref<engine::Label> Amount;
};

}  // namespace Tallowin::Library::Wallet
