/*
 * Wraps another level flow so that starting a level also puts the street in place. The constructor
 * records where each holder stands; BeginLevel takes the next record from the wrapped flow, hands
 * it to PlaceFor and returns it, while the other calls are simply forwarded. Each placement starts
 * from the recorded positions, so shifts do not add up from one level to the next.
 */
#include "app/scene/street_placement.hpp"

#include <algorithm>

#include "board/level.hpp"

namespace scene_content {

namespace {

// Out of sight of a 21:9 landscape window for the cameras of boards up to six cells; each
// further cell raises the camera and widens the stretch of road it sees.
constexpr float kOutOfSightX = 30.0f;
constexpr int kOutOfSightSize = 6;
constexpr float kOutOfSightXPerCell = 3.0f;

}  // namespace

// Clamped at zero, so a small board never pulls the street forwards; 12 rows give 2 * 0.5 = 1 slot
// distance.
float StreetPlacement::StreetShift(int rows) {
    return static_cast<float>(std::max(0, rows - kRowsBeforeTheStreet)) * Level::DISTANCE_BETWEEN_SLOTS * 0.5f;
}

float StreetPlacement::OutOfSightX(int size) {
    return kOutOfSightX + static_cast<float>(std::max(0, size - kOutOfSightSize)) * kOutOfSightXPerCell;
}

StreetPlacement::StreetPlacement(ILevelFlow& flow, const std::vector<engine::Node*>& street,
                                 engine::Node& busCreated, engine::Node& busGone)
    : flow_(flow), busCreated_(&busCreated), busGone_(&busGone) {
    for (engine::Node* holder : street)
        if (holder) street_.push_back({holder, holder->position()});
}

const StreetPlacement::LevelConfig& StreetPlacement::BeginLevel() {
    const LevelConfig& level = flow_.BeginLevel();
    PlaceFor(level);
    return level;
}

bool StreetPlacement::IsProgressionLevel() const { return flow_.IsProgressionLevel(); }

void StreetPlacement::LevelWon() { flow_.LevelWon(); }

void StreetPlacement::LevelLost(Game::Scripts::Gameplay::GameElements::LevelFailReason reason) {
    flow_.LevelLost(reason);
}

void StreetPlacement::PlaceFor(const LevelConfig& level) {
    const engine::Vec3 back{0.0f, 0.0f, StreetShift(level.gridY)};
    for (const Holder& holder : street_)
        if (holder.node) holder.node->SetPosition(holder.built + back);
    const float outOfSight = OutOfSightX(std::max(level.gridX, level.gridY));
    for (engine::Node* point : {busCreated_.Get(), busGone_.Get()}) {
        if (!point) continue;
        engine::Vec3 at = point->position();
        // Only the sign of the current x matters, so repeated calls keep each point on its own
        // side.
        at.x = at.x < 0.0f ? -outOfSight : outOfSight;
        point->SetPosition(at);
    }
}

}  // namespace scene_content
