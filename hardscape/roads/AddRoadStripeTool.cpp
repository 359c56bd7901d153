/*
 * Turns the points collected by the shape tool into a road stripe. Each point carries a curve type
 * taken from the class defaults, and BuildShape uses the same points and types for the shape.
 * Finishing creates the stripe, clears the points and adds the object.
 */
#include "hardscape/roads/AddRoadStripeTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/RoadStripePropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

int AddRoadStripeTool::GetClassId() const { return RoadStripe::kClassId; }

const PropList* AddRoadStripeTool::GetDefaults() const
{
    RoadStripe::InitDefaultProps();
    return &RoadStripe::DefaultProps();
}

void AddRoadStripeTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(
        std::make_unique<RoadStripePropDlg>(const_cast<PropList*>(GetDefaults()), RoadStripe::kClassId));
}

int AddRoadStripeTool::GetPointValue() const
{
    const PropList& rows = *GetDefaults();
    const int row = RoadStripePropDlg::kCurveTypeRow;
    // A missing row or a text without digits gives 0.
    return rows.Find(row) ? int(std::wcstol(rows.ValueOf(row).c_str(), nullptr, 10)) : 0;
}

void AddRoadStripeTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<int> types = values;
    // Each point needs a type: with 4 points and 3 values the fourth becomes Spline, and surplus
    // values are cut off.
    types.resize(pts.size(), CurvePoint::Spline);
    shape.SetFromPoints(kIdentityMatrix, pts, types, false);
    shape.Rebuild(3, 0.0f);
}

Object* AddRoadStripeTool::CreateStripe(bool closed)
{
    if (points.size() < 2)
        return nullptr;
    auto* stripe = static_cast<RoadStripe*>(TheToolHost().CreateObject(RoadStripe::kClassId));
    if (stripe)
        stripe->InitFromPoints(points, pointValues, closed, *GetDefaults());
    return stripe;
}

void AddRoadStripeTool::FinishOutline(bool closed)
{
    // Too few points end nothing: those already drawn stay.
    if (points.size() < 2)
        return;
    // The stripe is built first because it reads the points that ClearPoints empties.
    Object* stripe = CreateStripe(closed);
    ClearPoints();
    if (stripe)
        AddObject(stripe, kCommandId);
}
