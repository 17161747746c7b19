/*
 * Tests raycasts against box and sphere colliders, then the camera's conversion between screen and
 * world. Nodes are placed in a scene, a ray is cast through the scene's physics, and the nearest
 * collider that qualifies is expected back. Activity, layers, distance, and creation order decide
 * which one qualifies. The camera tests build a ray from a projected point and check that it
 * passes through that point again, which is what makes a tap hit the thing drawn under it.
 */
#include "engine/physics.hpp"

#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/scene.hpp"

namespace {

using engine::BoxCollider;
using engine::Node;
using engine::Ray;
using engine::Scene;
using engine::SphereCollider;
using engine::Vec2;
using engine::Vec3;

struct PhysicsTest : ::testing::Test {
    Scene scene;
    // The scene owns the node, so the returned reference is valid only until the node is
    // destroyed. The size is the full edge length: the default box at y 3 spans 2.5 to 3.5.
    Node& Box(const std::string& name, const Vec3& position, int layer, const Vec3& size = Vec3(1)) {
        Node& n = scene.CreateNode(name);
        n.SetPosition(position);
        n.SetLayer(layer);
        n.AddComponent<BoxCollider>(Vec3(0), size);
        return n;
    }
    // Turns a miss into nullptr, so a test can compare hit and miss in the same way.
    const Node* HitNode(const Ray& ray, float maxDistance, int mask = engine::kAllLayers) {
        auto hit = scene.physics().Raycast(ray, maxDistance, mask);
        return hit ? &hit->collider->node() : nullptr;
    }
};

const Ray kDown{Vec3(0, 10, 0), Vec3(0, -1, 0)};

TEST_F(PhysicsTest, NearestHitWithinDistance) {
    Node& low = Box("low", Vec3(0, 0, 0), 0);
    Node& high = Box("high", Vec3(0, 3, 0), 0);
    auto hit = scene.physics().Raycast(kDown, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->node(), &high);
    // The ray starts at y 10 and the top face of the high box is at 3.5, which gives 6.5.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-5f);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-5f);
    // 6.0 ends half a unit above the high box, and the low one is farther still.
    EXPECT_EQ(HitNode(kDown, 6.0f), nullptr);
    high.SetActive(false);
    EXPECT_EQ(HitNode(kDown, 100), &low);
    low.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitNode(kDown, 100), nullptr);
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderFindsTheOneBelow) {
    Node& below = Box("below", Vec3(0, 0, 0), 0);
    // This box spans y 8 to 12, so the ray's start at y 10 lies inside it and it is passed over.
    Box("around", Vec3(0, 10, 0), 0, Vec3(4));
    EXPECT_EQ(HitNode(kDown, 100), &below);
    Node& ball = scene.CreateNode("ball");
    // With radius 1 the ball spans y 8.5 to 10.5 and also contains the start, so spheres follow
    // the same rule as boxes.
    ball.SetPosition(Vec3(0, 9.5f, 0));
    ball.AddComponent<SphereCollider>(Vec3(0), 1.0f);
    EXPECT_EQ(HitNode(kDown, 100), &below);
    // A ray that starts on a surface is not inside: it meets that collider at once.
    auto onTop = scene.physics().Raycast({Vec3(0, 0.5f, 0), Vec3(0, -1, 0)}, 5);
    ASSERT_TRUE(onTop);
    EXPECT_EQ(&onTop->collider->node(), &below);
    EXPECT_EQ(onTop->distance, 0.0f);
}

TEST_F(PhysicsTest, CollidersThatComeAndGoBetweenCastsKeepTheTieToTheOlderOne) {
    // Boxes in one place meet the ray at the same distance: the one created first wins.
    Node& first = Box("first", Vec3(0), 0);
    EXPECT_EQ(HitNode(kDown, 100), &first);
    Node& second = Box("second", Vec3(0), 0);
    EXPECT_EQ(HitNode(kDown, 100), &first);
    scene.Destroy(first);  // gone at the end of the frame, and no longer hit from now on
    EXPECT_EQ(HitNode(kDown, 100), &second);
    scene.Tick(0.1f);
    Box("third", Vec3(0), 0);
    EXPECT_EQ(HitNode(kDown, 100), &second);
    // Removal takes effect before the next cast, with no Tick between them.
    scene.DestroyImmediate(second);
    EXPECT_EQ(HitNode(kDown, 100)->name(), "third");
    Node& higher = Box("higher", Vec3(0, 2, 0), 0);
    EXPECT_EQ(HitNode(kDown, 100), &higher);
}

