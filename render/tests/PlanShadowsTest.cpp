/*
 * Checks the plan shadow renderer in three stages: the plain calculations for size, fade,
 * direction and colour, then the casters and meshes it queues, then the pixels it produces. Render
 * goes over the casters twice, pass 0 for their silhouettes and pass 1 for the shifted shadows,
 * and leaves a picture that Draw queues for multiplying onto the ground. The purpose of the
 * current context matters throughout: with 1 the shadows fade with height and wait after a change,
 * with 2 they are rendered at once at full strength. Tests that render need a view begun through
 * Look before they call the renderer.
 */
#include "render/PlanShadows.h"

#include "core/MathConst.h"
#include "objects/Object.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshPSBlendItem.h"
#include "render/shaders/MeshPSBlendShader.h"
#include "render/shaders/MeshPSDepthItem.h"
#include "render/shaders/MeshPSDepthShader.h"
#include "render/shaders/MeshPSPass.h"
#include "render/shaders/PlanShadowsShader.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/PlanCaster.h"
#include "render/tests/PlanShadowView.h"
#include "settings/Settings.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The larger side decides: 1000 x 700 goes up to 1024, and 1024 x 1 stays at 1024. The result is
// held between 32 and 4096, so an empty view still gets a usable size and 5000 does not go on to
// 8192.
TEST(PlanShadowValues, TargetsFollowTheViewInPowersOfTwo)
{
    struct Case
    {
        int32_t width, height, size;
    } cases[] = {{1000, 700, 1024}, {10, 10, 32}, {5000, 3000, 4096}, {1024, 1, 1024}, {0, 0, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(PlanShadows::TargetSize(c.width, c.height), c.size)
            << c.width << " x " << c.height;
}

TEST(PlanShadowValues, HighPlanEyesFadeTheShadowsOut)
{
    // The first argument is the context's purpose, the second the eye's height: full strength at
    // 500, half at 630, nothing from 720 on.
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(1, 500), 1.0f);
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(1, 630), 0.5f);
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(1, 720), 0.0f);
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(1, 5000), 0.0f);
    // NaN compares false with every number, so it could slip past a range test; here it has to end
    // as no shadow.
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(1, NAN), 0.0f);
    // Only the interactive view fades: prints and pictures keep their shadows.
    EXPECT_FLOAT_EQ(PlanShadows::ZoomFadeFor(2, 5000), 1.0f);
}

// The direction is scaled by its larger component, not to unit length: 45 degrees gives (1, 0, 1)
// instead of 0.707 twice. A diagonal shadow is therefore shifted by the full offset along both
// axes. Compass angle 0 points along +z and -90 along +x; a compass angle that is NaN falls back
// to +x.
TEST(PlanShadowValues, DirectionsHaveTheirLargerPlanComponentAtOne)
{
    struct Case
    {
        bool custom;
        int degrees;
        float compass;
        Vec3 direction;
    } cases[] = {{true, 0, 0, {1, 0, 0}},    {true, 45, 0, {1, 0, 1}},   {true, 90, 0, {0, 0, 1}},
                 {true, 315, 0, {1, 0, -1}}, {true, 180, 0, {-1, 0, 0}}, {false, 0, 0, {0, 0, 1}},
                 {false, 0, -90, {1, 0, 0}}, {false, 0, NAN, {1, 0, 0}}};
    for (const Case& c : cases) {
        SettingsValues settings;
        settings.PlanShadowsUseCustomDir = c.custom;
        settings.PlanShadowsCustomDir = c.degrees;
        settings.CompassAngle = c.compass;
        const Vec3 d = PlanShadows::DirectionFor(settings);
        // A tolerance is needed because sines and cosines of right angles do not come out as exact
        // zeros in floating point. The height component involves no angle and must be exactly 0.
        EXPECT_NEAR(d.x, c.direction.x, 1e-4) << c.degrees << " " << c.compass;
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-4) << c.degrees << " " << c.compass;
    }
}

