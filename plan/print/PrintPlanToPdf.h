#pragma once

// A one-page PDF of the drawing size, the plan rendered in tiles of at most 2048 pixels and each
// placed on the page as an image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PdfWriterDocument;
class RenderItems;
class RenderProgress;
class RenderTarget;
struct SettingsValues;

// The page and raster of a PDF export.
struct PdfPlanLayout
{
    float W = 0, H = 0;        // page, inches (at most 200)
    float Wpt = 0, Hpt = 0;    // page, points
    int d = 300;               // resolution
    int pxW = 0, pxH = 0;      // raster
    float lotW = 0, lotH = 0;  // world inches
    float p = 1;               // world size of a pixel
    int tiles = 0;
    bool capped = false;       // the drawing was larger than a PDF page takes
};

// Page, resolution and raster of the settings' drawing.
PdfPlanLayout ComputePdfPlanLayout(const SettingsValues& settings);
// The lot of both exports: the drawing at the print scale, each side within 120 .. 36000.
void PlanExportLot(const SettingsValues& settings, float& lotW, float& lotH);
// Where tile (tx, ty) of tw x th pixels lands on the page, in points: left x, top edge y from
// the page's bottom, width and height.
void PdfTilePlacement(const PdfPlanLayout& layout, int tx, int ty, int tw, int th, float out[4]);

class PrintPlanToPdf
{
public:
    static constexpr int kTile = 2048;

    PrintPlanToPdf();
    virtual ~PrintPlanToPdf();
    PrintPlanToPdf(const PrintPlanToPdf&) = delete;
    PrintPlanToPdf& operator=(const PrintPlanToPdf&) = delete;

    bool Save(const std::wstring& path);

    // The feedback and Cancel of the run; the export's own progress window when null.
    RenderProgress* progress = nullptr;
    // What a tile shows: the open design when null.
    RenderItems* items = nullptr;

private:
    bool RenderTilePixels(int tx, int ty, int tw, int th, const PdfPlanLayout& layout);

    std::unique_ptr<PdfWriterDocument> m_document;
    int m_viewKind = 0;
    int m_targetEdge = 2052;
    std::unique_ptr<RenderTarget> m_target;
    std::vector<uint32_t> m_readBack;
    std::vector<uint32_t> m_tile;
};
