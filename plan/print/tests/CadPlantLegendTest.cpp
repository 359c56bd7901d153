/*
 * Drives a plant legend from its saved keys through gathering, layout and sheet export to the
 * drawn parts, and checks each stage against numbers worked out by hand. The fixture supplies a
 * scene, string tables and a fake render host, so text widths, fonts and the clock are fixed.
 * Plants put into the scene are gathered into rows, and the same rows feed both the drawn table
 * and the sheet. Other tests cover loading old or out-of-range keys, the timing of delayed
 * refreshes, and column moves with their undo. A legend on the stack is enough for most tests,
 * while those on timing, placing and commands add one to the scene.
 */
#include "plan/print/CadPlantLegend.h"

#include "app/App.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "import/LegendSheet.h"
#include "objects/properties/PropList.h"
#include "objects/tests/SceneFixture.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/print/MovePLColumnDownCmd.h"
#include "plan/print/MovePLColumnUpCmd.h"
#include "plants/Plant.h"
#include "plants/PlantListEntry.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One font, "Arial", and a clock the test sets.
struct PlantLegendTestRender : FakeRenderHost
{
    // Whatever font is asked for resolves to index 0, so the saved font keys can only come out as
    // the one name GetFontName knows.
    int FindFontOrDefault(std::wstring_view) override { return 0; }
    std::wstring GetFontName(int index) override { return index == 0 ? L"Arial" : L""; }
};

// Half the height per character wide, one height high: widths follow from the texts alone.
Vec2 PlantLegendTestMeasure(const std::wstring& text, int32_t, float height, uint32_t)
{
    // "Symbol" at height 24 measures 6 x 12 = 72 wide and 24 high. The expected widths in the
    // layout tests are built on this rule, so changing it changes all of them.
    return {0.5f * height * float(text.size()), height};
}

using Keys = std::vector<std::pair<std::wstring, std::wstring>>;

// Keeps the pairs in file order and keeps repeated names, because the column keys (ID, Enabled,
// Label and so on) occur once per column and are told apart only by position. A map would lose
// both.
Keys SplitKeys(const std::wstring& text)
{
    Keys keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L"\r\n", at);
        // A last line without a line break runs to the end of the text; the step of two below then
        // passes the end and stops the loop.
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(at, end - at);
        // Only the first equals sign divides the line, so a value may contain more of them. Lines
        // without one are skipped.
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        at = end + 2;
    }
    return keys;
}

class PlantLegends : public SceneFixture
{
protected:
    // Googletest runs this once, before the first test's SetUp, so the string tables are there
    // before any legend is made.
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The default properties belong to the class and not to one legend, so they are set up
        // anew before each test, once the base fixture is ready.
        CadPlantLegend::InitDefaultProps();
    }
    static std::wstring Saved(CadPlantLegend& legend)
    {
        PersistStream out;
        legend.Save(out);
        return out.Text();
    }
    static void LoadInto(CadPlantLegend& legend, const std::wstring& text)
    {
        PersistStream in(text);
        legend.Load(in);
    }
    // The keys after the plan object's own, in their order.
    static Keys OwnKeys(CadPlantLegend& legend)
    {
        Keys keys = SplitKeys(Saved(legend));
        size_t i = 0;
        // RenderPriority is taken as the first of the legend's own keys and stays in the result.
        // If it is absent the result is empty, and the key order test fails on that.
        while (i < keys.size() && keys[i].first != L"RenderPriority")
            ++i;
        return Keys(keys.begin() + std::ptrdiff_t(i), keys.end());
    }
    // The shared default botanical name matters: plants whose common names differ only in a
    // trailing number then agree in everything else and can fall into one row.
    Plant* AddPlant(const std::wstring& common, const std::wstring& botanical = L"Acer rubrum")
    {
        auto* plant = static_cast<Plant*>(AddObject(ClassIds::Plant));
        plant->CustCommon = common;
        plant->CustBot = botanical;
        return plant;
    }
    std::vector<std::wstring> Order(const CadPlantLegend& legend)
    {
        std::vector<std::wstring> names;
        // Uses defaultLabel and not label, so a column is recognised by its kind even after its
        // caption was edited.
        for (const PlantLegendColumn& c : legend.Columns)
            names.push_back(c.defaultLabel);
        return names;
    }
    PlantLegendTestRender m_render;
    // Must stay below m_render: members are built in order and destroyed in reverse, so the guard
    // lets go of the host before the host itself is gone. Both exist before SetUp runs.
    ScopedHost<RenderHost> m_renderGuard{m_render};
};

} // namespace

