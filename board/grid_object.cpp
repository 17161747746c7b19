/*
 * Takes a grid object's world position from its node at each call.
 */
#include "board/grid_object.hpp"

#include "engine/node.hpp"

engine::Vec3 IGridObject::GetWorldPosition() const { return node().position(); }
