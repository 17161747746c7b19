/*
 * Checks how a line of places passes passengers along when the head leaves or someone is put back
 * in front. A place's passenger reference changes separately from where the passenger stands, so
 * the tests compare colours straight after a call and final positions after time has been stepped.
 * The reserve of templates feeds the tail on a removal and takes a colour back when a full line is
 * pushed from the front. The fixture builds an empty line, and Start supplies the reserve and
 * ticks once to fill it.
 */
#include "play/queue.hpp"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "play/slot_waiting.hpp"
#include "play/undo_manager.hpp"
#include "play/play_fixture.hpp"

namespace {

using play_test::Advance;
using play_test::IsHighlighted;
using play_test::Passenger;

constexpr int kPlaces = 4;

// A line of four places one unit apart along x, head at x = 0, and an undo manager that
// knows every colour's template (switched off: only its templates are used).
class QueueLine : public ::testing::Test {
protected:
    QueueLine() {
        engine::Node& line = scene.CreateNode("Queue");
        for (int i = 0; i < kPlaces; ++i) {
            engine::Node& place = scene.CreateNode("Place_" + std::to_string(i), &line);
            place.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            places.push_back(&place.AddComponent<SlotQueue>());
        }
        queue = &line.AddComponent<Queue>();
        // Filled head first, so an index into slotsQueue and into places means the same place.
        for (SlotQueue* place : places) queue->slotsQueue.emplace_back(place);

        engine::Node& undoNode = scene.CreateNode("UndoManager");
        undoNode.SetActive(false);
        undo = &undoNode.AddComponent<UndoManager>();
        // Relies on the colour values running without gaps from 0 to White.
        for (int c = 0; c <= static_cast<int>(ColorEnum::White); ++c) undo->SetCharacterPrefab(Passenger(ColorEnum(c)));
    }

    // The line fills itself from the reserve when it starts.
    void Start(const std::vector<ColorEnum>& reserve) {
        for (ColorEnum colour : reserve) queue->charactersQueue.push_back(Passenger(colour));
        scene.Tick(0.01f);
    }

    // Null for an empty place, which Colours reports as None.
    Character* At(int place) const { return places[place]->characterInTop.Get(); }

    std::vector<ColorEnum> Colours() const {
        std::vector<ColorEnum> colours;
        for (int i = 0; i < kPlaces; ++i) colours.push_back(At(i) ? At(i)->ColorType() : ColorEnum::None);
        return colours;
    }

    std::vector<ColorEnum> Reserve() const {
        std::vector<ColorEnum> colours;
        for (const CharacterPrefab& prefab : queue->charactersQueue) colours.push_back(prefab.ColorType());
        return colours;
    }

    engine::Vec3 PlacePosition(int place) const { return places[place]->node().position(); }

