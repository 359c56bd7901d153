// Ridge caps over the folds of finished roofs and gutters along their eaves.
#include "hardscape/buildings/GutterBuilder.h"
#include "hardscape/buildings/RoofBuilder.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;
constexpr float kVertical = 90.0f * kDeg;

struct Meshes
{
    Mesh roof, ridge, underside, gutter, gableOutside, gableInside;
};

struct Roof
{
    std::vector<Vec2> footprint = {{0, 0}, {0, 120}, {240, 120}, {240, 0}};
    std::vector<float> lower = std::vector<float>(4, 45 * kDeg);
    std::vector<float> upper = std::vector<float>(4, 45 * kDeg);
    std::vector<uint8_t> eaves = std::vector<uint8_t>(4, 1);
    float upperOffset = 2400;
    float capWidth = 0;
    bool gutters = false;

    bool Build(RoofBuilder& builder, Meshes& m) const
    {
        return builder.Build(footprint, lower, upper, upperOffset, &m.roof, &m.ridge, &m.underside,
                             &m.gutter, &m.gableOutside, &m.gableInside, capWidth, eaves, 0.0f,
                             4.0f, gutters, 96.0f);
    }
};

// Height of the 45-degree hip roof over the 240 x 120 rectangle: the distance to the nearest wall.
float HipHeight(float x, float z)
{
    return std::min({x, 240 - x, z, 120 - z});
}

TEST(RidgeCaps, HipRoofCapsFourHipsAndTheRidgeHalfAnInchAboveThePlanes)
{
    Roof roof;
    roof.capWidth = 8;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    ASSERT_FALSE(m.ridge.Vertices().empty());
    int raised = 0;
    // Every cap vertex lies 0.5 above the roof; its skirt reaches down to the roof.
    for (const MeshVertex& v : m.ridge.Vertices()) {
        const float above = v.position.y - HipHeight(v.position.x, v.position.z);
        EXPECT_TRUE(std::fabs(above - 0.5f) < 2e-3f || std::fabs(above) < 2e-3f)
            << v.position.x << " " << v.position.y << " " << v.position.z;
        raised += std::fabs(above - 0.5f) < 2e-3f;
    }
    EXPECT_GT(raised, 0);
    // Caps cover the ridge's whole length and the hips up to it.
    float minX = 1e9f, maxX = -1e9f;
    for (const MeshVertex& v : m.ridge.Vertices())
        if (std::fabs(v.position.z - 60) < 0.01f && v.position.y > 60.4f) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
    EXPECT_LE(minX, 60.01f);
    EXPECT_GE(maxX, 179.99f);
    // Near each roof corner there is a hip cap.
    for (const auto& corner : {std::pair{0.f, 0.f}, {0.f, 120.f}, {240.f, 0.f}, {240.f, 120.f}}) {
        bool near = false;
        for (const MeshVertex& v : m.ridge.Vertices())
            near |= std::hypot(v.position.x - corner.first, v.position.z - corner.second) < 8;
        EXPECT_TRUE(near) << corner.first << " " << corner.second;
    }
}

TEST(RidgeCaps, HipCapsStopHalfACapWidthShortOfTheRidge)
{
    // Each hip climbs at 45 degrees from a corner to a ridge end, 84.85 in plan. Pulled back by half
    // the cap width (4) along its slope, a cap's full-width corners end 4 x sqrt(2/3) = 3.266 short
    // in plan, 4 to either side of the hip; only its pointed tip reaches on to the hip's end. The
    // ridge cap's band (z 56..64 from x 56 to 184) is left out: its points are the ridge's.
    Roof roof;
    roof.capWidth = 8;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    const float hip = 60.0f * std::sqrt(2.0f), along = hip - 4.0f * std::sqrt(2.0f / 3.0f);
    const struct
    {
        float x, z, toX, toZ;
    } hips[] = {{0, 0, 60, 60}, {0, 120, 60, 60}, {240, 0, 180, 60}, {240, 120, 180, 60}};
    for (const auto& h : hips) {
        const float ux = (h.toX - h.x) / hip, uz = (h.toZ - h.z) / hip;
        bool corner = false;
        float farthest = 0;
        for (const MeshVertex& v : m.ridge.Vertices()) {
            if (std::fabs(v.position.z - 60) < 4.05f && v.position.x > 55.95f && v.position.x < 184.05f)
                continue;
            const float dx = v.position.x - h.x, dz = v.position.z - h.z;
            const float s = dx * ux + dz * uz, across = std::fabs(dx * uz - dz * ux);
            if (s < 70 || s > hip + 0.05f || std::fabs(across - 4.0f) > 0.05f)
                continue;
            farthest = std::max(farthest, s);
            corner |= std::fabs(s - along) < 0.05f;
        }
        EXPECT_TRUE(corner) << "hip from " << h.x << ", " << h.z << ": no full-width end at " << along;
        EXPECT_LT(farthest, along + 0.05f) << "hip from " << h.x << ", " << h.z;
    }
}

