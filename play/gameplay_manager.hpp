#pragma once
// The coordinator of the gameplay scene: it starts the progression, has the board of the
// current level built, turns each tap on a passenger into a walk to the exit row, decides
// where the passenger goes there (a seat in the bus at the door, or a waiting slot), moves
// the bus line on when a bus is full, and declares the level won or lost. Which level is
// built, and what a win or a loss leads to, is the level flow's (ILevelFlow). Its timing
// is delayed calls in real time.
#include <functional>
#include <vector>

#include "board/grid_object.hpp"
#include "board/level.hpp"
#include "board/player_input_detector.hpp"
#include "board/slot.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "library/services/wallet_api.hpp"
#include "play/bus.hpp"
#include "play/buses_manager.hpp"
#include "play/character.hpp"
#include "play/level_fail_reason.hpp"
#include "play/level_flow.hpp"
#include "play/slot_waiting.hpp"
#include "play/slots_manager.hpp"
#include "play/undo_manager.hpp"

class GameplayManager final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<engine::Node> tutorialController;  // the tutorial overlay, switched on for level 1
    engine::Ref<BusesManager> busesManager;
    engine::Ref<SlotsManager> slotsManager;
    engine::Ref<Level> level;
    engine::Ref<Game::Scripts::Gameplay::PlayerInputDetector> playerInputDetector;
    engine::Ref<UndoManager> undoManager;  // optional: records the passengers sent to waiting slots
    Tallowin::Library::DI::ServiceRef<ILevelFlow> levelFlow;  // required
    // Every level start passes through it: it builds the level now, or later (the lives
    // hold a level back while the player has none). Empty: levels build at once.
    std::function<void(std::function<void()> build)> levelStartGate;

    // Raised once for every tap that starts a walk.
    engine::Event<> OnCharMoved;
    // What the flow decided, for tools and front ends that show or report it.
    engine::Event<Character&, Bus&> OnPassengerSeated;          // a seat was assigned
    engine::Event<Character&, SlotWaiting&> OnPassengerParked;  // a waiting slot was assigned
    engine::Event<> OnLevelWon;
    engine::Event<> OnLevelLost;

    // Instance id of the passenger most recently assigned a bus seat.
    int lastBusCharID = 0;

    void Start() override;

    void StartLevel();
    void HandleSlotTapped(Slot& slot);
    void CharacterExitGrid(Character* character);
    void CheckBuses(int charID);
    void CheckSlots();
    void CheckWin();
    void HandleLevelWin();
    void HandleLevelLose(Game::Scripts::Gameplay::GameElements::LevelFailReason reason =
                             Game::Scripts::Gameplay::GameElements::LevelFailReason::snake_trapped);
    // The level that was declared lost goes on (extra moves or time were granted). What
    // happened on the board meanwhile counts now: an empty board wins, a full row of
    // waiting slots loses; otherwise input opens.
    void ResumeLevel();
    void RetryLevel() { ResetLevel(); }
    void StartNextOrRetryScene() { ResetLevel(); }
    void ResetLevel();

    static std::vector<engine::Vec3> ConvertListGridObjectsToPositions(const std::vector<IGridObject*>& gridObjects);

    bool LevelFinished() const { return levelFinished; }
    bool IsLevelReseting() const { return isLevelReseting; }

private:
    using LevelAPI = Tallowin::Library::LevelBasedGameplay::ILevelBasedGameplayAPI;

    // Colour, fullness and the reserved-seat rule, against the bus at the door.
    static bool CanBoard(const Character& character, const Bus* bus);
    void SeatCharacter(Character& character, Bus& bus, bool softHapticOnSitting);
    void SetInteractable(bool interactable);
    void BuildLevel();
    // Tells the undo of a walker that the exit sent to a waiting slot.
    void RecordParking(Character* walker, Slot* cell, std::vector<engine::Vec3> route);
    int StoredLevel() const;

    Tallowin::Library::DI::ServiceRef<LevelAPI> _gameplayAPI;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Sound::ISoundAPI> soundAPI;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI> walletAPI;

    bool levelFinished = false;
    bool isLevelReseting = false;
    // Counts board builds; a pending step of a bus change belongs to the build it was made
    // in and does nothing once the board has been rebuilt.
    int levelBuild_ = 0;
};
