#pragma once
// A bare passenger of one colour with its two outlines, for tests of the lines and the
// undo: enough to see where it stands and which outline it shows.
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

// Advances the scene in frames of `frame` seconds until `seconds` have passed.
inline void Advance(engine::Scene& scene, double seconds, float frame = 0.01f) {
    const double end = scene.clock().realTime() + seconds - 1e-9;
    while (scene.clock().realTime() < end) scene.Tick(frame);
}

}  // namespace play_test
