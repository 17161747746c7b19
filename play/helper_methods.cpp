/*
 * Wraps a delayed tween call and converts degrees to radians: 180 gives about 3.1415927, 90 half
 * of that.
 */
#include "play/helper_methods.hpp"

#include <utility>

namespace Game::Scripts::Utility {

engine::TweenHandle HelperMethods::Tweenify(engine::Tweens& tweens, std::function<void()> callback, float delay) {
    // Calling an empty std::function throws, so a missing callback becomes a no-op here.
    if (!callback) callback = [] {};
    return tweens.DelayedCall(delay, std::move(callback));
}

float HelperMethods::GetRadian(float angle) { return angle / 180.0f * 3.1415927f; }

}  // namespace Game::Scripts::Utility
