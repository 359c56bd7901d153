#pragma once

// The plan on paper at the page set-up's scale and drawing size, over one or more printer
// sheets, in tiles of 2048 pixels rendered off screen; crop marks where sheets meet.
#include "core/Mat4.h"
#include "platform/print/PrinterDC.h"

#include <cstdint>
#include <memory>
#include <vector>

class Camera;
class RenderItems;
class RenderProgress;
class RenderTarget;
struct SettingsValues;

// What a print works out before it prints: page, render resolution, margins, sheets, fit.
struct PrintSheetLayout
{
    float W = 0, H = 0;          // drawing size, inches
    int P = 0;                   // printer resolution
    int horzRes = 0, vertRes = 0;
    float w = 0, h = 0;          // printable size, inches
    int o = 96;                  // render resolution
    int m = 0, l = 0;            // page in render pixels (logical units)
    float mL = 0, mT = 0, mR = 0, mB = 0;
    int nx = 1, ny = 1;
    float u = 1;                 // fit factor
    float Wf = 0, Hf = 0;        // drawing size after fitting
    float v = 1;                 // world inches per paper inch
    float p = 1;                 // world size of a render pixel
    int tilesPerSheet = 1;
    float R = 0, S = 0;          // the drawing's printable extent, render pixels
};

// The layout of a print on a printer of these measures with the page settings; false when the
// printer reports no page.
bool ComputePrintSheetLayout(const print::DeviceMetrics& metrics, const SettingsValues& settings,
                             PrintSheetLayout& layout);
// The camera view and projection of the tile at (tx, ty) render pixels of sheet (r, c).
void PrintTileView(const PrintSheetLayout& layout, int r, int c, int tx, int ty, Mat4& view, Mat4& projection);

class PrintPlan
{
public:
    static constexpr int kTile = 2048;

    explicit PrintPlan(print::PrinterDC* dc);
    virtual ~PrintPlan();
    PrintPlan(const PrintPlan&) = delete;
    PrintPlan& operator=(const PrintPlan&) = delete;

    void Print();
    // The tile's pixels (kTile x kTile RGBA, top row first) in the tile buffer; false when
    // nothing could be rendered (the tile stays blank).
    bool RenderTile(const Camera& camera, const Mat4& projection);

    // The feedback and Cancel of the run; the print's own progress window when null.
    RenderProgress* progress = nullptr;
    // What a tile shows: the open design when null.
    RenderItems* items = nullptr;
    // The last tile's pixels, RGBA top row first, kTile x kTile.
    const std::vector<uint32_t>& Tile() const { return m_tile; }

private:
    print::PrinterDC* m_dc;
    int m_resolution = 96;
    int m_viewKind = 0;
    int m_targetEdge = 2052;
    std::unique_ptr<RenderTarget> m_target;
    std::vector<uint32_t> m_readBack; // the whole target, reused for every tile
    std::vector<uint32_t> m_tile;
};
