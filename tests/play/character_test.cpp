/*
 * Checks a single passenger: how it looks, how it walks and runs, and which animations and effects
 * it plays. A test instantiates one from a template, configures it with InitConfig, starts a
 * movement or effect and advances simulated time to just before and just after the expected end.
 * MoveAlongPath is a routine that the scene has to run, while the slot moves start on the call
 * itself. Walks along a path and runs into a waiting slot or bus seat report arrival through a
 * callback, which KillTweens prevents.
 */
#include "play/character.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/scene/passenger_templates.hpp"
#include "play/slot_bus.hpp"
#include "play/slot_queue.hpp"
#include "play/slot_waiting.hpp"
#include "play_scene.hpp"

namespace {

using play_test::Near;
using play_test::PlayCount;
using play_test::PlayScene;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

class CharacterTest : public ::testing::Test {
protected:
    Character& Passenger(PassengerConfig config = {ColorEnum::Red, false, false}) {
        Character* character = world.scene.Instantiate(scene_content::MakePassengerTemplate(config.color));
        character->InitConfig(config);
        return *character;
    }

    template <class T>
    T& Place(const std::string& name, const engine::Vec3& position) {
        return world.Point(name, position).AddComponent<T>();
    }

    // An empty reference counts as hidden, just like an inactive node.
    static bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }

    PlayScene world;
};

// One row of the table below: the configuration, the calls made, and the look expected after the
// last of them.
struct LookCase {
    const char* name;
    bool secret;
    bool reserved;
    std::vector<bool> onOff;  // SetCharacterOnOff calls, in order
    enum Body { On, Off, Secret } body;
    bool highlight;
    bool plainStroke;
    bool reservedMark;
    bool secretMark;
    float scale;
    int reveals;
};

TEST_F(CharacterTest, LooksFollowMarksAndMovability) {
    // A secret covers the rest while it lasts: a blocked secret passenger shows neither stroke nor
    // reserved mark. The first change to movable lifts it for good, so blocking again gives the
    // ordinary blocked look, and a second release adds no further reveal. The scale follows
    // movability alone, 1 or 0.97.
    const std::vector<LookCase> cases{
        {"blocked plain", false, false, {false}, LookCase::Off, false, true, false, false, 0.97f, 0},
        {"movable plain", false, false, {false, true}, LookCase::On, true, false, false, false, 1.0f, 0},
        {"blocked reserved", false, true, {false}, LookCase::Off, false, true, true, false, 0.97f, 0},
        {"blocked reserved secret", true, true, {false}, LookCase::Secret, false, false, false, true, 0.97f, 0},
        {"revealed reserved secret", true, true, {false, true}, LookCase::On, true, false, true, false, 1.0f, 1},
        {"revealed then blocked", true, false, {true, false}, LookCase::Off, false, true, false, false, 0.97f, 1},
        {"revealed only once", true, false, {true, false, true}, LookCase::On, true, false, false, false, 1.0f, 1},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Character& character = Passenger({ColorEnum::Blue, c.secret, c.reserved});
        for (bool on : c.onOff) character.SetCharacterOnOff(on);

        const engine::Material& expected = c.body == LookCase::On    ? character.materialOn
                                           : c.body == LookCase::Off ? character.materialOff
                                                                     : character.materialSecret;
        EXPECT_EQ(character.meshRenderer->material(), expected);
        EXPECT_EQ(Shown(character.strokeHighlight), c.highlight);
        EXPECT_EQ(Shown(character.stroke), c.plainStroke);
        EXPECT_EQ(Shown(character.holderReserved), c.reservedMark);
        EXPECT_EQ(Shown(character.holderSecret), c.secretMark);
        EXPECT_EQ(character.model->localScale(), engine::Vec3(c.scale));
        EXPECT_EQ(character.feelSecretOff->PlayCount(), c.reveals);
        EXPECT_EQ(character.CanMove(), c.onOff.back());
        // True even in the row where the secret hides the mark, so the mark on show cannot stand
        // in for this flag.
        EXPECT_EQ(character.isReserved, c.reserved);
        EXPECT_EQ(character.ColorType(), ColorEnum::Blue);
    }
}

TEST_F(CharacterTest, IdlePassengersStartOutOfStep) {
    std::vector<Character*> crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(&Passenger());
    world.Run(play_test::kFrame);

    // A set drops equal values, so six entries for six passengers means that no two idle clips are
    // at the same point.
    std::set<float> startTimes;
    for (Character* character : crowd) {
        const std::string& state = character->anim->CurrentState();
        EXPECT_TRUE(state == "Idle 1" || state == "Idle 2") << state;
        startTimes.insert(character->anim->CurrentNormalizedTime());
    }
    EXPECT_EQ(startTimes.size(), crowd.size());
}