    engine::Scene scene;
    std::vector<SlotQueue*> places;
    Queue* queue = nullptr;
    UndoManager* undo = nullptr;
};

using enum ColorEnum;

TEST_F(QueueLine, HeadRemovalMovesTheLineUpInStepsAndWalksANewcomerIn) {
    Start({Green, Red, Blue, Yellow, White});
    ASSERT_EQ(Colours(), (std::vector{Green, Red, Blue, Yellow}));
    EXPECT_EQ(Reserve(), std::vector{White});
    EXPECT_TRUE(IsHighlighted(*At(0)));
    for (int i = 1; i < kPlaces; ++i) EXPECT_FALSE(IsHighlighted(*At(i))) << "place " << i;

    const engine::Ref<Character> green = At(0);
    EXPECT_EQ(queue->GetFirstCharacterInQueue(), green.Get());

    // The places change hands at once; the passengers follow later.
    ASSERT_EQ(Colours(), (std::vector{Red, Blue, Yellow, White}));
    EXPECT_TRUE(Reserve().empty());
    EXPECT_TRUE(IsHighlighted(*At(0)));
    for (int i = 1; i < kPlaces; ++i) EXPECT_FALSE(IsHighlighted(*At(i))) << "place " << i;
    // The newcomer already owns the last place but still stands six units short of it along z.
    const engine::Vec3 newcomerStart = At(3)->node().position();
    EXPECT_EQ(newcomerStart, PlacePosition(3) - engine::Vec3(0.0f, 0.0f, 6.0f));

    // Passengers moving up start 0.15 s apart from the head backwards (0.15, 0.30, 0.45). The
    // newcomer has its own delay of 0.25 s, so it sets off before Blue and Yellow.
    const std::map<ColorEnum, double> expectedStart{{Red, 0.15}, {Blue, 0.30}, {Yellow, 0.45}, {White, 0.25}};
    std::map<ColorEnum, engine::Vec3> from;
    for (int i = 0; i < kPlaces; ++i) from[At(i)->ColorType()] = At(i)->node().position();
    std::map<ColorEnum, double> started;
    // Nothing has ticked since the removal, so this is still the moment it happened.
    const double removedAt = scene.clock().time();
    while (scene.clock().time() - removedAt < 1.2) {
        scene.Tick(0.01f);
        for (int i = 0; i < kPlaces; ++i) {
            const ColorEnum colour = At(i)->ColorType();
            // Records the first frame with a changed position; later movement must not overwrite
            // the start time.
            if (!started.count(colour) && At(i)->node().position() != from[colour])
                started[colour] = scene.clock().time() - removedAt;
        }
    }
    for (const auto& [colour, delay] : expectedStart) {
        ASSERT_TRUE(started.count(colour)) << "colour " << static_cast<int>(colour) << " never moved";
        // Movement is seen at whole frames, so a start may appear one 0.01 s frame off; the extra
        // 0.001 covers rounding.
        EXPECT_NEAR(started[colour], delay, 0.011) << "colour " << static_cast<int>(colour);
    }
    for (int i = 0; i < kPlaces; ++i) EXPECT_EQ(At(i)->node().position(), PlacePosition(i)) << "place " << i;
}

TEST_F(QueueLine, HeadRemovalWithAnEmptyReserveLeavesTheLastPlaceEmpty) {
    Start({Green, Red, Blue, Yellow});
    queue->GetFirstCharacterInQueue();
    EXPECT_EQ(Colours(), (std::vector{Red, Blue, Yellow, None}));
    EXPECT_EQ(queue->GetNumberOfCharacterInQueue(), 3);

    Advance(scene, 1.0);
    EXPECT_EQ(Colours(), (std::vector{Red, Blue, Yellow, None}));
    // Three passengers in the line plus the removed Green, which the queue hands over without
    // destroying.
    EXPECT_EQ(scene.FindObjectsOfType<Character>().size(), 4u) << "no newcomer was made";
}

TEST_F(QueueLine, PuttingBackIntoAFullLineSendsTheTailOffAndReturnsItsColourToTheReserve) {
    Start({Green, Red, Blue, Yellow, White});
    engine::Node& slotNode = scene.CreateNode("SlotWaiting");
    slotNode.SetPosition({10.0f, 0.0f, 5.0f});
    SlotWaiting& slot = slotNode.AddComponent<SlotWaiting>();
    Character* back = scene.Instantiate(Passenger(Pink));
    back->node().SetPosition(slotNode.position());
    slot.characterInTop = back;
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    const engine::Ref<Character> yellow = At(3);

    queue->AddCharacterInFirstPosition(back, *undo, &slot);

    EXPECT_EQ(Colours(), (std::vector{Pink, Green, Red, Blue}));
    // Yellow goes in front of White, so the passenger pushed out last is first in the reserve.
    EXPECT_EQ(Reserve(), (std::vector{Yellow, White}));
    EXPECT_FALSE(slot.characterInTop);
    EXPECT_TRUE(IsHighlighted(*At(0)));
    EXPECT_FALSE(IsHighlighted(*At(1)));

    Advance(scene, 1.0);
    EXPECT_FALSE(yellow) << "the tail passenger ran off and is gone";
    for (int i = 0; i < kPlaces; ++i) EXPECT_EQ(At(i)->node().position(), PlacePosition(i)) << "place " << i;
}

TEST_F(QueueLine, PuttingBackIntoALineWithRoomKeepsEveryPassenger) {
    Start({Green, Red});
    Character* back = scene.Instantiate(Passenger(Pink));

    queue->AddCharacterInFirstPosition(back, *undo, nullptr);

    EXPECT_EQ(Colours(), (std::vector{Pink, Green, Red, None}));
    EXPECT_TRUE(Reserve().empty());
    Advance(scene, 1.0);
    // The two starters and the one put back: nobody was sent off.
    EXPECT_EQ(scene.FindObjectsOfType<Character>().size(), 3u);
}

}  // namespace
