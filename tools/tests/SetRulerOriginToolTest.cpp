// The rulers' origin: the tool follows the mouse and records one undo step on the click; Esc
// puts back the origin it found; the reset command goes to the lot's top edge and records
// nothing when the origin is there already. The ruler's scale and drag band are measured here
// too, on the fixture's plan view.
#include "tools/SetRulerOriginTool.h"

#include "core/GeomTests.h"
#include "core/ViewRect.h"
#include "core/tests/UnitSystem.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/ScriptedInput.h"
#include "render/Rulerbar.h"
#include "terrain/Terrain.h"
#include "tools/SetRulerOriginCmd.h"
#include "tools/tests/DesignToolFixture.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <cmath>
#include <memory>

namespace {

// Adds a scripted input to the design fixture so a case can switch the application's activation
// itself. Origin() reads through the command's own CurrentOrigin(), so every check sees the origin
// the command works on.
class SetRulerOriginToolTest : public DesignToolFixture
{
protected:
    void SetUp() override
    {
        SetUpDesign(1000);
        m_input = std::make_unique<ScriptedInput>();
        m_input->SetAppActive(true);
    }
    void TearDown() override
    {
        // Taken down in reverse order of SetUp: the input goes before the base fixture it was
        // built on.
        m_input.reset();
        DesignToolFixture::TearDown();
    }
    Vec3 Origin() const { return SetRulerOriginCmd::CurrentOrigin(); }
    std::unique_ptr<ScriptedInput> m_input;
};

// Compares each axis separately with a strict limit, so a NaN coordinate never counts as near.
bool Near(const Vec3& a, const Vec3& b, float d = 1e-2f)
{
    return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d && std::fabs(a.z - b.z) < d;
}

} // namespace

TEST_F(SetRulerOriginToolTest, TheOriginFollowsTheMouseAndTheClickIsOneUndo)
{
    // A non-zero start, so that the undo at the end has a distinct origin, {10, 0, 0}, to bring
    // back.
    m_settings->RulerOrigin[0] = 10;
    m_tools->SetTool(SetRulerOriginTool::kToolId);
    ASSERT_EQ(m_tools->GetCurrentTool(), SetRulerOriginTool::kToolId);
    EXPECT_EQ(Current().GetPromptId(), 1804);
    m_tools->OnMouseMove(300, 200);
    FrameAt(0.1f);
    const Vec3 under = GroundUnder(300, 200);
    EXPECT_TRUE(Near(Origin(), under));
    // Counted after the hover, so the difference of one below belongs to the press and release
    // alone.
    const int before = App::CommandCount();
    m_tools->OnLButtonDown(300, 200);
    m_tools->OnLButtonUp(300, 200);
    EXPECT_EQ(App::CommandCount(), before + 1);
    EXPECT_TRUE(Near(Origin(), under));
    EXPECT_NE(m_tools->GetCurrentTool(), SetRulerOriginTool::kToolId);
    EXPECT_TRUE(m_scene->modified);
    // The hover had already moved the origin before the command existed, so undo must return to
    // the origin from before the hover, not to the last previewed point.
    App::UndoCommand();
    EXPECT_TRUE(Near(Origin(), {10, 0, 0}));
}

TEST_F(SetRulerOriginToolTest, EscapePutsBackTheOriginItFound)
{
    m_settings->RulerOrigin[2] = 77;
    m_tools->SetTool(SetRulerOriginTool::kToolId);
    m_tools->OnMouseMove(500, 100);
    FrameAt(0.1f);
    // Proves that the hover really moved the origin; without it the restore check after Esc would
    // pass even if nothing had happened.
    EXPECT_FALSE(Near(Origin(), {0, 0, 77}));
    const int before = App::CommandCount();
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_TRUE(Near(Origin(), {0, 0, 77}));
    EXPECT_EQ(App::CommandCount(), before);
    EXPECT_FALSE(m_scene->modified);
}

TEST_F(SetRulerOriginToolTest, LosingActivationCancelsAndRestores)
{
    m_tools->SetTool(SetRulerOriginTool::kToolId);
    m_tools->OnMouseMove(500, 100);
    FrameAt(0.1f);
    m_input->SetAppActive(false);
    // The tool gets a frame after the deactivation, with no further mouse or key event, before the
    // result is checked.
    FrameAt(0.2f);
    EXPECT_NE(m_tools->GetCurrentTool(), SetRulerOriginTool::kToolId);
    EXPECT_TRUE(Near(Origin(), {0, 0, 0}));
}

