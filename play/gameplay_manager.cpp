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
    engine::Ref<GameplayManager> self(this);
    playerInputDetector->OnTapped.Subscribe([self](Slot& slot) {
        if (self) self->HandleSlotTapped(slot);
    });

    _gameplayAPI = ServiceRef<LevelAPI>(&ServiceLocator::Get<LevelAPI>());
    _gameplayAPI->Initialize(kProgressionConfigName);
    soundAPI = ServiceRef<Tallowin::Library::Sound::ISoundAPI>(&ServiceLocator::Get<Tallowin::Library::Sound::ISoundAPI>());
    walletAPI = ServiceRef<Tallowin::Library::Wallet::IWalletAPI>(&ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>());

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
    _gameplayAPI->StartLevel();
    level->RenderLevel(_gameplayAPI->CurrentBaseLevelConfig());

    if (StoredLevel() == 1 && tutorialController) tutorialController->SetActive(true);

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kOpeningDelay, [self] { self->SetInteractable(true); }, &node());
}

void GameplayManager::HandleSlotTapped(Slot& slot) {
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

    slot.SetCharacterInTop(nullptr);
    engine::Ref<GameplayManager> self(this);
    scene().StartRoutine(character->node(),
                         character->MoveAlongPath(ConvertListGridObjectsToPositions(path), [self](Character* walker) {
                             if (self) self->CharacterExitGrid(walker);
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
    lastBusCharID = character.GetInstanceID();
    const int charID = lastBusCharID;
    engine::Ref<GameplayManager> self(this);
    bus.PutCharacterInBus(&character, [self, charID, softHapticOnSitting] {
        if (softHapticOnSitting) HapticsAPI::PlaySoft();
        if (self) self->CheckBuses(charID);
    });
    level->RemoveCharacter(character);
    OnPassengerSeated(character, bus);
}

void GameplayManager::CharacterExitGrid(Character* character) {
    if (!character) return;
    character->SetStroke(false);

    Bus* bus = busesManager->BusInGame();
    if (CanBoard(*character, bus)) {
        SeatCharacter(*character, *bus, true);
    } else if (SlotWaiting* slot = slotsManager->GetEmptySlot()) {
        slot->characterInTop = character;
        OnPassengerParked(*character, *slot);
        engine::Ref<GameplayManager> self(this);
        character->MoveToSlot(slot, [self] {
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
    auto stale = [self, build] { return !self || self->isLevelReseting || self->levelBuild_ != build; };

    scene().tweens().DelayedCall(kDepartureDelay, [self, stale] {
        if (stale()) return;
        HapticsAPI::PlayMedium();
        // After a loss the line has no current bus, and the change ends here.
        if (!self->busesManager->BusInGame()) return;
        self->busesManager->MoveBuses();

        self->scene().tweens().DelayedCall(kBoardingDelay, [self, stale] {
            if (stale()) return;
            self->CheckSlots();
            // The end of a bus change opens input, even when the level was declared
            // finished in the meantime.
            self->SetInteractable(true);
            self->CheckWin();
        }, &self->node());
    }, &node());
}

void GameplayManager::CheckSlots() {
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
    if (!level->IsAllCharactersInBus() || levelFinished) return;
    levelFinished = true;
    SetInteractable(false);
    OnLevelWon();

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kConfettiDelay, [self] { self->_gameplayAPI->PlayConfetti(); }, &node());
    scene().tweens().DelayedCall(kWinFlowDelay, [self] { self->HandleLevelWin(); }, &node());
}

void GameplayManager::HandleLevelWin() {
    HapticsAPI::PlayMedium();
    engine::Ref<GameplayManager> self(this);
    _gameplayAPI->CompleteCurrentBaseLevel([self] {
        if (self) self->StartNextOrRetryScene();
    });
}

void GameplayManager::HandleLevelLose() {
    if (levelFinished) return;
    levelFinished = true;
    SetInteractable(false);
    OnLevelLost();

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kLoseFlowDelay, [self] {
        HapticsAPI::PlayMedium();
        self->_gameplayAPI->FailCurrentBaseLevel([self] {
            if (self) self->StartNextOrRetryScene();
        });
    }, &node());
}

void GameplayManager::ResetLevel() {
    SetInteractable(false);
    isLevelReseting = true;
    level->ResetLevel();
    slotsManager->ResetSlots();

    engine::Ref<GameplayManager> self(this);
    scene().tweens().DelayedCall(kRestartDelay, [self] {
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

void GameplayManager::SetInteractable(bool interactable) {
    if (playerInputDetector) playerInputDetector->SetIsInteractable(interactable);
}

int GameplayManager::StoredLevel() const {
    const engine::KeyValueStore* store = scene().platform().store;
    return store ? store->GetInt("LEVEL", 1) : 1;
}
