// The callout label: its class defaults, set-up, rows, document keys (damaged ones too) and the
// leader, arrow and text box its rebuild works out.
#include "plan/objects/CadLabel.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/objects/LabelText.h"
#include "platform/window/WindowHandle.h"
#include "render/DrawQueue.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/tests/PlanView.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Entries: 0 "None", 1 "Arrow - Filled" (closed), 2 "Circle - Filled" (closed), 3 "Slash" (open).
class CadLabels : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The window system and the string table are started once for the whole suite; the arrow
        // shapes and class defaults are set up afresh for each test in SetUp.
        ASSERT_TRUE(StartWindowSystem());
        StringTable::LoadProgram("designer");
    }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        std::vector<std::wstring> paths;
        // The tip lies at x = 20 and the base at x = 40, away from the origin on purpose of the
        // checks below: the loaded head must still put its tip on the leader's first point and
        // take its length from ArrowSize, not from these coordinates.
        paths.push_back(Write("Arrow - Filled.shp", {{20, 0, 0}, {40, 0, 5}, {40, 0, -5}}, true));
        std::vector<Vec3> circle;
        for (int k = 0; k < 16; ++k)
            circle.push_back({20 + 10 * std::cos(6.2831853f * k / 16), 0, 10 * std::sin(6.2831853f * k / 16)});
        paths.push_back(Write("Circle - Filled.shp", circle, true));
        paths.push_back(Write("Slash.shp", {{14, 0, -6}, {26, 0, 6}}, false));
        ArrowShapeSet::Get().LoadFromPaths(paths);
        CadLabel::InitDefaultProps();
    }
    void TearDown() override
    {
        // Emptied after each test, so the next SetUp fills the shared set from its own folder
        // alone.
        ArrowShapeSet::Get().FreeArrowGeomCache();
        ArrowShapeSet::Get().FreeArrowShapes();
    }
    // Saves one outline of straight segments as a shape file in the test's folder and gives back
    // its path in the wide form LoadFromPaths takes. A failed save is recorded as a test failure,
    // but the path is still returned.
    std::wstring Write(const std::string& name, const std::vector<Vec3>& points, bool closed)
    {
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line), closed);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(shape.SaveToFile(path, 0, false));
        return Utf8ToWide(path);
    }
    // A label placed with the class defaults (or the rows given) through the points, rebuilt.
    static void Place(CadLabel& label, const std::vector<Vec3>& points, const std::wstring* text,
                      const PropList& rows = CadLabel::DefaultProps())
    {
        // Setup only takes in the points, text and rows; the text box, leader and head are worked
        // out by Rebuild. A test that writes a field directly afterwards has to call Rebuild again
        // before it looks at them. A null text gives the placeholder "Text", while an empty string
        // leaves the label without one.
        label.Setup(points, std::vector<int>(points.size(), CurvePoint::Line), text, rows);
        label.Rebuild();
    }
    static std::wstring Saved(CadLabel& label)
    {
        PersistStream out;
        label.Save(out);
        return out.Text();
    }
    static void LoadInto(CadLabel& label, const std::wstring& text)
    {
        PersistStream in(text);
        label.Load(in);
    }
    // The text with one key's line replaced (or dropped when line is empty).
    static std::wstring WithLine(std::wstring text, const std::wstring& key, const std::wstring& line)
    {
        // The leading newline ties the match to the start of a line, so a key cannot match the
        // tail of a longer one. A key on the very first line is therefore not found.
        const size_t at = text.find(L"\n" + key + L"=");
        EXPECT_NE(at, std::wstring::npos) << WideToUtf8(key);
        if (at == std::wstring::npos)
            return text;
        // The search starts behind the newline that was matched, so it finds the end of the key's
        // own line. The length end - at then covers the line with its line break: in "\nA=1\r\nB",
        // at is 0 and end is 5, and the five characters from 1 to 5 go. That is why a replacement
        // brings its own line break and an empty one leaves no blank line.
        const size_t end = text.find(L'\n', at + 1);
        text.replace(at + 1, end - at, line.empty() ? std::wstring() : line + L"\r\n");
        return text;
    }
    static std::wstring Plain(const CadLabel& label)
    {
        std::wstring text;
        label.Text->GetPlainText(text);
        return text;
    }

    TempFolder folder;
};