TEST_F(CharacterTest, PathWalkRunsAtElevenAndAHalfUnitsPerSecond) {
    Character& character = Passenger();
    world.Run(play_test::kFrame);
    // 11.5 units in two legs: one second of walking.
    const std::vector<engine::Vec3> path{{0.0f, 0.0f, 5.75f}, {5.75f, 0.0f, 5.75f}};
    int arrivals = 0;
    // The routine runs up to its first wait inside StartRoutine, which is why the running state
    // can be checked before any frame.
    world.scene.StartRoutine(character.node(), character.MoveAlongPath(path, [&](Character* who) {
        EXPECT_EQ(who, &character);
        ++arrivals;
    }));
    EXPECT_EQ(character.anim->CurrentState().rfind("Running", 0), 0u);

    world.Run(0.9f);
    EXPECT_EQ(arrivals, 0);
    // After 0.9 s, 10.35 of the 11.5 units are done. The remaining 1.15 lie on the second leg, so
    // the straight distance to the end equals the path still to walk.
    EXPECT_NEAR(glm::distance(character.node().position(), path.back()), 1.15f, 0.25f);
    world.Run(0.15f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(Near(character.node().position(), path.back()));
    // The body keeps facing along the last leg (+x).
    EXPECT_NEAR(play_test::Yaw(character.model->rotation()), 90.0f, 0.5f);
}

TEST_F(CharacterTest, ShortAndEmptyPaths) {
    Character& character = Passenger();
    int arrivals = 0;
    // An empty path arrives at once, inside StartRoutine and without a frame.
    world.scene.StartRoutine(character.node(), character.MoveAlongPath({}, [&](Character*) { ++arrivals; }));
    EXPECT_EQ(arrivals, 1);

    world.scene.StartRoutine(character.node(),
                             character.MoveAlongPath({{0.0f, 0.0f, 1.3f}}, [&](Character*) { ++arrivals; }));
    // 1.3 units at 11.5 per second take about 0.11 s, well inside this run.
    world.Run(0.2f);
    EXPECT_EQ(arrivals, 2);
    EXPECT_TRUE(Near(character.node().position(), {0.0f, 0.0f, 1.3f}));
}

TEST_F(CharacterTest, RunsIntoWaitingSlotIn035Seconds) {
    Character& character = Passenger();
    SlotWaiting& slot = Place<SlotWaiting>("slot", {2.0f, 0.0f, 3.0f});
    int finished = 0;
    character.MoveToSlot(&slot, [&] { ++finished; });

    world.Run(0.3f);
    EXPECT_EQ(finished, 0);
    EXPECT_NE(character.node().position(), slot.node().position());
    // While running, the body faces the slot: 2 across and 3 ahead is a yaw of about 33.7 degrees.
    // On arrival it turns back to identity.
    EXPECT_NEAR(play_test::Yaw(character.model->rotation()), play_test::Yaw(engine::LookRotation({2.0f, 0.0f, 3.0f})), 0.5f);

    world.Run(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Near(character.node().position(), slot.node().position()));
    EXPECT_EQ(character.model->rotation(), engine::kIdentity);
    EXPECT_EQ(character.anim->CurrentState().rfind("Idle", 0), 0u);
}

TEST_F(CharacterTest, RunsToBusDoorThenSitsAndRidesOnSeat) {
    Character& character = Passenger();
    // The seat is put together by hand, so chair, material and effect must be set before the run:
    // sitting down recolours the chair and switches the effect on.
    SlotBus& seat = Place<SlotBus>("seat", {4.0f, 0.6f, 8.0f});
    seat.node().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::Node& chair = world.scene.CreateNode("chair", &seat.node());
    seat.chairMesh = &chair.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                                               std::vector<engine::Material>{{"chair", {}}});
    seat.matToChange = {"taken", {1.0f, 0.0f, 0.0f, 1.0f}};
    engine::Node& fx = world.scene.CreateNode("fx", &seat.node());
    fx.SetActive(false);
    seat.fxExplosion = &fx;

    int seated = 0;
    character.MoveToSlotBus({0.0f, 0.0f, 8.0f}, &seat, [&] { ++seated; });
    // Still on the way at 0.45 s, seated by 0.55 s. From then on the seat is the passenger's
    // parent, and the body has the seat's yaw of 90 degrees.
    world.Run(0.45f);
    EXPECT_EQ(seated, 0);
    EXPECT_EQ(character.feelSit->PlayCount(), 0);

    world.Run(0.1f);
    EXPECT_EQ(seated, 1);
    EXPECT_EQ(character.node().parent(), &seat.node());
    EXPECT_TRUE(Near(character.node().position(), seat.node().position()));
    EXPECT_NEAR(play_test::Yaw(character.model->rotation()), 90.0f, 0.5f);
    EXPECT_EQ(character.anim->CurrentState(), "Sitting 3");
    EXPECT_EQ(character.feelSit->PlayCount(), 1);
    EXPECT_EQ(seat.chairMesh->material(), seat.matToChange);
    EXPECT_TRUE(fx.activeSelf());

    // Riding: the passenger moves with its seat.
    seat.node().SetPosition({10.0f, 0.6f, 8.0f});
    EXPECT_TRUE(Near(character.node().position(), {10.0f, 0.6f, 8.0f}));
}

