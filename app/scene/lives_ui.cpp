/*
 * Builds the nodes of the lives and wires their components to each other. The widgets come first,
 * the counter, the restart button and the popup, because the timer, controller and mediator made
 * afterwards take pointers to them. Taps then run from a button through Bind to a method of the
 * popup or the mediator, while the count and countdown reach the screen through the labels made in
 * BuildCounter. The popup is the one piece finished late: it gets its controller only once that
 * exists.
 */
#include "app/scene/lives_ui.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"

#include <string>

#include "game/lives/internal_clock.hpp"
#include "game/lives/life_timer.hpp"
#include "game/lives/life_view.hpp"
#include "game/lives/persistent_timer_controller.hpp"
#include "game/lives/persistent_timer_view.hpp"

namespace scene_content {

namespace {

namespace Lives = Game::Scripts::LifeSystem;

// Over the HUD (15), under the progression popups (20).
constexpr int kLivesCanvasSortingOrder = 18;
constexpr float kRowGap = kSecondRowGap;
// The counter: the second row of the top bar, on the left, as wide as the coin counter.
constexpr engine::Vec2 kCounterSize = kCoinCounterSize;
constexpr engine::Vec2 kHeartSize{96.0f, 96.0f};
// The restart button: round, in the same row just right of the counter.
constexpr engine::Vec2 kRestartSize{110.0f, 110.0f};
// Place is given centres, so half the button's own width is added after the counter's right edge
// and the gap; the button's left edge then sits exactly one gap from the counter.
constexpr float kRestartFromLeft = kBarMargin + kCounterSize.x + kRowGap + kRestartSize.x * 0.5f;
constexpr engine::Vec2 kCardSize{820.0f, 780.0f};
constexpr engine::Vec2 kPopupButtonSize{560.0f, 140.0f};
constexpr engine::Vec2 kCloseSize{100.0f, 100.0f};

constexpr engine::Color kBarButton{0.18f, 0.2f, 0.25f, 1.0f};
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kCardColour{0.17f, 0.19f, 0.24f, 0.97f};

// Returns the image so that a caller can adjust it in the same expression, as the hearts do to
// stop taking taps.
engine::Image& AddImage(engine::Node& node, const std::string& sprite, const engine::Color& colour) {
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return image;
}

// Makes a tap on the button call a method of the target that takes no arguments. The handler keeps
// a Ref and tests it at each tap, so a tap does nothing once that Ref is null.
template <class Target, class Action>
void Bind(engine::Button& button, Target& target, Action action) {
    button.onClick.Subscribe([ref = engine::Ref<Target>(&target), action] {
        if (ref) (ref.Get()->*action)();
    });
}

// The parts of the counter that BuildLivesUI still has to connect: the button to the popup, the
// view to the controller, and the label to the timer.
struct Counter {
    engine::Button& button;
    Lives::LifeView& view;
    engine::Label& timerText;
};

Counter BuildCounter(engine::Scene& scene, engine::Node& hud) {
    engine::Node& counter = scene.CreateNode("LivesCounter", &hud);
    // Anchored to the top left corner, with y running upwards, hence the negative offset; half the
    // width is added so the left edge lands on the bar's margin.
    Place(counter, {0.0f, 1.0f}, {kBarMargin + kCounterSize.x * 0.5f, -kSecondRowFromTop}, kCounterSize);
    AddImage(counter, "plate", palette::kBarPlate);
    engine::Button& button = counter.AddComponent<engine::Button>();

    engine::Node& heart = scene.CreateNode("LifeHeart", &counter);
    Place(heart, {0.0f, 0.5f}, {60.0f, 0.0f}, kHeartSize);
    // The heart lies over the counter's button, so it must not take the taps meant for that
    // button.
    AddImage(heart, "heart", palette::kHeartRed).raycastTarget = false;
    engine::Label& amount = Text(scene, heart, "LivesAmount", "", {0.5f, 0.5f}, {0.0f, 4.0f}, kHeartSize, 52.0f);
    // The label is centred 205 from the left and 180 wide, so it spans 115 to 295, clear of the
    // heart, which spans 12 to 108.
    engine::Label& timer =
        Text(scene, counter, "LivesTimer", "", {0.0f, 0.5f}, {205.0f, 0.0f}, {180.0f, 90.0f}, 52.0f);

    auto& view = counter.AddComponent<Lives::LifeView>();
    view.lifeText = &amount;
    return {button, view, timer};
}

// The button is returned unbound, since the mediator that handles its tap is made later.
engine::Button& BuildRestartButton(engine::Scene& scene, engine::Node& hud) {
    engine::Node& node = scene.CreateNode("RestartButton", &hud);
    Place(node, {0.0f, 1.0f}, {kRestartFromLeft, -kSecondRowFromTop}, kRestartSize);
    AddImage(node, "restart", kBarButton);
    return node.AddComponent<engine::Button>();
}

// The y offset is measured from the card's centre to the button's centre. At -40 and -220, with a
// height of 140, the two buttons leave a gap of 40 between them.
engine::Button& BuildPopupButton(engine::Scene& scene, engine::Node& parent, const std::string& name, float y,
                                 const engine::Color& colour) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, {0.0f, y}, kPopupButtonSize);
    AddImage(node, "button", colour);
    return node.AddComponent<engine::Button>();
}

