// The shading and mapping a user sets on a custom model's faces: smoothness by the angle between
// neighbouring faces, the commands acting on nothing when the user edits points with nothing
// selected, the smoothness dialog's value, the box mapping's three projection frames, and the
// outline commands keeping away from a model that has no outline.
#include "app/App.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelCmds.h"
#include "catalog/SmoothnessDlg.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/MathConst.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

ModelMesh* ShadingTestMesh(Mesh& mesh)
{
    std::vector<ModelMesh*> made;
    mesh.Finish(made, PlainMaterial(0.5f, 0.5f, 0.5f), true, true);
    return made.empty() ? nullptr : made.front();
}

// A cylinder of twelve flat sides (30 degrees between neighbours) with flat caps.
ModelMesh* TwelveSidedCylinder()
{
    constexpr int kSides = 12;
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < kSides; ++i) {
        const float a = float(i) * 2.0f * float(kPi) / kSides;
        bottom.push_back({10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)});
        top.push_back({10.0f * std::cos(a), 20.0f, 10.0f * std::sin(a)});
    }
    Mesh mesh;
    for (int i = 0; i < kSides; ++i) {
        const int j = (i + 1) % kSides;
        mesh.AddQuadMapped(bottom[size_t(i)], bottom[size_t(j)], top[size_t(j)], top[size_t(i)], 1.0f);
    }
    mesh.AddFlatFan(top);
    std::vector<Vec3> under(bottom.rbegin(), bottom.rend());
    mesh.AddFlatFan(under);
    return ShadingTestMesh(mesh);
}

ModelMesh* UnitBox()
{
    Mesh mesh;
    mesh.AddBox({-0.5f, 0, -0.5f, 0.5f, 1, 0.5f}, kIdentityMatrix, 1.0f, true);
    return ShadingTestMesh(mesh);
}

Vec3 FaceNormal(const CustomModel& m, const CustomModelTri& t)
{
    const Vec3& p0 = m.vertices[size_t(t.corners[0])].position;
    Vec3 f = Cross(m.vertices[size_t(t.corners[1])].position - p0, m.vertices[size_t(t.corners[2])].position - p0);
    Vec3Normalize(f);
    return f;
}

class CustomModelShading : public DesignFixture
{
protected:
    CustomModel* Make(ModelMesh* mesh)
    {
        auto* m = static_cast<CustomModel*>(App::CreateControl(CustomModel::kClassId));
        m->SetMeshes({mesh});
        m->BuildTris();
        scene->AddObject(m);
        return m;
    }
    void TearDown() override
    {
        scene->editPointsMode = false;
        DesignFixture::TearDown();
    }
};

} // namespace

TEST_F(CustomModelShading, SmoothnessNoneShadesEveryCornerByItsOwnFace)
{
    CustomModel* box = Make(UnitBox());
    CustomModelSmoothCmd smooth(scene, {box}, SmoothnessAngle(0));
    smooth.Do();
    ASSERT_FALSE(box->tris.empty());
    for (const auto& t : box->tris) {
        const Vec3 f = FaceNormal(*box, *t);
        for (const Vec3& n : t->cornerNormal)
            EXPECT_NEAR(Dot(n, f), 1.0f, 1e-5f);
    }
}

TEST_F(CustomModelShading, ThirtySmoothsACylindersSidesAndKeepsItsCapsSharp)
{
    CustomModel* cylinder = Make(TwelveSidedCylinder());
    const std::vector<uint8_t> before = cylinder->WriteSnapshot();
    CustomModelSmoothCmd smooth(scene, {cylinder}, SmoothnessAngle(30));
    smooth.Do();
    int sides = 0, caps = 0;
    for (const auto& t : cylinder->tris) {
        const Vec3 f = FaceNormal(*cylinder, *t);
        if (std::fabs(f.y) > 0.99f) {
            // A cap: its neighbours on the sides meet it at 90 degrees and take no part.
            ++caps;
            for (const Vec3& n : t->cornerNormal)
                EXPECT_NEAR(Dot(n, f), 1.0f, 1e-5f);
            continue;
        }
        ++sides;
        // Each corner of a side lies between two sides 30 degrees apart: its normal leans
        // towards the other side (by how many of its triangles meet there: no weighting), level,
        // as the caps leave it alone.
        for (const Vec3& n : t->cornerNormal) {
            EXPECT_NEAR(n.y, 0.0f, 1e-5f);
            EXPECT_LT(Dot(n, f), 0.999f);
            EXPECT_GT(Dot(n, f), std::cos(30.0f * float(kPi) / 180.0f));
        }
    }
    EXPECT_EQ(sides, 24);
    EXPECT_GT(caps, 0);

    // Undo puts back the normals the model came with, exactly.
    smooth.Undo();
    EXPECT_EQ(cylinder->WriteSnapshot(), before);
}

TEST_F(CustomModelShading, EditingPointsWithNothingSelectedTheCommandsChangeNothing)
{
    CustomModel* box = Make(UnitBox());
    scene->editPointsMode = true;
    const std::vector<uint8_t> before = box->WriteSnapshot();
    CustomModelSmoothCmd smooth(scene, {box}, SmoothnessAngle(100));
    smooth.Do();
    EXPECT_EQ(box->WriteSnapshot(), before);
    smooth.Undo();
    EXPECT_EQ(box->WriteSnapshot(), before);
    CustomModelFlipCmd flip(scene, {box});
    flip.Do();
    EXPECT_EQ(box->WriteSnapshot(), before);
    flip.Undo();
    EXPECT_EQ(box->WriteSnapshot(), before);
}

