/*
 * Walks the tutorial overlay through its steps by raising the event that stands for a passenger's
 * walk. Switching the root on starts the first step; a walk hides the finger holder and the target
 * and shows the click blocker, and after a pause of about half a second the next target appears. A
 * walk on the last step switches the root off and drops the event subscription. The other tests
 * cover a restart, two walks in one pause, finger placement and a mismatch between targets and
 * finger points.
 */
#include "play/tutorial_controller.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "play/play_fixture.hpp"

namespace {

using play_test::Advance;

// Stands in for the gameplay coordinator: raises its event when a tap starts a walk.
struct Coordinator final : engine::Component {
    engine::Event<> OnCharMoved;
};

// A camera 10 units above the board looking straight down, and the tutorial overlay with
// one tap target and one finger point per step (or fewer points, when asked).
class TutorialScene {
public:
    // The scene is the first member, so it exists when the initialisers create nodes in it;
    // charMoved refers into the coordinator component.
    explicit TutorialScene(const std::vector<engine::Vec3>& steps, std::size_t fingerPoints)
        : coordinator(scene.CreateNode("GameplayManager").AddComponent<Coordinator>()),
          charMoved(coordinator.OnCharMoved),
          root(scene.CreateNode("Tutorial")) {
        engine::Node& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition({0.0f, 10.0f, 0.0f});
        cameraNode.SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &cameraNode.AddComponent<engine::Camera>();

        // Off while the controller is being wired, so that it starts in SwitchOn, when its fields
        // and event source are set.
        root.SetActive(false);
        engine::Node& canvasNode = scene.CreateNode("Canvas", &root);
        canvasNode.AddComponent<engine::UIRect>();
        holder = &scene.CreateNode("Holder", &canvasNode);
        engine::UIRect& holderRect = holder->AddComponent<engine::UIRect>();
        // Anchors at opposite corners with no extra size stretch the holder over the whole canvas.
        holderRect.anchorMin = {0.0f, 0.0f};
        holderRect.anchorMax = {1.0f, 1.0f};
        holderRect.sizeDelta = {0.0f, 0.0f};
        holder->SetActive(false);
        blocker = &scene.CreateNode("Blocker", &canvasNode);
        blocker->SetActive(false);

        controller = &root.AddComponent<TutorialController>();
        controller->canvas = &canvasNode.AddComponent<engine::Canvas>();
        controller->holderTutorialTapCar = holder;
        controller->colliderToAvoidClick = blocker;
        controller->fingerTapCharacter = finger = &scene.CreateNode("Finger", holder).AddComponent<engine::UIRect>();
        controller->mainCamera = camera;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            engine::Node& target = scene.CreateNode("Target", &root);
            target.SetActive(false);
            targets.push_back(&target);
            controller->collidersTapCar.emplace_back(&target);
            // Steps from fingerPoints onwards get a target but no point, which makes the two lists
            // differ in length.
            if (i >= fingerPoints) continue;
            engine::Node& point = scene.CreateNode("Point", &root);
            point.SetPosition(steps[i]);
            points.push_back(&point);
            controller->carToPositionFinger.emplace_back(&point);
        }
        controller->SetCharMovedSource(coordinator, &Coordinator::OnCharMoved);
    }

    // The tick lets the controller start; a second call shows an ended tutorial's root again.
    void SwitchOn() {
        root.SetActive(true);
        scene.Tick(0.01f);
    }

    // The step whose target is shown, -1 for none; fails when several are shown.
    int ShownTarget() const {
        int shown = -1;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i]->activeSelf()) continue;
            EXPECT_EQ(shown, -1) << "two targets shown";
            shown = static_cast<int>(i);
        }
        return shown;
    }

    bool FingerPointsAt(const engine::Node& point) const {
        // Compared on x and y within half a unit, since the z of a projected point is a depth.
        const engine::Vec3 screen = camera->WorldToScreenPoint(point.position());
        return glm::distance(engine::Vec2(finger->node().position()), engine::Vec2(screen)) < 0.5f;
    }

    engine::Scene scene;
    Coordinator& coordinator;
    engine::Event<>& charMoved;
    engine::Node& root;
    engine::Camera* camera = nullptr;
    engine::Node* holder = nullptr;
    engine::Node* blocker = nullptr;
    engine::UIRect* finger = nullptr;
    TutorialController* controller = nullptr;
    std::vector<engine::Node*> targets;
    std::vector<engine::Node*> points;
};

// The points differ from one another on the board plane y = 0, so a finger at the wrong step is
// noticed.
const std::vector<engine::Vec3> kThreeSteps{{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -2.0f}};