TEST_F(PlantLegends, ANewLegendsKeysInTheirOrder)
{
    CadPlantLegend legend;
    const Keys keys = OwnKeys(legend);
    std::vector<std::wstring> names;
    for (const auto& k : keys)
        names.push_back(k.first);
    // Xform stands at index 2 only to show where the matrix is saved. It is taken out again by
    // that index below, so a key added before it shifts the erase.
    std::vector<std::wstring> expected = {L"RenderPriority", L"Version", L"Xform", L"NumColumns", L"SortBy",
                                          L"SymbolScale", L"LineStyle", L"Title", L"AddTitle"};
    for (const wchar_t* band : {L"Title", L"Header", L"Body"})
        for (const wchar_t* field : {L"Font", L"Style", L"Align", L"Color", L"BackColor"})
            expected.push_back(std::wstring(band) + field);
    expected.push_back(L"CurColumn");
    // Eight keys for each of the six columns, 48 in all, written column after column with no index
    // in their names.
    for (int i = 0; i < 6; ++i)
        for (const wchar_t* field : {L"ID", L"Enabled", L"Label", L"UseBodyStyle", L"Font", L"Style", L"Align", L"Color"})
            expected.push_back(field);
    // The matrix may take more than one line: compare the names around it.
    std::vector<std::wstring> withoutXform;
    // rfind with position 0 tests for a prefix, so any key beginning with Xform is dropped, as are
    // the four possible matrix rows.
    for (const std::wstring& n : names)
        if (n.rfind(L"Xform", 0) != 0 && n != L"Row0" && n != L"Row1" && n != L"Row2" && n != L"Row3")
            withoutXform.push_back(n);
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(withoutXform, expected);

    // Returns the first match, so it suits only names that occur once; the repeated column keys
    // are collected separately below. A missing key yields a text no key is expected to have,
    // which shows up in the failure.
    auto value = [&](const std::wstring& name) {
        for (const auto& k : keys)
            if (k.first == name)
                return k.second;
        return std::wstring(L"(none)");
    };
    EXPECT_EQ(value(L"Version"), L"101");
    EXPECT_EQ(value(L"NumColumns"), L"1");
    EXPECT_EQ(value(L"SortBy"), L"0");
    EXPECT_EQ(value(L"SymbolScale"), L"100");
    // The last part is the colour as a decimal number: 4278190080 is 0xff000000, opaque black.
    EXPECT_EQ(value(L"LineStyle"), L"1,0.1000,1,C4278190080");
    EXPECT_EQ(value(L"Title"), L"Plant Legend");
    EXPECT_EQ(value(L"AddTitle"), L"1");
    EXPECT_EQ(value(L"TitleFont"), L"Arial");
    // A style with no flag specified is saved as 0. After loading it reads as "1111", so the text
    // in memory changes although the saved key does not.
    EXPECT_EQ(value(L"TitleStyle"), L"0");
    EXPECT_EQ(value(L"TitleAlign"), L"1");
    EXPECT_EQ(value(L"TitleColor"), L"4294967295");
    // 0xffc86400 with red and blue exchanged: 0xff0064c8.
    EXPECT_EQ(value(L"TitleBackColor"), L"4278215880");
    // 0xffffead5 stored as 0xffd5eaff.
    EXPECT_EQ(value(L"HeaderBackColor"), L"4292209407");
    // Index 3 is the Common column, which a new legend therefore has selected. Tests that set
    // column properties without choosing a column rely on this.
    EXPECT_EQ(value(L"CurColumn"), L"3");

    std::vector<std::wstring> ids, enabled, labels;
    for (const auto& k : keys) {
        if (k.first == L"ID")
            ids.push_back(k.second);
        if (k.first == L"Enabled")
            enabled.push_back(k.second);
        if (k.first == L"Label")
            labels.push_back(k.second);
    }
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"5"}));
    // Symbol, Qty, Common and Botanical are on, Key and Size off. The sheet and table tests count
    // on these four columns.
    EXPECT_EQ(enabled, (std::vector<std::wstring>{L"1", L"1", L"0", L"1", L"1", L"0"}));
    // Stops here on a wrong count, since the loop below indexes all six labels.
    ASSERT_EQ(labels.size(), 6u);
    const wchar_t* names6[] = {L"Symbol", L"Qty", L"Key", L"Common", L"Botanical", L"Size"};
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(labels[size_t(i)].find(names6[i]), std::wstring::npos) << i;
}

