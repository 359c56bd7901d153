/*
 * Turns the ground points gathered by the base tool into a RoamCam object and supplies the class
 * id, default properties and cursor for that drawing. FinishOutline asks CreateObject for the
 * path, then clears the points and hands the object to AddObject under the tool's command id.
 */
#include "walkthrough/AddRoamCamTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamCamPropDlg.h"

#include <cwchar>

namespace {
constexpr int kCurveTypeRow = 18;
constexpr int kOnGround = 1;
constexpr int kDrawCursorEntry = 37;
} // namespace

int AddRoamCamTool::GetClassId() const { return RoamCam::kClassId; }

const PropList* AddRoamCamTool::GetDefaults() const
{
    // Run before the address is handed out; the result is never null, so GetPointValue
    // dereferences it unchecked.
    RoamCam::InitDefaultProps();
    return &RoamCam::DefaultProps();
}

void AddRoamCamTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(RoamCamPropDlg::ForDefaults()); }

void AddRoamCamTool::RestoreCursor() { ShowCursor(kDrawCursorEntry); }

int AddRoamCamTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    // A missing row, or text that does not begin with a number, gives 0.
    return defaults.Find(kCurveTypeRow) ? int(std::wcstol(defaults.ValueOf(kCurveTypeRow).c_str(), nullptr, 10)) : 0;
}

void AddRoamCamTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kOnGround, 0.0f);
}

Object* AddRoamCamTool::CreateObject(bool closed)
{
    if (points.size() < 2)
        return nullptr;
    auto* path = static_cast<RoamCam*>(TheToolHost().CreateObject(RoamCam::kClassId));
    if (path)
        path->InitFromPoints(points, pointValues, closed);
    return path;
}

void AddRoamCamTool::FinishOutline(bool closed)
{
    // With fewer than two points nothing is created and the drawn points stay as they are.
    Object* path = CreateObject(closed);
    if (!path)
        return;
    ClearPoints();
    AddObject(path, kCommandId);
}
