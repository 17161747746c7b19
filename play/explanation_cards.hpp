#pragma once
// Explanations at first sight: the first time the player meets a reserved passenger, a
// secret passenger or a tunnel, or fills the second-last free waiting slot, a card explains
// it in one sentence with a picture. Each card shows once per installation (stored). A card
// never holds the board up: taps pass through it, and the next one (or a few seconds) puts
// it away.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/level.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "play/character.hpp"
#include "play/gameplay_manager.hpp"
#include "play/slots_manager.hpp"

enum class ExplanationCard { Reserved = 0, Secret = 1, Tunnel = 2, LastSlot = 3 };

// One card's look: the root shown while it is up, one picture per card, the sentence.
class ExplanationCardView final : public engine::Component {
public:
    engine::Ref<engine::Node> holder;
    std::array<engine::Ref<engine::Node>, 4> pictures;
    engine::Ref<engine::Label> sentence;

    void Show(ExplanationCard card);
    void Hide();
    bool IsShown() const { return holder && holder->activeSelf(); }
};

class ExplanationCards final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<ExplanationCardView> view;
    engine::Ref<GameplayManager> gameplayManager;
    engine::Ref<Level> level;
    engine::Ref<SlotsManager> slotsManager;

    // The stored flag of each card: 1 once it has been shown.
    static std::string SeenKey(ExplanationCard card);

    // Reads which cards were shown before.
    void Start() override;
    // Puts a shown card away at the next press or after its time; else shows the first
    // card met and not yet seen, while a level is being played.
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    bool Meets(ExplanationCard card);
    // Whether a passenger on the board carries the mark the card explains.
    bool AnyPassengerMeets(ExplanationCard card) const;
    // Whether a look at the passengers found none that meets the card and still holds: a
    // passenger only joins the board by being made, and a revealed one may show its
    // reserved mark.
    bool KnownUnmet(ExplanationCard card) const;
    void RememberUnmet(ExplanationCard card);
    void StopWatchingReveals();

    double shownAt_ = 0;
    std::array<bool, 4> seen_{};
    // Per card: the newest object id when no passenger met it, or none.
    std::array<std::optional<int>, 4> unmetAt_{};
    std::vector<std::pair<engine::Ref<Character>, engine::EventToken>> watchedReveals_;
};
