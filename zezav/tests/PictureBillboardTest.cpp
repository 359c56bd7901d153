// The picture billboard: its starting size from the picture's record and aspect, its keys, the
// repairs of damaged sizes, the tilt that lays it flat, the facing mesh, the matrix it keeps
// while the camera stands still, its plan line, its pick and its selection frame.
#include "zezav/Picture.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/tests/ToolsPlanView.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zezavtest;

namespace {

class PictureBillboards : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    TextureLoadingDesignHost m_host{SizedPicture};
    ScopedHost<DesignHost> m_guard{m_host};

    static int TriangleCount(Picture& p) { return int(zezavtest::Triangles(p.GetModel()).size()); }
    // A picture 480 inches wide and high standing upright at the point: its plan outline is
    // 480 x 12 inches about its foot.
    static void MakeSquare(Picture& p, const Vec3& at = {0, 0, 0})
    {
        p.SetTexture(L"double.tga", true);
        p.ScaleEvenly = false;
        p.Width = 480;
        p.Height = 480;
        p.Pos = at;
        p.Rebuild();
    }
};

TEST_F(PictureBillboards, TheStartingSizeFollowsTheRecordOrTheAspect)
{
    struct Case
    {
        bool hasRecord;
        float record, aspect, width, height;
    };
    const Case cases[] = {
        {true, 30, 1.5f, 45, 30},     // the record's height, the width after the aspect
        {false, 0, 0.5f, 30, 60},     // no record, tall: 60 high
        {false, 0, 2.0f, 60, 30},     // no record, wide: 60 wide
        {true, 8000, 1.0f, 6000, 6000}, // held at 6000
        {true, 3, 1.0f, 6, 6},         // held at 6
    };
    for (const Case& c : cases) {
        float w = 0, h = 0;
        Picture::StartSize(c.aspect, c.record, c.hasRecord, w, h);
        EXPECT_FLOAT_EQ(w, c.width) << c.record << " " << c.aspect;
        EXPECT_FLOAT_EQ(h, c.height) << c.record << " " << c.aspect;
    }
}

TEST_F(PictureBillboards, KeysInOrderAndEqualWhenReopened)
{
    Picture p;
    p.SetTexture(L"wide.tga", true);
    p.Pos = {10, 0, 20};
    p.Angle = 0.5f;
    p.Tilt = 30;
    p.FlipVert = true;
    const std::vector<std::wstring> lines = SavedLines(p);
    const std::vector<std::wstring> expected = {L"Version", L"Texture", L"Pos", L"Width", L"Height", L"Angle",
                                                L"Elevation", L"Aspect", L"Facing", L"Tilt", L"FlipHoriz",
                                                L"FlipVert"};
    ASSERT_GE(lines.size(), expected.size());
    const size_t first = lines.size() - expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(KeyOf(lines[first + i]), expected[i]);
    EXPECT_EQ(lines[first], L"Version=101");
    // wide.tga is 2:1 with no record: 60 wide, 30 high.
    EXPECT_FLOAT_EQ(p.Width, 60.0f);
    EXPECT_FLOAT_EQ(p.Height, 30.0f);
    const std::wstring text = SavedText(p);
    Picture back;
    LoadText(back, text);
    EXPECT_EQ(SavedText(back), text);
    EXPECT_TRUE(back.FlipVert);

    Picture bare;
    LoadText(bare, L"Version=101\r\n");
    EXPECT_EQ(bare.TexturePath(), L"data\\picture\\dog6.tga");
}

