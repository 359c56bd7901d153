// The photo accessory: its sizes and their limits, turning, the saved keys and the values of old
// or damaged designs, and the photo camera that pastes its model into the plan view.
#include "zezav/ZezavAccessory.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "catalog/tests/BoxModelFile.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/tests/FakeDocumentHost.h"
#include "render/Camera.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zezavtest;

namespace {

class ZezavAccessories : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }

    // A box model of the size, as a file the fake host's loader reads.
    std::wstring BoxModel(float x, float y, float z)
    {
        const std::wstring path = Utf8ToWide((m_temp.Path() / ("box" + std::to_string(++m_models) + ".bfm")).string());
        EXPECT_TRUE(WriteBoxModelFile(path, {0, 0, 0, x, y, z}));
        return path;
    }

    // A plan view of the photo plane: world x and z onto camera x and y at zoom e, depth tz, an
    // orthographic projection of half height tz and aspect 2 over a 400 by 200 viewport.
    static std::unique_ptr<RenderContext> PlanContext(float e, float tx, float ty, float tz)
    {
        Mat4 v = kIdentityMatrix;
        v.m[0] = e;
        v.m[5] = 0;
        v.m[6] = -1;
        v.m[8] = 0;
        v.m[9] = e;
        v.m[10] = 0;
        v.m[12] = tx;
        v.m[13] = ty;
        v.m[14] = tz;
        Mat4 p = kIdentityMatrix;
        p.m[0] = 1.0f / (tz * 2.0f);
        p.m[5] = 1.0f / tz;
        p.m[10] = 1.0f / 100000.0f;
        p.m[14] = 0.5f;
        const int32_t rect[4] = {0, 0, 400, 200};
        return std::make_unique<RenderContext>(0, 1, nullptr, rect, CameraOfView(v), p, 1.0f, -50000.0f, 50000.0f,
                                               5, nullptr, true);
    }

    static Vec3 Ndc(const Mat4& vp, const Vec3& p)
    {
        float v[4] = {p.x, p.y, p.z, 1.0f};
        Mat4TransformVec4(vp, v);
        return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    }

    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_guard{m_host};
    TempFolder m_temp;
    int m_models = 0;
};

TEST_F(ZezavAccessories, ANewAccessoryGetsFiftyUnitsAlongItsLargestSide)
{
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(100, 40, 20));
    a.UpdatePlacement();
    EXPECT_NEAR(a.Size.x, 50, 1e-3);
    EXPECT_NEAR(a.Size.y, 20, 1e-3);
    EXPECT_NEAR(a.Size.z, 10, 1e-3);
}

TEST_F(ZezavAccessories, ThePanelOfASelectedAccessoryIsReadAgainAfterItsFirstFit)
{
    // The panel of a just-placed accessory is filled before the design's next update fits it:
    // the fit has it read its rows again, which then give the fitted sizes.
    struct PanelCount : FakeDocumentHost
    {
        void RefreshPropertyPanel() override { ++refreshes; }
        int refreshes = 0;
    } panel;
    ScopedHost<DocumentHost> guard(panel);
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(100, 36, 100));
    a.SetStateBits(Object::StateSelected, true);
    std::wstring width;
    a.GetProperty(17, width);
    EXPECT_FLOAT_EQ(std::wcstof(width.c_str(), nullptr), 0.0f) << "not fitted before the update";
    a.Rebuild();
    EXPECT_EQ(panel.refreshes, 1);
    const struct
    {
        int row;
        float size;
    } rows[] = {{17, 50}, {18, 18}, {19, 50}};
    for (const auto& r : rows) {
        std::wstring text;
        a.GetProperty(r.row, text);
        EXPECT_NEAR(std::wcstof(text.c_str(), nullptr), r.size, 1e-3f) << r.row;
    }
    // Fitted, it is not read again on later updates; one not selected has no panel to follow.
    a.Rebuild();
    EXPECT_EQ(panel.refreshes, 1);
    ZezavAccessory other(kNoHandle);
    other.LoadModel(BoxModel(100, 36, 100));
    other.Rebuild();
    EXPECT_EQ(panel.refreshes, 1);
    // Scale evenly: a width typed after the fit keeps the proportions, twice as wide twice as
    // deep and high.
    a.SetProperty(17, L"100");
    EXPECT_NEAR(a.Size.x, 100, 1e-3);
    EXPECT_NEAR(a.Size.y, 36, 1e-3);
    EXPECT_NEAR(a.Size.z, 100, 1e-3);
}

