// The hardscape builders wind every face outward, as Mesh::AddBox does: counted by winding a
// closed solid encloses its volume, back-face culling leaves each face on its outside, and no
// face winds against its own normals. Treads, risers and frames of stairs and the coping over a
// patio overlap one another, so those are asked only that their faces wind with their normals.
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/SlabBuilder.h"
#include "hardscape/regions/WallBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/tests/MeshWinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void FreeMeshes(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    meshes.clear();
}

// A closed solid: every face of some area on its outside and facing out, and with its normals.
void ExpectClosedOutward(const std::vector<ModelMesh*>& meshes)
{
    const std::vector<WoundTriangle> triangles = WoundTriangles(meshes);
    const FacingCounts c = CountFacing(triangles);
    EXPECT_GT(c.triangles, 0);
    EXPECT_EQ(c.outside, c.triangles) << "faces with the solid on both sides";
    EXPECT_EQ(c.inward, 0) << "of " << c.triangles << " faces on the outside, facing in";
    EXPECT_EQ(c.againstNormals, 0) << "of " << c.triangles;
}

void ExpectWoundWithNormals(const std::vector<ModelMesh*>& meshes)
{
    const FacingCounts c = CountFacing(WoundTriangles(meshes));
    EXPECT_GT(c.triangles, 0);
    EXPECT_EQ(c.againstNormals, 0) << "of " << c.triangles;
}

const std::vector<Vec3> kWallLine{{0, 12, 0}, {100, 12, 0}};
const std::vector<Vec3> kWallSquare{{0, 12, 0}, {100, 12, 0}, {100, 12, 100}, {0, 12, 100}};

} // namespace

// A wall 100 long, 6 thick and 12 high encloses 7,200; closed round a 100-inch square with its
// second face inside, the ring of 100 x 100 less 88 x 88 encloses 2,256 x 12, with or without
// the band along its top.
TEST(ClosedMeshWinding, AWallTopFacesUp)
{
    const ObjectMaterial look(L"data\\default\\default_white.dds");
    struct Case
    {
        const char* what;
        bool closed, band;
        double volume;
    } cases[] = {
        {"open", false, false, 7200},
        {"closed", true, false, 27072},
        {"closed with a band", true, true, 27072},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3>& line = c.closed ? kWallSquare : kWallLine;
        std::vector<ModelMesh*> meshes, caps;
        WallBuilder builder(look, look, look);
        builder.Build(6, c.band ? 4 : 0, meshes, caps, c.band, 0, line, std::vector<uint8_t>(line.size(), 0), 0, 0,
                      nullptr, 0, false, c.closed, std::vector<uint8_t>(line.size(), 1), true);
        ASSERT_EQ(builder.lineB.size(), line.size());
        EXPECT_NEAR(builder.lineB[0].z, 6.0f, 1e-4f) << "the second face lies 6 to the left of the line";
        EXPECT_TRUE(caps.empty());
        EXPECT_NEAR(WindingVolume(WoundTriangles(meshes)), c.volume, 0.05);
        ExpectClosedOutward(meshes);
        FreeMeshes(meshes);
    }
}

// Every cap (flat, bullnose, seamless, rough cut) is a closed solid 2 high over the wall's 6,
// wound outward; the faces and the band under it wind with their normals.
TEST(ClosedMeshWinding, WallCapsWindOutward)
{
    const ObjectMaterial look(L"data\\default\\default_white.dds");
    for (bool closed : {false, true})
        for (int cap = 1; cap <= 4; ++cap) {
            SCOPED_TRACE(testing::Message() << (closed ? "closed" : "open") << ", cap type " << cap);
            const std::vector<Vec3>& line = closed ? kWallSquare : kWallLine;
            std::vector<ModelMesh*> meshes, caps;
            WallBuilder builder(look, look, look);
            builder.Build(6, 4, meshes, caps, true, cap, line, std::vector<uint8_t>(line.size(), 1), 2, 0, nullptr,
                          0, false, closed, std::vector<uint8_t>(line.size(), 1), true);
            ExpectClosedOutward(caps);
            // About the cap's box, the line's length by 6 by 2; a rounded front reaches out by at
            // most the cap's height.
            const double length = closed ? 400 : 100, box = length * 6 * 2;
            const double volume = WindingVolume(WoundTriangles(caps));
            EXPECT_GT(volume, 0.75 * box);
            EXPECT_LE(volume, length * (6 + 2 * 2) * 2);
            ExpectWoundWithNormals(meshes);
            FreeMeshes(meshes);
            FreeMeshes(caps);
        }
}

