// One plan picture with everything the plan draws over the ground, saved as PNG and measured:
// the grid, a region at half plan transparency, an outline with its length labels, a snap
// marker with its tip and a box casting a drop shadow. The tip and marker are measured again in
// a perspective view.
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/ViewMaterial.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/dimensions/WideLine.h"
#include "platform/window/WindowHandle.h"
#include "render/Camera.h"
#include "render/DrawQueue.h"
#include "render/Geom.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/ViewMaterialDraw.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/PlanCaster.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TestPng.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/tests/FakeShapeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kPlanPictureWidth = 512, kPlanPictureHeight = 384;
// The frame's clear colour, the ground's grey, taken as linear light (byte / 255), and the
// outline's colour (opaque red, red in the low byte).
constexpr int kPlanGround = 128;
constexpr uint32_t kPlanOutlineColour = 0xFF0000FFu;

float PlanLinear(float srgb)
{
    const float c = srgb / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float PlanSrgb(float linear)
{
    const float c =
        linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return c * 255.0f;
}

struct PlanRgb
{
    int r, g, b;
};

// A picture read back from the output target, red in the low byte.
struct PlanPixels
{
    std::vector<uint32_t> pixels;
    bool Inside(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < kPlanPictureWidth && y < kPlanPictureHeight;
    }
    PlanRgb At(int x, int y) const
    {
        const uint32_t p = pixels[size_t(y) * kPlanPictureWidth + size_t(x)];
        return {int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255)};
    }
};

bool NearPlanRgb(const PlanRgb& c, int r, int g, int b, int tolerance)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

// The sprites of the snap tip as queued: the grey outer box and the white inner one.
struct PlanTipBoxes
{
    bool found = false;
    float outer[4] = {}, inner[4] = {};
};

PlanTipBoxes FindPlanTip()
{
    PlanTipBoxes tip;
    const auto& items = DrawQueue::Items();
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].kind != DrawQueue::Kind::ScreenSprite || items[i].colour != 0xFF5C5C5Cu ||
            items[i + 1].kind != DrawQueue::Kind::ScreenSprite ||
            items[i + 1].colour != 0xFFFFFFFFu)
            continue;
        const Vec3* boxes[2] = {items[i].points.data(), items[i + 1].points.data()};
        float* out[2] = {tip.outer, tip.inner};
        for (int k = 0; k < 2; ++k) {
            out[k][0] = boxes[k][0].x;
            out[k][1] = boxes[k][0].y;
            out[k][2] = boxes[k][1].x;
            out[k][3] = boxes[k][1].y;
        }
        tip.found = true;
    }
    return tip;
}

// The pixel whose centre lies just beyond an edge coordinate.
int PlanPixelAfter(float edge)
{
    return int(std::floor(edge + 0.5f));
}

// The tip's box: white on the inside of its padding, framed by a one-pixel grey border on all
// four sides, and the word in red inside.
void ExpectPlanTip(const PlanPixels& picture, const char* view)
{
    SCOPED_TRACE(view);
    const PlanTipBoxes tip = FindPlanTip();
    ASSERT_TRUE(tip.found);
    const int left = int(tip.inner[0]), top = int(tip.inner[1]);
    const int right = PlanPixelAfter(tip.inner[2]) - 1, bottom = PlanPixelAfter(tip.inner[3]) - 1;
    ASSERT_TRUE(picture.Inside(left - 1, top - 1) && picture.Inside(right + 1, bottom + 1))
        << left << ", " << top << " to " << right << ", " << bottom;
    // The padding is a quarter of the 16-pixel height: its ring holds no ink.
    int white = 0, ring = 0, border = 0, grey = 0, word = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const PlanRgb c = picture.At(x, y);
            if (x < left + 3 || x > right - 3 || y < top + 3 || y > bottom - 3) {
                ++ring;
                white += NearPlanRgb(c, 255, 255, 255, 3);
            }
            word += c.r > c.g + 40 && c.r > c.b + 40;
        }
    for (int x = left; x <= right; ++x)
        for (int y : {top - 1, bottom + 1}) {
            ++border;
            grey += NearPlanRgb(picture.At(x, y), 92, 92, 92, 3);
        }
    for (int y = top; y <= bottom; ++y)
        for (int x : {left - 1, right + 1}) {
            ++border;
            grey += NearPlanRgb(picture.At(x, y), 92, 92, 92, 3);
        }
    EXPECT_EQ(white, ring) << "the box is white inside its border";
    EXPECT_EQ(grey, border) << "the border is (92, 92, 92)";
    EXPECT_GT(word, 10) << "the word shows in the box";
}

