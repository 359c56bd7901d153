// The picture billboard: its starting size from the picture's record and aspect, its keys, the
// repairs of damaged sizes, the tilt that lays it flat, the facing mesh and the matrix it keeps
// while the camera stands still.
#include "zezav/Picture.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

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
    p.SetTexture(L"double.tga", true);
    p.ScaleEvenly = false;
    p.Width = 480;
    p.Height = 480;
    p.Rebuild();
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

} // namespace
