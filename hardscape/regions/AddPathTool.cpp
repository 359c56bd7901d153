/*
 * Turns a drawn centre line into a path whose outline is a strip of the defaults' width around it.
 * BuildShape writes that outline to outlinePoints and outlineTypes, and CreateObject calls it and
 * then reads the two members. FinishOutline therefore clears them only after the path is made.
 */
#include "hardscape/regions/AddPathTool.h"

#include "core/CleanPolyline.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/PathPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kPathCurveTypeRow = 41;
constexpr int kPathWidthRow = 79;
constexpr int kPathOnGround = 1;
} // namespace

int AddPathTool::GetClassId() const { return Path::kClassId; }

const PropList* AddPathTool::GetDefaults() const
{
    Path::InitDefaultProps();
    return &Path::DefaultProps();
}

void AddPathTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(std::make_unique<PathPropDlg>(&Path::DefaultProps(), Path::kClassId));
}

int AddPathTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kPathCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kPathCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

// Text that does not start with a number parses to 0, and an infinite or NaN width also becomes 0,
// so the outline is never computed from a non-finite width.
float AddPathTool::GetPathWidth() const
{
    const PropList& defaults = *GetDefaults();
    if (!defaults.Find(kPathWidthRow))
        return 0.0f;
    const float width = std::wcstof(defaults.ValueOf(kPathWidthRow).c_str(), nullptr);
    return std::isfinite(width) ? width : 0.0f;
}

void AddPathTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<int> types = values;
    // Gives each point exactly one type; missing ones become 0.
    types.resize(pts.size(), 0);
    CleanPolyline(pts, types, outlinePoints, outlineTypes, std::vector<float>(pts.size(), GetPathWidth()));
    shape.SetFromPoints(kIdentityMatrix, outlinePoints, outlineTypes, true);
    shape.Rebuild(kPathOnGround, 0.0f);
}

void AddPathTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* path = CreateObject(closed);
    ClearPoints();
    outlinePoints.clear();
    outlineTypes.clear();
    if (path)
        AddObject(path, kCommandId);
}

Object* AddPathTool::CreateObject(bool closed)
{
    std::vector<Vec3> centre = points;
    std::vector<int> types = pointValues;
    types.resize(centre.size(), 0);
    // A loop repeats its first point and type at the end: A, B, C becomes A, B, C, A.
    if (closed && !centre.empty()) {
        centre.push_back(centre.front());
        types.push_back(types.front());
    }
    // The preview shape itself is dropped; the call is made for the outline members it fills,
    // which the rest of the method uses.
    Shape preview;
    BuildShape(preview, centre, types);
    // Centre points snapped together clean to fewer than two: such a path would have no area.
    if (outlinePoints.size() < 4)
        return nullptr;
    auto* path = static_cast<Path*>(TheToolHost().CreateObject(Path::kClassId));
    if (!path)
        return nullptr;
    path->DirectionCurve().SetFromPoints(kIdentityMatrix, centre, types, false);
    path->InitFromOutline(outlinePoints, outlineTypes, GetDefaults());
    path->DirWidth = GetPathWidth();
    // The long sides carry the border, the two ends across the path do not.
    Shape& outline = *path->GetShape();
    outline.SetPointData(0, 1.0f, true, false);
    const size_t n = outlinePoints.size();
    // The outline runs along one side and back along the other. With n = 6, points 0 to 2 and 3 to
    // 5 are the sides, and indices 2 and 5 begin the ends across the path, so these two lose the
    // border. The size check keeps the indices valid if the curve holds another number of points.
    if (n > 2 && !outline.curves.empty() && outline.curves[0] && outline.curves[0]->points.size() == n) {
        outline.curves[0]->points[n / 2 - 1].data[0] = 0.0f;
        outline.curves[0]->points[n - 1].data[0] = 0.0f;
    }
    path->MarkChanged(1);
    return path;
}