TEST(RidgeCaps, GableRoofCapsOnlyTheRidgeAndShortFoldsNone)
{
    {
        Roof roof;
        roof.capWidth = 8;
        roof.lower[0] = roof.lower[2] = roof.upper[0] = roof.upper[2] = kVertical;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        ASSERT_FALSE(m.ridge.Vertices().empty());
        // The ridge runs along z = 60 at height 60; nothing lies down the rakes.
        for (const MeshVertex& v : m.ridge.Vertices()) {
            EXPECT_NEAR(v.position.z, 60.0f, 4.0f + 1e-3f);
            EXPECT_GT(v.position.y, 55.0f);
        }
    }
    {
        // 8 x 6: hips about 5.2 long, the ridge 2: no fold reaches 6 inches.
        Roof roof;
        roof.capWidth = 2;
        roof.footprint = {{0, 0}, {0, 6}, {8, 6}, {8, 0}};
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        EXPECT_TRUE(m.ridge.Vertices().empty());
        EXPECT_FALSE(m.roof.Vertices().empty());
    }
}

// A U-shaped gutter 4 wide and 4 deep, 10 long along z, its end face at z = 0 and its first
// profile point at the origin; with meshes pieces of it (0 meshes: none).
struct GutterModels : FakeDesignHost
{
    int meshes = 1;
    bool hardEdges = false;
    std::vector<std::unique_ptr<Model>> made;
    Model* LoadModelCopy(const std::wstring&) override
    {
        made.push_back(std::make_unique<Model>(L"gutter"));
        Model& model = *made.back();
        model.ResetParts();
        const Vec3 profile[4] = {{0, 0, 0}, {0, -4, 0}, {4, -4, 0}, {4, 0, 0}};
        for (int k = 0; k < meshes; ++k) {
            auto* mesh = new ModelMesh;
            mesh->data = new MeshData;
            std::vector<MeshVertex>& v = mesh->data->vertices;
            std::vector<uint32_t>& ix = mesh->data->indices;
            if (hardEdges) {
                // One flat strip per side, as the data script makes it: the corners repeat with
                // the normals of both sides.
                for (uint32_t s = 0; s < 3; ++s) {
                    const Vec3 a = profile[s], b = profile[s + 1];
                    const Vec3 n = {-(b.y - a.y) / 4, (b.x - a.x) / 4, 0};
                    const uint32_t base = uint32_t(v.size());
                    for (const Vec3& p : {a, b})
                        for (float z : {0.0f, 10.0f})
                            v.push_back({{p.x, p.y, z}, n, z / 12, 0});
                    for (uint32_t i : {0u, 2u, 3u, 0u, 3u, 1u})
                        ix.push_back(base + i);
                }
            } else {
                for (int end = 0; end < 2; ++end)
                    for (const Vec3& p : profile)
                        v.push_back({{p.x, p.y, end * 10.0f}, {0, 1, 0}, 0, 0});
                for (uint32_t s = 0; s < 3; ++s) {
                    const uint32_t a = s, b = s + 1, c = s + 5, d = s + 4;
                    for (uint32_t i : {a, b, c, a, c, d})
                        ix.push_back(i);
                }
            }
            mesh->data->bounds = {0, -4, 0, 4, 0, 10};
            model.Root()->meshes.Add(mesh);
        }
        return &model;
    }
};

