// Measurement texts and the placement of length labels along screen segments.
#include "plan/objects/LabelText.h"
#include "plan/objects/TextUtils.h"
#include "core/Host.h"
#include "platform/draw/DrawFont.h"
#include "render/tests/FakeRenderHost.h"

#include "core/StringTable.h"
#include "render/Device.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The measure is in inches and the text in feet: 18 is 1.5 feet and gives 2, 30 is 2.5 and gives
// 3, while 17.9 stays just under the half and gives 1. Each <> is replaced, and a text without one
// stays as it is.
TEST(TextUtils, PlainDimensionTextsAreWholeFeetRoundedHalfAwayFromZero)
{
    struct Case
    {
        const wchar_t* text;
        float inches;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"<>", 18.0f, L"2"},          {L"<>", -18.0f, L"-2"},
        {L"Span <> ft", 18.0f, L"Span 2 ft"}, {L"<> and <>", 30.0f, L"3 and 3"},
        {L"<>", 17.9f, L"1"},          {L"none", 18.0f, L"none"},
    };
    for (const Case& c : cases) {
        RText text;
        text.SetText(c.text, -1, 0, RTextAlignLeft, 0xFF000000u, false);
        FormatDimensionText(text, c.inches, false, 0);
        std::wstring plain;
        text.GetPlainText(plain);
        EXPECT_EQ(plain, c.expected) << c.text << " " << c.inches;
    }
}

TEST(TextUtils, AnEmptyTextMeasuresATenthOfTheHeight)
{
    const Vec2 size = MeasureText(L"", -1, 10.0f, 0, 1.0f, false);
    EXPECT_NEAR(size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(size.y, 1.0f, 1e-4f);
}

TEST(TextUtils, SegmentLabelsReadLeftToRightOnTheLeftOfTheDrawingDirection)
{
    const Vec2 size{40.0f, 20.0f};
    struct Case
    {
        Vec2 a, b;
        float offset;
        Vec2 position;
        float angle;
    };
    // The label is 40 by 20 and centred on x = 200, so its left edge is at 180. Drawn to the
    // right, its top is at 200 - 3 - 20 = 177. An offset of 10 widens the gap from 3 to 8 and
    // gives 172; an offset of -10 puts the top at 200 + 6 + 5 = 211.
    const Case cases[] = {
        // Left to right: above, the near edge 3 pixels off the line.
        {{100, 200}, {300, 200}, 0.0f, {180, 177}, 0.0f},
        // Right to left: still readable, below, its top 6 pixels off.
        {{300, 200}, {100, 200}, 0.0f, {180, 206}, 0.0f},
        // A negative offset puts it on the other side; the offset widens the gap by half.
        {{100, 200}, {300, 200}, -10.0f, {180, 211}, 0.0f},
        {{100, 200}, {300, 200}, 10.0f, {180, 172}, 0.0f},
    };
    for (const Case& c : cases) {
        const SegmentLabelPlace place = PlaceSegmentLabel(c.a, c.b, c.offset, size);
        EXPECT_NEAR(place.position.x, c.position.x, 1e-3f) << c.a.x << " " << c.offset;
        EXPECT_NEAR(place.position.y, c.position.y, 1e-3f) << c.a.x << " " << c.offset;
        EXPECT_NEAR(std::remainder(place.angle, 6.2831853f), c.angle, 1e-5f);
    }
    // Straight down the screen the label turns a quarter and never beyond.
    const SegmentLabelPlace down = PlaceSegmentLabel({100, 100}, {100, 300}, 0.0f, size);
    EXPECT_NEAR(std::fabs(std::remainder(down.angle, 6.2831853f)), 1.5707963f, 1e-4f);
}

TEST(TextUtils, WhiteLabelsGetABlackCopyOnePixelToTheLowerRight)
{
    // The black copy comes first in the list, so drawing in list order leaves the white text on
    // top. Red gets a single entry.
    const std::vector<LabelInk> white = LabelInks({100, 50}, 0xFFFFFFFFu);
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(white[0].colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(white[0].position.x - white[1].position.x, 1.0f);
    EXPECT_FLOAT_EQ(white[0].position.y - white[1].position.y, 1.0f);
    EXPECT_EQ(white[1].colour, 0xFFFFFFFFu);
    const std::vector<LabelInk> red = LabelInks({100, 50}, 0xFF0000FFu);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].colour, 0xFF0000FFu);
}