TEST_F(PlantLegends, ATitlesLineFeedIsStoredAsABackspaceAndTheLegendReopensEqual)
{
    CadPlantLegend legend;
    legend.SetProperty(32, L"Front\nGarden");
    // Id 26 is the number of column groups. Ids 16 and 18 below act on the selected column, still
    // index 3 here, so the label and the style are read back from Columns[3].
    legend.SetProperty(26, L"3");
    legend.SetProperty(16, L"  Name  ");
    legend.SetProperty(18, L"2020");
    // Exchanges Symbol and Size. It comes after the label and style are set, so those land in the
    // Common column whatever the swap does to the selection.
    legend.SwapColumns(0, 5, 1);
    legend.SetProperty(24, L"30");
    const std::wstring text = Saved(legend);
    // The backspace keeps the title on one line; a line feed would break up the line that holds
    // the key and its value.
    EXPECT_NE(text.find(L"Title=Front\bGarden\r\n"), std::wstring::npos);
    CadPlantLegend again;
    LoadInto(again, text);
    EXPECT_EQ(again.Title, L"Front\nGarden");
    EXPECT_EQ(again.NumColumns, 3);
    EXPECT_EQ(again.Columns[3].label, L"Name");
    // Flags set to 2 stay on, and those left at 0 come back as 1, off: "2020" becomes "2121". The
    // outer blanks of the label were trimmed as well.
    EXPECT_EQ(again.Columns[3].style, L"2121");
    EXPECT_EQ(again.Columns[0].kind, PlantLegendColumnKind::Size);
    std::wstring angle;
    again.GetProperty(24, angle);
    // The angle is handed back as text and need only agree to a thousandth, while the two saved
    // texts must match to the character.
    EXPECT_NEAR(std::wcstof(angle.c_str(), nullptr), 30.0f, 1e-3f);
    EXPECT_EQ(Saved(again), text);
    // Nothing specified reads back as every flag off.
    EXPECT_EQ(again.TitleStyle.style, L"1111");
}

// In version 100 a style is one number: 1 turns on the second flag, 2 the first, and 3 both, so 3
// gives "2211". 4 turns on neither.
TEST_F(PlantLegends, VersionHundredStylesAndColumns)
{
    const struct
    {
        const wchar_t* number;
        const wchar_t* style;
    } cases[] = {{L"1", L"1211"}, {L"2", L"2111"}, {L"3", L"2211"}, {L"4", L"1111"}};
    for (const auto& c : cases) {
        CadPlantLegend legend;
        std::wstring keys = std::wstring(L"RenderPriority=318767104\r\nVersion=100\r\nTitleStyle=") + c.number +
                            L"\r\nHeaderStyle=" + c.number + L"\r\n";
        LoadInto(legend, keys);
        EXPECT_EQ(legend.TitleStyle.style, c.style) << c.number;
        EXPECT_EQ(legend.HeaderStyle.style, c.style) << c.number;
        // The text holds no column keys, so these values follow from the version alone: Common and
        // Botanical stop using the body style and get alignment 0, while Key at index 2 keeps the
        // body style.
        EXPECT_FALSE(legend.Columns[3].useBodyStyle);
        EXPECT_FALSE(legend.Columns[4].useBodyStyle);
        EXPECT_EQ(legend.Columns[3].alignment, 0);
        EXPECT_EQ(legend.Columns[4].alignment, 0);
        EXPECT_TRUE(legend.Columns[2].useBodyStyle);
    }
}

