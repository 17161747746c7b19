#pragma once
// A disabled cell: never walkable, and never registered with path finding.
#include "board/grid_object.hpp"

class Wall final : public IGridObject {};
