#pragma once
// A popup button that accepts one tap per Render: the tap closes the button's input,
// plays the soft haptic and runs the action.
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class SimpleButtonView final : public engine::Component {
public:
    // Shows `text`, opens the button's input and replaces every tap listener with the
    // one-shot action (`onTapped` may be empty).
    void Render(const std::string& text, std::function<void()> onTapped = {});

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Label> Label;
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
