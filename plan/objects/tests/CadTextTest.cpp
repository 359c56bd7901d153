// The plan text: class defaults, document keys (the older plain layout too), turning, scaling,
// mirroring that keeps it readable, and its selection box.
#include "plan/objects/CadText.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Radians in one degree. Angle is kept in degrees while Rotate takes its turn in radians, so a
// quarter turn is passed as 90 * kRad.
constexpr float kRad = 0.017453292f;

// The tests drive a CadText without a scene. Saved and LoadInto pass the document keys through a
// PersistStream held in memory, so a test can write keys by hand or feed one text's output to
// another.
class PlanTexts : public ::testing::Test
{
protected:
    // Runs once for the whole suite. A failed ASSERT_TRUE returns at once, so the strings and the
    // default rows are set up only after the window system has started. InitDefaultProps fills the
    // class-wide list that DefaultProps hands out.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        StringTable::LoadProgram("designer");
        CadText::InitDefaultProps();
    }
    static void TearDownTestSuite() { StopWindowSystem(); }
    static std::wstring Saved(CadText& text)
    {
        PersistStream out;
        text.Save(out);
        return out.Text();
    }
    static void LoadInto(CadText& text, const std::wstring& keys)
    {
        PersistStream in(keys);
        text.Load(in);
    }
    static std::wstring Plain(const CadText& text)
    {
        std::wstring plain;
        text.Text->GetPlainText(plain);
        return plain;
    }
};

TEST_F(PlanTexts, DefaultRowsAndKeysInTheirOrder)
{
    const PropList& t = CadText::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    // Comparing whole vectors checks the order and the number of rows as well as the ids: 16
    // stands before 15, and 13 is absent here although a placed text has it.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 14, 16, 15, 17, 18, 19, 20, 21}));
    EXPECT_EQ(t.ValueOf(11), L"Add Text");
    EXPECT_EQ(t.ValueOf(14), L"Arial");
    EXPECT_EQ(t.ValueOf(16), L"0000");
    // The colour is written as a decimal number: 4278190080 is 0xFF000000, opaque black.
    EXPECT_EQ(t.ValueOf(21), L"4278190080");
    // Parsed before comparing, so the way the number is written out does not matter.
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(17).c_str(), nullptr), 48);

    CadText text;
    // After the colour come height 60, angle 30, alignment 0, line spacing 1.5 and transparency
    // 25; the keys searched for below carry these values.
    text.Setup({10.5f, 0, -20}, L"Oak\nrow", 0, 0, 0xFF102030u, 60, 30, 0, 1.5f, 25);
    std::vector<int> rows;
    PropList props;
    text.GetProps(props);
    for (const Prop& row : props)
        rows.push_back(row.id);
    EXPECT_EQ(rows, (std::vector<int>{11, 12, 13, 14, 16, 15, 17, 18, 19, 20, 21}));
    const std::wstring saved = Saved(text);
    // Each key must be found further on than the one before it. Starting from 0 with a strict
    // comparison also means that RenderPriority cannot be the very first thing saved.
    size_t last = 0;
    for (const wchar_t* key : {L"RenderPriority=", L"Version=100", L"Pos=10.5,0,-20", L"Height=60", L"NumBytes=",
                               L"Angle=30", L"Transparency=25", L"LineSpacing=1.5"}) {
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }
    CadText back;
    LoadInto(back, saved);
    EXPECT_EQ(Plain(back), L"Oak\nrow");
    EXPECT_EQ(back.Text->GetColor(), 0xFF102030u);
    // Saving the loaded copy again must give the same characters, which also covers the keys not
    // looked at one by one.
    EXPECT_EQ(Saved(back), saved);
}

TEST_F(PlanTexts, OlderDesignsAndDamagedNumbers)
{
    struct Case
    {
        int style;
        const wchar_t* flags;
    };
    // Style 1 turns the second digit into 2, style 2 the first, and style 3 both. Style 7 gives
    // 1111, so the number is not simply read as a bit mask, which would set both digits for 7 too.
    for (const Case& c : {Case{1, L"1211"}, Case{2, L"2111"}, Case{3, L"2211"}, Case{7, L"1111"}}) {
        CadText text;
        // The older layout keeps the text in one key with a backspace character as its line break,
        // which loads as a line feed. Color=255 is 0x000000FF; exchanging the outer colour bytes
        // and filling the alpha gives 0xFFFF0000.
        LoadInto(text, L"Version=0\r\nPos=1,0,2\r\nText=First\bSecond\r\nFont=Arial\r\nAlign=2\r\nStyle=" +
                           std::to_wstring(c.style) + L"\r\nHeight=30\r\nColor=255\r\n");
        EXPECT_EQ(Plain(text), L"First\nSecond") << c.style;
        EXPECT_EQ(text.Text->GetStyleFlags(), c.flags) << c.style;
        EXPECT_EQ(text.Text->alignment, 2);
        // Red and blue exchanged, and made opaque.
        EXPECT_EQ(text.Text->GetColor(), 0xFFFF0000u);
        EXPECT_FLOAT_EQ(text.Height, 30);
        // The keys above hold no line spacing, and the text ends up with 1.
        EXPECT_FLOAT_EQ(text.LineSpacing, 1);
    }
    CadText black;
    LoadInto(black, L"Version=0\r\nText=x\r\n");
    EXPECT_EQ(black.Text->GetColor(), 0xFF000000u);
    // A zero or damaged height is 1; a position that is no number stays at the origin.
    CadText damaged;
    LoadInto(damaged, L"Version=100\r\nPos=nan,0,1\r\nHeight=0\r\nAngle=inf\r\n");
    EXPECT_FLOAT_EQ(damaged.Height, 1);
    EXPECT_FLOAT_EQ(damaged.Pos.x, 0);
    EXPECT_TRUE(std::isfinite(damaged.Angle));
    // Rebuild works out the World matrix, where a NaN or infinity left in the position or angle
    // could spread.
    damaged.Rebuild();
    EXPECT_TRUE(std::isfinite(damaged.World.m[0]));
    // A height the panel cannot give is brought within its range of 1 to 2400.
    for (const auto& [height, kept] : {std::pair{L"0.4", 1.0f}, std::pair{L"5000", 2400.0f}}) {
        CadText outside;
        LoadInto(outside, std::wstring(L"Version=100\r\nHeight=") + height + L"\r\n");
        EXPECT_FLOAT_EQ(outside.Height, kept) << height;
    }
}

