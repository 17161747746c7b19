/*
 * Builds the popup settings from a JSON object, reading into a fresh record and assigning it last,
 * so a read that throws leaves the caller's settings as they were.
 */
#include "library/progression/level_completed_popup_config.hpp"

#include <nlohmann/json.hpp>

#include "board/json_members.hpp"

namespace Tallowin::Library::LevelBasedGameplay::Config {

void from_json(const nlohmann::json& json, LevelCompletedPopupConfig& config) {
    JsonMembers::RequireObject(json, "LevelCompletedPopupConfig");
    LevelCompletedPopupConfig read;
    JsonMembers::ReadMember(json, "ShowSpinnerAfterLevel", read.ShowSpinnerAfterLevel);
    JsonMembers::ReadMember(json, "DelayDecline", read.DelayDecline);
    config = read;
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
