/*
 * Runs a level as a chain of callbacks and delayed calls. The end of a walk calls
 * CharacterExitGrid, which seats or parks the passenger. Sitting down calls CheckBuses, which may
 * start a bus change in two delayed steps: the line moves on, then CheckSlots boards waiting
 * passengers, who can fill the next bus and start the chain again. The board can be won, lost or
 * rebuilt between two steps, which is why levelFinished, isLevelReseting and levelBuild_ are
 * tested along the way.
 */
#include "play/gameplay_manager.hpp"

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/haptics_api.hpp"

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::DI::ServiceRef;
using HapticsAPI = TalloShared::Library::Haptics::HapticsAPI;

namespace {
constexpr const char* kProgressionConfigName = "PROGRESSION_v1.0";
constexpr float kOpeningDelay = 0.5f;        // input opens this long after a level starts
constexpr float kDepartureDelay = 0.3f;      // after the last seat's passenger sits down
constexpr float kBoardingDelay = 0.6f;       // after the bus line moved on
constexpr float kConfettiDelay = 0.5f;       // after the win is declared
constexpr float kWinFlowDelay = 1.5f;        // after the win is declared
constexpr float kLoseFlowDelay = 0.3f;       // after the loss is declared
constexpr float kRestartDelay = 0.1f;        // between tearing down and building again
}  // namespace

void GameplayManager::Start() {
    if (!levelFlow) {
        engine::Log::Error("GameplayManager has no level flow; no level is started");
        return;
    }
    engine::Ref<GameplayManager> self(this);
    playerInputDetector->OnTapped.Subscribe([self](Slot& slot) {
        if (self) self->HandleSlotTapped(slot);
    });

    _gameplayAPI = ServiceRef<LevelAPI>(&ServiceLocator::Get<LevelAPI>());
    _gameplayAPI->Initialize(kProgressionConfigName);
    soundAPI = ServiceRef<Tallowin::Library::Sound::ISoundAPI>(&ServiceLocator::Get<Tallowin::Library::Sound::ISoundAPI>());
    walletAPI = ServiceRef<Tallowin::Library::Wallet::IWalletAPI>(&ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>());

    // Comes last: without a gate the board is built within this call, with the tap listener and
    // the services already in place.
    StartLevel();
}

void GameplayManager::StartLevel() {
    if (!levelStartGate) {
        BuildLevel();
        return;
    }
    levelStartGate([self = engine::Ref<GameplayManager>(this)] {
        if (self) self->BuildLevel();
    });
}

void GameplayManager::BuildLevel() {
    ++levelBuild_;
    level->RenderLevel(levelFlow->BeginLevel());
    if (undoManager) undoManager->OnLevelStarted();

    if (levelFlow->IsProgressionLevel() && StoredLevel() == 1 && tutorialController)
        tutorialController->SetActive(true);

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kOpeningDelay, [self] { self->SetInteractable(true); }, &node());
}

void GameplayManager::HandleSlotTapped(Slot& slot) {
    // A level declared won or lost takes no move, also when a bus change reopened input.
    if (levelFinished) return;
    Character* character = slot.CharacterInTop();
    if (!character) return;

    if (!character->CanMove()) {
        character->RotateLeftAndRight();
        character->PlayAngryEmoji();
        HapticsAPI::PlayHeavy();
        return;
    }

    const std::vector<IGridObject*> path = level->FoundShortPath(slot);
    if (path.empty()) return;

    // Emptied at the start of the walk, not at its end, so the tunnel and movability checks at the
    // bottom of this method see a free cell while the passenger is still walking.
    slot.SetCharacterInTop(nullptr);
    std::vector<engine::Vec3> positions = ConvertListGridObjectsToPositions(path);
    // The points of the walk with the starting position in front, for the undo: a path of 3 cells
    // gives 4 points. Copied here because positions is moved into the walk below.
    std::vector<engine::Vec3> route{character->node().position()};
    route.insert(route.end(), positions.begin(), positions.end());
    engine::Ref<GameplayManager> self(this);
    // A passenger still walking back after an undo turns round where it is.
    scene().StopRoutines(character->node());
    scene().StartRoutine(character->node(),
                         character->MoveAlongPath(std::move(positions), [self, cell = engine::Ref<Slot>(&slot),
                                                                         route = std::move(route)](Character* walker) {
                             if (!self) return;
                             // The exit runs first since it assigns the waiting slot that
                             // RecordParking then searches for; a walker given a seat is found in
                             // no slot and leaves no record.
                             self->CharacterExitGrid(walker);
                             self->RecordParking(walker, cell.Get(), route);
                         }));

    HapticsAPI::PlaySoft();
    if (soundAPI) soundAPI->PlaySFX(Tallowin::Library::Sound::SoundType::Move, 1.0f);
    OnCharMoved();

    level->CheckIfTunnelsAreFree();
    level->CheckIfCharactersCanMove();
}

