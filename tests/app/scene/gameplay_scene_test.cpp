/*
 * Tests the assembled gameplay scene from the outside: its services, tutorial, HUD, colour symbols
 * and the place of things on the screen. Most tests build a SimWorld, drive it with script lines
 * such as "until interactive", and then read its named records, the store or the live scene graph.
 * The layout tests project world-space corners through the main camera and compare them with the
 * screen rectangles of the interface. Tests that tap first wait until the board takes input. The
 * service locator is global state, so the test that builds a scene by hand resets it before and
 * after.
 */
#include "app/scene/gameplay_scene.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/flow_world.hpp"
#include "app/scene/colour_symbols.hpp"
#include "app/sim_world.hpp"
#include "board/color_picker.hpp"
#include "board/slot.hpp"
#include "engine/camera.hpp"
#include "engine/node.hpp"
#include "play/slot_waiting.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/key_value_store.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/wall_clock.hpp"
#include "library/progression/level_based_gameplay_storage_api.hpp"
#include "library/services/sound_api.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/tracking_api.hpp"

namespace {

namespace DI = Tallowin::Library::DI;
namespace LBG = Tallowin::Library::LevelBasedGameplay;
using sim_test::Json;
using sim_test::SimWorld;

// Casts sideways from the service interface to engine::Object to reach the instance id. It is a
// reference cast, so a registered service that is not an engine object throws std::bad_cast and
// fails the test instead of yielding a null pointer.
template <class Service>
int RegisteredId() {
    return dynamic_cast<engine::Object&>(DI::ServiceLocator::Get<Service>()).GetInstanceID();
}

TEST(GameplayScene, EveryServiceIsRegisteredInStartUpOrderBeforeTheFirstFrame) {
    DI::ServiceLocator::ResetForTests();
    engine::MemoryKeyValueStore store;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    const engine::Resources resources(sim_test::ContentFolder());
    const engine::ManualWallClock wallClock;
    // The platform holds plain pointers to the locals above. They are declared before the scene so
    // that they are destroyed after it; moving one below the scene would leave the scene with a
    // dangling pointer while it is torn down.
    engine::Scene scene(engine::Platform{
        .store = &store, .analytics = &analytics, .audio = &audio, .resources = &resources, .wallClock = &wallClock});
    const scene_content::GameplayScene game = scene_content::BuildGameplayScene(scene);

    // The list is written in the expected start-up order, and a smaller instance id is taken to
    // mean an earlier creation. Ids such as 4, 7, 9 pass, while 4, 9, 7 fail. A service added to
    // the start-up order belongs at the matching place here.
    const std::vector<int> ids{RegisteredId<Tallowin::Library::Storage::IStorageAPI>(),
                               RegisteredId<Tallowin::Library::Wallet::IWalletAPI>(),
                               RegisteredId<Tallowin::Library::Sound::ISoundAPI>(),
                               RegisteredId<Tallowin::Library::Tracking::ITrackingAPI>(),
                               RegisteredId<LBG::ILevelBasedGameplayAPI>(),
                               RegisteredId<LBG::ILevelBasedGameplayStorageAPI>(),
                               DI::ServiceLocator::Get<ColorPicker>().GetInstanceID()};
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Nothing has run yet: no level was started.
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(game.level->Slots().empty());

    // A scene built without a platform has no store or outputs to give the services, and the
    // builder must refuse it with an exception. The reset afterwards keeps registrations of this
    // test from reaching the next one.
    engine::Scene bare;
    EXPECT_THROW(scene_content::BuildGameplayScene(bare), std::invalid_argument);
    DI::ServiceLocator::ResetForTests();
}

// Rebuilds the expected tutorial order from the board itself and compares it with the tutorial's
// targets one by one, so the level's content can change without the test needing new coordinates.
TEST(GameplayScene, TheTutorialPointsAtThePassengersOfTheFirstLevelAsTheBoardPlacesThem) {
    SimWorld world;
    const auto& game = world.sim->game();
    ASSERT_TRUE(game.tutorial);
    std::vector<Character*> passengers;  // reading order: the top row first, left to right
    // Grid indices count rows from 1, hence row + 1: the top row is y = 1. Cells that come back
    // null are skipped, which lets the fixed 10 x 10 scan cover a smaller board.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            if (const Slot* cell = game.level->GetSlotByGridIndex({column, row + 1}))
                if (cell->CharacterInTop()) passengers.push_back(cell->CharacterInTop());
    // The sizes are asserted first because the loop below indexes both lists with the same step.
    // The check for passengers keeps the test from passing with nothing compared.
    ASSERT_EQ(game.tutorial->collidersTapCar.size(), passengers.size());
    ASSERT_FALSE(passengers.empty());
    for (std::size_t step = 0; step < passengers.size(); ++step) {
        SCOPED_TRACE(step);
        EXPECT_LT(glm::distance(game.tutorial->collidersTapCar[step]->position(), passengers[step]->node().position()),
                  1e-5f);
    }
}

TEST(GameplayScene, TheTutorialPointsAtMovablePassengersOfTheLevelActuallyPlayed) {
    // A remote order that starts with another file than the first level's: every step
    // must show a passenger of that board that can move, and each tap on it walks.
    sim_test::TempFolder folder;
    kerbside_sim::SimOptions options;
    // The order starts with 2, so the level played first is not the one a default order would
    // start with. The path of the written file goes into the options before the world is built
    // from them.
    options.remoteConfig = folder.Write(
        "remote.json", R"({"PROGRESSION_v1.0": {"BaseProgressionConfig": {"Order": [2, 1, 3, 4, 100, 101],
                          "LoopFrom": 1, "RewardBase": 100, "RewardIncement": 1}}})");
    SimWorld world(options);
    // Proves that the remote order took effect; without this the rest could pass on the wrong
    // level's board.
    EXPECT_EQ(world.First("level_started")["file"], "2.json");
    const auto& game = world.sim->game();
    ASSERT_TRUE(game.tutorial);
    world.Script("until interactive\n");

    int walks = 0;
    for (std::size_t step = 0; step < game.tutorial->collidersTapCar.size(); ++step) {
        SCOPED_TRACE(step);
        // The tutorial's node is switched off once it is over, and targets left in the list after
        // that are not expected to match the board.
        if (!game.tutorial->node().activeSelf()) break;
        // The walk started by the previous step changes the board, so each step waits for input
        // again and lets the tutorial move on before its target is read.
        world.Script("until interactive\nwait 0.6\n");
        const engine::Vec3 target = game.tutorial->collidersTapCar[step]->position();
        // Works backwards from the tutorial's target to a cell: a cell matches when the place
        // where its passenger stands, cell position plus the character offset, is within 1e-4 of
        // the target. It stays null if the tutorial points at an empty or wrong spot.
        const Slot* shown = nullptr;
        for (const auto& cell : game.level->Slots())
            if (cell && cell->CharacterInTop() &&
                glm::distance(cell->GetWorldPosition() + Level::CharacterOffsetOnCell(), target) < 1e-4f)
                shown = cell.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->CharacterInTop()->CanMove());
        const Vector2Int at = shown->GridIndex();
        // The script counts rows from 0 and the grid from 1, so grid index (2, 1) becomes "tap 2
        // 0".
        world.Script("tap " + std::to_string(at.x) + " " + std::to_string(at.y - 1) + "\n");
        EXPECT_EQ(world.Named("tap").back()["outcome"], "walk") << world.Named("tap").back().dump();
        ++walks;
    }
    // The loop can break on its first pass, so this makes sure that at least one step was really
    // tried.
    EXPECT_GT(walks, 0);
}

