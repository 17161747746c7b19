#pragma once
// The analytics service of the studio library: turns the game's progress into events of
// the publisher's analytics. It remembers the level of the latest level start and puts it
// on the rewarded-video events.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics_sink.hpp"
#include "engine/component.hpp"

namespace Tallowin::Library::Tracking {

// Named integer values of a custom event, in the order they are sent.
using TrackingData = std::vector<std::pair<std::string, int>>;

class ITrackingAPI {
public:
    virtual ~ITrackingAPI() = default;
    virtual void TrackLevelStarted(int level) = 0;
    virtual void TrackLevelCompleted(int level) = 0;
    virtual void TrackLevelFailed(int level) = 0;
    // A custom event named `caller`; without data no parameter set is sent at all.
    virtual void Track(const std::string& caller, int level, const std::optional<TrackingData>& data) = 0;
    virtual void TrackRewardedVideoClicked(const std::string& source) = 0;
    virtual void TrackRewardedVideoImpression(const std::string& source) = 0;
    virtual void TrackRewardedVideoCompleted(const std::string& source) = 0;
};

// Registers itself as ITrackingAPI when added to the scene.
class TrackingAPI final : public engine::Component, public ITrackingAPI {
public:
    explicit TrackingAPI(engine::AnalyticsSink& analytics) : analytics_(analytics) {}

    void Awake() override;

    void TrackLevelStarted(int level) override;
    void TrackLevelCompleted(int level) override;
    void TrackLevelFailed(int level) override;
    void Track(const std::string& caller, int level, const std::optional<TrackingData>& data) override;
    void TrackRewardedVideoClicked(const std::string& source) override;
    void TrackRewardedVideoImpression(const std::string& source) override;
    void TrackRewardedVideoCompleted(const std::string& source) override;

private:
    void TrackRewardedVideo(const std::string& eventName, const std::string& source);

    engine::AnalyticsSink& analytics_;
    int _level = 0;
};

}  // namespace Tallowin::Library::Tracking
