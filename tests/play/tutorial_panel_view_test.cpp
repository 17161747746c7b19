/*
 * Checks the tutorial panel's finger animation by stepping the scene and reading the finger's
 * scale and picture, through a hundred rounds and around the destruction of the view.
 */
#include "play/tutorial_panel_view.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "play/play_fixture.hpp"

namespace {

using play_test::Advance;

TEST(TutorialPanelView, TheFingerPulsesAHundredRoundsSwitchingPictures) {
    engine::Scene scene;
    engine::Node& fingerNode = scene.CreateNode("Finger");
    engine::Image& finger = fingerNode.AddComponent<engine::Image>();
    engine::Node& viewNode = scene.CreateNode("Panel");
    TutorialPanelView& view = viewNode.AddComponent<TutorialPanelView>();
    view.Finger = &finger;
    view.FingerHover = "hover";
    view.FingerPress = "press";
    scene.Tick(0.01f);  // starts the pulse

    // A round lasts 1 s: the scale is 0.9 halfway through and back at 1 by the end, when the
    // pressed picture shows.
    Advance(scene, 0.5);
    EXPECT_NEAR(fingerNode.localScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(finger.sprite, "hover");
    Advance(scene, 0.5);
    EXPECT_NEAR(fingerNode.localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(finger.sprite, "press");
    Advance(scene, 0.5);
    EXPECT_NEAR(fingerNode.localScale().x, 0.9f, 1e-4f) << "each round starts again from the beginning";

    // Round 100 ends at 100 s; nothing moves after it.
    Advance(scene, 99.0, 0.05f);
    // About 100.5 s have passed, where a pulse still running would be near 0.9, so a scale of 1
    // shows that it ended.
    EXPECT_NEAR(fingerNode.localScale().x, 1.0f, 1e-4f);
    Advance(scene, 0.25);
    EXPECT_NEAR(fingerNode.localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(finger.sprite, "press");
}

TEST(TutorialPanelView, DestroyingTheViewStopsThePulse) {
    engine::Scene scene;
    engine::Node& fingerNode = scene.CreateNode("Finger");
    engine::Image& finger = fingerNode.AddComponent<engine::Image>();
    engine::Node& viewNode = scene.CreateNode("Panel");
    viewNode.AddComponent<TutorialPanelView>().Finger = &finger;
    scene.Tick(0.01f);

    Advance(scene, 0.25);
    // The finger is a separate node, not a child of the panel, so its scale can still be read
    // afterwards.
    scene.DestroyImmediate(viewNode);
    const float scale = fingerNode.localScale().x;
    Advance(scene, 0.5);
    EXPECT_EQ(fingerNode.localScale().x, scale);
}

}  // namespace