TEST(GameplayScene, HUDButtonsAreFoundByNameAndWorkThroughPresses) {
    kerbside_sim::SimOptions options;
    options.level = 2;
    SimWorld world(options);
    int boardTaps = 0;
    // Counts taps that the input detector passes on to a cell. It is subscribed before the script
    // runs, so a button press that leaked through to the board would show up here.
    world.sim->game().playerInputDetector->OnTapped.Subscribe([&](Slot&) { ++boardTaps; });
    // The two "buttons" lines list what can be pressed before and after the settings open. The
    // last click names the reward button of a popup that is not up, to show that a hidden button
    // refuses the press.
    world.Script("until interactive\nbuttons\nclick SettingsButton\nbuttons\nclick MusicButton\n"
                 "click HapticsButton\nclick BaseRewardButton\n");

    const auto buttons = world.Named("buttons");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]["names"], Json::parse(R"(["SettingsButton","UndoButton","LivesCounter","RestartButton",)"
                                               R"("ShopButton","ChallengesButton"])"));
    // JSON arrays compare in order, so this also fixes the sequence: the panel's four buttons come
    // straight after SettingsButton and the rest keep their places.
    EXPECT_EQ(buttons[1]["names"], Json::parse(R"(["SettingsButton","MusicButton","HapticsButton","LanguageButton",)"
                                               R"("SymbolsButton","UndoButton","LivesCounter","RestartButton",)"
                                               R"("ShopButton","ChallengesButton"])"));
    const auto clicks = world.Named("click");
    ASSERT_EQ(clicks.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(clicks[i]["outcome"], "clicked") << clicks[i]["name"];
    EXPECT_EQ(clicks[3]["outcome"], "hidden");

    // Each fallback is the opposite of the expected value, so a switch that stored nothing fails:
    // a missing music key would read 1, not 0, and a missing haptics key 0, not 1.
    EXPECT_EQ(world.sim->store().GetInt("SETTINGS_MUSIC", 1), 0);
    EXPECT_EQ(world.sim->store().GetInt("SETTINGS_HAPTICS", 0), 1);
    // The presses reached no cell of the board.
    EXPECT_EQ(boardTaps, 0);
}

