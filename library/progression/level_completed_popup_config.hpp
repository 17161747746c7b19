#pragma once
// The level-completed popup's settings, read from the remote value
// "LEVEL_COMPLETED_POPUP". A member missing from a delivered record reads as 0; the
// built-in default (15 and 2) applies only when the remote value is absent or empty.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace Tallowin::Library::LevelBasedGameplay::Config {

struct LevelCompletedPopupConfig {
    // The first level number at which the multiplier offer is enabled.
    int32_t ShowSpinnerAfterLevel = 0;
    int32_t DelayDecline = 0;

    bool operator==(const LevelCompletedPopupConfig&) const = default;
};

void from_json(const nlohmann::json& json, LevelCompletedPopupConfig& config);

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