// Builds the popup closed, with its own three buttons bound. Its lifeController is still unset on
// return, and the caller must fill it in before the popup is used.
Lives::MoreLivesPopup& BuildPopup(engine::Scene& scene, Tallowin::Library::Ads::AdsAPI& ads) {
    engine::Node& canvas = scene.CreateNode("LivesCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kLivesCanvasSortingOrder;
    canvas.AddComponent<engine::UIRect>();
    // The component sits on this holder, not on the panel that is shown and hidden, so hiding the
    // panel leaves the popup's own node active.
    engine::Node& holder = scene.CreateNode("MoreLivesPopup", &canvas);
    Stretch(holder);
    auto& popup = holder.AddComponent<Lives::MoreLivesPopup>();
    popup.ads = &ads;

    engine::Node& panel = scene.CreateNode("MoreLivesPanel", &holder);
    Stretch(panel);
    AddImage(panel, "", kDim);  // dims the board and takes every tap that misses the card
    engine::Node& card = scene.CreateNode("Card", &panel);
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    AddImage(card, "card", kCardColour);
    Text(scene, card, "Title", "", {0.5f, 1.0f}, {0.0f, -110.0f}, {700.0f, 130.0f}, 88.0f)
        .SetText(engine::LocalText{"lives.more.title", {}});
    engine::Node& heart = scene.CreateNode("Heart", &card);
    Place(heart, {0.5f, 1.0f}, {0.0f, -250.0f}, {130.0f, 130.0f});
    AddImage(heart, "heart", palette::kHeartRed).raycastTarget = false;

    engine::Button& addMore = BuildPopupButton(scene, card, "AddMoreButton", -40.0f, palette::kGoButton);
    // Caption and price share a button 560 wide: the caption spans 20 to 240 and the price 270 to
    // 550, so a change to either width or offset must keep them apart.
    Text(scene, addMore.node(), "Caption", "", {0.0f, 0.5f}, {130.0f, 0.0f}, {220.0f, 100.0f}, 60.0f)
        .SetText(engine::LocalText{"lives.more.refill", {}});
    popup.addMorePriceText =
        &Text(scene, addMore.node(), "AddMorePrice", "", {1.0f, 0.5f}, {-150.0f, 0.0f}, {280.0f, 100.0f}, 60.0f);
    engine::Button& rewarded = BuildPopupButton(scene, card, "RewardedLifeButton", -220.0f, palette::kOfferButton);
    Text(scene, rewarded.node(), "Label", "", {0.5f, 0.5f}, {0.0f, 0.0f}, kPopupButtonSize, 60.0f)
        .SetText(engine::LocalText{"lives.more.free_life", {}});

    engine::Node& closeNode = scene.CreateNode("MoreLivesCloseButton", &card);
    // The centre is 20 + 50 = 70 in from the card's top right corner on both axes, leaving a
    // margin of 20 around the button.
    Place(closeNode, {1.0f, 1.0f}, {-20.0f - kCloseSize.x * 0.5f, -20.0f - kCloseSize.y * 0.5f}, kCloseSize);
    AddImage(closeNode, "close", kBarButton);
    engine::Button& close = closeNode.AddComponent<engine::Button>();

    popup.addMoreButton = &addMore;
    popup.rewardedButton = &rewarded;
    popup.popupPanel = &panel;
    Bind(addMore, popup, &Lives::MoreLivesPopup::HandleAddMoreTapped);
    Bind(rewarded, popup, &Lives::MoreLivesPopup::HandleRewardedTapped);
    Bind(close, popup, &Lives::MoreLivesPopup::Close);
    panel.SetActive(false);
    return popup;
}

}  // namespace

LivesUI BuildLivesUI(engine::Scene& scene, engine::Node& hudCanvas, Tallowin::Library::Ads::AdsAPI& ads) {
    scene.CreateNode("InternalClock").AddComponent<Lives::Timer::Utility::InternalClock>();
    const Counter counter = BuildCounter(scene, hudCanvas);
    engine::Button& restart = BuildRestartButton(scene, hudCanvas);
    Lives::MoreLivesPopup& popup = BuildPopup(scene, ads);

    // The timer first: it reads the cooldown when the scene starts, before the controller
    // resumes the countdown.
    engine::Node& lives = scene.CreateNode("Lives");
    auto& timerView = lives.AddComponent<Lives::Timer::PersistentTimerView>();
    timerView.timerText = &counter.timerText;
    auto& timerController = lives.AddComponent<Lives::Timer::PersistentTimerController>();
    timerController.view = &timerView;
    // The name identifies the stored timer, so changing it would leave a countdown already saved
    // under the old name unread.
    timerController.data = {kLivesTimerName, Lives::LifeTimer::kDefaultCooldownSeconds};
    auto& timer = lives.AddComponent<Lives::LifeTimer>();
    timer.timerController = &timerController;
    // The same label was given to timerView above, so the life timer and the view share one text
    // field.
    timer.timerText = &counter.timerText;
    auto& controller = lives.AddComponent<Lives::LifeController>();
    controller.timer = &timer;
    controller.view = &counter.view;
    // Completes the popup, which had to be built before the controller.
    popup.lifeController = &controller;
    auto& mediator = lives.AddComponent<Lives::LivesMediator>();
    mediator.lifeController = &controller;
    mediator.moreLivesPopup = &popup;

    Bind(counter.button, popup, &Lives::MoreLivesPopup::Open);
    Bind(restart, mediator, &Lives::LivesMediator::HandleRestartTapped);
    // These are references to components that the scene's nodes hold, so they are valid only while
    // those nodes live.
    return {controller, popup, mediator, restart};
}

}  // namespace scene_content
