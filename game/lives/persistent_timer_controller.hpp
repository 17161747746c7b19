#pragma once
// A countdown that survives closing the game. Its start is stamped in the device's store
// under the timer's name; resuming recomputes its age from that stamp, and from then on
// each tick of the one-second clock adds one second. When the age reaches the period the
// controller stops listening and reports how many whole periods have passed since the
// stamp (at least 1), so time spent outside the game counts in full; whoever receives
// the report decides whether a new countdown starts.
//
// Stamps keep whole minutes: a countdown started at 12:34:45 begins with 45 s gone.
#include <functional>
#include <optional>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "game/lives/persistent_timer_data.hpp"
#include "game/lives/persistent_timer_view.hpp"
#include "game/lives/time_stamper.hpp"

namespace Game::Scripts::LifeSystem::Timer {

class PersistentTimerController final : public engine::Component {
public:
    using ReachedTarget = std::function<void(int)>;

    // Starts a fresh countdown now; a negative `seconds` keeps the current period.
    void SetTimer(ReachedTarget onReachedTarget, int seconds);
    // Resumes the countdown from its stamp (a stopped or never-started one starts now).
    void ContinueTimer(ReachedTarget onReachedTarget);
    // Stamps the timer active now unless its stamp is active already.
    void ActivateIfInactive();
    // Stops listening to the clock and stamps the timer inactive now.
    void StopTimer();
    void HandleClockTick();
    void OnDestroy() override;

    bool TargetReached() const { return _age >= data.Target(); }
    Utility::TimeSpan RemainingTime() const { return data.Target() - _age; }
    bool IsListening() const { return tickToken_.has_value(); }

    engine::Ref<PersistentTimerView> view;
    PersistentTimerData data;

private:
    // Over the scene's store and wall clock (the system's UTC clock when the platform
    // gives none); throws when the platform has no store.
    Utility::TimeStamper Stamper() const;
    void Listen();
    void StopListening();
    void ShowRemaining();

    Utility::TimeSpan _age{0};
    ReachedTarget _onReachedTarget;
    std::optional<engine::EventToken> tickToken_;
};

}  // namespace Game::Scripts::LifeSystem::Timer
