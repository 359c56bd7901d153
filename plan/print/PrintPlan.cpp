/*
 * Prints the plan as a grid of sheets, each rendered in square tiles that are read back from the
 * GPU and copied to the printer. ComputePrintSheetLayout fixes the scale, the grid and the edges,
 * PrintTileView aims a camera at one tile, and RenderTile leaves that tile's pixels in m_tile for
 * Print to copy. Page positions are in render dots, whose density follows the quality setting and
 * not the printer. Cancelling or a failed page sets a stop flag that ends the loops and aborts the
 * job.
 */
#include "plan/print/PrintPlan.h"

#include "core/Log.h"
#include "core/ImageAdjust.h"
#include "core/PrinterMargins.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "plan/print/DevicePrintState.h"
#include "plan/print/SectionProgress.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"
#include "ui/ProgressDlg.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr float kPrintPlanHalfPi = 1.5707964f;
// Sheets beyond this many across or down are a drawing no printer takes; the count still asks.
constexpr int kPrintPlanMaxSheets = 10000;

// Dots per inch for rendering. A quality outside 0 to 2 uses the printer's own resolution.
int PrintPlanQualityDpi(int quality, int printerDpi)
{
    switch (quality) {
    case 0: return 150;
    case 1: return 300;
    case 2: return 600;
    default: return printerDpi;
    }
}

int PrintPlanSheetCount(float length, float printable)
{
    // Rounds up but forgives an excess below a thousandth of a sheet: 24 inches on 8 give 3, 24.1
    // give 4. The clamp gives at least one sheet, even when margins leave a negative length.
    const double n = std::trunc(double(length) / double(printable) + 0.999);
    return int(std::clamp(n, 1.0, double(kPrintPlanMaxSheets)));
}

std::wstring PrintPlanSectionText(int sheet, int sheets, int tile, int tiles)
{
    wchar_t text[256];
    std::swprintf(text, 256, LoadStr(6164).c_str(), sheet, sheets, tile, tiles);
    return text;
}

} // namespace

// Fills the numbers that the tile loop and the camera share. On false the layout is partly filled
// and must not be used.
bool ComputePrintSheetLayout(const print::DeviceMetrics& metrics, const SettingsValues& s, PrintSheetLayout& L)
{
    L = {};
    L.W = s.DrawingSize[0];
    L.H = s.DrawingSize[1];
    L.P = metrics.logPixelsX;
    L.horzRes = metrics.horzRes;
    L.vertRes = metrics.vertRes;
    // The negated comparisons also turn away a size that is not a number. Past this point the
    // divisions by the resolution and the drawing's size are sound.
    if (L.P <= 0 || L.horzRes <= 0 || L.vertRes <= 0 || !(L.W > 0) || !(L.H > 0))
        return false;
    L.w = float(L.horzRes) / float(L.P);
    L.h = float(L.vertRes) / float(L.P);
    L.o = PrintPlanQualityDpi(s.PrintQuality, L.P);
    // The printable area in render dots: 8 inches at 300 dpi are 2400.
    L.m = int(std::lround(L.o * L.w));
    L.l = int(std::lround(L.o * L.h));

    PrinterDeviceCaps caps;
    caps.horzRes = metrics.horzRes;
    caps.vertRes = metrics.vertRes;
    caps.logPixelsX = metrics.logPixelsX;
    caps.logPixelsY = metrics.logPixelsY;
    caps.physicalOffsetX = metrics.physicalOffsetX;
    caps.physicalOffsetY = metrics.physicalOffsetY;
    caps.physicalWidth = metrics.physicalWidth;
    caps.physicalHeight = metrics.physicalHeight;
    float leftTop[2], rightBottom[2];
    GetPrinterMargins(caps, leftTop, rightBottom);

    switch (s.PrinterOutput) {
    case 1:
        // The smaller ratio brings the whole drawing onto the sheet: 32 x 20 inches on 8 x 10 give
        // min(0.25, 0.5), so it prints 8 x 5.
        L.u = std::min(L.w / L.W, L.h / L.H);
        break;
    case 2: {
        const int n = std::clamp(s.PrinterOutputFitPages[0], 1, kPrintPlanMaxSheets);
        const int k = std::clamp(s.PrinterOutputFitPages[1], 1, kPrintPlanMaxSheets);
        L.nx = n;
        L.ny = k;
        // As for one sheet, but against the whole grid: 32 x 20 inches on 4 x 2 sheets of 8 x 10
        // give a factor of 1.
        L.u = std::min(n * L.w / L.W, k * L.h / L.H);
        break;
    }
    default:
        // At the print scale the drawing starts at the sheet's physical corner, under its margin.
        L.mL = leftTop[0];
        L.mT = leftTop[1];
        L.mR = rightBottom[0];
        L.mB = rightBottom[1];
        // The strips under the unprintable margins take no paper, so they come off before
        // counting: 36 inches less 0.25 on both sides are 35.5, which on 8-inch sheets take 5.
        L.nx = PrintPlanSheetCount(L.W - L.mL - L.mR, L.w);
        L.ny = PrintPlanSheetCount(L.H - L.mT - L.mB, L.h);
        L.u = 1;
        break;
    }
    // A fitted drawing lies on the printable areas themselves, as the preview shows it: taking
    // the margins off there too would lose a strip of the lot at every edge.
    L.Wf = L.W * L.u;
    L.Hf = L.H * L.u;
    // World units per paper inch; a paper scale of zero or less falls back to 1. Divided by the
    // dpi it gives the world size of one dot: 48 at 300 dpi is 0.16.
    L.v = s.PrintScalePaper > 0 ? s.PrintScaleWorld / s.PrintScalePaper : 1;
    L.p = L.v / float(L.o);
    L.tilesPerSheet = (L.m / PrintPlan::kTile + 1) * (L.l / PrintPlan::kTile + 1);
    // The drawing's right and bottom edges in dots, counted from the first sheet's printable
    // corner. Print subtracts the sheets already passed to find where the drawing ends on the
    // current one.
    L.R = (L.Wf - L.mL - L.mR) * float(L.o);
    L.S = (L.Hf - L.mT - L.mB) * float(L.o);
    return true;
}

