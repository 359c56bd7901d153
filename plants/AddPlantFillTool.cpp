/*
 * Turns a drawn outline into a plant fill or a plant row. The shared base class shows the points
 * as a curve and, when the drawing ends, calls the derived tool's Create, clears the points and
 * hands the object to AddObject under the tool's command id. The derived tools supply the
 * defaults, the defaults panel and the object itself. Create reads the points and point values
 * gathered by the base, so both must stay intact until it returns.
 */
#include "plants/AddPlantFillTool.h"
#include "plants/AddPlantRowTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plants/PlantFill.h"
#include "plants/PlantFillPropDlg.h"
#include "plants/PlantRow.h"
#include "plants/PlantRowPropDlg.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

AddPlantOutlineTool::AddPlantOutlineTool(int toolIndex, int commandId, int classId, int curveTypeRow,
                                         size_t minPoints)
    : AddShapeTool(toolIndex), m_commandId(commandId), m_classId(classId), m_curveTypeRow(curveTypeRow),
      m_minPoints(minPoints)
{
}

int AddPlantOutlineTool::GetPointValue() const
{
    const PropList& rows = *GetDefaults();
    // The defaults keep the curve type as text; a missing row or text without a leading number
    // gives 0.
    return rows.Find(m_curveTypeRow) ? int(std::wcstol(rows.ValueOf(m_curveTypeRow).c_str(), nullptr, 10)) : 0;
}

void AddPlantOutlineTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<int> types = values;
    // Makes both lists equally long: with 4 points and 3 values the fourth point becomes Spline,
    // and surplus values are cut.
    types.resize(pts.size(), CurvePoint::Spline);
    shape.SetFromPoints(kIdentityMatrix, pts, types, false);
    shape.Rebuild(2, 0.0f);
}

void AddPlantOutlineTool::FinishOutline(bool closed)
{
    // Too few points: the drawing stays on screen and goes on.
    if (points.size() < m_minPoints)
        return;
    Object* object = Create(closed);
    // Cleared only after Create has read the points, and also when it returned null, so a failed
    // creation does not leave the old outline behind.
    ClearPoints();
    if (object)
        AddObject(object, m_commandId);
}

AddPlantFillTool::AddPlantFillTool() : AddPlantOutlineTool(kToolIndex, kCommandId, PlantFill::kClassId, 23, 3) {}

const PropList* AddPlantFillTool::GetDefaults() const
{
    PlantFill::InitDefaultProps();
    return &PlantFill::DefaultProps();
}

void AddPlantFillTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(
        std::make_unique<PlantFillPropDlg>(const_cast<PropList*>(GetDefaults()), PlantFill::kClassId));
}

Object* AddPlantFillTool::Create(bool /*closed*/)
{
    auto* fill = static_cast<PlantFill*>(TheToolHost().CreateObject(PlantFill::kClassId));
    if (fill)
        fill->InitFromPoints(points, pointValues);
    return fill;
}

AddPlantRowTool::AddPlantRowTool() : AddPlantOutlineTool(kToolIndex, kCommandId, PlantRow::kClassId, 20, 2) {}

const PropList* AddPlantRowTool::GetDefaults() const
{
    PlantRow::InitDefaultProps();
    return &PlantRow::DefaultProps();
}

void AddPlantRowTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(
        std::make_unique<PlantRowPropDlg>(const_cast<PropList*>(GetDefaults()), PlantRow::kClassId));
}

Object* AddPlantRowTool::Create(bool closed)
{
    auto* row = static_cast<PlantRow*>(TheToolHost().CreateObject(PlantRow::kClassId));
    if (row)
        row->InitFromTool(points, pointValues, closed);
    return row;
}
