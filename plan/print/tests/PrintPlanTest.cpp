// Plan printing and the PDF export worked out on a recording printer: sheets, tiles, cameras,
// crop marks, the question, Cancel, and where pictures and PDF tiles land. The printer is the
// test page: Letter at 600 dpi with a quarter inch all round (8 x 10.5 in printable).
#include "document/PathUtils.h"
#include "platform/pdf/PdfDocument.h"
#include "plan/print/DevicePrintState.h"
#include "plan/print/PrintBitmap.h"
#include "plan/print/PrintPlan.h"
#include "plan/print/PrintPlanToPdf.h"
#include "plan/print/tests/PrintDialogFixture.h"
#include "render/Device.h"
#include "render/RenderProgress.h"

#include <cmath>

namespace {

// The page scales with the resolution: 600 gives 4800 x 6300 printable on 5100 x 6600 paper with
// offsets of 150, and 720 gives 5760 x 7560 on 6120 x 7920 with offsets of 180. The offset is an
// integer division, so a resolution that is no multiple of 4 would get less than a quarter inch.
print::DeviceMetrics PlanPrintTestPage(int dpi = 600)
{
    print::DeviceMetrics m;
    m.horzRes = 8 * dpi;
    m.vertRes = int(10.5 * dpi);
    m.logPixelsX = m.logPixelsY = dpi;
    m.physicalOffsetX = m.physicalOffsetY = dpi / 4;
    m.physicalWidth = int(8.5 * dpi);
    m.physicalHeight = 11 * dpi;
    return m;
}

struct PlanPrintLine
{
    // The page is the number of pages started when the line was drawn, so the first sheet is 1.
    int x0, y0, x1, y1, pen, page;
};

// A printer that prints nothing and counts what it is asked. A test sets startOk or endPageOk to
// false before the job to make that call fail.
class PlanPrintRecordingDC : public print::PrinterDC
{
public:
    print::DeviceMetrics Metrics() const override { return metrics; }
    bool StartDoc(const std::wstring& name) override
    {
        // Counted before the result is known, so a refused job still shows up here, as a failed
        // page does in endedPages.
        ++docs;
        jobName = name;
        return startOk;
    }
    bool StartPage() override
    {
        ++pages;
        return true;
    }
    bool EndPage() override
    {
        ++endedPages;
        return endPageOk;
    }
    // The comma counts the call and then returns true whatever the count is.
    bool EndDoc() override { return ++ended, true; }
    void AbortDoc() override { ++aborted; }
    void SetWindowExtent(int w, int h) override { window[0] = w, window[1] = h; }
    // The whole window counts as visible. It is empty until SetWindowExtent has been called.
    print::LogicalRect ClipBox() const override { return {0, 0, window[0], window[1]}; }
    void CopyPixels(int, int, int, int, const uint8_t*, int) override { ++copies; }
    void StretchPixels(int x, int y, int w, int h, const uint8_t*, int, int, int) override
    {
        // Kept as edges, not as a corner and a size; a later call replaces it.
        stretched = {x, y, x + w, y + h};
    }
    void Line(int x0, int y0, int x1, int y1, int pen) override { lines.push_back({x0, y0, x1, y1, pen, pages}); }

