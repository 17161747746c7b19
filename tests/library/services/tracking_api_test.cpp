/*
 * Checks, through recorded events, what the tracking service hands to the analytics sink, and how
 * the ads service answers a request. A tracking test calls the interface found in the service
 * locator and reads the outcome from the recording sink, with no frame run in between. The locator
 * is static state, so it is reset around every tracking test and at the start of the ads test.
 */
#include "library/services/tracking_api.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analytics_sink.hpp"
#include "engine/scene.hpp"
#include "library/services/ads_api.hpp"
#include "library/services/service_locator.hpp"

namespace {

using Tallowin::Library::Ads::AdsAPI;
using Tallowin::Library::Ads::RewardedVideoRequestResult;
using Tallowin::Library::Ads::RewardedVideoSource;
using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Tracking::ITrackingAPI;
using Tallowin::Library::Tracking::TrackingAPI;

class TrackingTest : public ::testing::Test {
protected:
    TrackingTest() {
        ServiceLocator::ResetForTests();
        scene.CreateNode("tracking").AddComponent<TrackingAPI>(analytics);
    }
    ~TrackingTest() override { ServiceLocator::ResetForTests(); }

    ITrackingAPI& tracking() { return ServiceLocator::Get<ITrackingAPI>(); }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    const engine::AnalyticsEvent& Last() const { return analytics.Events().back(); }

    // Declared before the scene, so it is destroyed after it: the TrackingAPI component was given
    // this sink and must not outlive it.
    engine::RecordingAnalyticsSink analytics;
    engine::Scene scene;
};

TEST_F(TrackingTest, LevelEventsCarryTheirLevelAndNoParameters) {
    tracking().TrackLevelStarted(3);
    tracking().TrackLevelFailed(3);
    tracking().TrackLevelCompleted(4);
    ASSERT_EQ(analytics.Events().size(), 3u);
    const char* names[] = {"level_started", "level_failed", "level_completed"};
    const int levels[] = {3, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(analytics.Events()[i].name, names[i]);
        EXPECT_EQ(analytics.Events()[i].level, levels[i]);
        EXPECT_FALSE(analytics.Events()[i].parameters.has_value());
    }
}

TEST_F(TrackingTest, RewardedVideoEventsCarryTheLevelOfTheLatestStart) {
    tracking().TrackRewardedVideoClicked("skip_level");
    EXPECT_EQ(Last().name, "rv_clicked");
    // Level 0 goes out before any start. After that only TrackLevelStarted moves it: following
    // start 7, the completion of 8 and the failure of 9 leave it at 7.
    EXPECT_EQ(Last().level, 0);
    EXPECT_EQ(Last().parameters, (engine::AnalyticsParameters{{"source", std::string("skip_level")}}));

    tracking().TrackLevelStarted(7);
    tracking().TrackLevelCompleted(8);
    tracking().TrackRewardedVideoImpression("extra_moves");
    EXPECT_EQ(Last().name, "rv_impression");
    EXPECT_EQ(Last().level, 7);
    tracking().TrackLevelFailed(9);
    tracking().TrackRewardedVideoCompleted("life_refill");
    EXPECT_EQ(Last().name, "rv_completed");
    EXPECT_EQ(Last().level, 7);
    EXPECT_EQ(Last().parameters, (engine::AnalyticsParameters{{"source", std::string("life_refill")}}));
}

TEST_F(TrackingTest, CustomEventsSendTheirDataInOrderOrNoParameterSetWithout) {
    tracking().Track("moves", 5, std::nullopt);
    EXPECT_EQ(Last().name, "moves");
    EXPECT_EQ(Last().level, 5);
    EXPECT_FALSE(Last().parameters.has_value());

    // An empty set of data is still a set: it arrives as present but empty parameters, unlike
    // std::nullopt, which arrives as none.
    tracking().Track("moves", 5, Tallowin::Library::Tracking::TrackingData{});
    EXPECT_EQ(Last().parameters, engine::AnalyticsParameters{});

    tracking().Track("moves", 6, Tallowin::Library::Tracking::TrackingData{{"z", 1}, {"a", 2}});
    EXPECT_EQ(Last().parameters, (engine::AnalyticsParameters{{"z", 1}, {"a", 2}}));
}

TEST(AdsAPI, AnswersSuccessBeforeReturningAndDoesNothingWithoutACallback) {
    ServiceLocator::ResetForTests();
    engine::Scene scene;
    auto& ads = scene.CreateNode("ads").AddComponent<AdsAPI>();
    ads.WatchRewardedAds(RewardedVideoSource::skip_level, nullptr);

    std::vector<RewardedVideoRequestResult> results;
    // The results are read right after the call with no frame run, so the callback must have been
    // called before WatchRewardedAds returned.
    ads.WatchRewardedAds(RewardedVideoSource::circular_bonus_win,
                         [&results](RewardedVideoRequestResult result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<RewardedVideoRequestResult>{RewardedVideoRequestResult::success});
    EXPECT_THROW(ServiceLocator::Get<AdsAPI>(), Tallowin::Library::DI::ServiceNotAvailable);
}

}  // namespace
