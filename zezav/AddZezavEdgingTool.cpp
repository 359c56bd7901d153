/*
 * Turns the points the user clicks into a photo edging object. FinishOutline copies the points and
 * their curve types, empties the tool, then hands the copies to the virtual MakeObject and adds
 * what it returns under the tool's command id. A subclass can therefore replace the class-specific
 * calls and keep the finishing steps.
 */
#include "zezav/AddZezavEdgingTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavEdgingPropDlg.h"
#include "zezav/ZezavToolRows.h"

int AddZezavEdgingTool::GetClassId() const { return ZezavEdging::kClassId; }

const PropList* AddZezavEdgingTool::GetDefaults() const
{
    // The table is filled before its address goes out, so a caller can read rows from it at once.
    ZezavEdging::InitDefaultProps();
    return &ZezavEdging::DefaultProps();
}

void AddZezavEdgingTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(ZezavEdgingPropDlg::ForDefaults()); }

int AddZezavEdgingTool::GetPointValue() const { return ZezavToolRows::Integer(GetDefaults(), kCurveTypeRow); }

void AddZezavEdgingTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    ZezavToolRows::BuildOutline(shape, pts, values);
}

Object* AddZezavEdgingTool::MakeObject(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    auto* edging = static_cast<ZezavEdging*>(TheToolHost().CreateObject(ZezavEdging::kClassId));
    if (edging)
        edging->SetupEdging(points, types, closed);
    return edging;
}

void AddZezavEdgingTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    // Both lists are copied before ClearPoints, because MakeObject still needs them afterwards.
    const std::vector<Vec3> outline = ZezavToolRows::OnPhotoPlane(points);
    const std::vector<int> types = pointValues;
    ClearPoints();
    if (Object* made = MakeObject(outline, types, closed))
        AddObject(made, m_commandId);
}
