/*
 * Assembles the interface of the boss levels and wires it together. BuildBossUI creates a root
 * canvas, builds five popups on the shared popup frame and gives each view pointers to its own
 * labels and buttons. The mediator then receives the views, the clock and close button placed on
 * the HUD, and the gameplay buttons passed in; the level controller receives the mediator and the
 * host. The popups, the clock and the close button all start inactive.
 */
#include "app/scene/boss_ui.hpp"

#include <string>

#include "app/scene/progression_ui.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"
#include "engine/strings.hpp"
#include "engine/ui.hpp"
#include "game/boss/boss_level_controller.hpp"

namespace scene_content {

namespace {

namespace Boss = Game::Scripts::Boss;

// Over the progression's popups (20): the offer follows the completed popup.
constexpr int kBossCanvasSortingOrder = 25;
constexpr engine::Color kBarButton{0.18f, 0.2f, 0.25f, 1.0f};
// On the popup card, taller than the progression's: the title, the reward line, then the
// main button and the one under it, each clear of the next.
constexpr float kCardHeight = 720.0f;
constexpr float kRewardY = 85.0f;
// The two buttons' positions are 160 units apart, so a button as tall as that would touch its
// neighbour.
constexpr float kMainButtonY = -70.0f;
constexpr float kSecondButtonY = -230.0f;
constexpr float kRewardFontSize = 88.0f;
// The clock right of the moves label; the close button where the settings button is.
constexpr float kTimerFontSize = 72.0f;
constexpr engine::Vec2 kCloseButtonSize{120.0f, 120.0f};

// The label is returned without text, so the view that gets it has to fill in the reward. Its box
// is 1.4 times the font size high (88 * 1.4 = 123.2), which leaves room around a single line.
engine::Label& RewardLabel(engine::Scene& scene, engine::Node& popup, const std::string& name) {
    engine::Node& node = scene.CreateNode(name, &popup);
    Place(node, {0.5f, 0.5f}, {0.0f, kRewardY}, {700.0f, kRewardFontSize * 1.4f});
    engine::Label& label = node.AddComponent<engine::Label>();
    label.fontSize = kRewardFontSize;
    return label;
}

// A button whose text is `textKey` of the strings table, or set by its view (no key).
engine::Button& PopupButton(engine::Scene& scene, engine::Node& popup, const std::string& name, float y,
                            const engine::Color& colour, const std::string& textKey, engine::Label** label = nullptr) {
    // BuildButton hands the text label back through this reference. With an empty key the label
    // stays without text, and the caller has to take it through `label` so that a view can write
    // to it.
    engine::Label* built = nullptr;
    engine::Button& button = BuildButton(scene, popup, name, {0.0f, y}, colour, built);
    if (!textKey.empty()) built->SetText(engine::LocalText{textKey, {}});
    if (label) *label = built;
    return button;
}

// The frame is hidden before the view is added, so the view joins a node that is already inactive.
// The view sits on the popup's own node, which is why callers can reach the frame through the
// view's node().
template <class View>
View& PopupView(engine::Scene& scene, engine::Node& canvas, const std::string& name, const std::string& titleKey) {
    engine::Node& popup = BuildPopupFrame(scene, canvas, name, engine::LocalText{titleKey, {}}, kCardHeight);
    popup.SetActive(false);
    return popup.AddComponent<View>();
}

engine::Node& BuildCloseButton(engine::Scene& scene, engine::Node& hud) {
    const float top = kTopBarCentreFromTop;
    engine::Node& node = scene.CreateNode("BossCloseButton", &hud);
    // Anchored to the top right corner, so both offsets are negative. Half the width (60) is added
    // to the bar margin so that the button's edge, not its centre, keeps that distance from the
    // side of the screen.
    Place(node, {1.0f, 1.0f}, {-kBarMargin - kCloseButtonSize.x * 0.5f, -top}, kCloseButtonSize);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = "close";
    image.color = kBarButton;
    node.AddComponent<engine::Button>();
    node.SetActive(false);
    return node;
}

// The clock component shares the label's node, so switching that node off hides the text and
// deactivates the timer together.
BossTimer& BuildTimer(engine::Scene& scene, engine::Node& hud) {
    engine::Label& label =
        SecondRowPlate(scene, hud, "BossTimer", kBarMargin + kBossClockSize.x * 0.5f, kBossClockSize, kTimerFontSize);
    engine::Node& node = label.node();
    label.color = {1.0f, 0.85f, 0.3f, 1.0f};
    auto& timer = node.AddComponent<BossTimer>();
    timer.txtTimer = &label;
    node.SetActive(false);
    return timer;
}

}  // namespace

Boss::BossMediator& BuildBossUI(engine::Scene& scene, engine::Node& hud, Game::Scripts::Gameplay::LevelHost& host,
                                const BossButtons& buttons) {
    engine::Node& root = scene.CreateNode("BossCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = kBossCanvasSortingOrder;
    root.AddComponent<engine::UIRect>();

    auto& offer = PopupView<Boss::BossOfferPopupView>(scene, root, "BossOfferPopup", "boss.offer.title");
    offer.txtReward = &RewardLabel(scene, offer.node(), "BossReward");
    offer.btnPlay = &PopupButton(scene, offer.node(), "BossPlayButton", kMainButtonY, palette::kGoButton, "boss.offer.play");
    offer.btnNoThanks = &PopupButton(scene, offer.node(), "BossNoThanksButton", kSecondButtonY, palette::kDeclineButton, "boss.no_thanks");

    auto& win = PopupView<Boss::BossWinView>(scene, root, "BossWinPopup", "boss.win.title");
    // The fader is looked up on the popup's node, so it has to come with the shared frame. The win
    // view and the three lose views get one this way; the offer view is given none here.
    win.canvasGroup = win.node().GetComponent<engine::GroupFader>();
    win.txtReward = &RewardLabel(scene, win.node(), "BossWinReward");
    win.btnContinue = &PopupButton(scene, win.node(), "BossWinContinueButton", kMainButtonY, palette::kGoButton, "boss.continue");

    auto& lose = PopupView<Boss::BossLoseView>(scene, root, "BossLosePopup", "boss.lose.title");
    lose.canvasGroup = lose.node().GetComponent<engine::GroupFader>();
    lose.btnContinue = &PopupButton(scene, lose.node(), "BossLoseContinueButton", kMainButtonY, palette::kGoButton, "boss.continue");
    lose.btnNoThanks =
        &PopupButton(scene, lose.node(), "BossLoseNoThanksButton", kSecondButtonY, palette::kDeclineButton, "boss.no_thanks");

    auto& loseTime = PopupView<Boss::BossLoseTimeView>(scene, root, "BossLoseTimePopup", "boss.lose_time.title");
    loseTime.canvasGroup = loseTime.node().GetComponent<engine::GroupFader>();
    // The extra time button has no key in the strings table, so its label is collected here and
    // passed to the view, which supplies the text. The extra moves button below works the same
    // way.
    engine::Label* extraTime = nullptr;
    loseTime.btnExtraTime =
        &PopupButton(scene, loseTime.node(), "BossExtraTimeButton", kMainButtonY, palette::kOfferButton, "", &extraTime);
    loseTime.txtExtra = extraTime;
    loseTime.btnNoThanks =
        &PopupButton(scene, loseTime.node(), "BossLoseTimeNoThanksButton", kSecondButtonY, palette::kDeclineButton, "boss.no_thanks");

    auto& loseMoves = PopupView<Boss::BossLoseMovesView>(scene, root, "BossLoseMovesPopup", "boss.lose_moves.title");
    loseMoves.canvasGroup = loseMoves.node().GetComponent<engine::GroupFader>();
    engine::Label* extraMoves = nullptr;
    loseMoves.btnExtraMoves =
        &PopupButton(scene, loseMoves.node(), "BossExtraMovesButton", kMainButtonY, palette::kOfferButton, "", &extraMoves);
    loseMoves.txtExtra = extraMoves;
    loseMoves.btnNoThanks = &PopupButton(scene, loseMoves.node(), "BossLoseMovesNoThanksButton", kSecondButtonY,
                                         palette::kDeclineButton, "boss.no_thanks");

    // The mediator sits on the root canvas, which stays active while the popups are hidden. Its
    // fields are filled only after AddComponent returns, so they are not yet set while it is being
    // attached.
    auto& mediator = root.AddComponent<Boss::BossMediator>();
    mediator.bossConfigDefault = &root.AddComponent<Boss::BossConfigDefault>();
    mediator.bossOfferPopupView = &offer;
    mediator.bossWinView = &win;
    mediator.bossLoseView = &lose;
    mediator.bossLoseTimeView = &loseTime;
    mediator.bossLoseMovesView = &loseMoves;
    mediator.bossTimer = &BuildTimer(scene, hud);
    engine::Node& close = BuildCloseButton(scene, hud);
    mediator.buttonClose = &close;
    // These four are copied as they come and may be null, so code that hides or shows them through
    // the mediator has to allow for a missing button.
    mediator.buttonSettings = buttons.settings;
    mediator.buttonShop = buttons.shop;
    mediator.buttonChallenge = buttons.challenge;
    mediator.buttonRestart = buttons.restart;
    // The close button hangs under the HUD while the mediator lives on the boss canvas, so the two
    // can be destroyed at different times. The handler therefore holds a Ref and tests it before
    // calling, rather than keeping a plain reference.
    close.GetComponent<engine::Button>()->onClick.Subscribe([mediatorRef = engine::Ref<Boss::BossMediator>(&mediator)] {
        if (mediatorRef) mediatorRef->ButtonCloseTapped();
    });

    // The controller keeps the host's address, not a copy, so the host has to outlive it.
    auto& controller = root.AddComponent<Boss::BossLevelController>();
    controller.bossMediator = &mediator;
    controller.host = &host;
    return mediator;
}

}  // namespace scene_content