    print::DeviceMetrics metrics = PlanPrintTestPage();
    bool startOk = true, endPageOk = true;
    int docs = 0, pages = 0, endedPages = 0, ended = 0, aborted = 0, copies = 0;
    int window[2] = {0, 0};
    std::wstring jobName;
    print::LogicalRect stretched;
    std::vector<PlanPrintLine> lines;
};

// Cancel pressed while the given tile (counted from 1 over the whole job) is being started.
class PlanPrintCancelAt : public RenderProgress
{
public:
    // Counting starts at 1, so 0 matches no call and the job runs to its end.
    explicit PlanPrintCancelAt(int tile) : m_tile(tile) {}
    bool IsCancelled() const override { return m_cancelled; }
    void SetText(const std::wstring& text) override { last = text; }
    void SetPos(int) override {}
    bool Continue() override
    {
        // Once set, the flag stays, so each later call is refused too and IsCancelled agrees with
        // it.
        if (++continued == m_tile)
            m_cancelled = true;
        return !m_cancelled;
    }
    int continued = 0;
    std::wstring last;

private:
    int m_tile;
    bool m_cancelled = false;
};

// Answers the program's questions in place of a user and keeps the string numbers asked or
// reported. The answer is No unless a test changes it.
class PlanPrintAnsweringHost : public FakeDesignHost
{
public:
    int MessageBoxRes(int id, std::wstring_view argument, uint32_t, WindowHandle) override
    {
        asked.push_back(id);
        // Copied into a string, as the view's text may be gone once the call returns.
        argumentOf = argument;
        return answer;
    }
    void ErrorBoxRes(int id, std::wstring_view, WindowHandle) override { errors.push_back(id); }
    int answer = IDNO;
    std::vector<int> asked, errors;
    std::wstring argumentOf;
};

// The dialog fixture with two things laid over it: a design host that answers questions, and a
// plain Device the tests can look into after a job.
class PlanPrint : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        PrintDialogFixture::SetUp();
        // Comes after the base has put its own design host in place, so questions and errors reach
        // this one. TearDown takes it away before the base removes its own.
        m_host = std::make_unique<ScopedHost<DesignHost>>(host);
        // The renderer's state only: no graphics device, so tiles stay blank.
        g_Device = &device;
        // Known starting values: DeviceUntouched compares against exactly these after a job.
        device.printing = false;
        device.noAccumulation = false;
        device.offlineDpi = 96;
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it must not outlive the test.
        g_Device = nullptr;
        m_host.reset();
        PrintDialogFixture::TearDown();
    }
    // Shows that a job has put the renderer back, whether it finished, was refused or was
    // cancelled.
    void DeviceUntouched()
    {
        EXPECT_FALSE(device.printing);
        EXPECT_FALSE(device.noAccumulation);
        EXPECT_EQ(device.offlineDpi, 96);
    }
    // Writes into the shared settings, which keep the values after the call. A test that sets
    // other fields first, such as the pages to fit, has them used here as well.
    PrintSheetLayout Layout(float W, float H, int mode, int quality = 2, int dpi = 600)
    {
        settings->DrawingSize[0] = W;
        settings->DrawingSize[1] = H;
        settings->PrinterOutput = mode;
        settings->PrintQuality = quality;
        PrintSheetLayout L;
        EXPECT_TRUE(ComputePrintSheetLayout(PlanPrintTestPage(dpi), *settings, L));
        return L;
    }

    Device device;
    PlanPrintAnsweringHost host;

private:
    std::unique_ptr<ScopedHost<DesignHost>> m_host;
};

} // namespace

TEST_F(PlanPrint, SheetsAndFitFollowTheOutputMode)
{
    struct Case
    {
        float W, H;
        int mode, nx, ny;
        float u;
    } cases[] = {
        {25, 25, 0, 4, 3, 1},       // (25 - 0.5) / 8 = 3.06 -> 4; 24.5 / 10.5 = 2.33 -> 3
        {8.504f, 10, 0, 1, 1, 1},   // 1.0005 sheets stay one
        {8.512f, 10, 0, 2, 1, 1},   // 1.0015 sheets are two
        {25, 25, 1, 1, 1, 0.32f},   // min(8 / 25, 10.5 / 25)
    };
    for (const Case& c : cases) {
        const PrintSheetLayout L = Layout(c.W, c.H, c.mode);
        EXPECT_EQ(L.nx, c.nx) << c.W;
        EXPECT_EQ(L.ny, c.ny) << c.W;
        EXPECT_FLOAT_EQ(L.u, c.u) << c.W;
    }
    settings->PrinterOutputFitPages[0] = settings->PrinterOutputFitPages[1] = 1;
    // Fitting on one page by one must give what mode 1 gives: the smaller of 8 / 25 = 0.32 and
    // 10.5 / 25 = 0.42.
    const PrintSheetLayout fit = Layout(25, 25, 2);
    EXPECT_EQ(fit.nx * fit.ny, 1);
    EXPECT_FLOAT_EQ(fit.u, 0.32f);
    // A fitted drawing fills the printable area: 8 in at 600 dpi, nothing lost to margins.
    EXPECT_FLOAT_EQ(fit.R, 4800);
    EXPECT_FLOAT_EQ(Layout(25, 25, 0, 3, 720).o, 720); // quality 3: the printer's own
}

