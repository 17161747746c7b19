/*
 * Gives nodes their rectangles, labels and canvases for the interface builders. Text and
 * SecondRowPlate create a child node and lay it out through Place, while Stretch and Place add a
 * new UIRect to a node the caller has already made, so call just one of them, once, for a node
 * without a rectangle.
 */
#include "app/scene/ui_layout.hpp"

#include "app/scene/ui_palette.hpp"

namespace scene_content {

engine::UIRect& Stretch(engine::Node& node) {
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});  // centred on the parent, whatever its pivot
    return rect;
}

engine::UIRect& Place(engine::Node& node, const engine::Vec2& anchor, const engine::Vec2& position,
                      const engine::Vec2& size) {
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    // With both anchors at one point, sizeDelta is the size itself; in Stretch the anchors span
    // the parent, so there it is the difference from the parent's size, hence zero.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Label& Text(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& text,
                    const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                    float fontSize) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, anchor, position, size);
    engine::Label& label = node.AddComponent<engine::Label>(text);
    label.fontSize = fontSize;
    return label;
}

engine::Label& SecondRowPlate(engine::Scene& scene, engine::Node& hud, const std::string& name, float fromRight,
                              const engine::Vec2& size, float fontSize) {
    engine::Node& node = scene.CreateNode(name, &hud);
    // Anchored at the top right corner, so both distances are negated: a middle 420 in from the
    // right lands at (-420, -245).
    Place(node, {1.0f, 1.0f}, {-fromRight, -kSecondRowFromTop}, size);
    engine::Image& plate = node.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = palette::kBarPlate;
    plate.raycastTarget = false;
    engine::Label& label = node.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    return label;
}

engine::Canvas& FlatWorldCanvas(engine::Scene& scene, engine::Node& parent, const std::string& name,
                                const engine::Vec3& localPosition) {
    engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(localPosition);
    // A caller can set another angle afterwards, as the waiting slots do to lean their overlay.
    node.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    node.SetLocalScale(engine::Vec3(0.01f));
    return node.AddComponent<engine::Canvas>(engine::Canvas::RenderMode::WorldSpace);
}

}  // namespace scene_content
