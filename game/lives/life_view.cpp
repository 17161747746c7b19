/*
 * Writes the count it is given as plain digits, and does nothing without a label.
 */
#include "game/lives/life_view.hpp"

#include <string>

namespace Game::Scripts::LifeSystem {

void LifeView::Render(int lives) {
    if (lifeText) lifeText->SetText(std::to_string(lives));
}

}  // namespace Game::Scripts::LifeSystem
