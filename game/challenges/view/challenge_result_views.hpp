#pragma once
// The two result popups of a challenge: finished, and lost with an offer of extra moves.
#include <functional>
#include <string>

#include "engine/strings.hpp"

#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/challenges/model/challenges_config.hpp"
#include "game/ui/simple_rewarded_offer_view.hpp"
#include "game/ui/simple_view.hpp"

namespace Game::Scripts::Challenges::View {

class ChallengeCompletedView final : public Game::Scripts::UI::SimpleView {
public:
    engine::Ref<engine::Label> RewardLabel;

    // Where the reward label is on the screen, for a coin animation.
    engine::Node* RewardLabelTransform() const { return RewardLabel ? &RewardLabel->node() : nullptr; }

    // Shows the reward; a tap runs `onClosed` (once) and leaves the popup up for its owner
    // to hide.
    void Render(const Model::RewardConfig& rewardConfig, std::function<void()> onClosed);
};

class ChallengeFailedView final : public Game::Scripts::UI::SimpleRewardedOfferView {
public:
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> RewardedButtonLabel;

    void Show(const engine::LocalText& title, const engine::LocalText& rewardedText, float delay,
              std::function<void()> onOfferTapped, std::function<void()> onCloseTapped);
};

}  // namespace Game::Scripts::Challenges::View
