// The rock, stone and guardrail data the program ships, read as the objects read it.
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/walls/GuardrailBuilder.h"
#include "hardscape/walls/RockBorderBuilder.h"
#include "hardscape/walls/StoneEdging.h"
#include "objects/ObjectMaterial.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class RockDataTest : public ::testing::Test
{
protected:
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};

    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
    }
};

TEST_F(RockDataTest, BorderRocksAreTwelveInchPiecesAlongX)
{
    for (const wchar_t* path : {L"data\\rock\\rockborder\\rock border1.bfm", L"data\\rock\\rockborder\\rock border2.bfm"}) {
        Model* model = design.LoadModelCopy(path);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->flags & Model::Loaded);
        std::vector<PartPlacement> pieces;
        model->Root()->FindByPrefix(L"rock", pieces, kIdentityMatrix, true);
        int rocks = 0;
        for (const PartPlacement& p : pieces)
            rocks += p.part->meshes.Count() > 0 ? 1 : 0;
        EXPECT_EQ(rocks, 4);
        const Box3& b = model->GetBounds();
        EXPECT_NEAR(b.minY, 0, 1e-3f);
        EXPECT_NEAR(b.maxX - b.minX, 48, 1.5f);
    }
    // Laid at size 12 along 100 in: the pieces' 12 in pitch, from 6 in.
    auto target = std::make_unique<Model>(L"target");
    target->ResetParts();
    float volume = 0;
    BuildRockBorder(target.get(), ObjectMaterial(L"data\\rock\\rock15.jpg"), {{0, 0, 0}, {100, 0, 0}}, 12, false,
                    &volume);
    EXPECT_EQ(target->Root()->meshes.Count(), 1);
    // Four pieces on a 12 in pitch, the first about 6 in from the start, the cycle starting
    // again half a rock on: 9 to 11 rocks over 100 in, each of 12 cubed.
    const float rocks = volume / 1728.0f;
    EXPECT_NEAR(rocks, std::round(rocks), 1e-3f);
    EXPECT_GE(rocks, 9.0f);
    EXPECT_LE(rocks, 11.0f);
}

TEST_F(RockDataTest, GuardrailProfileAndStones)
{
    TheGuardrailProfile() = {};
    LoadGuardrailProfile();
    const GuardrailProfile& profile = TheGuardrailProfile();
    ASSERT_GE(profile.ProfilePoints.size(), 3u);
    float lo = 1e9f, hi = -1e9f, back = -1e9f;
    for (const Vec3& p : profile.ProfilePoints) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        back = std::max(back, p.z);
    }
    EXPECT_NEAR(lo, -6, 1e-3f);
    EXPECT_NEAR(hi, 6, 1e-3f);
    EXPECT_NEAR(back, 0, 1e-3f);

    StoneEdging scalloped;
    scalloped.SetModel(StoneEdging::kDefaultModel);
    EXPECT_NEAR(scalloped.Overlap, 1, 1e-3f);
    EXPECT_NEAR(scalloped.NaturalSize.z, 16, 1e-2f);
    EXPECT_TRUE(scalloped.CutterMeshes.Empty());
    // Laid along 100 in on level ground: 16 in stones overlapping by 1, a step of 15.05, seven.
    scalloped.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    scalloped.Rebuild();
    EXPECT_EQ(scalloped.StoneCount, 7);
    EXPECT_FALSE(Box3IsEmpty(scalloped.GetEdgingModel()->GetBounds()));
    StoneEdging block;
    block.SetModel(L"data\\stoneedging\\Block2.bfm");
    EXPECT_FALSE(block.CutterMeshes.Empty());
    EXPECT_NEAR(block.Overlap, 0.5f, 1e-3f);
}

} // namespace
