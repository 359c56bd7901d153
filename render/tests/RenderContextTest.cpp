/*
 * Checks the numbers a render context works out for one render, along with the camera matrices,
 * the frustum planes and the rounding of rectangles to pixels that go with them. ContextMaker
 * holds the camera and lighting; a test changes these first and then calls Make, because the
 * shader constants are computed during construction. The tests read the constants back by byte
 * offset through ConstantAt. One context at a time is the current one, set with Activate; it
 * decides the parent of a shadow render and the answers of MapShaderSlot, so those tests activate
 * a context before asking.
 */
#include "render/RenderContext.h"
#include "app/tests/LogFixture.h"
#include "core/MathConst.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "core/Rect2.h"
#include "render/Frustum.h"
#include "render/Rect2ToPixelRect.h"
#include "render/RenderContextRestore.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// For values that have been through trigonometry or matrix products; plain copies are compared
// with EXPECT_FLOAT_EQ.
constexpr float kTol = 1e-4f;

// Offsets count bytes, so the three floats of a vector lie 4 apart.
Vec3 ConstantVec3(const RenderContext& c, int offset)
{
    return {c.ConstantAt(offset), c.ConstantAt(offset + 4), c.ConstantAt(offset + 8)};
}

// A field of view of 60 degrees with near and far planes at 6 and 48000, the same figures Make
// hands to the context beside the matrix.
Mat4 Perspective(float aspect)
{
    Mat4 p;
    Mat4PerspectiveFov(p, kPi / 3, aspect, 6, 48000);
    return p;
}

// A context as the views make them: purpose 1, a 200 x 100 rectangle, no target.
struct ContextMaker
{
    int32_t rect[4] = {0, 0, 200, 100};
    Camera camera;
    LightingRecord lighting;

    // Reads the camera and lighting as they are at the call. An id of 0 asks the context to choose
    // one itself, and withLighting false passes a null record.
    std::unique_ptr<RenderContext> Make(int viewKind, uint32_t purpose, bool withLighting = true,
                                        int id = 0)
    {
        return std::make_unique<RenderContext>(viewKind, purpose, nullptr, rect, camera,
                                               Perspective(2), kPi / 3, 6, 48000, id,
                                               withLighting ? &lighting : nullptr, false);
    }
};

// The constants are computed only where a device exists; this one is never created.
class RenderContextTest : public LogFixture
{
protected:
    // The contexts a test made end with its body, so the current one is cleared before the next
    // test starts.
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        LogFixture::TearDown();
    }
    Device m_device;
    Settings m_settings;
    ContextMaker m_maker;
};
} // namespace

// The world matrix places the camera and the view matrix undoes it: a camera at height 60 has +60
// in world and -60 in view. Positions sit in elements 12 to 14, the fourth row.
TEST(CameraTest, SetViewBuildsViewAndWorld)
{
    Camera camera;
    camera.SetView({0, 0, 0}, 0, 0);
    EXPECT_TRUE(Mat4NearlyEqual(camera.view, kIdentityMatrix, 1e-6f));
    EXPECT_TRUE(Mat4NearlyEqual(camera.world, kIdentityMatrix, 1e-6f));

    camera.SetView({0, 60, 0}, 0, 0);
    EXPECT_FLOAT_EQ(camera.view.m[13], -60);
    EXPECT_FLOAT_EQ(camera.world.m[13], 60);

    camera.SetView({10, 20, 30}, kPi / 2, 0);
    EXPECT_NEAR(camera.world.m[12], 10, kTol);
    EXPECT_NEAR(camera.world.m[13], 20, kTol);
    EXPECT_NEAR(camera.world.m[14], 30, kTol);
    // A quarter turn: the camera's forward axis (third row of world) lies along x.
    EXPECT_NEAR(std::fabs(camera.world.m[8]), 1, kTol);
    EXPECT_NEAR(camera.world.m[10], 0, kTol);
}

