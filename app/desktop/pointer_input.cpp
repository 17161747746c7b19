#include "app/desktop/pointer_input.hpp"

namespace desktop {

engine::Vec2 ToScreenPoint(float x, float y, PixelSize window, PixelSize drawable) {
    const float sx = window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
    const float sy = window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f;
    return {(x + 0.5f) * sx, (static_cast<float>(window.height) - y - 0.5f) * sy};
}

void PointerInput::Handle(const SDL_Event& event, engine::Input& input, PixelSize window, PixelSize drawable) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.SetPointer(ToScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                           window, drawable),
                             event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.SetPointerPosition(
                ToScreenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), window, drawable));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
            } else if (!fingerDown_ || event.tfinger.fingerId != finger_) {
                break;
            }
            const float x = event.tfinger.x * static_cast<float>(window.width);
            const float y = event.tfinger.y * static_cast<float>(window.height);
            const engine::Vec2 point = ToScreenPoint(x, y, window, drawable);
            if (event.type == SDL_FINGERMOTION) {
                input.SetPointerPosition(point);
            } else {
                const bool down = event.type == SDL_FINGERDOWN;
                input.SetPointer(point, down);
                fingerDown_ = down;
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_SPACE) input.PressKey(engine::Key::Space);
            else if (event.key.keysym.sym == SDLK_z) input.PressKey(engine::Key::Z);
            else if (event.key.keysym.sym == SDLK_r) input.PressKey(engine::Key::R);
            break;
        default: break;
    }
}

}  // namespace desktop