TEST_F(PlantLegends, StoredIndexesAndCountsAreBounded)
{
    CadPlantLegend legend;
    // The values are bounded in different ways. NumColumns, SymbolScale and CurColumn go to the
    // nearest limit, 6, 400 and 0, but a SortBy out of range falls back to 0 and not to 5.
    LoadInto(legend, L"RenderPriority=318767104\r\nVersion=101\r\nNumColumns=2000000000\r\nSortBy=77\r\n"
                     L"SymbolScale=1e30\r\nCurColumn=-9\r\nID=44\r\n");
    EXPECT_EQ(legend.NumColumns, 6);
    EXPECT_EQ(legend.SortBy, 0);
    EXPECT_FLOAT_EQ(legend.SymbolScale, 400.0f);
    EXPECT_EQ(legend.CurColumn, 0);
    // An unknown kind shows Common's name and selects no column of its own.
    EXPECT_EQ(legend.Columns[0].defaultLabel, L"Common");
    // Ids 14 to 20 act on the clamped column.
    legend.SetProperty(16, L"First");
    EXPECT_EQ(legend.Columns[0].label, L"First");
    // Clears what the label edit may have left in the mask, so the check below sees the selection
    // alone: choosing a column clamps 9 to 5 and marks nothing as changed.
    legend.ClearChangeMask();
    legend.SetProperty(13, L"9");
    EXPECT_EQ(legend.CurColumn, 5);
    EXPECT_EQ(legend.GetChangeMask(), 0u);
    legend.SetProperty(13, L"-3");
    EXPECT_EQ(legend.CurColumn, 0);
}

// Rows are the plants divided by the groups, rounded up, and the groups made are only as many as
// those rows fill. 5 plants in 4 groups give 2 rows, and 2 rows need just 3 groups. No plants
// still give one row and one group, and a group count below 1 acts as 1.
TEST_F(PlantLegends, RowsPerGroupAndGroups)
{
    const struct
    {
        int n, groups, rows, made;
    } cases[] = {{0, 1, 1, 1}, {7, 3, 3, 3}, {5, 4, 2, 3}, {10, 3, 4, 3}, {3, 6, 1, 3}, {4, 0, 4, 1}, {4, -2, 4, 1}};
    for (const auto& c : cases) {
        int r = 0, g = 0;
        CadPlantLegend::GroupRows(c.n, c.groups, r, g);
        EXPECT_EQ(r, c.rows) << c.n << " in " << c.groups;
        EXPECT_EQ(g, c.made) << c.n << " in " << c.groups;
    }
    // Column groups below 1 are raised and stored back.
    CadPlantLegend legend;
    // Written straight to the field, past any bounds in SetProperty or Load, so the layout itself
    // has to raise it.
    legend.NumColumns = -2;
    std::vector<PlantListEntry> none;
    const auto layout = legend.LayOutTable(none, PlantLegendTestMeasure);
    EXPECT_EQ(legend.NumColumns, 1);
    EXPECT_EQ(layout.rows, 1);
    EXPECT_EQ(layout.groups, 1);
}