TEST(FrustumTest, PlanesCornersAndBoxTests)
{
    Camera camera; // at the origin looking along +z
    Mat4 vp = camera.view;
    // Multiplies in place, view first and then projection. The inverse is taken from a copy, since
    // Mat4Invert also overwrites its argument and Build needs both matrices.
    Mat4Multiply(vp, Perspective(1));
    Mat4 inverse = vp;
    Mat4Invert(inverse);
    Frustum f;
    Frustum::Build(f, {0, 0, 0}, vp, inverse);
    // With normals of unit length, a plane's value at a point is a true distance.
    for (const auto& plane : f.planes)
        EXPECT_NEAR(std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]), 1,
                    kTol);
    // Near plane at z = 6 facing the view, far plane at z = 48000 facing back.
    EXPECT_NEAR(f.planes[4][2], 1, kTol);
    EXPECT_NEAR(f.planes[4][3], -6, 1e-2f);
    EXPECT_NEAR(f.planes[5][2], -1, kTol);
    EXPECT_NEAR(f.box.minZ, 6, 1e-2f);
    // A wider tolerance, since the far corners come from inverting a matrix that spans 6 to 48000
    // in float.
    EXPECT_NEAR(f.box.maxZ, 48000, 5);

    struct Case
    {
        Box3 box;
        bool intersects;
        bool insideNear;
    };
    // At z = 101 the view reaches only about 58 to each side, so the box at x = 5000 misses the
    // frustum and still passes the near plane. The box that ends at z = 6 has distance 0 there:
    // IntersectsBox counts that as touching, BoxInsidePlane4 does not count it as inside.
    const Case cases[] = {
        {{-1, -1, 100, 1, 1, 101}, true, true},       // ahead
        {{-1, -1, -20, 1, 1, -10}, false, false},     // behind
        {{-1, -1, 0, 1, 1, 6}, true, false},          // touching the near plane from outside
        {{5000, -1, 100, 5001, 1, 101}, false, true}, // far to the right
        {{-1, -1, 47900, 1, 1, 48100}, true, true},   // straddling the far plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frustum::IntersectsBox(f, c.box), c.intersects)
            << c.box.minX << " " << c.box.minZ;
        EXPECT_EQ(Frustum::BoxInsidePlane4(f, c.box), c.insideNear)
            << c.box.minX << " " << c.box.minZ;
    }
}

TEST_F(RenderContextTest, ConstantBlockLayout)
{
    // Each value is different and sits in a different channel, so a constant written to the wrong
    // offset shows.
    m_maker.camera.SetView({10, 60, -200}, 0.3f, -0.1f);
    m_maker.lighting.sunColour[0] = 0.9f;
    m_maker.lighting.ambientColour[2] = 0.25f;
    m_maker.lighting.fogStart = 100;
    m_maker.lighting.fogColour[2] = 0.7f;
    m_maker.lighting.vignetteSize = 0.5f;
    m_maker.lighting.vignetteColour[1] = 0.3f;
    auto c = m_maker.Make(2, 2);
    // Stops the build if a field is added or resized, which would move the offsets read below.
    static_assert(sizeof c->constants == 624);

    // Matrices transposed: element (row r, column k) of view sits at float k * 4 + r.
    const int matrices[5] = {0, 64, 128, 192, 256};
    const Mat4* sources[5] = {&c->view, &c->projection, &c->viewProjection, &c->inverseProjection,
                              &c->cameraWorld};
    // An example: the camera's x translation is element 12 of view, row 3 and column 0, so it is
    // read at float 3, byte 12.
    for (int m = 0; m < 5; ++m)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(c->ConstantAt(matrices[m] + (k * 4 + r) * 4),
                                sources[m]->m[r * 4 + k]);
    EXPECT_FLOAT_EQ(c->ConstantAt(384), 200);
    EXPECT_FLOAT_EQ(c->ConstantAt(388), 100);
    // The reciprocals of the width and height just before them.
    EXPECT_FLOAT_EQ(c->ConstantAt(392), 1.0f / 200);
    EXPECT_FLOAT_EQ(c->ConstantAt(396), 1.0f / 100);
    EXPECT_NEAR(c->ConstantAt(400), 10, kTol);
    EXPECT_NEAR(c->ConstantAt(404), 60, kTol);
    EXPECT_FLOAT_EQ(c->ConstantAt(444), 0.5f);
    EXPECT_FLOAT_EQ(c->ConstantAt(448), 0.9f);
    EXPECT_FLOAT_EQ(c->ConstantAt(472), 0.25f);
    // The sum of sun and ambient red: 0.9 from above and the 1.0 the ambient colour has by
    // default.
    EXPECT_FLOAT_EQ(c->ConstantAt(480), 0.9f + 1.0f);
    EXPECT_FLOAT_EQ(c->ConstantAt(460), 1.0f);
    EXPECT_FLOAT_EQ(c->ConstantAt(492), 0.4f);
    EXPECT_FLOAT_EQ(c->ConstantAt(496), 0);
    EXPECT_FLOAT_EQ(c->ConstantAt(512), 100);
    EXPECT_FLOAT_EQ(c->ConstantAt(536), 0.7f);
    EXPECT_FLOAT_EQ(c->ConstantAt(544), 0.5f);
    EXPECT_FLOAT_EQ(c->ConstantAt(552), 1.0f); // an offline render
    EXPECT_FLOAT_EQ(c->ConstantAt(564), 0.3f);
    EXPECT_FLOAT_EQ(c->ConstantAt(592), 1);
    EXPECT_FLOAT_EQ(c->ConstantAt(600), 1);
    EXPECT_NEAR(c->ConstantAt(608), 10, kTol);
    EXPECT_FLOAT_EQ(c->ConstantAt(620), 0);
    // The terrain wall colour 0xFF004000: green 0x40 as (64 / 255) ^ 2.2.
    EXPECT_NEAR(c->ConstantAt(420), std::pow(64.0f / 255.0f, 2.2f), 1e-6f);
    EXPECT_FLOAT_EQ(c->ConstantAt(416), 0);

    // These two flags follow the purpose: 16 sets the one at 500, and 8 sets the one at 496, which
    // was 0 for purpose 2 above.
    auto probe = m_maker.Make(2, 16);
    EXPECT_FLOAT_EQ(probe->ConstantAt(500), 1);
    auto mirror = m_maker.Make(2, 8);
    EXPECT_FLOAT_EQ(mirror->ConstantAt(496), 1);
}

