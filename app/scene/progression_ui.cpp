/*
 * Builds the level label, the win and loss popups with their multiplier wheel, the coin flight and
 * the confetti, then connects them to the progression services. BuildProgressionUI creates
 * everything under one canvas and returns references to the pieces; AddProgressionServices takes
 * those and hands their addresses to the services it adds, so it has to run second and the
 * interface has to outlive the services' use of it. The popup frame and button builders are shared
 * beyond the progression's own popups. Creation order matters throughout: later siblings lie over
 * earlier ones, and some components need the address of one made before them.
 */
#include "app/scene/progression_ui.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/ui.hpp"
#include "library/progression/base_level_reward_calculator.hpp"
#include "library/progression/circular_bonus_manager.hpp"
#include "library/progression/circular_bonus_slot.hpp"
#include "library/progression/level_based_gameplay_storage_api.hpp"
#include "library/progression/level_completion_mediator.hpp"
#include "library/progression/simple_button_view.hpp"

namespace scene_content {

namespace {

namespace LBG = Tallowin::Library::LevelBasedGameplay;
namespace Win = Game::Scripts::UI::Win;

// Over the board's interface and the tutorial's canvas.
constexpr int kCanvasSortingOrder = 20;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Vec2 kButtonSize{440.0f, 140.0f};
constexpr engine::Vec2 kCardSize{820.0f, kPopupCardHeight};
constexpr engine::Color kCardColour{0.17f, 0.19f, 0.24f, 0.97f};
// Measured from the card's middle: -280 + 140 = -140. A button 140 high then spans -210 to -70,
// which leaves 70 under it on the standard card.
constexpr float kPopupButtonY = -kCardSize.y * 0.5f + 140.0f;
// Slots 16° apart on this radius leave a gap between them.
constexpr float kSlotRadius = 400.0f;
// The slots are placed without being turned, so their widths must fit between the x positions of
// neighbours. The closest pair, at 32° and 16°, is about 102 apart, enough for 96.
constexpr engine::Vec2 kSlotSize{96.0f, 70.0f};
constexpr engine::Vec2 kHubSize{120.0f, 120.0f};
// The multiplier offer: the wheel stands over the card, its button between the title and
// the base-reward button, which then declines the offer.
constexpr engine::Vec2 kWheelPosition{0.0f, kCardSize.y * 0.5f + 40.0f};
// Spans -60 to 80, which leaves 10 above the base-reward button's top at -70. A taller button or a
// move down would make the two overlap.
constexpr engine::Vec2 kOfferButtonPosition{0.0f, 10.0f};
// Where the slots are drawn on their arc, from the left.
constexpr float kSlotDrawnFirstDegrees = 32.0f;
// Five slots come out at 32, 16, 0, -16 and -32 degrees, positive to the left.
constexpr float kSlotDrawnStepDegrees = 16.0f;

// One sector of the wheel: the multiplier it gives and the range of arrow angles, in degrees, that
// selects it. The ranges are kept apart from the angles the slots are drawn at, so a change to one
// needs a matching change to the other.
struct WheelSlot {
    int multiplier;
    float minAngle;
    float maxAngle;
    engine::Color colour;
};
// Dark enough for the slots' small labels, white at 75 % opacity, at 4.5 : 1 or more.
constexpr engine::Color kSlotTwo{0.15f, 0.21f, 0.52f, 1.0f};
constexpr engine::Color kSlotThree{0.33f, 0.15f, 0.52f, 1.0f};
constexpr engine::Color kSlotFive{0.52f, 0.07f, 0.19f, 1.0f};
// Five equal sectors over the arrow's swing from 40° (left) to -40° (right); the outer
// two reach past the ends of the swing, so the arrow resting at an end is inside them.
constexpr std::array<WheelSlot, 5> kWheelSlots{{
    {2, 24.0f, 90.0f, kSlotTwo},
    {3, 8.0f, 24.0f, kSlotThree},
    {5, -8.0f, 8.0f, kSlotFive},
    {3, -24.0f, -8.0f, kSlotThree},
    {2, -90.0f, -24.0f, kSlotTwo},
}};

engine::Label& AddLabel(engine::Scene& scene, engine::Node& parent, const std::string& name,
                        const engine::LocalText& text, const engine::Vec2& position, float fontSize) {
    engine::Node& node = scene.CreateNode(name, &parent);
    // The box is half as tall again as the font, so a size of 96 gets 144 units; the width is
    // fixed, whatever the text.
    Place(node, {0.5f, 0.5f}, position, {900.0f, fontSize * 1.5f});
    engine::Label& label = node.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
}

}  // namespace

// A popup covering the screen, dimming and blocking what lies under it, hidden at first:
// a card in the middle with the title across its top; its button goes across the card's
// lower part (kPopupButtonY).
engine::Node& BuildPopupFrame(engine::Scene& scene, engine::Node& canvas, const std::string& name,
                              const engine::LocalText& title, float cardHeight) {
    engine::Node& popup = scene.CreateNode(name, &canvas);
    Stretch(popup);
    popup.AddComponent<engine::Image>().color = kDim;
    popup.AddComponent<engine::GroupFader>();
    engine::Node& card = scene.CreateNode("Card", &popup);
    // Only the height varies between popups; the width stays that of the standard card.
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardSize.x, cardHeight});
    engine::Image& cardImage = card.AddComponent<engine::Image>();
    cardImage.sprite = "card";
    cardImage.color = kCardColour;
    // The title hangs on the popup and not on the card, yet its position can be worked out from
    // the card's height because both are centred on the same point: a height of 560 puts it at 280
    // - 130 = 150.
    AddLabel(scene, popup, "Title", title, {0.0f, cardHeight * 0.5f - 130.0f}, 96.0f);
    // Returned still active. The owner switches it off, which BuildProgressionUI does once the
    // contents are in.
    return popup;
}