TEST_F(CadLabels, ClassDefaultsAndANewLabelPlacedWithThem)
{
    const PropList& t = CadLabel::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    // The order is checked as well as the set: 27 stands between 18 and 20, and 22 comes before
    // 21. A placed label lists the same rows with 19 added after 18.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 27, 20, 22, 21, 23, 25, 26, 24, 28, 29, 30}));
    EXPECT_EQ(t.ValueOf(11), L"Add Label");
    const std::pair<int, const wchar_t*> values[] = {
        {13, L"1"},   {15, L"1,0.1000,1,C4278190080"}, {17, L"0"},          {27, L"0"},
        {20, L"Arial"}, {22, L"0000"},                 {21, L"0"},          {24, L"4278190080"},
        {29, L"4294967295"},
    };
    for (const auto& [id, value] : values)
        EXPECT_EQ(t.ValueOf(id), value) << id;
    // Compared as numbers, so the digits used in the row do not matter: "24" and "24.000000" both
    // pass.
    const std::pair<int, float> numbers[] = {{14, 24}, {23, 36}, {25, 0}, {26, 20}, {30, 100}};
    for (const auto& [id, value] : numbers)
        EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(id).c_str(), nullptr), value) << id;
    EXPECT_EQ(t.Find(12)->params, L"1");
    EXPECT_EQ(t.Find(12)->extra1, L"CadLabel");
    EXPECT_EQ(t.Find(28)->params, L"0");
    EXPECT_EQ(t.Find(27)->params, L"Outline,None,Rectangle,Rounded Rectangle,Circle");
    EXPECT_EQ(t.Find(13)->params.rfind(L"Arrow style,", 0), 0u);
    bool registered = false;
    // The registry entry must point at this very table; an equal copy would not do.
    for (const DefaultPropsEntry& entry : GetDefaultPropsRegistry())
        registered = registered || (entry.classId == CadLabel::kClassId && entry.table == &t);
    EXPECT_TRUE(registered);

    // Without Setup a label already has the values of the default rows, but no text. Loading
    // relies on some of these, for instance when the padding key is missing.
    CadLabel fresh;
    EXPECT_EQ(fresh.ArrowIndex, 1);
    EXPECT_FLOAT_EQ(fresh.ArrowSize, 24);
    EXPECT_EQ(fresh.lineStyle.Format(), L"1,0.1000,1,C4278190080");
    EXPECT_FLOAT_EQ(fresh.TextHeight, 36);
    EXPECT_FLOAT_EQ(fresh.TextPadding, 20);
    EXPECT_EQ(fresh.FillColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(fresh.FillTransp, 100);
    EXPECT_EQ(fresh.Text->charCount, 0);

    CadLabel label;
    // Cleared first, so that the bit seen after Setup can only come from Setup.
    label.ClearChangeMask();
    label.Setup({{0, 0, 0}, {200, 0, 0}}, {CurvePoint::Line, CurvePoint::Line}, nullptr, t);
    EXPECT_EQ(label.GetChangeMask() & 1u, 1u);
    EXPECT_EQ(Plain(label), L"Text");
    EXPECT_EQ(label.Text->GetColor(), 0xFF000000u);
    // The row holds 0000 and the text reports 1111: a 0 comes back as 1, while a 2 comes back as
    // 2, as the next test shows.
    EXPECT_EQ(label.Text->GetStyleFlags(), L"1111");
    EXPECT_EQ(label.Text->alignment, 0);
    EXPECT_TRUE(label.Text->trimToInk);
    EXPECT_EQ(label.ArrowIndex, 1);
    EXPECT_FLOAT_EQ(label.ArrowSize, 24);
    EXPECT_FLOAT_EQ(label.TextHeight, 36);
    EXPECT_EQ(label.TextOutline, 0);
    EXPECT_FLOAT_EQ(label.FillTransp, 100);
    ASSERT_EQ(label.shape.curves.size(), 1u);
    EXPECT_FALSE(label.shape.curves[0]->closed);
    EXPECT_EQ(label.shape.CountPoints(), 2);
    label.Rebuild();
    EXPECT_EQ(label.FillMesh, nullptr);
    EXPECT_TRUE(label.TextBox.closed); // an invisible box still cuts the leader
}

