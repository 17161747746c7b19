/*
 * Turns a price, a free use or an unlock level into localised label texts and shows the face that
 * fits the state it is given. It keeps no state, so the caller passes price and flags each time,
 * and an unset scene reference is skipped.
 */
#include "play/undo_view.hpp"

#include <string>

namespace {

engine::LocalText PriceText(int price) { return {"undo.price", {std::to_string(price)}}; }

void Show(const engine::Ref<engine::Node>& face, bool visible) {
    if (face) face->SetActive(visible);
}

}  // namespace

void UndoView::InitConfig(int price, int levelToUnlock) {
    SetPrice(PriceText(price));
    if (txtUnlockLevel) txtUnlockLevel->SetText(engine::LocalText{"undo.unlock_level", {std::to_string(levelToUnlock)}});
}

void UndoView::SetPriceOrFree(bool isFree, int price) { SetPrice(isFree ? engine::LocalText{"undo.free", {}} : PriceText(price)); }

// The three conditions exclude each other and cover every case, so one face is on at a time; while
// locked, isInactive makes no difference.
void UndoView::Render(bool isInactive, bool isUnlocked) {
    Show(unlocked, isUnlocked && !isInactive);
    Show(unlockedInactive, isUnlocked && isInactive);
    Show(locked, !isUnlocked);
}

void UndoView::SetPrice(const engine::LocalText& text) {
    if (txtPrice) txtPrice->SetText(text);
    if (txtPriceInactive) txtPriceInactive->SetText(text);
}
