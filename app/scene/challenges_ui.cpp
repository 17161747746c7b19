/*
 * Builds the challenge list, its two result popups and two HUD buttons as a tree of nodes, and
 * returns the mediator that drives them. BuildChallengesUI is the entry point: it creates the
 * canvas and the mediator, then calls the builders below and stores what they return in the
 * mediator's fields. Each builder creates nodes, adds a view component and hands it the labels,
 * images and buttons it works on. Clicks travel the other way, through handlers that hold an
 * engine::Ref to a view or the mediator and do nothing once it is gone. Popups, slot states, the
 * badge and the stop button all start hidden.
 */
#include "app/scene/challenges_ui.hpp"

#include <functional>
#include <string>

#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"
#include "engine/strings.hpp"
#include "engine/ui.hpp"
#include "game/challenges/view/challenge_result_views.hpp"
#include "game/challenges/view/challenge_state_views.hpp"
#include "game/challenges/view/challenge_view.hpp"
#include "game/challenges/view/challenges_view.hpp"
#include "game/challenges/view/more_challenges_unlock_progress_view.hpp"
#include "game/ui/simple_progress_bar.hpp"

namespace scene_content {

namespace {

namespace ChallengesView = Game::Scripts::Challenges::View;
using Game::Scripts::Challenges::Controller::ChallengesMediator;

// The list and its popups, in canvas units of the 1080 x 1920 reference.
struct ChallengesLayout {
    // Over the HUD (15), under the progression popups (20).
    static constexpr int kSortingOrder = 17;
    // The HUD buttons, in the bottom-left corner as the undo button is in the right one.
    // Wide enough for its caption at the smallest legible size.
    static constexpr engine::Vec2 kHudButtonSize{260.0f, 200.0f};
    // Half the button's size plus a margin of 50, measured from the corner: 50 + 260 / 2 across
    // and 50 + 200 / 2 up. Change it together with kHudButtonSize.
    static constexpr engine::Vec2 kHudButtonCentre{50.0f + 130.0f, 50.0f + 100.0f};
    static constexpr engine::Vec2 kBadgeSize{56.0f, 56.0f};

    // The card leaves 20 units free on each side of the 1080 wide reference. The heights below are
    // measured from its centre, so its top edge is at 810 and its bottom edge at -810.
    static constexpr engine::Vec2 kCardSize{1040.0f, 1620.0f};
    static constexpr float kTitleY = 720.0f;
    static constexpr float kTabsY = 580.0f;
    static constexpr engine::Vec2 kTabSize{320.0f, 110.0f};
    // Half the distance between the centres of the two tabs. With tabs 320 wide, 175 leaves a gap
    // of 30 between them.
    static constexpr float kTabX = 175.0f;
    static constexpr engine::Vec2 kCloseSize{110.0f, 110.0f};

    // Three rows of three slots under the tabs.
    static constexpr int kColumns = 3;
    // As wide as the card lets them be, for "REACH LEVEL 20" and "13 MOVES LEFT" at a
    // legible size, with a gap between the texts of neighbouring slots.
    static constexpr engine::Vec2 kSlotSize{316.0f, 330.0f};
    // Distance between slot centres, which leaves gaps of 24 across and 20 down. Three columns
    // span 2 * 340 + 316 = 996 of the card's 1040, so there is little room to widen either value.
    static constexpr engine::Vec2 kSlotStep{340.0f, 350.0f};
    // Row centres fall at 340, -10 and -360. The first row reaches up to 505, just below the tabs,
    // which end at 525, and the last one reaches down to -525.
    static constexpr float kFirstRowY = 340.0f;
    static constexpr engine::Vec2 kSlotButtonSize{250.0f, 90.0f};
    // Relative to the slot's centre. The button's lower edge is at -150, 15 above the slot's own
    // edge at -165.
    static constexpr float kSlotButtonY = -105.0f;

    // The progress block is 150 high, so it covers -775 to -625, between the last row of slots and
    // the card's lower edge.
    static constexpr float kProgressY = -700.0f;
    static constexpr engine::Vec2 kProgressBarSize{760.0f, 50.0f};