// The colour is the remaining brightness raised to 2.2: darkness 10 leaves 0.9, which becomes
// 0.793, and 45 leaves 0.55, which becomes about 0.268. The three channels are equal and alpha is
// 1.
TEST(PlanShadowValues, DarknessGivesTheShadowColourInLinearLight)
{
    float colour[4];
    PlanShadows::ColourFor(10, colour);
    EXPECT_NEAR(colour[0], 0.793f, 5e-4);
    EXPECT_EQ(colour[1], colour[0]);
    EXPECT_EQ(colour[2], colour[0]);
    EXPECT_EQ(colour[3], 1.0f);
    PlanShadows::ColourFor(100, colour);
    EXPECT_EQ(colour[0], 0.0f);
    PlanShadows::ColourFor(45, colour);
    EXPECT_NEAR(colour[0], std::pow(0.55f, 2.2f), 1e-6);
    // A damaged setting stays a colour.
    PlanShadows::ColourFor(-500, colour);
    // Unlimited, -500 would leave a brightness of 6 and give a factor above 50, which would
    // brighten the ground.
    EXPECT_EQ(colour[0], 1.0f);
}

// The number is split into fields of five bits for red, green and blue, and each step counts 8 of
// 255. So 32 is the first step of green, and 31 fills red at 248. Higher bits are dropped: 0x10001
// gets the same colour as 1.
TEST(PlanShadowValues, CasterNumbersBecomeEightStepsOfOneChannel)
{
    struct Case
    {
        int32_t number;
        float r, g, b;
    } cases[] = {{1, 8, 0, 0},
                 {32, 0, 8, 0},
                 {1024, 0, 0, 8},
                 {31 + (31 << 5) + (15 << 10), 248, 248, 120},
                 {0x10001, 8, 0, 0}};
    for (const Case& c : cases) {
        float colour[3];
        PlanShadowCasterColour(c.number, colour);
        EXPECT_FLOAT_EQ(colour[0], c.r / 255) << c.number;
        EXPECT_FLOAT_EQ(colour[1], c.g / 255) << c.number;
        EXPECT_FLOAT_EQ(colour[2], c.b / 255) << c.number;
    }
}

// Starting out dirty makes the first frame render without a call of MarkDirty. The size of 0 and
// the null target show that nothing is allocated until a render needs it.
TEST(PlanShadowValues, ANewRendererWaitsDirtyWithItsDefaults)
{
    PlanShadows shadows;
    EXPECT_EQ(shadows.size, 0);
    EXPECT_EQ(shadows.pass, 0);
    EXPECT_EQ(shadows.offset, 1.0f);
    EXPECT_EQ(shadows.colour[0], 0.5f);
    EXPECT_EQ(shadows.colour[3], 1.0f);
    EXPECT_EQ(shadows.direction.x, 1.0f);
    EXPECT_TRUE(shadows.dirty);
    EXPECT_EQ(shadows.objectNumber, 0);
    EXPECT_EQ(shadows.zoomFade, 1.0f);
    EXPECT_EQ(shadows.fadeStart, 0.0f);
    EXPECT_EQ(shadows.castersTarget, nullptr);
    // Without a device nothing is drawn, nothing crashes.
    shadows.Draw();
    EXPECT_FALSE(shadows.Render());
}

// A power of two within the size limits, so the shadow target comes out exactly as large as the
// view.
constexpr int32_t kView = 256;

class PlanShadowsTest : public PlanShadowView
{
protected:
    void SetUp() override
    {
        // The view and its device come first, as the mesh's buffers belong to that device;
        // TearDown goes in the opposite order.
        SetUpPlan(kView);
        const float grey[4] = {0.6f, 0.6f, 0.6f, 1};
        m_mesh = std::make_unique<ModelMeshPtr>(MakeCubeMesh(grey));
    }
    void TearDown() override
    {
        // The mesh's buffers go back to the device before it is released.
        m_mesh.reset();
        PlanShadowView::TearDown();
    }

