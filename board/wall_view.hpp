#pragma once
// A wall piece: which kind of piece it is. Each piece template reports its kind.
#include "board/wall_renderer_rules.hpp"
#include "engine/component.hpp"
#include "engine/prefab.hpp"

class WallView final : public engine::Component {
public:
    ::WallViewType Type = ::WallViewType::no_walls;  // set with the template

    ::WallViewType WallViewType() const { return Type; }
};

// A piece template; the pieces it builds carry the same kind.
struct WallViewPrefab : engine::Prefab<WallView> {
    ::WallViewType Type = ::WallViewType::no_walls;
};
