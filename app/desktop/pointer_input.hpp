#pragma once
// Feeds the engine's input from SDL events: the left mouse button or the first finger on
// a touch screen is the pointer; Space, Z and R are passed on as keys.
#include <SDL.h>

#include "app/desktop/window.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace desktop {

// A point in window units (origin top-left) as a screen point in drawable pixels (origin
// bottom-left), at the middle of the pixel it falls in.
engine::Vec2 ToScreenPoint(float x, float y, PixelSize window, PixelSize drawable);

class PointerInput {
public:
    void Handle(const SDL_Event& event, engine::Input& input, PixelSize window, PixelSize drawable);

private:
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace desktop
