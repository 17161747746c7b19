#pragma once
// User-interface widgets under a canvas.
//
// A screen-space canvas covers the screen; its node is scaled so that one canvas unit is
// screen / referenceResolution pixels (the smaller of the two ratios), and the world
// position of any node under it is its point on the screen in pixels, origin bottom-left.
// A world-space canvas is an ordinary object in the scene (labels floating over the board).
//
// A UIRect lays a node out in its parent's rectangle: the node's local position is the
// anchor reference point plus the anchored position. The anchored position is derived
// from the local position, so moving the node moves the anchored position and back.
#include <optional>
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/math.hpp"
#include "engine/strings.hpp"

namespace engine {

class Camera;
class Input;
class Node;
class Scene;

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
};

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    // The mode is fixed when the canvas is added: a screen-space canvas takes over its
    // node's transform as soon as it wakes, which a world-space one must never do.
    explicit Canvas(RenderMode mode = RenderMode::ScreenSpaceOverlay) : renderMode(mode) {}
    const RenderMode renderMode;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    Camera* worldCamera = nullptr;  // world-space canvases render with it
    // A world-space canvas drawn over every mesh rather than hidden by the ones in front.
    bool drawOnTop = false;

    // Lays the canvas out when it is added; the scene lays every canvas out again when
    // the screen size changes, which is all a screen canvas depends on.
    void Awake() override;
    // Recomputes the canvas node's position and scale from the scene's screen size.
    void Layout();
    float ScaleFactor() const;
};

class UIRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& anchoredPosition);
    // Size in the node's own canvas units (stretching anchors included).
    Vec2 Size() const;
    // The rectangle in the node's local space, around its pivot.
    Rect LocalRect() const;
    // The rectangle in screen pixels (for screen-space canvases).
    Rect ScreenRect() const;
    // Converts a screen point to a point in the node's local space. False when the point
    // cannot be converted (no screen-space canvas above the node).
    bool ScreenPointToLocalPoint(const Vec2& screenPoint, Vec2& localPoint) const;

private:
    Vec2 AnchorReference() const;
};

class Label final : public Component {
public:
    Label() = default;
    explicit Label(std::string t) : text(std::move(t)) {}
    const std::string& Text() const { return text; }
    // A text that is the same in every language (a number, a price).
    void SetText(std::string t) {
        text = std::move(t);
        localText.reset();
    }
    // A text of the scene's strings table, shown again whenever the language changes.
    void SetText(LocalText t);
    // Looks the table text up again in the scene's current language.
    void Localise();

    std::string text;  // may hold the inline coin tag "<sprite=0>"
    std::optional<LocalText> localText;
    Color color{1.0f};
    float fontSize = 48.0f;
    bool raycastTarget = false;
};

class Image final : public Component {
public:
    std::string sprite;
    Color color{1.0f};
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

class Button final : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    // Clicks the button as a press on it would: only when interactable and every group
    // fader above it lets input through.
    bool Click();
    bool AcceptsInput() const;
};

// Opacity and input switch for a whole subtree (a canvas group).
class GroupFader final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The opacity a node is drawn with: the product of the alphas of the enabled group
// faders on it and above it.
float InheritedAlpha(const Node& node);

// Hit testing over the screen-space canvases.
class UI {
public:
    explicit UI(Scene& scene) : scene_(scene) {}
    // True when the point lies over an image or raycast-target label of an active
    // screen-space canvas that is not under a group fader with blocksRaycasts off.
    bool IsPointerOverUIElement(const Vec2& screenPoint) const;
    // The top-most element's button under the point, if it is one and accepts input.
    Button* ButtonAt(const Vec2& screenPoint) const;
    // The input phase of a frame: a pointer that went down over a button clicks it.
    void Dispatch(const Input& input);

private:
    Scene& scene_;
};

}  // namespace engine
