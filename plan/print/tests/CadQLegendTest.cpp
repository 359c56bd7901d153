/*
 * Checks the product legend's saved keys, its choice of products, its sheet, and when it
 * refreshes. Product rows are built by hand and passed straight to the selection and the sheet, so
 * those tests need no products in the scene. The refresh and hint tests add a legend to the scene
 * and use a fake clock or a fake hint bar to see what it does.
 */
#include "plan/print/CadQLegend.h"

#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "import/LegendSheet.h"
#include "objects/properties/PropList.h"
#include "objects/tests/SceneFixture.h"
#include "plan/objects/CadSymbol.h"
#include "plan/print/MatList.h"
#include "render/SceneRenderer.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProductLegendTestRender : FakeRenderHost
{
    // Any font name leads to index 0, the one index with a name, so the saved font does not depend
    // on the machine.
    int FindFontOrDefault(std::wstring_view) override { return 0; }
    std::wstring GetFontName(int index) override { return index == 0 ? L"Arial" : L""; }
};

std::wstring ProductLegendKey(const std::wstring& text, const std::wstring& name)
{
    // The line break and the equals sign make the whole name match, so asking for "Title" does not
    // find "TitleFont". A key on the very first line is not found, as no break precedes it.
    const std::wstring start = L"\r\n" + name + L"=";
    size_t at = text.find(start);
    if (at == std::wstring::npos)
        return L"(none)";
    at += start.size();
    // If no break follows, the count becomes far larger than the text and substr simply stops at
    // its end.
    return text.substr(at, text.find(L"\r\n", at) - at);
}

MatListItem ProductLegendItem(const std::wstring& product, const std::wstring& maker, float quantity = 1)
{
    MatListItem item;
    item.productName = product;
    item.manufacturer = maker;
    // The description joins product and maker. Rows are sorted by the displayed description, so
    // items made here sort by product name first.
    item.defaultDescription = product + L" - " + maker;
    item.quantity = quantity;
    return item;
}

class ProductLegends : public SceneFixture
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        SceneFixture::SetUp();
        CadQLegend::InitDefaultProps();
    }
    static std::wstring Saved(CadQLegend& legend)
    {
        PersistStream out;
        legend.Save(out);
        return out.Text();
    }
    ProductLegendTestRender m_render;
    // Declared after the host it installs, so it is destroyed first and never outlives it.
    ScopedHost<RenderHost> m_renderGuard{m_render};
};

} // namespace