TEST_F(CadLabels, SetupReadsEachRowAndMissingRowsGiveZerosAndWhite)
{
    PropList rows = CadLabel::DefaultProps();
    rows.Find(22)->value = L"2111";
    CadLabel bold;
    const std::wstring text = L"Pine";
    Place(bold, {{0, 0, 0}, {50, 0, 0}}, &text, rows);
    EXPECT_EQ(Plain(bold), L"Pine");
    EXPECT_EQ(bold.Text->GetStyleFlags(), L"2111");
    rows.Find(22)->value = L"1211";
    // The same label is set up again, so the second row must replace the first one's style: the
    // result is 1211 and not 2211, a mix of both.
    Place(bold, {{0, 0, 0}, {50, 0, 0}}, &text, rows);
    EXPECT_EQ(bold.Text->GetStyleFlags(), L"1211");

    // Colours written as signed numbers are the same colours.
    rows.Find(24)->value = L"-16777216";
    // As 32-bit values, -1 is 4294967295 or 0xFFFFFFFF, and the -16777216 above is 4278190080 or
    // 0xFF000000.
    rows.Find(29)->value = L"-1";
    rows.Find(21)->value = L"2";
    rows.Find(27)->value = L"3";
    Place(bold, {{0, 0, 0}, {50, 0, 0}}, &text, rows);
    EXPECT_EQ(bold.Text->GetColor(), 0xFF000000u);
    EXPECT_EQ(bold.FillColor, 0xFFFFFFFFu);
    EXPECT_EQ(bold.Text->alignment, 2);
    EXPECT_EQ(bold.TextOutline, 3);

    // With no rows, Setup does not fall back on the constructor's values: the text height goes
    // from 36 to 0 and the arrow from 1 to 0, while both colours become white. The line style is
    // the exception, so its width is changed beforehand to show that it is kept. Rebuild runs on
    // these zeros too.
    PropList none;
    CadLabel bare;
    bare.lineStyle.width = 2.0f;
    Place(bare, {{0, 0, 0}, {10, 0, 10}}, nullptr, none);
    EXPECT_EQ(bare.ArrowIndex, 0);
    EXPECT_FLOAT_EQ(bare.ArrowSize, 0);
    EXPECT_FLOAT_EQ(bare.TextHeight, 0);
    EXPECT_FLOAT_EQ(bare.TextPadding, 0);
    EXPECT_FLOAT_EQ(bare.FillTransp, 0);
    EXPECT_EQ(bare.FillColor, 0xFFFFFFFFu);
    EXPECT_EQ(bare.Text->GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(bare.lineStyle.width, 2.0f); // no line style row keeps the line
}

TEST_F(CadLabels, EveryKeySurvivesASaveAndTheOrderIsTheDocumentsOrder)
{
    CadLabel label;
    const std::wstring text = L"Two\nlines";
    Place(label, {{0, 0, 0}, {40, 0, 30}, {120, 0, 30}}, &text);
    // Each value set here differs from the constructor's, so a key that was not written or not
    // read back would show. The fractions 12.5, 18.25 and 30.5 are exact in binary, which lets the
    // saved text be searched for them.
    label.ArrowIndex = 2;
    label.ArrowSize = 12.5f;
    label.lineStyle.Parse(L"3,2.5000,0,C4281545523");
    label.TextHeight = 18.25f;
    label.Text->SetStyleFlags(L"2211");
    label.Text->alignment = 1;
    label.TextAngle = 30.5f;
    label.TextOutline = 3;
    label.FillColor = 0x80112233u;
    label.FillTransp = 40;
    label.TextPadding = 10;
    label.SetRenderPriority(0x13000005u);
    const std::wstring saved = Saved(label);
    // Red and blue change places in the stored fill colour.
    EXPECT_NE(saved.find(L"FillColor=" + std::to_wstring(0x80332211u)), std::wstring::npos);
    EXPECT_NE(saved.find(L"ArrowName=Circle - Filled"), std::wstring::npos);
    size_t last = 0;
    // Each key must be found behind the one before it, which fixes the order of the whole list. A
    // number is matched only as the start of its value, so trailing zeros do not matter.
    for (const wchar_t* key : {L"RenderPriority=", L"Version=100", L"ArrowName=", L"ArrowSize=12.5", L"LineStyle=",
                               L"TextHeight=18.25", L"NumBytes=", L"TextAngle=30.5", L"TextOutline=3", L"FillColor=",
                               L"FillTransp=40", L"TextPadding=10"}) {
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }

    CadLabel back;
    LoadInto(back, saved);
    EXPECT_EQ(back.ArrowIndex, 2);
    EXPECT_FLOAT_EQ(back.ArrowSize, 12.5f);
    EXPECT_EQ(back.lineStyle.Format(), label.lineStyle.Format());
    EXPECT_FLOAT_EQ(back.TextHeight, 18.25f);
    EXPECT_EQ(Plain(back), L"Two\nlines");
    EXPECT_EQ(back.Text->GetStyleFlags(), L"2211");
    EXPECT_EQ(back.Text->alignment, 1);
    EXPECT_FLOAT_EQ(back.TextAngle, 30.5f);
    EXPECT_EQ(back.TextOutline, 3);
    EXPECT_EQ(back.FillColor, 0x80112233u);
    EXPECT_FLOAT_EQ(back.FillTransp, 40);
    EXPECT_FLOAT_EQ(back.TextPadding, 10);
    EXPECT_EQ(back.GetRenderPriority(), 0x13000005u);
    std::vector<Vec3> points;
    back.shape.GetWorldPoints(points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[2].x, 120);
    // Saving the loaded label must give the same text again, which also covers whatever the checks
    // above do not name.
    EXPECT_EQ(Saved(back), saved);

    // An arrow outside the list is saved without a name and comes back as "None"; a name no entry
    // has is "None" as well.
    label.ArrowIndex = 9;
    const std::wstring outside = Saved(label);
    EXPECT_NE(outside.find(L"ArrowName=\r\n"), std::wstring::npos);
    // The label being loaded still holds arrow 2, so the 0 checked next comes from the empty name
    // and is not left over.
    LoadInto(back, outside);
    EXPECT_EQ(back.ArrowIndex, 0);
    LoadInto(back, WithLine(saved, L"ArrowName", L"ArrowName=Nothing Like It"));
    EXPECT_EQ(back.ArrowIndex, 0);
    // Names are matched without regard to case.
    LoadInto(back, WithLine(saved, L"ArrowName", L"ArrowName=circle - filled"));
    EXPECT_EQ(back.ArrowIndex, 2);
}

TEST_F(CadLabels, DamagedOrMissingKeysLoadBounded)
{
    CadLabel label;
    const std::wstring text = L"Oak";
    Place(label, {{0, 0, 0}, {60, 0, 0}}, &text);
    // Moved off their defaults before saving, so a dropped key can be told from a kept one:
    // without its line the transparency must read 100, not 10, and the outline 0, not 1.
    label.TextOutline = 1;
    label.FillTransp = 10;
    const std::wstring saved = Saved(label);

    // One damaged key: its line is replaced by the one given, or dropped when that is empty. The
    // member pointer lets a single table check different fields.
    struct Case
    {
        const wchar_t* key;
        const wchar_t* line;
        float CadLabel::*field;
        float expected;
    };
    // Sizes and angles that are not finite become 0, and those out of range go to the nearest
    // limit: 0 to 120 for the arrow, up to 720 for the text. An angle wraps instead, so -90
    // becomes 270. An unreadable transparency becomes 100, which means no fill. Missing keys are
    // not all alike: the arrow size and text height give 0, but the padding keeps the
    // constructor's 20.
    const Case cases[] = {
        {L"ArrowSize", L"ArrowSize=nan", &CadLabel::ArrowSize, 0},
        {L"ArrowSize", L"ArrowSize=1e30", &CadLabel::ArrowSize, 120},
        {L"ArrowSize", L"ArrowSize=-4", &CadLabel::ArrowSize, 0},
        {L"ArrowSize", L"", &CadLabel::ArrowSize, 0},
        {L"TextHeight", L"TextHeight=inf", &CadLabel::TextHeight, 0},
        {L"TextHeight", L"TextHeight=99999", &CadLabel::TextHeight, 720},
        {L"TextHeight", L"", &CadLabel::TextHeight, 0},
        {L"TextAngle", L"TextAngle=-inf", &CadLabel::TextAngle, 0},
        {L"TextAngle", L"TextAngle=-90", &CadLabel::TextAngle, 270},
        {L"FillTransp", L"FillTransp=500", &CadLabel::FillTransp, 100},
        {L"FillTransp", L"FillTransp=nan", &CadLabel::FillTransp, 100},
        {L"FillTransp", L"", &CadLabel::FillTransp, 100},
        {L"TextPadding", L"TextPadding=-3", &CadLabel::TextPadding, 0},
        {L"TextPadding", L"", &CadLabel::TextPadding, 20},
    };
    for (const Case& c : cases) {
        // A new label for each case, so no value is carried over from the case before.
        CadLabel back;
        LoadInto(back, WithLine(saved, c.key, c.line));
        EXPECT_FLOAT_EQ(back.*c.field, c.expected) << WideToUtf8(c.line) << " of " << WideToUtf8(c.key);
        EXPECT_EQ(Plain(back), L"Oak");
        back.Rebuild(); // whatever was read, the label can be worked out
    }
    CadLabel back;
    LoadInto(back, WithLine(WithLine(saved, L"FillColor", L""), L"TextOutline", L""));
    EXPECT_EQ(back.FillColor, 0xFFFFFFFFu);
    EXPECT_EQ(back.TextOutline, 0);
    // A style that is no line style keeps the constructor's.
    LoadInto(back, WithLine(saved, L"LineStyle", L"LineStyle=garbage"));
    EXPECT_EQ(back.lineStyle.Format(), L"1,0.1000,1,C4278190080");
    // A huge outline value draws no box at all.
    LoadInto(back, WithLine(saved, L"TextOutline", L"TextOutline=4294967295"));
    back.Rebuild();
    EXPECT_TRUE(back.TextBox.points.empty());
}

TEST_F(CadLabels, DocumentsBeforeRichTextKeepTheirPlainTextAndStyle)
{
    CadLabel label;
    Place(label, {{0, 0, 0}, {60, 0, 0}}, nullptr);
    label.SetRenderPriority(0x13000001u);
    // The older form is written by hand only as far as the outline. The padding and the points
    // behind it are taken from a current save, so the old text ends in a valid shape section.
    const std::wstring shape = Saved(label).substr(Saved(label).find(L"TextPadding="));
    struct Case
    {
        int style;
        const wchar_t* flags;
    };
    // Style 1 sets the second flag, 2 the first and 3 both. The style is taken as a whole value
    // and not bit by bit: 7 contains both bits, yet gives the plain 1111.
    for (const Case& c : {Case{1, L"1211"}, Case{2, L"2111"}, Case{3, L"2211"}, Case{7, L"1111"}}) {
        std::wstring old = L"RenderPriority=318767105\r\nVersion=0\r\nArrowName=Slash\r\nArrowSize=6\r\n"
                           L"LineStyle=1,1.0000,1,C4278190080\r\nText=first\bsecond\r\nFont=Arial\r\nTextStyle=" +
                           std::to_wstring(c.style) + L"\r\nTextAlign=2\r\nTextHeight=10\r\nTextColor=" +
                           std::to_wstring(0x00112233u) + L"\r\nTextAngle=0\r\nTextOutline=1\r\n" + shape;
        CadLabel back;
        LoadInto(back, old);
        // The \b in the stored text stands for a line break, since a real one would end the key's
        // line.
        EXPECT_EQ(Plain(back), L"first\nsecond");
        EXPECT_EQ(back.Text->GetStyleFlags(), c.flags) << c.style;
        EXPECT_EQ(back.Text->alignment, 2);
        EXPECT_FLOAT_EQ(back.TextHeight, 10);
        // Red and blue change places on loading here too, and the alpha of 0 stays as it was
        // stored.
        EXPECT_EQ(back.Text->GetColor(), 0x00332211u);
        EXPECT_EQ(back.ArrowIndex, 3);
        EXPECT_FLOAT_EQ(back.ArrowSize, 6);
        EXPECT_EQ(back.TextOutline, 1);
        EXPECT_EQ(back.shape.CountPoints(), 2);
    }
}

TEST_F(CadLabels, TheLeaderStopsAtTheTextBoxAndAtAClosedHead)
{
    const std::wstring text = L"Maple";
    CadLabel label;
    Place(label, {{0, 0, 0}, {200, 0, 0}}, &text);
    ASSERT_TRUE(label.TextBox.closed);
    ASSERT_GE(label.TextBox.points.size(), 4u);
    // The text's box is measured in multiples of the text height, so it is scaled by the height to
    // get inches.
    const float w = label.TextHeight * label.Text->boxWidth, h = label.TextHeight * label.Text->boxHeight;
    // The padding is a percentage of the text height: 20 per cent of 36 in is 7.2 in on each side.
    const float pad = 36 * 0.2f;
    EXPECT_GT(w, 36.0f);
    Box3 box = kEmptyBox3;
    for (const Vec3& p : label.TextBox.points)
        Box3Extend(box, p);
    // The text is centred on the leader's last point, here x = 200, and the box reaches half the
    // width plus the padding to each side. The anchor checked below is the text's own corner at
    // low x and high z, without the padding.
    EXPECT_NEAR(box.minX, 200 - w / 2 - pad, 1e-3);
    EXPECT_NEAR(box.maxZ, h / 2 + pad, 1e-3);
    EXPECT_NEAR(label.TextAnchor.x, 200 - w / 2, 1e-3);
    EXPECT_NEAR(label.TextAnchor.z, h / 2, 1e-3);
    // The closed head of entry 1 turns the leader round: from the box to the head's base, 24 in
    // from the tip.
    ASSERT_GE(label.LeaderLine.points.size(), 2u);
    EXPECT_NEAR(label.LeaderLine.points.front().x, box.minX, 0.11);
    EXPECT_NEAR(label.LeaderLine.points.back().x, 24, 0.11);
    EXPECT_FALSE(label.LeaderLine.closed);
    // The bounds hold the leader, the box and the head.
    EXPECT_LE(label.Bounds.minX, 0.0f);
    EXPECT_GE(label.Bounds.maxX, box.maxX);

    // An open head leaves the leader running to the tip.
    label.ArrowIndex = 3;
    label.Rebuild();
    EXPECT_NEAR(label.LeaderLine.points.front().x, 0, 1e-4);
    EXPECT_NEAR(label.LeaderLine.points.back().x, box.minX, 0.11);

    // A circle outline runs through the rectangle's corners.
    label.TextOutline = CadLabel::OutlineCircle;
    label.Rebuild();
    // The radius is half the diagonal of the padded rectangle. A text of 100 by 36 in would make a
    // rectangle of 114.4 by 50.4 and so a radius of about 62.5. The outline is a chain of points,
    // hence the looser tolerances here and where the leader meets it.
    const float r = std::hypot(w + 2 * pad, h + 2 * pad) / 2;
    for (const Vec3& p : label.TextBox.points)
        EXPECT_NEAR(std::hypot(p.x - 200, p.z), r, r * 0.01f);
    EXPECT_NEAR(label.LeaderLine.points.back().x, 200 - r, 0.5);

    // Without a text the leader keeps its length and there is no box.
    CadLabel empty;
    // An empty string and not a null pointer, which would bring in the placeholder text and with
    // it a box.
    const std::wstring nothing;
    Place(empty, {{0, 0, 0}, {200, 0, 0}}, &nothing);
    EXPECT_TRUE(empty.TextBox.points.empty());
    // Even with no line to draw, the bounds must still cover the leader's full length.
    empty.lineStyle.type = 0;
    empty.Rebuild();
    EXPECT_LE(empty.Bounds.minX, 0.0f);
    EXPECT_GE(empty.Bounds.maxX, 199.99f);
}

TEST_F(CadLabels, TheHeadAimsAlongTheFirstThreeQuartersOfItsSize)
{
    // Sends the origin and a unit step along x through the head's transform and takes the angle of
    // their difference, so the head's position drops out and only its direction in the plan is
    // left.
    auto heading = [](const CadLabel& label) {
        Vec3 along{1, 0, 0}, tip{0, 0, 0};
        Mat4TransformPoints(label.ArrowTransform, &along, 1);
        Mat4TransformPoints(label.ArrowTransform, &tip, 1);
        return std::atan2(along.z - tip.z, along.x - tip.x);
    };
    CadLabel two, many, bent;
    // Three quarters of the 24 in head are 18 in. The second leader's first segment is only about
    // 14.1 in long, so its head aims at a later point; as all points lie on one diagonal, both
    // headings must be 45 degrees.
    Place(two, {{0, 0, 0}, {100, 0, 100}}, nullptr);
    Place(many, {{0, 0, 0}, {10, 0, 10}, {30, 0, 30}, {60, 0, 60}, {100, 0, 100}}, nullptr);
    EXPECT_NEAR(heading(two), heading(many), 1e-5);
    EXPECT_NEAR(heading(two), std::atan2(100.0f, 100.0f), 1e-5);
    // The first segment is shorter than 18 in: the head aims at the third point.
    Place(bent, {{0, 0, 0}, {5, 0, 0}, {5, 0, 100}}, nullptr);
    // The aim is the third point itself, at about 87 degrees, and not the spot 18 in along the
    // path, (5, 13), which would give about 69.
    EXPECT_NEAR(heading(bent), std::atan2(100.0f, 5.0f), 1e-5);
    Vec3 tip{0, 0, 0};
    Mat4TransformPoints(bent.ArrowTransform, &tip, 1);
    EXPECT_NEAR(Length(tip), 0, 1e-5);
    // The head is 24 in long.
    Vec3 end{1, 0, 0};
    // The head's own geometry is one unit long, so the transform's scale is its size. This leader
    // starts at the origin, which makes the distance of the moved point the head's length.
    Mat4TransformPoints(two.ArrowTransform, &end, 1);
    EXPECT_NEAR(Length(end), 24, 1e-4);
}

TEST_F(CadLabels, FillOnlyBelowFullTransparency)
{
    const std::wstring text = L"Bed";
    CadLabel label;
    Place(label, {{0, 0, 0}, {100, 0, 0}}, &text);
    EXPECT_EQ(label.FillMesh, nullptr);
    // The outline is still 0 here, so a fill depends on the transparency alone and does not need a
    // drawn outline.
    for (float transparency : {29.0f, 30.0f, 99.0f}) {
        label.FillTransp = transparency;
        label.Rebuild();
        EXPECT_NE(label.FillMesh, nullptr) << transparency;
    }
    label.TextOutline = 7; // no box: no fill
    label.Rebuild();
    EXPECT_EQ(label.FillMesh, nullptr);
}

TEST_F(CadLabels, RowsReadAndWriteTheirFieldsAndAnAlignmentUndoKeepsTheText)
{
    CadLabel label;
    const std::wstring text = L"Lawn";
    Place(label, {{0, 0, 0}, {100, 0, 0}}, &text);
    PropList rows;
    label.GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 27, 20, 22, 21, 23, 25, 26, 24, 28, 29, 30}));
    EXPECT_EQ(rows.ValueOf(11), L"Label");

    // The values are spelled as GetProperty writes them, with six decimals, so the strings can be
    // compared directly. The last edit leaves the text colour at 0xFF00FF00, which the undo check
    // further down expects to find.
    const std::pair<int, const wchar_t*> edits[] = {{13, L"3"}, {14, L"6.500000"}, {23, L"48.000000"},
                                                    {25, L"90.000000"}, {26, L"5.000000"}, {27, L"2"},
                                                    {29, L"4278190335"}, {30, L"25.000000"}, {24, L"4278255360"}};
    for (const auto& [id, value] : edits) {
        // Cleared for each row, so every edit has to set the change bit itself.
        label.ClearChangeMask();
        label.SetProperty(id, value);
        EXPECT_EQ(label.GetChangeMask() & 1u, 1u) << id;
        std::wstring back;
        label.GetProperty(id, back);
        EXPECT_EQ(back, value) << id;
    }
    label.SetProperty(14, L"1e9");
    EXPECT_FLOAT_EQ(label.ArrowSize, 120);
    // Unlike the same value in a document, which loads as 100, an unreadable number typed into the
    // row gives 0.
    label.SetProperty(30, L"nan");
    EXPECT_FLOAT_EQ(label.FillTransp, 0);

    // Undoing an alignment change gives back the alignment and every run as it was.
    PropUndoData undo;
    std::wstring before;
    // With an undo slot, reading the row also stores the text beside the value. Handing the same
    // slot back to SetProperty then restores the runs, which the value "0" alone could not do.
    label.GetProperty(21, before, &undo);
    EXPECT_EQ(before, L"0");
    label.SetProperty(21, L"2");
    EXPECT_EQ(label.Text->alignment, 2);
    label.SetProperty(21, before, &undo);
    EXPECT_EQ(label.Text->alignment, 0);
    EXPECT_EQ(Plain(label), L"Lawn");
    EXPECT_EQ(label.Text->GetColor(), 0xFF00FF00u);
    // An undo slot without a text leaves the runs alone.
    PropUndoData empty(1);
    label.SetProperty(22, L"2111", &empty);
    EXPECT_EQ(Plain(label), L"Lawn");
    EXPECT_EQ(label.Text->GetStyleFlags(), L"2111");

    // The rich-text row replaces the text; the curve-type row turns the points.
    RText other;
    other.SetText(L"Patio", 0, 0, 0, 0xFF0000FFu, false);
    std::wstring packed;
    other.ToString(packed);
    label.SetProperty(19, packed);
    EXPECT_EQ(Plain(label), L"Patio");
    label.SetProperty(17, L"1");
    std::wstring type;
    label.GetProperty(17, type);
    EXPECT_EQ(type, L"1");
    label.ClearChangeMask();
    // An id that belongs to no row must not mark the label as changed.
    label.SetProperty(99, L"1");
    EXPECT_EQ(label.GetChangeMask() & 1u, 0u);
}