TEST(GameplayScene, TheOpenedSettingsPanelTakesEveryTapItCovers) {
    kerbside_sim::SimOptions options;
    options.level = 2;
    SimWorld world(options);
    world.Script("until interactive\nclick SettingsButton\n");
    engine::Scene& scene = world.sim->scene();
    const engine::Node* panel = scene.Find("SettingsOpened");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    const engine::Rect covered = panel->GetComponent<engine::UIRect>()->ScreenRect();
    // Samples the middle of each cell in a 25 x 25 grid: 0.02, 0.06 and so on up to 0.98. The
    // points stay off the panel's edges, where rounding could decide whether a point counts as
    // covered.
    for (float fx = 0.02f; fx < 1.0f; fx += 0.04f) {
        for (float fy = 0.02f; fy < 1.0f; fy += 0.04f) {
            // Turns the fractions into a screen point, axis by axis: a panel from x 100 to 300
            // with fx 0.5 gives x 200.
            const engine::Vec2 point = covered.min + engine::Vec2(fx, fy) * covered.Size();
            EXPECT_TRUE(scene.ui().IsPointerOverUIElement(point)) << point.x << "," << point.y;
        }
    }
}

// Whether every passenger standing on the board shows its colour symbol.
std::vector<bool> SymbolsShown(const scene_content::GameplayScene& game) {
    std::vector<bool> shown;
    for (const auto& cell : game.level->Slots()) {
        const Character* passenger = cell ? cell->CharacterInTop() : nullptr;
        // Secret passengers are left out because their symbol stays hidden until they are
        // revealed, whatever the settings switch says. The result therefore has one entry for each
        // visible colour and can be empty.
        if (!passenger || passenger->IsSecret()) continue;
        // The chain is followed without null checks, so renaming "model", "colourSymbol" or "mark"
        // in the passenger's node tree would crash here, not fail an expectation.
        const engine::Node* mark = passenger->node().FindChild("model")->FindChild("colourSymbol")->FindChild("mark");
        shown.push_back(mark->activeSelf());
    }
    return shown;
}