// The grey control-point marker centred on the screen point: its grey middle inside a dark
// frame (the picture's 16 texels over 14 pixels).
void ExpectPlanMarker(const PlanPixels& picture, const Vec2& at, const char* view)
{
    SCOPED_TRACE(view);
    const int x = int(at.x), y = int(at.y);
    ASSERT_TRUE(picture.Inside(x - 7, y - 7) && picture.Inside(x + 7, y + 7)) << x << ", " << y;
    int middle = 0, dark = 0;
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx) {
            const PlanRgb c = picture.At(x + dx, y + dy);
            if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
                middle += NearPlanRgb(c, 150, 150, 150, 6);
            else if (std::abs(dx) >= 4 || std::abs(dy) >= 4)
                dark += std::max({c.r, c.g, c.b}) < 100;
        }
    EXPECT_EQ(middle, 9) << "grey middle";
    EXPECT_GT(dark, 20) << "dark frame";
}

class PlanPictureTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        if (!StartWindowSystem())
            GTEST_SKIP() << "no window system for fonts";
        m_windows = true;
        // The interface pictures the lines and markers are drawn with.
        const std::filesystem::path ui = Home().Path() / "data" / "ui";
        std::filesystem::create_directories(ui);
        for (const char* name :
             {"selline.dds", "litline.dds", "grayctrlpoint.dds", "linetype_solid.dds", "linetype_dash.dds"})
            std::filesystem::copy_file(ShaderSourceFolder() / ".." / "ui" / name, ui / name,
                                       std::filesystem::copy_options::overwrite_existing);
        // The markers' pictures load as the program loads them.
        App::CreateResourceManagers();
        m_resourcesHost = std::make_unique<ScopedHost<DesignHost>>(m_resources);
        CreateAllShaders();
        const int32_t size[2] = {kPlanPictureWidth, kPlanPictureHeight};
        m_target.Create(size, nullptr, true);
        m_target.outputView = m_target.ldrA.target;
        m_settings = std::make_unique<Settings>();
        m_settings->PlanShadowDarkness = 45;
        m_settings->PlanShadowsUseCustomDir = true;
        m_settings->PlanShadowsCustomDir = 0;
        const float grey[4] = {0.6f, 0.6f, 0.6f, 1};
        m_cube = std::make_unique<ModelMeshPtr>(MakeCubeMesh(grey));
        // The snap target: an open line whose midpoint the cursor snaps to.
        m_snapLine.SetFromPoints(kIdentityMatrix, {{-216, 0, -72}, {-120, 0, -72}},
                                 std::vector<int>(2, CurvePoint::Line), false);
        m_snapLine.Rebuild(0, 0.0f);
        m_snapHost.line = &m_snapLine;
        m_snapHostGuard = std::make_unique<ScopedHost<ShapeHost>>(m_snapHost);
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    void TearDown() override
    {
        m_snapHostGuard.reset();
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
        RenderContext::Activate(nullptr);
        m_cube.reset();
        m_planView.reset();
        m_target.Release();
        App::DestroyResourceManagers();
        m_resourcesHost.reset();
        ProgramFolderFixture::TearDown();
        m_settings.reset();
        if (m_windows)
            StopWindowSystem();
    }
    // Draws the view as the on-screen one (purpose 1), the design and the tool's snap marker
    // through the given function, and reads the output back.
    PlanPixels Frame(RenderContext& view, const std::function<void()>& design)
    {
        ShapeViewState& state = ShapeViewState::Current();
        state.view = &view;
        state.viewKind = view.viewKind;
        GetSceneRenderer().viewKind = view.viewKind;
        // The cursor on the line's midpoint, snapped to it.
        const Vec3 middle = {-168, 0, -72};
        m_cursor = Project(view, middle);
        EXPECT_NEAR(m_snap.Snap({-168, 0, -72}, {-167, 0, -71}, AxisLockNone, SnapMidpoint, true).x,
                    -168.0, 1e-3);
        EXPECT_EQ(m_snap.kind, SnapMidpoint);
        FunctionItems items({-256, 0, -192, 256, 8, 192}, [&] {
            DrawQueue::Clear();
            design();
            m_snap.Draw(int(m_cursor.x), int(m_cursor.y));
        });
        m_device->Render(&items, 0xFF000000u | kPlanGround * 0x010101u, nullptr);
        PlanPixels picture;
        picture.pixels = Read<uint32_t>(m_target.ldrA.texture);
        return picture;
    }
    // One line of the style from one point to another in the plan view, saved under the name;
    // a and b are its ends on the picture.
    PlanPixels PlanLine(const LineStyle& style, const Vec3& from, const Vec3& to, const char* name,
                        Vec2& a, Vec2& b)
    {
        const Camera camera = PlanCamera();
        LightingRecord lighting = LightingRecord::DeviceDefault();
        RenderContext plan(0, 1, &m_target, nullptr, camera, PlanProjection(), kPi / 2, 6, 48000,
                           0, &lighting, true);
        RenderContext::Activate(&plan);
        WideLine line(style, {from, to}, false, 0.0f, 0.0f, false);
        const PlanPixels picture = Frame(plan, [&] { line.Draw(style, 5.0f); });
        SavePlanPicture(picture, name);
        a = Project(plan, from);
        b = Project(plan, to);
        RenderContext::Activate(nullptr);
        return picture;
    }
    // Saved opaque, as the view shows it: the frame leaves no meaningful alpha.
    void SavePlanPicture(const PlanPixels& picture, const char* name)
    {
        std::vector<uint32_t> opaque = picture.pixels;
        for (uint32_t& p : opaque)
            p |= 0xFF000000u;
        const std::string path = TestPicturePath(Home().Path(), name);
        ASSERT_TRUE(WriteTestPng(path, kPlanPictureWidth, kPlanPictureHeight, opaque.data()))
            << path;
    }
    // The plan from 200 in above the middle, one pixel an inch.
    static Camera PlanCamera()
    {
        Camera camera;
        camera.SetView({0, 200, 0}, 0, kPi / 2);
        return camera;
    }
    static Mat4 PlanProjection()
    {
        Mat4 projection = {};
        projection[0] = 2.0f / kPlanPictureWidth;
        projection[5] = 2.0f / kPlanPictureHeight;
        projection[10] = 1.0f / 115200;
        projection[14] = 0.5f;
        projection[15] = 1;
        return projection;
    }
    // The plan from PlanCamera, made the current render.
    RenderContext& ActivatePlanView()
    {
        m_planLighting = LightingRecord::DeviceDefault();
        m_planView = std::make_unique<RenderContext>(0, 1, &m_target, nullptr, PlanCamera(), PlanProjection(),
                                                     kPi / 2, 6, 48000, 0, &m_planLighting, true);
        RenderContext::Activate(m_planView.get());
        return *m_planView;
    }
    static Vec2 Project(const RenderContext& view, const Vec3& world)
    {
        Vec2 screen;
        ProjectPoint(world, screen, view.Viewport, view.ViewProjection);
        return screen;
    }

    // The design the snaps are offered: the one line.
    struct SnapLine : FakeShapeHost
    {
        void OfferDesignObjects(SnapEngine& engine) override { engine.CollectShapeCandidates(*line, false); }
        Shape* line = nullptr;
    };
    bool m_windows = false;
    AppResourcesHost m_resources;
    std::unique_ptr<ScopedHost<DesignHost>> m_resourcesHost;
    SnapLine m_snapHost;
    std::unique_ptr<ScopedHost<ShapeHost>> m_snapHostGuard;
    RenderTarget m_target;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ModelMeshPtr> m_cube;
    Shape m_snapLine;
    SnapEngine m_snap;
    Vec2 m_cursor = {0, 0};
    LightingRecord m_planLighting;
    std::unique_ptr<RenderContext> m_planView;
};

