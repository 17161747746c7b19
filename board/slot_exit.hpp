#pragma once
// An exit in the row above the board's top row; reaching one ends a route.
#include "board/grid_object.hpp"

class SlotExit final : public IGridObject {};