bool GameplayManager::CanBoard(const Character& character, const Bus* bus) {
    return bus && !bus->IsBusFull() && character.ColorType() == bus->ColorType() &&
           bus->CanEnterPassengerInBus(character.isReserved);
}

void GameplayManager::SeatCharacter(Character& character, Bus& bus, bool softHapticOnSitting) {
    // Set before the passenger is handed to the bus, and copied into the callback, so that
    // CheckBuses can tell the last one assigned from those still arriving. With ids 41, 42 and 43
    // seated in turn, the field holds 43, and only the callback carrying 43 can send the bus off.
    lastBusCharID = character.GetInstanceID();
    const int charID = lastBusCharID;
    engine::Ref<GameplayManager> self(this);
    bus.PutCharacterInBus(&character, [self, charID, softHapticOnSitting] {
        if (softHapticOnSitting) HapticsAPI::PlaySoft();
        if (self) self->CheckBuses(charID);
    });
    level->RemoveCharacter(character);
    // A passenger with a seat can no longer be undone.
    if (undoManager) undoManager->RemoveLastCharacterIfIsEqual(&character);
    OnPassengerSeated(character, bus);
}

void GameplayManager::CharacterExitGrid(Character* character) {
    if (!character) return;
    character->SetStroke(false);

    Bus* bus = busesManager->BusInGame();
    if (CanBoard(*character, bus)) {
        SeatCharacter(*character, *bus, true);
    } else if (SlotWaiting* slot = slotsManager->GetEmptySlot()) {
        // Claimed before the walk to it begins, so the slot already counts as taken while its
        // passenger is on the way.
        slot->characterInTop = character;
        OnPassengerParked(*character, *slot);
        engine::Ref<GameplayManager> self(this);
        character->MoveToSlot(slot, [self] {
            // Tested on arrival rather than when the slot was assigned: if a bus change has freed
            // a slot during the walk, the level goes on.
            if (!self || self->slotsManager->GetEmptySlot()) return;
            // The passenger took the last free slot.
            self->level->KillBusesAndPassengersTweens();
            self->HandleLevelLose();
        });
    }
    // With no seat and no free slot the passenger stays where its walk ended.

    CheckWin();
}

void GameplayManager::CheckBuses(int charID) {
    const Bus* bus = busesManager->BusInGame();
    if (!bus || !bus->IsBusFull() || charID != lastBusCharID) return;

    const int build = levelBuild_;
    engine::Ref<GameplayManager> self(this);
    // Tests self first because the manager may be gone. Both delayed steps ask this, as a reset or
    // rebuild can fall before the first or between the two.
    auto stale = [self, build] { return !self || self->isLevelReseting || self->levelBuild_ != build; };

    scene().tweens().DelayedCall(kDepartureDelay, [self, stale] {
        if (stale()) return;
        HapticsAPI::PlayMedium();
        // After a loss the line has no current bus, and the change ends here.
        if (!self->busesManager->BusInGame()) return;
        self->busesManager->MoveBuses();

        // Boarding waits for the line to move, as CheckSlots compares the waiting passengers with
        // the bus then at the door; it comes 0.3 + 0.6 = 0.9 s after the last passenger sat down.
        self->scene().tweens().DelayedCall(kBoardingDelay, [self, stale] {
            if (stale()) return;
            self->CheckSlots();
            // The end of a bus change opens input, even when the level was declared
            // finished in the meantime.
            self->SetInteractable(true);
            // Must follow the opening of input: a win closes it again, and in the other order a
            // won level would be left with input open.
            self->CheckWin();
        }, &self->node());
    }, &node());
}