TEST_F(PlanPictureTest, ThePlanShowsEachOverlayOverTheGroundAndItsShadowAndTheTipAlsoInPerspective)
{
    // The plan from 200 in above the middle, one pixel an inch.
    const Camera camera = PlanCamera();
    LightingRecord lighting = LightingRecord::DeviceDefault();
    RenderContext plan(0, 1, &m_target, nullptr, camera, PlanProjection(), kPi / 2, 6, 48000, 0,
                       &lighting, true);
    RenderContext::Activate(&plan);

    // The caster: a flat box whose edges lie on grid lines, its shadow 24 in along +x.
    const Box3 box = {-168, 0, 24, -72, 4, 96};
    PlanCaster caster(box, m_cube->get());
    caster.AdvFlags |= Object::AdvCustomShadowOffset;
    caster.PlanShadowOffset = 24;
    const std::vector<Object*> objects = {&caster};
    PlanShadows shadows;
    shadows.objects = &objects;
    // The shadow picture as the first frame after the second's delay renders it.
    ASSERT_TRUE(shadows.Render());

    // The region: white in its custom plan look at plan transparency 50.
    struct PlanVertex
    {
        float x, y, z, u, v;
    };
    const Box3 regionBox = {24, 0, -168, 216, 0, -24};
    const PlanVertex corners[4] = {
        {24, 0, -168, 0, 0}, {216, 0, -168, 1, 0}, {216, 0, -24, 1, 1}, {24, 0, -24, 0, 1}};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    const PlanShapeRenderGeom region(corners, 4, triangles, 6);
    ViewMaterial material;
    material.CustomView = true;
    material.PlanTransp = 50;

    // The outline: a solid plan line 2 in wide, its lengths labelled beside its edges.
    const std::vector<Vec3> ring = {{48, 0, 48}, {216, 0, 48}, {216, 0, 168}, {48, 0, 168}};
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, ring, std::vector<int>(4, CurvePoint::Line), true);
    outline.Rebuild(0, 0.0f);
    LineStyle style;
    style.width = 2;
    style.color = kPlanOutlineColour;
    WideLine line(style, ring, true, 0.0f, 0.0f, false);

    const PlanPixels picture = Frame(plan, [&] {
        GetSceneRenderer().Draw(SceneRenderer::Call::Grid);
        QueueViewMaterialShapeDraw(&region, material, regionBox, 7.0f, 2, 1.0f);
        caster.Draw();
        line.Draw(style, 5.0f);
        outline.DrawEdgeLengths(style.width, false, 0, -1, 0, 0, 0);
        shadows.Draw();
    });
    SavePlanPicture(picture, "plan.png");
    EXPECT_FALSE(shadows.dirty);

    auto at = [&](float x, float z) {
        const Vec2 p = Project(plan, {x, 0, z});
        EXPECT_TRUE(picture.Inside(int(p.x), int(p.y))) << x << ", " << z;
        return picture.At(int(p.x), int(p.y));
    };
    // The ground between grid lines, far from everything, is as cleared.
    const int ground = int(std::lround(PlanSrgb(kPlanGround / 255.0f)));
    EXPECT_TRUE(NearPlanRgb(at(-180, -180), ground, ground, ground, 1));

    // Half the white fill over the ground, mixed in linear light.
    const float half = PlanSrgb(0.5f * 1.0f + 0.5f * kPlanGround / 255.0f);
    const PlanRgb fill = at(60, -60);
    EXPECT_NEAR(fill.r, half, 4);
    EXPECT_NEAR(fill.g, half, 4);
    EXPECT_NEAR(fill.b, half, 4);

    // Every edge of the outline is drawn along (nearly) all its length, and its label lies beside
    // it: no ink on the line.
    for (size_t k = 0; k < ring.size(); ++k) {
        const Vec2 a = Project(plan, ring[k]), b = Project(plan, ring[(k + 1) % ring.size()]);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        int covered = 0, steps = 0, ink = 0;
        for (float s = 3; s < length - 3; s += 1, ++steps) {
            const float x = a.x + (b.x - a.x) * s / length, y = a.y + (b.y - a.y) * s / length;
            bool red = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (picture.Inside(int(x) + dx, int(y) + dy)) {
                        const PlanRgb c = picture.At(int(x) + dx, int(y) + dy);
                        red = red || (c.r > 200 && c.g < 80 && c.b < 80);
                        ink += std::max({c.r, c.g, c.b}) < 60;
                    }
            covered += red;
        }
        EXPECT_GE(covered, steps * 95 / 100) << "edge " << k;
        EXPECT_EQ(ink, 0) << "edge " << k;
    }

    // Each edge's length label holds dark text pixels near its middle.
    int labels = 0;
    for (const DrawQueue::Item& item : DrawQueue::Items()) {
        if (item.kind != DrawQueue::Kind::Text || item.points.size() < 2)
            continue;
        ++labels;
        const Vec2 middle = Project(plan, item.points[0]);
        int ink = 0;
        for (int y = int(middle.y) - 40; y <= int(middle.y) + 40; ++y)
            for (int x = int(middle.x) - 40; x <= int(middle.x) + 40; ++x)
                if (picture.Inside(x, y)) {
                    const PlanRgb c = picture.At(x, y);
                    ink += std::max({c.r, c.g, c.b}) < 60;
                }
        EXPECT_GT(ink, 20) << "label at " << middle.x << ", " << middle.y;
    }
    EXPECT_EQ(labels, 4);

    ExpectPlanTip(picture, "plan");
    ExpectPlanMarker(picture, Project(plan, {-216, 0, -72}), "plan");
    ExpectPlanMarker(picture, Project(plan, {-120, 0, -72}), "plan");

    // 12 in beyond the caster along +x the ground is darkened by 0.55^2.2 in linear light; as far
    // on the other side it is as lit.
    const float lit = PlanLinear(float(at(-180, 60).g)), shaded = PlanLinear(float(at(-60, 60).g));
    EXPECT_NEAR(at(-180, 60).g, ground, 1);
    const float darkened = std::pow(0.55f, 2.2f);
    EXPECT_NEAR(shaded / lit, darkened, 0.1f * darkened);

    // The tip and the marker again in a perspective view of the same place.
    const Vec3 eye = {-168, 240, -360}, target = {-168, 0, -72};
    Camera view3D;
    Mat4LookAt(view3D.view, eye, target, {0, 1, 0});
    view3D.world = view3D.view;
    Mat4Invert(view3D.world);
    Mat4 lens;
    Mat4PerspectiveFov(lens, kPi / 3, float(kPlanPictureWidth) / kPlanPictureHeight, 6, 48000);
    RenderContext perspective(2, 1, &m_target, nullptr, view3D, lens, kPi / 3, 6, 48000, 0,
                              &lighting, true);
    RenderContext::Activate(&perspective);
    const PlanPixels seen = Frame(perspective, [] {});
    SavePlanPicture(seen, "plan-snap-perspective.png");
    ExpectPlanTip(seen, "perspective");
    ExpectPlanMarker(seen, Project(perspective, {-216, 0, -72}), "perspective");
    ExpectPlanMarker(seen, Project(perspective, {-120, 0, -72}), "perspective");
    RenderContext::Activate(nullptr);
}