TEST_F(RenderContextTest, WindStrengthBySetting)
{
    // Setting 0 does not mean no wind: it gives the same 0.25 as 2, and only 1 turns the wind off.
    const std::pair<int, float> cases[] = {{0, 0.25f}, {1, 0.0f}, {2, 0.25f}, {3, 0.5f}, {4, 1.0f}};
    for (const auto& [amount, strength] : cases) {
        // Set before Make, since the strength is read while the context is built.
        m_settings.WindAmt = amount;
        EXPECT_FLOAT_EQ(m_maker.Make(2, 1)->ConstantAt(540), strength) << amount;
    }
}

TEST_F(RenderContextTest, SunAndHourLight)
{
    m_maker.lighting.sunElevation = 0.6108652f;
    m_maker.lighting.sunAzimuth = kPi / 2;
    struct Case
    {
        float hour;
        float angle; // of the hour light, about x before the azimuth turn
    };
    // The hour is rounded and then made even by clearing its lowest bit: 12.4 gives 12, 15 gives
    // 14. The light turns 15 degrees an hour from 6 o'clock, so 12 is at 90 degrees and 20 at 210.
    // Three hours depart from that: 8 is at 20 degrees instead of 30, 14 at 130 instead of 120,
    // and 6 at 24 instead of 0.
    const Case cases[] = {
        {6.0f, 0.41887903f},
        {7.6f, 2 * kPi / 12 - 0.17453292f}, // counts as 8
        {9.0f, 2 * kPi / 12 - 0.17453292f}, // 9 rounds to 9, cleared to 8
        {12.4f, 6 * kPi / 12},
        {15.0f, 8 * kPi / 12 + 0.17453292f}, // 15 -> 14
        {20.0f, 14 * kPi / 12},
    };
    for (const Case& c : cases) {
        m_maker.lighting.hour = c.hour;
        auto context = m_maker.Make(2, 1);
        Mat4 m = kIdentityMatrix;
        // The order matters: the forward axis is tilted about x by the hour's angle first and only
        // then turned to the azimuth. The constant holds the opposite direction, hence the minus
        // signs.
        Mat4RotateX(m, c.angle);
        Mat4RotateY(m, kPi / 2);
        float d[4] = {0, 0, 1, 0};
        Mat4TransformVec4(m, d);
        const Vec3 got = ConstantVec3(*context, 576);
        EXPECT_NEAR(got.x, -d[0], kTol) << c.hour;
        EXPECT_NEAR(got.y, -d[1], kTol) << c.hour;
        EXPECT_NEAR(got.z, -d[2], kTol) << c.hour;
    }
    // The sun direction is the unit vector of the sun angles, negated.
    auto context = m_maker.Make(2, 1);
    const Vec3 sun = ConstantVec3(*context, 432);
    EXPECT_NEAR(Length(sun), 1, kTol);
    // The height of a unit direction is the sine of its elevation, here about 0.574 for 35
    // degrees.
    EXPECT_NEAR(std::fabs(sun.y), std::sin(0.6108652f), kTol);
    EXPECT_FLOAT_EQ(context->ConstantAt(412), 0.6108652f);
    EXPECT_FLOAT_EQ(context->ConstantAt(428), kPi / 2);
}

