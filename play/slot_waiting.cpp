/*
 * Opens or locks a waiting slot by comparing the stored level with its threshold, then brings the
 * lock overlay in line. Slots 0 and 6 replace their threshold with a remote value on each
 * evaluation; the others keep the one set on the component.
 */
#include "play/slot_waiting.hpp"

#include <string>

#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"

namespace {

constexpr int kDefaultUnlockLevel = 100;

int RemoteUnlockLevel(const engine::Platform& platform, const std::string& key) {
    // Without a remote source the threshold is 100.
    return platform.remoteConfig ? platform.remoteConfig->GetInt(key, kDefaultUnlockLevel) : kDefaultUnlockLevel;
}

}  // namespace

void SlotWaiting::Start() { InitConfig(); }

void SlotWaiting::InitConfig() {
    const engine::Platform& platform = scene().platform();
    if (ID == 0) levelToUnlock = RemoteUnlockLevel(platform, "Slot_Unlock_1");
    if (ID == 6) levelToUnlock = RemoteUnlockLevel(platform, "Slot_Unlock_2");

    const int level = platform.store ? platform.store->GetInt("LEVEL", 1) : 1;
    // Reaching the threshold opens the slot: with a threshold of 20, level 19 stays locked and 20
    // opens. Nothing here sets unlocked back to false, so an open slot stays open on later
    // evaluations.
    if (level >= levelToUnlock) {
        unlocked = true;
        if (holderLocked) holderLocked->SetActive(false);
    } else if (unlocked) {
        if (holderLocked) holderLocked->SetActive(false);
    } else if (txtPrice) {
        txtPrice->SetText(engine::LocalText{"waiting_slot.unlock_level", {std::to_string(levelToUnlock)}});
    }

    if (canvas) canvas->worldCamera = scene().MainCamera();
}