TEST(TutorialController, AdvancesOneStepPerWalkAfterAPauseWithClicksBlocked) {
    TutorialScene tutorial(kThreeSteps, 3);
    tutorial.SwitchOn();
    EXPECT_TRUE(tutorial.holder->activeSelf());
    EXPECT_FALSE(tutorial.blocker->activeSelf());
    EXPECT_EQ(tutorial.ShownTarget(), 0);
    EXPECT_TRUE(tutorial.FingerPointsAt(*tutorial.points[0]));

    for (int step = 1; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        tutorial.charMoved.Raise();
        EXPECT_TRUE(tutorial.blocker->activeSelf());
        EXPECT_FALSE(tutorial.holder->activeSelf());
        EXPECT_EQ(tutorial.ShownTarget(), -1);

        // Together with the next advance this brackets the pause: still running at 0.45 s, over by
        // 0.55 s.
        Advance(tutorial.scene, 0.45);
        EXPECT_TRUE(tutorial.blocker->activeSelf()) << "still pausing";
        EXPECT_EQ(tutorial.ShownTarget(), -1);

        Advance(tutorial.scene, 0.1);
        EXPECT_FALSE(tutorial.blocker->activeSelf());
        EXPECT_TRUE(tutorial.holder->activeSelf());
        EXPECT_EQ(tutorial.ShownTarget(), step);
        EXPECT_TRUE(tutorial.FingerPointsAt(*tutorial.points[step]));
    }

    // The third walk ends the last step, so no pause follows and the blocker must not stay on.
    tutorial.charMoved.Raise();
    EXPECT_FALSE(tutorial.root.activeSelf());
    EXPECT_FALSE(tutorial.blocker->activeSelf());
    // A subscription left behind would let later walks reach a finished tutorial.
    EXPECT_EQ(tutorial.charMoved.HandlerCount(), 0u);
}

TEST(TutorialController, ASingleStepTutorialEndsOnTheFirstWalkAndStaysSilentWhenSwitchedOnAgain) {
    TutorialScene tutorial({{0.0f, 0.0f, 0.0f}}, 1);
    tutorial.SwitchOn();
    ASSERT_EQ(tutorial.ShownTarget(), 0);

    tutorial.charMoved.Raise();
    EXPECT_FALSE(tutorial.root.activeSelf()) << "no pause after the last step";
    EXPECT_FALSE(tutorial.blocker->activeSelf());

    // Level 1 again, say after a loss.
    tutorial.SwitchOn();
    tutorial.charMoved.Raise();
    Advance(tutorial.scene, 1.0);
    // The root is on because SwitchOn set it; the finished tutorial neither switches it off again
    // nor shows anything under it.
    EXPECT_TRUE(tutorial.root.activeSelf());
    EXPECT_FALSE(tutorial.holder->activeSelf());
    EXPECT_FALSE(tutorial.blocker->activeSelf());
    EXPECT_EQ(tutorial.ShownTarget(), -1);
}

TEST(TutorialController, TwoWalksInOnePauseNeverStepPastTheLastStep) {
    TutorialScene tutorial({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 2);
    tutorial.SwitchOn();
    tutorial.charMoved.Raise();
    // This walk arrives while the first one's pause is still running. With two steps it uses up
    // the tutorial, so the end of the pause must not look for a target at index 2.
    tutorial.charMoved.Raise();

    Advance(tutorial.scene, 0.6);
    EXPECT_FALSE(tutorial.root.activeSelf());
    EXPECT_FALSE(tutorial.blocker->activeSelf());
}

TEST(TutorialController, TheFingerMovesOnlyToPointsTheCameraShows) {
    struct Case {
        const char* name;
        engine::Vec3 point;
        bool moves;
    };
    // With the camera 10 units up and looking down, y = 20 lies behind it, and x = 50 on the board
    // lies far outside its view.
    const std::vector<Case> cases{
        {"on the board", {2.0f, 0.0f, 3.0f}, true},
        {"behind the camera", {2.0f, 20.0f, 3.0f}, false},
        {"beside the screen", {50.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialScene tutorial(kThreeSteps, 3);
        tutorial.SwitchOn();
        // Where step 0 left the finger; a rejected point must leave it exactly there.
        const engine::Vec2 before = tutorial.finger->AnchoredPosition();
        engine::Node& point = tutorial.scene.CreateNode("Elsewhere");
        point.SetPosition(c.point);

        tutorial.controller->UpdateFingerPosition(*tutorial.finger, point);
        if (c.moves) {
            EXPECT_TRUE(tutorial.FingerPointsAt(point));
        } else {
            EXPECT_EQ(tutorial.finger->AnchoredPosition(), before);
        }
    }
}

TEST(TutorialController, FewerFingerPointsThanTapTargetsStopTheTutorialWithAnError) {
    // Has to exist before the controller starts, or the error would go unrecorded.
    engine::LogCapture log;
    TutorialScene tutorial(kThreeSteps, 2);
    tutorial.SwitchOn();
    // Three targets against two points: the tutorial gives up with no target shown and no
    // subscription held.
    EXPECT_FALSE(tutorial.root.activeSelf());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Tutorial"), 1);
    EXPECT_EQ(tutorial.charMoved.HandlerCount(), 0u);
    EXPECT_EQ(tutorial.ShownTarget(), -1);
}

}  // namespace
