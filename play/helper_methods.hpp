#pragma once
// Small utilities that belong to no flow.
#include <functional>

#include "engine/tween.hpp"

namespace Game::Scripts::Utility {

class HelperMethods {
public:
    // Runs the callback (an empty action when none is given) after `delay` seconds of
    // real time.
    static engine::TweenHandle Tweenify(engine::Tweens& tweens, std::function<void()> callback, float delay);
    // Degrees to radians.
    static float GetRadian(float angle);
};

}  // namespace Game::Scripts::Utility
