/*
 * Translates SDL events into the game's input: one pointer, fed by the left mouse button or a
 * single finger, and a small set of keys. Positions pass through ToScreenPoint, so mouse and touch
 * share one coordinate system. The only state kept between events is which finger, if any,
 * currently owns the pointer.
 */
#include "app/desktop/pointer_input.hpp"

namespace desktop {

namespace {

bool IsArrow(engine::Key key) {
    return key == engine::Key::Up || key == engine::Key::Down || key == engine::Key::Left || key == engine::Key::Right;
}

}  // namespace

std::optional<engine::Key> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE: return engine::Key::Space;
        case SDLK_ESCAPE: return engine::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::Key::Enter;
        case SDLK_z: return engine::Key::Z;  // with Ctrl too
        case SDLK_r: return engine::Key::R;
        case SDLK_UP: return engine::Key::Up;
        case SDLK_DOWN: return engine::Key::Down;
        case SDLK_LEFT: return engine::Key::Left;
        case SDLK_RIGHT: return engine::Key::Right;
        default: return std::nullopt;
    }
}

engine::Vec2 ToScreenPoint(float x, float y, PixelSize window, PixelSize drawable) {
    // Window points become drawable pixels with y counted from the bottom, and the half aims at
    // the middle of a point. With a 540x960 window on a 1080x1920 drawable, (0, 0) becomes (1,
    // 1919). A window side of zero uses scale 1 instead of dividing by it.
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
            // The first finger down takes the pointer and holds it until lifted. Events of other
            // fingers are dropped meanwhile, so a second touch cannot move or release it.
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
            } else if (!fingerDown_ || event.tfinger.fingerId != finger_) {
                break;
            }
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // first.
            const float x = event.tfinger.x * static_cast<float>(window.width);
            const float y = event.tfinger.y * static_cast<float>(window.height);
            const engine::Vec2 point = ToScreenPoint(x, y, window, drawable);
            if (event.type == SDL_FINGERMOTION) {
                input.SetPointerPosition(point);
            } else {
                const bool down = event.type == SDL_FINGERDOWN;
                input.SetPointer(point, down);
                // Lifting the finger frees the pointer for the next touch.
                fingerDown_ = down;
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL repeat the event. Only arrows pass on repeats; the other
            // keys act once per press, so holding Z does not fire again and again.
            if (const auto key = GameKey(event.key.keysym.sym); key && (!event.key.repeat || IsArrow(*key)))
                input.PressKey(*key);
            break;
        default: break;
    }
}

}  // namespace desktop