TEST_F(PlantLegends, AlikePlantsShareARowAndTheTableMeasures)
{
    AddPlant(L"Maple 1");
    AddPlant(L"Maple 2");
    Plant* unlisted = AddPlant(L"Birch", L"Betula");
    // Clearing the lowest bit of AdvFlags keeps Birch out of the legend. Being hidden does not
    // have that effect: Cedar below is still listed.
    unlisted->AdvFlags &= ~1u;
    Plant* hidden = AddPlant(L"Cedar", L"Cedrus");
    hidden->SetStateBits(Object::StateHidden, true);

    CadPlantLegend legend;
    std::vector<PlantListEntry> list;
    legend.GatherPlants(list);
    // Four plants give two rows: Birch is left out and the two maples merge once their trailing
    // numbers are dropped. Cedar, added last, comes first, so the rows do not follow the order of
    // creation.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].common, L"Cedar");
    EXPECT_EQ(list[1].common, L"Maple");
    EXPECT_EQ(list[1].count, 2);

    // Qty off: still one Maple row, no count and no Qty width.
    legend.Columns[1].enabled = false;
    // Emptied before each gather, so that every result is judged by itself.
    list.clear();
    legend.GatherPlants(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].count, 0);
    legend.Columns[1].enabled = true;

    // Symbol on at 400 %: 240-inch symbols in rows of 240 + 9.6.
    legend.SymbolScale = 400.0f;
    list.clear();
    legend.GatherPlants(list);
    auto layout = legend.LayOutTable(list, PlantLegendTestMeasure);
    EXPECT_FLOAT_EQ(layout.symbolSize, 240.0f);
    EXPECT_FLOAT_EQ(layout.rowHeight, 249.6f);
    // "Symbol" at 24: 6 x 12 + 19.2 = 91.2, below 240; then 19.2 more.
    EXPECT_FLOAT_EQ(legend.Columns[0].width, 240.0f + 19.2f);
    // "Botanical" with its padding, 9 x 12 + 19.2 = 127.2, is below "Acer rubrum", 11 x 12 = 132; + 19.2.
    EXPECT_FLOAT_EQ(legend.Columns[4].width, 132.0f + 19.2f);
    // Title "Plant Legend": 12 x 0.5 x 30 + 38.4 wide, 30 + 19.2 high.
    EXPECT_FLOAT_EQ(layout.titleWidth, 218.4f);
    EXPECT_FLOAT_EQ(layout.titleHeight, 49.2f);
    // Two body rows, the title and the header: 499.2 + 49.2 + 33.6 = 582, and half of that is 291.
    EXPECT_FLOAT_EQ(layout.halfHeight, (2 * 249.6f + 49.2f + 33.6f) / 2.0f);

    legend.Columns[0].enabled = false;
    layout = legend.LayOutTable(list, PlantLegendTestMeasure);
    EXPECT_FLOAT_EQ(layout.symbolSize, 0.0f);
    // Without symbols the text sets the row again: 24 high plus 9.6.
    EXPECT_FLOAT_EQ(layout.rowHeight, 33.6f);

    // Every column off: Common alone, for the operation only.
    for (PlantLegendColumn& c : legend.Columns)
        c.enabled = false;
    // With nothing enabled the call returns true and turns on the column at index 3. The count
    // below shows that no other column came on with it.
    EXPECT_TRUE(legend.ForceCommonColumn());
    EXPECT_TRUE(legend.Columns[3].enabled);
    int on = 0;
    for (const PlantLegendColumn& c : legend.Columns)
        on += c.enabled ? 1 : 0;
    EXPECT_EQ(on, 1);
}

TEST_F(PlantLegends, AWideTitleWidensEveryColumnAlike)
{
    CadPlantLegend legend;
    legend.Title = std::wstring(100, L'x'); // 100 x 15 + 38.4 = 1538.4
    for (PlantLegendColumn& c : legend.Columns)
        c.enabled = c.kind == PlantLegendColumnKind::Common || c.kind == PlantLegendColumnKind::Key;
    // With no plants the widths come from the header captions alone, which keeps the sums below
    // short.
    std::vector<PlantListEntry> none;
    const auto layout = legend.LayOutTable(none, PlantLegendTestMeasure);
    // The two columns need only 184.8 together, so the title decides the width of the group.
    EXPECT_FLOAT_EQ(layout.groupWidth, 1538.4f);
    // "Key" 36 + 19.2 + 19.2 = 74.4, "Common" 72 + 38.4 = 110.4; each grows by the same.
    const float grow = (1538.4f - 74.4f - 110.4f) / 2.0f;
    EXPECT_NEAR(legend.Columns[2].width, 74.4f + grow, 1e-3f);
    EXPECT_NEAR(legend.Columns[3].width, 110.4f + grow, 1e-3f);
}

