/*
 * Exercises boarding: which passengers a bus admits, which seat they get, and what the bus shows
 * meanwhile. A test makes a three-seat bus with some number of seats reserved, may ask
 * CanEnterPassengerInBus, and seats a rider with PutCharacterInBus. The seat is assigned during
 * that call, while the doors, the flag and the sitting down follow as simulated time passes in
 * world.Run.
 */
#include "play/bus.hpp"

#include <gtest/gtest.h>

#include "app/scene/bus_templates.hpp"
#include "app/scene/passenger_templates.hpp"
#include "engine/log.hpp"
#include "play/character.hpp"
#include "play/slot_bus.hpp"
#include "play_scene.hpp"

namespace {

using play_test::PlayCount;
using play_test::PlayScene;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

class BusTest : public ::testing::Test {
protected:
    Bus& MakeBus(int reserved) {
        Bus* bus = world.scene.Instantiate(scene_content::MakeBusTemplate(ColorEnum::Yellow));
        bus->InitConfig(reserved, &door);
        return *bus;
    }

    Character& Rider(bool reserved) {
        Character* character = world.scene.Instantiate(scene_content::MakePassengerTemplate(ColorEnum::Yellow));
        character->InitConfig(PassengerConfig{ColorEnum::Yellow, false, reserved});
        return *character;
    }

    PlayScene world;
    // Initialised from world, so it must be declared after it.
    engine::Node& door = world.Point("door", {0.0f, 0.0f, 6.0f});
};

TEST_F(BusTest, ReservedSeatsStayFreeForReservedPassengers) {
    Bus& bus = MakeBus(1);
    ASSERT_EQ(bus.slotsBus.size(), 3u);

    // Three empty seats, one owed: ordinary passengers board while more than one is empty.
    EXPECT_TRUE(bus.CanEnterPassengerInBus(true));
    // With 3 seats and 1 reserved, ordinary riders get in at 3 and at 2 empty seats and are
    // refused at 1. PutCharacterInBus returns false for these two and true for the rider who fills
    // the bus.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bus.CanEnterPassengerInBus(false)) << "ordinary passenger " << i;
        EXPECT_FALSE(bus.PutCharacterInBus(&Rider(false), nullptr));
    }
    EXPECT_FALSE(bus.CanEnterPassengerInBus(false));
    ASSERT_TRUE(bus.CanEnterPassengerInBus(true));
    EXPECT_TRUE(bus.PutCharacterInBus(&Rider(true), nullptr));
    EXPECT_TRUE(bus.IsBusFull());
    EXPECT_FALSE(bus.CanEnterPassengerInBus(true));
    EXPECT_FALSE(bus.CanEnterPassengerInBus(false));
    EXPECT_EQ(bus.GetEmptySlotBus(false), nullptr);
}

// Reserved riders have no claim on ordinary seats, so one is turned away although all three are
// empty.
TEST_F(BusTest, BusWithoutReservedSeatsRefusesReservedPassengers) {
    Bus& bus = MakeBus(0);
    EXPECT_FALSE(bus.CanEnterPassengerInBus(true));
    EXPECT_TRUE(bus.CanEnterPassengerInBus(false));
    EXPECT_FALSE(bus.reservedSlotsHolder->activeSelf());
}

TEST_F(BusTest, ReservedSeatTakenUpdatesLabelFlagAndGreenFeedback) {
    Bus& bus = MakeBus(1);
    EXPECT_TRUE(bus.reservedSlotsHolder->activeSelf());
    EXPECT_EQ(bus.reservedSlotsText->Text(), "R 1");
    EXPECT_TRUE(bus.slotsBus[0]->isReserved);
    EXPECT_FALSE(bus.slotsBus[1]->isReserved);

    // Asking for a seat is not a plain query: for a reserved rider it uses up a reservation, 1 to
    // 0, updates the label and starts the particles at once. The flag bounce and the green effect
    // come later, after 0.083 s and by 0.116 s.
    SlotBus* seat = bus.GetEmptySlotBus(true);
    EXPECT_EQ(seat, bus.slotsBus[0].Get());
    EXPECT_EQ(bus.reservedSlots, 0);
    EXPECT_EQ(bus.reservedSlotsText->Text(), "R 0");
    EXPECT_EQ(bus.flagParticles->PlayCount(), 1);
    EXPECT_EQ(PlayCount(*bus.flagAnim, "Bounce"), 0);
    EXPECT_EQ(bus.feelFlagGreen->PlayCount(), 0);

    world.Run(0.083f);
    EXPECT_EQ(bus.feelFlagGreen->PlayCount(), 0);
    world.Run(0.033f);
    EXPECT_EQ(PlayCount(*bus.flagAnim, "Bounce"), 1);
    EXPECT_EQ(bus.feelFlagGreen->PlayCount(), 1);
}

TEST_F(BusTest, ReservedCountAboveSeatsIsClampedWithOneError) {
    engine::LogCapture log;
    // Five reservations on three seats become 3, and the error names the bus.
    Bus& bus = MakeBus(5);
    EXPECT_EQ(bus.reservedSlots, 3);
    EXPECT_EQ(bus.reservedSlotsText->Text(), "R 3");
    for (const auto& seat : bus.slotsBus) EXPECT_TRUE(seat->isReserved);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Bus_Yellow"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 1);
}

TEST_F(BusTest, BoardingAssignsSeatAtOnceOpensDoorsAndSitsAfterTheRun) {
    Bus& bus = MakeBus(0);
    Character& rider = Rider(false);
    int seated = 0;
    bus.PutCharacterInBus(&rider, [&] { ++seated; });
    EXPECT_EQ(bus.slotsBus[0]->characterInTop.Get(), &rider);
    EXPECT_FALSE(bus.slotsBus[1]->characterInTop);

    // The doors wait for the runner: still shut at 0.2 s, opened by 0.25 s. By 0.55 s the rider is
    // a child of the seat and the chair has its new material, while the next seat is unchanged.
    world.Run(0.2f);
    EXPECT_EQ(bus.anim->TriggerCount("OpenDoors"), 0);
    world.Run(0.05f);
    EXPECT_EQ(bus.anim->TriggerCount("OpenDoors"), 1);
    EXPECT_EQ(bus.doorRays->PlayCount(), 1);
    EXPECT_EQ(bus.doorSmoke->PlayCount(), 1);

    world.Run(0.3f);
    EXPECT_EQ(seated, 1);
    EXPECT_EQ(rider.node().parent(), &bus.slotsBus[0]->node());
    EXPECT_EQ(bus.slotsBus[0]->chairMesh->material(), bus.slotsBus[0]->matToChange);
    EXPECT_NE(bus.slotsBus[1]->chairMesh->material(), bus.slotsBus[1]->matToChange);
    EXPECT_FALSE(bus.slotsBus[1]->fxExplosion->activeSelf());
}

TEST_F(BusTest, ConfigAsReservedShowsReservedChairButKeepsTheCount) {
    Bus& bus = MakeBus(0);
    SlotBus& seat = *bus.slotsBus[2];
    // Marks the seat and its chair only. Admission goes by the bus's reservedSlots, still 0, so a
    // reserved rider is refused in spite of the marked seat.
    seat.ConfigAsReserved();
    EXPECT_TRUE(seat.isReserved);
    EXPECT_EQ(seat.chairMesh->material(), seat.matReserved);
    EXPECT_EQ(bus.reservedSlots, 0);
    EXPECT_FALSE(bus.CanEnterPassengerInBus(true));
}

}  // namespace
