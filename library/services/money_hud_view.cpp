/*
 * Floors the balance before turning it into text: 12.9 shows as 12, -0.5 as -1.
 */
#include "library/services/money_hud_view.hpp"

#include <string>

#include "library/services/currency_renderer.hpp"

namespace Tallowin::Library::Wallet {

void MoneyHUDView::Render(float value) {
    if (Amount) Amount->SetText(std::to_string(View::FloorToInt(value)));
}

}  // namespace Tallowin::Library::Wallet