TEST_F(PictureBillboards, DamagedSizesAndTiltTakeTheAspectAndStandUpright)
{
    Picture p;
    LoadText(p, L"Texture=wide.tga\r\nWidth=nan\r\nHeight=-4\r\nTilt=nan\r\n");
    EXPECT_TRUE(std::isfinite(p.Width) && p.Width > 0);
    EXPECT_TRUE(std::isfinite(p.Height) && p.Height > 0);
    EXPECT_FLOAT_EQ(p.Width / p.Height, 2.0f);
    EXPECT_FLOAT_EQ(p.Tilt, 0.0f);
    p.Rebuild();
    const Mat4 m = p.GetTransform();
    for (float v : m.m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(PictureBillboards, LyingFlatRaisesTheBaseByOne)
{
    Picture p;
    p.SetTexture(L"double.tga", true);
    p.Tilt = 90;
    p.Rebuild();
    EXPECT_FLOAT_EQ(p.GetTransform().m[13], 1.0f); // translation y in row 3
}

TEST_F(PictureBillboards, AFacingPictureHasNoBackAndCastsNoSunShadow)
{
    Picture p;
    p.SetTexture(L"double.tga", true);
    p.Rebuild();
    EXPECT_EQ(TriangleCount(p), 4);
    p.FaceViewer = true;
    p.Rebuild();
    EXPECT_EQ(TriangleCount(p), 2);
    EXPECT_FALSE(p.IsFixedHeading());
}

TEST_F(PictureBillboards, ASmallVerticalMoveWithSnappingReturnsToTheGround)
{
    Picture p;
    p.SetTexture(L"double.tga", true);
    p.Width = p.Height = 60;
    p.Rebuild();
    // Extent 60: the tolerance is a tenth clamped to 2..6, so 6.
    p.Translate(kIdentityMatrix, {0, 0, 0}, {0, 1, 0}, true, true);
    EXPECT_FLOAT_EQ(p.Elevation, 0.0f);
    p.Translate(kIdentityMatrix, {0, 0, 0}, {0, 1, 0}, true, false);
    EXPECT_FLOAT_EQ(p.Elevation, 1.0f);
}

TEST_F(PictureBillboards, AStillCameraRewritesNoPartMatrix)
{
    Picture p;
    p.SetTexture(L"double.tga", true);
    p.FaceViewer = true;
    p.Rebuild();
    const int32_t size[2] = {64, 64};
    RenderContext view(2, size);
    view.eye = {0, 60, -300};
    view.forward = {0, 0, 1};
    p.FaceCamera(view);
    const uint64_t after = p.MatrixWrites();
    for (int i = 0; i < 10; ++i)
        p.FaceCamera(view);
    EXPECT_EQ(p.MatrixWrites(), after);
    view.forward = {1, 0, 0};
    p.FaceCamera(view);
    EXPECT_EQ(p.MatrixWrites(), after + 1);
}

TEST_F(PictureBillboards, ThePlanShowsAnUprightPictureAsAThinLineOnItsOutline)
{
    Picture p;
    MakeSquare(p);
    RenderContext view = OnePixelPlanView(2.0f);
    view.purpose = 1;
    const ShapeViewState saved = ShapeViewState::Current();
    ActivatePlanView(view);
    struct Case
    {
        float tilt;
        bool line;
    };
    // Upright or tilted by a degree: the outline; tilted further: the picture itself.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{30, false}, Case{90, false}}) {
        p.Tilt = c.tilt;
        p.Rebuild();
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
        p.Draw();
        int lines = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items()) {
            if (item.kind != DrawQueue::Kind::WideLine)
                continue;
            ++lines;
            EXPECT_EQ(item.colour, 0xFF000000u);
            // The 480 x 12 inch outline, widened by the line, a pixel (2 inches) at the most.
            for (const Vec3& v : item.points) {
                EXPECT_LE(std::fabs(v.x), 240.0f + 2.0f) << c.tilt;
                EXPECT_LE(std::fabs(v.z), 6.0f + 2.0f) << c.tilt;
            }
        }
        for (const SceneRenderer::Record& r : GetSceneRenderer().records)
            EXPECT_NE(r.call, SceneRenderer::Call::ClippedPolyline) << c.tilt;
        EXPECT_EQ(lines, c.line ? 1 : 0) << c.tilt;
    }
    ShapeViewState::Current() = saved;
    RenderContext::Activate(nullptr);
}

