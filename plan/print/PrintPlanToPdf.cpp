/*
 * Turns the drawing into a one-page PDF by rendering it tile by tile and placing each tile as an
 * image. ComputePdfPlanLayout fixes page, raster and world size of a pixel first, and the tile
 * loop in Save works from that one layout, so rendering and placement agree. Each tile goes
 * through the same target, read-back and tile buffers, which means a tile has to be placed before
 * the next is rendered. The file is written only after the last tile, so a cancelled or failed run
 * writes none.
 */
#include "plan/print/PrintPlanToPdf.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "import/CadFileItem.h"
#include "import/PdfPictures.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/window/MessageBox.h"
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

constexpr float kPdfPlanHalfPi = 1.5707964f;
constexpr int64_t kPdfPlanMaxPixels = 4194304000LL; // 250 * 2^24

// Settings other than 0 and 2 give 300, so an unexpected value still has a resolution.
int PdfPlanQualityDpi(int quality)
{
    switch (quality) {
    case 0: return 150;
    case 2: return 600;
    default: return 300;
    }
}

} // namespace

// World size is paper size times world inches per paper inch. With 0.25 on paper for 12 in the
// world the factor is 48, and a 36 x 24 drawing covers 1728 x 1152. A paper scale of zero or less
// counts as 1:1, which also avoids the division by zero.
void PlanExportLot(const SettingsValues& s, float& lotW, float& lotH)
{
    const float v = s.PrintScalePaper > 0 ? s.PrintScaleWorld / s.PrintScalePaper : 1;
    lotW = std::clamp(v * s.DrawingSize[0], 120.0f, 36000.0f);
    lotH = std::clamp(v * s.DrawingSize[1], 120.0f, 36000.0f);
    // Only NaN is caught here: clamp has already turned an infinity into a bound, but its
    // comparisons with NaN are false and let it through.
    if (!std::isfinite(lotW))
        lotW = 120;
    if (!std::isfinite(lotH))
        lotH = 120;
}

PdfPlanLayout ComputePdfPlanLayout(const SettingsValues& s)
{
    PdfPlanLayout L;
    const float W = std::isfinite(s.DrawingSize[0]) ? s.DrawingSize[0] : 1;
    const float H = std::isfinite(s.DrawingSize[1]) ? s.DrawingSize[1] : 1;
    L.W = std::min(W, 200.0f);
    L.H = std::min(H, 200.0f);
    L.capped = W > 200 || H > 200;
    L.Wpt = std::clamp(L.W * 72, 10.0f, 14400.0f);
    L.Hpt = std::clamp(L.H * 72, 10.0f, 14400.0f);
    L.d = PdfPlanQualityDpi(s.RenderToPdfQuality);
    auto raster = [&] {
        L.pxW = std::max(1, int(std::lround(L.W * float(L.d))));
        L.pxH = std::max(1, int(std::lround(L.H * float(L.d))));
    };
    raster();
    // Halves the resolution until the raster fits the pixel limit. A 200 x 200 page at 600 is
    // 120000 pixels square, 14.4 billion; at 300 it is 60000 square, 3.6 billion, and the loop
    // stops. The product is taken in 64 bits because it would overflow an int.
    while (int64_t(L.pxW) * int64_t(L.pxH) > kPdfPlanMaxPixels && L.d > 75) {
        L.d >>= 1;
        raster();
    }
    PlanExportLot(s, L.lotW, L.lotH);
    // One pixel size, taken from the width, serves both axes: a lot of 1728 over 10800 pixels
    // gives 0.16 world inches.
    L.p = 1 / (float(L.pxW) / L.lotW);
    // Both divisions round up so that a partial tile at the right or bottom counts: 10800 x 7200
    // pixels make 6 x 4 = 24 tiles. The progress range and text rely on this matching the loops in
    // Save.
    L.tiles = ((L.pxW + PrintPlanToPdf::kTile - 1) / PrintPlanToPdf::kTile) *
              ((L.pxH + PrintPlanToPdf::kTile - 1) / PrintPlanToPdf::kTile);
    return L;
}