    static constexpr engine::Vec2 kResultCardSize{820.0f, 620.0f};
    static constexpr engine::Vec2 kResultButtonSize{460.0f, 130.0f};
};

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kCard{0.17f, 0.19f, 0.24f, 1.0f};
constexpr engine::Color kSlotPlate{0.25f, 0.28f, 0.35f, 1.0f};
constexpr engine::Color kSlotPlateDim{0.2f, 0.21f, 0.25f, 1.0f};
constexpr engine::Color kPadlockOrange{0.95f, 0.6f, 0.15f, 1.0f};
// The best result on a slot's plate.
constexpr engine::Color kResultGreen{0.45f, 0.85f, 0.5f, 1.0f};
constexpr engine::Color kBlue{0.12f, 0.36f, 0.72f, 1.0f};  // white text on it reads at 6 : 1
constexpr engine::Color kRed{0.85f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color kGrey{0.45f, 0.46f, 0.5f, 1.0f};
constexpr engine::Color kMutedText{0.7f, 0.72f, 0.76f, 1.0f};
constexpr engine::Color kBarButton{0.18f, 0.2f, 0.25f, 1.0f};

// Returns the new component so that callers can go on to change it, for example to switch off
// raycastTarget or to hand it to a view.
engine::Image& AddImage(engine::Node& node, const std::string& sprite, const engine::Color& colour) {
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return image;
}

// Places the label relative to the centre of its parent, as the {0.5, 0.5} anchor does for the
// other nodes of the list.
engine::Label& AddText(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& text,
                       const engine::Vec2& position, const engine::Vec2& size, float fontSize,
                       const engine::Color& colour = engine::Color(1.0f)) {
    engine::Label& label = Text(scene, parent, name, text, {0.5f, 0.5f}, position, size, fontSize);
    label.color = colour;
    return label;
}

// A label showing a text of the strings table.
engine::Label& AddText(engine::Scene& scene, engine::Node& parent, const std::string& name,
                       const engine::LocalText& text, const engine::Vec2& position, const engine::Vec2& size,
                       float fontSize, const engine::Color& colour = engine::Color(1.0f)) {
    // Goes through the overload above, so both kinds of label share one placement. The empty text
    // is only a placeholder until SetText puts the table's text in.
    engine::Label& label = AddText(scene, parent, name, "", position, size, fontSize, colour);
    label.SetText(text);
    return label;
}

// For texts that need nothing but their key; the second member stays empty.
engine::LocalText Local(const char* key) { return {key, {}}; }

// A coloured button with a caption from the strings table (none for an empty key);
// `action` runs on each click.
engine::Button& AddButton(engine::Scene& scene, engine::Node& parent, const std::string& name,
                          const engine::Vec2& position, const engine::Vec2& size, const engine::Color& colour,
                          const std::string& captionKey, float fontSize, std::function<void()> action) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    AddImage(node, "button", colour);
    engine::Button& button = node.AddComponent<engine::Button>();
    // Callers pass an empty key when they fill the button themselves: the unlock button gets a
    // coin and a price, and the tabs add their caption later.
    if (!captionKey.empty()) AddText(scene, node, "Caption", engine::LocalText{captionKey, {}}, {0.0f, 0.0f}, size, fontSize);
    // An empty function is not subscribed. The extra moves button relies on this, as its view
    // receives the button itself. Nothing here ever unsubscribes, so an action has to check that
    // its target still exists.
    if (action) button.onClick.Subscribe(std::move(action));
    return button;
}

// A full-screen popup that dims what lies under it, with a card in the middle.
engine::Node& AddPopup(engine::Scene& scene, engine::Node& canvas, const std::string& name,
                       const engine::Vec2& cardSize, engine::Node*& card) {
    // The dimming image sits on the popup's own node and the card is its child, so hiding the
    // popup hides both. The popup is returned active with the card's node in `card`; the caller
    // fills it and then hides it.
    engine::Node& popup = scene.CreateNode(name, &canvas);
    Stretch(popup);
    AddImage(popup, "", kDim);
    engine::Node& cardNode = scene.CreateNode("Card", &popup);
    Place(cardNode, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    AddImage(cardNode, "card", kCard);
    card = &cardNode;
    return popup;
}

// A state view filling its slot: the plate, and the challenge's number at the top.
template <class View>
View& AddStateView(engine::Scene& scene, engine::Node& slot, const std::string& name, const engine::Color& plate,
                   bool numbered) {
    // The state views of a slot are siblings stretched over the same area, so they would cover
    // each other if several were active. Each one therefore starts hidden.
    engine::Node& node = scene.CreateNode(name, &slot);
    Stretch(node);
    AddImage(node, "card", plate);
    View& view = node.AddComponent<View>();
    // This is a plain `if`, so every View type needs a ChallengeIndex member even when `numbered`
    // is false. In that case the member is left as the view's constructor set it.
    if (numbered) view.ChallengeIndex = &AddText(scene, node, "Number", "", {0.0f, 100.0f}, {200.0f, 110.0f}, 96.0f);
    node.SetActive(false);
    return view;
}

// A coin icon and an amount side by side, centred at `y`.
engine::Label& AddCoinAmount(engine::Scene& scene, engine::Node& parent, float y) {
    // The icon covers -98 to -42 and the text box -45 to 105, so the pair is roughly centred on
    // the parent.
    engine::Node& icon = scene.CreateNode("Coin", &parent);
    Place(icon, {0.5f, 0.5f}, {-70.0f, y}, {56.0f, 56.0f});
    // The amount also appears on the unlock button, where an icon that took part in hit tests
    // could catch the tap meant for the button.
    AddImage(icon, "coin", engine::Color(1.0f)).raycastTarget = false;
    return AddText(scene, parent, "Amount", "", {30.0f, y}, {150.0f, 64.0f}, 52.0f);
}

// Builds one slot with its six state views and stores each of them in the slot's ChallengeView.
// `index` counts from 0 in display order and decides both the position and the node names.
ChallengesView::ChallengeView& BuildSlot(engine::Scene& scene, engine::Node& card, int index) {
    using L = ChallengesLayout;
    // Slots fill row by row. Index 5 gives column 2 and row 1, so its centre is at x = 340 * (2 -
    // 1) = 340 and y = 340 - 350 * 1 = -10.
    const int column = index % L::kColumns;
    const int row = index / L::kColumns;
    engine::Node& slot = scene.CreateNode("ChallengeSlot" + std::to_string(index), &card);
    Place(slot, {0.5f, 0.5f},
          {L::kSlotStep.x * static_cast<float>(column - 1), L::kFirstRowY - L::kSlotStep.y * static_cast<float>(row)},
          L::kSlotSize);
    auto& view = slot.AddComponent<ChallengesView::ChallengeView>();
    // State views have the same node names in every slot, so the buttons carry the slot's index to
    // stay distinguishable, as in "Challenge4PlayButton".
    const std::string prefix = "Challenge" + std::to_string(index);

    // The only state without a number: a padlock and the level to reach take the whole plate.
    auto& notReached = AddStateView<ChallengesView::ChallengeNotReachedView>(scene, slot, "ChallengeNotReached",
                                                                               kSlotPlateDim, false);
    engine::Node& lock = scene.CreateNode("Lock", &notReached.node());
    Place(lock, {0.5f, 0.5f}, {0.0f, 50.0f}, {110.0f, 110.0f});
    AddImage(lock, "lock", kGrey);
    notReached.ReachLevelXLabel =
        &AddText(scene, notReached.node(), "ReachLevel", "", {0.0f, -90.0f}, {L::kSlotSize.x, 70.0f}, 44.0f, kMutedText);
    view.ChallengeNotReachedView = &notReached;

    auto& locked = AddStateView<ChallengesView::ChallengeLockedView>(scene, slot, "ChallengeLocked", kSlotPlate, true);
    engine::Node& padlock = scene.CreateNode("Lock", &locked.node());
    Place(padlock, {0.5f, 0.5f}, {0.0f, 5.0f}, {70.0f, 70.0f});
    AddImage(padlock, "lock", kPadlockOrange);
    // The handler refers to the locked view and not to the slot, so the tap is reported by the
    // view that owns the button. The other slot buttons follow the same pattern.
    engine::Button& unlock = AddButton(scene, locked.node(), prefix + "UnlockButton", {0.0f, L::kSlotButtonY},
                                       L::kSlotButtonSize, palette::kOfferButton, "", 0.0f, [view = engine::Ref(&locked)] {
                                           if (view) view->HandleUnlockTapped();
                                       });
    // The price is a child of the button and takes the place of a caption, so it moves and hides
    // with the button.
    locked.CostLabel = &AddCoinAmount(scene, unlock.node(), 0.0f);
    view.ChallengeLockedView = &locked;

    auto& unlocked =
        AddStateView<ChallengesView::ChallengeUnlockedView>(scene, slot, "ChallengeUnlocked", kSlotPlate, true);
    // The same coin and amount as on the unlock button, here on the plate itself, just above the
    // play button.
    unlocked.RewardLabel = &AddCoinAmount(scene, unlocked.node(), 5.0f);
    AddButton(scene, unlocked.node(), prefix + "PlayButton", {0.0f, L::kSlotButtonY}, L::kSlotButtonSize, palette::kGoButton,
              "challenges.play", 48.0f, [view = engine::Ref(&unlocked)] {
                  if (view) view->HandlePlayTapped();
              });
    view.ChallengeUnlockedView = &unlocked;

    // This state shows a result in place of a reward, and its button has its own colour and
    // caption to set it apart from a first play.
    auto& repeat = AddStateView<ChallengesView::ChallengeRepeatView>(scene, slot, "ChallengeRepeat", kSlotPlate, true);
    repeat.MovesLeftLabel = &AddText(scene, repeat.node(), "MovesLeft", "", {0.0f, 5.0f}, {L::kSlotSize.x, 60.0f}, 44.0f, kResultGreen);
    AddButton(scene, repeat.node(), prefix + "ReplayButton", {0.0f, L::kSlotButtonY}, L::kSlotButtonSize, kBlue,
              "challenges.replay", 48.0f, [view = engine::Ref(&repeat)] {
                  if (view) view->HandleReplayTapped();
              });
    view.ChallengeRepeatView = &repeat;

    auto& retry = AddStateView<ChallengesView::ChallengeRetryView>(scene, slot, "ChallengeRetry", kSlotPlate, true);
    // The reward is a text without a coin icon here, so the label gets a wider box than the one
    // AddCoinAmount makes.
    retry.RewardLabel = &AddText(scene, retry.node(), "Reward", "", {0.0f, 5.0f}, {280.0f, 64.0f}, 52.0f);
    AddButton(scene, retry.node(), prefix + "RetryButton", {0.0f, L::kSlotButtonY}, L::kSlotButtonSize, palette::kGoButton,
              "challenges.play", 48.0f, [view = engine::Ref(&retry)] {
                  if (view) view->HandlePlayTapped();
              });
    view.ChallengeRetryView = &retry;

    auto& unavailable = AddStateView<ChallengesView::ChallengeUnavailableView>(scene, slot, "ChallengeUnavailable",
                                                                                 kSlotPlateDim, true);
    // The label exists because this view was created with `numbered` set to true. Its number is
    // muted to match the dimmed plate.
    unavailable.ChallengeIndex->color = kMutedText;
    unavailable.Label =
        &AddText(scene, unavailable.node(), "Unavailable", "", {0.0f, -60.0f}, {L::kSlotSize.x, 70.0f}, 44.0f, kMutedText);
    view.ChallengeUnavailableView = &unavailable;
    return view;
}

// A tab button with its highlight, which the list enables on its own tab.
engine::Image& AddTab(engine::Scene& scene, engine::Node& card, const std::string& name, float x,
                      const char* captionKey, std::function<void()> action) {
    using L = ChallengesLayout;
    // The button is made without a caption, which is added after the highlight. The highlight
    // fills the whole tab, so it has to come before the caption among the tab's children. The
    // highlight's image is what the caller gets back, not the button.
    engine::Button& tab = AddButton(scene, card, name, {x, L::kTabsY}, L::kTabSize, kBarButton, "", 0.0f, std::move(action));
    engine::Node& highlight = scene.CreateNode("Active", &tab.node());
    Stretch(highlight);
    engine::Image& image = AddImage(highlight, "button", kBlue);
    AddText(scene, tab.node(), "Caption", Local(captionKey), {0.0f, 0.0f}, L::kTabSize, 52.0f);
    return image;
}

ChallengesView::ChallengesView& BuildList(engine::Scene& scene, engine::Node& canvas) {
    using L = ChallengesLayout;
    // AddPopup sets this pointer through its reference parameter, so it is valid from the next
    // line on.
    engine::Node* card = nullptr;
    engine::Node& popup = AddPopup(scene, canvas, "ChallengesPopup", L::kCardSize, card);
    auto& list = popup.AddComponent<ChallengesView::ChallengesView>();
    list.Tab = &popup;
    // One reference is copied into the handlers of the close button and both tabs.
    engine::Ref<ChallengesView::ChallengesView> listRef(&list);

    AddText(scene, *card, "Title", Local("challenges.title"), {0.0f, L::kTitleY}, {800.0f, 120.0f}, 88.0f);
    // The x position keeps the button 30 units from the card's right edge: 520 - 30 - 55 = 435 for
    // its centre, 490 for its right side. The sprite is replaced afterwards because AddButton
    // gives each button the same one.
    AddButton(scene, *card, "ChallengesCloseButton",
              {L::kCardSize.x * 0.5f - 30.0f - L::kCloseSize.x * 0.5f, L::kTitleY}, L::kCloseSize, kBarButton, "", 0.0f,
              [listRef] {
                  if (listRef) listRef->HandleCloseTapped();
              }).node().GetComponent<engine::Image>()->sprite = "close";
    list.ActiveForNormal.push_back(&AddTab(scene, *card, "ChallengesNormalTab", -L::kTabX, "challenges.tab.normal", [listRef] {
        if (listRef) listRef->HandleNormalTapped();
    }));
    engine::Image& hard = AddTab(scene, *card, "ChallengesHardTab", L::kTabX, "challenges.tab.hard", [listRef] {
        if (listRef) listRef->HandleHardTapped();
    });
    list.ActiveForHard.push_back(&hard);
    // AddTab returns the highlight's image, whose node is a child of the tab button. Its parent is
    // therefore the button's node, and another level of nesting in AddTab would break this line.
    list.HardTabButton = hard.node().parent();

    // The position in ChallengeViews equals the slot's index, so the order of this loop matters.
    // The card has room for three rows only: a tenth slot would be centred at y = 340 - 3 * 350 =
    // -710, on top of the progress block.
    for (int i = 0; i < kChallengeSlots; ++i) list.ChallengeViews.push_back(&BuildSlot(scene, *card, i));

    engine::Node& progressNode = scene.CreateNode("HardChallengesProgress", card);
    // Within the block's 150 units the label covers 15 to 75 and the bar -50 to 0, which leaves 15
    // between them.
    Place(progressNode, {0.5f, 0.5f}, {0.0f, L::kProgressY}, {L::kProgressBarSize.x, 150.0f});
    auto& progress = progressNode.AddComponent<ChallengesView::MoreChallengesUnlockProgressView>();
    progress.Label = &AddText(scene, progressNode, "Label", "", {0.0f, 45.0f}, {900.0f, 60.0f}, 44.0f, kMutedText);
    engine::Node& barNode = scene.CreateNode("Bar", &progressNode);
    Place(barNode, {0.5f, 0.5f}, {0.0f, -25.0f}, L::kProgressBarSize);
    AddImage(barNode, "switch_track", kBarButton);
    auto& bar = barNode.AddComponent<Game::Scripts::View::SimpleProgressBar>();
    // The fill is stretched over the track and created before the count, so the text follows it
    // among the bar's children.
    engine::Node& fill = scene.CreateNode("Fill", &barNode);
    Stretch(fill);
    bar.Fill = &AddImage(fill, "plate", palette::kGoButton);
    bar.Label = &AddText(scene, barNode, "Count", "", {0.0f, 0.0f}, L::kProgressBarSize, 44.0f);
    progress.ProgressBar = &bar;
    list.MoreChallengesUnlockProgressView = &progress;

    // Hidden last, once the views inside have been built and linked.
    popup.SetActive(false);
    return list;
}

// Builds the popup shown for a completed challenge. The fader, the view and the button all sit on
// the popup's root node, so they cover the dimmed surroundings as well as the card.
ChallengesView::ChallengeCompletedView& BuildCompletedPopup(engine::Scene& scene, engine::Node& canvas) {
    using L = ChallengesLayout;
    engine::Node* card = nullptr;
    engine::Node& popup = AddPopup(scene, canvas, "ChallengeCompletedPopup", L::kResultCardSize, card);
    popup.AddComponent<engine::GroupFader>();
    auto& view = popup.AddComponent<ChallengesView::ChallengeCompletedView>();
    // A tap anywhere on the popup collects.
    engine::Button& tap = popup.AddComponent<engine::Button>();
    tap.onClick.Subscribe([viewRef = engine::Ref(&view)] {
        if (viewRef) viewRef->HandleTapped();
    });
    AddText(scene, *card, "Title", Local("challenges.completed.title"), {0.0f, 190.0f}, {780.0f, 110.0f}, 72.0f);
    // Groups the coin and the amount in one node. The icon covers -160 to -60 and the label -60 to
    // 180, so they meet without overlapping.
    engine::Node& reward = scene.CreateNode("Reward", card);
    Place(reward, {0.5f, 0.5f}, {0.0f, 20.0f}, {400.0f, 120.0f});
    engine::Node& icon = scene.CreateNode("Coin", &reward);
    Place(icon, {0.5f, 0.5f}, {-110.0f, 0.0f}, {100.0f, 100.0f});
    AddImage(icon, "coin", engine::Color(1.0f));
    view.RewardLabel = &AddText(scene, reward, "RewardLabel", "", {60.0f, 0.0f}, {240.0f, 110.0f}, 88.0f);
    AddText(scene, *card, "Hint", Local("challenges.completed.hint"), {0.0f, -200.0f}, {700.0f, 70.0f}, 44.0f, kMutedText);
    popup.SetActive(false);
    return view;
}

// Builds the popup with the offer to go on after a failure. Unlike the completed popup it
// subscribes no handlers: the view receives both buttons and the labels.
ChallengesView::ChallengeFailedView& BuildFailedPopup(engine::Scene& scene, engine::Node& canvas) {
    using L = ChallengesLayout;
    engine::Node* card = nullptr;
    engine::Node& popup = AddPopup(scene, canvas, "ChallengeFailedPopup", L::kResultCardSize, card);
    popup.AddComponent<engine::GroupFader>();
    auto& view = popup.AddComponent<ChallengesView::ChallengeFailedView>();
    view.Title = &AddText(scene, *card, "Title", "", {0.0f, 190.0f}, {780.0f, 110.0f}, 80.0f);
    // No caption key and no action: the view is given the label and the button separately in the
    // lines below.
    engine::Button& accept =
        AddButton(scene, *card, "ChallengeExtraMovesButton", {0.0f, 0.0f}, L::kResultButtonSize, palette::kGoButton, "", 0.0f, {});
    view.RewardedButtonLabel = &AddText(scene, accept.node(), "Caption", "", {0.0f, 0.0f}, L::kResultButtonSize, 60.0f);
    view.AcceptOffer = &accept;
    // The close button answers once its label shows.
    engine::Node& close = scene.CreateNode("ChallengeNoThanksButton", card);
    Place(close, {0.5f, 0.5f}, {0.0f, -190.0f}, L::kResultButtonSize);
    // A fully transparent image gives the button an area to tap without drawing anything.
    AddImage(close, "", {0.0f, 0.0f, 0.0f, 0.0f});
    view.Close = &close.AddComponent<engine::Button>();
    engine::Label& closeLabel =
        AddText(scene, close, "CloseLabel", Local("challenges.failed.no_thanks"), {0.0f, 0.0f}, L::kResultButtonSize, 52.0f, kMutedText);
    // The view takes the label's node, not the label, because it has to switch the node on. It
    // starts hidden, while the button around it stays active.
    view.CloseLabel = &closeLabel.node();
    closeLabel.node().SetActive(false);
    popup.SetActive(false);
    return view;
}

// A HUD button in the bottom-left corner with a caption under the place of its icon.
engine::Button& AddHudButton(engine::Scene& scene, engine::Node& hud, const std::string& name,
                             const engine::Color& colour, const char* captionKey) {
    using L = ChallengesLayout;
    engine::Node& node = scene.CreateNode(name, &hud);
    // Both HUD buttons use this same position, so only one of them should be active at a time.
    Place(node, {0.0f, 0.0f}, L::kHudButtonCentre, L::kHudButtonSize);
    AddImage(node, "button", colour);
    engine::Button& button = node.AddComponent<engine::Button>();
    AddText(scene, node, "Caption", Local(captionKey), {0.0f, -60.0f}, {250.0f, 70.0f}, 48.0f);
    return button;
}

// Relative to the button's centre. The star's box reaches down to -30 and the cross to -25, while
// the caption's box starts at -25, so the icon sits right above the text.
constexpr engine::Vec2 kHudIconPosition{0.0f, 25.0f};

}  // namespace

// Creates everything in one pass. The mediator comes before the buttons because the stop handler
// needs a reference to it, and its fields are filled at the end, when the views exist. Until then
// they are unset, so nothing should use the mediator before this function returns.
ChallengesMediator& BuildChallengesUI(engine::Scene& scene, engine::Node& hud) {
    using L = ChallengesLayout;
    // A root node with its own canvas, so the list and popups can be sorted over the HUD while the
    // two buttons stay on the HUD's canvas.
    engine::Node& canvas = scene.CreateNode("ChallengesCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = L::kSortingOrder;
    canvas.AddComponent<engine::UIRect>();

    engine::Node& holder = scene.CreateNode("Challenges");
    auto& mediator = holder.AddComponent<ChallengesMediator>();
    engine::Ref<ChallengesMediator> mediatorRef(&mediator);

    engine::Button& open = AddHudButton(scene, hud, "ChallengesButton", kBlue, "challenges.button");
    AddText(scene, open.node(), "Star", "★", kHudIconPosition, {150.0f, 110.0f}, 96.0f);
    engine::Node& badge = scene.CreateNode("ChallengesBadge", &open.node());
    // Anchored to the button's top right corner. The centre lies 18 units inside and half the
    // badge is 28, so it sticks out by 10.
    Place(badge, {1.0f, 1.0f}, {-18.0f, -18.0f}, L::kBadgeSize);
    engine::Image& badgeImage = AddImage(badge, "dot", kRed);
    // Keeps a tap on the badge from being caught before it reaches the button underneath.
    badgeImage.raycastTarget = false;
    badge.SetActive(false);
    engine::Button& stop = AddHudButton(scene, hud, "StopChallengeButton", palette::kStopButton, "challenges.stop");
    engine::Node& cross = scene.CreateNode("Cross", &stop.node());
    Place(cross, {0.5f, 0.5f}, kHudIconPosition, {100.0f, 100.0f});
    AddImage(cross, "close", {0.6f, 0.12f, 0.12f, 1.0f});
    // Only the stop button is subscribed here. The open button gets no handler in this function;
    // the mediator receives the button itself.
    stop.onClick.Subscribe([mediatorRef] {
        if (mediatorRef) mediatorRef->HandleStopGameplayTapped();
    });
    // Starts hidden because the open button occupies the same place.
    stop.node().SetActive(false);

    mediator.View = &BuildList(scene, canvas);
    mediator.OpenChallengesButton = &open;
    mediator.StopPlayingChallengeLevelButton = &stop;
    mediator.CompletedView = &BuildCompletedPopup(scene, canvas);
    mediator.FailedView = &BuildFailedPopup(scene, canvas);
    // The mediator gets the badge's image, not its node, although it is the node that was hidden
    // above.
    mediator.Notification = &badgeImage;
    return mediator;
}

}  // namespace scene_content