class Gutters : public ::testing::Test
{
protected:
    void SetUp() override { GutterBuilder::ProfileCache().clear(); }
    void TearDown() override { GutterBuilder::ProfileCache().clear(); }
    GutterModels models;
    ScopedHost<DesignHost> guard{models};
};

TEST_F(Gutters, HipRoofHasOneClosedGutterAndGableRoofTwoWithEndCaps)
{
    {
        Roof roof;
        roof.gutters = true;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        // Closed round four corners: four segments of three profile quads, both sides; no caps.
        EXPECT_EQ(m.gutter.indices.size(), 4u * 3 * 2 * 6);
        // The profile hangs below the eave and outside the walls.
        for (const MeshVertex& v : m.gutter.Vertices()) {
            EXPECT_GE(v.position.y, -4.001f);
            EXPECT_LE(v.position.y, 0.001f);
            const bool outside = v.position.x <= 0.001f || v.position.x >= 239.999f ||
                                 v.position.z <= 0.001f || v.position.z >= 119.999f;
            EXPECT_TRUE(outside) << v.position.x << " " << v.position.z;
        }
        // Mitred at the corners: the 4-wide profile stretched by 1/cos 45 along the diagonal.
        bool mitred = false;
        for (const MeshVertex& v : m.gutter.Vertices())
            mitred |= std::hypot(v.position.x + 4, v.position.z + 4) < 1e-3f;
        EXPECT_TRUE(mitred);
    }
    {
        Roof roof;
        roof.gutters = true;
        roof.lower[0] = roof.lower[2] = roof.upper[0] = roof.upper[2] = kVertical;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        // Two open gutters: each end capped by the profile (two triangles) both ways.
        const size_t caps = 2 * 2 * 2 * 6;
        ASSERT_GT(m.gutter.indices.size(), caps);
        EXPECT_EQ((m.gutter.indices.size() - caps) % 36, 0u);
        int capVertices = 0;
        for (const MeshVertex& v : m.gutter.Vertices())
            capVertices += std::fabs(std::fabs(v.normal.x) - 1) < 1e-4f;
        EXPECT_GT(capVertices, 0);
    }
}

TEST_F(Gutters, NoneOnThePitchChangeLine)
{
    Roof roof;
    roof.gutters = true;
    roof.upperOffset = 30;
    roof.upper = std::vector<float>(4, 60 * kDeg);
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    ASSERT_FALSE(m.gutter.Vertices().empty());
    for (const MeshVertex& v : m.gutter.Vertices())
        EXPECT_LE(v.position.y, 0.001f);
}

TEST_F(Gutters, ModelWithoutExactlyOneMeshGivesNoneAndIsReadAgain)
{
    Roof roof;
    roof.gutters = true;
    for (int meshes : {0, 2}) {
        models.meshes = meshes;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        EXPECT_TRUE(m.gutter.Vertices().empty()) << meshes;
        EXPECT_FALSE(m.roof.Vertices().empty());
    }
    models.meshes = 1;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    EXPECT_FALSE(m.gutter.Vertices().empty());
    EXPECT_EQ(models.made.size(), 3u);
    // The profile is the end face's chain, walked from the origin and stored reversed.
    ASSERT_EQ(GutterBuilder::ProfileCache().size(), 4u);
    EXPECT_FLOAT_EQ(GutterBuilder::ProfileCache().front().position.x, 4.0f);
    EXPECT_FLOAT_EQ(GutterBuilder::ProfileCache().back().position.x, 0.0f);
}

TEST_F(Gutters, HardEdgesOfTheProfileStayHard)
{
    models.hardEdges = true;
    Roof roof;
    roof.gutters = true;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    // Four corners of three sides: the two inner corners are kept once per side.
    const std::vector<MeshVertex>& p = GutterBuilder::ProfileCache();
    ASSERT_EQ(p.size(), 6u);
    const float xs[6] = {4, 4, 4, 0, 0, 0};
    const float ys[6] = {0, -4, -4, -4, -4, 0};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(p[k].position.x, xs[k]) << k;
        EXPECT_FLOAT_EQ(p[k].position.y, ys[k]) << k;
    }
    EXPECT_NE(p[1].normal.x, p[2].normal.x);
    EXPECT_FALSE(m.gutter.Vertices().empty());
}

} // namespace
