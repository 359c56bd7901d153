/*
 * Holds what the plan shape tools share, from clicked points to an added object. BuildShape makes
 * the rubber band, and FinishOutline ends in AddFromPoints or AddFromCurvePoints, which create the
 * shape, set it up and add it under the tool's command. Two default tables are in play:
 * KindDefaults feeds the panel and the new shape, GetDefaults the type of new points. Derived
 * tools override these steps singly.
 */
#include "plan/objects/AddCadShapeTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadShapePropDlg.h"
#include "render/DrawSprite.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>

int AddCadShapeTool::GetClassId() const { return CadShape::kClassId; }

const PropList& AddCadShapeTool::KindDefaults() const
{
    CadShape::InitDefaultProps();
    return CadShape::DefaultProps();
}

int AddCadShapeTool::KindClassId() const { return CadShape::kClassId; }

// This stays the plain shape's table even where a tool overrides KindDefaults; GetPointValue reads
// the type of new points from it.
const PropList* AddCadShapeTool::GetDefaults() const
{
    CadShape::InitDefaultProps();
    return &CadShape::DefaultProps();
}

std::unique_ptr<CadShapePropDlg> AddCadShapeTool::NewDefaultsPanel() const
{
    return std::make_unique<CadShapePropDlg>(m_helpTopic);
}

void AddCadShapeTool::OpenDefaultsPanel()
{
    const PropList& rows = KindDefaults();
    auto panel = NewDefaultsPanel();
    // A material or curve type row that the kind's table lacks is passed as -1, so one call serves
    // kinds with and without them.
    panel->InitForDefaults(const_cast<PropList*>(&rows), KindClassId(), -1,
                           rows.Find(CadShape::kMaterialBase) ? CadShape::kMaterialBase : -1, CadShape::kToggleRow,
                           rows.Find(CadShape::kCurveTypeRow) ? CadShape::kCurveTypeRow : -1, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddCadShapeTool::GetPickFlags() const { return kGroundPickMask; }

int AddCadShapeTool::GetPointValue() const
{
    const Prop* row = GetDefaults()->Find(CadShape::kCurveTypeRow);
    // A missing row and text that does not start with a number both give 0.
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

bool AddCadShapeTool::OptionChosen(int row) const
{
    const Prop* option = KindDefaults().Find(row);
    // Only the leading whole number counts: "1" is chosen, while "0", empty text and a missing row
    // are not.
    return option && std::wcstol(option->value.c_str(), nullptr, 10) >= 1;
}

float AddCadShapeTool::KindNumber(int row) const
{
    const Prop* value = KindDefaults().Find(row);
    // The conversion uses the decimal sign of the current C locale.
    return value ? std::wcstof(value->value.c_str(), nullptr) : 0.0f;
}

void AddCadShapeTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

void AddCadShapeTool::AddFromPoints(const std::vector<Vec3>& pts, const std::vector<int>& types, bool closed)
{
    // The object is created as a CadShape for all kinds; the kind enters through the table from
    // KindDefaults below.
    auto* shape = dynamic_cast<CadShape*>(TheToolHost().CreateObject(CadShape::kClassId));
    // The clicked points go even when creation fails, so the next click starts a new outline. As
    // pts is read after this, callers must not pass the tool's own points list.
    ClearPoints();
    if (!shape)
        return;
    const PropList& defaults = KindDefaults();
    shape->SetupFromPoints(pts, types, closed, CadShape::DefaultTransparency(defaults), defaults);
    AddObject(shape, GetPromptId());
}

void AddCadShapeTool::AddFromCurvePoints(const std::vector<CurvePoint>& pts, bool closed)
{
    auto* shape = dynamic_cast<CadShape*>(TheToolHost().CreateObject(CadShape::kClassId));
    // Cleared before pts is read, as in AddFromPoints, so the curve points must not depend on the
    // tool's lists.
    ClearPoints();
    if (!shape)
        return;
    const PropList& defaults = KindDefaults();
    shape->SetupFromCurvePoints(pts, closed, CadShape::DefaultTransparency(defaults), defaults);
    AddObject(shape, GetPromptId());
}

void AddCadShapeTool::DrawMarkers(const std::vector<Vec3>& pts, size_t first)
{
    // Points before first get no marker: with three points and first = 1, only the second and
    // third are marked.
    for (size_t i = first; i < pts.size(); ++i)
        DrawControlPointSprite(pts[i], 0);
}

void AddCadShapeTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    // A free shape lies on the plan.
    std::vector<Vec3> flat = points;
    for (Vec3& p : flat)
        p.y = 0.0f;
    // Copied for the same reason as the points: the tool's lists are emptied before the new shape
    // reads its types.
    const std::vector<int> types = pointValues;
    AddFromPoints(flat, types, closed);
}
