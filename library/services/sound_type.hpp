#pragma once
// The sound effects the game plays, and one row of the scene's sound table.
#include <optional>
#include <string>

#include "engine/audio.hpp"

namespace Tallowin::Library::Sound {

enum class SoundType : int { LevelComplete = 0, Move = 1, BusLeave = 2 };

// The member's name ("LevelComplete", "Move", "BusLeave"), or the number for a value
// outside the enumeration.
std::string ToString(SoundType type);

struct SoundEffect {
    Sound::SoundType SoundType = Sound::SoundType::LevelComplete;
    std::optional<engine::AudioClip> AudioClip;  // absent when the scene has no clip for it
};

}  // namespace Tallowin::Library::Sound