// A plan click reaches the picture between frames, when the last render activated is a
// perspective one (the device's own): the pick is for the view the tools work in all the same.
TEST_F(PictureBillboards, APlanClickMeetsTheUprightOutlineAndTheFlatModel)
{
    Picture p;
    MakeSquare(p);
    RenderContext plan = PlanViewFromAbove({0, 0, 0}, 2.0f);
    const ShapeViewState saved = ShapeViewState::Current();
    RenderContext* before = RenderContext::Current();
    ActivatePlanView(plan);
    RenderContext lastRender;
    lastRender.viewKind = 2;
    RenderContext::Activate(&lastRender);
    struct Case
    {
        int viewKind; // of the view the tools work in
        float tilt;
        Vec3 start, end;
        bool hit;
        float hitY; // where it is met
        const char* what;
    };
    const Case cases[] = {
        // The outline is 480 wide and 12 deep about the foot; it is met on the ground plane.
        {0, 0, {100, 900, 0}, {100, -900, 0}, true, 0, "upright, on the line"},
        {0, 0, {-239, 900, -5.5f}, {-239, -900, -5.5f}, true, 0, "upright, inside its corner"},
        {0, 0, {100, 900, 6.5f}, {100, -900, 6.5f}, false, 0, "upright, half an inch in front"},
        {0, 0, {100, 900, -6.5f}, {100, -900, -6.5f}, false, 0, "upright, half an inch behind"},
        {0, 0, {240.5f, 900, 0}, {240.5f, -900, 0}, false, 0, "upright, half an inch past its end"},
        {0, 0, {100, 900, 0}, {100, 10, 0}, false, 0, "upright, a ray ending above the ground"},
        {0, 1, {100, 900, 0}, {100, -900, 0}, true, 0, "tilted by a degree: still the outline"},
        // Lying flat, tilted back about its foot away from its front (which faces -z), one inch
        // above its base: the model, not the outline.
        {0, 90, {100, 900, 240}, {100, -900, 240}, true, 1, "flat, over the picture"},
        {0, 90, {100, 900, -3}, {100, -900, -3}, false, 0, "flat, on the outline in front of its foot"},
        // In the perspective view the upright picture is its model: met face on, missed from above.
        {2, 0, {100, 240, -900}, {100, 240, 900}, true, 240, "perspective, face on"},
        {2, 0, {100, 900, 0}, {100, -900, 0}, false, 0, "perspective, from straight above"},
    };
    for (const Case& c : cases) {
        p.Tilt = c.tilt;
        p.Rebuild();
        ShapeViewState::Current().viewKind = c.viewKind;
        plan.viewKind = c.viewKind;
        PickQuery query;
        PickQuery::Init(query, c.start, c.end, PickQuery::FilteredObjects, nullptr, nullptr, nullptr, 1);
        ASSERT_TRUE(p.IsPickable(query));
        p.IntersectRay(query);
        EXPECT_EQ(query.Hit, c.hit) << c.what;
        if (!c.hit || !query.Hit)
            continue;
        EXPECT_EQ(query.HitObject, &p) << c.what;
        EXPECT_NEAR(query.HitPoint.y, c.hitY, 1e-3f) << c.what;
        EXPECT_NEAR(query.HitDist, Length(query.HitPoint - c.start), 1e-2f) << c.what;
        if (c.tilt <= 1.0f && c.viewKind == 0) {
            EXPECT_EQ(query.HitItem, -1) << c.what;
            EXPECT_FLOAT_EQ(query.HitNormal.y, 1.0f) << c.what;
            EXPECT_FLOAT_EQ(query.HitNormal.x, 0.0f) << c.what;
        }
    }
    // Only the interactive pick (mode 1) reaches it; a nearer hit already made keeps its place.
    p.Tilt = 0;
    p.Rebuild();
    ShapeViewState::Current().viewKind = 0;
    plan.viewKind = 0;
    PickQuery other;
    PickQuery::Init(other, {100, 900, 0}, {100, -900, 0}, PickQuery::FilteredObjects, nullptr, nullptr, nullptr, 2);
    EXPECT_FALSE(p.IsPickable(other));
    PickQuery nearer;
    PickQuery::Init(nearer, {100, 900, 0}, {100, -900, 0}, PickQuery::FilteredObjects, nullptr, nullptr, nullptr, 1);
    nearer.HitDist = 800;
    p.IntersectRay(nearer);
    EXPECT_FALSE(nearer.Hit) << "the ground at 900 is beyond the best hit at 800";

    ShapeViewState::Current() = saved;
    RenderContext::Activate(before);
}

