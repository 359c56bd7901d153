// Models placed on surfaces and on each other: the surface pick's position, height and angles,
// the snap-point match (24 inches and 10 degrees), and the snap-to-surface mode.
#include "objects/SurfaceSnap.h"

#include "catalog/ResourceInfoDb.h"
#include "core/MathConst.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<Mat4> g_otherParts;
Mat4 g_otherTransform = kIdentityMatrix;

class SurfaceSnap : public ::testing::Test
{
protected:
    void SetUp() override { GetSurfaceSnapServices() = {}; }
    void TearDown() override { GetSurfaceSnapServices() = {}; }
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
    using Visit = void (*)(void*, const std::vector<Mat4>&, const Mat4&);
    GetSurfaceSnapServices().forEachSnapModel = [](const Box3&, const Object*, Visit visit, void* context) {
        visit(context, g_otherParts, g_otherTransform);
    };
    const std::vector<Mat4> own = {SnapPart(0, 0, 0)};
    const Box3 bounds = {-10, 0, -10, 10, 10, 10};
    struct Case
    {
        float distance;
        float turn;  // degrees off facing each other
        bool joins;
    } cases[] = {{23.9f, 0, true}, {23.9f, 9, true}, {24.0f, 0, false}, {30.0f, 0, false}, {10.0f, 11, false}};
    for (const Case& c : cases) {
        g_otherParts = {SnapPart(0, c.distance, 180 + c.turn)};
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

    SurfaceSnapServices& services = GetSurfaceSnapServices();
    services.pickSurface = [](const int*, const Object*, Vec3& hit, Vec3& normal) {
        hit = {10, 5, 20};
        normal = {0, 1, 0};
        return true;
    };
    services.groundHeight = [](float, float) { return 2.0f; };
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
    GetSurfaceSnapServices().hasSnapSurfacePart = [](const std::wstring&) { return true; };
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
    GetSurfaceSnapServices().hasSnapSurfacePart = [](const std::wstring&) { return true; };
    EXPECT_TRUE(GetSnapToSurfaceMode(L"data\\models\\vase.obj", vertical));
    EXPECT_FALSE(vertical);
    ResourceInfoDb::SetInstance(nullptr);
}