TEST_F(CustomModelShading, SmoothingTheSelectionLeavesTheOthersAndIgnoresThem)
{
    CustomModel* cylinder = Make(TwelveSidedCylinder());
    // The flat shading first, so that a change shows.
    CustomModelSmoothCmd flat(scene, {cylinder}, SmoothnessAngle(0));
    flat.Do();
    int chosen = -1;
    for (size_t i = 0; i < cylinder->tris.size() && chosen < 0; ++i)
        if (std::fabs(FaceNormal(*cylinder, *cylinder->tris[i]).y) < 0.99f)
            chosen = int(i);
    ASSERT_GE(chosen, 0);
    cylinder->tris[size_t(chosen)]->flags |= CustomModelTri::Selected;
    scene->editPointsMode = true;
    std::vector<std::vector<Vec3>> others;
    for (const auto& t : cylinder->tris)
        others.push_back({t->cornerNormal[0], t->cornerNormal[1], t->cornerNormal[2]});
    CustomModelSmoothCmd smooth(scene, {cylinder}, SmoothnessAngle(100));
    smooth.Do();
    for (size_t i = 0; i < cylinder->tris.size(); ++i) {
        const CustomModelTri& t = *cylinder->tris[i];
        const Vec3 f = FaceNormal(*cylinder, t);
        for (int k = 0; k < 3; ++k) {
            if (int(i) == chosen)
                // Alone in the targets, it has no neighbour to smooth with.
                EXPECT_NEAR(Dot(t.cornerNormal[k], f), 1.0f, 1e-5f);
            else
                EXPECT_NEAR(Dot(t.cornerNormal[k], others[i][size_t(k)]), 1.0f, 1e-6f);
        }
    }
}

TEST_F(CustomModelShading, BoxMappingTakesTheFrameFacingEachSide)
{
    CustomModel* box = Make(UnitBox());
    std::vector<int> all;
    for (size_t i = 0; i < box->tris.size(); ++i) {
        box->tris[i]->mapWidth = 1;
        box->tris[i]->mapHeight = 1;
        all.push_back(int(i));
    }
    // The box's normals sum to nothing: the frames look along z. The faces turned to z take
    // the first frame, the others the frames turned by a quarter about x and about y; each
    // face is then mapped across its own two sides, never edge-on.
    box->ApplyBoxMapping(all);
    for (const auto& t : box->tris) {
        const float u0 = t->cornerUV[0][0], v0 = t->cornerUV[0][1];
        const float area = 0.5f * ((t->cornerUV[1][0] - u0) * (t->cornerUV[2][1] - v0) -
                           (t->cornerUV[2][0] - u0) * (t->cornerUV[1][1] - v0));
        // A unit face's triangle covers half a unit square of picture at width and height 1.
        EXPECT_NEAR(std::fabs(area), 0.5f, 1e-4f);
    }
}

// A custom model edits points of its own mesh: with it selected, the frame's refresh asks whether
// an outline could be copied or replaced (it used to read the missing outline and end the
// program once a face was picked).
TEST_F(CustomModelShading, ASelectedCustomModelOffersNoOutlineToCopyOrReplace)
{
    CustomModel* box = Make(UnitBox());
    box->Select(true);
    box->tris[0]->flags |= CustomModelTri::Selected;
    for (const bool points : {false, true}) {
        scene->editPointsMode = points;
        EXPECT_FALSE(box->HasSelectedShapePart());
        EXPECT_FALSE(scene->CanTakeShape());
        EXPECT_FALSE(scene->CanApplyShape());
    }
}

class SmoothnessDialog : public UiTest
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        UiTest::TearDown();
    }
};

TEST_F(SmoothnessDialog, TypedValuesAreHeldToTheirRangeAndOkKeepsTheValue)
{
    const struct
    {
        const wchar_t* typed;
        int value;
    } cases[] = {{L"150", 100}, {L"abc", 0}, {L"-5", 0}, {L"45", 45}};
    for (const auto& c : cases)
        EXPECT_EQ(SmoothnessDlg::ReadValue(c.typed), c.value) << c.typed;

    AppProfile::WriteInt("Settings", "PolySmoothness", 30);
    std::wstring shown;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<SmoothnessDlg&>(d);
        shown = dialog.ValueEdit().GetWindowText();
        dialog.ValueEdit().SetWindowText(L"150");
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    int value = -1;
    ASSERT_TRUE(SmoothnessDlg::Run(host.get(), value));
    EXPECT_EQ(shown, L"30");
    EXPECT_EQ(value, 100);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PolySmoothness", -1), 100);

    // Cancel keeps the stored value.
    SetModalHook([](Dialog& d) {
        auto& dialog = static_cast<SmoothnessDlg&>(d);
        dialog.ValueEdit().SetWindowText(L"7");
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    EXPECT_FALSE(SmoothnessDlg::Run(host.get(), value));
    EXPECT_EQ(AppProfile::GetInt("Settings", "PolySmoothness", -1), 100);
    AppProfile::WriteInt("Settings", "PolySmoothness", 30);
}
