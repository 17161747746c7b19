#pragma once
// The places that may offer a rewarded video, and how a request for one ended.
namespace Tallowin::Library::Ads {

enum class RewardedVideoSource : int {
    extra_moves = 0,
    skip_level = 1,
    life_refill = 2,
    circular_bonus_win = 3,
    rw_offer_popup = 4,
    boss_extra_moves = 5,
    boss_extra_time = 6,
    boss_repeat_level = 7,
    skip_level_button = 8,
};

enum class RewardedVideoRequestResult : int { unavailable = 0, success = 1, fail = 2 };

}  // namespace Tallowin::Library::Ads