TEST_F(CadLabels, RotatingTurnsTheTextWithTheLeaderAndMirroringSwapsTheAlignment)
{
    CadLabel label;
    Place(label, {{0, 0, 0}, {100, 0, 0}}, nullptr);
    label.TextAngle = 10;
    const float rad = 0.017453292f;
    label.Rotate(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, label.GetRotation(), 30 * rad);
    // The text angle counts the other way from the turn about Y: 10 - 30 is -20, which is brought
    // into the range of a full circle as 340. The leader itself turns through the object's
    // transform, checked next.
    EXPECT_NEAR(label.TextAngle, 340, 1e-3);
    Mat4 turned = kIdentityMatrix;
    Mat4RotateY(turned, 30 * rad);
    EXPECT_TRUE(Mat4NearlyEqual(label.GetTransform(), turned, 1e-5f));

    // A mirror in x swaps left and right so the text keeps its side relative to the leader. A
    // second mirror must bring the first alignment back, and centred text is unaffected.
    label.Text->alignment = RTextAlignLeft;
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    label.TransformShape(mirror);
    EXPECT_EQ(label.Text->alignment, RTextAlignRight);
    label.TransformShape(mirror);
    EXPECT_EQ(label.Text->alignment, RTextAlignLeft);
    label.Text->alignment = RTextAlignCentre;
    label.TransformShape(mirror);
    EXPECT_EQ(label.Text->alignment, RTextAlignCentre);
}

