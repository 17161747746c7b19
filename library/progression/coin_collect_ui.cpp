/*
 * Animates each coin in two legs: a burst to a random nearby offset, then a flight to the target
 * that is started from the burst's completion callback. Each coin ends by being destroyed after it
 * lands, while one separate timer on this component reports the arrival, so the callback does not
 * wait for the coins.
 */
#include "library/progression/coin_collect_ui.hpp"

#include <utility>

#include "engine/scene.hpp"
#include "engine/tween.hpp"
#include "library/services/haptics_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {
namespace {

constexpr int kBurstRange = 200;  // offsets from -200 to 199 canvas units on each axis
constexpr float kBurstMinSeconds = 0.4f;
constexpr float kBurstMaxSeconds = 0.5f;
constexpr float kFlightMinSeconds = 0.6f;
constexpr float kFlightMaxSeconds = 0.75f;
// A flight of 0.6 s swells for 0.576 s and shrinks in the last 0.024 s.
constexpr float kSwellShare = 0.96f;  // of the flight: swelling to 1.1, then shrinking to 0
constexpr float kSwellScale = 1.1f;
constexpr float kDestroyDelaySeconds = 0.1f;

// The second leg of a coin: from wherever the burst left it to the `to` anchor.
void FlyToTarget(engine::Node& coinNode, const engine::Ref<engine::Node>& to,
                 const engine::Ref<engine::Effect>& feelBump) {
    engine::Scene& scene = coinNode.scene();
    engine::Tweens& tweens = scene.tweens();
    const float seconds = scene.random().Range(kFlightMinSeconds, kFlightMaxSeconds);

    tweens.Sequence(coinNode)
        .Append(tweens.ScaleTo(coinNode, engine::Vec3(kSwellScale), kSwellShare * seconds)
                    .SetEase(engine::Ease::InCubic))
        .Append(tweens.ScaleTo(coinNode, engine::Vec3(0.0f), (1.0f - kSwellShare) * seconds));

    // The target is taken as the flight starts; without an anchor the coin lands in place.
    const engine::Vec3 target = to ? to->position() : coinNode.position();
    tweens.MoveTo(coinNode, target, seconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([&scene, coin = engine::Ref<engine::Node>(&coinNode), feelBump] {
            // The coin is held by reference and checked again, as it may be gone before the delay
            // ends.
            scene.tweens().DelayedCall(
                kDestroyDelaySeconds, [&scene, coin] { if (coin) scene.Destroy(*coin); }, coin.Get());
            if (feelBump) feelBump->Play();
        });
}

}  // namespace

void CoinCollectUI::ShowCoins(int numberOfCoins, const engine::Node& transformStart,
                              std::function<void()> onAllCoinsReached) {
    const engine::Vec3 start = transformStart.position();
    for (int i = 0; i < numberOfCoins; ++i) LaunchCoin(start);

    // Coins take between 0.4 + 0.6 = 1.0 s and 0.5 + 0.75 = 1.25 s to land, so at 1.1 s some may
    // still be flying.
    scene().tweens().DelayedCall(
        kArrivalSeconds,
        [callback = std::move(onAllCoinsReached)] {
            if (callback) callback();
            TalloShared::Library::Haptics::HapticsAPI::PlaySuccess();
        },
        &node());
}

void CoinCollectUI::LaunchCoin(const engine::Vec3& start) {
    if (!from) return;
    engine::UIRect* rect = scene().Instantiate(coin, from.Get());
    if (!rect) return;
    engine::Node& coinNode = rect->node();
    // Placed before AnchoredPosition is read below, so that the burst offset is counted from the
    // start position.
    coinNode.SetPosition(start);

    engine::Random& random = scene().random();
    const float x = static_cast<float>(random.Range(-kBurstRange, kBurstRange));
    const float y = static_cast<float>(random.Range(-kBurstRange, kBurstRange));
    const float seconds = random.Range(kBurstMinSeconds, kBurstMaxSeconds);
    // The callback carries its own copies of the target and the effect, so the flight does not
    // need this component.
    scene().tweens()
        .AnchorTo(*rect, rect->AnchoredPosition() + engine::Vec2(x, y), seconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([coinRef = engine::Ref<engine::Node>(&coinNode), target = to, bump = feelBump] {
            if (coinRef) FlyToTarget(*coinRef, target, bump);
        });
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
