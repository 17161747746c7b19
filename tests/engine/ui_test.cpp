/*
 * Checks which UI element a screen point hits, when a button clicks, and how anchors and canvas
 * scale place a rectangle. The fixture owns a scene of 1080 x 1920 pixels with one canvas, and its
 * helpers add centred elements, attach click-counting buttons and simulate a tap. Hit tests ask
 * scene.ui() directly, while Press() goes through the input and two frames. Layout tests set
 * anchors and pivot first, then the anchored position, and compare it with the node's local
 * position or the screen rectangle.
 */
#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"

namespace {

using engine::Button;
using engine::Canvas;
using engine::GroupFader;
using engine::Image;
using engine::Node;
using engine::Scene;
using engine::UIRect;
using engine::Vec2;
using engine::Vec3;

void ExpectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct UITest : ::testing::Test {
    Scene scene;
    // Initialised from scene, so it must stay declared after it. The canvas exists before the
    // constructor body sets the screen size and has to pick that size up afterwards.
    Node& canvas = MakeCanvas("canvas", 0);

    UITest() { scene.SetScreenSize(Vec2(1080, 1920)); }

    Node& MakeCanvas(const std::string& name, int sortingOrder) {
        Node& n = scene.CreateNode(name);
        n.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return n;
    }
    // A 200 x 100 element with an image, centred on its parent plus `at`.
    Node& Element(const std::string& name, Node& parent, const Vec2& at = Vec2(0)) {
        Node& n = scene.CreateNode(name, &parent);
        auto& rect = n.AddComponent<UIRect>();
        rect.sizeDelta = Vec2(200, 100);
        rect.SetAnchoredPosition(at);
        n.AddComponent<Image>();
        return n;
    }
    int clicks = 0;
    Button& ButtonOn(Node& n) {
        auto& b = n.AddComponent<Button>();
        // All buttons of a test share one counter, so clicks tells how many presses landed but not
        // on which button.
        b.onClick.Subscribe([this] { ++clicks; });
        return b;
    }
    void Press(const Vec2& at) {
        scene.input().SetPointer(at, true);
        scene.Tick(0.016f);
        // The release gets a frame of its own; without it the next Press() would look like the
        // same press still held and would click nothing.
        scene.input().SetPointerHeld(false);
        scene.Tick(0.016f);
    }
};

TEST_F(UITest, APressOnAButtonClicksItOnce) {
    Node& n = Element("play", canvas);
    Button& button = ButtonOn(n);
    EXPECT_EQ(scene.ui().ButtonAt(Vec2(540, 960)), &button);
    // The element is 200 x 100 around the centre (540, 960), so it covers x 440 to 640 and y 910
    // to 1010. This point is just inside, and x = 660 below is outside.
    Press(Vec2(630, 1000));
    EXPECT_EQ(clicks, 1);
    Press(Vec2(660, 960));  // just off its right edge
    EXPECT_EQ(clicks, 1);
    scene.input().SetPointer(Vec2(540, 960), true);
    scene.Tick(0.016f);
    // The click came with the press in the frame before, without waiting for a release, so holding
    // on must not add another.
    scene.Tick(0.016f);  // held, not pressed again
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, GroupFaderBlocksOrPassesInput) {
    Node& under = Element("under", canvas);
    Button& below = ButtonOn(under);
    Node& panel = scene.CreateNode("panel", &canvas);  // later in the hierarchy: drawn on top
    auto& fader = panel.AddComponent<GroupFader>();
    Node& n = Element("button", panel);
    ButtonOn(n);

    struct Case {
        bool interactable;
        bool blocksRaycasts;
        bool overUI;
        bool panelButton;  // the panel's button takes the press
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},  // a non-interactable panel still covers what lies below
        {true, false, true, false},  // lets the press through to the button below
    };
    for (const auto& c : cases) {
        fader.interactable = c.interactable;
        fader.blocksRaycasts = c.blocksRaycasts;
        // Asks whether any UI lies under the point, not whether a button would react. In the third
        // case the panel lets the point through, but the element below still counts.
        EXPECT_EQ(scene.ui().IsPointerOverUIElement(Vec2(540, 960)), c.overUI);
        Button* hit = scene.ui().ButtonAt(Vec2(540, 960));
        if (c.panelButton)
            EXPECT_EQ(hit, n.GetComponent<Button>());
        else if (c.blocksRaycasts)
            EXPECT_EQ(hit, nullptr);
        else
            EXPECT_EQ(hit, &below);
    }
    // Opacity multiplies down the subtree.
    fader.alpha = 0.5f;
    // The button's own fader and the panel's multiply, 0.5 * 0.5 = 0.25, while the element beside
    // the panel keeps full opacity.
    n.AddComponent<GroupFader>().alpha = 0.5f;
    EXPECT_FLOAT_EQ(engine::InheritedAlpha(n), 0.25f);
    EXPECT_FLOAT_EQ(engine::InheritedAlpha(under), 1.0f);
    // Click() itself respects the fader too.
    fader.blocksRaycasts = true;
    fader.interactable = false;
    EXPECT_FALSE(n.GetComponent<Button>()->Click());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, TopMostIsLaterInHierarchyOrHigherSortingOrder) {
    Node& first = Element("first", canvas);
    Node& second = Element("second", canvas, Vec2(50, 0));
    ButtonOn(first);
    ButtonOn(second);
    // The first element covers x 440 to 640 and the second 490 to 690. Both contain 540, where the
    // later sibling wins; 450 lies on the first alone.
    EXPECT_EQ(&scene.ui().ButtonAt(Vec2(540, 960))->node(), &second);
    EXPECT_EQ(&scene.ui().ButtonAt(Vec2(450, 960))->node(), &first);

    Node& popupCanvas = scene.CreateNode("popup");
    // The popup was created later, but its order of -1 is below the 0 of the main canvas: sorting
    // order decides between canvases before creation order does.
    popupCanvas.AddComponent<Canvas>().sortingOrder = -1;
    Node& behind = Element("behind", popupCanvas);
    ButtonOn(behind);
    EXPECT_EQ(&scene.ui().ButtonAt(Vec2(540, 960))->node(), &second);
    // The order is changed on a live canvas, and the next hit test must already use the new value.
    popupCanvas.GetComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(&scene.ui().ButtonAt(Vec2(540, 960))->node(), &behind);

    // An image without a button on top swallows the press.
    Element("cover", popupCanvas);
    EXPECT_EQ(scene.ui().ButtonAt(Vec2(540, 960)), nullptr);
    EXPECT_TRUE(scene.ui().IsPointerOverUIElement(Vec2(540, 960)));
    EXPECT_FALSE(scene.ui().IsPointerOverUIElement(Vec2(10, 10)));
}

