/*
 * Owns one SDL window and its OpenGL context, which are made and destroyed together by Open and
 * Close. The constructor may open twice, since the renderer's name can be read only once a context
 * exists. After that, windowed_ holds the last plain windowed size and position: HandleEvent and
 * SetFullscreen update it, and Placement reports it together with the current fullscreen state, so
 * a fullscreen window still knows what to go back to.
 */
#include "app/desktop/window.hpp"

#include <stdexcept>

#include <epoxy/gl.h>
#include <string>

namespace desktop {

namespace {

// SDL reads these attributes when it creates the window and the context, so they have to be set
// before both.
void AskForContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

ScreenArea Window::UsableArea() {
    SDL_Rect bounds{0, 0, 1280, 720};
    // The full bounds of the display stand in when the usable ones cannot be had.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

Window::Window(const char* title, const WindowPlacement& placement, Antialias antialias) : windowed_(placement) {
    Open(title, placement, antialias == Antialias::On ? 4 : 0);
    // Auto has opened without multisampling so far; only now can the renderer be asked for its
    // name. A software renderer keeps this window, any other gets a new one, because the sample
    // count is fixed when a window is created.
    if (antialias == Antialias::Auto && !IsSoftwareRenderer()) {
        Close();
        Open(title, placement, 4);
    }
    // Applies to the current context, so it comes after the last Open; 1 waits for the display's
    // refresh on each swap.
    SDL_GL_SetSwapInterval(1);
    // When starting in fullscreen, windowed_ keeps the placement passed in, as the window's real
    // size would be the screen's.
    if (!placement.fullscreen) RememberWindowed();
}

// Needs a current context. Without a name from OpenGL the answer is false.
bool Window::IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

void Window::Open(const char* title, const WindowPlacement& placement, int wantedSamples) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = placement.x.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = placement.y.value_or(SDL_WINDOWPOS_CENTERED);
    // Tries the wanted sample count first, then none: asking for 4 gives the tries 4 and 0.
    for (int samples : {wantedSamples, 0}) {
        AskForContext(samples);
        window_ = SDL_CreateWindow(title, x, y, placement.width, placement.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // A window without a context is of no use to the next try, which needs one made with other
        // attributes.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // The loop has already destroyed a window that got no context, so nothing is left open here,
    // where a throw from the constructor means the destructor will not run.
    if (!window_ || !context_)
        throw std::runtime_error(std::string("cannot open a window with OpenGL 3.3: ") + SDL_GetError());
}

void Window::Close() {
    // The context goes before the window it was made for; both pointers are then cleared so that
    // Open can start afresh.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

Window::~Window() { Close(); }

PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    // Has to come before the switch: afterwards SDL reports the size of the screen.
    if (fullscreen) RememberWindowed();
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    const bool changed = event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    // A maximised, minimised or fullscreen window has a size the player did not choose as its
    // windowed one, so those changes are not remembered.
    const bool plain = (SDL_GetWindowFlags(window_) &
                        (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
    if (changed && plain) RememberWindowed();
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement = windowed_;
    placement.fullscreen = IsFullscreen();
    return placement;
}

void Window::RememberWindowed() {
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.x = x;
    windowed_.y = y;
}

}  // namespace desktop
