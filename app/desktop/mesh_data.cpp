/*
 * Builds each primitive as a plain triangle list from a few shared parts: flat faces, disc caps,
 * tube sides and bands of a sphere. BuildMesh picks the shape, and IndexTriangles can then fold
 * repeated vertices of such a list into an index list. The parts append to the caller's vector, so
 * a shape is the sum of its calls. Winding is decided by the order of the corners alone; the
 * stored normals do not correct it.
 */
#include "app/desktop/mesh_data.hpp"

#include <array>
#include <cmath>
#include <map>

namespace desktop {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kSegments = 16;  // around the y axis
constexpr int kRings = 8;      // pole to pole on a sphere
constexpr float kPi = 3.14159265358979f;

void Triangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A flat rectangle from `origin` spanned by `u` and `v`, with the given outward normal.
void Face(std::vector<MeshVertex>& out, const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& normal) {
    // The caller must choose u and v so that their cross product points against the normal, or the
    // face turns its back outwards. The front of the cube has u = +x and v = +y, whose product is
    // +z, with normal -z.
    const MeshVertex a{origin, normal, {0, 0}};
    const MeshVertex b{origin + u, normal, {1, 0}};
    const MeshVertex c{origin + u + v, normal, {1, 1}};
    const MeshVertex d{origin + v, normal, {0, 1}};
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

std::vector<MeshVertex> Cube() {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    Face(out, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front, towards the camera
    Face(out, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // back
    Face(out, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // top
    Face(out, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // bottom
    Face(out, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // right
    Face(out, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // left
    return out;
}

// Angle 0 is +x and a quarter turn is +z; the winding of all the round parts depends on this
// direction.
Vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// A disc cap at height y, facing up (+1) or down (-1); face coordinates map the disc.
void Cap(std::vector<MeshVertex>& out, float y, float radius, float facing) {
    const Vec3 normal{0, facing, 0};
    const MeshVertex centre{{0, y, 0}, normal, {0.5f, 0.5f}};
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
        const Vec3 d0 = Around(a0), d1 = Around(a1);
        const MeshVertex v0{d0 * radius + Vec3(0, y, 0), normal, Vec2(0.5f) + Vec2(d0.x, d0.z) * 0.5f};
        const MeshVertex v1{d1 * radius + Vec3(0, y, 0), normal, Vec2(0.5f) + Vec2(d1.x, d1.z) * 0.5f};
        // The same rim order seen from below runs the other way round, so a downward cap swaps its
        // two rim vertices to keep its front outside.
        if (facing > 0) Triangle(out, centre, v0, v1);
        else Triangle(out, centre, v1, v0);
    }
}

// The side of a tube between two heights.
void Side(std::vector<MeshVertex>& out, float y0, float y1, float radius) {
    for (int i = 0; i < kSegments; ++i) {
        // The last segment ends at t = 1 rather than wrapping to 0. Otherwise its face coordinate
        // would run backwards from 15/16 to 0 across one strip.
        const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
        const Vec3 d0 = Around(2 * kPi * t0), d1 = Around(2 * kPi * t1);
        const MeshVertex a{d0 * radius + Vec3(0, y0, 0), d0, {t0, 0}};
        const MeshVertex b{d1 * radius + Vec3(0, y0, 0), d1, {t1, 0}};
        const MeshVertex c{d1 * radius + Vec3(0, y1, 0), d1, {t1, 1}};
        const MeshVertex d{d0 * radius + Vec3(0, y1, 0), d0, {t0, 1}};
        Triangle(out, a, b, c);
        Triangle(out, a, c, d);
    }
}

// A band of a sphere of `radius` centred at height `centreY`, between the polar angles
// (from +y) `theta0` and `theta1`; face coordinates run over the band.
void SphereBand(std::vector<MeshVertex>& out, float centreY, float radius, float theta0, float theta1, int rings) {
    const auto point = [&](float t, float theta, float v) {
        // A unit vector: the sine shrinks the horizontal circle towards the poles while the cosine
        // gives the height. It therefore serves as the normal as well as the direction to scale by
        // the radius.
        const Vec3 d = Around(2 * kPi * t) * std::sin(theta) + Vec3(0, std::cos(theta), 0);
        return MeshVertex{d * radius + Vec3(0, centreY, 0), d, {t, v}};
    };
    for (int r = 0; r < rings; ++r) {
        const float v0 = static_cast<float>(r) / static_cast<float>(rings);
        const float v1 = static_cast<float>(r + 1) / static_cast<float>(rings);
        const float a0 = theta0 + (theta1 - theta0) * v0, a1 = theta0 + (theta1 - theta0) * v1;
        for (int i = 0; i < kSegments; ++i) {
            const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
            const MeshVertex a = point(t0, a0, v0), b = point(t1, a0, v0);
            const MeshVertex c = point(t1, a1, v1), d = point(t0, a1, v1);
            // Here the second row lies below the first, the reverse of Side, so the corners are
            // taken in the opposite order to keep the same winding. In a row touching a pole, one
            // triangle of each pair shrinks to practically no area.
            Triangle(out, a, c, b);
            Triangle(out, a, d, c);
        }
    }
}

std::vector<MeshVertex> Sphere() {
    std::vector<MeshVertex> out;
    SphereBand(out, 0.0f, 0.5f, 0.0f, kPi, kRings);
    return out;
}

std::vector<MeshVertex> Cylinder() {
    std::vector<MeshVertex> out;
    Side(out, -1.0f, 1.0f, 0.5f);
    Cap(out, 1.0f, 0.5f, 1.0f);
    Cap(out, -1.0f, 0.5f, -1.0f);
    return out;
}

std::vector<MeshVertex> Capsule() {
    std::vector<MeshVertex> out;
    // The hemispheres are centred at y = 0.5 and y = -0.5 and meet the tube at their equators,
    // which gives the total height of 1 + 2 * 0.5 = 2. Each of the three parts has its own face
    // coordinates from 0 to 1.
    SphereBand(out, 0.5f, 0.5f, 0.0f, kPi / 2, kRings / 2);
    Side(out, -0.5f, 0.5f, 0.5f);
    SphereBand(out, -0.5f, 0.5f, kPi / 2, kPi, kRings / 2);
    return out;
}

std::vector<MeshVertex> Cone() {
    std::vector<MeshVertex> out;
    // The side runs 0.5 inwards over a height of 1, about 26.6 degrees. Its normal tilts up by the
    // same angle: about 0.894 outwards and 0.447 upwards, still of length 1.
    const float slope = std::atan2(0.5f, 1.0f);  // the side's lean from vertical
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
        const float tm = (t0 + t1) * 0.5f;
        const Vec3 d0 = Around(2 * kPi * t0), d1 = Around(2 * kPi * t1), dm = Around(2 * kPi * tm);
        const auto normal = [slope](const Vec3& d) { return d * std::cos(slope) + Vec3(0, std::sin(slope), 0); };
        const MeshVertex a{d0 * 0.5f, normal(d0), {t0, 0}};
        const MeshVertex b{d1 * 0.5f, normal(d1), {t1, 0}};
        // The tip has no single normal, so each segment gets its own apex vertex with the normal
        // of its middle direction.
        const MeshVertex apex{{0, 1, 0}, normal(dm), {tm, 1}};
        Triangle(out, a, b, apex);
    }
    Cap(out, 0.0f, 0.5f, -1.0f);
    return out;
}

std::vector<MeshVertex> Quad() {
    std::vector<MeshVertex> out;
    Face(out, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return out;
}

std::vector<MeshVertex> Plane() {
    std::vector<MeshVertex> out;
    Face(out, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
    return out;
}

using VertexKey = std::array<float, 8>;

VertexKey KeyOf(const MeshVertex& v) {
    return {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.face.x, v.face.y};
}

}  // namespace

IndexedMesh IndexTriangles(const std::vector<MeshVertex>& triangles) {
    IndexedMesh mesh;
    std::map<VertexKey, std::uint16_t> seen;
    mesh.indices.reserve(triangles.size());
    for (const MeshVertex& vertex : triangles) {
        // The index offered is the next free one and is used only if the key is new; otherwise the
        // stored one is returned. Keys compare all eight floats exactly, so corners with different
        // normals stay apart: the cube's 36 vertices become 24, and its first face is 0, 1, 2, 0,
        // 2, 3. Indices have 16 bits, which limits a mesh to 65536 distinct vertices.
        const auto [at, added] = seen.emplace(KeyOf(vertex), static_cast<std::uint16_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(vertex);
        mesh.indices.push_back(at->second);
    }
    return mesh;
}

std::vector<MeshVertex> BuildMesh(engine::Mesh mesh) {
    switch (mesh) {
        case engine::Mesh::Cube: return Cube();
        case engine::Mesh::Sphere: return Sphere();
        case engine::Mesh::Cylinder: return Cylinder();
        case engine::Mesh::Capsule: return Capsule();
        case engine::Mesh::Quad: return Quad();
        case engine::Mesh::Plane: return Plane();
        case engine::Mesh::Cone: return Cone();
    }
    // Reached only by a value without a case above; the caller then gets an empty list.
    return {};
}

}  // namespace desktop
