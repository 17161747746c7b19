/*
 * Follows a line of buses from where they are created, by way of a waiting place, to the boarding
 * place and on to the exit. The fixture gives the manager its positions and sign materials,
 * StartLine queues the templates and sets the first two buses moving, and MoveBuses sends the
 * front one off and moves the next two up. The tests advance simulated time in small steps and
 * check positions, animation counts and the sign's colour in between. Times noted beside the steps
 * count from the latest StartLine or MoveBuses.
 */
#include "play/buses_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/bus_templates.hpp"
#include "engine/log.hpp"
#include "play/change_sign_material.hpp"
#include "play_scene.hpp"

namespace {

using play_test::Near;
using play_test::PlayCount;
using play_test::PlayScene;
using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;
using Tallowin::Library::Sound::SoundType;

// The four places differ only in x, so a bus's progress can be read from that coordinate alone.
const engine::Vec3 kCreation{-20.0f, 0.0f, 10.0f};
const engine::Vec3 kQueue{-6.0f, 0.0f, 10.0f};
const engine::Vec3 kGame{0.0f, 0.0f, 10.0f};
const engine::Vec3 kExit{20.0f, 0.0f, 10.0f};

class BusesManagerTest : public ::testing::Test {
protected:
    BusesManagerTest() {
        line.gamePosition = &world.Point("game", kGame);
        line.queuePosition = &world.Point("queue", kQueue);
        line.exitPosition = &world.Point("exit", kExit);
        line.instantiatePosition = &world.Point("creation", kCreation);
        line.entryDoorsPosition = &world.Point("door", {0.0f, 0.0f, 9.0f});
        line.materialsBus = scene_content::MakeSignMaterials();

        engine::Node& signNode = world.scene.CreateNode("sign");
        // Material 0 is the post and has to stay as it is; the sign's colour goes into material 1,
        // which SignColour reads.
        signMesh = &signNode.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Cube, std::vector<engine::Material>{{"post", {}}, {"blank", {}}});
        signNode.AddComponent<ChangeSignMaterial>().meshRenderer = signMesh;
    }

    void StartLine(const std::vector<ColorEnum>& colours) {
        for (ColorEnum colour : colours)
            line.AddBusPrefabToList(scene_content::MakeBusTemplate(colour), BusConfig{colour, 3, 0});
        line.InitConfig();
        // The manager's current bus changes as the line moves, so the test keeps its own list in
        // line order. These pointers are good only until ResetBuses removes the buses.
        buses.clear();
        for (const auto& bus : line.BusesInstantiated()) buses.push_back(bus.Get());
    }

    std::string SignColour() const { return signMesh->materials.at(1).name; }
    static engine::Vec3 Where(const Bus* bus) { return bus->node().position(); }

    PlayScene world;
    BusesManager& line = world.scene.CreateNode("buses").AddComponent<BusesManager>();
    engine::MeshRenderer* signMesh = nullptr;
    std::vector<Bus*> buses;
};

TEST_F(BusesManagerTest, SignMaterialsFollowTheSignTable) {
    // None and a value outside the table's named colours both fall back to the green sign.
    const std::vector<std::pair<ColorEnum, std::string>> table{
        {ColorEnum::Green, "Green"},   {ColorEnum::Orange, "Orange"}, {ColorEnum::LightBlue, "LightBlue"},
        {ColorEnum::Purple, "Purple"}, {ColorEnum::Red, "Red"},       {ColorEnum::Blue, "Blue"},
        {ColorEnum::Pink, "Pink"},     {ColorEnum::Cyan, "Cyan"},     {ColorEnum::Yellow, "Yellow"},
        {ColorEnum::White, "White"},   {ColorEnum::None, "Green"},    {static_cast<ColorEnum>(42), "Green"},
    };
    for (const auto& [colour, name] : table)
        EXPECT_EQ(line.GetMaterialByColor(colour).name, name + "_sign") << static_cast<int>(colour);
}