TEST_F(PlanPictureTest, ADashedLineIsDrawnInDashesAlongItsLength)
{
    // Dashed, 2 in wide at an inch a pixel: a pattern period of ten widths, 20 px, three
    // quarters of it drawn.
    LineStyle style;
    style.type = 3;
    style.width = 2;
    style.color = kPlanOutlineColour;
    Vec2 a, b;
    const PlanPixels picture = PlanLine(style, {-200, 0, 100}, {200, 0, 100}, "plan-dashed.png", a, b);
    int drawn = 0, gaps = 0, run = 0, steps = 0;
    for (int x = int(a.x) + 2; x < int(b.x) - 2; ++x, ++steps) {
        const PlanRgb c = picture.At(x, int(std::lround(a.y)));
        if (c.r > 160 && c.g < 110) {
            ++drawn;
            gaps += run >= 3;
            run = 0;
        } else {
            ++run;
        }
    }
    EXPECT_NEAR(gaps, steps / 20, 2);
    EXPECT_NEAR(float(drawn) / float(steps), 0.75f, 0.1f);
}

// A line thinner than a pixel is drawn one pixel wide: along a slanted leader every step along
// it finds the line's colour within a pixel, with no breaks and no fading. The frame's
// anti-aliasing once took a hairline for two staircases and mixed it away from both sides.
TEST_F(PlanPictureTest, AHairlineRunsUnbrokenAlongASlant)
{
    LineStyle style;
    style.type = 1;
    style.width = 0.25f;
    style.color = kPlanOutlineColour;
    struct Slant
    {
        Vec3 from, to;
    };
    const Slant slants[] = {{{-180, 0, -150}, {180, 0, 150}},
                            {{-200, 0, 40}, {200, 0, -90}},
                            {{60, 0, -170}, {170, 0, 170}}};
    for (const Slant& slant : slants) {
        Vec2 a, b;
        const std::string name = "plan-hairline-" + std::to_string(&slant - slants) + ".png";
        const PlanPixels picture = PlanLine(style, slant.from, slant.to, name.c_str(), a, b);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        int missing = 0, faint = 0, steps = 0;
        for (float t = 3.0f; t < length - 3.0f; t += 0.5f, ++steps) {
            const float x = a.x + (b.x - a.x) * t / length, y = a.y + (b.y - a.y) * t / length;
            int strongest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (picture.Inside(int(x) + dx, int(y) + dy)) {
                        const PlanRgb c = picture.At(int(x) + dx, int(y) + dy);
                        if (c.g < 110 && c.b < 110)
                            strongest = std::max(strongest, c.r);
                    }
            missing += strongest == 0;
            faint += strongest > 0 && strongest < 180;
        }
        EXPECT_EQ(missing, 0) << "of " << steps << " from " << a.x << ", " << a.y;
        EXPECT_EQ(faint, 0) << "of " << steps << " from " << a.x << ", " << a.y;
    }
}