// Looks straight down on the centre of the tile at dot tx, ty of the sheet in row r and column c.
// Rows run down the paper while z runs up it, so z is counted back from the drawing's top edge.
void PrintTileView(const PrintSheetLayout& L, int r, int c, int tx, int ty, Mat4& view, Mat4& projection)
{
    // One printable width per column, plus the margin lost on the first sheet. With w 8, a margin
    // of 0.25 and v 48, column 1 starts at 396.
    const float X0 = (float(c) * L.w + L.mL) * L.v;
    const float Z0 = L.Hf * L.v - (float(r) * L.h + L.mT) * L.v;
    const float cx = X0 + float(tx + 1024) * L.p;
    const float cz = Z0 - float(ty + 1024) * L.p;
    // Half the view's edge: 1024 dots of tile and 2 of border. Leaving out the border would
    // stretch the tile and break its joins with the neighbours.
    const float e = 2 * L.p + 1024 * L.p;
    // The view runs along y, so y cannot serve as the up direction; z points to the top of the
    // sheet.
    Mat4LookAt(view, Vec3{cx, e, cz}, Vec3{cx, 0, cz}, Vec3{0, 0, 1});
    if (L.u != 1) {
        Mat4 scaled = kIdentityMatrix;
        // Shrinks the plan across the sheet before the view is applied and leaves heights as they
        // are. The tile positions above already count in the scaled drawing.
        Mat4Scale(scaled, L.u, 1, L.u);
        Mat4Multiply(scaled, view);
        view = scaled;
    }
    projection = Mat4{};
    // A parallel projection: e to either side of the centre reaches the edge of the picture. Depth
    // is divided by 115200 and moved by 0.5, so -57600 to 57600 becomes 0 to 1, the same range
    // RenderTile gives its context.
    projection.m[0] = 1 / e;
    projection.m[5] = 1 / e;
    projection.m[10] = 1.0f / 115200.0f;
    projection.m[14] = 0.5f;
    projection.m[15] = 1;
}

PrintPlan::PrintPlan(print::PrinterDC* dc) : m_dc(dc), m_target(std::make_unique<RenderTarget>())
{
    // Without a device the target is not created, and RenderTile then returns false.
    if (g_Device && g_D3DDevice) {
        const int32_t size[2] = {m_targetEdge, m_targetEdge};
        m_target->Create(size, nullptr, true);
        m_target->outputView = m_target->ldrA.target;
    }
}

