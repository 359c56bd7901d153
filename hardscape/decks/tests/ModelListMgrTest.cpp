#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/PostCapMgr.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class ModelListMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
    }

    // A model file of one box whose root part carries the matrix.
    static void WriteBox(const std::filesystem::path& file, const Box3& box, const Mat4& root)
    {
        Model model(FromNativePath(file.string()));
        model.ResetParts();
        Mesh mesh;
        mesh.AddBox(box, kIdentityMatrix, 1.0f / 24.0f, true);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, Material(), true, true);
        model.Root()->AddMeshes(made);
        model.Root()->local = root;
        ASSERT_TRUE(model.WriteFile(FromNativePath(file.string()), nullptr));
    }
};

} // namespace

TEST_F(ModelListMgrTest, PostCapsListFlushNoneAndTheFolderSorted)
{
    ModelListMgr plain(L"data\\deck_fence\\postcap\\");
    plain.LoadList();
    EXPECT_EQ(plain.names, (std::vector<std::wstring>{L"default", L"Flat1", L"Pyramid1"}));
    EXPECT_EQ(plain.choices, L"None,Flat1,Pyramid1");
    EXPECT_EQ(plain.models.size(), plain.names.size());
    EXPECT_EQ(plain.FindName(L"default"), 0);
    EXPECT_EQ(plain.FindName(L"PYRAMID1"), 2);
    EXPECT_EQ(plain.FindName(L"nothing"), 0);
    EXPECT_EQ(plain.GetModel(99), plain.GetModel(0));
    plain.LoadList();
    EXPECT_EQ(plain.names.size(), 3u);

    PostCapMgr caps;
    caps.LoadList();
    EXPECT_EQ(caps.names, (std::vector<std::wstring>{L"", L"default", L"Flat1", L"Pyramid1"}));
    EXPECT_EQ(caps.choices, L"Flush with railing,None,Flat1,Pyramid1");
    EXPECT_EQ(caps.models.size(), caps.names.size());
    EXPECT_EQ(caps.FindName(L"default"), 1);
    EXPECT_EQ(caps.FindName(L"pyramid1"), 3);
    caps.LoadList();
    EXPECT_EQ(caps.names.size(), 4u);
}

TEST_F(ModelListMgrTest, ModelsStandCentredOnTheOriginWithoutTheirFileTurn)
{
    TempFolder folder;
    Mat4 turned = kIdentityMatrix;
    Mat4RotateY(turned, kPi * 0.5f);
    Mat4Translate(turned, 40, 7, -3);
    WriteBox(folder / "B.bfm", {10, 2, 20, 14, 5, 22}, turned);
    WriteBox(folder / "a.bfm", {-1, -1, -1, 1, 1, 1}, kIdentityMatrix);
    ModelListMgr list(FromNativePath(folder.Path().string()) + L"/");
    list.LoadList();
    // Sorted without regard to case: "a" before "B".
    ASSERT_EQ(list.names, (std::vector<std::wstring>{L"default", L"a", L"B"}));
    // A plain model stands centred on the origin with its lowest point at 0.
    const Box3 plain = list.GetModel(1)->GetBounds();
    EXPECT_NEAR(plain.minY, 0.0f, 1e-4f);
    EXPECT_NEAR(plain.minX + plain.maxX, 0.0f, 1e-4f);
    EXPECT_NEAR(plain.minZ + plain.maxZ, 0.0f, 1e-4f);
    // A model whose file turns its root loses the turn: the root matrix becomes the translation
    // that centres the model as it was loaded, and the box is 4 wide in x again, as drawn.
    Model* model = list.GetModel(2);
    ASSERT_NE(model, nullptr);
    const Mat4& root = model->Root()->local;
    EXPECT_FLOAT_EQ(root.m[0], 1.0f);
    EXPECT_FLOAT_EQ(root.m[10], 1.0f);
    EXPECT_FLOAT_EQ(root.m[2], 0.0f);
    const Box3 box = model->GetBounds();
    EXPECT_NEAR(box.maxX - box.minX, 4.0f, 1e-4f);
    EXPECT_NEAR(box.maxZ - box.minZ, 2.0f, 1e-4f);
    EXPECT_EQ(list.choices, L"None,a,B");
}