TEST_F(CadLabels, ARayThroughTheTextBoxHitsItWhereItMeetsThePlan)
{
    CadLabel label;
    const std::wstring text = L"Shed";
    Place(label, {{0, 0, 0}, {300, 0, 0}}, &text);
    PickQuery onBox;
    // The ray falls straight down at (310, 4), inside the box centred on (300, 0). It meets the
    // plan at y = 0, halfway along its 1000 in, hence the distance of 500.
    PickQuery::Init(onBox, {310, 500, 4}, {310, -500, 4}, 0);
    label.IntersectRay(onBox);
    ASSERT_TRUE(onBox.Hit);
    EXPECT_EQ(onBox.HitObject, &label);
    EXPECT_NEAR(onBox.HitPoint.y, 0, 1e-3);
    EXPECT_NEAR(onBox.HitDist, 500, 1e-2);
    // The box lies nearer than the leader's end below it.
    EXPECT_EQ(onBox.HitItem, -1);
}

TEST_F(CadLabels, ThePlanShowsTheBoxOnlyWithAnOutlineTheLeaderOnlyWithALineAndNothingElsewhere)
{
    RenderContext view = OnePixelPlanView();
    view.purpose = 1;
    // The view state is shared by the whole program, so it is kept here and put back at the end
    // for the tests that follow.
    const ShapeViewState saved = ShapeViewState::Current();
    ActivatePlanView(view);
    // Items are counted by kind and colour together. The line gets a colour that the black text
    // does not use, so only the leader, the outline and the head are counted.
    auto count = [](DrawQueue::Kind kind, uint32_t colour) {
        int n = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            n += item.kind == kind && item.colour == colour;
        return n;
    };
    const std::wstring text = L"Rose";
    CadLabel label;
    Place(label, {{0, 0, 0}, {200, 0, 0}}, &text);
    label.lineStyle.color = 0xFF0000FFu;
    DrawQueue::Clear();
    label.Draw();
    // No outline: the leader alone as a line, and the filled head in the line's colour.
    EXPECT_EQ(count(DrawQueue::Kind::WideLine, 0xFF0000FFu), 1);
    EXPECT_EQ(count(DrawQueue::Kind::Triangles, 0xFF0000FFu), 1);
    label.TextOutline = CadLabel::OutlineRectangle;
    label.Rebuild();
    // Draw adds to the queue, so it is emptied before each pass; otherwise the counts would add
    // up.
    DrawQueue::Clear();
    label.Draw();
    EXPECT_EQ(count(DrawQueue::Kind::WideLine, 0xFF0000FFu), 2);
    // No line: the box stays solid, the leader goes, the filled head still shows.
    label.lineStyle.type = 0;
    label.Rebuild();
    DrawQueue::Clear();
    label.Draw();
    EXPECT_EQ(count(DrawQueue::Kind::WideLine, 0xFF0000FFu), 1);
    EXPECT_EQ(count(DrawQueue::Kind::Triangles, 0xFF0000FFu), 1);

    view.viewKind = 2;
    DrawQueue::Clear();
    label.Draw();
    EXPECT_TRUE(DrawQueue::Items().empty());
    DrawQueue::Clear();
    ShapeViewState::Current() = saved;
    // The active view is a local of this test, so it is released before it goes out of scope.
    RenderContext::Activate(nullptr);
}