TEST(GameplayScene, ColourSymbolsShowByDefaultAndTheSettingsSwitchHidesThemForGood) {
    kerbside_sim::SimOptions options;
    options.level = 2;
    sim_test::TempFolder folder;
    // Both worlds below get the same save file, which is what carries the choice from one to the
    // other.
    options.save = (folder.path() / "save.db").string();
    {
        // The inner scope ends this world before the next one opens the same save, as closing and
        // restarting the game would.
        SimWorld world(options);
        world.Script("until interactive\n");
        const auto before = SymbolsShown(world.sim->game());
        // Counting hidden symbols in an empty list would give 0 as well, so the list has to hold
        // something first.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(std::count(before.begin(), before.end(), false), 0);
        world.Script("click SettingsButton\nclick SymbolsButton\nwait 0.1\n");
        const auto after = SymbolsShown(world.sim->game());
        EXPECT_EQ(std::count(after.begin(), after.end(), true), 0);
        EXPECT_EQ(world.sim->store().GetInt("SETTINGS_SYMBOLS", 1), 0);
    }
    SimWorld again(options);
    again.Script("until interactive\n");
    const auto stored = SymbolsShown(again.sim->game());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), true), 0);
}

// Passenger models and the signs at the door both carry a "colourSymbol" child with a "mark"
// inside, so one lookup serves both. It returns null when the holder has no symbol, and callers
// assert on that.
const engine::Node* SymbolMark(const engine::Node& holder) {
    const engine::Node* symbol = holder.FindChild("colourSymbol");
    return symbol ? symbol->FindChild("mark") : nullptr;
}

TEST(GameplayScene, ColourSymbolsFollowARevealAndTheColourAtTheDoor) {
    // Three reds in front of a secret blue and two blues; a red bus, then a blue one.
    flow_test::FlowWorld world(R"({"gridX":3,"gridY":2,"cellMatrix":[
        {"cellArray":[{"passengers":[{"color":4}]},{"passengers":[{"color":4}]},{"passengers":[{"color":4}]}]},
        {"cellArray":[{"passengers":[{"color":5,"isSecret":true}]},{"passengers":[{"color":5}]},
                      {"passengers":[{"color":5}]}]}],
        "busConfigs":[{"color":4},{"color":5}]})");
    world.WaitForInput();
    // Column 0 of the second row: the secret blue, standing right behind the first red.
    Character* secret = world.PassengerAt(0, 1);
    ASSERT_NE(secret, nullptr);
    const engine::Node* secretMark = SymbolMark(*secret->model);
    ASSERT_NE(secretMark, nullptr);
    EXPECT_FALSE(secretMark->activeSelf());
    const engine::Node* sign = world.scene->Find("Sign_Left");
    ASSERT_NE(sign, nullptr);
    const engine::Node* signMark = SymbolMark(*sign);
    ASSERT_NE(signMark, nullptr);
    // Reads the sprite afresh on each call, because the same mark is given a new sprite when the
    // colour at the door changes.
    const auto signSprite = [signMark] { return signMark->GetComponent<engine::Image>()->sprite; };
    EXPECT_TRUE(signMark->activeSelf());
    EXPECT_EQ(signSprite(), scene_content::ColourSymbolSprite(ColorEnum::Red));

    // The red in front of the secret passenger walks off, which opens its way and reveals it; its
    // symbol must appear with the reveal.
    world.Tap(0, 0);
    world.Run(0.1);
    EXPECT_FALSE(secret->IsSecret());
    EXPECT_TRUE(secretMark->activeSelf());
    // Sends the other two reds after the first. With the three reds gone the blue bus is next, and
    // the sign has to change from red to blue.
    for (int column = 1; column < 3; ++column) {
        world.Tap(column, 0);
        world.Run(0.1);
    }
    // The change comes only after the passengers have walked and the buses have moved, so the test
    // polls for it instead of guessing a fixed time.
    ASSERT_TRUE(world.RunUntil([&] { return signSprite() == scene_content::ColourSymbolSprite(ColorEnum::Blue); }));
    EXPECT_TRUE(signMark->activeSelf());
}

// The corners of the node's box of unit size under its world transform.
std::vector<engine::Vec3> BoxCorners(const engine::Node& node) {
    // Gives eight corners, one for each choice of -0.5 or 0.5 on the three axes. The fourth
    // component 1 makes the matrix apply the node's position too: a box scaled to 2 along x and
    // placed at x 5 reaches from 4 to 6.
    std::vector<engine::Vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.emplace_back(node.localToWorld() * engine::Vec4(x, y, z, 1.0f));
    return corners;
}

