/*
 * Checks each rule against the stored level and passes the items that are due to the mediator.
 */
#include "game/shop/shop_offer_unlocks.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace Game::Scripts::Shop {

void ShopOfferUnlocks::UnlockReached() {
    const engine::KeyValueStore& store = *scene().platform().store;
    // A missing level counts as 1.
    const int level = store.GetInt(kLevelKey, 1);
    for (const ShopOfferRule& rule : rules) {
        // Items already flagged are skipped, so repeated calls do not log them again.
        if (level < rule.reachLevel || store.GetInt(rule.keyName, 0) != 0 || !shopMediator) continue;
        shopMediator->ShopElementSelectedByKeyname(rule.keyName, rule.itemType);
        engine::Log::Info(fmt::format("Shop: {} unlocked at level {}", rule.keyName, level));
    }
}

}  // namespace Game::Scripts::Shop