TEST_F(PhysicsTest, LayerMaskFilters) {
    Box("ui", Vec3(0, 3, 0), 5);
    Node& board = Box("board", Vec3(0, 0, 0), 8);
    EXPECT_EQ(HitNode(kDown, 100, engine::LayerBit(8)), &board);
    // With both layers in the mask the nearer box wins, whatever the order of the bits.
    EXPECT_EQ(HitNode(kDown, 100, engine::LayerBit(8) | engine::LayerBit(5))->name(), "ui");
    EXPECT_EQ(HitNode(kDown, 100, engine::LayerBit(3)), nullptr);
}

TEST_F(PhysicsTest, OrientedScaledBoxAndScaledSphere) {
    // A thin plank turned 45 degrees about y: a ray along x at z = 1.5 misses it unturned,
    // hits it turned.
    Node& plank = Box("plank", Vec3(0), 0, Vec3(4, 1, 0.2f));
    // Unturned, the plank reaches only 0.1 either side of z 0, so a ray at z 1.2 passes it by.
    const Ray across{Vec3(-10, 0, 1.2f), Vec3(1, 0, 0)};
    EXPECT_EQ(HitNode(across, 100), nullptr);
    plank.SetLocalEulerAngles(Vec3(0, 45, 0));
    auto hit = scene.physics().Raycast(across, 100);
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the plank's centre line runs along x = -z, so it crosses the ray at x
    // -1.2. The ray meets the near face about 0.14 earlier, which the tolerance of 0.2 allows for.
    EXPECT_NEAR(hit->point.x, -1.2f, 0.2f);

    Node& ball = scene.CreateNode("ball");
    ball.SetPosition(Vec3(0, 0, 10));
    ball.SetLocalScale(Vec3(1, 3, 1));
    ball.AddComponent<SphereCollider>(Vec3(0), 0.5f);  // radius 1.5 in the world
    auto sphereHit = scene.physics().Raycast({Vec3(0, 10, 10), Vec3(0, -1, 0)}, 100);
    ASSERT_TRUE(sphereHit);
    // The top of the ball is at y 1.5, and 10 - 1.5 is 8.5.
    EXPECT_NEAR(sphereHit->distance, 8.5f, 1e-4f);
}

TEST(Camera, ScreenRayAndWorldPointAreInverses) {
    Scene scene;
    scene.SetScreenSize(Vec2(1080, 1920));
    Node& node = scene.CreateNode("camera");
    node.SetPosition(Vec3(1, 12, -6));
    node.SetLocalEulerAngles(Vec3(60, 10, 0));
    auto& camera = node.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    // The scene finds its camera from the component alone; nothing else registers it.
    EXPECT_EQ(scene.MainCamera(), &camera);

    const Vec3 points[] = {{0, 0, 0}, {2.6f, 0, 3.9f}, {-3, 1, 1}};
    for (const Vec3& p : points) {
        const Vec3 screen = camera.WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0);
        const Ray ray = camera.ScreenPointToRay(Vec2(screen));
        // The point lies on the ray.
        const Vec3 toPoint = p - ray.origin;
        // This projection gives a distance along the ray only if the direction has unit length, so
        // the check below depends on that as well.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_NEAR(glm::distance(ray.origin + ray.direction * along, p), 0.0f, 1e-3f);
        // And the GL matrices put it at the same place on the screen.
        const engine::Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * engine::Vec4(p, 1);
        // Clip coordinates after the divide run from -1 to 1, so 0 maps to (0 + 1) * 0.5 * 1080 =
        // 540. The y line has no flip: screen y grows upwards, as in GL.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1080, screen.x, 0.05f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 1920, screen.y, 0.05f);
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
    // The centre of the screen looks along the camera's forward; the right edge to its right.
    EXPECT_NEAR(glm::distance(camera.ScreenPointToRay(Vec2(540, 960)).direction, node.forward()), 0.0f, 1e-5f);
    const Vec3 right = node.rotation() * Vec3(1, 0, 0);
    EXPECT_GT(glm::dot(camera.ScreenPointToRay(Vec2(1080, 960)).direction, right), 0.1f);
}

TEST(Camera, TapThroughTheCameraHitsTheBoxDrawnThere) {
    Scene scene;
    Node& node = scene.CreateNode("camera");
    node.SetPosition(Vec3(0, 15, -5));
    node.LookAt(Vec3(0));
    auto& camera = node.AddComponent<engine::Camera>();
    Node& cell = scene.CreateNode("cell");
    cell.SetPosition(Vec3(1.3f, 0, 2.6f));
    cell.AddComponent<BoxCollider>(Vec3(0), Vec3(1, 0.2f, 1));
    // The box is aimed at by its centre, so the ray must enter it even if the round trip through
    // the screen loses a little precision.
    const Vec3 screen = camera.WorldToScreenPoint(cell.position());
    auto hit = scene.physics().Raycast(camera.ScreenPointToRay(Vec2(screen)), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->node(), &cell);
}

}  // namespace