TEST_F(CharacterTest, SecondQueueMoveCancelsTheFirst) {
    Character& character = Passenger();
    world.Run(play_test::kFrame);
    SlotQueue& first = Place<SlotQueue>("first", {0.0f, 0.0f, 2.0f});
    SlotQueue& second = Place<SlotQueue>("second", {0.0f, 0.0f, -2.0f});
    // Idle clips are counted because a finished move plays one. Either clip may come up, so the
    // two counts are added; a first move that survived would show as an extra one.
    const int idleBefore = PlayCount(*character.anim, "Idle 1") + PlayCount(*character.anim, "Idle 2");

    character.MoveToSlotQueue(&first, 0.0f);
    world.Run(0.1f);
    character.MoveToSlotQueue(&second, 0.3f);
    world.Run(0.3f);  // the first move would have ended by now
    EXPECT_EQ(PlayCount(*character.anim, "Idle 1") + PlayCount(*character.anim, "Idle 2"), idleBefore);
    EXPECT_EQ(character.anim->CurrentState(), "Walking");

    world.Run(0.3f);
    EXPECT_TRUE(Near(character.node().position(), second.node().position()));
    EXPECT_EQ(PlayCount(*character.anim, "Idle 1") + PlayCount(*character.anim, "Idle 2"), idleBefore + 1);
}

TEST_F(CharacterTest, KillTweensStopsWalksAndMovesWithoutArrival) {
    Character& walker = Passenger();
    Character& runner = Passenger();
    SlotWaiting& slot = Place<SlotWaiting>("slot", {0.0f, 0.0f, 5.0f});
    int arrivals = 0;
    // Left alone, the 10 unit walk would take about 0.87 s, so the 1.5 s run after KillTweens
    // would be long enough for it to arrive.
    world.scene.StartRoutine(walker.node(), walker.MoveAlongPath({{0.0f, 0.0f, 10.0f}}, [&](Character*) { ++arrivals; }));
    runner.MoveToSlot(&slot, [&] { ++arrivals; });
    world.Run(0.1f);

    walker.KillTweens();
    runner.KillTweens();
    const engine::Vec3 walkerStop = walker.node().position();
    const engine::Vec3 runnerStop = runner.node().position();
    world.Run(1.5f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(walker.node().position(), walkerStop);
    EXPECT_EQ(runner.node().position(), runnerStop);
    EXPECT_EQ(walker.anim->CurrentState().rfind("Idle", 0), 0u);
}

TEST_F(CharacterTest, AngrySignHidesOnTheFirstCallsSchedule) {
    Character& character = Passenger();
    engine::Node& sign = character.angryEmoji->node();
    EXPECT_FALSE(sign.activeSelf());

    character.PlayAngryEmoji();
    EXPECT_TRUE(sign.activeSelf());
    world.Run(0.4f);
    // The second call triggers the animation again but does not put off the hiding: 0.65 s after
    // the first call the sign is gone, only 0.25 s after the second.
    character.PlayAngryEmoji();
    EXPECT_EQ(character.angryEmoji->TriggerCount("Angry"), 2);
    world.Run(0.25f);  // 0.6 s after the first call
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(CharacterTest, RefusalSwaysTheBodySideToSideAndBack) {
    Character& character = Passenger();
    character.RotateLeftAndRight();
    // Frames of 12.5 ms land on every sway's end: 0.075, 0.225, 0.375 and 0.45 s. The lean
    // is the tilt of the body's up axis towards -x (positive) or +x; the top moves sideways
    // while the body keeps facing the same way.
    std::vector<float> leans;
    for (int frame = 0; frame < 36; ++frame) {
        // Ticks the scene directly to get this frame length. leans[i] is the lean after i + 1
        // frames, so index 5 is 6 x 12.5 ms = 0.075 s, 17 is 0.225 s, 29 is 0.375 s and 35 is 0.45
        // s.
        world.scene.Tick(0.0125f);
        const engine::Vec3 up = character.model->localRotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
        leans.push_back(glm::degrees(std::atan2(-up.x, up.y)));
        EXPECT_NEAR(play_test::Yaw(character.model->localRotation()), 0.0f, 0.1f);
    }
    EXPECT_NEAR(leans[5], 15.0f, 0.1f);
    EXPECT_NEAR(leans[17], -15.0f, 0.1f);
    EXPECT_NEAR(leans[29], 15.0f, 0.1f);
    EXPECT_NEAR(leans[35], 0.0f, 0.1f);
    // The largest lean over all frames shows that the sway does not overshoot 15 degrees on that
    // side between the sampled ends.
    EXPECT_NEAR(*std::max_element(leans.begin(), leans.end()), 15.0f, 0.1f);
}

}  // namespace
