/*
 * Turns the curves of a drawing into plan shapes and tells the user how many were made.
 * ExtractShapes either hands the whole job to the contour conversion or collects the curves itself
 * and passes them to MakeShapeObjects, which appends to the caller's list.
 */
#include "import/ExtractShapes.h"

#include "core/Mat4.h"
#include "import/ConvertDrawingToContours.h"
#include "import/DwgDrawing.h"
#include "objects/DesignHost.h"
#include "plan/objects/CadShape.h"
#include "platform/window/MessageBox.h"
#include "render/TextureSpec.h"
#include "shape/CurvePoint.h"
#include "tools/ToolHost.h"

#include <string>

namespace {
constexpr int kShapesExtracted = 9708;
}  // namespace

void MakeShapeObjects(const std::vector<ExtractedCurve>& curves, std::vector<Object*>& out)
{
    CadShape::InitDefaultProps();
    const PropList& defaults = CadShape::DefaultProps();
    for (const ExtractedCurve& c : curves) {
        auto* shape = dynamic_cast<CadShape*>(TheToolHost().CreateObject(CadShape::kClassId));
        // A curve whose object cannot be created is left out, so out may grow by fewer than
        // curves.size().
        if (!shape)
            continue;
        out.push_back(shape);
        // Each point gets the Line type, so the outline is straight from point to point.
        shape->SetupFromPoints(c.points, std::vector<int>(c.points.size(), CurvePoint::Line), c.closed, 100.0f,
                               defaults);
        shape->Transparency = 100.0f;
        shape->lineStyle.type = 1;
        shape->lineStyle.width = 0.1f;
        shape->lineStyle.corner = 1;
        shape->lineStyle.color = c.color;
        shape->Material.SetFromText(FormatColorTextureSpec(0xFFFFFFFF));
        shape->MarkChanged(1);
    }
}

bool DwgDrawing::ExtractShapes(std::vector<Object*>& out, Wnd* owner, const Mat4& transform, uint32_t color,
                               const DwgLayerArray* layerSelection, bool joinLines, float tolerance, bool contourLines,
                               bool keepPolylines)
{
    if (contourLines)
        return ConvertDrawingToContours(*this, out, owner, transform, color, layerSelection, joinLines, tolerance,
                                        true, keepPolylines);
    std::vector<ExtractedCurve> curves;
    if (!CollectExtractedCurves(*this, transform, color, layerSelection, joinLines, tolerance, false, keepPolylines,
                                curves))
        return false;
    // The list may hold objects already, so only the growth is counted: 2 before and 5 after
    // reports 3.
    const size_t before = out.size();
    MakeShapeObjects(curves, out);
    const size_t made = out.size() - before;
    // Making no shape counts as failure and shows no message.
    if (made == 0)
        return false;
    TheDesignHost().MessageBoxRes(kShapesExtracted, std::to_wstring(made), MB_OK);
    return true;
}
