// The material list window and dialog on the off-screen window system: the table's bands, the
// in-place editors, printing on short pages, and what OK, Cancel, Load and the options do to
// the design's price list.
#include "app/App.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "objects/ClassIds.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "plan/print/MatListDlg.h"
#include "plan/print/MatListWin.h"
#include "platform/print/PrinterDC.h"
#include "plan/print/tests/PrintDialogFixture.h"
#include "ui/InPlaceEdit.h"

#include <climits>
#include <cstdlib>

namespace {

// Runs the material list window and its dialog without a screen or a real printer: painting goes
// into bitmaps whose pixels are read back, printing goes to a device that counts pages, and dialog
// commands are sent from a callback while the dialog runs. Some tests hand MatListWin a list of
// their own; the dialog tests go through the scene, which holds the price list that OK, Cancel and
// loading act on. The scene is therefore installed in App before a dialog is built. The colour
// helpers split a pixel holding red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
int MatListRedAt(const DrawBitmap& b, int x, int y) { return int((b.Pixel(x, y) >> 16) & 0xFF); }
int MatListGreenAt(const DrawBitmap& b, int x, int y) { return int((b.Pixel(x, y) >> 8) & 0xFF); }
int MatListBlueAt(const DrawBitmap& b, int x, int y) { return int(b.Pixel(x, y) & 0xFF); }

// A printer that draws nothing and records the title, the pages started and the documents ended or
// aborted. Calls with a status report success, so a print run ends early only by the window's own
// decision. A test fills in metrics before it prints.
struct MatListPageCounter : print::PrinterDC
{
    print::DeviceMetrics Metrics() const override { return metrics; }
    // The comma operator stores the title first and then yields true.
    bool StartDoc(const std::wstring& name) override { return title = name, true; }
    bool StartPage() override { return ++pages, true; }
    bool EndPage() override { return true; }
    bool EndDoc() override { return ++ended, true; }
    void AbortDoc() override { ++aborted; }
    void SetWindowExtent(int, int) override {}
    print::LogicalRect ClipBox() const override { return {0, 0, metrics.horzRes, metrics.vertRes}; }
    void CopyPixels(int, int, int, int, const uint8_t*, int) override {}
    void StretchPixels(int, int, int, int, const uint8_t*, int, int, int) override {}
    void Line(int, int, int, int, int) override {}
    print::DeviceMetrics metrics;
    std::wstring title;
    int pages = 0, ended = 0, aborted = 0;
};

class MatListWindow : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        setenv("LC_ALL", "C", 1);
        PrintDialogFixture::SetUp();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
    }
    void TearDown() override
    {
        // App lets go of the scene before it is destroyed, so it never holds a pointer to a dead
        // one.
        App::SetScene(nullptr);
        App::DestroyControl(m_scene);
        PrintDialogFixture::TearDown();
    }
    // One area row of 100 square feet, kept as 14400 square inches, at 1.50 each: a total of 150
    // in feet. Quantity and kind are set after SetPrice has made the row, so ComputeTotals has to
    // come last.
    static MatList OneRow()
    {
        MatList list;
        list.SetPrice(L"Terrain", L"Lot Boundary - Area", L"Lot Boundary - Area", 1.5);
        list.groups[0].items[0].quantity = 144 * 100;
        list.groups[0].items[0].quantityKind = 9;
        list.ComputeTotals();
        return list;
    }
    Scene* m_scene = nullptr;
};

} // namespace

