/*
 * Lays interface rectangles out inside their parents and turns a press on the screen into a button
 * click. Layout runs down the tree: a root screen-space canvas takes its transform from the screen
 * size, and a UIRect works out its rectangle from its parent's on every call, with no cached
 * result. Input runs from Dispatch through ButtonAt to TopMost, which finds the front node under
 * the point, then climbs to the nearest button. Hit testing reads node transforms, so
 * Canvas::Layout must have run for the current screen size first.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/input.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {

bool IsScreenSpace(const Canvas* canvas) {
    return canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
}

// A canvas under another canvas is laid out as ordinary interface, not by the screen.
bool IsRootCanvas(const Canvas& canvas) {
    const Node* parent = canvas.node().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// The canvas's own rectangle in its local space, centred on its node.
Rect CanvasRect(const Canvas& canvas) {
    Vec2 size = canvas.referenceResolution;
    // Dividing by the scale turns pixels into canvas units, so the rectangle fills the screen even
    // when its shape differs from the reference. With a 1080x1920 reference on a 540x1200 screen
    // the ratios are 0.5 and 0.625, the factor is 0.5 and the size is 1080x2400.
    if (IsScreenSpace(&canvas) && IsRootCanvas(canvas)) size = canvas.scene().ScreenSize() / canvas.ScaleFactor();
    return {-size * 0.5f, size * 0.5f};
}

// The rectangle a UIRect is laid out in: its parent's, in the parent's local space.
Rect ParentRect(const Node& node) {
    const Node* parent = node.parent();
    // Without a laid-out parent the rectangle is empty at the origin: anchors then add nothing,
    // the size is sizeDelta and the anchored position equals the local one.
    if (!parent) return {};
    if (const auto* rect = parent->GetComponent<UIRect>()) return rect->LocalRect();
    if (const auto* canvas = parent->GetComponent<Canvas>()) return CanvasRect(*canvas);
    return {};
}

struct Hit {
    const Node* node = nullptr;
    int sortingOrder = 0;
};

// Walks the hierarchy in order; later elements draw over earlier ones, and a canvas with a
// higher sorting order over one with a lower.
void CollectHits(const Node& node, const Canvas* canvas, bool blocked, const Vec2& point, std::vector<Hit>& hits) {
    if (!node.activeSelf() || node.IsDestroying()) return;
    // The nearest enabled canvas decides mode and sorting order for the subtree; a disabled one
    // leaves the outer canvas in force.
    if (const auto* own = node.GetComponent<Canvas>(); own && own->IsEnabled()) canvas = own;
    // The flag is passed by value, so it reaches descendants but not siblings, and no fader
    // further down can clear it.
    for (const auto* fader : node.GetComponents<GroupFader>())
        if (fader->IsEnabled() && !fader->blocksRaycasts) blocked = true;
    if (IsScreenSpace(canvas) && !blocked) {
        bool target = false;
        for (const auto* image : node.GetComponents<Image>()) target = target || (image->IsEnabled() && image->raycastTarget);
        for (const auto* label : node.GetComponents<Label>()) target = target || (label->IsEnabled() && label->raycastTarget);
        const auto* rect = node.GetComponent<UIRect>();
        if (target && rect && rect->ScreenRect().Contains(point)) hits.push_back({&node, canvas->sortingOrder});
    }
    for (const auto& child : node.children()) CollectHits(*child, canvas, blocked, point, hits);
}

// Where the node stands in a depth-first walk from the roots: its sibling index at each depth.
std::vector<std::size_t> WalkPosition(const Node& node, const Scene& scene) {
    // Built from the node up, then reversed: the second child of the third root gives {2, 1}.
    // Vectors compare element by element, so sorting them gives walk order.
    std::vector<std::size_t> position;
    for (const Node* n = &node; n; n = n->parent()) {
        const auto& siblings = n->parent() ? n->parent()->children() : scene.roots();
        const auto at = std::find_if(siblings.begin(), siblings.end(), [n](const auto& s) { return s.get() == n; });
        position.push_back(static_cast<std::size_t>(at - siblings.begin()));
    }
    std::reverse(position.begin(), position.end());
    return position;
}

// The hit walk starts at an outermost canvas and never visits the nodes above it, so their faders
// are gathered here. The node's own faders are left to CollectHits.
bool RaycastsBlockedAbove(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent())
        for (const auto* fader : n->GetComponents<GroupFader>())
            if (fader->IsEnabled() && !fader->blocksRaycasts) return true;
    return false;
}

// The highest node at or above the canvas's that carries a canvas.
const Node& OutermostCanvasNode(const Canvas& canvas) {
    const Node* outermost = &canvas.node();
    for (const Node* n = outermost->parent(); n; n = n->parent())
        if (n->GetComponent<Canvas>()) outermost = n;
    return *outermost;
}

// Only what lies under a canvas can be hit: the walk starts at the outermost active
// canvases, in the order a walk of the whole hierarchy would meet them. Only an enabled
// screen-space canvas takes hits, so an outermost canvas without one inside (the
// world-space marks on passengers and buses) is not walked.
const Node* TopMost(Scene& scene, const Vec2& point) {
    const std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::vector<const Node*> hittable;
    // A nested screen-space canvas marks its outermost node, so that tree is walked even if the
    // outermost canvas is world-space.
    for (const Canvas* canvas : canvases)
        if (canvas->IsEnabled() && IsScreenSpace(canvas)) hittable.push_back(&OutermostCanvasNode(*canvas));
    std::vector<std::pair<std::vector<std::size_t>, const Node*>> outermost;
    for (const Canvas* canvas : canvases) {
        const Node& node = canvas->node();
        if (node.parent() && node.parent()->GetComponentInParent<Canvas>()) continue;
        if (std::find(hittable.begin(), hittable.end(), &node) == hittable.end()) continue;
        // A node carrying two canvases is listed twice but must be walked once.
        if (std::any_of(outermost.begin(), outermost.end(), [&node](const auto& o) { return o.second == &node; })) continue;
        outermost.emplace_back(WalkPosition(node, scene), &node);
    }
    std::sort(outermost.begin(), outermost.end());
    std::vector<Hit> hits;
    for (const auto& [position, node] : outermost) CollectHits(*node, nullptr, RaycastsBlockedAbove(*node), point, hits);
    // Hits arrive in draw order, so >= lets the later one win a tie: with orders 0, 5, 5, 2 the
    // third hit is on top.
    const Hit* top = nullptr;
    for (const auto& hit : hits)
        if (!top || hit.sortingOrder >= top->sortingOrder) top = &hit;
    return top ? top->node : nullptr;
}

}  // namespace

void Label::SetText(LocalText t) {
    // The lookup comes before the move, which may empty t. The kept copy is what Localise looks up
    // again.
    text = scene().strings().Text(t);
    localText = std::move(t);
}

void Label::Localise() {
    if (localText) text = scene().strings().Text(*localText);
}

// ---- Canvas

void Canvas::Awake() { Layout(); }

void Canvas::Layout() {
    if (!IsScreenSpace(this) || !IsRootCanvas(*this)) return;
    const Vec2 screen = scene().ScreenSize();
    const float s = ScaleFactor();
    // The canvas rectangle is centred on its node, so half the screen size puts its lower left
    // corner at pixel (0, 0).
    node().SetPosition(Vec3(screen * 0.5f, 0.0f));
    node().SetRotation(kIdentity);
    const Node* parent = node().parent();
    // Dividing by the parent's scale cancels it: for a factor of 0.5 under a parent scaled by 2
    // the local scale is 0.25, and one unit still covers half a pixel.
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
    node().SetLocalScale(Vec3(s / parentScale.x, s / parentScale.y, 1.0f / parentScale.z));
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpace(this) || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const Vec2 screen = scene().ScreenSize();
    // The smaller ratio keeps the whole reference area on the screen.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

// ---- UIRect

Vec2 UIRect::AnchorReference() const {
    // The pivot picks a point between the anchors. For a parent from -100 to 100, anchors 0 and 1
    // and pivot 0.25, that is -100 + 200 * 0.25 = -50. With equal anchors the pivot drops out.
    const Rect parent = ParentRect(node());
    return parent.min + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vec2 UIRect::AnchoredPosition() const { return Vec2(node().localPosition()) - AnchorReference(); }

// Set anchors and pivot first: only the local position is stored, so changing them later leaves
// the node in place and alters what AnchoredPosition returns.
void UIRect::SetAnchoredPosition(const Vec2& anchoredPosition) {
    const Vec2 p = AnchorReference() + anchoredPosition;
    node().SetLocalPosition(Vec3(p, node().localPosition().z));
}

Vec2 UIRect::Size() const {
    if (const auto* canvas = node().GetComponent<Canvas>()) return CanvasRect(*canvas).Size();
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors give
    // sizeDelta alone. The call climbs through the parents' rectangles up to a canvas.
    return ParentRect(node()).Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect UIRect::LocalRect() const {
    if (const auto* canvas = node().GetComponent<Canvas>()) return CanvasRect(*canvas);
    const Vec2 size = Size();
    return {-pivot * size, (Vec2(1.0f) - pivot) * size};
}

Rect UIRect::ScreenRect() const {
    const Rect local = LocalRect();
    const Mat4 toWorld = node().localToWorld();
    // Starts inside out, so the first corner sets both bounds. All four corners count because
    // under rotation any of them can be the extreme one; the result is the upright box around
    // them.
    Rect out{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y), local.max}) {
        const Vec2 p(toWorld * Vec4(corner, 0.0f, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool UIRect::ScreenPointToLocalPoint(const Vec2& screenPoint, Vec2& localPoint) const {
    const auto* canvas = node().GetComponentInParent<Canvas>();
    // On failure localPoint keeps the caller's value.
    if (!IsScreenSpace(canvas)) return false;
    localPoint = Vec2(node().InverseTransformPoint(Vec3(screenPoint, node().position().z)));
    return true;
}

// ---- Button

bool Button::AcceptsInput() const {
    if (!interactable || !IsActiveAndEnabled() || node().IsDestroying()) return false;
    // Starts at the button's own node. A fader that lets raycasts through also refuses a direct
    // Click, in agreement with the hit walk.
    for (const Node* n = &node(); n; n = n->parent())
        for (const auto* fader : n->GetComponents<GroupFader>())
            if (fader->IsEnabled() && (!fader->interactable || !fader->blocksRaycasts)) return false;
    return true;
}

bool Button::Click() {
    if (!AcceptsInput()) return false;
    scene().GuardComponent(*this, "button click", [this] { onClick.Raise(); });
    return true;
}

// ---- UI

float InheritedAlpha(const Node& node) {
    // A node with no enabled fader stays at 1; a fader of 0.5 under another of 0.5 gives 0.25.
    float alpha = 1.0f;
    for (const Node* n = &node; n; n = n->parent())
        for (const auto* fader : n->GetComponents<GroupFader>())
            if (fader->IsEnabled()) alpha *= fader->alpha;
    return alpha;
}

bool UI::IsPointerOverUIElement(const Vec2& screenPoint) const { return TopMost(scene_, screenPoint) != nullptr; }

Button* UI::ButtonAt(const Vec2& screenPoint) const {
    const Node* top = TopMost(scene_, screenPoint);
    if (!top) return nullptr;
    // Climbing lets a label or image inside a button stand for it. Only the front node is tried,
    // so a plain image covers a button behind it, and a button that refuses input does not pass
    // the press on.
    Button* button = top->GetComponentInParent<Button>();
    return button && button->AcceptsInput() ? button : nullptr;
}

void UI::Dispatch(const Input& input) {
    if (!input.GetPointerDown()) return;
    if (Button* button = ButtonAt(input.PointerPosition())) button->Click();
}

}  // namespace engine
