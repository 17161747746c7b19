#pragma once
// Marks the object that holds the gameplay's views; it has no behaviour of its own.
#include "engine/component.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class GameplayView final : public engine::Component {};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