// A slab 100 long, 10 wide and 2 high of every edge type, laid to either side of its line with
// profiled ends, is a closed solid wound outward; its section reaches at most the height beyond
// the width on each side.
TEST(ClosedMeshWinding, SlabsWindOutward)
{
    const Material material;
    for (int edge = 1; edge <= 4; ++edge)
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "edge type " << edge << ", side " << side);
            std::vector<ModelMesh*> meshes;
            SlabBuilder slab;
            slab.Build(meshes, material, 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, edge, nullptr, side, true,
                       nullptr, 0, {1, 1}, true, nullptr, false, false, false);
            ExpectClosedOutward(meshes);
            const double volume = WindingVolume(WoundTriangles(meshes));
            EXPECT_GT(volume, 0.9 * 100 * 10 * 2);
            EXPECT_LE(volume, 100.0 * (10 + 2 * 2) * 2);
            FreeMeshes(meshes);
        }
}

// Six steps of 6 down from 36 on an open line and round a closed square: each tread is a
// closed slab wound outward, and the risers, back wall and sides wind with their normals.
TEST(ClosedMeshWinding, StairTreadsWindOutward)
{
    PatioStairs::InitDefaultProps();
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        PatioStairs stairs;
        const std::vector<Vec3> line = closed ? std::vector<Vec3>{{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 96}}
                                              : std::vector<Vec3>{{0, 0, 0}, {48, 0, 0}};
        stairs.InitFromPoints(line, std::vector<int>(line.size(), 0), closed, PatioStairs::DefaultProps());
        stairs.AutoTotalRise = false;
        stairs.TotalRise = 36;
        stairs.Elevation = 36;
        stairs.AdvFlags |= Object::AdvAbsoluteElevation;
        stairs.Rebuild();
        ASSERT_EQ(stairs.StepCount, 6);
        Part* root = stairs.GetModel()->Root();
        ASSERT_TRUE(root && root->children.Count() == 1);
        const std::vector<ModelMesh*> treads(root->children[0]->meshes.begin(), root->children[0]->meshes.end());
        ExpectClosedOutward(treads);
        std::vector<ModelMesh*> all;
        root->CollectMeshes(all, true, 0);
        ExpectWoundWithNormals(all);
    }
}

// A patio 240 x 240 of height 2 raised to 6: without coping a closed slab of 240 x 240 x 2
// wound outward; with every coping its faces, the underside among them, wind with their normals.
TEST(ClosedMeshWinding, ARaisedPatioWindsOutward)
{
    for (unsigned coping : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "coping " << coping);
        Patio patio;
        patio.InitFromPoints({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, {0, 0, 0, 0});
        patio.Height = 2;
        patio.Elevation = 6;
        patio.AdvFlags |= Object::AdvAbsoluteElevation;
        patio.CopingType = coping;
        patio.Rebuild();
        std::vector<ModelMesh*> meshes;
        patio.GetModel()->Root()->CollectMeshes(meshes, true, 0);
        ExpectWoundWithNormals(meshes);
        if (coping == 0) {
            ExpectClosedOutward(meshes);
            EXPECT_NEAR(WindingVolume(WoundTriangles(meshes)), 240.0 * 240 * 2, 0.5);
        }
    }
}