TEST_F(MatListWindow, BandsOfHeaderRowsFooterAndTotal)
{
    MatList list = OneRow();
    MatListWin window(nullptr, &list);
    DrawBitmap picture(600, 400);
    DrawContext dc(picture);
    // On white, each channel would read 255, so the 192 and 220 values checked below can only come
    // from painted bands.
    dc.FillRect({0, 0, 600, 400}, Rgb(255, 255, 255));
    // Fixes the layout at 96 dpi before Layout runs, to match the fonts measured below.
    window.layoutDpi = 96;
    window.Layout(dc, {0, 0, 600, 400});
    int y = 0;
    // The clip has no practical lower end, so no band is cut off. DrawAll moves y past what it
    // drew, which must agree with the height Layout worked out.
    window.DrawAll(dc, y, {0, 0, 600, INT_MAX});
    EXPECT_EQ(y, window.ContentHeight());
    // 12 pt Arial at 96 dpi is under 24 pixels high: padding 2.
    const int h = MeasureFont(DrawFont::FromPoints(L"Arial", 120, 96)).height;
    const int item = MeasureFont(DrawFont::FromPoints(L"MS Shell Dlg", 80, 96)).height;
    // A row is its text height plus 2 pixels above and below; the gap before the total is half a
    // header's text height. If the fonts measured 18 and 13, row would be 22, itemRow 17 and gap
    // 9, giving samples at y = 1, 40 and 71.
    const int row = h + 4, itemRow = item + 4, gap = h / 2;
    // A pixel of each band left of its text's baseline area: the top padding row.
    const int header = 1, footer = row + itemRow + 1, total = row + itemRow + row + gap + 1;
    EXPECT_EQ(MatListRedAt(picture, 300, header), 192);
    EXPECT_EQ(MatListGreenAt(picture, 300, header), 220);
    EXPECT_EQ(MatListBlueAt(picture, 300, header), 255);
    EXPECT_EQ(MatListRedAt(picture, 300, footer), 220);
    EXPECT_EQ(MatListBlueAt(picture, 300, footer), 220);
    EXPECT_EQ(MatListRedAt(picture, 300, total), 255);
    EXPECT_EQ(MatListBlueAt(picture, 300, total), 192);

    // An empty list: the total row alone, then the disclaimer.
    MatList empty;
    MatListWin bare(nullptr, &empty);
    bare.layoutDpi = 96;
    bare.Layout(dc, {0, 0, 600, 400});
    const int note = MeasureFont(DrawFont::FromPoints(L"Arial", 80, 96)).height;
    // The disclaimer holds two line feeds, so it takes three lines of the small font.
    EXPECT_EQ(bare.ContentHeight(), row + gap + 3 * note);
}

TEST_F(MatListWindow, PrintingRepeatsTheHeaderAndStopsOnAShortPage)
{
    MatList list;
    for (int k = 0; k < 40; ++k)
        list.SetPrice(L"Plants", L"Plant " + std::to_wstring(k), L"Plant " + std::to_wstring(k), 1);
    MatListWin window(nullptr, &list);
    MatListPageCounter printer;
    printer.metrics = {600, 600, 100, 100, 0, 0, 600, 600};
    window.Print(&printer);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the title open.
    EXPECT_EQ(printer.title.rfind(L"Project Material List - ", 0), 0u);
    EXPECT_GT(printer.pages, 1);
    EXPECT_EQ(printer.ended, 1);

    // A page with room for no row: the document ends after the page, with a message.
    MatListPageCounter tiny;
    tiny.metrics = {600, 40, 100, 100, 0, 0, 600, 40};
    window.Print(&tiny);
    // A row that never fits must not start page after page; the bound catches such a loop.
    EXPECT_LE(tiny.pages, 2);
    EXPECT_EQ(tiny.ended, 1);
}

TEST_F(MatListWindow, EditorsStoreTextsAndPrices)
{
    m_scene->SetPriceList(OneRow());
    MatListDlg dialog(nullptr);
    Run<MatListDlg>(dialog, [&](MatListDlg& d) {
        MatListWin* window = d.ListWindow();
        // A failed ASSERT in here returns from the callback only, not from the test.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->HasWindow());
        MatList& list = d.List();
        // The design holds no objects: the list starts empty; give it the row.
        list = OneRow();
        const Rect client = window->GetClientRect();
        // Keeps the bitmap at least one pixel each way if the client area is empty.
        DrawBitmap picture(std::max(1, client.Width()), std::max(1, client.Height()));
        DrawContext dc(picture);
        // Painting settles hotRow and hotDescription from the mouse position, and the click then
        // opens an editor for that cell. A click without a fresh paint would act on the previous
        // cell.
        auto paintWithMouseAt = [&](Point p) {
            window->mouse = p;
            window->OnPaint(dc);
        };
        // Row 2 (after the header), in the unit price column.
        paintWithMouseAt({window->GetClientRect().Width() - ScrollBar::Thickness() - 200, 30});
        ASSERT_NE(window->hotRow, nullptr);
        ASSERT_FALSE(window->hotDescription);
        window->OnLButtonDown(0, window->mouse);
        ASSERT_NE(window->Editor(), nullptr);
        EXPECT_EQ(window->Editor()->mode, InPlaceEdit::kNumber);
        EXPECT_EQ(window->Editor()->GetWindowText(), L"1.50");
        // The same price again: not modified.
        window->OnEditDone(MatListWin::kEditId, 1);
        EXPECT_FALSE(list.modified);

        paintWithMouseAt({10, 30});
        ASSERT_TRUE(window->hotDescription);
        window->OnLButtonDown(0, window->mouse);
        ASSERT_NE(window->Editor(), nullptr);
        // An emptied description falls back to the default text. The row already showed that text,
        // so the list still counts as unmodified.
        window->Editor()->SetWindowText(L"");
        window->OnEditDone(MatListWin::kEditId, 1);
        EXPECT_EQ(list.groups[0].items[0].customDescription, L"Lot Boundary - Area");
        EXPECT_FALSE(list.modified);

        paintWithMouseAt({window->GetClientRect().Width() - ScrollBar::Thickness() - 200, 30});
        window->OnLButtonDown(0, window->mouse);
        ASSERT_NE(window->Editor(), nullptr);
        window->Editor()->SetWindowText(L"2.25");
        window->OnEditDone(MatListWin::kEditId, 1);
        EXPECT_TRUE(list.modified);
        EXPECT_DOUBLE_EQ(list.groups[0].items[0].unitPrice, 2.25);
        // The edit refreshes the total by itself: 2.25 x 100 = 225, with no ComputeTotals call
        // here.
        EXPECT_DOUBLE_EQ(list.total, 2.25 * 100);
        Command(d, IDOK);
    });
    // OK carried the price into the design's price list and marked the design.
    const MatListItem* kept = m_scene->GetPriceList().FindItem(L"Terrain", L"Lot Boundary - Area");
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(kept->unitPrice, 2.25);
    EXPECT_EQ(modified, 1);
}

