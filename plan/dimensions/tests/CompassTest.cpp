/*
 * Drives a compass through rebuilding, turning, scaling, moving and typed values, then reads the
 * results back from the settings, which hold its place, size and angle. The fixture sets up the
 * settings and the ground host first, because the compass is given neither as an argument. The
 * visibility rule and the placement by the page set-up are checked without a compass object.
 */
#include "plan/dimensions/Compass.h"

#include "core/MathConst.h"
#include "core/tests/TempFolder.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/dimensions/CompassPlacement.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Ground 10 inches up where x is above 1200, 0 elsewhere.
struct Step : FakeDesignHost
{
    float GroundHeight(float x, float) override { return x > 1200 ? 10.0f : 0.0f; }
};

class CompassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        settings->LoadProfile();
        // Set after LoadProfile, so nothing it loads can replace these values. Index 1, the
        // height, is left out because Rebuild works it out and stores it.
        settings->CompassPos[0] = 1000;
        settings->CompassPos[2] = 500;
        settings->CompassSize = 600;
        settings->CompassAngle = 0;
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    // Declared before its guard: members are destroyed in reverse order, so the guard ends while
    // the host still exists.
    Step ground;
    ScopedHost<DesignHost> guard{ground};
};

} // namespace

TEST_F(CompassTest, LiesSixInchesAboveTheHighestGroundUnderItsCorners)
{
    Compass compass;
    const float aspect = compass.PictureAspect();
    compass.Rebuild();
    // The centre at x 1000 stands on ground 0, but the right-hand corners lie past 1200 on ground
    // 10, which gives 10 + 6 = 16.
    EXPECT_FLOAT_EQ(settings->CompassPos[1], 16.0f);
    ASSERT_EQ(compass.outline.points.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vec3& p : compass.outline.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        EXPECT_FLOAT_EQ(p.y, 16.0f);
    }
    EXPECT_NEAR(minX, 1000 - 300 * aspect, 1e-3);
    EXPECT_NEAR(maxX, 1000 + 300 * aspect, 1e-3);
    EXPECT_NEAR(minZ, 200, 1e-3);
    EXPECT_NEAR(maxZ, 800, 1e-3);
    EXPECT_EQ(compass.ClassId(), 33);
    EXPECT_FALSE(compass.HasState(Object::StateSaved));
}

TEST_F(CompassTest, AQuarterTurnStoresMinusNinetyAndTellsNorthOnce)
{
    Compass compass;
    compass.Rebuild();
    const Vec3 start = compass.GetMovePivot();
    compass.Rotate(compass.GetTransform(), start, start, compass.GetRotation(), kPi / 2);
    // Rotate takes radians, while the setting holds degrees of the opposite sign.
    EXPECT_NEAR(settings->CompassAngle, -90.0f, 1e-3);
    EXPECT_TRUE(compass.angleChanged);
    compass.UpdateFrameLate();
    EXPECT_FALSE(compass.angleChanged);
    // Past a half turn the angle wraps into [-180, 180).
    settings->CompassAngle = -170;
    // A turn of pi / 9 is 20 degrees, so -170 - 20 = -190, which wraps to 170.
    compass.Rotate(compass.GetTransform(), start, start, compass.GetRotation(), kPi / 9);
    EXPECT_NEAR(settings->CompassAngle, 170.0f, 1e-3);
}

TEST_F(CompassTest, ScalingAndTypedValuesGoToTheSettings)
{
    struct Case
    {
        float start, expected;
    };
    // The x part of 0.5 gives a factor of 1.5: 600 becomes 900, while 1000 would become 1500 and
    // stops at 1200.
    for (const Case& c : {Case{600, 900}, Case{1000, 1200}}) {
        settings->CompassSize = c.start;
        Compass compass;
        const Vec3 pivot = compass.GetScalePivot();
        compass.Scale(compass.GetTransform(), pivot, pivot, compass.GetScale(), Vec3{0.5f, 0, 0.2f});
        EXPECT_FLOAT_EQ(settings->CompassSize, c.expected) << c.start;
    }
    Compass compass;
    compass.Translate(compass.GetTransform(), compass.GetMovePivot(), Vec3{10, 0, -20});
    EXPECT_FLOAT_EQ(settings->CompassPos[0], 1010);
    EXPECT_FLOAT_EQ(settings->CompassPos[2], 480);
    compass.SetProperty(13, L"700");
    EXPECT_FLOAT_EQ(settings->CompassSize, 700);
    compass.angleChanged = false;
    compass.SetProperty(14, L"30");
    EXPECT_FLOAT_EQ(settings->CompassAngle, 30);
    EXPECT_TRUE(compass.angleChanged);
    std::wstring text;
    compass.GetProperty(14, text);
    EXPECT_EQ(text, L"30.000000");
    PropList rows;
    compass.GetProps(rows);
    EXPECT_NE(rows.Find(13), nullptr);
    EXPECT_NE(rows.Find(14), nullptr);
}

TEST_F(CompassTest, ShownInPlansAndOutsideTheWalkthroughOnly)
{
    struct Case
    {
        bool perspective;
        uint32_t purpose;
        bool walkthrough, shown;
    };
    for (const Case& c : {Case{false, 1, false, true}, Case{true, 1, false, true}, Case{true, 1, true, false},
                          Case{false, 2, false, true}, Case{true, 2, false, false}, Case{false, 4, false, false}})
        EXPECT_EQ(Compass::ShownIn(c.perspective, c.purpose, c.walkthrough), c.shown)
            << c.perspective << c.purpose << c.walkthrough;
}

TEST_F(CompassTest, PlacedBesideTheLotOfThePageSetUp)
{
    settings->PrintScaleWorld = 240;
    settings->PrintScalePaper = 1;
    settings->DrawingSize[0] = 17;
    settings->DrawingSize[1] = 11;
    UpdateCompassPlacement();
    // The sheet covers 17 * 240 = 4080 by 11 * 240 = 2640 world inches. The centre goes half the
    // compass size, 220, past the 4080 edge and to the middle of the other side, 1320.
    EXPECT_FLOAT_EQ(settings->CompassSize, 440);
    EXPECT_FLOAT_EQ(settings->CompassPos[0], 4080 + 220);
    EXPECT_FLOAT_EQ(settings->CompassPos[2], 1320);
}