// Uses EXPECT because ASSERT needs a function that returns void. A missing node is reported by
// name and then yields an empty rectangle, so the caller can go on without a null pointer.
engine::Rect ScreenRectOf(engine::Scene& scene, const std::string& name) {
    const engine::Node* node = scene.Find(name);
    EXPECT_NE(node, nullptr) << name;
    return node ? node->GetComponent<engine::UIRect>()->ScreenRect() : engine::Rect{};
}

// The corners of a world-space interface rectangle.
std::vector<engine::Vec3> RectCorners(const engine::Node& node) {
    // The local rectangle lies in the node's own plane at z = 0. Its four corners go through the
    // full transform, so tilted plates are measured as they stand in the world.
    const engine::Rect rect = node.GetComponent<engine::UIRect>()->LocalRect();
    std::vector<engine::Vec3> corners;
    for (float x : {rect.min.x, rect.max.x})
        for (float y : {rect.min.y, rect.max.y}) corners.push_back(node.TransformPoint({x, y, 0.0f}));
    return corners;
}

// For every board size up to 20 x 20, on a portrait phone and in landscape, the camera
// shows the bus at the door with its flag and reserved-seat badge, the signs, the waiting
// row with the lock plates at its ends and the whole board: the bus line and the row under
// the top bars (the lives row included), the board over the bottom bar and under the
// waiting row, everything inside the screen's width and in front of the sky. The buses
// waiting to come in or driving off are out of sight, up to a 21:9 window.
TEST(GameplayScene, EveryBoardSizeShowsWholeBetweenTheTopAndBottomBars) {
    std::vector<std::pair<int, int>> boards;  // columns, rows
    // Eighteen square boards from 3 to 20, then one very wide and one very tall board, since width
    // and depth strain the camera in different ways.
    for (int n = 3; n <= 20; ++n) boards.emplace_back(n, n);
    boards.emplace_back(20, 4);
    boards.emplace_back(4, 20);
    for (const auto& [columns, rows] : boards) {
        sim_test::TempFolder folder;
        kerbside_sim::SimOptions options;
        options.level = 2;  // the end slots locked, so their plates show
        // The matrix has one inner vector per row, so the 20 x 4 board is four rows of twenty
        // zeros.
        options.levelFile = folder.Write(
            "level.json", sim_test::LevelJson(std::vector<std::vector<int>>(rows, std::vector<int>(columns, 0)), {0}));
        SimWorld world(options);
        world.Script("until interactive\n");
        for (const engine::Vec2& screen :
             {engine::Vec2{540.0f, 960.0f}, engine::Vec2{1920.0f, 1080.0f}, engine::Vec2{2520.0f, 1080.0f}}) {
            SCOPED_TRACE(::testing::Message() << columns << " x " << rows << ", " << screen.x << "x" << screen.y);
            engine::Scene& scene = world.sim->scene();
            scene.SetScreenSize(screen);
            // Lets frames run after the resize, so that the camera and the interface have adapted
            // before anything is measured. The same world is reused for the three screen shapes.
            world.Script("wait 0.1\n");
            const auto& game = world.sim->game();
            // Screen y grows upwards, so the lower edge of an element is its min.y. Starting from
            // the screen's height, the minimum finds the lowest edge of the top bars: 900 and 860
            // give 860.
            float topBar = screen.y;
            for (const char* name : {"CoinCounter", "LevelLabel", "SettingsButton", "ShopButton", "LivesCounter",
                                     "RestartButton"})
                topBar = std::min(topBar, ScreenRectOf(scene, name).min.y);
            const float bottomBar = ScreenRectOf(scene, "UndoButton").max.y;
            const auto at = [&](const engine::Vec3& p) { return game.mainCamera->WorldToScreenPoint(p); };
            // The depth test matters: a point behind the camera can still project to x and y
            // values within the screen.
            const auto onScreen = [&](const engine::Vec3& p) {
                const engine::Vec3 point = at(p);
                return point.z > 0.0f && point.x >= 0.0f && point.x <= screen.x && point.y >= 0.0f &&
                       point.y <= screen.y;
            };

            // Gathers the world-space points that have to stay under the top bars and inside the
            // width; the checks follow further down in one loop.
            std::vector<engine::Vec3> top;
            ASSERT_NE(game.busesManager->BusInGame(), nullptr);
            const engine::Node& bus = game.busesManager->BusInGame()->node();
            for (const engine::Node* part : {bus.FindChild("body"), bus.FindChild("flag"),
                                             scene.Find("Sign_Left")->FindChild("face"),
                                             scene.Find("Sign_Right")->FindChild("face")})
                for (const engine::Vec3& corner : BoxCorners(*part)) top.push_back(corner);
            for (const engine::Vec3& corner :
                 RectCorners(*bus.FindChild("reservedSlotsHolder")->FindChild("reservedSlotsText")))
                top.push_back(corner);
            // Tracks the lowest screen y of the waiting pads, starting from the top of the screen.
            // The board's far edge is later held below it.
            float rowBottom = screen.y;
            for (const auto& slot : game.slotsManager->slots) {
                for (const engine::Vec3& corner : BoxCorners(*slot->node().FindChild("pad"))) {
                    top.push_back(corner);
                    rowBottom = std::min(rowBottom, at(corner).y);
                }
                if (!slot->holderLocked->activeInHierarchy()) continue;
                for (const engine::Vec3& corner : RectCorners(*slot->holderLocked)) top.push_back(corner);
                // At the row's ends the plate reaches outwards, where it was put.
                const float outwards = slot->holderLocked->position().x - slot->node().position().x;
                // The sign of the slot's x tells its side of the road. A left slot at -3 with its
                // plate at -3.4 gives -0.4, which is negated to 0.4 and passes.
                EXPECT_GT(slot->node().position().x > 0.0f ? outwards : -outwards, 0.0f) << slot->ID;
            }
            // The plate checks above are skipped for unlocked slots, so this count makes sure that
            // two plates were really measured.
            EXPECT_EQ(std::count_if(game.slotsManager->slots.begin(), game.slotsManager->slots.end(),
                                    [](const auto& slot) { return slot->holderLocked->activeInHierarchy(); }),
                      2);
            // The sky stands behind the whole street, hiding none of it.
            const engine::Node* sky = scene.Find("Sky");
            ASSERT_NE(sky, nullptr);
            // The near face of the sky box: its centre less half its depth. Smaller z is nearer to
            // the camera, so the street has to stay below this value.
            const float skyFront = sky->position().z - sky->localScale().z * 0.5f;
            // ... and reaches past both sides and the top of the screen.
            // (A top above the camera, which looks down, reaches past the top of the view.)
            const engine::Vec3 skyTop = at({sky->position().x, sky->position().y + sky->localScale().y * 0.5f, skyFront});
            EXPECT_TRUE(skyTop.z <= 0.0f || skyTop.y > screen.y) << skyTop.y;
            const float skyHalfWidth = sky->localScale().x * 0.5f;
            // Perspective makes the sky's edges project differently at different heights, so both
            // sides are checked at height 0 and at the height of the sky's centre.
            for (float y : {0.0f, sky->position().y}) {
                EXPECT_LT(at({sky->position().x - skyHalfWidth, y, skyFront}).x, 0.0f);
                EXPECT_GT(at({sky->position().x + skyHalfWidth, y, skyFront}).x, screen.x);
            }
            for (const engine::Vec3& p : top) {
                EXPECT_LT(p.z, skyFront);
                EXPECT_GT(at(p).z, 0.0f);
                EXPECT_GE(at(p).x, 0.0f);
                EXPECT_LE(at(p).x, screen.x);
                EXPECT_LE(at(p).y, topBar);
            }

            const float half = Level::DISTANCE_BETWEEN_SLOTS * 0.5f;
            // Grid rows count from 1, so y = rows is the last row, the one nearest to the bottom
            // bar.
            const engine::Vec3 frontLeft = game.level->GetSlotByGridIndex({0, rows})->GetWorldPosition();
            const engine::Vec3 frontRight = game.level->GetSlotByGridIndex({columns - 1, rows})->GetWorldPosition();
            for (const engine::Vec3& cell : {frontLeft, frontRight}) {
                for (float dx : {-half, half}) {
                    // Goes from the cell's centre to its near corners, because a centre above the
                    // bar could still leave half a cell hidden behind it.
                    const engine::Vec3 p = at(cell + engine::Vec3(dx, 0.0f, -half));
                    EXPECT_GE(p.x, 0.0f);
                    EXPECT_LE(p.x, screen.x);
                    EXPECT_GE(p.y, bottomBar);
                }
            }
            // Takes the far edge of each exit cell, half a cell beyond its centre, since that edge
            // is the one that comes closest to the waiting row.
            for (const auto& exit : game.level->SlotsExit())
                EXPECT_LT(at(exit->GetWorldPosition() + engine::Vec3(0.0f, 0.0f, half)).y, rowBottom);

            constexpr float kBusHalfLength = 1.6f;
            for (const char* point : {"BusInstantiatePoint", "BusExitPoint"}) {
                const engine::Vec3 p = scene.Find(point)->position();
                // Shifts from the bus's centre to the end that faces the screen: a point at x 12
                // is tested at 10.4. That end would come into sight first, and it is tested at
                // height 0 and at 1.2.
                const float towardsMiddle = p.x > 0.0f ? -kBusHalfLength : kBusHalfLength;
                EXPECT_FALSE(onScreen(p + engine::Vec3(towardsMiddle, 0.0f, 0.0f))) << point;
                EXPECT_FALSE(onScreen(p + engine::Vec3(towardsMiddle, 1.2f, 0.0f))) << point;
            }
        }
    }
}