TEST_F(MatListWindow, ARebuiltListScrollsToItsLastRow)
{
    MatListDlg dialog(nullptr);
    Run<MatListDlg>(dialog, [&](MatListDlg& d) {
        MatListWin* window = d.ListWindow();
        ASSERT_NE(window, nullptr);
        MatList& list = d.List();
        for (int k = 0; k < 200; ++k)
            list.SetPrice(L"Plants", L"Plant " + std::to_wstring(k), L"Plant " + std::to_wstring(k), 1);
        // As the dialog does after every rebuild: the range follows the list, not only a resize.
        window->UpdateScrollRange();
        // A thumb position far past the end is held to the content height less one page, so the
        // content ends at the bottom edge of the window.
        window->OnVScroll(ScrollBar::kThumbTrack, 1000000);
        const int page = window->GetClientRect().Height();
        EXPECT_GT(window->ScrollPos(), 0);
        EXPECT_EQ(window->ScrollPos(), window->ContentHeight() - page);
        Command(d, IDCANCEL);
    });
}

TEST_F(MatListWindow, CancelRestoresThePriceListItOpenedWith)
{
    m_scene->SetPriceList(OneRow());
    {
        MatListDlg dialog(nullptr);
        Run<MatListDlg>(dialog, [&](MatListDlg& d) { Command(d, IDCANCEL); });
    }
    EXPECT_TRUE(texts.empty()); // no edits: no question
    EXPECT_EQ(modified, 0);
    // Answers yes to each question and keeps its id, so the test can tell which question was asked
    // and how often.
    struct Yes : FakeDesignHost
    {
        int MessageBoxRes(int id, std::wstring_view, uint32_t, WindowHandle) override
        {
            asked.push_back(id);
            return IDYES;
        }
        std::vector<int> asked;
    } yes;
    // Installed only now, so the first dialog above ran with the fixture's own host.
    ScopedHost<DesignHost> answering(yes);
    {
        MatListDlg dialog(nullptr);
        Run<MatListDlg>(dialog, [&](MatListDlg& d) {
            MatList other;
            other.SetPrice(L"Decks", L"Railing", L"Railing", 9);
            m_scene->SetPriceList(other); // as a loaded price list does
            // Cancel asks only when the list is marked modified. After yes, the scene has its
            // Terrain list back and the Decks list is gone.
            d.List().modified = true;
            Command(d, IDCANCEL);
        });
    }
    EXPECT_EQ(yes.asked, std::vector<int>{6695});
    ASSERT_EQ(m_scene->GetPriceList().groups.size(), 1u);
    EXPECT_EQ(m_scene->GetPriceList().groups[0].category, L"Terrain");
}

TEST_F(MatListWindow, OptionsKeepANameAndPlacementsOfOtherSizesAreIgnored)
{
    settings->ML_Options = 0x01;
    MatListOptionsDlg options;
    Run<MatListOptionsDlg>(options, [&](MatListOptionsDlg& d) { Command(d, IDOK); });
    EXPECT_EQ(settings->ML_Options, 0x05); // neither name: the common name is set
    // OK also writes the options to the profile, not just to the settings in memory.
    EXPECT_EQ(AppProfile::GetInt("Settings", "ML_Options", 0), 0x05);

    Rect rect;
    // A record of 40 bytes is refused for its size alone; the record made below has 44.
    EXPECT_FALSE(MatListDlg::PlacementRect(std::vector<uint8_t>(40, 0), rect));
    const std::vector<uint8_t> record = MatListDlg::PlacementRecord({10, 20, 810, 620});
    ASSERT_EQ(record.size(), 44u);
    ASSERT_TRUE(MatListDlg::PlacementRect(record, rect));
    // The record keeps edges, not sizes: right comes back as 810, not as the width of 800.
    EXPECT_EQ(rect.right, 810);
}