PrintPlan::~PrintPlan() { m_target->Release(); }

// Renders one tile with its border and leaves it in m_tile without the border, opaque. After false
// m_tile is not this tile and must not be copied.
bool PrintPlan::RenderTile(const Camera& camera, const Mat4& projection)
{
    if (!g_Device || !g_D3DContext || m_target->size[0] != m_targetEdge || !m_target->ldrA.texture)
        return false;
    RenderContext context(m_viewKind, 2, m_target.get(), nullptr, camera, projection, kPrintPlanHalfPi, -57600.0f,
                          57600.0f, 0, nullptr, false);
    // The context is a local object, so the previous one has to be active again before this method
    // returns. It is put back before the read's result is tested, which covers the failure too.
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    g_Device->Render(items, 0xFFFFFFFFu, nullptr);
    m_readBack.resize(size_t(m_targetEdge) * size_t(m_targetEdge));
    // The GPU works behind the program, so its commands are sent off and waited for before the
    // pixels are read.
    g_D3DContext->Flush();
    g_Device->WaitForGpu();
    const bool read = g_D3DContext->ReadTexture(m_target->ldrA.texture, m_readBack.data(),
                                                uint32_t(m_targetEdge) * 4) == gpu::kOk;
    RenderContext::Activate(previous);
    if (!read) {
        Log("printplan: the tile could not be read back");
        return false;
    }
    // The 2-pixel border only keeps lines and edges whole at the tile's seams.
    m_tile.resize(size_t(kTile) * size_t(kTile));
    for (int y = 0; y < kTile; ++y)
        std::copy_n(m_readBack.data() + size_t(y + 2) * size_t(m_targetEdge) + 2, kTile,
                    m_tile.data() + size_t(y) * size_t(kTile));
    // Grey as 0.3 R + 0.59 G + 0.11 B; the tile is red-first.
    if (DesignSettings().PrintBW)
        AdjustImageColors(m_tile.data(), m_tile.data(), kTile, kTile, kTile, kTile, 0, 0, -100, 0, 0, false);
    // Comes after the grey conversion, so whatever alpha the rendering or the conversion left, the
    // printer gets opaque pixels.
    for (uint32_t& pixel : m_tile)
        pixel |= 0xFF000000u;
    return true;
}

