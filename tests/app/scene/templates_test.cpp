/*
 * Checks that the passenger and bus templates yield complete objects once instantiated in a bare
 * scene, with no gameplay around them. The first test builds a copy per colour and inspects its
 * references and starting state. The second places a passenger over a cell and casts two rays, one
 * from a camera and one straight down, to prove that the colliders and layers work together.
 */
#include <gtest/gtest.h>

#include "app/scene/bus_templates.hpp"
#include "app/scene/colour_looks.hpp"
#include "app/scene/layers.hpp"
#include "app/scene/passenger_templates.hpp"
#include "engine/camera.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "play/slot_bus.hpp"

namespace {

// A template's index is its colour number, so entry 4 must carry the colour with value 4. Code
// that picks a template by colour depends on this order.
TEST(SceneTemplates, OnePassengerAndOneBusTemplatePerColourFullyWired) {
    engine::Scene scene;
    const auto passengers = scene_content::MakePassengerTemplates();
    const auto buses = scene_content::MakeBusTemplates();
    // The loop indexes both lists up to 9, so a wrong size has to stop the test here.
    ASSERT_EQ(passengers.size(), 10u);
    ASSERT_EQ(buses.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const ColorEnum colour = static_cast<ColorEnum>(i);
        SCOPED_TRACE(scene_content::ColourLooks()[i].name);

        EXPECT_EQ(passengers[i].ColorType(), colour);
        // The references are checked on the instantiated copy, because that is what the game plays
        // with.
        Character* character = scene.Instantiate(passengers[i]);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->ColorType(), colour);
        EXPECT_TRUE(character->anim && character->stroke && character->strokeHighlight && character->feelSit &&
                    character->meshRenderer && character->model && character->holderReserved &&
                    character->holderSecret && character->feelSecretOff && character->angryEmoji);
        // A passenger shows whether it is blocked by switching between these two, so they must
        // differ.
        EXPECT_NE(character->materialOn, character->materialOff);
        EXPECT_FALSE(character->angryEmoji->node().activeSelf());

        EXPECT_EQ(buses[i].ColorType(), colour);
        Bus* bus = scene.Instantiate(buses[i]);
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->ColorType(), colour);
        // A bus carries three seats, each with its own chair and an explosion effect that stays
        // hidden at the start.
        ASSERT_EQ(bus->slotsBus.size(), 3u);
        for (const auto& seat : bus->slotsBus) {
            ASSERT_TRUE(seat);
            EXPECT_TRUE(seat->chairMesh && seat->fxExplosion);
            EXPECT_FALSE(seat->fxExplosion->activeSelf());
        }
        EXPECT_TRUE(bus->anim && bus->flagAnim && bus->doorRays && bus->doorSmoke && bus->reservedSlotsHolder &&
                    bus->reservedSlotsText && bus->flagParticles && bus->feelFlagGreen);
    }
    // The colour None has no template, and asking for one gives an empty result.
    EXPECT_FALSE(scene_content::MakePassengerTemplate(ColorEnum::None));
    EXPECT_FALSE(scene_content::MakeBusTemplate(ColorEnum::None));
}

TEST(SceneTemplates, PassengerIsHitFromAboveAndLetsADownwardRayReachItsCell) {
    engine::Scene scene;
    engine::Node& cell = scene.CreateNode("cell");
    cell.SetLayer(scene_layers::Cell);
    cell.SetPosition({1.3f, 0.0f, -2.6f});
    // The cell's box lies just below the passenger's feet.
    cell.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, -0.15f, 0.0f), engine::Vec3(1.3f, 0.2f, 1.3f));

    Character* character = scene.Instantiate(scene_content::MakePassengerTemplate(ColorEnum::Purple));
    // The passenger stands 0.3 off the cell's centre. The box is 1.3 deep, so it reaches 0.65 to
    // each side and still lies under the feet.
    character->node().SetPosition(cell.position() + engine::Vec3(0.0f, 0.0f, -0.3f));

    engine::Node& eye = scene.CreateNode("camera");
    eye.SetPosition({1.3f, 20.0f, -4.0f});
    eye.LookAt(character->node().position());
    engine::Camera& camera = eye.AddComponent<engine::Camera>();

    // Projects a point 0.4 above the feet to the screen and turns it back into a ray, as a tap
    // would, so the ray passes through the body whatever the screen size.
    const engine::Vec3 screen = camera.WorldToScreenPoint(character->node().position() + engine::Vec3(0.0f, 0.4f, 0.0f));
    const auto tapped = scene.physics().Raycast(camera.ScreenPointToRay({screen.x, screen.y}), 100.0f,
                                                engine::LayerBit(scene_layers::Passenger));
    ASSERT_TRUE(tapped);
    EXPECT_EQ(&tapped->collider->node(), &character->node());

    // The ray starts at the feet and accepts both layers, so the passenger's own collider must not
    // be hit first. The box's top is at -0.15 + 0.1 = -0.05, well within the ray's length of 5.
    const auto below = scene.physics().Raycast({character->node().position(), {0.0f, -1.0f, 0.0f}}, 5.0f,
                                               engine::LayerBit(scene_layers::Passenger) |
                                                   engine::LayerBit(scene_layers::Cell));
    ASSERT_TRUE(below);
    EXPECT_EQ(&below->collider->node(), &cell);
}

}  // namespace