TEST_F(PlanPrint, TheFirstTileOfTheDefaultsLooksAtItsCorner)
{
    const PrintSheetLayout L = Layout(25, 25, 0);
    EXPECT_EQ(L.tilesPerSheet, 12); // (4800 div 2048 + 1) x (6300 div 2048 + 1) = 3 x 4
    Mat4 view, projection;
    PrintTileView(L, 0, 0, 0, 0, view, projection);
    Mat4 world = view;
    // The inverse of the view is the camera's placement, whose elements 12 and 14 are its x and z.
    Mat4Invert(world);
    // x = (0.25 + 1024 / 600) * 120, z = 25 * 120 - (0.25 + 1024 / 600) * 120
    EXPECT_NEAR(world.m[12], 234.8f, 0.01f);
    EXPECT_NEAR(world.m[14], 2765.2f, 0.01f);
    // A view depth d comes out as d / 115200 + 0.5, so depths from -57600 to 57600 cover 0 to 1.
    EXPECT_FLOAT_EQ(projection.m[10], 1.0f / 115200);
    EXPECT_FLOAT_EQ(projection.m[14], 0.5f);
    // One pixel is 120 / 600 = 0.2 in the world. Half the view is 1026 pixels wide, two more than
    // half a tile of 2048.
    EXPECT_FLOAT_EQ(projection.m[0], 1 / (1026 * 0.2f));
}

TEST_F(PlanPrint, SixSheetsOrMoreAsk)
{
    settings->DrawingSize[0] = 25;
    settings->DrawingSize[1] = 25;
    settings->PrinterOutput = 0;
    PlanPrintRecordingDC dc;
    PlanPrintCancelAt never(0);
    PrintPlan plan(&dc);
    plan.progress = &never;
    plan.Print();
    // The 25 x 25 drawing takes 4 x 3 sheets, and the question carries that count as its argument.
    ASSERT_EQ(host.asked, std::vector<int>{6152});
    EXPECT_EQ(host.argumentOf, L"12");
    EXPECT_EQ(dc.docs, 0); // No prints nothing
    DeviceUntouched();

    // The host is shared by both jobs, so the first question has to go before the second job is
    // judged.
    host.asked.clear();
    // (40.5 - 0.5) / 8 is exactly 5 and 9.5 / 10.5 is below 1. The host would still answer No, so
    // five printed pages also prove that nothing was asked.
    settings->DrawingSize[0] = 40.5f; // 5 x 1 sheets
    settings->DrawingSize[1] = 10;
    PlanPrintRecordingDC five;
    PrintPlan again(&five);
    again.progress = &never;
    again.Print();
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(five.pages, 5);
    EXPECT_EQ(five.ended, 1);
    // The window is the printable area in printer pixels, 8 x 600 by 10.5 x 600.
    EXPECT_EQ(five.window[0], 4800);
    EXPECT_EQ(five.window[1], 6300);
    DeviceUntouched();
}

