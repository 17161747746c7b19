#pragma once
// The lives counter: the number of lives on one label.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::LifeSystem {

class LifeView final : public engine::Component {
public:
    void Render(int lives);

    engine::Ref<engine::Label> lifeText;
};

}  // namespace Game::Scripts::LifeSystem
