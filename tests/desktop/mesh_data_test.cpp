#include "app/desktop/mesh_data.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using desktop::BuildMesh;
using desktop::IndexTriangles;
using engine::Mesh;
using engine::Vec3;

struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};

Bounds BoundsOf(Mesh mesh) {
    Bounds b;
    for (const auto& v : BuildMesh(mesh)) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void ExpectBounds(Mesh mesh, const Vec3& min, const Vec3& max) {
    const Bounds b = BoundsOf(mesh);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], min[i], 1e-4f) << "mesh " << static_cast<int>(mesh) << " axis " << i;
        EXPECT_NEAR(b.max[i], max[i], 1e-4f) << "mesh " << static_cast<int>(mesh) << " axis " << i;
    }
}

// The templates size their parts for these extents: a capsule scaled 0.45 in y stands
// 0.9 tall, a plane scaled 40 covers 400 units.
TEST(MeshData, PrimitivesHaveTheSizesTheTemplatesAssume) {
    ExpectBounds(Mesh::Cube, Vec3(-0.5f), Vec3(0.5f));
    ExpectBounds(Mesh::Sphere, Vec3(-0.5f), Vec3(0.5f));
    ExpectBounds(Mesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
    ExpectBounds(Mesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
    ExpectBounds(Mesh::Cone, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
    ExpectBounds(Mesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f});
    ExpectBounds(Mesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f});
}

TEST(MeshData, EveryMeshIsWholeTrianglesWithUnitNormalsAndFaceCoordinates) {
    for (Mesh mesh : {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad, Mesh::Plane, Mesh::Cone}) {
        const auto vertices = BuildMesh(mesh);
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(vertices.size() % 3, 0u);
        for (const auto& v : vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GE(v.face.x, 0.0f);
            EXPECT_LE(v.face.x, 1.0f);
            EXPECT_GE(v.face.y, 0.0f);
            EXPECT_LE(v.face.y, 1.0f);
        }
    }
}

// A light from above must light a flat tile, and one in front must light a quad facing
// the camera: normals point out of the surface.
TEST(MeshData, NormalsPointOutwards) {
    for (Mesh mesh : {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Cone}) {
        for (const auto& v : BuildMesh(mesh)) {
            const Vec3 centre = mesh == Mesh::Cone ? Vec3(0.0f, 0.25f, 0.0f) : Vec3(0.0f);
            EXPECT_GT(glm::dot(v.normal, v.position - centre), 0.0f) << "mesh " << static_cast<int>(mesh);
        }
    }
    for (const auto& v : BuildMesh(Mesh::Plane)) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    for (const auto& v : BuildMesh(Mesh::Quad)) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

// Indexing keeps every triangle, in order, and stores a vertex the triangles share once.
TEST(MeshData, IndexedMeshesDrawTheSameTrianglesFromFewerVertices) {
    const auto same = [](const desktop::MeshVertex& a, const desktop::MeshVertex& b) {
        return a.position == b.position && a.normal == b.normal && a.face == b.face;
    };
    for (Mesh mesh : {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad, Mesh::Plane, Mesh::Cone}) {
        const auto triangles = BuildMesh(mesh);
        const auto indexed = IndexTriangles(triangles);
        ASSERT_EQ(indexed.indices.size(), triangles.size()) << "mesh " << static_cast<int>(mesh);
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(indexed.indices[i], indexed.vertices.size());
            EXPECT_TRUE(same(indexed.vertices[indexed.indices[i]], triangles[i])) << "mesh " << static_cast<int>(mesh) << " corner " << i;
        }
    }
    EXPECT_EQ(IndexTriangles(BuildMesh(Mesh::Cube)).vertices.size(), 24u);  // four corners a face
    // A sphere's grid of 16 segments and 8 rings: 17 x 9 points (the seam's twice).
    EXPECT_EQ(IndexTriangles(BuildMesh(Mesh::Sphere)).vertices.size(), 17u * 9u);
}

// The renderer culls the faces turned away from the camera: every triangle must turn its
// front (clockwise around the outward normal, as the scene's camera sees it) outwards.
TEST(MeshData, EveryTriangleTurnsItsFrontOutwards) {
    for (Mesh mesh : {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad, Mesh::Plane, Mesh::Cone}) {
        const auto v = BuildMesh(mesh);
        for (std::size_t i = 0; i < v.size(); i += 3) {
            const Vec3 turn = glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            if (glm::length(turn) < 1e-7f) continue;  // a sliver at a pole covers no pixel
            EXPECT_LT(glm::dot(turn, v[i].normal + v[i + 1].normal + v[i + 2].normal), 0.0f)
                << "mesh " << static_cast<int>(mesh) << " triangle " << i / 3;
        }
    }
}

}  // namespace