engine::Button& BuildButton(engine::Scene& scene, engine::Node& parent, const std::string& name,
                            const engine::Vec2& position, const engine::Color& colour, engine::Label*& label) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, kButtonSize);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = "button";
    image.color = colour;
    engine::Button& button = node.AddComponent<engine::Button>();
    engine::Node& labelNode = scene.CreateNode("Label", &node);
    Stretch(labelNode);
    // Whatever the caller's pointer held is overwritten. The text stays empty until the caller, or
    // a view holding the label, sets it.
    label = &labelNode.AddComponent<engine::Label>();
    label->fontSize = 64.0f;
    return button;
}

namespace {

LBG::View::SimpleButtonView& BuildRewardButton(engine::Scene& scene, engine::Node& parent, const std::string& name,
                                               const engine::Vec2& position, const engine::Color& colour) {
    engine::Label* label = nullptr;
    engine::Button& button = BuildButton(scene, parent, name, position, colour, label);
    // The view shares the button's node, so deactivating view.node() hides the image, the button
    // and its label together; the multiplier offer is hidden this way.
    auto& view = button.node().AddComponent<LBG::View::SimpleButtonView>();
    view.Button = &button;
    view.Label = label;
    return view;
}

// The wheel's node sits at the arrow's foot, just over the card: a plate, the slots on an
// arc above the foot, the arrow, and a hub over the arrow's foot showing the multiplier
// under the arrow ("X3").
Win::CircularBonusManager& BuildWheel(engine::Scene& scene, engine::Node& popup, engine::Label*& hubLabel) {
    engine::Node& wheel = scene.CreateNode("CircularBonus", &popup);
    // The node is centred on the arrow's foot, so positions of its children are offsets from the
    // point the arrow turns about.
    Place(wheel, {0.5f, 0.5f}, kWheelPosition, {2.0f * kSlotRadius, 2.0f * kSlotRadius});
    // Added before the slots, since each of them stores the manager's address.
    auto& manager = wheel.AddComponent<Win::CircularBonusManager>();
    engine::Node& plate = scene.CreateNode("WheelPlate", &wheel);
    // 400 + 35 + 30 = 465: up to the top edge of the middle slot, plus a margin of 30. Placing the
    // centre at half that height sets the plate's lower edge level with the arrow's foot.
    const float plateHeight = kSlotRadius + kSlotSize.y * 0.5f + 30.0f;
    Place(plate, {0.5f, 0.5f}, {0.0f, plateHeight * 0.5f}, {kCardSize.x, plateHeight});
    engine::Image& plateImage = plate.AddComponent<engine::Image>();
    plateImage.sprite = "card";
    plateImage.color = kCardColour;

    for (std::size_t i = 0; i < kWheelSlots.size(); ++i) {
        const WheelSlot& wheelSlot = kWheelSlots[i];
        const float middle = glm::radians(kSlotDrawnFirstDegrees - kSlotDrawnStepDegrees * static_cast<float>(i));
        engine::Node& node = scene.CreateNode("Slot_" + std::to_string(i), &wheel);
        // Angles are measured from straight up, and the minus sign makes positive ones lean left,
        // to agree with the sectors. Slot 0 at 32° lands near (-212, 339), slot 2 at (0, 400).
        Place(node, {0.5f, 0.5f}, {-kSlotRadius * std::sin(middle), kSlotRadius * std::cos(middle)}, kSlotSize);
        engine::Image& image = node.AddComponent<engine::Image>();
        image.sprite = "wheel_slot";
        image.color = wheelSlot.colour;
        engine::Node& labelNode = scene.CreateNode("txtMultiplier", &node);
        Stretch(labelNode);
        auto& label = labelNode.AddComponent<engine::Label>("X" + std::to_string(wheelSlot.multiplier));
        label.color = {1.0f, 1.0f, 1.0f, 0.75f};
        label.fontSize = 44.0f;
        auto& slot = node.AddComponent<Win::CircularBonusSlot>();
        slot.circularBonusManager = &manager;
        slot.txtMultiplier = &label;
        slot.feelBump = &node.AddComponent<engine::Effect>();
        slot.multiplierValue = wheelSlot.multiplier;
        // These limits, not the slot's place on the arc, tell which arrow angles belong to it.
        slot.minAngle = wheelSlot.minAngle;
        slot.maxAngle = wheelSlot.maxAngle;
    }

    // The arrow turns about its foot, reaching just short of the slots.
    engine::Node& pivot = scene.CreateNode("Arrow", &wheel);
    Place(pivot, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    // 400 - 35 - 20 = 345, so the tip stops 20 short of the middle slot's lower edge.
    const float arrowLength = kSlotRadius - kSlotSize.y * 0.5f - 20.0f;
    engine::Node& arrow = scene.CreateNode("ArrowImage", &pivot);
    // The image is raised by half its length, which puts its lower end on the pivot. Turning the
    // pivot then swings the arrow about its foot and not about its middle.
    Place(arrow, {0.5f, 0.5f}, {0.0f, arrowLength * 0.5f}, {20.0f, arrowLength});
    arrow.AddComponent<engine::Image>().sprite = "wheel_arrow";
    manager.pivotArrow = &pivot;

    engine::Node& hub = scene.CreateNode("WheelHub", &wheel);
    Place(hub, {0.5f, 0.5f}, {0.0f, 0.0f}, kHubSize);
    engine::Image& hubImage = hub.AddComponent<engine::Image>();
    hubImage.sprite = "hub_circle";
    hubImage.color = palette::kOfferButton;
    engine::Node& hubText = scene.CreateNode("txtValueMultiplier", &hub);
    Stretch(hubText);
    // Handed back through the reference because the popup view, not the manager, is given this
    // label.
    hubLabel = &hubText.AddComponent<engine::Label>();
    hubLabel->fontSize = 52.0f;
    return manager;
}

engine::Prefab<engine::UIRect> CoinTemplate() {
    return {"Coin", [](engine::Scene& scene, engine::Node* parent) {
                engine::Node& node = scene.CreateNode("Coin", parent);
                engine::UIRect& rect = node.AddComponent<engine::UIRect>();
                rect.sizeDelta = {90.0f, 90.0f};
                engine::Image& image = node.AddComponent<engine::Image>();
                image.sprite = "coin";
                // Coins in flight must not catch presses meant for the buttons under them.
                image.raycastTarget = false;
                return &rect;
            }};
}

LBG::View::CoinCollectUI& BuildCoinCollect(engine::Scene& scene, engine::Node& canvas) {
    engine::Node& holder = scene.CreateNode("CoinCollect", &canvas);
    Stretch(holder);
    engine::Node& from = scene.CreateNode("CoinsFrom", &holder);
    // The coins' source covers the whole canvas, so its middle is the middle of the screen.
    Stretch(from);
    engine::Node& to = scene.CreateNode("CoinsTo", &holder);
    // Anchored to the top left corner, 120 in from both edges.
    Place(to, {0.0f, 1.0f}, {120.0f, -120.0f}, {90.0f, 90.0f});
    auto& coins = holder.AddComponent<LBG::View::CoinCollectUI>();
    coins.coin = CoinTemplate();
    coins.from = &from;
    coins.to = &to;
    coins.feelBump = &to.AddComponent<engine::Effect>();
    return coins;
}

}  // namespace

// The result holds references into the scene, so it must not be used once these nodes are
// destroyed.
ProgressionUI BuildProgressionUI(engine::Scene& scene) {
    engine::Node& root = scene.CreateNode("ProgressionCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = kCanvasSortingOrder;
    root.AddComponent<engine::UIRect>();

    engine::Node& levelNode = scene.CreateNode("LevelLabel", &root);
    Place(levelNode, {0.5f, 1.0f}, {0.0f, -kTopBarCentreFromTop}, {380.0f, 100.0f});
    // A dark plate under the white label, whatever the background shows behind the bar.
    engine::Image& levelPlate = levelNode.AddComponent<engine::Image>();
    levelPlate.sprite = "plate";
    levelPlate.color = palette::kBarPlate;
    // The plate is only a backdrop, so presses pass through it.
    levelPlate.raycastTarget = false;
    auto& hud = levelNode.AddComponent<LBG::View::CurrentLevelHUD>();
    engine::Label& levelLabel = levelNode.AddComponent<engine::Label>();
    levelLabel.fontSize = 72.0f;
    hud.LevelLabel = &levelLabel;

    engine::Node& completedNode = BuildPopupFrame(scene, root, "LevelCompletedPopup", {"popup.completed.title", {}});
    auto& completed = completedNode.AddComponent<LBG::View::LevelCompletedPopupView>();
    completed.BaseRewardButton =
        &BuildRewardButton(scene, completedNode, "BaseRewardButton", {0.0f, kPopupButtonY}, palette::kGoButton);
    auto& offer = BuildRewardButton(scene, completedNode, "MultiplierRewardButton", kOfferButtonPosition, palette::kOfferButton);
    // The offer's button and the wheel are switched off on their own, besides the popup: showing
    // the popup for a win without an offer must not bring them up.
    offer.node().SetActive(false);
    completed.SpinningRewardMultiplierButton = &offer;
    // The price is written on the offer button's own label, while the multiplier goes to the hub
    // in the middle of the wheel.
    completed.txtPriceMultiplier = offer.Label;
    engine::Label* hubLabel = nullptr;
    auto& wheel = BuildWheel(scene, completedNode, hubLabel);
    wheel.node().SetActive(false);
    completed.circularBonusManager = &wheel;
    completed.txtValueMultiplier = hubLabel;
    // Deactivated last, after every child has been added and wired.
    completedNode.SetActive(false);

    engine::Node& failedNode = BuildPopupFrame(scene, root, "LevelFailedPopup", {"popup.failed.title", {}});
    auto& failed = failedNode.AddComponent<LBG::View::LevelFailedPopupView>();
    engine::Label* continueLabel = nullptr;
    engine::Button& continueButton =
        BuildButton(scene, failedNode, "FailedContinueButton", {0.0f, kPopupButtonY}, palette::kGoButton, continueLabel);
    continueLabel->SetText(engine::LocalText{"popup.failed.continue", {}});
    // The popup is held through a Ref and tested, so a press after it has gone does nothing.
    continueButton.onClick.Subscribe([popup = engine::Ref<LBG::View::LevelFailedPopupView>(&failed)] {
        if (popup) popup->HandleContinueTapped();
    });
    failedNode.SetActive(false);

    // Made after both popups so that the coins fly over them, which is why the completed popup
    // gets its pointer only here and not with its other fields.
    auto& coins = BuildCoinCollect(scene, root);
    completed.CoinCollectUI = &coins;

    // The name is the service's own constant, so the node and whatever refers to it by that
    // constant cannot drift apart.
    engine::Node& confettiNode = scene.CreateNode(LBG::LevelBasedGameplayAPI::kConfettiName, &root);
    Place(confettiNode, {0.5f, 1.0f}, {0.0f, -300.0f}, {1080.0f, 600.0f});
    engine::Effect& confetti = confettiNode.AddComponent<engine::Effect>();

    return {root, hud, completed, failed, coins, confetti};
}

// `ui` is const, but its members are references, so the objects behind them can still be changed
// and their addresses stored as plain pointers.
LBG::LevelBasedGameplayAPI& AddProgressionServices(engine::Node& services, const ProgressionUI& ui,
                                                   Tallowin::Library::Ads::AdsAPI& ads) {
    // The calculator and the mediator come first, because the mediator needs the one and the
    // progression service needs the other.
    auto& calculator = services.AddComponent<LBG::BaseLevelRewardCalculator>();
    auto& mediator = services.AddComponent<LBG::LevelCompletionMediator>();
    mediator.View = &ui.completedPopup;
    mediator.AdsAPI = &ads;
    mediator.RewardCalculator = &calculator;

    auto& progression = services.AddComponent<LBG::LevelBasedGameplayAPI>();
    progression.CurrentLevelHUD = &ui.levelHUD;
    progression.LevelCompletionMediator = &mediator;
    progression.levelFailedPopupView = &ui.failedPopup;
    // The service registers before its storage, as every scene's start-up expects.
    services.AddComponent<LBG::LevelBasedGameplayStorageAPI>();
    return progression;
}

}  // namespace scene_content
