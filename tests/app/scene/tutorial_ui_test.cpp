#include "app/scene/tutorial_ui.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "app/scene/board_templates.hpp"
#include "app/scene/layers.hpp"
#include "app/scene/passenger_templates.hpp"
#include "board/player_input_detector.hpp"
#include "board/slot.hpp"
#include "engine/scene.hpp"

namespace {

// Stands in for the gameplay coordinator: raises its event when a tap starts a walk.
struct Coordinator final : engine::Component {
    engine::Event<> OnCharMoved;
};

// Two neighbouring passengers on their cells under a camera set like the game's, the tap
// detector, and the overlay with one step per listed passenger, switched on.
class TutorialBoard {
public:
    // Each step is an index into the passengers, so {0, 1} shows the left one first and then the
    // right one. The passengers must exist before the steps are turned into positions.
    explicit TutorialBoard(const std::vector<int>& steps) {
        for (int i = 0; i < 2; ++i) {
            Slot* cell = scene.Instantiate(scene_content::MakeSlotTemplate());
            cell->node().SetPosition({1.3f * static_cast<float>(i), 0.0f, 0.0f});
            Character* passenger = scene.Instantiate(scene_content::MakePassengerTemplate(ColorEnum::Red));
            passenger->node().SetPosition(cell->node().position() + engine::Vec3(0.0f, 0.0f, -0.3f));
            // Taps are reported as cells, so each passenger is registered on the one it stands on.
            cell->SetCharacterInTop(passenger);
            cells.push_back(cell);
            passengers.push_back(passenger);
        }
        engine::Node& eye = scene.CreateNode("MainCamera");
        // The two cells are at x 0 and 1.3, and 0.65 puts the camera midway between them.
        eye.SetPosition({0.65f, 14.0f, -9.0f});
        eye.SetEulerAngles({58.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;

        auto& detector = scene.CreateNode("Input").AddComponent<Game::Scripts::Gameplay::PlayerInputDetector>();
        detector.Ground = engine::LayerBit(scene_layers::Ground);
        detector.SetIsInteractable(true);
        detector.OnTapped.Subscribe([this](Slot& slot) { tapped = &slot; });

        std::vector<engine::Vec3> points;
        for (int step : steps) points.push_back(passengers[step]->node().position());
        const scene_content::TutorialOverlay overlay = scene_content::BuildTutorialOverlay(scene, *camera, points);
        // The overlay gets its event source before it is switched on, and a frame then runs so
        // that the first tap meets a started step.
        overlay.controller.SetCharMovedSource(coordinator, &Coordinator::OnCharMoved);
        overlay.root.SetActive(true);
        scene.Tick(0.01f);
    }

    // A tap on the middle of the passenger's body; the cell it reached, if any.
    Slot* Tap(int passenger) {
        // Clears the previous result, so a blocked tap returns null instead of the cell of an
        // earlier tap.
        tapped = nullptr;
        const engine::Vec3 body = passengers[passenger]->node().position() + engine::Vec3(0.0f, 0.45f, 0.0f);
        const engine::Vec3 screen = camera->WorldToScreenPoint(body);
        // One frame with the pointer down and one with it released make a complete tap, so the
        // next call starts with a fresh press.
        scene.input().SetPointer({screen.x, screen.y}, true);
        scene.Tick(0.01f);
        scene.input().SetPointerHeld(false);
        scene.Tick(0.01f);
        return tapped;
    }

    engine::Scene scene;
    // Created from the scene by its initializer, so it has to stay declared after the scene.
    Coordinator& coordinator = scene.CreateNode("GameplayManager").AddComponent<Coordinator>();
    engine::Camera* camera = nullptr;
    std::vector<Slot*> cells;
    std::vector<Character*> passengers;
    Slot* tapped = nullptr;
};

// The blocked passenger is tapped first. Neither tap raises the coordinator's event, so both fall
// within the first step.
TEST(TutorialOverlay, DuringAStepOnlyTheShownPassengerCanBeTapped) {
    TutorialBoard board({0, 1});
    EXPECT_EQ(board.Tap(1), nullptr);
    EXPECT_EQ(board.Tap(0), board.cells[0]);
}

TEST(TutorialOverlay, BetweenStepsNoPassengerCanBeTappedAndTheNextStepFreesItsOwn) {
    TutorialBoard board({0, 1});
    // Ends the first step. The two taps below take four frames of 0.01 s, which still lie in the
    // pause before the second step.
    board.coordinator.OnCharMoved.Raise();
    EXPECT_EQ(board.Tap(0), nullptr);
    EXPECT_EQ(board.Tap(1), nullptr);

    // Fifty frames add 0.5 s, enough for the second step to begin.
    for (int frame = 0; frame < 50; ++frame) board.scene.Tick(0.01f);
    EXPECT_EQ(board.Tap(0), nullptr);
    EXPECT_EQ(board.Tap(1), board.cells[1]);
}

// Passenger 1 never had a step of its own, yet it can be tapped without further waiting once the
// single step is done.
TEST(TutorialOverlay, AfterTheLastStepEveryPassengerCanBeTapped) {
    TutorialBoard board({0});
    board.coordinator.OnCharMoved.Raise();
    EXPECT_EQ(board.Tap(1), board.cells[1]);
}

}  // namespace
