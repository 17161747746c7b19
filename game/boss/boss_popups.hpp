#pragma once
// The five boss popups: the offer to play a boss, the win, the plain loss, the time-out
// with its extra-time offer and the out-of-moves with its extra-moves offer. They only
// render and hand button taps to the actions they are given.
//
// All but the offer fade in: they take no tap until their 1.0 s fade has ended. Every
// button of a rendered popup takes one tap: the first tap on any of them runs its
// action and the popup takes no more until it is rendered again, so no tap runs an
// action twice. Render replaces the listeners of an earlier Render; Hide removes them.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::Boss {

class BossPopupView : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    // Removes the listeners and hides the popup.
    void Hide();

protected:
    // Clears the listeners of an earlier rendering and shows the popup; a popup with a
    // group fader starts at opacity 0 ignoring taps and fades in.
    void Open(engine::GroupFader* fader);
    void Bind(engine::Button* button, std::function<void()> action);

private:
    struct Binding {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    void Unbind();

    std::vector<Binding> bindings_;
    engine::TweenHandle fade_;
    bool tapped_ = false;
};

class BossOfferPopupView final : public BossPopupView {
public:
    engine::Ref<engine::Label> txtReward;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnNoThanks;

    // "<sprite=0>+200" for 200; no fade, the buttons react at once.
    void Render(int rewardValue, std::function<void()> buttonPlayAction, std::function<void()> buttonNoThanksAction);
};

class BossWinView final : public BossPopupView {
public:
    engine::Ref<engine::Label> txtReward;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::GroupFader> canvasGroup;

    void Render(int rewardValue, std::function<void()> buttonContinueAction);
    // Where the reward is drawn, for coins flying from it.
    engine::Node* transformTxtReward() const { return txtReward ? &txtReward->node() : nullptr; }
};

class BossLoseView final : public BossPopupView {
public:
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::GroupFader> canvasGroup;

    void Render(std::function<void()> btnContinueAction, std::function<void()> btnNoThanksAction);
};

class BossLoseTimeView final : public BossPopupView {
public:
    engine::Ref<engine::Label> txtExtra;
    engine::Ref<engine::Button> btnExtraTime;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::GroupFader> canvasGroup;

    // "+15 Secs" for 15 (the strings table's "boss.extra_time").
    void Render(int timeExtra, std::function<void()> btnExtraTimeAction, std::function<void()> btnNoThanksAction);
};

class BossLoseMovesView final : public BossPopupView {
public:
    engine::Ref<engine::Label> txtExtra;
    engine::Ref<engine::Button> btnExtraMoves;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::GroupFader> canvasGroup;

    // "+5 MOVES" for 5 (the strings table's "boss.extra_moves").
    void Render(int movesExtra, std::function<void()> btnExtraMovesAction, std::function<void()> btnNoThanksAction);
};

}  // namespace Game::Scripts::Boss
