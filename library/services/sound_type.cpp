/*
 * Turns a sound type into log text; a value of 7 falls past the switch and gives "7".
 */
#include "library/services/sound_type.hpp"

namespace Tallowin::Library::Sound {

std::string ToString(SoundType type) {
    switch (type) {
        case SoundType::LevelComplete: return "LevelComplete";
        case SoundType::Move: return "Move";
        case SoundType::BusLeave: return "BusLeave";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Tallowin::Library::Sound
