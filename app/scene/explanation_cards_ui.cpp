/*
 * Builds the node tree of a card that explains one game element at a time, and wires the component
 * that runs it. BuildExplanationCards lays a holder over its canvas, puts the card plate in it,
 * and has Picture draw every kind up front from plain sprites and labels. The pictures and the
 * holder start inactive, so nothing shows until the view switches them on. The view gets the
 * nodes, and the controller gets the view and the play objects.
 */
#include "app/scene/explanation_cards_ui.hpp"

#include <string>

#include "app/scene/colour_looks.hpp"
#include "app/scene/ui_layout.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

// Over the HUD (15), under the progression popups (20).
constexpr int kSortingOrder = 18;
constexpr engine::Color kCard{0.17f, 0.19f, 0.24f, 0.97f};
constexpr engine::Vec2 kCardSize{940.0f, 300.0f};
// With a height of 300, the card covers 310 to 610 units below the top of the canvas.
constexpr float kCardCentreFromTop = 460.0f;
constexpr engine::Vec2 kPictureSize{220.0f, 220.0f};
constexpr engine::Color kReservedYellow{1.0f, 0.8f, 0.1f, 1.0f};
constexpr engine::Color kSecretBody{0.22f, 0.22f, 0.24f, 1.0f};
constexpr engine::Color kTunnelBrown{0.45f, 0.3f, 0.2f, 1.0f};
constexpr engine::Color kPadGrey{0.8f, 0.82f, 0.86f, 1.0f};
constexpr engine::Color kTakenPad{0.35f, 0.36f, 0.4f, 1.0f};

// The position runs from the parent's centre to the image's centre, x to the right and y up, so an
// image moves along with its parent.
engine::Image& ImageAt(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& sprite,
                       const engine::Color& colour, const engine::Vec2& position, const engine::Vec2& size) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

engine::Label& LabelAt(engine::Scene& scene, engine::Node& parent, const std::string& name, const engine::Vec2& position,
                       const engine::Vec2& size, float fontSize) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    engine::Label& label = node.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    return label;
}

// A passenger seen from above.
engine::Node& PassengerPicture(engine::Scene& scene, engine::Node& parent, const engine::Vec2& at,
                               const engine::Color& body) {
    // The node is returned so that a caller can hang a mark on it, placed relative to the
    // passenger and not to the picture.
    engine::Node& node = scene.CreateNode("passenger", &parent);
    Place(node, {0.5f, 0.5f}, at, {140.0f, 140.0f});
    ImageAt(scene, node, "body", "circle", body, {0.0f, 0.0f}, {140.0f, 140.0f});
    return node;
}

// Draws the picture of one kind and returns its node, inactive. A new kind needs a case here as
// well as an entry in the list in BuildExplanationCards; without a case its picture stays empty.
engine::Node& Picture(engine::Scene& scene, engine::Node& card, ExplanationCard kind) {
    engine::Node& picture = scene.CreateNode("picture", &card);
    // Anchored to the card's left edge: the centre is at 30 + 110 = 140, so the box runs from 30
    // to 250.
    Place(picture, {0.0f, 0.5f}, {30.0f + kPictureSize.x * 0.5f, 0.0f}, kPictureSize);
    // Looked up for every kind, even those that draw no red, so Red must keep its entry in the
    // colour looks.
    const ColourLook& red = *FindColourLook(ColorEnum::Red);
    switch (kind) {
        case ExplanationCard::Reserved: {
            // The mark's centre lies on the circle's upper rim, 70 up, and its top reaches 98.
            // Moving the passenger down by 10 leaves 88 above the centre and 80 below, so the pair
            // looks centred.
            engine::Node& passenger = PassengerPicture(scene, picture, {0.0f, -10.0f}, red.rgba);
            ImageAt(scene, passenger, "reservedMark", "plate", kReservedYellow, {0.0f, 70.0f}, {56.0f, 56.0f});
            break;
        }
        case ExplanationCard::Secret: {
            engine::Node& passenger = PassengerPicture(scene, picture, {0.0f, 0.0f}, kSecretBody);
            LabelAt(scene, passenger, "mark", {0.0f, 0.0f}, {120.0f, 120.0f}, 90.0f).SetText("?");
            break;
        }
        case ExplanationCard::Tunnel: {
            // The plate ends at -70 + 75 = 5 and the passenger starts at 90 - 70 = 20, which
            // leaves a gap of 15 between them.
            ImageAt(scene, picture, "tunnel", "plate", kTunnelBrown, {-70.0f, 0.0f}, {150.0f, 150.0f});
            LabelAt(scene, picture, "count", {-70.0f, 0.0f}, {140.0f, 100.0f}, 80.0f).SetText("3");
            PassengerPicture(scene, picture, {90.0f, 0.0f}, red.rgba);
            break;
        }
        case ExplanationCard::LastSlot: {
            for (int i = 0; i < 5; ++i) {
                // Pads stand at -120, -60, 0, 60 and 120; at 52 wide they leave gaps of 8. Only
                // the rightmost is light, the one slot still free.
                const bool free = i == 4;
                ImageAt(scene, picture, "pad" + std::to_string(i), "plate", free ? kPadGrey : kTakenPad,
                        {-120.0f + 60.0f * static_cast<float>(i), 0.0f}, {52.0f, 52.0f});
            }
            break;
        }
    }
    // All the pictures share one place on the card, so each starts hidden and must be shown alone.
    picture.SetActive(false);
    return picture;
}

}  // namespace

ExplanationCards& BuildExplanationCards(engine::Scene& scene, GameplayManager& manager, Level& level,
                                        SlotsManager& slots) {
    engine::Node& root = scene.CreateNode("ExplanationCards");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<engine::UIRect>();

    // Nothing of the card takes a tap: the board and the buttons stay in reach.
    engine::Node& holder = scene.CreateNode("ExplanationCard", &root);
    // The holder fills its parent so that the card's top anchor measures from the top of the
    // canvas.
    Stretch(holder);

    engine::Node& card = scene.CreateNode("card", &holder);
    Place(card, {0.5f, 1.0f}, {0.0f, -kCardCentreFromTop}, kCardSize);
    engine::Image& plate = card.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = kCard;
    plate.raycastTarget = false;

    // The view sits on the root, which stays active, and not on the holder that gets switched off.
    ExplanationCardView& view = root.AddComponent<ExplanationCardView>();
    view.holder = &holder;
    for (ExplanationCard kind : {ExplanationCard::Reserved, ExplanationCard::Secret, ExplanationCard::Tunnel,
                                 ExplanationCard::LastSlot})
        view.pictures[static_cast<std::size_t>(kind)] = &Picture(scene, card, kind);
    // 940 - 220 - 80 = 640 wide, centred 120 right of the card's middle: the text runs from 270 to
    // 910, 20 clear of the picture's box and 30 from the card's right edge.
    const float textWidth = kCardSize.x - kPictureSize.x - 80.0f;
    view.sentence = &LabelAt(scene, card, "sentence", {kPictureSize.x * 0.5f + 10.0f, 0.0f}, {textWidth, 240.0f}, 40.0f);
    holder.SetActive(false);

    ExplanationCards& cards = root.AddComponent<ExplanationCards>();
    cards.view = &view;
    cards.gameplayManager = &manager;
    cards.level = &level;
    cards.slotsManager = &slots;
    return cards;
}

}  // namespace scene_content
