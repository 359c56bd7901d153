#pragma once

// What the plant and product legends build their tables from: filled boxes and grid lines as
// plan shapes, the rebuild that keeps the drawing's place while its contents change, and the
// cells and formats of the spreadsheet sheet.
#include "core/Vec2.h"
#include "import/LegendSheet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CadPlantLegend;
class CadQLegend;
class CadSymbol;
class Object;
struct LineStyle;

// A closed rectangle filled with the colour, outlined in the style; none when it cannot be made.
void AddLegendBox(std::vector<Object*>& objects, float left, float top, float right, float bottom, uint32_t colour,
                  const LineStyle& style);
// An open black line in the style, at half its width when asked.
void AddLegendLine(std::vector<Object*>& objects, const Vec2& from, const Vec2& to, const LineStyle& style, bool half);
// Regenerates the drawing's members through build (unless keep), then gives the drawing back its
// position, angle and scale against the new natural size.
void RebuildLegendDrawing(CadSymbol& drawing, bool keep, const std::function<void()>& build);
// Gives the parts rising plan priorities in their order, so that each draws over the ones
// before it (they are in no object list, which would count them).
void OrderLegendParts(const std::vector<Object*>& objects);
// The next cell of the sheet.
LegendSheet::Cell& AddLegendCell(LegendSheet& sheet, int format, int column, int row, const std::wstring& text);
void SetLegendFormat(LegendSheet& sheet, int index, int32_t font, uint32_t flags, int alignment, int size,
                     uint32_t text, uint32_t back, bool numeric);
// The legends' "Export to Excel...": the legend's table in a new sheet, written as a workbook
// where the user chooses.
void ExportLegendSheet(CadPlantLegend& legend);
void ExportProductLegendSheet(CadQLegend& legend);
