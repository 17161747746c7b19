/*
 * Grants every request inside the call itself, ignoring the source, so callers must be ready
 * beforehand.
 */
#include "library/services/ads_api.hpp"

namespace Tallowin::Library::Ads {

void AdsAPI::WatchRewardedAds(RewardedVideoSource /*source*/, const Callback& onComplete) {
    if (onComplete) onComplete(RewardedVideoRequestResult::success);
}

}  // namespace Tallowin::Library::Ads
