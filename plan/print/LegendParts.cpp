/*
 * Turns legend content into plan shapes and spreadsheet cells. Boxes and lines share one helper
 * that creates a shape and appends it to the caller's list, which can then be given its drawing
 * order. A rebuild runs the caller's build step between saving and reapplying the drawing's
 * placement. The exports let the legend fill a local sheet and pass it to the spreadsheet writer.
 */
#include "plan/print/LegendParts.h"

#include "core/LineStyle.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadQLegend.h"
#include "render/Material.h"
#include "render/RenderHost.h"
#include "shape/CurvePoint.h"

namespace {

void AddLegendShape(std::vector<Object*>& objects, const std::vector<Vec3>& points, bool closed, uint32_t colour,
                    const LineStyle& style, float widthFactor)
{
    // When no shape can be created, nothing is appended, so a caller must not count on one new
    // entry per call.
    auto* shape = static_cast<CadShape*>(ObjectTable::CreateControl(CadShape::kClassId));
    if (!shape)
        return;
    shape->SetupFromPoints(points, std::vector<int>(points.size(), CurvePoint::Line), closed, 0.0f,
                           CadShape::DefaultProps());
    shape->Transparency = 0.0f;
    // A plain-colour texture: the fill shows the colour itself.
    shape->Material.texture = L"*0*C" + std::to_wstring(colour);
    // The load uses the name set just above, so the order matters; a colour of 255 gives the name
    // *0*C255, in decimal.
    shape->Material.SetTexture(LoadMaterialTexture(shape->Material.texture, 0));
    shape->lineStyle = style;
    // The factor is applied to the shape's own copy, so the caller's style keeps its width for the
    // next line.
    shape->lineStyle.width *= widthFactor;
    shape->MarkChanged(1);
    objects.push_back(shape);
}

} // namespace

void AddLegendBox(std::vector<Object*>& objects, float left, float top, float right, float bottom, uint32_t colour,
                  const LineStyle& style)
{
    AddLegendShape(objects, {{left, 0, top}, {right, 0, top}, {right, 0, bottom}, {left, 0, bottom}}, true, colour,
                   style, 1.0f);
}

void AddLegendLine(std::vector<Object*>& objects, const Vec2& from, const Vec2& to, const LineStyle& style, bool half)
{
    // The plan lies in x and z, so the y of each 2D point becomes the third coordinate.
    AddLegendShape(objects, {{from.x, 0, from.y}, {to.x, 0, to.y}}, false, 0xFF000000u, style, half ? 0.5f : 1.0f);
}

void RebuildLegendDrawing(CadSymbol& drawing, bool keep, const std::function<void()>& build)
{
    if (!drawing.Members.empty())
        drawing.Rebuild();
    const Vec3 pos = drawing.Pos;
    const float angle = drawing.Angle;
    // The scale has to be read before build, which may change the natural size. A drawing 150 wide
    // with a natural width of 100 has scale 1.5; if the new natural width is 120, it ends up 180
    // wide. A natural size of zero counts as scale 1.
    const float sx = drawing.NaturalSize[0] > 0.0f ? drawing.Size[0] / drawing.NaturalSize[0] : 1.0f;
    const float sz = drawing.NaturalSize[1] > 0.0f ? drawing.Size[1] / drawing.NaturalSize[1] : 1.0f;
    // An interactive edit only moves a table that is already there.
    if (!(keep && !drawing.Members.empty()))
        build();
    drawing.Pos = pos;
    drawing.Angle = angle;
    drawing.Size[0] = sx * drawing.NaturalSize[0];
    drawing.Size[1] = sz * drawing.NaturalSize[1];
    drawing.UpdateMatrix();
    drawing.Rebuild();
}

void OrderLegendParts(const std::vector<Object*>& objects)
{
    const Scene* scene = TheDesignHost().OpenDesign();
    // With no design open, numbering starts at the bare render class.
    uint32_t next = scene ? scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass) : CadObject::kRenderClass;
    // The low 24 bits hold the running number. Once they are all set, the remaining parts keep the
    // priority they had, as a further step would carry into the top byte.
    for (Object* o : objects)
        if ((next & 0x00FFFFFFu) < 0x00FFFFFFu)
            o->SetRenderPriority(next++);
}

LegendSheet::Cell& AddLegendCell(LegendSheet& sheet, int format, int column, int row, const std::wstring& text)
{
    LegendSheet::Cell& cell = sheet.AddCell(format);
    cell.column = column;
    cell.row = row;
    cell.text = text;
    return cell;
}

void SetLegendFormat(LegendSheet& sheet, int index, int32_t font, uint32_t flags, int alignment, int size,
                     uint32_t text, uint32_t back, bool numeric)
{
    if (index < 0)
        return;
    // The list grows to reach the index, so formats can be set in any order; skipped entries stay
    // at their defaults. The reference below is taken after the resize, which may move the
    // elements.
    if (sheet.styles.size() <= size_t(index))
        sheet.styles.resize(size_t(index) + 1);
    LegendSheet::SheetCellFormat& s = sheet.styles[size_t(index)];
    s.fontName = TheRenderHost().GetFontName(font);
    s.flags = flags;
    s.alignment = alignment;
    s.fontSize = size;
    s.textColour = text;
    s.fillColour = back;
    s.numeric = numeric;
}

void ExportLegendSheet(CadPlantLegend& legend)
{
    LegendSheet sheet;
    legend.FillSheet(sheet);
    ExportPlantLegendToSpreadsheet(sheet);
}

void ExportProductLegendSheet(CadQLegend& legend)
{
    LegendSheet sheet;
    legend.FillSheet(sheet);
    ExportProductLegendToSpreadsheet(sheet);
}