TEST_F(PlanPrint, CropMarksOnlyWhereSheetsMeet)
{
    settings->DrawingSize[0] = 16.5f; // 2 x 1 sheets
    settings->DrawingSize[1] = 10;
    settings->PrinterOutput = 0;
    settings->PrintCropMarks = true;
    PlanPrintRecordingDC dc;
    PlanPrintCancelAt never(0);
    PrintPlan plan(&dc);
    plan.progress = &never;
    plan.Print();
    // Two sheets share one edge. Each gets a mark at the top and one at the bottom of its side of
    // it, and none on the outer sides.
    ASSERT_EQ(dc.lines.size(), 4u);
    for (const PlanPrintLine& l : dc.lines)
        EXPECT_EQ(l.pen, 24);
    // Sheet 1: its right edge; sheet 2: its left edge; marks 1/3 in long.
    EXPECT_EQ(dc.lines[0].page, 1);
    // 4799 is the last column of 4800. A third of an inch is 600 / 3 = 200 pixels, so the upper
    // mark ends at 200 and the lower one starts at 6300 - 200 = 6100.
    EXPECT_EQ(dc.lines[0].x0, 4799);
    EXPECT_EQ(dc.lines[0].y1, 200);
    EXPECT_EQ(dc.lines[1].y0, 6100);
    EXPECT_EQ(dc.lines[2].page, 2);
    EXPECT_EQ(dc.lines[2].x0, 0);
    EXPECT_EQ(dc.lines[3].y1, 6300);

    // (8 - 0.5) / 8 is below 1: a single sheet has no neighbour and so no marks.
    settings->DrawingSize[0] = 8;
    PlanPrintRecordingDC single;
    PrintPlan one(&single);
    one.progress = &never;
    one.Print();
    EXPECT_TRUE(single.lines.empty());
}

TEST_F(PlanPrint, CancelAndFailuresAbortTheJobAndRestoreTheRenderer)
{
    settings->DrawingSize[0] = 16.5f;
    settings->DrawingSize[1] = 10;
    settings->PrinterOutput = 0;
    {
        PlanPrintRecordingDC dc;
        PlanPrintCancelAt third(12 + 3); // sheet 1 has 12 tiles
        PrintPlan plan(&dc);
        plan.progress = &third;
        plan.Print();
        // The second page was started but not ended: Cancel aborts the job in the middle of the
        // sheet, and EndDoc is not called after that.
        EXPECT_EQ(dc.pages, 2);
        EXPECT_EQ(dc.endedPages, 1);
        EXPECT_EQ(dc.aborted, 1);
        EXPECT_EQ(dc.ended, 0);
        // The section, then the time left once two sections have shown the pace.
        EXPECT_EQ(third.last.rfind(L"Printing page 2 of 2, section 3 of 12 Time Remaining: ", 0), 0u) << third.last;
        DeviceUntouched();
    }
    {
        PlanPrintRecordingDC dc;
        dc.startOk = false;
        PlanPrintCancelAt never(0);
        PrintPlan plan(&dc);
        plan.progress = &never;
        plan.Print();
        // With no job started there is no page and no tile, so the progress is not asked even
        // once.
        EXPECT_EQ(dc.pages, 0);
        EXPECT_EQ(never.continued, 0);
        DeviceUntouched();
    }
    {
        PlanPrintRecordingDC dc;
        dc.endPageOk = false; // counts as Cancel
        PlanPrintCancelAt never(0);
        PrintPlan plan(&dc);
        plan.progress = &never;
        plan.Print();
        // The drawing needs two sheets, but the failed end of the first stops the job before the
        // second is started.
        EXPECT_EQ(dc.pages, 1);
        EXPECT_EQ(dc.aborted, 1);
        EXPECT_EQ(dc.ended, 0);
        DeviceUntouched();
    }
    // An earlier print mode comes back as it was.
    device.printing = true;
    device.offlineDpi = 300;
    {
        // The print mode lasts as long as this object: made with a resolution of 600, it puts the
        // earlier state back at the closing brace.
        DevicePrintState state(true, 600);
        EXPECT_EQ(device.offlineDpi, 600);
        EXPECT_TRUE(device.noAccumulation);
    }
    // 300 and not the 96 of SetUp, so the value found at the start is what returns, not a fixed
    // default.
    EXPECT_EQ(device.offlineDpi, 300);
    EXPECT_FALSE(device.noAccumulation);
}

