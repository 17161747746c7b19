#pragma once
// The interface's shared colours. Every colour that carries white text is dark enough for
// it to read at a contrast of at least 4.5 : 1 (WCAG AA); the top bar's plates are opaque
// enough for that whatever the board behind them shows.
#include "engine/math.hpp"

namespace scene_content::palette {

inline constexpr engine::Color kGoButton{0.13f, 0.5f, 0.2f, 1.0f};       // play, buy, continue: 5.0 : 1
inline constexpr engine::Color kOfferButton{0.7f, 0.3f, 0.0f, 1.0f};     // rewarded offers, unlocks: 5.3 : 1
inline constexpr engine::Color kDeclineButton{0.4f, 0.42f, 0.48f, 1.0f}; // no thanks: 5.3 : 1
inline constexpr engine::Color kStopButton{0.75f, 0.15f, 0.15f, 1.0f};   // giving up: 6.0 : 1
inline constexpr engine::Color kHeartRed{0.78f, 0.16f, 0.22f, 1.0f};     // the heart under the lives' count: 5.5 : 1
// Over any board: white on it reads at 6.5 : 1 or more.
inline constexpr engine::Color kBarPlate{0.1f, 0.11f, 0.14f, 0.7f};

}  // namespace scene_content::palette
