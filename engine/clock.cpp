/*
 * Advances real and scaled game time per frame; a paused or negative step adds zero but still
 * counts as a frame.
 */
#include "engine/clock.hpp"

namespace engine {

void Clock::Advance(double realDelta) {
    if (realDelta < 0 || paused_) realDelta = 0;
    const double gameDelta = realDelta * static_cast<double>(timeScale_);
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    deltaTime_ = static_cast<float>(gameDelta);
    realTime_ += realDelta;
    time_ += gameDelta;
    ++frameCount_;
}

}  // namespace engine