// Slots 0 and 6 start locked on a fresh store: their overlay lies on their pad, faces the
// camera above and names the unlock level.
TEST(GameplayScene, TheLockedWaitingSlotsShowTheirOverlayOnTheirPads) {
    SimWorld world;
    world.Script("until interactive\n");
    const auto& game = world.sim->game();
    for (int id : {0, 6}) {
        SCOPED_TRACE(id);
        const SlotWaiting& slot = *game.slotsManager->slots[static_cast<std::size_t>(id)];
        ASSERT_FALSE(slot.Unlocked());
        const engine::Node& overlay = *slot.holderLocked;
        EXPECT_TRUE(overlay.activeInHierarchy());
        EXPECT_EQ(slot.txtPrice->Text(), "Level 100");
        const engine::Vec3 pad = slot.node().FindChild("pad")->position();
        // The ends of the row lean their overlay outwards, as far as the screen's edge lets
        // them: the whole plate stays in sight.
        EXPECT_NEAR(overlay.position().x, pad.x, 1.0f);
        const engine::Rect plate = overlay.GetComponent<engine::UIRect>()->LocalRect();
        // Checks the left and right ends of the plate and not just its centre, as a centre inside
        // the screen says nothing about a cut-off edge.
        for (float x : {plate.min.x, plate.max.x}) {
            const float end = game.mainCamera->WorldToScreenPoint(overlay.TransformPoint({x, 0.0f, 0.0f})).x;
            EXPECT_GE(end, 0.0f);
            EXPECT_LE(end, world.sim->scene().ScreenSize().x);
        }
        EXPECT_NEAR(overlay.position().z, pad.z, 0.3f);
        EXPECT_GT(overlay.position().y, pad.y);
        // The overlay's face (its -z) looks at the camera over the board, and its up (+y)
        // leans towards the road.
        const engine::Quat rotation = overlay.rotation();
        const engine::Vec3 towardsCamera = glm::normalize(game.mainCamera->node().position() - overlay.position());
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them; above 0.9 means that the face is turned less than about 26 degrees from the
        // camera.
        EXPECT_GT(glm::dot(rotation * engine::Vec3(0, 0, -1), towardsCamera), 0.9f);
        // An overlay lying flat with its top towards the road would give 1 here and one standing
        // upright 0, so the bound asks for a clear lean and also rejects a plate that is upside
        // down.
        EXPECT_GT((rotation * engine::Vec3(0, 1, 0)).z, 0.3f);
        const engine::Vec3 screen = game.mainCamera->WorldToScreenPoint(overlay.position());
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, world.sim->scene().ScreenSize().x);
    }
}