TEST_F(CadLabels, MarksShowOnlyForASelectedOrHoveredLabelInTheInteractivePlan)
{
    RenderContext view = OnePixelPlanView();
    const ShapeViewState saved = ShapeViewState::Current();
    ActivatePlanView(view);
    ShapeViewState::Current().editPoints = false;
    auto outlines = [] {
        int n = 0;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records)
            n += r.call == SceneRenderer::Call::RectOutline;
        return n;
    };
    CadLabel label;
    Place(label, {{0, 0, 0}, {100, 0, 0}}, nullptr);
    struct Case
    {
        uint32_t purpose;
        uint32_t state;
        int outlines;
    };
    // With purpose 1, being selected or hovered is enough to show the marks; with purpose 2 even a
    // selected label shows none.
    for (const Case& c : {Case{1, 0, 0}, Case{1, Object::StateSelected, 1}, Case{1, Object::StateHighlighted, 1},
                          Case{2, Object::StateSelected, 0}}) {
        view.purpose = c.purpose;
        // Both bits are cleared first, because setting one leaves the other as the previous case
        // had it.
        label.SetStateBits(Object::StateSelected | Object::StateHighlighted, false);
        label.SetStateBits(c.state, true);
        GetSceneRenderer().records.clear();
        // The answer of the method and what Draw really records are checked separately, so the two
        // cannot drift apart.
        EXPECT_EQ(label.ShowsSelectionMarks(), c.outlines == 1) << c.purpose << " " << c.state;
        label.Draw();
        EXPECT_EQ(outlines(), c.outlines) << c.purpose << " " << c.state;
    }
    // Being edited, the label shows its marks only in edit-points mode.
    view.purpose = 1;
    label.SetStateBits(Object::StateSelected, true);
    label.BeginEdit();
    EXPECT_FALSE(label.ShowsSelectionMarks());
    ShapeViewState::Current().editPoints = true;
    EXPECT_TRUE(label.ShowsSelectionMarks());
    label.EndEdit();
    GetSceneRenderer().records.clear();
    DrawQueue::Clear();
    ShapeViewState::Current() = saved;
    RenderContext::Activate(nullptr);
}