    std::unique_ptr<ModelMeshPtr> m_mesh;
};

TEST_F(PlanShadowsTest, PrepareSizesTheTargetsAndFadesHighEyes)
{
    PlanShadows shadows;
    ASSERT_TRUE(shadows.Prepare());
    EXPECT_EQ(shadows.size, 256);
    EXPECT_NE(shadows.castersTarget, nullptr);
    EXPECT_NE(shadows.depthView, nullptr);
    EXPECT_EQ(shadows.viewWidth, kView);
    // Look begins a new context at the new height, and Prepare takes the fade from it. At 720 the
    // fade is 0, so Prepare refuses and Render stops with it.
    Look(630, 1);
    ASSERT_TRUE(shadows.Prepare());
    EXPECT_FLOAT_EQ(shadows.zoomFade, 0.5f);
    Look(720, 1);
    EXPECT_FALSE(shadows.Prepare());
    EXPECT_FALSE(shadows.Render());
}

// PlanCaster records the offset and number it is given, so two entries mean one per pass. Numbers
// go to accepted casters alone: hidden stands second in the list, yet plain still gets 2.
TEST_F(PlanShadowsTest, OnlyVisibleFlaggedCastersInViewAreNumberedWithTheirOffsets)
{
    const Box3 box = {-10, 0, -10, 10, 20, 10};
    PlanCaster own(box, m_mesh->get()), plain(box, m_mesh->get()), hidden(box, m_mesh->get()),
        unflagged(box, m_mesh->get()), away({5000, 0, 5000, 5010, 20, 5010}, m_mesh->get());
    // The flag makes the object's own offset count. Its 0.5 is raised to the minimum of 1, while
    // plain has no flag and takes the 7 from the settings.
    own.AdvFlags |= Object::AdvCustomShadowOffset;
    own.PlanShadowOffset = 0.5f;
    m_settings->PlanShadowOffset = 7;
    hidden.SetStateBits(Object::StateHidden, true);
    unflagged.AdvFlags &= ~uint32_t(Object::AdvPlanShadow);
    const std::vector<Object*> objects = {&own, &hidden, &plain, &unflagged, &away};
    PlanShadows shadows;
    shadows.objects = &objects;
    ASSERT_TRUE(shadows.Render());
    EXPECT_FALSE(shadows.dirty);
    // Both passes see the same casters under the same numbers.
    EXPECT_EQ(own.offsets, (std::vector<float>{1, 1}));
    EXPECT_EQ(own.numbers, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(plain.offsets, (std::vector<float>{7, 7}));
    EXPECT_EQ(plain.numbers, (std::vector<int32_t>{2, 2}));
    EXPECT_TRUE(hidden.numbers.empty());
    EXPECT_TRUE(unflagged.numbers.empty());
    EXPECT_TRUE(away.numbers.empty());
}

// AddMesh depends on the pass: 0 queues a silhouette in slot 80 at the mesh's own place, 1 queues
// a shadow in slot 81 that is moved by direction times offset. From (100, 0, 50) with offset 10
// along (1, 0, 1) the shadow lands at (110, -4, 60). The 4 below keeps it under the caster.
TEST_F(PlanShadowsTest, ShadowMeshesAreShiftedAlongTheDirectionAndLowered)
{
    auto* depth = dynamic_cast<MeshPSDepthShader*>(m_device->GetShader(80));
    auto* blend = dynamic_cast<MeshPSBlendShader*>(m_device->GetShader(81));
    ASSERT_TRUE(depth && blend);
    PlanShadows shadows;
    shadows.direction = {1, 0, 1};
    shadows.offset = 10;
    shadows.objectNumber = 32;
    Mat4 world = kIdentityMatrix;
    Mat4Translate(world, 100, 0, 50);
    shadows.pass = 0;
    shadows.AddMesh(world, **m_mesh);
    auto* silhouette = static_cast<MeshPSDepthItem*>(depth->queued.tail);
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(silhouette->geom, (*m_mesh)->data->gpu);
    // Transposed: the translation is the last column.
    EXPECT_EQ(silhouette->parameters.vectors[0][3], 100.0f);
    EXPECT_EQ(silhouette->parameters.vectors[2][3], 50.0f);
    EXPECT_EQ(silhouette->parameters.vectors[4][0], 1.0f);
    // Caster number 32 is the first step of green, hence 8 of 255.
    EXPECT_FLOAT_EQ(silhouette->parameters.vectors[4][2], 8.0f / 255);
    shadows.pass = 1;
    shadows.AddMesh(world, **m_mesh);
    auto* shadow = static_cast<MeshPSBlendItem*>(blend->queued.tail);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parameters.vectors[0][3], 110.0f);
    EXPECT_EQ(shadow->parameters.vectors[1][3], -4.0f);
    EXPECT_EQ(shadow->parameters.vectors[2][3], 60.0f);
    EXPECT_EQ(shadow->parameters.vectors[8][0], 0.5f);
    EXPECT_EQ(shadow->parameters.vectors[9][0], 1.0f);
    // An offset of nothing adds no shadow.
    shadows.offset = 0;
    shadows.AddMesh(world, **m_mesh);
    // The tail is still the earlier shadow, so the call queued nothing.
    EXPECT_EQ(blend->queued.tail, shadow);
}

