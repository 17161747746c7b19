#pragma once
// The game from the keyboard alone. Each frame it reads the keys the front end passed on:
//   Escape        opens or closes the pause menu (in it: Up/Down choose, Enter/Space press)
//   R             restarts the level (as the pause menu does)
//   Z             presses the undo control, as a click on it would
//   arrow keys    move a visible cursor over the board's cells
//   Enter, Space  press the button of a popup that waits for one, else tap the cell under
//                 the cursor: a press at the point where that cell's passenger is drawn,
//                 so it is exactly a tap of the finger there
#include <vector>

#include "app/scene/pause_menu.hpp"
#include "board/level.hpp"
#include "game/host/level_host.hpp"
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace scene_content {

class KeyboardPlay final : public engine::Component {
public:
    engine::Ref<PauseMenu> pauseMenu;
    engine::Ref<Game::Scripts::Gameplay::LevelHost> host;
    engine::Ref<Level> level;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Node> cursor;  // hidden until an arrow key is pressed
    // Buttons that end a popup, pressed by Enter or Space while they take input.
    std::vector<engine::Ref<engine::Button>> popupButtons;

    // The cell under the cursor: column and row of the level file.
    int CursorX() const { return x_; }
    int CursorY() const { return y_; }

    void Update(float deltaTime) override;

private:
    void MoveCursor(int dx, int dy);
    void Press();
    engine::Vec3 CellPosition(int x, int y) const;
    void ShowCursor();

    int x_ = 0;
    int y_ = 0;
};

struct GameplayScene;

// The pause menu, the cursor (a bright outline around a cell) and the keyboard's component,
// wired to the scene's coordinator, board, undo control, settings and popups.
void AddPauseAndKeyboard(engine::Scene& scene, GameplayScene& game);

}  // namespace scene_content
