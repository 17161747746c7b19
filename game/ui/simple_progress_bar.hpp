#pragma once
// A bar that fills to current / total and reads "current/total".
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::View {

class SimpleProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> Fill;  // its fill fraction shows the progress
    engine::Ref<engine::Label> Label;

    // A total of 0 or less shows a full bar.
    void Render(int current, int total);
};

}  // namespace Game::Scripts::View
