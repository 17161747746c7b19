/*
 * Gives play tests a scene whose device storage, remote settings and sound live in memory, where a
 * test can fill them beforehand and read them afterwards. PlayScene registers its sound recorder
 * with the global service locator, so when two are alive the later one takes over the
 * registration, and destroying either clears it. The free functions turn animator history,
 * positions and rotations into values that are easy to compare.
 */
#pragma once
// A scene with memory device services and a recording sound service, stepped at 60 fps.
#include <cmath>
#include <string>
#include <vector>

#include "engine/key_value_store.hpp"
#include "engine/look.hpp"
#include "engine/math.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "support/shipped_strings.hpp"

namespace play_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class RecordingSound final : public Tallowin::Library::Sound::ISoundAPI {
public:
    void SwitchMuted() override {}
    void MuteAudio(bool) override {}
    void PlaySFX(Tallowin::Library::Sound::SoundType type, float volume) override { played.push_back({type, volume}); }

    struct Played {
        Tallowin::Library::Sound::SoundType type;
        float volume;
    };
    std::vector<Played> played;
};

class PlayScene {
public:
    PlayScene() {
        test_support::UseShippedStrings(scene, engine::Strings::kEnglish);
        // Clears whatever an earlier test registered before this scene's recorder goes in.
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::Add<Tallowin::Library::Sound::ISoundAPI>(&sound);
    }
    ~PlayScene() { Tallowin::Library::DI::ServiceLocator::ResetForTests(); }

    // Steps whole frames until `seconds` more have passed.
    void Run(float seconds) {
        // Rounded to the nearest frame: 0.25 s is 15 frames, and less than half a frame runs none.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) scene.Tick(kFrame);
    }

    engine::Node& Point(const std::string& name, const engine::Vec3& position) {
        engine::Node& node = scene.CreateNode(name);
        node.SetPosition(position);
        return node;
    }

    // The scene is given pointers to the store and the remote source, so both are declared before
    // it and destroyed after it.
    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    RecordingSound sound;
    engine::Scene scene{engine::Platform{.store = &store, .remoteConfig = &remote}};
};

// Number of times the animator was told to play a state with this name.
inline int PlayCount(const engine::Animator& animator, const std::string& state) {
    int count = 0;
    for (const auto& call : animator.History())
        if (call.kind == engine::Animator::Call::Kind::Play && call.name == state) ++count;
    return count;
}

inline bool Near(const engine::Vec3& a, const engine::Vec3& b) { return glm::distance(a, b) < 1e-4f; }

// Rotation about the vertical axis in degrees, in (-180, 180].
inline float Yaw(const engine::Quat& rotation) {
    // A quarter turn that carries +z to +x gives atan2(1, 0), which is 90 degrees.
    const engine::Vec3 forward = rotation * engine::Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace play_test