TEST_F(PlanPictureTest, TheSelectionBandIsDashedOverTheLineAndTheHighlightBandSolid)
{
    RenderContext& plan = ActivatePlanView();
    // A black plan line under a white selection band, and a white highlight band further down.
    LineStyle style;
    style.width = 2;
    style.color = 0xFF000000u;
    const Vec3 from{-200, 0, 100}, to{200, 0, 100};
    WideLine line(style, {from, to}, false, 0.0f, 0.0f, false);
    const Vec2 a = Project(plan, from), b = Project(plan, to);
    const Vec2 selected[2] = {a, b};
    const Vec2 lit[2] = {{a.x, a.y - 60}, {b.x, b.y - 60}};
    const PlanPixels picture = Frame(plan, [&] {
        line.Draw(style, 5.0f);
        DrawScreenPolyline(selected, 2, false, false, 0xFFFFFFFFu, 0.0f);
        DrawScreenPolyline(lit, 2, false, true, 0xFFFFFFFFu, 0.0f);
    });
    SavePlanPicture(picture, "plan-selection-band.png");
    // The selection picture: 8 pixels drawn, 8 left out, along the band; between its dashes the
    // line shows.
    int white = 0, black = 0, dashes = 0, run = 0, steps = 0;
    const int y = int(std::lround(a.y));
    for (int x = int(a.x) + 2; x < int(b.x) - 2; ++x, ++steps) {
        const PlanRgb c = picture.At(x, y);
        if (std::min({c.r, c.g, c.b}) > 220) {
            ++white;
            dashes += run >= 4;
            run = 0;
        } else {
            black += std::max({c.r, c.g, c.b}) < 60;
            ++run;
        }
    }
    EXPECT_NEAR(dashes, steps / 16, 2);
    EXPECT_NEAR(float(white) / float(steps), 0.5f, 0.1f);
    EXPECT_GT(float(black) / float(steps), 0.35f);
    // The highlight picture is drawn along all its length, over the bare ground.
    int litWhite = 0;
    for (int x = int(a.x) + 2; x < int(b.x) - 2; ++x) {
        const PlanRgb c = picture.At(x, int(std::lround(lit[0].y)));
        litWhite += std::min({c.r, c.g, c.b}) > 200;
    }
    EXPECT_GE(litWhite, steps * 98 / 100);
    RenderContext::Activate(nullptr);
}

} // namespace
