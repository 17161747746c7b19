#pragma once
// The pause menu over the game: while it is open the game's clocks stand still (walking
// passengers, driving buses, every tween, delayed call and routine wait), and the game
// behind takes no input. It offers resume, restart level, settings and quit;
// quitting asks for nothing, since progress is saved at every change.
//
//   "PauseCanvas"            over every other canvas
//     "PauseMenu"            dims the screen; a card with the title and four buttons:
//       "ResumeButton", "RestartLevelButton", "PauseSettingsButton", "QuitButton"
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/lives/lives_mediator.hpp"
#include "library/services/settings_view.hpp"

namespace scene_content {

class PauseMenu final : public engine::Component {
public:
    engine::Ref<engine::Node> menu;
    std::vector<engine::Ref<engine::Button>> buttons;  // in the card's order, top first
    // Restarts the level by the lives' rule: a fresh attempt, which costs a life once a
    // passenger has moved.
    engine::Ref<Game::Scripts::LifeSystem::LivesMediator> lives;
    engine::Ref<Tallowin::Library::Sound::SettingsView> settings;

    // The player asked to leave the game; the front end closes it.
    engine::Event<> OnQuitRequested;

    bool IsOpen() const { return menu && menu->activeSelf(); }
    void Open();
    void Close();
    void Toggle() { IsOpen() ? Close() : Open(); }
    // The keyboard's choice in the menu: moves the highlight, and presses the highlighted button.
    void MoveChoice(int step);
    void PressChoice();

    void RestartLevel();
    void HandleResumeTapped() { CloseAfterThisFrame(); }
    void HandleRestartTapped();
    void HandleSettingsTapped();
    void HandleQuitTapped() { OnQuitRequested.Raise(); }

    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    // A press that closes the menu must not also reach the board behind it in its frame.
    void CloseAfterThisFrame();
    void ShowChoice();
    int choice_ = 0;
    std::optional<long> closeAfterFrame_;
};

PauseMenu& BuildPauseMenu(engine::Scene& scene);

}  // namespace scene_content
