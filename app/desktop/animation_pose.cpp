/*
 * Turns a state name and a clock into one transform. The name picks the motion by prefix, exact
 * match or substring, the first match wins, and a name that fits none gives the identity.
 */
#include "app/desktop/animation_pose.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

engine::Mat4 AnimationPose(const std::string& state, double time, int phase) {
    // Phases repeat after 97 values, which keeps the offset small: phase 100 counts as 3 and runs
    // 1.11 seconds ahead.
    const float t = static_cast<float>(time) + 0.37f * static_cast<float>(phase % 97);
    const engine::Mat4 identity(1.0f);
    if (StartsWith(state, "Running")) return glm::translate(identity, {0.0f, 0.12f * std::abs(std::sin(t * 14.0f)), 0.0f});
    if (StartsWith(state, "Walking")) return glm::translate(identity, {0.0f, 0.06f * std::abs(std::sin(t * 10.0f)), 0.0f});
    if (StartsWith(state, "Sitting")) return glm::scale(identity, {1.1f, 0.78f, 1.1f});
    if (state == "Bus_Start" || state == "Bus_Stop") {
        const float lean = (state == "Bus_Start" ? -3.0f : 3.0f) * std::sin(t * 9.0f);
        return glm::rotate(identity, glm::radians(lean), {0.0f, 0.0f, 1.0f});
    }
    // Tested last, so a name such as "Sitting_Idle" gets the squash and does not breathe.
    if (state.find("Idle") != std::string::npos)
        return glm::scale(identity, {1.0f, 1.0f + 0.025f * std::sin(t * 3.0f), 1.0f});
    return identity;
}

}  // namespace desktop