TEST_F(PlanPrint, TheFixedPrinterGetsOnePdfPageASheet)
{
    settings->DrawingSize[0] = 16.5f; // 2 x 1 sheets
    settings->DrawingSize[1] = 10;
    settings->PrinterOutput = 0;
    const std::string path = (Home().Path() / "printed.pdf").string();
    auto printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600}, path);
    auto dc = printer->CreateDC();
    PlanPrintCancelAt never(0);
    PrintPlan plan(dc.get());
    plan.progress = &never;
    plan.Print();
    // The printer context is let go before the file is opened for reading.
    dc.reset();
    PdfDocument read;
    ASSERT_TRUE(read.LoadFile(path));
    EXPECT_EQ(read.PageCount(), 2);
    float w = 0, h = 0;
    ASSERT_TRUE(read.PageSize(0, w, h));
    // In points of 1/72 inch, 8.5 x 72 = 612 and 11 x 72 = 792: the full paper, not the printable
    // 8 x 10.5.
    EXPECT_NEAR(w, 612, 1); // the printer's Letter paper
    EXPECT_NEAR(h, 792, 1);
}

// The picture takes the largest size of its own shape that fits. For 1000 x 500 on 4800 x 6600 the
// width decides: 4800 x 2400, with its top at 3300 - 1200 = 2100.
TEST(PrintedPicture, FitsTheAreaCentredWithEvenSizes)
{
    struct Case
    {
        int pw, ph, hr, vr, left, top, right, bottom;
    } cases[] = {
        {1000, 500, 4800, 6600, 0, 2100, 4800, 4500},
        {500, 1000, 4800, 6600, 750, 0, 4050, 6600}, // dw = round(6600 * 0.5) = 3300
        {3, 1, 4801, 6600, 0, 2500, 4800, 4100},     // 4801 wide made 4800, at 2400 - 2400
    };
    for (const Case& c : cases) {
        const print::LogicalRect r = FitPrintedPicture(c.pw, c.ph, c.hr, c.vr);
        EXPECT_EQ(r.left, c.left) << c.pw;
        EXPECT_EQ(r.top, c.top) << c.pw;
        EXPECT_EQ(r.right, c.right) << c.pw;
        EXPECT_EQ(r.bottom, c.bottom) << c.pw;
    }
}

TEST_F(PlanPrint, PdfPagesTilesAndPlacement)
{
    settings->DrawingSize[0] = 11;
    settings->DrawingSize[1] = 8.5f;
    settings->RenderToPdfQuality = 2;
    const PdfPlanLayout L = ComputePdfPlanLayout(*settings);
    EXPECT_FLOAT_EQ(L.Wpt, 792);
    EXPECT_FLOAT_EQ(L.Hpt, 612);
    // 11 in at 600 dpi is 6600 pixels and 8.5 in is 5100. Tiles of 2048 then need 4 columns and 3
    // rows, which makes the 12.
    EXPECT_EQ(L.pxW, 6600);
    EXPECT_EQ(L.pxH, 5100);
    EXPECT_EQ(L.tiles, 12);
    float lastColumn[4], lastRow[4];
    // The fourth column starts at 3 x 2048 = 6144 and has 6600 - 6144 = 456 pixels left. At 72 /
    // 600 = 0.12 points a pixel that is 737.28 and 54.72.
    PdfTilePlacement(L, 6144, 0, 456, 2048, lastColumn);
    EXPECT_NEAR(lastColumn[0], 737.28f, 0.01f);
    EXPECT_NEAR(lastColumn[2], 54.72f, 0.01f);
    // The vertical place is the tile's upper edge counted from the foot of the page: 612 - 4096 x
    // 0.12 = 120.48. It equals the height, 1004 x 0.12, because the last row ends at the foot.
    PdfTilePlacement(L, 0, 4096, 2048, 1004, lastRow);
    EXPECT_NEAR(lastRow[1], 120.48f, 0.01f);
    EXPECT_NEAR(lastRow[3], 120.48f, 0.01f);

    settings->DrawingSize[0] = settings->DrawingSize[1] = 200;
    // The quality is still 2, yet a side of 200 in gets 300 where the 11 in page got 600.
    EXPECT_EQ(ComputePdfPlanLayout(*settings).d, 300);
    settings->DrawingSize[0] = settings->DrawingSize[1] = 300;
    const PdfPlanLayout big = ComputePdfPlanLayout(*settings);
    // 300 x 72 would be 21600 points; the page stops at 14400, and capped tells the caller so.
    EXPECT_FLOAT_EQ(big.Wpt, 14400);
    EXPECT_TRUE(big.capped);
    EXPECT_FLOAT_EQ(big.lotW, 36000); // 300 in x 120, clamped
    settings->DrawingSize[0] = settings->DrawingSize[1] = 1;
    settings->PrintScaleWorld = 1;
    // One inch at a scale of 1 would make a lot of 1, which is raised to the lower limit of 120.
    EXPECT_FLOAT_EQ(ComputePdfPlanLayout(*settings).lotW, 120);
}

