// Clip meshes collected in world space and models merged into one custom model.
#include "render/tests/ModelTestSupport.h"

#include "core/OwnedPtrList.h"
#include "render/MeshData.h"
#include "render/Part.h"

namespace {

// A flat square of the given size at (x, y, z), drawn by the slot.
ModelMesh* MergeSquare(float x, float y, float z, float size, int32_t slot)
{
    Material material;
    material.SetShader(slot);
    const std::vector<MeshVertex> v = {{{x, y, z}, {0, 1, 0}, 0, 0},
                                       {{x, y, z + size}, {0, 1, 0}, 0, 1},
                                       {{x + size, y, z + size}, {0, 1, 0}, 1, 1},
                                       {{x + size, y, z}, {0, 1, 0}, 1, 0}};
    return CreateModelMesh(material, {0, 1, 2, 0, 2, 3}, v, true);
}

Part* MergeChild(Model& model, float x)
{
    auto* part = new Part(L"child", &model);
    part->local[12] = x;
    model.Root()->AddChild(part);
    return part;
}

int CountMeshes(const Part& part)
{
    int n = part.meshes.Count();
    for (const Part* child : part.children)
        n += CountMeshes(*child);
    return n;
}

} // namespace

TEST_F(ModelTest, ClipMeshesComeInWorldSpaceFromVisiblePartsOnly)
{
    Model model(L"clip");
    model.ResetParts();
    Part* shown = MergeChild(model, 5);
    shown->AddMeshes({MergeSquare(0, 1, 0, 2, AlphaMirrorShader), MergeSquare(0, 0, 0, 1, 8)});
    Part* hidden = MergeChild(model, 50);
    hidden->AddMeshes({MergeSquare(0, 0, 0, 1, AlphaMirrorShader)});
    hidden->flags &= ~Part::Visible;

    OwnedPtrList<ModelMesh> clips;
    model.CollectClipMeshes(clips);
    ASSERT_EQ(clips.Count(), 1);
    const Box3& box = clips[0]->data->bounds;
    EXPECT_FLOAT_EQ(box.minX, 5);
    EXPECT_FLOAT_EQ(box.maxX, 7);
    EXPECT_FLOAT_EQ(box.minY, 1);
    EXPECT_EQ(clips[0]->material.GetShader(), AlphaMirrorShader);
}

TEST_F(ModelTest, MergedModelsSitOnTheirBasePointAndKeepDrawableMeshes)
{
    Model first(L"first"), second(L"second");
    first.ResetParts();
    second.ResetParts();
    first.Root()->AddMeshes({MergeSquare(0, 10, 0, 4, 8)});
    second.Root()->AddMeshes({MergeSquare(16, 20, 0, 4, 15), MergeSquare(0, -50, 0, 1, 40)});

    Model merged(L"merged");
    Vec3 base{};
    ASSERT_TRUE(merged.MergeModels({&first, &second}, base, true));
    // The slot-40 mesh is gone before the bounds are taken again; the base point was taken
    // with it.
    EXPECT_EQ(CountMeshes(*merged.Root()), 2);
    EXPECT_FLOAT_EQ(base.x, 10);
    EXPECT_FLOAT_EQ(base.y, -50);
    EXPECT_FLOAT_EQ(base.z, 2);
    const Box3& box = merged.GetBounds();
    EXPECT_FLOAT_EQ(box.minX, -10);
    EXPECT_FLOAT_EQ(box.maxX, 10);
    EXPECT_FLOAT_EQ(box.minY, 60);
    // The sources keep their own trees.
    EXPECT_EQ(CountMeshes(*second.Root()), 2);

    Model nothing(L"nothing");
    Vec3 untouched{1, 2, 3};
    EXPECT_FALSE(nothing.MergeModels({}, untouched, true));
    EXPECT_FLOAT_EQ(untouched.x, 1);
}

// A design of high-detail plants merges into what it shows: each plant's finest level, once,
// drawn as it is drawn in the design.
TEST_F(ModelTest, MergedPlantsKeepTheirFinestLevelOnly)
{
    Model plant(L"plant");
    plant.ResetParts();
    const float sizes[3] = {30, 20, 10};
    for (int level = 0; level < 3; ++level) {
        Part* part = MergeChild(plant, 0);
        part->flags |= level == 0 ? Part::Level0 : level == 1 ? Part::Level1 : Part::Level2;
        if (level > 0)
            part->flags &= ~Part::Visible;
        part->AddMeshes({MergeSquare(0, float(level), 0, sizes[level], HDPlantShader)});
    }
    ASSERT_TRUE(plant.SetupLod());

    Model merged(L"merged");
    Vec3 base{};
    ASSERT_TRUE(merged.MergeModels({&plant}, base, false));
    EXPECT_EQ(CountMeshes(*merged.Root()), 1);
    const Box3& box = merged.GetBounds();
    EXPECT_FLOAT_EQ(box.minX, 0);
    EXPECT_FLOAT_EQ(box.maxX, 30);
    EXPECT_FLOAT_EQ(box.minY, 0);
    EXPECT_FLOAT_EQ(box.maxY, 0);
    // The plant keeps its levels.
    EXPECT_EQ(CountMeshes(*plant.Root()), 3);
}
