#pragma once
// Small helpers for play tests: a bare passenger of one colour with its two outlines
// (enough to see where it stands and which outline it shows), and frame stepping.
#include <cmath>
#include <string>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "play/character.hpp"

namespace play_test {

inline CharacterPrefab Passenger(ColorEnum colour) {
    CharacterPrefab prefab;
    prefab.name = "Passenger_" + std::to_string(static_cast<int>(colour));
    prefab.colorType = colour;
    prefab.build = [colour](engine::Scene& scene, engine::Node* parent) {
        engine::Node& node = scene.CreateNode("Passenger_" + std::to_string(static_cast<int>(colour)), parent);
        engine::Node& stroke = scene.CreateNode("stroke", &node);
        engine::Node& highlight = scene.CreateNode("strokeHighlight", &node);
        Character& character = node.AddComponent<Character>();
        character.colorType = colour;
        character.stroke = &stroke;
        character.strokeHighlight = &highlight;
        return &character;
    };
    return prefab;
}

inline bool IsHighlighted(const Character& character) {
    return character.strokeHighlight->activeSelf() && !character.stroke->activeSelf();
}

// Advances the scene by `seconds`, in whole frames of `frame` seconds.
inline void Advance(engine::Scene& scene, double seconds, float frame = 0.01f) {
    const long frames = std::lround(seconds / frame);
    for (long i = 0; i < frames; ++i) scene.Tick(frame);
}

}  // namespace play_test