TEST_F(PlantLegends, TheSheetOfSevenPlantsInThreeGroups)
{
    const wchar_t* names[] = {L"Aster", L"Birch", L"Cedar", L"Dahlia", L"Elm", L"Fir", L"Gorse"};
    for (const wchar_t* n : names)
        AddPlant(n, std::wstring(n) + L" bot");
    CadPlantLegend legend;
    legend.NumColumns = 3;
    LegendSheet sheet;
    legend.FillSheet(sheet);
    // Four enabled columns repeated in three groups.
    EXPECT_EQ(sheet.columnCount, 12);
    // Cells refer to these styles by index: 0 is the title, 1 the header, 2 body text, 4
    // quantities and 5 symbol pictures. The checks below depend on that numbering.
    ASSERT_EQ(sheet.styles.size(), 6u);
    EXPECT_EQ(sheet.styles[4].numeric, true);
    EXPECT_EQ(sheet.styles[2].alignment, 0);
    EXPECT_EQ(sheet.styles[0].fontSize, 12);
    ASSERT_FALSE(sheet.cells.empty());
    EXPECT_EQ(sheet.cells[0].column, 0);
    EXPECT_EQ(sheet.cells[0].row, 0);
    EXPECT_EQ(sheet.cells[0].style, 0);
    EXPECT_TRUE(sheet.cells[0].title);
    std::vector<std::wstring> header;
    // Row 0 holds the title, so the captions are in row 1. They are collected in the order the
    // cells were added, which must run from left to right through all the groups.
    for (const LegendSheet::Cell& c : sheet.cells)
        if (c.row == 1) {
            EXPECT_EQ(c.style, 1);
            header.push_back(c.text);
        }
    std::vector<std::wstring> expected;
    for (int g = 0; g < 3; ++g)
        for (const wchar_t* n : {L"Symbol", L"Qty", L"Common", L"Botanical"})
            expected.push_back(n);
    EXPECT_EQ(header, expected);
    // The third group: Gorse in row 2, two rows of padding after it.
    std::vector<int> formats;
    for (const LegendSheet::Cell& c : sheet.cells) {
        // Seven plants in rows of three fill the groups with 3, 3 and 1. The third group starts at
        // column 2 x 4 = 8, and its Common column is 10.
        if (c.column < 8)
            continue;
        if (c.row == 2 && c.column == 10) {
            EXPECT_EQ(c.text, L"Gorse");
        }
        if (c.row >= 3)
            formats.push_back(c.style);
    }
    // Each padding row keeps the picture style in the symbol column but uses plain body text for
    // the other three, the empty quantity included.
    EXPECT_EQ(formats, (std::vector<int>{5, 2, 2, 2, 5, 2, 2, 2}));
    // Quantities are numbers, symbols pictures at the symbol scale.
    for (const LegendSheet::Cell& c : sheet.cells)
        if (c.row == 2 && c.column == 1) {
            EXPECT_EQ(c.style, 4);
            EXPECT_EQ(c.text, L"1");
        }
}

TEST_F(PlantLegends, PlantChangesRefreshTwoSecondsAfterTheyLastSettled)
{
    auto* legend = static_cast<CadPlantLegend*>(AddObject(ClassIds::CadPlantLegend));
    // Plants changed in frame 5, after this rebuild in frame 4, so the notice below has something
    // to refresh.
    legend->RebuildFrame = 4;
    legend->ClearChangeMask();
    m_scene->classChangeFrames[ClassIds::Plant] = 5;
    m_render.programTime = 10.0;
    legend->Notify(7);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 12.0);
    m_render.programTime = 11.0;
    // A second notice moves the deadline from 12 to 13 instead of keeping the first, so a run of
    // changes leads to one refresh after the last of them.
    legend->Notify(7);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 13.0);
    // Past the first deadline but before the second: nothing may happen yet. At exactly 13 the
    // refresh is due, and PendingRebuild returns to 0, which means none is waiting.
    m_render.programTime = 12.5;
    legend->Update();
    EXPECT_EQ(legend->GetChangeMask(), 0u);
    m_render.programTime = 13.0;
    legend->Update();
    EXPECT_EQ(legend->GetChangeMask(), 1u);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 0.0);

    // A plant rebuilt before the legend's last rebuild changes nothing.
    legend->ClearChangeMask();
    // Equal frames count as up to date; only a plant change in a later frame schedules a refresh.
    legend->RebuildFrame = 5;
    legend->Notify(7);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 0.0);

    // Printing takes a pending refresh at once.
    legend->PendingRebuild = 20.0;
    legend->Notify(8);
    EXPECT_EQ(legend->GetChangeMask(), 1u);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 0.0);
}

