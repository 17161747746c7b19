/*
 * Plays the board from key presses by driving the same buttons and pointer that a tap uses. Once a
 * frame Update sorts the keys: the pause menu gets them first, then restart and undo, then the
 * cursor, then the press. The cursor is a cell index, x_ and y_, which CellPosition turns into a
 * world position both for drawing the outline and for aiming the press. AddPauseAndKeyboard builds
 * the nodes and copies its references out of the GameplayScene, so it must run after those fields
 * are filled and the named buttons exist.
 */
#include "app/scene/keyboard_play.hpp"

#include <algorithm>

#include "app/scene/gameplay_scene.hpp"
#include "board/slot.hpp"
#include "library/services/settings_mediator.hpp"
#include "engine/input.hpp"
#include "engine/look.hpp"
#include "engine/scene.hpp"

namespace scene_content {

namespace {

const engine::Material kCursorMaterial{"keyboardCursor", {1.0f, 0.85f, 0.1f, 1.0f}};
constexpr float kOutline = 1.3f;    // a little wider than a cell
constexpr float kBar = 0.1f;
constexpr float kCursorHeight = 0.08f;

}  // namespace

void KeyboardPlay::Update(float /*deltaTime*/) {
    const engine::Input& input = scene().input();
    const bool press = input.GetKeyDown(engine::Key::Enter) || input.GetKeyDown(engine::Key::Space);
    // Escape ends the frame here, so the key that opens or closes the menu cannot also let another
    // key act on the menu or the board.
    if (input.GetKeyDown(engine::Key::Escape) && pauseMenu) {
        pauseMenu->Toggle();
        return;
    }
    // An open menu takes the whole frame: R, Z and the board cursor stay idle until it closes.
    if (pauseMenu && pauseMenu->IsOpen()) {
        if (input.GetKeyDown(engine::Key::Up)) pauseMenu->MoveChoice(-1);
        if (input.GetKeyDown(engine::Key::Down)) pauseMenu->MoveChoice(1);
        if (press) pauseMenu->PressChoice();
        return;
    }
    if (input.GetKeyDown(engine::Key::R) && pauseMenu) pauseMenu->RestartLevel();
    if (input.GetKeyDown(engine::Key::Z) && undoButton && undoButton->node().activeInHierarchy()) undoButton->Click();
    if (input.GetKeyDown(engine::Key::Left)) MoveCursor(-1, 0);
    if (input.GetKeyDown(engine::Key::Right)) MoveCursor(1, 0);
    if (input.GetKeyDown(engine::Key::Up)) MoveCursor(0, -1);
    if (input.GetKeyDown(engine::Key::Down)) MoveCursor(0, 1);
    if (press) Press();
    if (cursor && cursor->activeSelf()) ShowCursor();  // the board may have been rebuilt
}

void KeyboardPlay::MoveCursor(int dx, int dy) {
    if (cursor && !cursor->activeSelf()) {
        cursor->SetActive(true);  // the first arrow shows the cursor where it was
    } else {
        // The new index may lie off the board for a moment; ShowCursor pulls it back. On a board 5
        // wide, Right from column 4 gives 5, which is clamped to 4.
        x_ += dx;
        y_ += dy;
    }
    ShowCursor();
}

void KeyboardPlay::Press() {
    // Popup buttons come before the board, and the first that is active and takes input uses up
    // the key, so closing a popup does not also tap the cell behind it.
    for (const engine::Ref<engine::Button>& button : popupButtons) {
        if (button && button->node().activeInHierarchy() && button->AcceptsInput()) {
            button->Click();
            return;
        }
    }
    if (!cursor || !cursor->activeSelf() || !camera) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(CellPosition(x_, y_));
    // A depth of zero or less means the cell is not in front of the camera, so there is no screen
    // point to press.
    if (screen.z <= 0.0f) return;
    engine::Input& input = scene().input();
    input.SetPointer({screen.x, screen.y}, true);
    input.SetPointerHeld(false);  // pressed and let go before the next frame
}

engine::Vec3 KeyboardPlay::CellPosition(int x, int y) const {
    if (!level) return engine::Vec3(0.0f);
    // Slots are indexed one row further on than the level file: file cell (2, 0) is looked up as
    // (2, 1). Where no slot is found, the position is worked out from the grid's parent.
    if (const Slot* slot = level->GetSlotByGridIndex({x, y + 1})) return slot->GetWorldPosition();
    if (const engine::Node* grid = level->GridParent()) return grid->position() + Level::CellLocalPosition(x, y);
    return engine::Vec3(0.0f);
}

void KeyboardPlay::ShowCursor() {
    const auto& record = host ? host->CurrentRecord() : Game::Scripts::Gameplay::LevelHost::LevelConfig{};
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow: a
    // width of 0 gives the range 0 to 0, a width of 5 gives 0 to 4.
    x_ = std::clamp(x_, 0, std::max(0, record.gridX - 1));
    y_ = std::clamp(y_, 0, std::max(0, record.gridY - 1));
    if (cursor) cursor->SetPosition(CellPosition(x_, y_) + engine::Vec3(0.0f, kCursorHeight, 0.0f));
}

void AddPauseAndKeyboard(engine::Scene& scene, GameplayScene& game) {
    PauseMenu& pause = BuildPauseMenu(scene);
    pause.lives = game.livesMediator;
    if (game.settings) pause.settings = game.settings->node().GetComponent<Tallowin::Library::Sound::SettingsView>();

    engine::Node& root = scene.CreateNode("KeyboardPlay");
    auto& keyboard = root.AddComponent<KeyboardPlay>();
    engine::Node& cursor = scene.CreateNode("KeyboardCursor", &root);
    // Distance from the centre to the middle of each bar: (1.3 - 0.1) / 2 = 0.6, so the outer
    // edges lie at 0.65, half the outline's width.
    const float offset = (kOutline - kBar) * 0.5f;
    const struct {
        engine::Vec3 position;
        engine::Vec3 scale;
    } bars[] = {
        {{0.0f, 0.0f, -offset}, {kOutline, kBar, kBar}},
        {{0.0f, 0.0f, offset}, {kOutline, kBar, kBar}},
        {{-offset, 0.0f, 0.0f}, {kBar, kBar, kOutline}},
        {{offset, 0.0f, 0.0f}, {kBar, kBar, kOutline}},
    };
    for (const auto& bar : bars) {
        engine::Node& node = scene.CreateNode("bar", &cursor);
        node.SetLocalPosition(bar.position);
        node.SetLocalScale(bar.scale);
        node.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube, std::vector<engine::Material>{kCursorMaterial});
    }
    cursor.SetActive(false);
    keyboard.cursor = &cursor;
    keyboard.pauseMenu = &pause;
    keyboard.host = game.host;
    keyboard.level = game.level;
    keyboard.camera = game.mainCamera;
    const auto buttonNamed = [&scene](const char* name) -> engine::Button* {
        engine::Node* node = scene.Find(name, true);
        return node ? node->GetComponent<engine::Button>() : nullptr;
    };
    keyboard.undoButton = buttonNamed("UndoButton");
    // Press tries these in list order, and a name without a button is left out.
    for (const char* name : {"BaseRewardButton", "FailedContinueButton"})
        if (engine::Button* button = buttonNamed(name)) keyboard.popupButtons.emplace_back(button);
    game.pauseMenu = &pause;
    game.keyboard = &keyboard;
}

}  // namespace scene_content
