#pragma once
// Feeds the engine's input from SDL events: the left mouse button or the first finger on
// a touch screen is the pointer; the game's keys are passed on (what they do is the
// scene's business). Arrow keys repeat while held; the others count once a press.
#include <optional>

#include <SDL.h>

#include "app/desktop/window.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace desktop {

// A point in window units (origin top-left) as a screen point in drawable pixels (origin
// bottom-left), at the middle of the pixel it falls in.
engine::Vec2 ToScreenPoint(float x, float y, PixelSize window, PixelSize drawable);

// The game's key for an SDL key: Space, Escape, Enter (either), Z, R and the arrows.
std::optional<engine::Key> GameKey(SDL_Keycode key);

class PointerInput {
public:
    void Handle(const SDL_Event& event, engine::Input& input, PixelSize window, PixelSize drawable);

private:
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace desktop