TEST_F(PlantLegends, ColumnMovesAndTheirUndo)
{
    auto* legend = static_cast<CadPlantLegend*>(AddObject(ClassIds::CadPlantLegend));
    ASSERT_EQ(legend->CurColumn, 3);
    // Up means one index lower: Common at 3 changes places with Key at 2, and the selection moves
    // along with it. Undo has to restore the order and the selection.
    MovePLColumnUpCmd up(m_scene, legend);
    up.Do();
    EXPECT_EQ(Order(*legend),
              (std::vector<std::wstring>{L"Symbol", L"Qty", L"Common", L"Key", L"Botanical", L"Size"}));
    EXPECT_EQ(legend->CurColumn, 2);
    EXPECT_TRUE(up.Done());
    up.Undo();
    EXPECT_EQ(Order(*legend),
              (std::vector<std::wstring>{L"Symbol", L"Qty", L"Key", L"Common", L"Botanical", L"Size"}));
    EXPECT_EQ(legend->CurColumn, 3);
    EXPECT_FALSE(up.Done());

    MovePLColumnDownCmd down(m_scene, legend);
    down.Do();
    EXPECT_EQ(Order(*legend),
              (std::vector<std::wstring>{L"Symbol", L"Qty", L"Key", L"Botanical", L"Common", L"Size"}));
    EXPECT_EQ(legend->CurColumn, 4);
    down.Undo();
    EXPECT_EQ(legend->CurColumn, 3);

    // Swaps outside the six do nothing.
    legend->ClearChangeMask();
    // One index out of range is enough to refuse the swap. The third argument is then ignored too:
    // the selection stays at 3, and neither 0 nor 5 is taken.
    legend->SwapColumns(-1, 0, 0);
    legend->SwapColumns(5, 6, 5);
    EXPECT_EQ(legend->CurColumn, 3);
    EXPECT_EQ(legend->GetChangeMask(), 0u);

    std::array<std::wstring, 6> texts;
    // The column list shows the default name, not the edited caption, and marks a column that is
    // off.
    legend->Columns[2].label = L"Plant key";
    legend->GetColumnListTexts(texts);
    EXPECT_EQ(texts[2], L"Key (disabled)");
    EXPECT_EQ(texts[3], L"Common");
}

