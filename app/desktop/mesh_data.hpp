#pragma once
// Vertex data of the primitive meshes, built in code. Sizes follow the scene's templates:
//   Cube      1 x 1 x 1, centred on the origin
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 2 along y, centred
//   Capsule   diameter 1, height 2 along y (hemispherical ends), centred
//   Cone      base diameter 1 at y = 0, apex at y = 1
//   Quad      1 x 1 in the xy plane, facing -z (towards a camera looking along +z)
//   Plane     10 x 10 in the xz plane, facing +y
// Each vertex carries a face coordinate (0..1 across the face it belongs to); the renderer
// draws a second material in the inner part of every face. Every triangle runs clockwise
// around its outward normal, which the scene's camera sees as its front.
#include <cstdint>
#include <vector>

#include "engine/look.hpp"
#include "engine/math.hpp"

namespace desktop {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 face;
};

// Triangles, three vertices each.
std::vector<MeshVertex> BuildMesh(engine::Mesh mesh);

// The same triangles, in the same order, with each distinct vertex stored once and three
// indices a triangle: a software renderer then shades a vertex that several triangles
// share only once.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};
IndexedMesh IndexTriangles(const std::vector<MeshVertex>& triangles);

}  // namespace desktop