// The caster covers -40 to 40 both ways and its shadow is moved 24 along +x, so it spans x from
// -16 to 64. The point at 52 is past the caster but inside the shadow; -52 is outside both; (52,
// 60) misses it in z. At the origin the shadow lies under the caster, where the picture must stay
// at 255.
TEST_F(PlanShadowsTest, ACasterDarkensTheGroundBesideItInTheDirectionOnly)
{
    // Flat, so that the perspective of the near plan eye hardly widens its top.
    PlanCaster caster({-40, 0, -40, 40, 4, 40}, m_mesh->get());
    caster.AdvFlags |= Object::AdvCustomShadowOffset;
    caster.PlanShadowOffset = 24;
    const std::vector<Object*> objects = {&caster};
    PlanShadows shadows;
    const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
    ASSERT_FALSE(pixels.empty());
    // Darkness 45 leaves a factor of about 0.268, which is 68 as a byte.
    const int dark = int(std::lround(std::pow(0.55f, 2.2f) * 255));
    EXPECT_NEAR(ShadowAt(shadows, pixels, 52, 0), dark, 3) << "12 in beyond the caster along +x";
    EXPECT_EQ(ShadowAt(shadows, pixels, -52, 0), 255) << "nothing on the far side";
    EXPECT_EQ(ShadowAt(shadows, pixels, 0, 0), 255) << "the caster hides its own shadow";
    EXPECT_EQ(ShadowAt(shadows, pixels, 52, 60), 255) << "beside the shadow";
}