TEST_F(ProductLegends, ANewLegendsKeys)
{
    CadQLegend legend;
    const std::wstring text = Saved(legend);
    const wchar_t* order[] = {L"Version", L"Quantity", L"Symbol", L"NumColumns", L"SymbolScale", L"LineStyle",
                              L"Title", L"TitleFont", L"TitleStyle", L"TitleColor", L"TitleBackColor", L"HeaderFont",
                              L"HeaderStyle", L"HeaderColor", L"HeaderBackColor", L"BodyFont", L"BodyStyle",
                              L"BodyColor", L"BodyBackColor"};
    size_t last = 0;
    for (const wchar_t* key : order) {
        const size_t at = text.find(L"\r\n" + std::wstring(key) + L"=");
        ASSERT_NE(at, std::wstring::npos) << key;
        // Each key must lie further on than the one before. Keys not in the list may stand between
        // them without failing the test.
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_EQ(ProductLegendKey(text, L"Version"), L"101");
    EXPECT_EQ(ProductLegendKey(text, L"Quantity"), L"1");
    EXPECT_EQ(ProductLegendKey(text, L"Symbol"), L"1");
    EXPECT_EQ(ProductLegendKey(text, L"SymbolScale"), L"100");
    EXPECT_EQ(ProductLegendKey(text, L"Title"), L"Corvane Product Legend");
    EXPECT_EQ(ProductLegendKey(text, L"TitleFont"), L"Arial");
    // 0xff3366ff with its first and third bytes exchanged: 0xffff6633.
    EXPECT_EQ(ProductLegendKey(text, L"TitleColor"), L"4294927923");
    // 0xff5f5f5f reads the same both ways.
    EXPECT_EQ(ProductLegendKey(text, L"HeaderBackColor"), L"4284440415");
}

TEST_F(ProductLegends, TheTitleKeepsItsLinesAndOlderKeysRead)
{
    CadQLegend legend;
    legend.SetProperty(20, L"Corvane\nproducts");
    // The lowest byte is red in memory. Saving exchanges red and blue and loading exchanges them
    // back, so the field reads 0xff0000ff again below.
    legend.SetProperty(23, L"4278190335"); // 0xff0000ff: red
    const std::wstring text = Saved(legend);
    EXPECT_EQ(ProductLegendKey(text, L"Title"), L"Corvane\bproducts");
    CadQLegend again;
    PersistStream in(text);
    again.Load(in);
    EXPECT_EQ(again.Title, L"Corvane\nproducts");
    EXPECT_EQ(again.TitleColor, 0xFF0000FFu);
    EXPECT_EQ(Saved(again), text);

    // A design of the first version: "ShortFormat" between the flags and the groups, a one-line
    // title, bold and italic numbered the other way round.
    CadQLegend old;
    // NumColumns follows the extra ShortFormat key and must still read as 3. The style numbers
    // turn on single flags: 1 the second, 2 the first, and 4 neither of them.
    PersistStream older(std::wstring(L"RenderPriority=318767104\r\nVersion=100\r\nQuantity=0\r\nSymbol=1\r\n"
                                     L"ShortFormat=1\r\nNumColumns=3\r\nTitle=Ours\r\nTitleStyle=1\r\n"
                                     L"HeaderStyle=2\r\nBodyStyle=4\r\n"));
    old.Load(older);
    EXPECT_FALSE(old.Quantity);
    EXPECT_EQ(old.NumColumns, 3);
    EXPECT_EQ(old.Title, L"Ours");
    EXPECT_EQ(old.TitleStyle, L"1211");
    EXPECT_EQ(old.HeaderStyle, L"2111");
    EXPECT_EQ(old.BodyStyle, L"1111");
}

TEST_F(ProductLegends, ProductsAreTheFirmsByManufacturerAndTheSettingsStay)
{
    MatList list;
    list.groups.resize(2);
    // The firm's name counts anywhere in the manufacturer and in any case, so the first and the
    // third item qualify. The bird bath has it only in its description and is left out.
    list.groups[0].items = {ProductLegendItem(L"Zinnia bench", L"[#COMPANY]Corvane-2"),
                            ProductLegendItem(L"Arbor", L"Other"),
                            ProductLegendItem(L"Lamp", L"made by corvane")};
    list.groups[1].items = {ProductLegendItem(L"Bird bath", L"Stoneworks")};
    list.groups[1].items[0].customDescription = L"Like a Corvane bath";
    std::vector<MatListItem> rows;
    CadQLegend::ProductsOf(list, rows);
    ASSERT_EQ(rows.size(), 2u);
    // Sorted by the displayed description across the groups.
    EXPECT_EQ(rows[0].productName, L"Lamp");
    EXPECT_EQ(rows[1].productName, L"Zinnia bench");

    m_settings->ML_Options = 4;
    CadQLegend legend;
    // The two rows found above are still in the list. The scene has no products, so an empty
    // result shows that gathering replaces what was there, and the option value must survive it.
    legend.GatherProducts(rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(m_settings->ML_Options, 4);
}

TEST_F(ProductLegends, TheSheetOfSevenProductsInThreeColumnsWithoutTitleOrExtras)
{
    std::vector<MatListItem> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back(ProductLegendItem(L"Item " + std::to_wstring(i), L"Corvane"));
    CadQLegend legend;
    legend.Title.clear();
    // With symbol and quantity off, each group is a single product column, so three groups give
    // three sheet columns.
    legend.Symbol = legend.Quantity = false;
    legend.NumColumns = 3;
    LegendSheet sheet;
    legend.FillSheetFrom(rows, sheet);
    EXPECT_EQ(sheet.columnCount, 3);
    ASSERT_EQ(sheet.styles.size(), 7u);
    EXPECT_EQ(sheet.styles[6].flags, 2u);
    EXPECT_EQ(sheet.styles[6].textColour, 0xFF404040u);
    std::vector<std::wstring> header;
    int fillers = 0;
    for (const LegendSheet::Cell& c : sheet.cells) {
        // Without a title the header moves up to row 0, and the body takes rows 1 to 3.
        if (c.row == 0) {
            EXPECT_EQ(c.style, 1);
            header.push_back(c.text);
        } else if (c.style == 2) {
            EXPECT_GE(c.row, 1);
            EXPECT_LE(c.row, 3);
            // Seven items in rows of three leave only Item 6 in the last group, at row 1. Rows 2
            // and 3 of column 2 are the two blank cells.
            if (c.text.empty()) {
                EXPECT_EQ(c.column, 2);
                EXPECT_TRUE(c.row == 2 || c.row == 3);
                ++fillers;
            }
        }
    }
    EXPECT_EQ(header, (std::vector<std::wstring>{L"Product", L"Product", L"Product"}));
    EXPECT_EQ(fillers, 2);
    // The note is added last and stands below one header row and three body rows, so in row 4.
    const LegendSheet::Cell& note = sheet.cells.back();
    EXPECT_EQ(note.style, 6);
    EXPECT_EQ(note.row, 4);
    EXPECT_EQ(note.column, 0);
    EXPECT_TRUE(note.footer);
}

TEST_F(ProductLegends, RefreshTimes)
{
    m_render.programTime = 50.0;
    auto* legend = static_cast<CadQLegend*>(AddObject(ClassIds::CadQLegend));
    legend->PlaceAt({10, 0, 20});
    // Placing asks for a rebuild at the current time, that is, without delay. The value is reset
    // below so that the next notice has to set it again.
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 50.0);
    EXPECT_FLOAT_EQ(legend->Drawing->Pos.x, 10.0f);
    legend->PendingRebuild = 0.0;
    legend->Notify(2);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 50.0);
    // A design change settled after the legend's own rebuild: five seconds.
    legend->RebuildFrame = 12345;
    legend->Notify(7);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 55.0);
    m_render.programTime = 56.0;
    legend->ClearChangeMask();
    // The deadline of 55 has passed, but with this view kind the refresh is held back, not
    // dropped: once the kind is 0, the next Update carries it out.
    GetSceneRenderer().viewKind = 2;
    legend->Update();
    EXPECT_EQ(legend->GetChangeMask(), 0u);
    GetSceneRenderer().viewKind = 0;
    legend->Update();
    EXPECT_EQ(legend->GetChangeMask(), 1u);
    EXPECT_DOUBLE_EQ(legend->PendingRebuild, 0.0);
    // The renderer is reached through a global function, so a view kind left at 0 would carry over
    // into later tests.
    GetSceneRenderer().viewKind = 2;
}

// While the table is built the hint bar says so; it is given back once the table stands.
TEST_F(ProductLegends, BuildingTheTableShowsItsHintUntilDone)
{
    struct Hints : FakeUiHost
    {
        void HelpText(const std::wstring& text) override { shown.push_back(text); }
        std::vector<std::wstring> shown;
    } hints;
    ScopedHost<UiHost> guard(hints);
    auto* legend = static_cast<CadQLegend*>(AddObject(ClassIds::CadQLegend));
    // Drops whatever adding the legend may have shown, so exactly the two texts from BuildTable
    // are counted.
    hints.shown.clear();
    legend->BuildTable();
    ASSERT_EQ(hints.shown.size(), 2u);
    EXPECT_EQ(hints.shown[0], L"Building Corvane Product Legend...");
    EXPECT_EQ(hints.shown[1], L"");
}
