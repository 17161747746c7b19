#pragma once
// The game's resizable SDL window with an OpenGL 3.3 core context (multisampled when the
// display offers it). The SDL video subsystem must be initialised.
#include <SDL.h>

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
public:
    // Throws std::runtime_error naming SDL's reason when no such window can be made.
    Window(const char* title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PixelSize DrawableSize() const;  // pixels of the framebuffer
    PixelSize WindowSize() const;    // the window's own units (mouse coordinates)
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace desktop
