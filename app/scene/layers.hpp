#pragma once
// Physics layers of the gameplay scene. The floor lies on Ground, which the tap test
// ignores; passengers and board cells carry colliders on their own layers.
namespace scene_layers {

inline constexpr int Default = 0;
inline constexpr int Ground = 3;
inline constexpr int Passenger = 6;
inline constexpr int Cell = 7;

}  // namespace scene_layers