void GameplayManager::CheckSlots() {
    // Slots are served in list order, from a copy of the list. The bus and its room are asked
    // afresh for each one, since a seating earlier in the loop can change the answer.
    for (const engine::Ref<SlotWaiting>& slotRef : std::vector<engine::Ref<SlotWaiting>>(slotsManager->Slots())) {
        SlotWaiting* slot = slotRef.Get();
        if (!slot) continue;
        Character* character = slot->characterInTop.Get();
        Bus* bus = busesManager->BusInGame();
        if (!character || !CanBoard(*character, bus)) continue;
        slot->characterInTop.Reset();
        SeatCharacter(*character, *bus, false);
    }
}

void GameplayManager::CheckWin() {
    // Several steps call this, so the flag makes a win count once; a level declared lost cannot be
    // won here until ResumeLevel clears it.
    if (!level->IsAllCharactersInBus() || levelFinished) return;
    levelFinished = true;
    SetInteractable(false);
    OnLevelWon();

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kConfettiDelay, [self] { self->_gameplayAPI->PlayConfetti(); }, &node());
    // Both delays count from the win itself, so the flow goes on 1.0 s after the confetti.
    scene().tweens().DelayedCall(kWinFlowDelay, [self] { self->HandleLevelWin(); }, &node());
}

void GameplayManager::HandleLevelWin() {
    HapticsAPI::PlayMedium();
    levelFlow->LevelWon();
}

void GameplayManager::HandleLevelLose(Game::Scripts::Gameplay::GameElements::LevelFailReason reason) {
    if (levelFinished) return;
    levelFinished = true;
    SetInteractable(false);
    if (undoManager) undoManager->ClearHistory();
    OnLevelLost();

    const int build = levelBuild_;
    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kLoseFlowDelay, [self, build, reason] {
        // A loss granted a reprieve, or a board rebuilt, in the meantime is no loss.
        if (!self->levelFinished || self->levelBuild_ != build) return;
        HapticsAPI::PlayMedium();
        self->levelFlow->LevelLost(reason);
    }, &node());
}

void GameplayManager::ResumeLevel() {
    if (!levelFinished || isLevelReseting) return;
    // Cleared first, because CheckWin and HandleLevelLose both return at once while it is set. The
    // empty board is tested before the slots, so it wins even with no slot free.
    levelFinished = false;
    if (level->IsAllCharactersInBus()) {
        CheckWin();
    } else if (!slotsManager->GetEmptySlot()) {
        level->KillBusesAndPassengersTweens();
        HandleLevelLose(Game::Scripts::Gameplay::GameElements::LevelFailReason::snake_trapped);
    } else {
        SetInteractable(true);
    }
}

void GameplayManager::ResetLevel() {
    SetInteractable(false);
    // Stays set until StartLevel has been called below, so a pending bus change that comes due in
    // the gap does nothing.
    isLevelReseting = true;
    level->ResetLevel();
    slotsManager->ResetSlots();

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kRestartDelay, [self] {
        // The old result is cleared and the slots are configured before StartLevel, which may
        // build the board at once. Behind a gate that waits, the reset flag falls before the new
        // board exists.
        self->levelFinished = false;
        self->slotsManager->InitConfig();
        self->StartLevel();
        self->isLevelReseting = false;
    }, &node());
}

std::vector<engine::Vec3> GameplayManager::ConvertListGridObjectsToPositions(const std::vector<IGridObject*>& gridObjects) {
    std::vector<engine::Vec3> positions;
    positions.reserve(gridObjects.size());
    for (const IGridObject* gridObject : gridObjects) positions.push_back(gridObject->GetWorldPosition());
    return positions;
}

void GameplayManager::RecordParking(Character* walker, Slot* cell, std::vector<engine::Vec3> route) {
    if (!undoManager || !walker) return;
    for (const engine::Ref<SlotWaiting>& slot : slotsManager->Slots()) {
        if (slot && slot->characterInTop.Get() == walker) {
            undoManager->AddCharacterFromCell(walker, cell, std::move(route), slot.Get());
            return;
        }
    }
}

void GameplayManager::SetInteractable(bool interactable) {
    if (playerInputDetector) playerInputDetector->SetIsInteractable(interactable);
}

int GameplayManager::StoredLevel() const {
    const engine::KeyValueStore* store = scene().platform().store;
    // Without a store or a saved value the level counts as 1, the one that switches the tutorial
    // on.
    return store ? store->GetInt("LEVEL", 1) : 1;
}