TEST_F(PlanPrint, PdfExportWritesOnePageOrReportsTheFailure)
{
    // A3 landscape, 420 x 297 mm: a page of W x 72 by H x 72 points, not whole points.
    settings->DrawingSize[0] = 420 / 25.4f;
    settings->DrawingSize[1] = 297 / 25.4f;
    settings->RenderToPdfQuality = 0; // 150 dpi: 2480 x 1754, two tiles
    const std::wstring path = FromNativePath((Home().Path() / "plan.pdf").string());
    {
        PrintPlanToPdf pdf;
        PlanPrintCancelAt never(0);
        pdf.progress = &never;
        ASSERT_TRUE(pdf.Save(path));
        EXPECT_EQ(never.continued, 3); // the two tiles and the writing
    }
    PdfDocument read;
    ASSERT_TRUE(read.LoadFile(NativePath(path).string()));
    EXPECT_EQ(read.PageCount(), 1);
    float w = 0, h = 0;
    ASSERT_TRUE(read.PageSize(0, w, h));
    // 420 / 25.4 x 72 = 1190.55 and 297 / 25.4 x 72 = 841.89. The narrow tolerance fails a page
    // rounded to 1191 x 842.
    EXPECT_NEAR(w, 1190.55f, 0.01f);
    EXPECT_NEAR(h, 841.89f, 0.01f);
    DeviceUntouched();

    // A path of more than 259 characters is written where it says, not at a cut one.
    const std::filesystem::path deep = Home().Path() / std::string(120, 'a') / std::string(120, 'b');
    std::filesystem::create_directories(deep);
    const std::wstring longPath = FromNativePath((deep / "plan-with-a-long-name.pdf").string());
    // Checked first, since with a shorter path the cut name below would be the path itself and the
    // test would prove nothing.
    ASSERT_GT(longPath.size(), 259u);
    {
        PrintPlanToPdf pdf;
        PlanPrintCancelAt never(0);
        pdf.progress = &never;
        ASSERT_TRUE(pdf.Save(longPath));
    }
    EXPECT_TRUE(std::filesystem::exists(NativePath(longPath)));
    EXPECT_FALSE(std::filesystem::exists(NativePath(longPath.substr(0, 259))));

    // Cancel writes nothing.
    const std::wstring cancelledPath = FromNativePath((Home().Path() / "cancelled.pdf").string());
    {
        PrintPlanToPdf pdf;
        // Cancelled at the first tile, so Save returns false before the file has been written.
        PlanPrintCancelAt first(1);
        pdf.progress = &first;
        EXPECT_FALSE(pdf.Save(cancelledPath));
    }
    EXPECT_FALSE(std::filesystem::exists(NativePath(cancelledPath)));
    // A file in the way of the folder: string 6172, false.
    {
        // The unnamed stream closes at the end of the statement, so the file is there before Save
        // tries to use its name as a folder.
        std::ofstream(Home().Path() / "file") << "x";
        PrintPlanToPdf pdf;
        PlanPrintCancelAt never(0);
        pdf.progress = &never;
        EXPECT_FALSE(pdf.Save(FromNativePath((Home().Path() / "file" / "plan.pdf").string())));
        // The list holds this one error alone, so neither the cancelled export nor the good ones
        // reported any.
        EXPECT_EQ(host.errors, std::vector<int>{6172});
    }
    DeviceUntouched();
}
