// Models placed on surfaces and on each other: the surface pick's position, height and angles,
// the snap-point match (24 inches and 10 degrees), and the snap-to-surface mode.
#include "objects/SurfaceSnap.h"

#include "catalog/ResourceInfoDb.h"
#include "core/MathConst.h"
#include "document/tests/DataFolders.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A design with one surface under every screen point, one other model with snap parts, and
// model files whose copies have a snap-surface part or not.
class SnapDesign : public FakeDesignHost
{
public:
    bool PickModelSurface(const int*, const Object*, Vec3& hit, Vec3& normal) override
    {
        if (!surface)
            return false;
        hit = surfaceHit;
        normal = surfaceNormal;
        return true;
    }
    float GroundHeight(float, float) override { return ground; }
    void ForEachSnapModel(const Box3&, const Object*, SnapModelVisit visit, void* context) override
    {
        visit(context, otherParts, otherTransform);
    }
    Model* LoadModelCopy(const std::wstring&) override
    {
        copy = std::make_unique<Model>(L"copy");
        copy->ResetParts();
        if (snapSurfacePart != Absent) {
            auto* part = new Part(L"fx_snapsurf01", copy.get());
            if (snapSurfacePart == Shown)
                part->flags |= Part::Visible;
            else
                part->flags &= ~Part::Visible;
            copy->Root()->AddChild(part);
        }
        return copy.get();
    }

    bool surface = false;
    Vec3 surfaceHit{0, 0, 0}, surfaceNormal{0, 1, 0};
    float ground = 0.0f;
    std::vector<Mat4> otherParts;
    Mat4 otherTransform = kIdentityMatrix;
    enum { Absent, Hidden, Shown } snapSurfacePart = Absent;
    std::unique_ptr<Model> copy;
};

class SurfaceSnap : public ::testing::Test
{
protected:
    SnapDesign design;
    ScopedHost<DesignHost> guard{design};
};

// A snap part at the point, its z axis turned about the vertical by the angle (degrees).
Mat4 SnapPart(float x, float z, float degrees)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, degrees * kPi / 180.0f);
    Mat4Translate(m, x, 0, z);
    return m;
}

} // namespace

TEST_F(SurfaceSnap, SnapPointsMeetWithin24InchesAnd10Degrees)
{
    const std::vector<Mat4> own = {SnapPart(0, 0, 0)};
    const Box3 bounds = {-10, 0, -10, 10, 10, 10};
    struct Case
    {
        float distance;
        float turn;  // degrees off facing each other
        bool joins;
    } cases[] = {{23.9f, 0, true}, {23.9f, 9, true}, {24.0f, 0, false}, {30.0f, 0, false}, {10.0f, 11, false}};
    for (const Case& c : cases) {
        design.otherParts = {SnapPart(0, c.distance, 180 + c.turn)};
        Mat4 out = kIdentityMatrix;
        EXPECT_EQ(SnapModelToModels(nullptr, kIdentityMatrix, own, bounds, out), c.joins)
            << c.distance << " " << c.turn;
        if (c.joins && c.turn == 0) {
            // The object moves onto the other point, turned to face it.
            EXPECT_NEAR(out.m[14], c.distance, 1e-3);
            EXPECT_NEAR(out.m[10], 1, 1e-4);
        }
    }
    Mat4 out;
    EXPECT_FALSE(SnapModelToModels(nullptr, kIdentityMatrix, {}, bounds, out));
}

TEST_F(SurfaceSnap, SurfacePickGivesLiftedPositionHeightAndAngles)
{
    int screen[2] = {100, 100};
    Vec3 position{7, 7, 7};
    float height = -1, angles[2] = {5, 5};
    EXPECT_FALSE(PickSnapSurface(screen, position, height, angles, nullptr, nullptr));
    EXPECT_FLOAT_EQ(position.x, 7);
    EXPECT_FLOAT_EQ(height, -1);

    design.surface = true;
    design.surfaceHit = {10, 5, 20};
    design.surfaceNormal = {0, 1, 0};
    design.ground = 2.0f;
    ASSERT_TRUE(PickSnapSurface(screen, position, height, angles, nullptr, nullptr));
    EXPECT_FLOAT_EQ(position.x, 10);
    EXPECT_FLOAT_EQ(position.y, 0.1f);
    EXPECT_FLOAT_EQ(position.z, 20);
    EXPECT_FLOAT_EQ(height, 3);
    // A normal straight up leaves the second angle at 0.
    EXPECT_FLOAT_EQ(angles[1], 0);

    for (const Vec3& n : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.6f, 0.8f, 0}, Vec3{0, -1, 0}}) {
        float a[2];
        SurfaceSnapAngles(n, a);
        for (float v : a) {
            EXPECT_GE(v, -180.0f);
            EXPECT_LT(v, 180.0f);
        }
    }
}

TEST_F(SurfaceSnap, WithoutACatalogueColumnTheModelsSnapPartsDecide)
{
    bool vertical = true;
    EXPECT_FALSE(GetSnapToSurfaceMode(L"", vertical));
    EXPECT_FALSE(vertical);
    EXPECT_FALSE(GetSnapToSurfaceMode(L"data\\models\\lamp.mdl", vertical));
    // Only a part that shows counts.
    design.snapSurfacePart = SnapDesign::Hidden;
    EXPECT_FALSE(GetSnapToSurfaceMode(L"data\\models\\lamp.mdl", vertical));
    design.snapSurfacePart = SnapDesign::Shown;
    vertical = true;
    EXPECT_TRUE(GetSnapToSurfaceMode(L"data\\models\\lamp.mdl", vertical));
    EXPECT_FALSE(vertical);
}

// The catalogue's "_SnapToSurface" column: V (in either case) snaps vertically, H flat, anything
// else passes on to the model's snap-surface parts.
TEST_F(SurfaceSnap, TheCatalogueColumnDecidesFirst)
{
    DataFolders folders;
    folders.WriteProgramFile("data/models/models.inf", "Filename\tDisplayName\t_SnapToSurface\n"
                                                       "lamp.obj\tLamp\tv\n"
                                                       "shelf.obj\tShelf\tH\n"
                                                       "vase.obj\tVase\tX\n");
    ResourceInfoDb db;
    db.Load();
    ResourceInfoDb::SetInstance(&db);
    bool vertical = false;
    EXPECT_TRUE(GetSnapToSurfaceMode(L"data\\models\\lamp.obj", vertical));
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(GetSnapToSurfaceMode(L"data\\models\\shelf.obj", vertical));
    EXPECT_FALSE(vertical);
    EXPECT_FALSE(GetSnapToSurfaceMode(L"data\\models\\vase.obj", vertical));
    design.snapSurfacePart = SnapDesign::Shown;
    EXPECT_TRUE(GetSnapToSurfaceMode(L"data\\models\\vase.obj", vertical));
    EXPECT_FALSE(vertical);
    ResourceInfoDb::SetInstance(nullptr);
}
