#pragma once
// The undo control's look: one of three faces (usable, unlocked but not usable, locked)
// with the price or the unlock level.
#include <string>

#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

class UndoView final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<engine::Node> unlocked;          // face shown when usable
    engine::Ref<engine::Node> unlockedInactive;  // face shown when unlocked but not usable
    engine::Ref<engine::Node> locked;            // face shown below the unlock level
    engine::Ref<engine::Label> txtPrice;
    engine::Ref<engine::Label> txtPriceInactive;
    engine::Ref<engine::Label> txtUnlockLevel;

    void InitConfig(int price, int levelToUnlock);
    // Both price labels read "FREE", or the coin icon followed by the price.
    void SetPriceOrFree(bool isFree, int price);
    void Render(bool isInactive, bool isUnlocked);

private:
    void SetPrice(const engine::LocalText& text);
};
