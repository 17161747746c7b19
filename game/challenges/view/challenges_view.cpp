/*
 * Lays out the challenges of one tab over a fixed row of slots and passes the slots' taps on as
 * its own events. Render clears every slot, then walks the configuration in order and gives each
 * entry of the tab the next slot, together with the state found by its LevelID. The slot
 * subscriptions are made once and their tokens kept until OnDestroy.
 */
#include "game/challenges/view/challenges_view.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/node.hpp"

namespace Game::Scripts::Challenges::View {

void ChallengesView::Start() { ForwardSlotEvents(); }

void ChallengesView::ForwardSlotEvents() {
    // Both Start and Render call this; without the check a tap would be forwarded twice.
    if (!_slotTokens.empty()) return;
    engine::Ref<ChallengesView> self(this);
    for (const engine::Ref<ChallengeView>& slot : ChallengeViews) {
        if (!slot) {
            // A placeholder pair keeps the tokens aligned with ChallengeViews, since OnDestroy
            // matches the two by position.
            _slotTokens.emplace_back(0, 0);
            continue;
        }
        _slotTokens.emplace_back(slot->OnUnlockRequested.Subscribe([self](int index) {
                                     if (self) self->OnUnlockRequested(index);
                                 }),
                                 slot->OnPlayRequested.Subscribe([self](int index) {
                                     if (self) self->OnPlayRequested(index);
                                 }));
    }
}

void ChallengesView::OnDestroy() {
    for (std::size_t i = 0; i < _slotTokens.size() && i < ChallengeViews.size(); ++i) {
        if (!ChallengeViews[i]) continue;
        ChallengeViews[i]->OnUnlockRequested.Unsubscribe(_slotTokens[i].first);
        ChallengeViews[i]->OnPlayRequested.Unsubscribe(_slotTokens[i].second);
    }
    _slotTokens.clear();
}

void ChallengesView::Render(const std::vector<Model::ChallengeConfig>& configs,
                            const std::vector<Model::ChallengeLevelState>& states, int tab, int finishedNormalLevels,
                            int unlockHardChallengesAfter, const std::set<int>& unavailable) {
    ForwardSlotEvents();
    if (Tab) Tab->SetActive(true);
    for (const auto& image : ActiveForNormal)
        if (image) image->SetEnabled(tab == 0);
    for (const auto& image : ActiveForHard)
        if (image) image->SetEnabled(tab == 1);
    // Slots beyond the last entry of this tab would otherwise keep what the previous Render
    // showed.
    for (const auto& slot : ChallengeViews)
        if (slot) slot->Hide();

    // Counts entries of this tab only, so it is not a position in `configs`: with tabs 0, 1, 0 the
    // third entry goes to slot 1 of tab 0, and its taps report 1.
    std::size_t shown = 0;
    for (const Model::ChallengeConfig& entry : configs) {
        if (entry.Tab != tab) continue;
        if (shown >= ChallengeViews.size()) {
            engine::Log::Error(fmt::format("The challenge list has {} slots; challenge {} of tab {} is not shown",
                                           ChallengeViews.size(), entry.LevelID, tab));
            ++shown;
            continue;
        }
        const auto state = std::find_if(states.begin(), states.end(), [&](const Model::ChallengeLevelState& candidate) {
            return candidate.LevelID == entry.LevelID;
        });
        // An unset slot still uses up its position, so the later entries keep their indexes.
        if (const auto& slot = ChallengeViews[shown]) {
            // A challenge without a stored state is passed on as null; the slot then logs the
            // error and stays empty.
            slot->Render(static_cast<int>(shown), &entry, state == states.end() ? nullptr : &*state,
                         !unavailable.contains(entry.LevelID));
        }
        ++shown;
    }

    // Looks at all entries, not just those of the tab shown, so the hard tab's button is also
    // there on the normal tab.
    const bool anyHard = std::any_of(configs.begin(), configs.end(),
                                     [](const Model::ChallengeConfig& entry) { return entry.Tab == 1; });
    if (HardTabButton) HardTabButton->SetActive(anyHard);
    if (MoreChallengesUnlockProgressView) {
        // With a threshold of 10, 7 finished levels show the progress with 3 missing; at 10 it is
        // hidden.
        if (anyHard && finishedNormalLevels < unlockHardChallengesAfter) {
            MoreChallengesUnlockProgressView->Render(finishedNormalLevels, unlockHardChallengesAfter);
        } else {
            MoreChallengesUnlockProgressView->Hide();
        }
    }
}

void ChallengesView::Hide() {
    // Raised while the popup is still active, so a handler that asks IsShown can still get true.
    OnHid();
    if (Tab) Tab->SetActive(false);
}

bool ChallengesView::IsShown() const { return Tab && Tab->activeInHierarchy(); }

}  // namespace Game::Scripts::Challenges::View
