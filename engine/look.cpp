/*
 * Keeps the state of an object's appearance for others to read; nothing here draws. Animator calls
 * are appended to a history that grows with each call, beside the latest state and booleans, and
 * TriggerCount is worked out from that history.
 */
#include "engine/look.hpp"

#include <algorithm>

#include "engine/scene.hpp"

namespace engine {

const Material& MeshRenderer::material() const {
    // Shared by all renderers without materials, so that a reference can be returned even for an
    // empty list.
    static const Material none{};
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(const Material& m) {
    if (materials.empty())
        materials.push_back(m);
    else
        materials.front() = m;
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
    history_.push_back({Call::Kind::Play, state, normalizedTime, false});
}

void Animator::SetTrigger(const std::string& name) { history_.push_back({Call::Kind::Trigger, name, 0.0f, false}); }

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    history_.push_back({Call::Kind::Bool, name, 0.0f, value});
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    // A boolean that was never set reads as false.
    return it != bools_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(), [&name](const Call& call) {
        return call.kind == Call::Kind::Trigger && call.name == name;
    }));
}

void Effect::Play() {
    ++playCount_;
    playing_ = true;
    // Needs the scene's clock, so the effect must belong to a scene before it is played.
    lastPlay_ = scene().clock().realTime();
}

}  // namespace engine