TEST(TextUtils, LabelsOfGreyedObjectsTurnGreyAndKeepTheirAlpha)
{
    Device device;
    EXPECT_EQ(LabelTextColour(0xFF0000FFu), 0xFF0000FFu);
    // While the depth is above zero the colour channels turn to 7F whatever they were, and the top
    // byte stays: 80FFFFFF becomes 807F7F7F.
    device.reducedDrawDepth = 1;
    EXPECT_EQ(LabelTextColour(0xFF0000FFu), 0xFF7F7F7Fu);
    EXPECT_EQ(LabelTextColour(0x80FFFFFFu), 0x807F7F7Fu);
    device.reducedDrawDepth = 0;
    EXPECT_EQ(LabelTextColour(0x80FFFFFFu), 0x80FFFFFFu);
}

TEST(TextUtils, OnlySegmentsLongerThanFiftyPixelsGetAnAutomaticLength)
{
    StringTable::LoadProgram("designer");
    const ShapeViewState saved = ShapeViewState::Current();
    RenderContext view = OnePixelPlanView();
    ActivatePlanView(view);
    // The call returns how many labels it placed. One unit is one pixel in this view, so the limit
    // is met exactly: 50 gets none, 51 gets one.
    EXPECT_EQ(DrawAutoDimensions({{0, 0, 0}, {50, 0, 0}}, false, 0, 1.0f, 0.0f), 0);
    EXPECT_EQ(DrawAutoDimensions({{0, 0, 0}, {51, 0, 0}}, false, 0, 1.0f, 0.0f), 1);
    // An open polyline: no label from the last point back to the first.
    EXPECT_EQ(DrawAutoDimensions({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, false, 0, 1.0f, 0.0f), 2);
    {
        // Authoring pictures: longer than the square root of 1250, about 35.4 pixels.
        FakeRenderHost authoring;
        authoring.authoring = true;
        ScopedHost<RenderHost> scope{authoring};
        // 35 squared is 1225 and 36 squared is 1296, so the two lengths lie just on either side of
        // 1250.
        EXPECT_EQ(DrawAutoDimensions({{0, 0, 0}, {35, 0, 0}}, false, 0, 1.0f, 0.0f), 0);
        EXPECT_EQ(DrawAutoDimensions({{0, 0, 0}, {36, 0, 0}}, false, 0, 1.0f, 0.0f), 1);
    }
    // The view is a local, so it is made inactive before it goes out of scope; the saved view
    // state then goes back for the tests that follow.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = saved;
}

} // namespace

namespace {
struct TwoFontHost : FakeRenderHost
{
    std::wstring GetFontName(int index) override
    {
        return index == 0 ? L"Arial" : index == 1 ? L"Courier New" : L"";
    }
};
} // namespace

TEST(TextUtils, FontsByIndexTakeTheListEntryAndThePlainStyle)
{
    TwoFontHost host;
    ScopedHost<RenderHost> scope{host};
    struct Case
    {
        int index;
        const wchar_t* family;
    };
    for (const Case& c : {Case{0, L"Arial"}, Case{1, L"Courier New"}, Case{-1, L""}, Case{2, L""}}) {
        DrawFont font;
        // These flags start set, so the check below proves that CreateFontByIndex clears them.
        // Indices -1 and 2 lie outside the two-entry list and get an empty family.
        font.bold = font.italic = font.underline = true;
        CreateFontByIndex(font, c.index, 17);
        EXPECT_EQ(font.family, c.family) << c.index;
        EXPECT_EQ(font.pixelHeight, 17);
        EXPECT_FALSE(font.bold || font.italic || font.underline || font.strikeOut);
    }
}
