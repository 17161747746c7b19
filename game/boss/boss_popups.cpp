/*
 * Shows the boss popups and passes at most one tap per rendering to its action. Each Render calls
 * Open first, which drops old listeners, resets the tap latch and starts the fade if there is a
 * fader, then fills in the text and binds the buttons. Binding before Open would lose the new
 * listeners. The latch is shared by all buttons of a popup.
 */
#include "game/boss/boss_popups.hpp"

#include <string>
#include <utility>

#include "engine/scene.hpp"
#include "engine/strings.hpp"

namespace Game::Scripts::Boss {

namespace {

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A fading popup still covers what lies under it: its buttons ignore taps, and the taps
// reach nothing else either.
void SetTakesTaps(engine::GroupFader& fader, bool takesTaps) {
    fader.interactable = takesTaps;
    fader.blocksRaycasts = true;
}

}  // namespace

void BossPopupView::Open(engine::GroupFader* fader) {
    Unbind();
    // An earlier fade left running would keep driving the same opacity against the new one.
    fade_.Kill();
    tapped_ = false;
    // Set before the node is activated, so the popup does not flash at full opacity. Without a
    // fader it takes taps at once.
    if (fader) {
        SetTakesTaps(*fader, false);
        fader->alpha = 0.0f;
    }
    node().SetActive(true);
    if (!fader) return;
    engine::Ref<engine::GroupFader> faderRef(fader);
    fade_ = scene().tweens().FadeTo(*fader, 1.0f, kFadeSeconds).OnComplete([faderRef] {
        if (faderRef) SetTakesTaps(*faderRef, true);
    });
}

// A button not set in the scene is skipped, leaving the popup without that choice.
void BossPopupView::Bind(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    engine::Ref<BossPopupView> self(this);
    const engine::EventToken token = button->onClick.Subscribe([self, action = std::move(action)] {
        if (!self || self->tapped_) return;
        // Latched before the action runs, because the action may render this popup again and Open
        // must have the last word on the flag.
        self->tapped_ = true;
        if (action) action();
    });
    // The token is kept so that Unbind removes just this listener and leaves others on the same
    // button alone.
    bindings_.push_back({button, token});
}

void BossPopupView::Unbind() {
    for (const Binding& binding : bindings_)
        if (binding.button) binding.button->onClick.Unsubscribe(binding.token);
    bindings_.clear();
}

// The latch is not reset here; the next Open does that.
void BossPopupView::Hide() {
    Unbind();
    fade_.Kill();
    node().SetActive(false);
}

void BossOfferPopupView::Render(int rewardValue, std::function<void()> buttonPlayAction,
                                std::function<void()> buttonNoThanksAction) {
    // No fader is passed, so this popup appears at full opacity.
    Open(nullptr);
    SetText(txtReward, "<sprite=0>+" + std::to_string(rewardValue));
    Bind(btnPlay.Get(), std::move(buttonPlayAction));
    Bind(btnNoThanks.Get(), std::move(buttonNoThanksAction));
}

void BossWinView::Render(int rewardValue, std::function<void()> buttonContinueAction) {
    Open(canvasGroup.Get());
    SetText(txtReward, std::to_string(rewardValue));
    Bind(btnContinue.Get(), std::move(buttonContinueAction));
}

void BossLoseView::Render(std::function<void()> btnContinueAction, std::function<void()> btnNoThanksAction) {
    Open(canvasGroup.Get());
    Bind(btnContinue.Get(), std::move(btnContinueAction));
    Bind(btnNoThanks.Get(), std::move(btnNoThanksAction));
}

void BossLoseTimeView::Render(int timeExtra, std::function<void()> btnExtraTimeAction,
                              std::function<void()> btnNoThanksAction) {
    Open(canvasGroup.Get());
    // The wording comes from the strings table under this key; only the number is passed in, as
    // text.
    if (txtExtra) txtExtra->SetText(engine::LocalText{"boss.extra_time", {std::to_string(timeExtra)}});
    Bind(btnExtraTime.Get(), std::move(btnExtraTimeAction));
    Bind(btnNoThanks.Get(), std::move(btnNoThanksAction));
}

void BossLoseMovesView::Render(int movesExtra, std::function<void()> btnExtraMovesAction,
                               std::function<void()> btnNoThanksAction) {
    Open(canvasGroup.Get());
    if (txtExtra) txtExtra->SetText(engine::LocalText{"boss.extra_moves", {std::to_string(movesExtra)}});
    Bind(btnExtraMoves.Get(), std::move(btnExtraMovesAction));
    Bind(btnNoThanks.Get(), std::move(btnNoThanksAction));
}

}  // namespace Game::Scripts::Boss
