/*
 * Each frame the picture moves to the pointer plus Delta, takes its sprite from the button state
 * and pulses on a press.
 */
#include "play/cursor_follower_hand.hpp"

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace Game::Creative {

namespace {

constexpr float kPressScale = 0.8f;
constexpr float kPressSeconds = 0.15f;

}  // namespace

void CursorFollowerHand::Update(float /*deltaTime*/) {
    if (!Hand) return;
    const engine::Input& input = scene().input();
    if (input.GetKeyDown(engine::Key::Space)) Hand->SetEnabled(!Hand->IsEnabled());
    if (!Hand->IsEnabled()) return;

    engine::Node& hand = Hand->node();
    hand.SetPosition(engine::Vec3(input.PointerPosition(), 0.0f) + Delta);
    Hand->sprite = input.GetPointer() ? Tap : Hover;
    // The two yoyo loops shrink the hand to 0.8 and back in 0.3 s; a press during that time starts
    // no second pulse.
    if (input.GetPointerDown() && !press_.IsActive())
        press_ = scene().tweens()
                     .ScaleTo(hand, engine::Vec3(kPressScale), kPressSeconds)
                     .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace Game::Creative
