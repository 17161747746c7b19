#pragma once
// The angry sign above a refused passenger: each time it shows it rises from the head, and
// it is drawn over whatever stands in front of the passenger.
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace scene_content {

class RisingSign final : public engine::Component {
public:
    // `rest` is where the sign ends up, in its parent's space.
    explicit RisingSign(const engine::Vec3& rest) : rest_(rest) {}
    void OnEnable() override;

private:
    engine::Vec3 rest_;
};

// The sign under `passengerRoot`, hidden; its node carries the animator the passenger plays.
engine::Node& BuildAngrySign(engine::Scene& scene, engine::Node& passengerRoot);

}  // namespace scene_content
