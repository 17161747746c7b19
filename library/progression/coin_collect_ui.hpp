#pragma once
// The coin-collect animation: coins burst out around a starting object, then fly to the
// `to` anchor, shrinking away as they land, and destroy themselves. The arrival is
// reported after a fixed 1.1 s of real time, whatever the coins are doing by then.
#include <functional>

#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/ui.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class CoinCollectUI final : public engine::Component {
public:
    static constexpr float kArrivalSeconds = 1.1f;

    // Starts `numberOfCoins` coins at the world position of `transformStart`; after
    // kArrivalSeconds of real time runs `onAllCoinsReached` and then plays the success
    // haptic. No coins (zero, or a negative count) still reports the arrival.
    void ShowCoins(int numberOfCoins, const engine::Node& transformStart, std::function<void()> onAllCoinsReached);

    engine::Prefab<engine::UIRect> coin;
    engine::Ref<engine::Node> from;  // coins are created under it
    engine::Ref<engine::Node> to;    // coins fly to it
    engine::Ref<engine::Effect> feelBump;  // played as each coin lands; may be absent

private:
    void LaunchCoin(const engine::Vec3& start);
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
