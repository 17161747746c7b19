#pragma once
// The game's resizable SDL window with an OpenGL 3.3 core context, multisampled when asked
// and the display offers it. The SDL video subsystem must be initialised.
#include <SDL.h>

#include "app/desktop/options.hpp"
#include "app/desktop/window_placement.hpp"

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
public:
    // The usable area of the first display (without panels and docks).
    static ScreenArea UsableArea();

    // Throws std::runtime_error naming SDL's reason when no such window can be made.
    // With Antialias::Auto the window is multisampled on a graphics card only: on a
    // software renderer multisampling costs half of every frame and a third of the start.
    Window(const char* title, const WindowPlacement& placement, Antialias antialias);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PixelSize DrawableSize() const;  // pixels of the framebuffer
    PixelSize WindowSize() const;    // the window's own units (mouse coordinates)
    void Swap() { SDL_GL_SwapWindow(window_); }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Follows moves and resizes of the windowed state, which Placement reports.
    void HandleEvent(const SDL_Event& event);
    // The windowed size and position, and whether it is fullscreen now.
    WindowPlacement Placement() const;

    // Whether OpenGL is drawn by the processor (Mesa's llvmpipe, softpipe or swrast).
    static bool IsSoftwareRenderer();

private:
    // Opens the window and its context, with `samples` if the display offers them, else without.
    void Open(const char* title, const WindowPlacement& placement, int samples);
    void Close();
    void RememberWindowed();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowPlacement windowed_;
};

}  // namespace desktop