// Shared edges count as inside, and the slack absorbs rounding in the layout: against an outer
// edge at 0, an inner edge at -0.005 passes and one at -0.02 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Every picture of the top bar and the opened settings panel lies on the screen, and each
// face of a button lies on its button, in both states of the switches.
TEST(GameplayScene, TheHUDAndTheOpenedSettingsPanelLieOnTheScreenWithTheirFacesOnTheirButtons) {
    kerbside_sim::SimOptions options;
    options.level = 2;
    SimWorld world(options);
    engine::Scene& scene = world.sim->scene();
    const engine::Rect screen{{0.0f, 0.0f}, scene.ScreenSize()};
    const auto check = [&] {
        std::vector<const engine::Node*> nodes{scene.Find("HUDCanvas")};
        // Walks the tree breadth first, with the list growing while it is read. The loop goes by
        // index because push_back may move the storage and break iterators. An inactive child is
        // not added, so its whole branch is left out.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const auto& child : nodes[i]->children())
                if (child->activeSelf()) nodes.push_back(child.get());
            const auto* rect = nodes[i]->GetComponent<engine::UIRect>();
            if (!rect || !nodes[i]->GetComponent<engine::Image>()) continue;
            EXPECT_TRUE(Inside(rect->ScreenRect(), screen)) << nodes[i]->name();
            // Starts the search at the parent, so a button's own picture is not compared with
            // itself while a face below it is held to that button.
            const engine::Button* button = nodes[i]->parent()->GetComponentInParent<engine::Button>();
            if (button) {
                EXPECT_TRUE(Inside(rect->ScreenRect(), button->node().GetComponent<engine::UIRect>()->ScreenRect()))
                    << nodes[i]->name() << " on " << button->node().name();
            }
        }
    };
    world.Script("until interactive\n");
    check();
    world.Script("click SettingsButton\n");
    // Pins the state of the switches before measuring. The first pass sees music on and haptics
    // off, the second the reverse, so both faces of each switch are covered.
    ASSERT_TRUE(scene.Find("MusicOn") && scene.Find("HapticsOff"));
    check();
    world.Script("click MusicButton\nclick HapticsButton\n");
    ASSERT_TRUE(scene.Find("MusicOff") && scene.Find("HapticsOn"));
    check();
}