TEST_F(BusesManagerTest, FirstTwoBusesDriveInWithCubicEaseOut) {
    StartLine({ColorEnum::Red, ColorEnum::Blue, ColorEnum::Green, ColorEnum::Pink});
    ASSERT_EQ(buses.size(), 4u);
    Bus* current = buses[0];
    Bus* next = buses[1];
    EXPECT_EQ(line.BusInGame(), current);
    EXPECT_EQ(line.BusInQueue(), next);
    EXPECT_EQ(SignColour(), "Red_sign");  // before the bus has arrived
    EXPECT_EQ(signMesh->materials.at(0).name, "post");
    for (Bus* bus : {current, next}) {
        EXPECT_EQ(PlayCount(*bus->anim, "Bus_Start"), 1);
        EXPECT_EQ(PlayCount(*bus->flagAnim, "Start"), 1);
    }

    world.Run(0.5f);
    // Ease-out covers 1 - (1 - t)^3 of the way. The front bus takes 1 s, so at 0.5 s it has done
    // 0.875 of 20 units and is at -2.5. The second takes 1.5 s, is a third through and has done
    // 19/27 of 14 units, so it is near -10.1.
    EXPECT_NEAR(Where(current).x, kCreation.x + (kGame.x - kCreation.x) * 0.875f, 0.2f);
    EXPECT_NEAR(Where(next).x, kCreation.x + (kQueue.x - kCreation.x) * (1.0f - 8.0f / 27.0f), 0.2f);
    world.Run(0.2f);  // 0.7 s
    // The stopping animation begins before a bus is in place and is timed per bus: the second has
    // begun by 0.7 s, ahead of the front one, though it arrives later.
    EXPECT_EQ(PlayCount(*current->anim, "Bus_Stop"), 0);
    EXPECT_EQ(PlayCount(*next->anim, "Bus_Stop"), 1);
    EXPECT_EQ(PlayCount(*next->flagAnim, "Stop"), 1);
    world.Run(0.1f);  // 0.8 s
    EXPECT_EQ(PlayCount(*current->anim, "Bus_Stop"), 1);
    EXPECT_EQ(PlayCount(*current->flagAnim, "Stop"), 1);
    world.Run(0.2f);  // 1.0 s
    EXPECT_TRUE(Near(Where(current), kGame));
    EXPECT_FALSE(Near(Where(next), kQueue));
    world.Run(0.45f);  // 1.45 s
    EXPECT_EQ(PlayCount(*current->anim, "Bus_Idle"), 0);
    world.Run(0.1f);  // 1.55 s
    EXPECT_EQ(PlayCount(*current->anim, "Bus_Idle"), 1);
    EXPECT_EQ(PlayCount(*current->flagAnim, "Idle"), 1);
    EXPECT_EQ(PlayCount(*next->anim, "Bus_Idle"), 0);
    EXPECT_TRUE(Near(Where(next), kQueue));
    EXPECT_TRUE(Near(Where(buses[2]), kCreation));
    EXPECT_TRUE(Near(Where(buses[3]), kCreation));
}

TEST_F(BusesManagerTest, FullBusLeavesAndLineMovesUpSignsChangeOnArrival) {
    StartLine({ColorEnum::Red, ColorEnum::Blue, ColorEnum::Green, ColorEnum::Pink});
    // Both drives end within 1.55 s, so 2 s leaves the line at rest before it moves.
    world.Run(2.0f);
    line.MoveBuses();

    EXPECT_EQ(line.BusInGame(), buses[1]);
    EXPECT_EQ(line.BusInQueue(), buses[2]);
    ASSERT_EQ(world.sound.played.size(), 1u);
    EXPECT_EQ(world.sound.played[0].type, SoundType::BusLeave);
    EXPECT_EQ(world.sound.played[0].volume, 1.0f);
    EXPECT_EQ(PlayCount(*buses[0]->anim, "Bus_Start"), 2);
    EXPECT_EQ(PlayCount(*buses[1]->anim, "Bus_Start"), 2);

    world.Run(0.5f);
    // A departing bus moves at constant speed: halfway through its 1 s it is at 10, where the
    // ease-out of an arrival would have put it at 17.5.
    EXPECT_NEAR(Where(buses[0]).x, (kGame.x + kExit.x) * 0.5f, 0.4f);  // linear
    world.Run(0.2f);  // 0.7 s
    EXPECT_EQ(PlayCount(*buses[2]->anim, "Bus_Stop"), 1);
    world.Run(0.35f);  // 1.05 s
    EXPECT_TRUE(Near(Where(buses[0]), kExit));
    EXPECT_FALSE(Near(Where(buses[1]), kGame));
    // The first bus has gone, but the sign keeps its colour until the next bus is in place,
    // between 1.05 and 1.15 s.
    EXPECT_EQ(SignColour(), "Red_sign");
    world.Run(0.1f);  // 1.15 s
    EXPECT_TRUE(Near(Where(buses[1]), kGame));
    EXPECT_EQ(SignColour(), "Blue_sign");
    world.Run(0.5f);  // 1.65 s
    EXPECT_TRUE(Near(Where(buses[2]), kQueue));
    // A bus moving up to the waiting place plays no start of its own.
    EXPECT_EQ(PlayCount(*buses[2]->anim, "Bus_Start"), 0);
    EXPECT_EQ(PlayCount(*buses[2]->flagAnim, "Start"), 0);
    EXPECT_TRUE(Near(Where(buses[3]), kCreation));
}

