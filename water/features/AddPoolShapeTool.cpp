/*
 * Carries the drawing steps shared by the pool shape tools, steered by m_traits. Each point takes
 * its type from the defaults, and a finished outline becomes an object through the derived tool's
 * MakeObject.
 */
#include "water/features/AddPoolShapeTool.h"

#include "core/CurvePoint.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "ui/PropDlg.h"

#include <cerrno>
#include <cwchar>

int AddPoolShapeTool::PointTypeOfRow(const PropList& defaults, int row)
{
    if (!defaults.Find(row))
        return CurvePoint::Line;
    const std::wstring text = defaults.ValueOf(row);
    wchar_t* end = nullptr;
    errno = 0;
    const long type = std::wcstol(text.c_str(), &end, 10);
    // Text without a leading number, or a number outside the known point types, falls back to a
    // straight line.
    if (end == text.c_str() || errno == ERANGE || type < CurvePoint::Line || type > CurvePoint::BezierCorner)
        return CurvePoint::Line;
    return int(type);
}

int AddPoolShapeTool::GetPointValue() const
{
    const PropList* defaults = GetDefaults();
    return defaults ? PointTypeOfRow(*defaults, m_traits.pointTypeRow) : CurvePoint::Line;
}

void AddPoolShapeTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(m_traits.elevationMode, 0.0f);
}

std::vector<int> AddPoolShapeTool::DrawnTypes() const
{
    std::vector<int> types = pointValues;
    // Pads with straight lines or cuts, so the result matches the points one for one.
    types.resize(points.size(), CurvePoint::Line);
    return types;
}

void AddPoolShapeTool::FinishOutline(bool closed)
{
    // Too few points leave the outline untouched, so drawing can go on.
    if (points.size() < m_traits.pointsNeeded)
        return;
    // MakeObject reads the points, so clearing has to wait until it returns.
    Object* object = MakeObject(closed);
    ClearPoints();
    if (object)
        AddObject(object, m_traits.commandId);
}

void AddPoolShapeTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(NewDefaultsPanel()); }
