/*
 * Builds a looping tween that shrinks the finger to 0.9, swaps its sprite, grows it back and swaps
 * again. The handle is kept so that OnDestroy can stop the loop.
 */
#include "play/tutorial_panel_view.hpp"

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace {

constexpr float kPressedScale = 0.9f;
constexpr int kRounds = 100;

}  // namespace

void TutorialPanelView::Start() {
    if (!Finger) return;
    engine::Node& finger = Finger->node();
    engine::Tweens& tweens = scene().tweens();
    // Each round has two scalings, so the default 1 s gives 0.5 s for each.
    const float half = FingerAnimationDuration * 0.5f;
    // The returned callback owns copies of the image reference and sprite name, since it runs long
    // after Start has returned.
    const auto showSprite = [image = Finger](const std::string& sprite) {
        return [image, sprite] {
            if (image) image->sprite = sprite;
        };
    };
    sequence_ = tweens.Sequence(finger)
                    .Append(tweens.ScaleTo(finger, engine::Vec3(kPressedScale), half))
                    .AppendCallback(showSprite(FingerHover))
                    .Append(tweens.ScaleTo(finger, engine::Vec3(1.0f), half))
                    .AppendCallback(showSprite(FingerPress))
                    .SetLoops(kRounds, engine::LoopType::Restart);
}

void TutorialPanelView::OnDestroy() { sequence_.Kill(); }