TEST_F(ZezavAccessories, SizesStayWithinTheLimitWithAndWithoutScaleEvenly)
{
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(100, 50, 20));
    struct Case
    {
        bool aspect;
        Vec3 start;
        int row;
        const wchar_t* value;
        Vec3 expected;
    };
    const Case cases[] = {
        // The width 1000 brings height and depth along (500, 200), then all three by 400 / 1000.
        {true, {50, 25, 10}, 17, L"1000", {400, 200, 80}},
        // Alone the width is 1000; the largest comes down to 400 and the others with it.
        {false, {10, 25, 10}, 17, L"1000", {400, 10, 4}},
        // A height recomputes the width from it, and the depth from the width.
        {true, {50, 25, 10}, 18, L"100", {200, 100, 40}},
        // Nothing is smaller than 1.
        {false, {10, 25, 10}, 19, L"0.2", {10, 25, 1}},
    };
    for (const Case& c : cases) {
        a.Aspect = c.aspect;
        a.Size = c.start;
        a.SetProperty(c.row, c.value);
        EXPECT_NEAR(a.Size.x, c.expected.x, 1e-3) << c.row << " " << c.aspect;
        EXPECT_NEAR(a.Size.y, c.expected.y, 1e-3) << c.row << " " << c.aspect;
        EXPECT_NEAR(a.Size.z, c.expected.z, 1e-3) << c.row << " " << c.aspect;
    }
    // The size rows hand their three values out, and take them back exactly.
    a.Size = {12.5f, 6.25f, 2.5f};
    std::wstring text;
    PropUndoData values;
    a.GetProperty(18, text, &values);
    a.Size = {1, 1, 1};
    a.SetProperty(18, text, &values);
    EXPECT_EQ(a.Size.x, 12.5f);
    EXPECT_EQ(a.Size.y, 6.25f);
    EXPECT_EQ(a.Size.z, 2.5f);
}

TEST_F(ZezavAccessories, TurningByThreeQuartersFromNoneStoresNinety)
{
    ZezavAccessory a(kNoHandle);
    a.Pos = {30, 0, 40};
    a.Rotate(kIdentityMatrix, a.Pos, a.Pos, 0.0f, 270.0f * 0.017453292f);
    EXPECT_NEAR(a.Angles.y, 90.0f, 1e-3);
    EXPECT_EQ(a.Pos.y, 0.0f);
    // Start heading minus the turn, wrapped into [-180, 180).
    a.Rotate(kIdentityMatrix, a.Pos, a.Pos, 0.0f, -200.0f * 0.017453292f);
    EXPECT_NEAR(a.Angles.y, -160.0f, 1e-3);
}

TEST_F(ZezavAccessories, TheKeysComeInTheirOrderAndCustMatsOnlyWhenChanged)
{
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(10, 10, 10));
    std::vector<std::wstring> keys;
    for (const std::wstring& line : SavedLines(a))
        keys.push_back(KeyOf(line));
    const std::vector<std::wstring> own = {L"Path",   L"Pos",           L"Size",   L"Angles",
                                           L"Persp",  L"PerspOffset",   L"Aspect", L"RenderPriority",
                                           L"Shadow", L"Version",       L"OldMethod"};
    const auto path = std::find(keys.begin(), keys.end(), L"Path");
    ASSERT_NE(path, keys.end());
    EXPECT_EQ(std::vector<std::wstring>(path, keys.end()), own);
    // Object's own keys come first.
    EXPECT_NE(std::find(keys.begin(), path, L"Layer"), path);
    const std::wstring text = SavedText(a);
    EXPECT_NE(text.find(L"Version=101"), std::wstring::npos);
    EXPECT_EQ(text.find(L"CustMats"), std::wstring::npos);
}