TEST_F(UITest, InactiveOrNonInteractableButtonsTakeNothing) {
    Node& n = Element("b", canvas);
    Button& button = ButtonOn(n);
    button.interactable = false;
    Press(Vec2(540, 960));
    button.interactable = true;
    // Hiding the node takes it out of hit testing altogether, unlike the interactable flag, so the
    // point no longer counts as over UI.
    n.SetActive(false);
    Press(Vec2(540, 960));
    EXPECT_FALSE(scene.ui().IsPointerOverUIElement(Vec2(540, 960)));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, AnchoredPositionFollowsTheLocalPosition) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored;
        Vec2 expectedLocal;  // canvas is 1080 x 1920 units, origin at its centre
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}},
        {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {-540 + 30, -960 + 40}},
        {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {540 - 100, 960 - 50}},
        // Stretched across the top: the reference point is the pivot's place in the anchors.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 960 - 10}},
    };
    for (const auto& c : cases) {
        Node& n = scene.CreateNode("n", &canvas);
        auto& rect = n.AddComponent<UIRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.SetAnchoredPosition(c.anchored);
        // Local position is the anchor's place on the canvas plus the anchored offset. For an
        // anchor at (1, 1) the corner is (540, 960), and (-100, -50) leads to (440, 910).
        ExpectNear(Vec2(n.localPosition()), c.expectedLocal);
        ExpectNear(rect.AnchoredPosition(), c.anchored);
        // Moves the node behind the rectangle's back. AnchoredPosition() must report the shift, so
        // it has to follow the node's current position and not the value last set.
        n.SetLocalPosition(n.localPosition() + Vec3(5, -5, 0));
        ExpectNear(rect.AnchoredPosition(), c.anchored + Vec2(5, -5));
    }
}

TEST_F(UITest, ScreenRectAndLocalPointsFollowTheCanvasScale) {
    scene.SetScreenSize(Vec2(540, 1200));  // scale 0.5 (the smaller ratio), canvas 1080 x 2400
    Node& n = Element("e", canvas);
    auto& rect = *n.GetComponent<UIRect>();
    rect.anchorMin = rect.anchorMax = Vec2(0, 0);
    rect.pivot = Vec2(0, 0);
    rect.SetAnchoredPosition(Vec2(100, 200));
    const engine::Rect screen = rect.ScreenRect();
    // Canvas units times the scale of 0.5 give pixels: (100, 200) becomes (50, 100), and the size
    // of 200 x 100 becomes 100 x 50.
    ExpectNear(screen.min, Vec2(50, 100));
    ExpectNear(screen.max, Vec2(150, 150));
    EXPECT_NEAR(n.position().x, 50, 1e-3f);  // world position is the screen point
    Vec2 local;
    ASSERT_TRUE(rect.ScreenPointToLocalPoint(Vec2(100, 125), local));
    // Going back, the distance from the pivot is divided by the scale: (100 - 50) / 0.5 = 100 and
    // (125 - 100) / 0.5 = 50.
    ExpectNear(local, Vec2(100, 50));

    // With no canvas above it the rectangle has no screen mapping, so the conversion must report
    // failure through its result.
    Node& loose = scene.CreateNode("loose");
    auto& looseRect = loose.AddComponent<UIRect>();
    EXPECT_FALSE(looseRect.ScreenPointToLocalPoint(Vec2(1, 1), local));
}

// A world-space canvas is an object in the scene: neither waking nor a new screen size
// moves it to the screen, and nothing under it is hit by a screen press.
TEST_F(UITest, AWorldSpaceCanvasKeepsItsPlaceInTheScene) {
    Node& board = scene.CreateNode("board");
    board.SetPosition(Vec3(3.9f, 0.06f, 8.5f));
    board.SetEulerAngles(Vec3(90, 0, 0));
    board.SetLocalScale(Vec3(0.01f));
    board.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    ButtonOn(Element("sign", board));
    // Changed after the canvas was placed, so a layout pass that treated it as a screen canvas
    // would overwrite its position, rotation and scale.
    scene.SetScreenSize(Vec2(540, 960));
    scene.Tick(0.016f);

    EXPECT_NEAR(glm::distance(board.position(), Vec3(3.9f, 0.06f, 8.5f)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // its absolute value near 1 means equal rotations.
    EXPECT_GT(std::abs(glm::dot(board.rotation(), engine::FromEulerDegrees(Vec3(90, 0, 0)))), 0.9999f);
    EXPECT_NEAR(board.lossyScale().x, 0.01f, 1e-6f);
    // The centre of the new 540 x 960 screen, where the sign would sit if the board were laid out
    // like a screen canvas.
    Press(Vec2(270, 480));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