TEST_F(PlanTexts, TurningScalingAndTheEmptyTextsBox)
{
    CadText text;
    text.Setup({0, 0, 0}, L"", 0, 0, 0xFF000000u, 48, 0, 0, 1, 0);
    text.Rebuild();
    // No characters: 0.1 by 0.1 units, widened by 1 % of the height on each side.
    EXPECT_NEAR(text.Bounds.maxX - text.Bounds.minX, 5.76f, 1e-3f);
    // The 0.1 box times the height of 48 is 4.8, and 0.48 more on both sides makes 5.76.
    EXPECT_NEAR(text.Bounds.maxZ - text.Bounds.minZ, 5.76f, 1e-3f);
    ASSERT_EQ(text.Outline.points.size(), 4u);

    // Rotating by 90 degrees from 30 gives 300: the rotation is subtracted.
    text.Angle = 30;
    text.Rebuild();
    text.Rotate(text.GetTransform(), {0, 0, 0}, {0, 0, 0}, text.GetRotation(), 90 * kRad);
    // 30 - 90 is -60, which is held a full turn higher, as 300.
    EXPECT_NEAR(text.Angle, 300, 1e-3f);

    CadText big;
    big.Setup({10, 0, 0}, L"A", 0, 0, 0xFF000000u, 2000, 0, 0, 1, 0);
    big.Rebuild();
    // The scale argument is the change, not the factor: 1 means twice the size. 2000 would become
    // 4000 and is held at 2400, so the factor really applied is 1.2, and the position follows that
    // one: 10 * 1.2 = 12.
    big.Scale(big.GetTransform(), {0, 0, 0}, {0, 0, 0}, big.GetScale(), {1, 0, 1});
    EXPECT_FLOAT_EQ(big.Height, 2400);
    EXPECT_NEAR(big.Pos.x, 12, 1e-3f);
    CadText small;
    small.Setup({0, 0, 0}, L"A", 0, 0, 0xFF000000u, 48, 0, 0, 1, 0);
    // A factor of 0.0001 would leave a height of 0.0048, which is raised to 1.
    small.Scale(small.GetTransform(), {0, 0, 0}, {0, 0, 0}, small.GetScale(), {-0.9999f, 0, -0.9999f});
    EXPECT_FLOAT_EQ(small.Height, 1);
}

TEST_F(PlanTexts, MirrorsKeepTheTextReadable)
{
    CadText text;
    text.Setup({100, 0, 50}, L"Mirror", 0, 0, 0xFF000000u, 10, 0, 0, 1, 0);
    text.Rebuild();
    // The box is measured in units of the text height, so it is multiplied by the height of 10 to
    // get plan units.
    const float width = 10 * text.Text->boxWidth, height = 10 * text.Text->boxHeight;
    // Left to right (x negated): right-aligned, the anchor moved by the text's width.
    Mat4 flipX = kIdentityMatrix;
    flipX.m[0] = -1;
    text.TransformShape(flipX);
    EXPECT_EQ(text.Text->alignment, 2);
    // A span from 100 to 100 + width mirrors to one from -100 - width to -100, and the anchor
    // lands on its left end.
    EXPECT_NEAR(text.Pos.x, -100 - width, 1e-3f);
    EXPECT_NEAR(text.Angle, 0, 1e-3f);

    // Top to bottom (z negated): the anchor moves by the height and the text stays upright.
    CadText upright;
    upright.Setup({100, 0, 50}, L"Mirror", 0, 0, 0xFF000000u, 10, 0, 0, 1, 0);
    upright.Rebuild();
    Mat4 flipZ = kIdentityMatrix;
    flipZ.m[10] = -1;
    upright.TransformShape(flipZ);
    EXPECT_EQ(upright.Text->alignment, 0);
    // The same reasoning down the plan: 50 mirrors to -50, and the height is added to reach the
    // upper edge again.
    EXPECT_NEAR(upright.Pos.z, -50 + height, 1e-3f);
    // The remainder lets a full turn of 360 count as 0.
    EXPECT_NEAR(std::fmod(upright.Angle, 360.0f), 0, 1e-3f);

    // A centred text keeps its alignment.
    CadText centred;
    centred.Setup({0, 0, 0}, L"Mirror", 0, 0, 0xFF000000u, 10, 0, 1, 1, 0);
    centred.Rebuild();
    // Alignment 1 is its own mirror image, whereas 0 became 2 under the same matrix above.
    centred.TransformShape(flipX);
    EXPECT_EQ(centred.Text->alignment, 1);
}

} // namespace