TEST_F(PlantLegends, PlacingTakesTheClassDefaultsAndTheRebuildKeepsThePlace)
{
    PropList& defaults = CadPlantLegend::DefaultProps();
    EXPECT_EQ(defaults.ValueOf(28), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(defaults.ValueOf(37), L"4291322880");
    AddPlant(L"Maple 1");
    auto* legend = static_cast<CadPlantLegend*>(AddObject(ClassIds::CadPlantLegend));
    legend->PlaceAt({100, 0, 200});
    EXPECT_FLOAT_EQ(legend->lineStyle.width, 2.0f);
    legend->Rebuild();
    ASSERT_NE(legend->Drawing, nullptr);
    EXPECT_FALSE(legend->Drawing->Members.empty());
    EXPECT_FLOAT_EQ(legend->Drawing->Pos.x, 100.0f);
    EXPECT_FLOAT_EQ(legend->Drawing->Pos.z, 200.0f);
    // Size equal to the natural size means the rebuilt table is shown unscaled.
    EXPECT_FLOAT_EQ(legend->Drawing->Size[0], legend->Drawing->NaturalSize[0]);

    // Inside an interactive edit the table is only moved: its members stay.
    const Object* first = legend->Drawing->Members.front();
    legend->BeginEdit();
    // The group count does change here, yet the rebuild inside the edit leaves the members alone.
    // The new table is made by the rebuild after EndEdit.
    legend->SetProperty(26, L"3");
    legend->Rebuild();
    EXPECT_EQ(legend->Drawing->Members.front(), first);
    legend->EndEdit();
    legend->Rebuild();
    EXPECT_NE(legend->Drawing->Members.front(), first);
}

TEST_F(PlantLegends, TheTablesPartsInTheirOrder)
{
    AddPlant(L"Aster", L"Aster alpinus");
    AddPlant(L"Birch", L"Betula");
    CadPlantLegend legend;
    legend.BuildTable();
    const std::vector<Object*>& parts = legend.Drawing->Members;
    // Body, title band, title, header band; lines at the header's top and under the header and
    // the first row; three column lines (none at the right edge); four header cells; two rows of
    // a symbol and three texts.
    ASSERT_EQ(parts.size(), 22u);
    std::vector<int> kinds;
    for (const Object* o : parts)
        kinds.push_back(o->ClassId());
    const int S = ClassIds::CadShape, T = ClassIds::CadText, Y = ClassIds::CadSymbol;
    EXPECT_EQ(kinds, (std::vector<int>{S, S, T, S, S, S, S, S, S, S, T, T, T, T, Y, T, T, T, Y, T, T, T}));
    // Row lines at the full width, lines between columns at half of it.
    EXPECT_FLOAT_EQ(static_cast<const CadShape*>(parts[4])->lineStyle.width, 0.1f);
    EXPECT_FLOAT_EQ(static_cast<const CadShape*>(parts[7])->lineStyle.width, 0.05f);
    // The table stands centred on the drawing: its natural size is its plan extent.
    EXPECT_GT(legend.Drawing->NaturalSize[0], 1.0f);
    EXPECT_GT(legend.Drawing->NaturalSize[1], 2 * 33.6f);
}

TEST_F(PlantLegends, EachRowShowsThePictureItsPlantShowsInThePlan)
{
    // A 3D plant on its default symbol shows the top view made for it; a plant given a symbol
    // by hand shows that one. The legend's cell, its sheet cell and its picture name the same.
    struct Case
    {
        const wchar_t* common;
        bool useDefault;
        const wchar_t* shown;
    };
    // Listed in name order, which is also the order of the rows, so index i means the same plant
    // in the cases, the list, the sheet pictures and the drawn symbols.
    const Case cases[] = {{L"Aster", true, L"Custom Data\\symbol\\cache\\plant\\Maple_4_2_0.dds"},
                          {L"Birch", false, L"data\\symbol\\plant\\PlantSymbol03_M01.tga"}};
    for (const Case& c : cases) {
        Plant* plant = AddPlant(c.common);
        plant->UseDefSym = c.useDefault;
        plant->Symbol = c.shown;
    }
    CadPlantLegend legend;
    legend.SymbolScale = 50.0f;
    std::vector<PlantListEntry> list;
    legend.GatherPlants(list);
    ASSERT_EQ(list.size(), 2u);
    LegendSheet sheet;
    legend.FillSheet(sheet);
    std::vector<const LegendSheet::Cell*> pictures;
    for (const LegendSheet::Cell& cell : sheet.cells)
        if (cell.style == 5)
            pictures.push_back(&cell);
    ASSERT_EQ(pictures.size(), 2u);
    legend.BuildTable();
    std::vector<std::wstring> drawn;
    for (const Object* part : legend.Drawing->Members)
        if (part->ClassId() == ClassIds::CadSymbol)
            drawn.push_back(static_cast<const CadSymbol*>(part)->Path);
    ASSERT_EQ(drawn.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].common);
        EXPECT_EQ(list[i].symbolPath, cases[i].shown);
        // The sheet's symbol column is column 0, the body rows follow the title and the header.
        EXPECT_EQ(pictures[i]->picturePath, cases[i].shown);
        EXPECT_EQ(pictures[i]->column, 0);
        EXPECT_EQ(pictures[i]->row, int(i) + 2);
        // The picture size is the symbol scale as a fraction: 50 % gives 0.5.
        EXPECT_FLOAT_EQ(pictures[i]->pictureSize, 0.5f);
        // The drawn symbol's path may differ in upper and lower case, so only here is case
        // ignored; the list and the sheet must match exactly.
        EXPECT_TRUE(EqualNoCase(drawn[i], cases[i].shown)) << WideToUtf8(drawn[i]);
    }
}