TEST_F(SetRulerOriginToolTest, ResetGoesToTheLotsTopEdgeOnce)
{
    const float length = m_scene->GetTerrain()->GetExtent().z;
    // With a zero length the reset target would be {0, 0, 0}, no different from an origin that was
    // simply cleared.
    ASSERT_GT(length, 0);
    m_settings->RulerOrigin[0] = 40;
    // The point {5, 5, 5} is a decoy: the reset command must ignore it and work out its own
    // target.
    auto reset = std::make_unique<SetRulerOriginCmd>(SetRulerOriginCmd::kResetCommand, Vec3{5, 5, 5});
    EXPECT_FALSE(reset->noChange);
    EXPECT_TRUE(Near(reset->newOrigin, {0, 0, length}));
    App::DoCommand(std::move(reset));
    EXPECT_TRUE(Near(Origin(), {0, 0, length}));
    // Already there: nothing to record.
    SetRulerOriginCmd again(SetRulerOriginCmd::kResetCommand, Vec3{0, 0, 0});
    // noChange is settled at construction, from the origin current at that moment; this command
    // and the next are never run.
    EXPECT_TRUE(again.noChange);
    // The same point clicked again records nothing either.
    SetRulerOriginCmd same(SetRulerOriginCmd::kSetCommand, Vec3{0, 0, length});
    EXPECT_TRUE(same.noChange);
}

class RulerbarTest : public SetRulerOriginToolTest
{
protected:
    void SetUp() override
    {
        SetRulerOriginToolTest::SetUp();
        // Sizes are fixed at 96 dpi, so the pixel values expected below do not depend on the
        // machine's screen.
        SetScreenDpi(96);
        InitUiMetrics(96);
        m_theme = std::make_unique<UiTheme>();
        SetUiTheme(m_theme.get());
    }
    void TearDown() override
    {
        // The theme was registered as a raw pointer, so it is unregistered before its owner frees
        // it.
        SetUiTheme(nullptr);
        m_theme.reset();
        SetRulerOriginToolTest::TearDown();
    }
    // Pixels along the view's x for a plan distance of one inch at its centre.
    float PixelsPerInch()
    {
        const float* vp = m_view->viewport->d3dViewport;
        Vec2 a{}, b{};
        ProjectPoint({1500, 0, 1500}, a, ViewRect{vp[0], vp[1], vp[2], vp[3]}, m_view->viewProjection);
        ProjectPoint({1600, 0, 1500}, b, ViewRect{vp[0], vp[1], vp[2], vp[3]}, m_view->viewProjection);
        // Measured over 100 units and divided, which evens out projection error. The result is
        // negative if x runs leftwards on screen, hence the caller's check.
        return (b.x - a.x) / 100;
    }
    // Paints the colour into a one-pixel bitmap and reads it back, so comparisons use the bitmap's
    // own pixel format.
    static uint32_t Shown(Color colour)
    {
        DrawBitmap one(1, 1);
        DrawContext dc(one);
        dc.FillRect({0, 0, 1, 1}, colour);
        return one.Pixel(0, 0);
    }
    std::unique_ptr<UiTheme> m_theme;
};

TEST_F(RulerbarTest, TheStepFollowsTheZoom)
{
    struct Case
    {
        // Steps are in feet or metres, and stepPixels is the step in inches over inchesPerPixel: 5
        // ft is 60 in, and 60 / 1.5 = 40 px; 2 m is 78.74 in, and 78.74 / 1.5 = 52.49 px.
        float inchesPerPixel;
        bool metric;
        float step, stepPixels;
        int subdivisions;
    } cases[] = {
        {1.5f, false, 5, 40, 5},
        {0.05f, false, 1, 240, 10},
        {1.5f, true, 2, 52.49f, 10},
        // 36 px of 100 ft: t = 3600 scales to 36 with h = 100, a 5000 ft step of 50 px, whose
        // 50 / 4 rounds to 13 ticks' room: 10 subdivisions.
        {1200, false, 5000, 50, 10},
    };
    for (const Case& c : cases) {
        const Rulerbar::Scale s = Rulerbar::ComputeScale(c.inchesPerPixel, c.metric);
        EXPECT_FLOAT_EQ(s.step, c.step) << c.inchesPerPixel;
        EXPECT_NEAR(s.stepPixels, c.stepPixels, 0.01f) << c.inchesPerPixel;
        EXPECT_EQ(s.subdivisions, c.subdivisions) << c.inchesPerPixel;
    }
}

