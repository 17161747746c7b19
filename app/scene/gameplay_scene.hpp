#pragma once
// The gameplay scene, built on the engine alone. The desktop game, the simulator and the
// end-to-end tests all build it with BuildGameplayScene, so what is tested is what is
// played. Nothing starts while it is built: the scene's first Tick starts every component,
// and the coordinator then starts the stored level.
//
// The services are created, and so registered, before anything else that looks them up:
// storage, wallet, sound, tracking, progression service, progression storage, colour
// picker. Roots of the scene:
//   "ProgressionCanvas"   level label, completed and failed popups, coin flight, "Confetti"
//   "Services"            the services, the rewarded-video service, the completion flow
//   "Main Camera"         placed for each board by the camera presets
//   "BusLine"             the bus line, its scene points and the two signs
//   "Board"               floor, grid holders, path finding, the level, the tap detector
//   "WaitingSlots"        seven waiting slots, ID 0 to 6
//   "HUDCanvas"           coin counter, settings panel, undo button, "MovesLabel", shop
//                         button, lives counter, restart button
//   "ShopCanvas"          the cosmetics shop (shop_ui.hpp), and "Sky" behind the bus road
//   "InternalClock", "LivesCanvas", "Lives"   the lives (app/scene/lives_ui.hpp)
//   "EventSystem"         the interface's input dispatcher
//   "TutorialController"  the first level's finger tutorial (when level 1 has passengers)
//   "GameplayManager"     the coordinator, wired to all of the above, and the host of the
//                         level being played (LevelHost, its level flow)
//   "BossCanvas"          the boss popups, mediator and controller (boss_ui.hpp)
//   "ChallengesCanvas", "Challenges"  the challenge list and popups, and their mediator
//                         (app/scene/challenges_ui.hpp); "ChallengesButton" is on the HUD
// Buttons, found by name: "BaseRewardButton", "FailedContinueButton", "UndoButton",
// "SettingsButton", "MusicButton", "HapticsButton", "LanguageButton", "ShopButton",
// "LivesCounter", "RestartButton", "AddMoreButton", "RewardedLifeButton",
// "MoreLivesCloseButton".
#include <filesystem>
#include <optional>
#include <string>

#include "board/level.hpp"
#include "board/player_input_detector.hpp"
#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"
#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "game/lives/life_controller.hpp"
#include "game/lives/lives_mediator.hpp"
#include "game/lives/more_lives_popup.hpp"
#include "game/shop/shop_controller.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/progression/level_completed_popup_view.hpp"
#include "library/progression/level_failed_popup_view.hpp"
#include "library/services/settings_mediator.hpp"
#include "library/services/wallet_api.hpp"
#include "play/buses_manager.hpp"
#include "play/gameplay_manager.hpp"
#include "play/slots_manager.hpp"
#include "play/tutorial_controller.hpp"
#include "play/undo_manager.hpp"

namespace scene_content {

class PauseMenu;
class KeyboardPlay;

struct GameplaySceneOptions {
    // Every level plays this file in place of the one the progression picks, and the
    // tutorial points at its passengers.
    std::optional<std::filesystem::path> levelFile;
    // The system's language ("en", "zh"), shown until the player picks one in the settings.
    std::string systemLanguage = engine::Strings::kEnglish;
};

struct GameplayScene {
    engine::Ref<GameplayManager> gameplayManager;
    engine::Ref<Level> level;
    engine::Ref<BusesManager> busesManager;
    engine::Ref<SlotsManager> slotsManager;
    engine::Ref<Game::Scripts::Gameplay::PlayerInputDetector> playerInputDetector;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI> progression;
    engine::Ref<Tallowin::Library::Wallet::WalletAPI> wallet;
    engine::Ref<Tallowin::Library::LevelBasedGameplay::View::LevelCompletedPopupView> completedPopup;
    engine::Ref<Tallowin::Library::LevelBasedGameplay::View::LevelFailedPopupView> failedPopup;
    engine::Ref<UndoManager> undo;
    engine::Ref<Tallowin::Library::Sound::SettingsMediator> settings;
    engine::Ref<TutorialController> tutorial;  // null when the first level has no passenger to point at
    engine::Ref<Game::Scripts::Gameplay::LevelHost> host;
    engine::Ref<Game::Scripts::Shop::ShopController> shop;
    engine::Ref<Game::Scripts::Boss::BossMediator> boss;
    engine::Ref<PauseMenu> pauseMenu;
    engine::Ref<KeyboardPlay> keyboard;
    engine::Ref<Game::Scripts::LifeSystem::LifeController> lives;
    engine::Ref<Game::Scripts::LifeSystem::MoreLivesPopup> moreLivesPopup;
    engine::Ref<Game::Scripts::LifeSystem::LivesMediator> livesMediator;
};

// Builds the whole scene into an empty `scene`. Its platform must have a store, an audio
// output, an analytics sink and packaged resources (std::invalid_argument otherwise); the
// lives' timers read its wall clock, or the system's UTC clock when it has none;
// remote configuration and haptics may be absent. The remote source and the haptics
// device become the process-wide ones of the remote-configuration and haptics services.
GameplayScene BuildGameplayScene(engine::Scene& scene, const GameplaySceneOptions& options = {});

}  // namespace scene_content
