#include "play/explanation_cards.hpp"

#include "engine/key_value_store.hpp"
#include "engine/scene.hpp"

namespace {

constexpr std::array<ExplanationCard, 4> kCards{ExplanationCard::Reserved, ExplanationCard::Secret,
                                                ExplanationCard::Tunnel, ExplanationCard::LastSlot};
constexpr std::array<const char*, 4> kNames{"RESERVED", "SECRET", "TUNNEL", "LAST_SLOT"};
constexpr std::array<const char*, 4> kSentences{"card.reserved", "card.secret", "card.tunnel", "card.last_slot"};

constexpr double kShownSeconds = 6.0;

std::size_t Index(ExplanationCard card) { return static_cast<std::size_t>(card); }

}  // namespace

void ExplanationCardView::Show(ExplanationCard card) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->SetActive(i == Index(card));
    if (sentence) sentence->SetText(engine::LocalText{kSentences[Index(card)], {}});
    if (holder) holder->SetActive(true);
}

void ExplanationCardView::Hide() {
    if (holder) holder->SetActive(false);
}

std::string ExplanationCards::SeenKey(ExplanationCard card) {
    return std::string("EXPLAINED_") + kNames[Index(card)];
}

void ExplanationCards::Update(float /*deltaTime*/) {
    if (!view || !gameplayManager || !level) return;
    if (view->IsShown()) {
        const bool timeUp = scene().clock().realTime() - shownAt_ >= kShownSeconds;
        if (timeUp || scene().input().GetPointerDown()) view->Hide();
        return;
    }
    // Only while the level is being played: not during its opening, a reset or a popup.
    if (gameplayManager->LevelFinished() || gameplayManager->IsLevelReseting()) return;
    const auto* input = gameplayManager->playerInputDetector.Get();
    if (!input || !input->IsInteractable()) return;
    for (ExplanationCard card : kCards) {
        if (Seen(card) || !Meets(card)) continue;
        if (auto* store = scene().platform().store) store->SetInt(SeenKey(card), 1);
        view->Show(card);
        shownAt_ = scene().clock().realTime();
        return;
    }
}

bool ExplanationCards::Meets(ExplanationCard card) const {
    switch (card) {
        case ExplanationCard::Reserved:
        case ExplanationCard::Secret:
            for (const auto& character : level->Characters()) {
                if (!character) continue;
                // A secret passenger shows no reserved mark until it is revealed.
                const bool met = card == ExplanationCard::Reserved ? character->isReserved && !character->IsSecret()
                                                                   : character->IsSecret();
                if (met) return true;
            }
            return false;
        case ExplanationCard::Tunnel:
            return !level->Tunnels().empty();
        case ExplanationCard::LastSlot: {
            if (!slotsManager) return false;
            int free = 0;
            int taken = 0;
            for (const auto& slot : slotsManager->Slots()) {
                if (!slot || !slot->Unlocked()) continue;
                if (slot->characterInTop) ++taken;
                else ++free;
            }
            return free == 1 && taken > 0;
        }
    }
    return false;
}

bool ExplanationCards::Seen(ExplanationCard card) const {
    const engine::KeyValueStore* store = scene().platform().store;
    return store && store->GetInt(SeenKey(card), 0) == 1;
}
