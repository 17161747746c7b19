#pragma once
// What an object looks like: a primitive mesh with an ordered list of materials, an
// animator that plays states, fires triggers and sets booleans (and remembers what it was
// told, so tests can read it), and an effect (particles, feedback) counted on every Play.
#include <map>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

// A material is a named colour.
struct Material {
    std::string name;
    Color color{1.0f};
    friend bool operator==(const Material& a, const Material& b) { return a.name == b.name && a.color == b.color; }
};

enum class Mesh { Cube, Sphere, Cylinder, Capsule, Quad, Plane, Cone };

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Mesh m, std::vector<Material> mats) : mesh(m), materials(std::move(mats)) {}

    // The first material; setting it replaces entry 0 (adding one when the list is empty).
    const Material& material() const;
    void SetMaterial(const Material& m);

    Mesh mesh = Mesh::Cube;
    std::vector<Material> materials;
};

class Animator final : public Component {
public:
    struct Call {
        enum class Kind { Play, Trigger, Bool } kind;
        std::string name;
        float normalizedTime = 0;  // Play
        bool value = false;        // Bool
    };

    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    const std::string& CurrentState() const { return state_; }
    float CurrentNormalizedTime() const { return normalizedTime_; }
    const std::vector<Call>& History() const { return history_; }
    int TriggerCount(const std::string& name) const;

private:
    std::string state_;
    float normalizedTime_ = 0;
    std::map<std::string, bool> bools_;
    std::vector<Call> history_;
};

class Effect final : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    int PlayCount() const { return playCount_; }
    bool IsPlaying() const { return playing_; }
    // Real time of the last Play (for the renderer's short burst).
    double LastPlayTime() const { return lastPlay_; }

private:
    int playCount_ = 0;
    bool playing_ = false;
    double lastPlay_ = -1;
};

}  // namespace engine