TEST_F(PlanShadowsTest, APlanFrameShowsTheShadowMultipliedOntoTheLitGroundBesideTheCaster)
{
    // The plan's own projection, 200 inches each way from the middle, for a saved picture
    // (purpose 2: rendered at once, fully shown).
    m_projection = {};
    // One unit of clip space is 200 inches, so the picture spans -200 to 200, and a last element
    // of 1 leaves out perspective. The matrix is filled before Look begins the context, in the
    // same order as in SetUpPlan.
    m_projection[0] = m_projection[5] = 1.0f / 200;
    m_projection[10] = 1.0f / 115200;
    m_projection[14] = 0.5f;
    m_projection[15] = 1;
    Look(200, 2);
    PlanCaster caster({-40, 0, -40, 40, 4, 40}, m_mesh->get());
    caster.AdvFlags |= Object::AdvCustomShadowOffset;
    caster.PlanShadowOffset = 24;
    const std::vector<Object*> objects = {&caster};
    PlanShadows shadows;
    shadows.objects = &objects;
    // Draw is called from within the frame. With purpose 2 it renders the shadow picture and
    // queues it in that one call, so a single frame is enough.
    FunctionItems items({-40, 0, -40, 40, 4, 40}, [&shadows] { shadows.Draw(); });
    m_device->Render(&items, 0xFF808080u, nullptr);
    EXPECT_FALSE(shadows.dirty);

    const std::vector<Half4> light = Read<Half4>(m_target.hdr.texture);
    // Projects a ground point at height 0 and reads green from the linear light target. Clip
    // coordinates run from -1 to 1 and rows count downwards, so y is flipped: 0.26 lands in column
    // 161 as x and in row 94 as y.
    auto lightAt = [&](float x, float z) {
        const Mat4& m = m_view->viewProjection;
        const float cx = x * m.m[0] + z * m.m[8] + m.m[12], cy = x * m.m[1] + z * m.m[9] + m.m[13];
        const float w = x * m.m[3] + z * m.m[11] + m.m[15];
        const int px = int((cx / w + 1) / 2 * kView), py = int((1 - cy / w) / 2 * kView);
        return HalfToFloat(light[size_t(py) * kView + size_t(px)].c[1]);
    };
    // Unshadowed ground serves as the reference. Dividing by it cancels the strength of the light
    // and leaves the shadow's factor, so it must be clearly above zero.
    const float lit = lightAt(-52, 0);
    ASSERT_GT(lit, 0.01f);
    EXPECT_NEAR(lightAt(52, 0) / lit, std::pow(0.55f, 2.2f), 0.1f * std::pow(0.55f, 2.2f));
    EXPECT_NEAR(lightAt(-52, 60) / lit, 1.0f, 0.02f);
    EXPECT_NEAR(lightAt(52, 60) / lit, 1.0f, 0.02f);
}

TEST_F(PlanShadowsTest, DrawWaitsASecondThenQueuesThePictureFullyAfterAnImmediateRender)
{
    auto* draw = dynamic_cast<PlanShadowsShader*>(m_device->GetShader(126));
    ASSERT_NE(draw, nullptr);
    PlanShadows shadows;
    PlanCaster caster({-40, 0, -40, 40, 4, 40}, m_mesh->get());
    std::vector<Object*> objects = {&caster};
    shadows.objects = &objects;
    // Program time stands at 0 here: a change marks the render due a second later.
    shadows.MarkDirty();
    // At time 0 the render is not due until 1, so Draw leaves the mark in place and queues
    // nothing.
    shadows.Draw();
    EXPECT_TRUE(shadows.dirty);
    EXPECT_TRUE(draw->queued.Empty());
    // Pictures for saving (purpose 2) render at once and show at full strength.
    Look(200, 2);
    // The same pending mark no longer holds the render back, since the purpose is now 2. The
    // strength in value[3] is 1 at once instead of fading in.
    shadows.Draw();
    EXPECT_FALSE(shadows.dirty);
    ASSERT_FALSE(draw->queued.Empty());
    auto* item = static_cast<PlanShadowsItem*>(draw->queued.head);
    EXPECT_EQ(item->texture, shadows.shadowView);
    EXPECT_EQ(item->value[0], 0.0f);
    EXPECT_EQ(item->value[3], 1.0f);

    // A view without a caster (most tiles of a printed plan) renders no shadow picture and draws
    // none: it would darken nothing.
    draw->RecycleItems();
    // The renderer holds a pointer to this vector, so clearing it is enough. Dirty is already
    // false, yet the next Draw notices the change: with purpose 2 it does not wait for a mark.
    objects.clear();
    shadows.Draw();
    EXPECT_FALSE(shadows.dirty);
    EXPECT_TRUE(shadows.empty);
    EXPECT_TRUE(draw->queued.Empty());
}

} // namespace
