#pragma once
// What the simulator reports of the boss flow, one JSON object each ("moves" after each
// counted move comes from the challenges report, for every kind of level):
//   {"event":"boss","state":"offered","level":9000,"reward":200}
//   {"event":"boss","state":"started","level":9000,"moves":33,"time":200}
//   {"event":"boss","state":"won"|"lost","moves":30,"time":187[,"reason":"time_out"]}
//   {"event":"boss","state":"resumed","moves":5,"time":12}  an extra-moves or extra-time offer taken
//   {"event":"boss","state":"ended"}                        back to the ordinary level
// and the boss popups, which it watches like the others ("popup" events).
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene/gameplay_scene.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"

namespace kerbside_sim {

using ReportFunction = std::function<void(const char* event, nlohmann::ordered_json fields)>;

// Subscribes to the host and the boss mediator; returns the boss popups to watch.
std::vector<engine::Ref<engine::Node>> ObserveHostAndBoss(const scene_content::GameplayScene& game,
                                                          ReportFunction report);

}  // namespace kerbside_sim