TEST_F(BusesManagerTest, LastBusLeavingLogsStaysCurrentAndTheSignsShowNoColour) {
    line.materialNoBus = {"noBus", {}};
    StartLine({ColorEnum::Red, ColorEnum::Blue});
    world.Run(2.0f);
    line.MoveBuses();
    EXPECT_EQ(line.BusInGame(), buses[1]);
    EXPECT_EQ(line.BusInQueue(), nullptr);
    world.Run(2.0f);

    engine::LogCapture log;
    // With no bus waiting, the last one still drives off with its sound, yet BusInGame keeps
    // returning it. Code that asks for the current bus must not take non-null to mean that a bus
    // is standing there.
    line.MoveBuses();
    EXPECT_EQ(log.Count("Level Completed: No more buses in queue"), 1);
    EXPECT_EQ(line.BusInGame(), buses[1]);
    EXPECT_EQ(world.sound.played.size(), 2u);
    world.Run(1.1f);
    EXPECT_TRUE(Near(Where(buses[1]), kExit));
    EXPECT_EQ(SignColour(), "noBus");
}

TEST_F(BusesManagerTest, ShortLines) {
    StartLine({ColorEnum::Cyan});
    EXPECT_EQ(line.BusInGame(), buses[0]);
    EXPECT_EQ(line.BusInQueue(), nullptr);
    EXPECT_EQ(SignColour(), "Cyan_sign");

    line.ResetBuses();
    // An empty line is valid: there is no current bus, and MoveBuses plays no sound.
    StartLine({});
    EXPECT_EQ(line.BusInGame(), nullptr);
    EXPECT_EQ(line.BusInQueue(), nullptr);
    line.MoveBuses();
    EXPECT_TRUE(world.sound.played.empty());
}

TEST_F(BusesManagerTest, StopOnLossAndResetBetweenLevels) {
    StartLine({ColorEnum::Red, ColorEnum::Blue, ColorEnum::Green});
    world.Run(0.3f);
    // Stopping clears both current pointers and freezes the buses in mid-drive. It does not remove
    // them; their position is still read below.
    line.KillBusesTweens();
    EXPECT_EQ(line.BusInGame(), nullptr);
    EXPECT_EQ(line.BusInQueue(), nullptr);
    const engine::Vec3 stopped = Where(buses[0]);
    world.Run(1.0f);
    EXPECT_EQ(Where(buses[0]), stopped);

    line.ResetBuses();
    world.Run(play_test::kFrame);
    EXPECT_TRUE(world.scene.FindObjectsOfType<Bus>(true).empty());
    EXPECT_TRUE(line.BusesInstantiated().empty());

    StartLine({ColorEnum::Pink});
    // One bus, not four: the three templates queued for the level before are gone as well.
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(line.BusInGame()->ColorType(), ColorEnum::Pink);
    world.Run(1.0f);
    EXPECT_TRUE(Near(Where(buses[0]), kGame));
}

}  // namespace
