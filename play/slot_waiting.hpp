#pragma once
// A parking place for a passenger the bus at the door cannot take. Some start locked and
// open once the player's level reaches a threshold.
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

class Character;

class SlotWaiting final : public engine::Component {
public:
    // 0 and 6 are the slots whose unlock level comes from remote configuration.
    int ID = 0;
    bool unlocked = true;
    int levelToUnlock = 1;
    engine::Ref<engine::Label> txtPrice;   // text on the lock overlay
    engine::Ref<engine::Node> holderLocked;  // the lock overlay
    engine::Ref<engine::Canvas> canvas;    // world-space canvas carrying the overlay

    // Set the moment a passenger is sent here, not when it arrives.
    engine::Ref<Character> characterInTop;

    bool Unlocked() const { return unlocked; }

    void Start() override;
    // Evaluates the lock for the stored level number.
    void InitConfig();
};