// Pixel rows run down and page points run up, hence the subtraction for the top edge. On a 2592 x
// 1728 point page of 10800 x 7200 pixels, the tile at (2048, 2048) has its left at 491.52 and its
// top at 1728 - 491.52 = 1236.48.
void PdfTilePlacement(const PdfPlanLayout& L, int tx, int ty, int tw, int th, float out[4])
{
    out[0] = float(tx) * L.Wpt / float(L.pxW);
    out[1] = L.Hpt - float(ty) * L.Hpt / float(L.pxH);
    out[2] = float(tw) * L.Wpt / float(L.pxW);
    out[3] = float(th) * L.Hpt / float(L.pxH);
}

// The target is 2052 on a side: a 2048 tile with 2 extra pixels around it. Without a device no
// target is created, and RenderTilePixels then leaves its tiles white.
PrintPlanToPdf::PrintPlanToPdf() : m_target(std::make_unique<RenderTarget>())
{
    if (g_Device && g_D3DDevice) {
        const int32_t size[2] = {m_targetEdge, m_targetEdge};
        m_target->Create(size, nullptr, true);
        m_target->outputView = m_target->ldrA.target;
    }
    m_tile.reserve(size_t(kTile) * size_t(kTile));
}

PrintPlanToPdf::~PrintPlanToPdf() { m_target->Release(); }

bool PrintPlanToPdf::RenderTilePixels(int tx, int ty, int tw, int th, const PdfPlanLayout& L)
{
    m_tile.assign(size_t(tw) * size_t(th), 0xFFFFFFFFu);
    if (!g_Device || !g_D3DContext || m_target->size[0] != m_targetEdge || !m_target->ldrA.texture)
        return true; // no renderer: a white tile
    // Half the target's edge in world units: 1024 pixels of tile and 2 of border. With p = 0.16
    // this is 164.16, so the 2052 pixels span 328.32 and one target pixel is exactly p.
    const float e = 2 * L.p + 1024 * L.p;
    Mat4 projection{};
    projection.m[0] = 1 / e;
    projection.m[5] = 1 / e;
    projection.m[10] = 1.0f / 115200.0f;
    projection.m[14] = 0.5f;
    projection.m[15] = 1;
    // The camera stands over the middle of a full tile even when tw or th is smaller; the copy
    // below takes just the part needed. World z falls as ty grows, since row 0 lies at lotH.
    const float x = float(tx + 1024) * L.p, z = L.lotH - float(ty + 1024) * L.p;
    Camera camera;
    Mat4LookAt(camera.view, Vec3{x, e, z}, Vec3{x, 0, z}, Vec3{0, 0, 1});
    camera.world = camera.view;
    Mat4Invert(camera.world);
    RenderContext context(m_viewKind, 2, m_target.get(), nullptr, camera, projection, kPdfPlanHalfPi, -57600.0f,
                          57600.0f, 0, nullptr, false);
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    g_Device->Render(items, 0xFFFFFFFFu, nullptr);
    m_readBack.resize(size_t(m_targetEdge) * size_t(m_targetEdge));
    // The drawing has to be finished before its pixels are read, so the queue is flushed and
    // waited for.
    g_D3DContext->Flush();
    g_Device->WaitForGpu();
    const bool read = g_D3DContext->ReadTexture(m_target->ldrA.texture, m_readBack.data(),
                                                uint32_t(m_targetEdge) * 4) == gpu::kOk;
    // Put back before the result is looked at, so a failed read does not leave a context active
    // that is about to be destroyed.
    RenderContext::Activate(previous);
    if (!read)
        return false;
    for (int y = 0; y < th; ++y) {
        // Skips the border of 2 pixels: tile pixel (0, 0) is target pixel (2, 2).
        const uint32_t* from = m_readBack.data() + size_t(y + 2) * size_t(m_targetEdge) + 2;
        uint32_t* to = m_tile.data() + size_t(y) * size_t(tw);
        // The top byte is alpha; setting it makes every pixel opaque whatever the render left
        // there.
        for (int k = 0; k < tw; ++k)
            to[k] = from[k] | 0xFF000000u;
    }
    return true;
}

