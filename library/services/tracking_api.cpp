/*
 * Forwards level progress and custom events to the analytics sink, after Awake has made the object
 * available through the service locator. The three rewarded-video methods differ only in event
 * name and share one helper, which adds the source and the remembered level.
 */
#include "library/services/tracking_api.hpp"

#include "library/services/service_locator.hpp"

namespace Tallowin::Library::Tracking {

void TrackingAPI::Awake() { DI::ServiceLocator::Add<ITrackingAPI>(this); }

void TrackingAPI::TrackLevelStarted(int level) {
    // Completing or failing a level leaves this value alone, so a video offered between levels is
    // reported under the last one started; before the first start it is 0.
    _level = level;
    analytics_.LevelStarted(level, std::nullopt);
}

void TrackingAPI::TrackLevelCompleted(int level) { analytics_.LevelCompleted(level, std::nullopt); }

void TrackingAPI::TrackLevelFailed(int level) { analytics_.LevelFailed(level, std::nullopt); }

void TrackingAPI::Track(const std::string& caller, int level, const std::optional<TrackingData>& data) {
    std::optional<engine::AnalyticsParameters> parameters;
    // A present but empty list still sends an empty parameter set, unlike nullopt.
    if (data) {
        parameters.emplace();
        for (const auto& [name, value] : *data) parameters->emplace_back(name, value);
    }
    analytics_.Custom(caller, level, std::move(parameters));
}

void TrackingAPI::TrackRewardedVideoClicked(const std::string& source) { TrackRewardedVideo("rv_clicked", source); }

void TrackingAPI::TrackRewardedVideoImpression(const std::string& source) {
    TrackRewardedVideo("rv_impression", source);
}

void TrackingAPI::TrackRewardedVideoCompleted(const std::string& source) { TrackRewardedVideo("rv_completed", source); }

void TrackingAPI::TrackRewardedVideo(const std::string& eventName, const std::string& source) {
    analytics_.Custom(eventName, _level, engine::AnalyticsParameters{{"source", source}});
}

}  // namespace Tallowin::Library::Tracking