TEST_F(RulerbarTest, LabelsCountFromTheOriginUnsigned)
{
    Rulerbar ruler(0, nullptr);
    DrawBitmap picture(200, 16);
    ruler.DrawHorizontalScale(picture, 5, 40, 5, 0);
    // Steps of 40 px on a 200 px picture put labels at 0, 40, 80, 120 and 160. More are allowed,
    // but fewer would make the indexing below run past the end.
    ASSERT_GE(ruler.labels.size(), 5u);
    const wchar_t* texts[] = {L"0'", L"5'", L"10'", L"15'", L"20'"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ruler.labels[size_t(i)].at, 40 * i);
        EXPECT_EQ(ruler.labels[size_t(i)].text, texts[i]);
    }
    // The origin 1000 px along: the scale starts at most two steps before the edge, and the
    // labels left of the origin read without a sign.
    ruler.DrawHorizontalScale(picture, 5, 40, 5, 1000);
    ASSERT_FALSE(ruler.labels.empty());
    EXPECT_GE(ruler.labels.front().at, -80);
    EXPECT_LE(ruler.labels.front().at, 0);
    // 1000 px / 40 px is 25 steps, so the left edge lies 25 * 5 = 125 ft from the origin. The
    // first label, two steps further out at -80, reads 27 * 5 = 135, and the third falls on the
    // edge itself.
    EXPECT_EQ(ruler.labels.front().at, -80);
    EXPECT_EQ(ruler.labels.front().text, L"135'");
    EXPECT_EQ(ruler.labels[2].text, L"125'");
    // Metric units are metres.
    UnitSystem metres(true);
    // The call takes no unit, so the label's suffix comes from the unit system in force, not from
    // the step passed in.
    ruler.DrawHorizontalScale(picture, 2, 52.49f, 10, 0);
    EXPECT_EQ(ruler.labels[1].text, L"2 m");
}

TEST_F(RulerbarTest, TheBandShowsItsLengthFromFortyOnePixels)
{
    Rulerbar ruler(0, nullptr);
    DrawBitmap picture(800, 16);
    const float perInch = PixelsPerInch();
    // The pixel lengths below are turned into plan distances by dividing by this value.
    ASSERT_GT(perInch, 0);
    struct Case
    {
        // 41.4 rather than 41: with both ends rounded alike to whole pixels, the band comes out at
        // 41 or 42, never 40, which would fall below the limit.
        float pixels;
        bool text;
    } cases[] = {{30, false}, {41.4f, true}, {120, true}};
    for (const Case& c : cases) {
        ruler.markerShown = true;
        ruler.previousMarkerPosition = {1500, 0, 1500};
        ruler.markerPosition = {1500 + c.pixels / perInch, 0, 1500};
        // Painting comes first because bandText is read afterwards as its result.
        ruler.Paint(picture, m_view.get());
        int from = 0, to = 0;
        ASSERT_TRUE(ruler.BandExtent(*m_view, from, to));
        EXPECT_NEAR(to - from, c.pixels, 1.0f);
        EXPECT_EQ(!ruler.bandText.empty(), c.text) << c.pixels;
        // The middle of the band near the bottom of the bar must keep the lit colour, even in the
        // cases where a length text is drawn.
        EXPECT_EQ(picture.Pixel((from + to) / 2, 14), Shown(UiColors().RulerLitColor));
    }
}

TEST_F(RulerbarTest, TheMouseMarkerIsADottedInversion)
{
    Rulerbar ruler(0, nullptr);
    DrawBitmap picture(40, 16);
    picture.Fill(0xFF204060);
    // Inversion flips the 24 colour bits and keeps the alpha: 0xFF204060 becomes 0xFFDFBF9F.
    const uint32_t plain = picture.Pixel(0, 0), inverted = (plain & 0xFF000000u) | (~plain & 0x00FFFFFFu);
    ruler.cursorStart = {10, 0};
    ruler.cursorEnd = {10, 15};
    ruler.DrawCursorMarker(picture);
    // Along the vertical line every other pixel is inverted, beginning with the start point, and
    // the neighbouring column stays untouched.
    EXPECT_EQ(picture.Pixel(10, 0), inverted);
    EXPECT_EQ(picture.Pixel(10, 1), plain);
    EXPECT_EQ(picture.Pixel(10, 2), inverted);
    EXPECT_EQ(picture.Pixel(11, 0), plain);
    // Inverting twice restores the picture, so a second draw with the same end points erases the
    // marker. Changing the end points in between would leave the old dots behind.
    ruler.DrawCursorMarker(picture);
    EXPECT_EQ(picture.Pixel(10, 0), plain);
}
