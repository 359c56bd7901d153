/*
 * Turns drawn points into new roads, sidewalks and curbs. For a road, BuildShape widens the centre
 * line into an outline and leaves it in outlinePoints and outlineTypes, which CreateRoad reads
 * straight afterwards. Sidewalks and curbs share one tool class that uses the points as drawn and
 * tells the two apart by class id. Finishing builds the object first, then clears the points, then
 * adds the object if one was made.
 */
#include "hardscape/roads/RoadTools.h"

#include "core/Mat4.h"
#include "core/PolylineOffset.h"
#include "document/DocumentHost.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadPropDlg.h"
#include "hardscape/roads/SidewalkPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kRoadCurveTypeRow = 41;
constexpr int kRoadWidthRow = 79;
constexpr int kStripCurveTypeRow = 70;

int RowInt(const PropList& rows, int id)
{
    // A missing row and text that is not a number both read as 0.
    return rows.Find(id) ? int(std::wcstol(rows.ValueOf(id).c_str(), nullptr, 10)) : 0;
}
} // namespace

// ---- Roads ----

int AddRoadTool::GetClassId() const { return Road::kClassId; }

const PropList* AddRoadTool::GetDefaults() const
{
    Road::InitDefaultProps();
    return &Road::DefaultProps();
}

void AddRoadTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(std::make_unique<RoadPropDlg>(&Road::DefaultProps(), Road::kClassId));
}

int AddRoadTool::GetPointValue() const { return RowInt(*GetDefaults(), kRoadCurveTypeRow); }

float AddRoadTool::GetRoadWidth() const
{
    const PropList& defaults = *GetDefaults();
    if (!defaults.Find(kRoadWidthRow))
        return 0.0f;
    const float width = std::wcstof(defaults.ValueOf(kRoadWidthRow).c_str(), nullptr);
    return std::isfinite(width) ? width : 0.0f;
}

void AddRoadTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<int32_t> types(values.begin(), values.end());
    // The type list must match the points one for one; missing entries become 0.
    types.resize(pts.size(), 0);
    std::vector<int32_t> outTypes;
    // Every point gets the same width, the one in the class defaults.
    BuildCenterLineOutline(pts, types, outlinePoints, outTypes, std::vector<float>(pts.size(), GetRoadWidth()));
    outlineTypes.assign(outTypes.begin(), outTypes.end());
    shape.SetFromPoints(kIdentityMatrix, outlinePoints, outlineTypes, true);
    shape.Rebuild(0, 0.0f);
}

Object* AddRoadTool::CreateRoad(bool closing)
{
    std::vector<Vec3> centre = points;
    std::vector<int> types = pointValues;
    types.resize(centre.size(), 0);
    // A closed road is made by repeating the first point and its type at the end, so both lists
    // stay equally long.
    if (closing && !centre.empty()) {
        centre.push_back(centre.front());
        types.push_back(types.front());
    }
    Shape outline;
    BuildShape(outline, centre, types);
    // BuildShape has just refilled these members; an outline of fewer than four points makes no
    // road, and FinishOutline then only clears up.
    if (outlinePoints.size() < 4)
        return nullptr;
    auto* road = static_cast<Road*>(TheToolHost().CreateObject(Road::kClassId));
    if (road)
        road->CreateFromPoints(outlinePoints, outlineTypes);
    return road;
}

void AddRoadTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* road = CreateRoad(closed);
    ClearPoints();
    outlinePoints.clear();
    outlineTypes.clear();
    if (road)
        AddObject(road, kCommandId);
}

// ---- Sidewalks and curbs ----

AddSidewalkTool::AddSidewalkTool() : AddStripTool(83, 1567, Sidewalk::kClassId, 89) {}

AddCurbTool::AddCurbTool() : AddStripTool(85, 1574, Curb::kClassId, 93) {}

const PropList* AddStripTool::GetDefaults() const
{
    if (m_classId == Curb::kClassId) {
        Curb::InitDefaultProps();
        return &Curb::DefaultProps();
    }
    Sidewalk::InitDefaultProps();
    return &Sidewalk::DefaultProps();
}

void AddStripTool::OpenDefaultsPanel()
{
    // The panel takes a list it can change, while GetDefaults returns the class's table as const.
    PropList* defaults = const_cast<PropList*>(GetDefaults());
    if (m_classId == Curb::kClassId)
        TheDocumentHost().ShowPropertyPanel(std::make_unique<CurbPropDlg>(defaults, m_classId));
    else
        TheDocumentHost().ShowPropertyPanel(std::make_unique<SidewalkPropDlg>(defaults, m_classId));
}

int AddStripTool::GetPointValue() const { return RowInt(*GetDefaults(), kStripCurveTypeRow); }

void AddStripTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<int> types = values;
    types.resize(pts.size(), CurvePoint::Spline);
    // The shape built here is always open; whether the strip closes is passed on only in
    // CreateObject.
    shape.SetFromPoints(kIdentityMatrix, pts, types, false);
    shape.Rebuild(1, 0.0f);
}

Object* AddStripTool::CreateObject(bool closed)
{
    if (points.size() < 2)
        return nullptr;
    // Both class ids are handled as a Sidewalk here, so any class given to this tool must derive
    // from it.
    auto* strip = static_cast<Sidewalk*>(TheToolHost().CreateObject(m_classId));
    if (strip)
        strip->InitFromPoints(points, pointValues, closed, *GetDefaults());
    return strip;
}

void AddStripTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* strip = CreateObject(closed);
    // The points may be cleared only now, since CreateObject reads them.
    ClearPoints();
    if (strip)
        AddObject(strip, m_commandId);
}