// View kind 0 ignores the hour and the lighting record. It has a fixed sun of pi and ambient light
// of pi / 10, with their sum at 480, and an elevation of a quarter turn, so a plan looks the same
// at any time of day.
TEST_F(RenderContextTest, PlanViewLightsStraightDown)
{
    for (float hour : {6.0f, 13.0f, 21.0f}) {
        m_maker.lighting.hour = hour;
        auto plan = m_maker.Make(0, 1);
        EXPECT_FLOAT_EQ(plan->ConstantAt(448), kPi);
        EXPECT_FLOAT_EQ(plan->ConstantAt(464), kPi / 10);
        EXPECT_FLOAT_EQ(plan->ConstantAt(480), kPi + kPi / 10);
        EXPECT_FLOAT_EQ(plan->ConstantAt(412), kPi / 2);
        EXPECT_FLOAT_EQ(plan->ConstantAt(428), 0);
        EXPECT_FLOAT_EQ(plan->ConstantAt(460), 0);
        const Vec3 down = ConstantVec3(*plan, 432);
        EXPECT_FLOAT_EQ(down.y, 1);
        EXPECT_FLOAT_EQ(down.x, 0);
    }
}

// A null record leaves the light constants at 0, but the context's own lighting member still holds
// usable defaults, such as hour 9. Code that reads the member therefore gets other values than the
// shaders do.
TEST_F(RenderContextTest, WithoutLightingNoLightValues)
{
    auto c = m_maker.Make(2, 1, false);
    for (int offset : {320, 412, 428, 448, 464, 512, 576})
        EXPECT_FLOAT_EQ(c->ConstantAt(offset), 0) << offset;
    EXPECT_FLOAT_EQ(c->lighting.hour, 9.0f);
    EXPECT_FLOAT_EQ(c->lighting.ambientColour[0], 1.0f);
    EXPECT_EQ(c->lighting.colourSettings[9], 6500);
}

TEST_F(RenderContextTest, IdsParentsAndRoot)
{
    auto main = m_maker.Make(2, 1);
    EXPECT_NE(main->id, 0);
    auto second = m_maker.Make(2, 1);
    EXPECT_NE(second->id, main->id);
    EXPECT_EQ(m_maker.Make(2, 1, true, 77)->id, 77);

    RenderContext::Activate(main.get());
    // Moved after main was built, so the parent's eye and the shadow's own can be told apart: 608
    // keeps the root's position and 400 has the new camera's.
    m_maker.camera.SetView({1, 2, 3}, 0, 0);
    auto shadow = m_maker.Make(-1, 0x1000000);
    EXPECT_EQ(shadow->parent, main.get());
    EXPECT_EQ(shadow->GetRootContext(), main.get());
    EXPECT_EQ(ConstantVec3(*shadow, 608).x, main->eye.x);
    EXPECT_NEAR(ConstantVec3(*shadow, 400).z, 3, kTol);
    // Main is still the current context here, yet a render of purpose 2 takes no parent from it.
    EXPECT_EQ(m_maker.Make(2, 2)->parent, nullptr);
    {
        // Remembers the current context when it is made and brings it back at the end of the
        // block, whatever was activated in between.
        RenderContextRestore restore;
        RenderContext::Activate(shadow.get());
        EXPECT_EQ(RenderContext::Current(), shadow.get());
    }
    EXPECT_EQ(RenderContext::Current(), main.get());
}

TEST_F(RenderContextTest, RectSizeViewportAndUnitsPerPixel)
{
    RenderTarget target; // sized by hand: no textures are needed for the numbers
    target.size[0] = 640;
    target.size[1] = 480;
    Camera camera;
    // High above the origin and pitched a quarter turn down, as a plan is seen.
    camera.SetView({0, 1000, 0}, 0, -kPi / 2);
    Mat4 ortho = kIdentityMatrix;
    Mat4Scale(ortho, 2.0f / 1280, 2.0f / 960, 1.0f / 2000);
    // With a null rectangle the context covers the whole target, so the rectangle, viewport and
    // aspect all come from its 640 x 480.
    RenderContext plan(0, 1, &target, nullptr, camera, ortho, kPi / 2, 1, 2000, 0, nullptr, false);
    EXPECT_EQ(plan.rect[2], 640);
    EXPECT_EQ(plan.rect[3], 480);
    EXPECT_FLOAT_EQ(plan.aspect, 640.0f / 480);
    EXPECT_FLOAT_EQ(plan.viewport[2], 640);
    // 1280 world units across 640 pixels: 2 per pixel.
    EXPECT_NEAR(plan.unitsPerPixel, 2, 1e-3f);
    const int32_t size[2] = {300, 200};
    // Only a kind and a size: the purpose defaults to 1 and, with no camera to measure by, a pixel
    // counts as one unit.
    RenderContext blank(2, size);
    EXPECT_EQ(blank.purpose, 1u);
    EXPECT_EQ(blank.size[0], 300);
    EXPECT_FLOAT_EQ(blank.unitsPerPixel, 1);
}