// Selected or under the cursor in the interactive view, the picture frames its screen rectangle:
// upright, that of its 480 x 12 inch outline about its foot.
TEST_F(PictureBillboards, ASelectedUprightPictureFramesItsOutlineOnTheScreen)
{
    Picture p;
    MakeSquare(p, {600, 0, 400});
    // The interactive plan view, which the outline's rectangle is measured in.
    ToolsPlanView tools({600, 0, 400}, 900, 800, 600);
    RenderContext plan;
    tools.view.FillPickContext(plan);
    const ShapeViewState saved = ShapeViewState::Current();
    ActivatePlanView(plan);
    // The outline's ends and its depth as the view shows them.
    Vec2 left, right, front, back;
    ProjectPoint({360, 0, 400}, left, plan.Viewport, plan.ViewProjection);
    ProjectPoint({840, 0, 400}, right, plan.Viewport, plan.ViewProjection);
    ProjectPoint({600, 0, 394}, front, plan.Viewport, plan.ViewProjection);
    ProjectPoint({600, 0, 406}, back, plan.Viewport, plan.ViewProjection);
    const float wide = std::fabs(right.x - left.x) + std::fabs(right.y - left.y);
    const float deep = std::fabs(back.x - front.x) + std::fabs(back.y - front.y);
    ASSERT_GT(wide, 40.0f) << "the view shows the picture a few pixels across at least";
    struct Case
    {
        bool selected, highlighted;
        uint32_t purpose;
        int frames;
    };
    for (const Case& c : {Case{false, false, 1, 0}, Case{true, false, 1, 1}, Case{false, true, 1, 1},
                          Case{true, false, 2, 0}}) {
        p.Select(c.selected);
        if (c.highlighted)
            p.SetStateBits(Object::StateHighlighted, true);
        plan.purpose = c.purpose;
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
        p.Draw();
        int frames = 0;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
            if (r.call != SceneRenderer::Call::RectOutline)
                continue;
            ++frames;
            EXPECT_EQ(r.flag, c.highlighted ? 1 : 0);
            const float w = r.rect.maxX - r.rect.minX, h = r.rect.maxY - r.rect.minY;
            // Along the screen's x or y, whichever way the plan turns the picture's line.
            EXPECT_NEAR(std::max(w, h), wide, 1.0f);
            EXPECT_NEAR(std::min(w, h), deep, 1.0f);
            EXPECT_NEAR((r.rect.minX + r.rect.maxX) / 2, (left.x + right.x) / 2, 1.0f);
            EXPECT_NEAR((r.rect.minY + r.rect.maxY) / 2, (left.y + right.y) / 2, 1.0f);
        }
        EXPECT_EQ(frames, c.frames) << c.selected << c.highlighted << " purpose " << c.purpose;
        p.SetStateBits(Object::StateHighlighted, false);
        p.Select(false);
    }
    DrawQueue::Clear();
    GetSceneRenderer().records.clear();
    ShapeViewState::Current() = saved;
    RenderContext::Activate(nullptr);
}

} // namespace
