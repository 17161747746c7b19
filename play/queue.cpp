/*
 * Moves passengers between a reserve of templates and a line of fixed places. Occupancy is
 * rewritten at once while the walks start with staggered delays, so the places already show the
 * new order before anybody arrives. Taking the head shifts the line forward and draws one newcomer
 * from the reserve; putting a passenger back shifts it the other way and can return the tail's
 * template to the reserve. Whoever is assigned to place 0 gets the stroke, and it is removed on
 * leaving that place backwards.
 */
#include "play/queue.hpp"

#include <cstddef>
#include <string>

#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "play/slot_waiting.hpp"
#include "play/undo_manager.hpp"

namespace {

// Multiplied by the index of the place being left: the passenger of place 1 waits 0.15 s, that of
// place 3 waits 0.45 s.
constexpr float kMoveUpDelayStep = 0.15f;
// The newcomer sets off this much before the last passenger that moved up.
constexpr float kNewcomerLead = 0.2f;
// Newcomers walk in from, and tail passengers run off to, this far behind the last place.
constexpr float kOffstageDepth = 6.0f;

engine::Vec3 Offstage(const SlotQueue& place) {
    engine::Vec3 position = place.node().position();
    position.z -= kOffstageDepth;
    return position;
}

}  // namespace

void Queue::Start() { InitConfig(); }

void Queue::InitConfig() {
    if (!PlacesAreSet()) return;
    // Ends with whichever runs out first, places or reserve. A template that builds nothing is
    // still used up and leaves its place empty.
    for (std::size_t i = 0; i < slotsQueue.size() && !charactersQueue.empty(); ++i) {
        SlotQueue& place = *slotsQueue[i];
        Character* character = TakeFromReserve(place.node().position());
        place.characterInTop = character;
        if (character) character->SetStroke(i == 0);
    }
}

Character* Queue::GetFirstCharacterInQueue() {
    if (!PlacesAreSet() || IsQueueEmpty()) return nullptr;
    Character* first = slotsQueue.front()->characterInTop.Get();
    // The head is emptied before the line moves, because the shift writes the passenger of place 1
    // into it without looking.
    slotsQueue.front()->characterInTop.Reset();
    UpdateQueueAfterFirstCharacterMoveOut();
    return first;
}

void Queue::UpdateQueueAfterFirstCharacterMoveOut() {
    if (!PlacesAreSet() || slotsQueue.empty()) return;
    float lastDelay = 0.0f;
    // Front to back, so place i - 1 has already passed its own passenger on when the one from
    // place i is written into it.
    for (std::size_t i = 1; i < slotsQueue.size(); ++i) {
        Character* character = slotsQueue[i]->characterInTop.Get();
        if (!character) continue;
        SlotQueue& ahead = *slotsQueue[i - 1];
        slotsQueue[i]->characterInTop.Reset();
        ahead.characterInTop = character;
        lastDelay = static_cast<float>(i) * kMoveUpDelayStep;
        character->MoveToSlotQueue(&ahead, lastDelay);
        character->SetStroke(i - 1 == 0);
    }

    SlotQueue& last = *slotsQueue.back();
    // The tail can still be occupied only if the shift did not empty it, and an empty reserve
    // simply lets the line shrink.
    if (last.characterInTop || charactersQueue.empty()) return;
    Character* newcomer = TakeFromReserve(Offstage(last));
    if (!newcomer) return;
    last.characterInTop = newcomer;
    // With four full places the last mover waits 0.45 s, so the newcomer sets off after 0.25 s.
    newcomer->MoveToSlotQueueFromEnd(&last, lastDelay - kNewcomerLead);
    newcomer->SetStroke(false);
}

bool Queue::IsQueueEmpty() const {
    // Looks at the head alone: passengers further back do not count.
    return slotsQueue.empty() || !slotsQueue.front() || !slotsQueue.front()->characterInTop;
}

void Queue::AddCharacterInFirstPosition(Character* characterToMove, const UndoManager& undoManager,
                                        SlotWaiting* slotFromInitialCharacter) {
    if (!characterToMove || !PlacesAreSet() || slotsQueue.empty()) return;

    // Only a full line has to give up its tail. The template goes to the front of the reserve, so
    // the next newcomer has the colour that was just sent off.
    if (GetNumberOfCharacterInQueue() == static_cast<int>(slotsQueue.size())) {
        SlotQueue& last = *slotsQueue.back();
        Character* tail = last.characterInTop.Get();
        last.characterInTop.Reset();
        tail->MoveToPositionExit(Offstage(last));
        const CharacterPrefab* prefab = undoManager.GetCharacterPrefabByColorType(tail->ColorType());
        if (prefab && *prefab)
            charactersQueue.insert(charactersQueue.begin(), *prefab);
        else
            engine::Log::Error("Queue: no passenger template of colour " +
                               std::to_string(static_cast<int>(tail->ColorType())) + " to return to the reserve");
    }

    // Back to front, so each passenger steps into a place that was vacated just before. The test
    // runs before the decrement, which keeps the unsigned index in range: four places give 2, 1,
    // 0, and a single place gives no round.
    for (std::size_t i = slotsQueue.size() - 1; i-- > 0;) {
        Character* character = slotsQueue[i]->characterInTop.Get();
        if (!character) continue;
        SlotQueue& behind = *slotsQueue[i + 1];
        slotsQueue[i]->characterInTop.Reset();
        behind.characterInTop = character;
        character->MoveToSlotQueue(&behind, static_cast<float>(i) * kMoveUpDelayStep);
        if (i == 0) character->SetStroke(false);
    }

    if (slotFromInitialCharacter) slotFromInitialCharacter->characterInTop.Reset();

    SlotQueue& head = *slotsQueue.front();
    head.characterInTop = characterToMove;
    characterToMove->ReturnToSlotQueue(&head);
    characterToMove->SetStroke(true);
}

int Queue::GetNumberOfCharacterInQueue() const {
    int count = 0;
    for (const auto& place : slotsQueue)
        if (place && place->characterInTop) ++count;
    return count;
}

bool Queue::PlacesAreSet() const {
    for (const auto& place : slotsQueue) {
        if (!place) {
            engine::Log::Error("Queue '" + node().name() + "': a place of the line is missing");
            return false;
        }
    }
    return true;
}

Character* Queue::TakeFromReserve(const engine::Vec3& position) {
    // Copied, because erasing the front entry would invalidate a reference to it.
    const CharacterPrefab prefab = charactersQueue.front();
    charactersQueue.erase(charactersQueue.begin());
    Character* character = scene().Instantiate(prefab);
    if (!character) return nullptr;
    character->node().SetPosition(position);
    character->node().SetRotation(engine::kIdentity);
    return character;
}
