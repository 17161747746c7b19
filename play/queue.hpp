#pragma once
// A line of passengers standing in fixed places, fed from a reserve of passenger
// templates: when the head leaves, everybody moves up one place and a newcomer walks in
// at the tail; an undo puts a passenger back at the head and the line moves back.
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "play/character.hpp"
#include "play/slot_queue.hpp"

class SlotWaiting;
class UndoManager;

class Queue final : public engine::Component {
public:
    // ---- set with the scene
    std::vector<CharacterPrefab> charactersQueue;      // the reserve, front first
    std::vector<engine::Ref<SlotQueue>> slotsQueue;  // the places; place 0 is the head

    void Start() override;

    // Fills the places, in order, from the front of the reserve.
    void InitConfig();
    // Takes the head passenger out and moves the line up; null when the head is empty.
    Character* GetFirstCharacterInQueue();
    // The passengers behind the freed head move up one place and a newcomer from the
    // reserve walks in at the tail if it is free.
    void UpdateQueueAfterFirstCharacterMoveOut();
    bool IsQueueEmpty() const;
    // Puts the passenger back at the head: a full line sends its tail passenger off (its
    // colour returns to the front of the reserve), the others move back one place, and
    // the waiting slot the passenger stood in is freed.
    void AddCharacterInFirstPosition(Character* characterToMove, const UndoManager& undoManager,
                                     SlotWaiting* slotFromInitialCharacter);
    int GetNumberOfCharacterInQueue() const;

private:
    // True when every place is set; a missing place is logged.
    bool PlacesAreSet() const;
    // A passenger from the front of the reserve at `position`, unrotated; the template
    // leaves the reserve. Null when the template builds nothing.
    Character* TakeFromReserve(const engine::Vec3& position);
};

// The queue lines of a scene.
class QueueParent final : public engine::Component {
public:
    std::vector<engine::Ref<Queue>> queues;
};
