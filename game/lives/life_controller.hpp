#pragma once
// The player's lives, stored under "Lives" (a fresh install starts full), up to
// "MAX_LIVES" (default 5). While lives are missing the refill countdown runs, also while
// the game is closed, and every period it completes gives a life back; at the maximum
// the countdown stops and the timer shows "FULL".
#include <optional>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "game/lives/life_timer.hpp"
#include "game/lives/life_view.hpp"

namespace Game::Scripts::LifeSystem {

class LifeController final : public engine::Component {
public:
    static constexpr const char* kLivesKey = "Lives";
    static constexpr const char* kMaxLivesKey = "MAX_LIVES";
    static constexpr int kDefaultMaxLives = 5;

    // Raised with the new, clamped count whenever Lives is set.
    static engine::Event<int> OnLivesChanged;

    // Reads the maximum, listens to the refill countdown and to changes of the count,
    // shows the count and resumes (or stops) the countdown.
    void Start() override;
    void OnDestroy() override;

    // The stored count, read within 0 and the maximum; the maximum when none is stored.
    int Lives() const;
    // Stores the value clamped to 0 and the maximum and raises OnLivesChanged.
    void SetLives(int value);
    bool AtMaximumCapacity() const { return Lives() >= _maxLives; }
    int MaxLives() const { return _maxLives; }

    void DecreaseHealth(int amount);
    // The countdown is decided on the count before the increase: a refill, or a life
    // given while lives are missing, restarts it at the full period.
    void IncreaseHealth(int amount);
    void UpdateLifeUI(bool hardReset);
    void RenderLives();
    void RenderTimer(bool hardReset);
    void GetValuesFromConfig();

    engine::Ref<LifeTimer> timer;
    engine::Ref<LifeView> view;

private:
    engine::KeyValueStore& Store() const;

    int _maxLives = kDefaultMaxLives;
    std::optional<engine::EventToken> timerToken_;
    std::optional<engine::EventToken> livesToken_;
};

}  // namespace Game::Scripts::LifeSystem
