#pragma once
// Explanations at first sight: the first time the player meets a reserved passenger, a
// secret passenger or a tunnel, or fills the second-last free waiting slot, a card explains
// it in one sentence with a picture. Each card shows once per installation (stored). A card
// never holds the board up: taps pass through it, and the next one (or a few seconds) puts
// it away.
#include <array>
#include <string>

#include "board/level.hpp"
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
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

    // Puts a shown card away at the next press or after its time; else shows the first
    // card met and not yet seen, while a level is being played.
    void Update(float deltaTime) override;

private:
    bool Meets(ExplanationCard card) const;
    bool Seen(ExplanationCard card) const;

    double shownAt_ = 0;
};