// The same slot leads to different shaders by render: slot 8 becomes 71, 76, 92 or 122. A result
// of -1 means nothing is drawn for that slot, and several slots may share one result, as 8 and 112
// do under purpose 0x4000000.
TEST_F(RenderContextTest, MapShaderSlotByRender)
{
    struct Case
    {
        int viewKind;
        uint32_t purpose;
        int slot;
        int mapped;
    };
    const Case cases[] = {
        {-1, 0x1000000, 8, 71},  {-1, 0x1000000, 14, 72},
        {-1, 0x1000000, 24, 73}, {-1, 0x1000000, 15, 74},
        {-1, 0x1000000, 23, 75}, {-1, 0x1000000, 30, -1},
        {-1, 0x4000000, 8, 76},  {-1, 0x4000000, 112, 76},
        {-1, 0x4000000, 14, -1}, {0, 1, 8, 92},
        {0, 1, 10, 98},          {0, 1, 11, 99},
        {0, 1, 25, 94},          {0, 1, 27, 95},
        {0, 1, 26, 26},          {0, 1, 88, 88},
        {0, 1, 112, 96},         {0, 1, 115, 97},
        {0, 1, 14, -1},          {2, 4, 8, 122},
        {2, 4, 107, 110},        {2, 4, 108, 111},
        {2, 4, 9, -1},           {2, 8, 7, -1},
        {2, 8, 112, -1},         {2, 8, 9, 9},
        {2, 16, 54, -1},         {2, 16, 113, -1},
        {2, 16, 116, 116},       {2, 1, 7, 7},
        {1, 1, 115, 115},
        // The plan: plants, pictures and lit meshes as meshes, skin and fur as skin; wall decals,
        // coverings and the plan's own non-mesh children not at all.
        {0, 1, 9, 92},           {0, 1, 15, 92},
        {0, 1, 22, 92},          {0, 1, 23, 92},
        {0, 1, 17, 93},          {0, 1, 24, 93},
        {0, 1, 12, -1},          {0, 1, 93, -1},
        {0, 1, 102, -1},         {0, 1, 100, 100},
    };
    for (const Case& c : cases) {
        auto context = m_maker.Make(c.viewKind, c.purpose);
        // MapShaderSlot is static and takes the view kind and purpose from the current context, so
        // each case activates its own first.
        RenderContext::Activate(context.get());
        EXPECT_EQ(RenderContext::MapShaderSlot(c.slot), c.mapped)
            << "kind " << c.viewKind << " purpose " << c.purpose << " slot " << c.slot;
    }
    auto view = m_maker.Make(2, 1);
    RenderContext::Activate(view.get());
    // Above 0, these slots drop out even in the plain view, where slot 7 mapped to itself in the
    // table. Slot 115 still maps, so the count does not turn off everything.
    m_device.reducedDrawDepth = 1;
    for (int slot : {7, 46, 53, 113, 114, 116, 118, 120})
        EXPECT_EQ(RenderContext::MapShaderSlot(slot), -1) << slot;
    EXPECT_EQ(RenderContext::MapShaderSlot(115), 115);
    m_device.reducedDrawDepth = 0;
}

TEST(Rect2ToPixelRectTest, RoundsOrdersAndEmpties)
{
    struct Case
    {
        Rect2 in;
        int32_t out[4];
    };
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3, while 20.49 stays 20. A
    // rectangle turned round on one axis only, like the last with x from 5 to 4, becomes empty on
    // both.
    const Case cases[] = {
        {{1.4f, 2.5f, 10.5f, 20.49f}, {1, 3, 11, 20}},
        {{-2.5f, -0.4f, 3.0f, 4.0f}, {-3, 0, 3, 4}},
        {kEmptyRect2, {2147483647, 2147483647, -2147483647, -2147483647}},
        {{5, 5, 4, 9}, {2147483647, 2147483647, -2147483647, -2147483647}},
    };
    for (const Case& c : cases) {
        int32_t out[4];
        Rect2ToPixelRect(c.in, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.out[i]) << c.in.minX << " " << i;
    }
}