bool PrintPlanToPdf::Save(const std::wstring& path)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!CreatePdfDocument(m_document, scene ? scene->path : std::wstring()) || !m_document) {
        Log("Error initializing PDF library");
        return false;
    }
    const SettingsValues& settings = DesignSettings();
    const PdfPlanLayout L = ComputePdfPlanLayout(settings);
    if (L.capped) {
        // The page cannot hold the drawing: the scale the user set is not the PDF's.
        Log("The PDF page is limited to 200 inches: %s is drawn below the print scale", WideToUtf8(ShownPath(path)).c_str());
        TheDesignHost().MessageBoxRes(6174, {}, MB_OK | MB_ICONINFORMATION);
    }
    if (m_document->AddPage(L.Wpt, L.Hpt) < 0) {
        Log("Error adding PDF page.");
        TheDesignHost().ErrorBoxRes(6172, ShownPath(path));
        return false;
    }

    Wnd* owner = HostSlot<UiHost>::IsSet() ? TheUiHost().MainFrame() : nullptr;
    ProgressDlg dialog;
    uint8_t cancelFlag = 0;
    RenderProgress* run = progress;
    if (!run) {
        if (dialog.Start(LoadStr(6201), &cancelFlag, owner))
            dialog.Bar().SetRange32(0, L.tiles);
        run = &dialog;
    }
    WaitCursor wait;
    DevicePrintState state(true, L.d);
    if (scene) {
        scene->Notify(8);
        scene->Update();
    }

    // From here a failure sets result and breaks instead of returning, so that the print state is
    // restored at the end.
    bool result = true;
    int started = 0;
    SectionProgress sections(run, run == &dialog ? &dialog : nullptr, L.tiles);
    for (int ty = 0; ty < L.pxH && result && !run->IsCancelled(); ty += kTile) {
        for (int tx = 0; tx < L.pxW; tx += kTile) {
            if (run->IsCancelled())
                break;
            wchar_t text[256];
            std::swprintf(text, 256, LoadStr(6179).c_str(), started + 1, L.tiles);
            sections.Start(started, text);
            ++started;
            run->Continue();
            // Asked again after Continue, so a cancel that arrives there saves the render of a
            // tile. The break leaves only the row; the outer loop's condition ends the run.
            if (run->IsCancelled())
                break;
            const int tw = std::min(tx + kTile, L.pxW) - tx, th = std::min(ty + kTile, L.pxH) - ty;
            if (tw <= 0 || th <= 0)
                continue;
            if (!RenderTilePixels(tx, ty, tw, th, L)) {
                Log("Error adding image to PDF");
                result = false;
                break;
            }
            float place[4];
            PdfTilePlacement(L, tx, ty, tw, th, place);
            if (!m_document->PlaceImage(reinterpret_cast<const uint8_t*>(m_tile.data()), tw, th, tw * 4, place[0],
                                        place[1], place[2], place[3])) {
                Log("Error placing image to PDF");
                result = false;
                break;
            }
        }
    }
    if (!result)
        TheDesignHost().ErrorBoxRes(6172, ShownPath(path));
    if (result && run->IsCancelled())
        result = false; // nothing is written
    if (result) {
        run->SetText(LoadStr(6181));
        sections.Done();
        run->Continue();
        // The whole path, however long: a cut one would be another file reported as written.
        std::vector<uint8_t> bytes;
        if (!m_document->Finish(bytes) || WriteFileBeside(path, bytes, false) != 0) {
            TheDesignHost().ErrorBoxRes(6172, ShownPath(path));
            result = false;
        }
    }
    state.Restore();
    return result;
}