// Settles the layout and the user's consent before anything is started, so the early returns have
// nothing to undo. From the print state onwards the loops are left through the stop flag, and
// control reaches Restore at the end.
void PrintPlan::Print()
{
    WaitCursor wait;
    const SettingsValues& settings = DesignSettings();
    PrintSheetLayout L;
    if (!m_dc || !ComputePrintSheetLayout(m_dc->Metrics(), settings, L))
        return;
    m_resolution = L.o;
    // Makes the page m by l units, so that the clip box, the copied tiles and the crop marks below
    // are all in render dots.
    m_dc->SetWindowExtent(L.m, L.l);

    const int sheets = L.nx * L.ny;
    // Six sheets or more need a yes first; any other answer ends here with no job begun.
    if (int64_t(L.nx) * int64_t(L.ny) >= 6) {
        const std::wstring count = std::to_wstring(int64_t(L.nx) * int64_t(L.ny));
        if (TheDesignHost().MessageBoxRes(6152, count, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // Counted in 64 bits because a huge grid passes the int range: 10000 x 10000 sheets of 30
    // tiles are 3000 million. The progress bar gets the value cut to INT32_MAX.
    const int64_t total = int64_t(L.tilesPerSheet) * sheets;

    Wnd* owner = HostSlot<UiHost>::IsSet() ? TheUiHost().MainFrame() : nullptr;
    ProgressDlg dialog;
    uint8_t cancelFlag = 0;
    RenderProgress* run = progress;
    // A caller's own progress is used when set; otherwise a dialog is opened here with one step
    // per tile.
    if (!run) {
        if (dialog.Start(LoadStr(6162), &cancelFlag, owner))
            dialog.Bar().SetRange32(0, int(std::min<int64_t>(total, INT32_MAX)));
        run = &dialog;
    }
    auto cancelled = [&] { return run->IsCancelled(); };

    DevicePrintState state(true, m_resolution);
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        scene->Notify(8);
        scene->Update();
    }

    const std::wstring jobName = owner ? owner->GetWindowText() : std::wstring();
    if (m_dc->StartDoc(jobName)) {
        bool stop = false;
        int64_t started = 0;
        SectionProgress sections(run, run == &dialog ? &dialog : nullptr, int(std::min<int64_t>(total, INT32_MAX)));
        int sheet = 0;
        Camera camera;
        for (int r = 0; r < L.ny && !stop; ++r) {
            for (int c = 0; c < L.nx && !stop; ++c) {
                if (cancelled()) {
                    stop = true;
                    break;
                }
                ++sheet;
                if (!m_dc->StartPage()) {
                    stop = true;
                    break;
                }
                const print::LogicalRect clip = m_dc->ClipBox();
                // Where the drawing ends on this sheet. With R 5000 and sheets 2400 dots wide,
                // column 2 has 200 dots left, so its first tile is copied 200 wide and those to
                // the right not at all. The outer maximum keeps the edge from falling left of the
                // clip box.
                const int right = std::max(clip.left, int(std::lround(std::min(float(clip.right), L.R - float(c * L.m)))));
                const int bottom = std::max(clip.top, int(std::lround(std::min(float(clip.bottom), L.S - float(r * L.l)))));
                int tile = 0;
                for (int ty = 0; ty < L.l && !stop; ty += kTile) {
                    for (int tx = 0; tx < L.m; tx += kTile) {
                        if (cancelled()) {
                            stop = true;
                            break;
                        }
                        ++tile;
                        sections.Start(int(std::min<int64_t>(started, INT32_MAX)),
                                       PrintPlanSectionText(sheet, sheets, tile, L.tilesPerSheet));
                        ++started;
                        run->Continue();
                        // Asked again after Continue, so that a cancel arriving there stops before
                        // the costly rendering.
                        if (cancelled()) {
                            stop = true;
                            break;
                        }
                        Mat4 projection;
                        PrintTileView(L, r, c, tx, ty, camera.view, projection);
                        // The camera's world matrix is the inverse of its view, worked out in
                        // place from a copy.
                        camera.world = camera.view;
                        Mat4Invert(camera.world);
                        if (RenderTile(camera, projection) && tx < right && ty < bottom)
                            m_dc->CopyPixels(tx, ty, std::min(tx + kTile, right) - tx, std::min(ty + kTile, bottom) - ty,
                                             reinterpret_cast<const uint8_t*>(m_tile.data()), kTile * 4);
                    }
                }
                if (stop)
                    break; // a sheet cut short is never ended
                // Marks go on the edges where another sheet joins, so the outer edges of the grid
                // stay clear. At 300 dpi they are 100 dots long and 12 thick. They are drawn after
                // the tiles, which would otherwise cover them.
                if (settings.PrintCropMarks) {
                    const int pen = std::max(1, L.o / 25);
                    const int len = L.o / 3;
                    const int m = L.m, l = L.l;
                    if (c > 0) {
                        m_dc->Line(0, 0, 0, len, pen);
                        m_dc->Line(0, l - len, 0, l, pen);
                    }
                    if (c < L.nx - 1) {
                        m_dc->Line(m - 1, 0, m - 1, len, pen);
                        m_dc->Line(m - 1, l - len, m - 1, l, pen);
                    }
                    if (r > 0) {
                        m_dc->Line(0, 0, len, 0, pen);
                        m_dc->Line(m - len, 0, m, 0, pen);
                    }
                    if (r < L.ny - 1) {
                        m_dc->Line(0, l - 1, len, l - 1, pen);
                        m_dc->Line(m - len, l - 1, m, l - 1, pen);
                    }
                }
                if (!m_dc->EndPage())
                    stop = true;
            }
        }
        // A job to a file that did not end whole leaves the file as it was.
        if (!stop && !m_dc->EndDoc())
            Log("printplan: the print job did not end; nothing was printed");
        else if (stop)
            m_dc->AbortDoc();
    }
    // Reached as well when the job could not start or was stopped, so the print state does not
    // outlast the call.
    state.Restore();
}
