#pragma once

// The layout a plant or product legend hands to the spreadsheet export: its cell styles, its
// border, its cells in writing order and its column count.
#include <cstdint>
#include <string>
#include <vector>

struct LegendSheet
{
    struct SheetCellFormat
    {
        std::wstring fontName;
        uint32_t flags = 0;     // bit 0 bold, bit 1 italic
        int alignment = 0;      // 0 left, 1 centre, 2 right
        int fontSize = 10;      // points
        uint32_t textColour = 0;         // Windows colour: red in the low byte
        uint32_t fillColour = 0xFFFFFF;
        bool numeric = false;
    };
    struct Cell
    {
        int column = 0, row = 0;
        std::wstring text;
        std::wstring picturePath; // empty: none
        float pictureSize = 1.0f; // the legend's symbol size
        bool title = false;
        bool footer = false; // product legend only
        int style = 0;
    };

    std::vector<SheetCellFormat> styles;
    int borderStyle = 1; // 0 none, 1 solid, 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot
    uint32_t borderColour = 0;
    std::vector<Cell> cells;
    int columnCount = 0;

    // A new cell at the end of the list, of that format, with everything else as a new cell has
    // it (column and row 0, no text, no picture, not a title or a footer).
    Cell& AddCell(int format)
    {
        cells.emplace_back();
        cells.back().style = format;
        return cells.back();
    }
};

// The entry of the standard 56-colour spreadsheet palette (indexes 8 to 63) nearest a Windows
// colour; the lower index on a tie.
int NearestPaletteIndex(uint32_t colour);
// The palette entry as 0xRRGGBB.
uint32_t PaletteRgb(int index);

// The legend written as a workbook of one sheet at the path; false with the reason in error.
// product: the product legend's rules for its title and footer rows.
// The spreadsheet export reads the legend's layout under this name.
using LegendTable = LegendSheet;
bool WriteLegendWorkbook(const LegendTable& table, bool product, const std::wstring& path, std::string& error);

// The "Export to Excel..." buttons of the legends' panels: the save dialog, the workbook, the
// error box of a failed save and, after a save, the offer to open it.
void ExportPlantLegendToSpreadsheet(const LegendSheet& table);
void ExportProductLegendToSpreadsheet(const LegendSheet& table);
