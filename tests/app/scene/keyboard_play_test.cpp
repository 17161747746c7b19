#include "app/scene/keyboard_play.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/pause_menu.hpp"
#include "app/sim_world.hpp"
#include "engine/input.hpp"
#include "board/slot.hpp"
#include "game/lives/life_controller.hpp"
#include "play/character.hpp"

namespace {

using engine::Key;
using sim_test::SimWorld;

class KeyboardWorld : public SimWorld {
public:
    explicit KeyboardWorld(kerbside_sim::SimOptions options = {}) : SimWorld(options) {
        Script("until interactive\n");
    }
    // Presses the keys, one a frame, then lets `seconds` pass.
    void Keys(const std::vector<Key>& keys, double seconds = 0.05) {
        for (Key key : keys) {
            sim->scene().input().PressKey(key);
            Script("wait 0.02\n");
        }
        Script("wait " + std::to_string(seconds) + "\n");
    }
    const scene_content::GameplayScene& game() { return sim->game(); }
    std::size_t PassengersOnBoard() { return game().level->Characters().size(); }
    int Reported(const std::string& name) const {
        int count = 0;
        for (const auto& event : Named("analytics")) count += event["name"] == name ? 1 : 0;
        return count;
    }
};

kerbside_sim::SimOptions AtLevel(int level) {
    kerbside_sim::SimOptions options;
    options.level = level;
    return options;
}

// Moves the cursor from the first cell to column x, row y and taps there.
std::vector<Key> TapAt(int x, int y) {
    std::vector<Key> keys{Key::Left, Key::Left, Key::Left, Key::Left, Key::Up, Key::Up, Key::Up, Key::Up};
    keys.insert(keys.end(), static_cast<std::size_t>(x), Key::Right);
    keys.insert(keys.end(), static_cast<std::size_t>(y), Key::Down);
    keys.push_back(Key::Enter);
    return keys;
}

TEST(KeyboardPlay, TheFirstLevelIsWonWithTheKeyboardAlone) {
    KeyboardWorld world;  // a fresh store: level 1 and its tutorial
    world.Keys({Key::Down});  // the first arrow shows the cursor on the first cell
    ASSERT_TRUE(world.game().keyboard->cursor->activeSelf());
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})
        world.Keys(TapAt(x, y), 2.5);
    world.Script("until win 10\nwait 2\n");
    ASSERT_EQ(world.Named("win").size(), 1u);
    world.Keys({Key::Space}, 3.0);  // the reward button of the completed popup
    EXPECT_EQ(world.sim->store().GetInt("LEVEL", 1), 2);
}

TEST(KeyboardPlay, ThePauseMenuStopsGameTimeUntilEscapeAgain) {
    KeyboardWorld world(AtLevel(2));
    const Slot* cell = world.game().level->GetSlotByGridIndex({0, 1});
    ASSERT_TRUE(cell && cell->CharacterInTop());
    const engine::Ref<Character> walker(cell->CharacterInTop());
    const engine::Vec3 start = walker->node().position();
    world.Keys(TapAt(0, 0), 0.1);  // it starts walking
    ASSERT_NE(walker->node().position(), start);

    world.Keys({Key::Escape});
    ASSERT_TRUE(world.game().pauseMenu->IsOpen());
    engine::Vec3 stood = walker->node().position();
    const double gameTime = world.sim->scene().clock().time();
    world.Script("wait 1\n");
    EXPECT_EQ(walker->node().position(), stood);
    EXPECT_EQ(world.sim->scene().clock().time(), gameTime);
    world.Keys({Key::R, Key::Z});  // the game's keys do nothing while paused
    EXPECT_EQ(world.Reported("level_failed"), 0);
    world.Keys({Key::Escape}, 0.1);
    EXPECT_FALSE(world.game().pauseMenu->IsOpen());
    EXPECT_NE(walker->node().position(), stood);

    // A press on a cell while paused lands on the menu (its Resume button lies over the
    // board here), and only the menu takes it.
    world.Keys({Key::Escape});
    stood = walker->node().position();
    world.Script("tap 1 0\nwait 0.1\n");
    EXPECT_EQ(world.Named("tap").back()["outcome"], "ignored");
    EXPECT_FALSE(world.game().pauseMenu->IsOpen());
    EXPECT_NE(walker->node().position(), stood);
}

TEST(KeyboardPlay, RestartRebuildsTheLevelFromTheKeyOrTheMenuAndQuitIsAsked) {
    KeyboardWorld world(AtLevel(2));
    const std::size_t full = world.PassengersOnBoard();
    world.Keys(TapAt(0, 0), 1.5);
    ASSERT_EQ(world.PassengersOnBoard(), full - 1);
    const int lives = world.game().lives->Lives();
    world.Keys({Key::R}, 1.5);
    EXPECT_EQ(world.PassengersOnBoard(), full);
    EXPECT_EQ(world.game().lives->Lives(), lives - 1) << "a passenger had moved: the restart costs a life";
    EXPECT_EQ(world.Reported("level_failed"), 1);
    EXPECT_EQ(world.sim->store().GetInt("LEVEL", 1), 2);

    world.Keys(TapAt(0, 0), 1.5);
    world.Keys({Key::Escape, Key::Down, Key::Enter}, 1.5);  // the menu's second entry
    EXPECT_FALSE(world.game().pauseMenu->IsOpen());
    EXPECT_EQ(world.PassengersOnBoard(), full);
    EXPECT_EQ(world.Reported("level_failed"), 2);

    bool quit = false;
    world.game().pauseMenu->OnQuitRequested.Subscribe([&quit] { quit = true; });
    world.Keys({Key::Escape, Key::Up, Key::Enter});
    EXPECT_TRUE(quit);
}

}  // namespace