TEST_F(CadLabels, AnEmptyOrZeroLengthLeaderIsTwoEqualPointsWithTheHeadAlongX)
{
    // Neither leader has a direction to aim the head along: one has no points and is placed at the
    // origin, the other has two equal points. The head must then lie along x at its full 24 in,
    // without a division by the zero length spoiling the transform.
    for (const std::vector<Vec3>& points : {std::vector<Vec3>{}, std::vector<Vec3>{{50, 0, 70}, {50, 0, 70}}}) {
        CadLabel label;
        Place(label, points, nullptr);
        const Vec3 at = points.empty() ? Vec3{0, 0, 0} : points[0];
        Vec3 tip{0, 0, 0}, along{1, 0, 0};
        Mat4TransformPoints(label.ArrowTransform, &tip, 1);
        Mat4TransformPoints(label.ArrowTransform, &along, 1);
        EXPECT_NEAR(Length(tip - at), 0, 1e-4) << points.size();
        EXPECT_NEAR(along.x - tip.x, 24, 1e-4) << points.size();
        EXPECT_NEAR(along.z - tip.z, 0, 1e-4) << points.size();
        EXPECT_FALSE(Box3IsEmpty(label.Bounds));
    }
}

TEST_F(CadLabels, LabelTextsMeasureInTheUnitsOfTheirHeight)
{
    const Vec2 empty = MeasureText(L"", 0, 12, 0, 1, false);
    // An empty text does not measure zero: it gives a tenth of the height both ways, 1.2 for a
    // height of 12.
    EXPECT_FLOAT_EQ(empty.x, 1.2f);
    EXPECT_FLOAT_EQ(empty.y, 1.2f);
    const Vec2 small = MeasureText(L"Survey point", 0, 12, 0, 1, false);
    const Vec2 large = MeasureText(L"Survey point", 0, 24, 0, 1, false);
    EXPECT_GT(small.x, 12.0f);
    // The measure is proportional to the height, so going from 12 to 24 doubles both sides.
    EXPECT_NEAR(large.x, 2 * small.x, 1e-3);
    EXPECT_NEAR(large.y, 2 * small.y, 1e-3);
    EXPECT_GT(MeasureText(L"Survey point (10')", 0, 12, 0, 1, false).x, small.x);
    // Two lines stand taller than one.
    EXPECT_GT(MeasureText(L"Survey\npoint", 0, 12, 0, 1, false).y, small.y * 1.5f);
}

} // namespace
