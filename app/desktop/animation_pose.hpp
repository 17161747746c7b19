#pragma once
// How an animator's recorded state is shown: a small bob while running or walking, a
// squash while sitting, a slow breath while idle, a rock while a bus starts or stops.
// The pose is an extra transform applied to the animator's node and everything under it.
#include <string>

#include "engine/math.hpp"

namespace desktop {

// `phase` spreads the motion of many animators (their instance ids, say).
engine::Mat4 AnimationPose(const std::string& state, double time, int phase);

}  // namespace desktop