TEST_F(ZezavAccessories, OldAndDamagedDesignsLoadWithTheRulesAndDefaults)
{
    struct Case
    {
        const wchar_t* text;
        float anglesY, persp;
        Vec3 size;
        bool oldMethod;
    };
    const Case cases[] = {
        // Before version 100 the turn about y was stored the other way round.
        {L"Angles=1,30,2\r\nVersion=99\r\nOldMethod=0\r\n", -30, 45, {0, 0, 0}, false},
        {L"Angles=1,30,2\r\nVersion=101\r\n", 30, 45, {0, 0, 0}, true},
        // Values that are not numbers take the defaults; the camera is held to 10..90.
        {L"Size=nan,20,inf\r\nAngles=0,nan,0\r\nPersp=inf\r\nVersion=101\r\nOldMethod=0\r\n", 0, 45, {1, 20, 1},
         false},
        {L"Persp=5\r\nVersion=101\r\n", 0, 10, {0, 0, 0}, true},
        {L"Persp=120\r\nVersion=101\r\n", 0, 90, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        ZezavAccessory a(kNoHandle);
        LoadText(a, c.text);
        EXPECT_EQ(a.Angles.y, c.anglesY) << c.text;
        EXPECT_EQ(a.Persp, c.persp) << c.text;
        EXPECT_EQ(a.OldMethod, c.oldMethod) << c.text;
        EXPECT_TRUE(std::isfinite(a.Size.x) && std::isfinite(a.Size.y) && std::isfinite(a.Size.z)) << c.text;
        EXPECT_NEAR(a.Size.y, c.size.y, 1e-4) << c.text;
        EXPECT_EQ((a.GetRenderPriority() >> 24), 0x12u) << c.text;
    }
}

TEST_F(ZezavAccessories, ThePhotoCameraSeesTheFrameFromItsDistance)
{
    ZezavAccessory a(kNoHandle);
    a.Pos = {150, 0, 60};
    a.PerspOffset[0] = 20;
    a.PerspOffset[1] = -10;
    const std::unique_ptr<RenderContext> plan = PlanContext(2.0f, 30.0f, -40.0f, 500.0f);
    const ZezavCamera camera = a.MakeZezavCamera(*plan);
    // 100 / tan(22.5 degrees).
    EXPECT_NEAR(camera.distance, 241.42136f, 1e-3);
    EXPECT_NEAR(camera.projection.m[10], 1.000125f, 1e-6);
    EXPECT_NEAR(camera.projection.m[14], -6.00075f, 1e-5);
    EXPECT_EQ(camera.projection.m[11], 1.0f);
    EXPECT_EQ(camera.projection.m[15], 0.0f);

    // The 200-unit frame at the model lands on the square of the plan view around
    // (Pos x + offset x, Pos z + offset y).
    Mat4 photo = camera.view;
    Mat4Multiply(photo, camera.projection);
    const Mat4& planVp = plan->ViewProjection;
    for (const Vec3& corner : {Vec3{100, 0, 100}, Vec3{-100, 0, 100}, Vec3{-100, 0, -100}, Vec3{0, 0, 0}}) {
        const Vec3 model{a.Pos.x + a.PerspOffset[0] + corner.x, 0, a.Pos.z + a.PerspOffset[1] + corner.z};
        const Vec3 seen = Ndc(photo, model), plain = Ndc(planVp, model);
        EXPECT_NEAR(seen.x, plain.x, 1e-4) << corner.x << "," << corner.z;
        EXPECT_NEAR(seen.y, plain.y, 1e-4) << corner.x << "," << corner.z;
    }
}

TEST_F(ZezavAccessories, BetweenRendersTheBoundsAreTheRectangleOfTheViewTheUserSees)
{
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(100, 50, 20));
    a.Pos = {100, 0, 80};
    // The plan of the view: camera x = x - 100, camera y = z - 80, half height 400 over a 400 by
    // 200 viewport, so pixel (px, py) lies over x = (px / 200 - 1) * 800 + 100 and
    // z = (1 - py / 100) * 400 + 80.
    View view;
    view.currentView = 0;
    view.Record().renderContext = PlanContext(1.0f, -100.0f, -80.0f, 400.0f);
    Rect2 r;
    {
        // Between frames, as the scene rebuilds: the last render activated is another (a small
        // perspective one).
        ToolsViewBetweenFrames between(*view.Record().renderContext);
        a.Rebuild();
        r = a.GetViewRectIn(*view.Record().renderContext);
    }
    ASSERT_FALSE(Rect2IsEmpty(r));

    const Box3 b = a.GetBounds3D();
    EXPECT_NEAR(b.minX, (r.minX / 200.0f - 1.0f) * 800.0f + 100.0f, 0.05f);
    EXPECT_NEAR(b.maxX, (r.maxX / 200.0f - 1.0f) * 800.0f + 100.0f, 0.05f);
    EXPECT_NEAR(b.maxZ, (1.0f - r.minY / 100.0f) * 400.0f + 80.0f, 0.05f);
    EXPECT_NEAR(b.minZ, (1.0f - r.maxY / 100.0f) * 400.0f + 80.0f, 0.05f);
    // The photo camera frames the model round its anchor: the bounds hold it.
    EXPECT_LT(b.minX, a.Pos.x);
    EXPECT_GT(b.maxX, a.Pos.x);
    EXPECT_LT(b.minZ, a.Pos.z);
    EXPECT_GT(b.maxZ, a.Pos.z);
}

TEST_F(ZezavAccessories, ARayStartInsideTheViewRectangleHitsAtDistanceNothing)
{
    ZezavAccessory a(kNoHandle);
    a.LoadModel(BoxModel(100, 50, 20));
    a.Pos = {100, 0, 80};
    a.UpdatePlacement();
    const std::unique_ptr<RenderContext> plan = PlanContext(1.0f, -100.0f, -80.0f, 400.0f);
    // A click comes between frames: the plan is the view the tools work in, while the last
    // render activated is another.
    ToolsViewBetweenFrames between(*plan);
    const Rect2 r = a.GetViewRect();
    ASSERT_FALSE(Rect2IsEmpty(r));

    PickQuery query;
    PickQuery::Init(query, {100, 500, 80}, {100, -500, 80}, 0, nullptr, nullptr, nullptr, 1);
    query.HitDist = 1e9f;
    EXPECT_TRUE(a.IsPickable(query));
    a.IntersectRay(query);
    EXPECT_TRUE(query.Hit);
    EXPECT_EQ(query.HitDist, 0.0f);
    EXPECT_EQ(query.HitObject, &a);

    // Far outside the rectangle: no hit; another pick mode: not asked.
    PickQuery away;
    PickQuery::Init(away, {5000, 500, 5000}, {5000, -500, 5000}, 0, nullptr, nullptr, nullptr, 1);
    away.HitDist = 1e9f;
    a.IntersectRay(away);
    EXPECT_FALSE(away.Hit);
    away.Mode = 0;
    EXPECT_FALSE(a.IsPickable(away));
}

} // namespace
