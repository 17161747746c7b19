#pragma once
// Small layout helpers shared by the scene's interface builders.
#include "engine/math.hpp"
#include <string>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace scene_content {

// The top bar of the screen (coin counter, level label, settings button): how far its
// middle lies under the top edge, in canvas units of the 1080 x 1920 reference.
inline constexpr float kTopBarCentreFromTop = 115.0f;
// How far in from the screen's sides the top bar and the buttons along the edges sit.
inline constexpr float kBarMargin = 40.0f;
// The coin counter on the top bar's left; the lives counter under it is as wide.
inline constexpr engine::Vec2 kCoinCounterSize{300.0f, 110.0f};
// The second row of the top bar, under it: the lives counter on the left and the restart
// button beside it; on the right the moves left and, in a boss level, the boss's clock
// at the right edge, clear of the bus line below.
inline constexpr float kSecondRowGap = 20.0f;
inline constexpr float kSecondRowFromTop = kTopBarCentreFromTop + kCoinCounterSize.y + kSecondRowGap;
inline constexpr engine::Vec2 kBossClockSize{210.0f, 90.0f};
inline constexpr engine::Vec2 kMovesLabelSize{300.0f, 90.0f};
inline constexpr float kMovesLabelFromRight = kBarMargin + kBossClockSize.x + kSecondRowGap + kMovesLabelSize.x * 0.5f;

// A rectangle that fills its parent.
engine::UIRect& Stretch(engine::Node& node);
// A rectangle of `size` anchored at one point of its parent, at `position` from it.
engine::UIRect& Place(engine::Node& node, const engine::Vec2& anchor, const engine::Vec2& position,
                      const engine::Vec2& size);
// A label of `size` at `position` from `anchor` of its parent.
engine::Label& Text(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& text,
                    const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                    float fontSize);
// A label on a plate of the top bar's own, in the bar's second row, its middle `fromRight`
// in from the right edge of `hud`; it lets taps through to what lies under it.
engine::Label& SecondRowPlate(engine::Scene& scene, engine::Node& hud, const std::string& name, float fromRight,
                              const engine::Vec2& size, float fontSize);
// A world-space canvas lying flat at `localPosition` under `parent`, its top towards the
// exits so the camera above reads it; one canvas unit is 0.01 scene units.
engine::Canvas& FlatWorldCanvas(engine::Scene& scene, engine::Node& parent, const std::string& name,
                                const engine::Vec3& localPosition);

}  // namespace scene_content
