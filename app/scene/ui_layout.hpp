#pragma once
// Small layout helpers shared by the scene's interface builders.
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/ui.hpp"

namespace scene_content {

// A rectangle that fills its parent.
engine::UIRect& Stretch(engine::Node& node);
// A rectangle of `size` anchored at one point of its parent, at `position` from it.
engine::UIRect& Place(engine::Node& node, const engine::Vec2& anchor, const engine::Vec2& position,
                      const engine::Vec2& size);

}  // namespace scene_content