// Each popup's title and button lie on its card, and the card on the screen.
TEST(GameplayScene, ThePopupsTitlesAndButtonsLieOnTheirCards) {
    SimWorld world;
    engine::Scene& scene = world.sim->scene();
    const engine::Rect screen{{0.0f, 0.0f}, scene.ScreenSize()};
    for (const auto& [popupName, buttonName] : {std::pair{"LevelCompletedPopup", "BaseRewardButton"},
                                                 std::pair{"LevelFailedPopup", "FailedContinueButton"}}) {
        SCOPED_TRACE(popupName);
        // The popups are measured without being opened; the second argument lets the search reach
        // inactive nodes.
        const engine::Node* popup = scene.Find(popupName, true);
        ASSERT_NE(popup, nullptr);
        // Searches below this popup only, because both popups use the names "Card" and "Title".
        const auto rectOf = [popup](const std::string& name) {
            const engine::Node* node = popup->FindChild(name);
            EXPECT_NE(node, nullptr) << name;
            return node ? node->GetComponent<engine::UIRect>()->ScreenRect() : engine::Rect{};
        };
        const engine::Rect card = rectOf("Card");
        EXPECT_TRUE(Inside(card, screen));
        EXPECT_TRUE(Inside(rectOf(buttonName), card));
        const engine::Vec2 title = rectOf("Title").Center();
        EXPECT_TRUE(card.Contains(title));
        // Screen y grows upwards, so this puts the middle of the title above the button's top
        // edge.
        EXPECT_GT(title.y, rectOf(buttonName).max.y);
    }
}

}  // namespace
