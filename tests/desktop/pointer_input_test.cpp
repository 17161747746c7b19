/*
 * Feeds hand-built SDL events through the pointer translation into the engine's input and reads
 * back what the game would see. Handled events show up only after BeginFrame, so each step
 * handles, begins a frame and then checks. Mouse and touch share one pointer, and window
 * coordinates are turned into drawable pixels with y counted from the bottom.
 */
#include "app/desktop/pointer_input.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace {

using desktop::PixelSize;
using desktop::PointerInput;
using desktop::ToScreenPoint;

constexpr PixelSize kWindow{540, 960};
constexpr PixelSize kDrawable{1080, 1920};  // a high-density display

TEST(ToScreenPoint, FlipsYToTheBottomAndScalesToDrawablePixels) {
    // A position means the centre of its pixel, so row 0 of 960 becomes 960 - 0.5 = 959.5.
    EXPECT_EQ(ToScreenPoint(0, 0, kWindow, kWindow), engine::Vec2(0.5f, 959.5f));
    EXPECT_EQ(ToScreenPoint(539, 959, kWindow, kWindow), engine::Vec2(539.5f, 0.5f));
    // The half pixel is added before scaling by two: x is 100.5 * 2 = 201 and y is (960 - 200.5) *
    // 2 = 1519.
    EXPECT_EQ(ToScreenPoint(100, 200, kWindow, kDrawable), engine::Vec2(201.0f, 1519.0f));
}

// Builds a zeroed mouse button event. The which field tells a real mouse from the copies SDL makes
// of touches, which carry SDL_TOUCH_MOUSEID.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST(PointerInput, TheLeftButtonIsThePointer) {
    engine::Input input;
    PointerInput pointer;
    pointer.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerDown());

    pointer.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20), input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(10.5f, 939.5f));

    pointer.Handle(Button(SDL_MOUSEBUTTONUP, 12, 20), input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

TEST(PointerInput, TheFirstFingerIsThePointerAndSdlsMouseCopiesAreSkipped) {
    engine::Input input;
    PointerInput pointer;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger coordinates are fractions of the window: 0.5 * 540 + 0.5 = 270.5 across, and 960 -
    // (0.25 * 960 + 0.5) = 719.5 up.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    pointer.Handle(finger, input, kWindow, kWindow);
    // If this copy were not skipped, it would move the pointer to the corner and the position
    // check below would fail.
    pointer.Handle(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input, kWindow, kWindow);
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.0f;
    pointer.Handle(second, input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(270.5f, 719.5f));

    // The pointer belongs to finger 7, so lifting finger 8 must not release it.
    second.type = SDL_FINGERUP;
    pointer.Handle(second, input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointer());
    finger.type = SDL_FINGERUP;
    pointer.Handle(finger, input, kWindow, kWindow);
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointer());
}

// The game's keys are passed on once a press; only the arrows repeat while held.
TEST(PointerInput, TheGameKeysArePassedOnAndOnlyArrowsRepeat) {
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
        bool repeats;
    };
    const std::vector<Case> cases{
        {SDLK_SPACE, engine::Key::Space, false}, {SDLK_RETURN, engine::Key::Enter, false},
        {SDLK_KP_ENTER, engine::Key::Enter, false}, {SDLK_ESCAPE, engine::Key::Escape, false},
        {SDLK_z, engine::Key::Z, false},         {SDLK_r, engine::Key::R, false},
        {SDLK_LEFT, engine::Key::Left, true},    {SDLK_UP, engine::Key::Up, true},
    };
    for (const Case& c : cases) {
        engine::Input input;
        PointerInput pointer;
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.sdl;
        pointer.Handle(key, input, kWindow, kWindow);
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.sdl;
        // The same event with the repeat flag set is what SDL sends while a key is held down.
        key.key.repeat = 1;
        pointer.Handle(key, input, kWindow, kWindow);
        input.BeginFrame();
        EXPECT_EQ(input.GetKeyDown(c.key), c.repeats) << c.sdl;
    }
    EXPECT_FALSE(desktop::GameKey(SDLK_a));
}

}  // namespace
