/*
 * Builds small walls with WallBuilder and checks the vertices and footprint area that come out,
 * then checks the polyline and band helpers by counts and area. The first test shares its
 * material, centre line and two mesh lists between four blocks, each with a builder of its own.
 * Since the lists outlive the blocks, a block frees what it built before the next one counts
 * meshes.
 */
#include "core/TessellateBand.h"
#include "core/TrimPolyline.h"
#include "hardscape/regions/WallBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void FreeMeshes(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    meshes.clear();
}

float FootprintArea(const std::vector<Vec3>& triangles)
{
    float area = 0.0f;
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        // Half the XZ cross product, taken without its sign so that winding does not matter: edges
        // (10, 0) and (10, 5) give 25. Overlapping triangles count twice.
        const Vec3 u = triangles[k + 1] - triangles[k], w = triangles[k + 2] - triangles[k];
        area += 0.5f * std::fabs(u.x * w.z - u.z * w.x);
    }
    return area;
}

} // namespace

TEST(WallBuilder, FacesTopEndsAndCap)
{
    const ObjectMaterial look(L"data\\default\\default_white.dds");
    const std::vector<Vec3> line{{0, 12, 0}, {100, 12, 0}};
    std::vector<ModelMesh*> meshes, caps;
    {
        WallBuilder builder(look, look, look);
        builder.Build(6, 0, meshes, caps, false, 0, line, {0, 0}, 0, 0, nullptr, 0, false, false, {1, 1}, true);
        EXPECT_TRUE(caps.empty());
        ASSERT_EQ(meshes.size(), 1u);
        ASSERT_EQ(builder.lineB.size(), 2u);
        EXPECT_NEAR(builder.lineB[0].z, 6.0f, 1e-4f);
        float maxY = -1e9f, minY = 1e9f, maxU = -1e9f;
        bool faceAtZ0 = false, faceAtZ6 = false;
        for (const MeshVertex& v : meshes[0]->data->vertices) {
            maxY = std::max(maxY, v.position.y);
            minY = std::min(minY, v.position.y);
            if (std::fabs(v.normal.y - 1.0f) < 1e-3f)
                maxU = std::max(maxU, v.u);
            // A normal with no upward part marks a side face, so the top's vertices along the same
            // edge do not count.
            faceAtZ0 = faceAtZ0 || (std::fabs(v.position.z) < 1e-4f && std::fabs(v.normal.y) < 1e-3f);
            faceAtZ6 = faceAtZ6 || (std::fabs(v.position.z - 6) < 1e-4f && std::fabs(v.normal.y) < 1e-3f);
        }
        EXPECT_NEAR(maxY, 12.0f, 1e-4f);
        EXPECT_NEAR(minY, 0.0f, 1e-4f);
        // Across the top u grows with the width: 6 / 36 is about 0.167.
        EXPECT_NEAR(maxU, 6.0f / 36.0f, 1e-4f);
        EXPECT_TRUE(faceAtZ0);
        EXPECT_TRUE(faceAtZ6);
        FreeMeshes(meshes);
    }
    {
        WallBuilder builder(look, look, look);
        builder.Build(6, 0, meshes, caps, false, 1, line, {1, 1}, 2, 0, nullptr, 0, false, false, {1, 1}, true);
        EXPECT_FALSE(caps.empty());
        ASSERT_FALSE(meshes.empty());
        float maxY = -1e9f;
        for (const MeshVertex& v : meshes.back()->data->vertices)
            maxY = std::max(maxY, v.position.y);
        // The wall height 12 less the 2 passed for the cap leaves 10.
        EXPECT_NEAR(maxY, 10.0f, 1e-4f) << "the faces stop under the cap";
        FreeMeshes(meshes);
        FreeMeshes(caps);
    }
    {
        // An unknown cap type builds the plain top.
        WallBuilder builder(look, look, look);
        builder.Build(6, 0, meshes, caps, false, 5, line, {1, 1}, 2, 0, nullptr, 0, false, false, {1, 1}, true);
        EXPECT_TRUE(caps.empty());
        EXPECT_EQ(meshes.size(), 1u);
        FreeMeshes(meshes);
    }
    {
        WallBuilder builder(look, look, look);
        std::vector<Vec3> footprint;
        builder.Build(6, 0, meshes, caps, false, 0, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, 0, 0, 0},
                      0, 0, &footprint, 0, false, true, {1, 1, 1, 1}, true);
        // The band lies inside the closed square and its corners are mitred: 100 * 100 - 88 * 88 =
        // 2256.
        EXPECT_NEAR(FootprintArea(footprint), 2256.0f, 0.5f);
        FreeMeshes(meshes);
    }
}

TEST(WallBuilder, TrimAndBandHelpers)
{
    std::vector<Vec3> line{{0, 0, 0}, {50, 0, 0}, {50.0001f, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    std::vector<int32_t> removed;
    TrimPolyline(line, false, &removed, nullptr, 0.001f);
    // Both middle points go: they lie on the straight run, 0.0001 apart against a tolerance of
    // 0.001. The two ends and the corner stay.
    EXPECT_EQ(line.size(), 3u);
    EXPECT_EQ(removed.size(), 2u);

    std::vector<Vec3> triangles;
    // The second side runs back from x = 10 to 0, so both sides together go round a 10 by 5
    // rectangle.
    TessellateBand({{0, 0, 0}, {10, 0, 0}}, {{10, 0, 5}, {0, 0, 5}}, triangles, false);
    EXPECT_NEAR(FootprintArea(triangles), 50.0f, 1e-3f);
}
