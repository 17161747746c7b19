#pragma once
// The rewarded-video service. This build has no video provider: every request succeeds at
// once, on the caller's stack. A real provider may answer unavailable or fail, and later;
// callers accept all three results.
#include <functional>

#include "engine/component.hpp"
#include "library/services/rewarded_video.hpp"

namespace Tallowin::Library::Ads {

class AdsAPI : public engine::Component {
public:
    using Callback = std::function<void(RewardedVideoRequestResult)>;

    // Calls `onComplete` with success before returning; without a callback does nothing.
    virtual void WatchRewardedAds(RewardedVideoSource source, const Callback& onComplete);
};

}  // namespace Tallowin::Library::Ads
