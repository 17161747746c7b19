/*
 * Watches the level frame by frame for something not yet explained. Start loads the stored flags
 * into seen_; Update then either waits for the shown card to go away or walks kCards until Meets
 * accepts an unseen one, hands it to the view and notes the time. A scan that finds no passenger
 * with a mark is remembered with the newest object id, which spares a search in every frame; a new
 * object, or the reveal of a reserved passenger, voids that memory.
 */
#include "play/explanation_cards.hpp"

#include <algorithm>

#include "engine/key_value_store.hpp"
#include "engine/scene.hpp"

namespace {

// The order is the priority: with a reserved and a secret passenger both in sight, the reserved
// card comes up first and the other only after it is put away.
constexpr std::array<ExplanationCard, 4> kCards{ExplanationCard::Reserved, ExplanationCard::Secret,
                                                ExplanationCard::Tunnel, ExplanationCard::LastSlot};
// Both arrays are indexed by the enum value and must keep its order. The names become stored keys,
// such as EXPLAINED_LAST_SLOT; a changed name would lose the flag and show that card again.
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

void ExplanationCards::Start() {
    // Only these cards write their flags, so they are read once.
    if (const engine::KeyValueStore* store = scene().platform().store)
        for (ExplanationCard card : kCards) seen_[Index(card)] = store->GetInt(SeenKey(card), 0) == 1;
}

void ExplanationCards::Update(float /*deltaTime*/) {
    if (!view || !gameplayManager || !level) return;
    // Handled before the state of the level is looked at, so a card can also be put away after the
    // level has finished or during a reset.
    if (view->IsShown()) {
        const bool timeUp = scene().clock().realTime() - shownAt_ >= kShownSeconds;
        if (timeUp || scene().input().GetPointerDown()) view->Hide();
        return;
    }
    // Reached only with no card up, so the last card is still put away before updates stop.
    if (std::all_of(seen_.begin(), seen_.end(), [](bool seen) { return seen; })) {
        StopUpdates();  // every card has been shown, and none comes back
        return;
    }
    // Only while the level is being played: not during its opening, a reset or a popup.
    if (gameplayManager->LevelFinished() || gameplayManager->IsLevelReseting()) return;
    const auto* input = gameplayManager->playerInputDetector.Get();
    if (!input || !input->IsInteractable()) return;
    for (ExplanationCard card : kCards) {
        if (seen_[Index(card)] || !Meets(card)) continue;
        if (auto* store = scene().platform().store) {
            store->SetInt(SeenKey(card), 1);
            seen_[Index(card)] = true;
        }
        view->Show(card);
        shownAt_ = scene().clock().realTime();
        return;
    }
}

void ExplanationCards::OnDestroy() { StopWatchingReveals(); }

bool ExplanationCards::Meets(ExplanationCard card) {
    switch (card) {
        case ExplanationCard::Reserved:
        case ExplanationCard::Secret:
            if (KnownUnmet(card)) return false;
            if (AnyPassengerMeets(card)) return true;
            RememberUnmet(card);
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
            // With five unlocked slots, for example, this needs four taken and one free; taken > 0
            // keeps the card away when the only unlocked slot is still empty. Locked slots count
            // in neither number.
            return free == 1 && taken > 0;
        }
    }
    return false;
}

bool ExplanationCards::AnyPassengerMeets(ExplanationCard card) const {
    for (const auto& character : level->Characters()) {
        if (!character) continue;
        // A secret passenger shows no reserved mark until it is revealed.
        const bool met = card == ExplanationCard::Reserved ? character->isReserved && !character->IsSecret()
                                                           : character->IsSecret();
        if (met) return true;
    }
    return false;
}

bool ExplanationCards::KnownUnmet(ExplanationCard card) const {
    const auto& at = unmetAt_[Index(card)];
    return at && *at == engine::Object::NewestInstanceId();
}

void ExplanationCards::RememberUnmet(ExplanationCard card) {
    unmetAt_[Index(card)] = engine::Object::NewestInstanceId();
    // Revealing a passenger hides no mark: only the reserved card can come true by it.
    if (card != ExplanationCard::Reserved) return;
    // The earlier subscriptions go first, as each new scan would otherwise add another to the same
    // passengers.
    StopWatchingReveals();
    const engine::Ref<ExplanationCards> self(this);
    for (const auto& character : level->Characters()) {
        if (!character || !character->isReserved || !character->IsSecret()) continue;
        const engine::EventToken token = character->OnSecretChanged.Subscribe([self] {
            if (self) self->unmetAt_[Index(ExplanationCard::Reserved)].reset();
        });
        watchedReveals_.emplace_back(character, token);
    }
}

void ExplanationCards::StopWatchingReveals() {
    // A watched passenger may have been destroyed since; its reference is then empty and there is
    // nothing to unsubscribe from.
    for (auto& [character, token] : watchedReveals_)
        if (character) character->OnSecretChanged.Unsubscribe(token);
    watchedReveals_.clear();
}
