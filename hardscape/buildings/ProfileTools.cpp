/*
 * Turns clicked points into extrusions, lathes and lofts, and shows a column at the pointer before
 * it is placed. Each outline tool takes the curve type of a new point from its class defaults,
 * previews the points as an open curve through BuildShape, and in FinishOutline creates the
 * object, fills it from the collected points and adds it. The tools keep no settings of their own:
 * they read the static default table of the class they create, which must be initialised before
 * use.
 */
#include "hardscape/buildings/ProfileTools.h"

#include "catalog/Accessory.h"
#include "document/DocumentHost.h"
#include "document/GroundProbes.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/ExtrusionPropDlg.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/LathePropDlg.h"
#include "hardscape/buildings/Loft.h"
#include "hardscape/buildings/LoftPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {
// wcstol stops at the first character that is not part of a number, so "2x" gives 2 and an empty
// text gives 0.
int RowInt(const PropList& table, int id) { return int(std::wcstol(table.ValueOf(id).c_str(), nullptr, 10)); }
float RowNumber(const PropList& table, int id)
{
    const double v = std::wcstod(table.ValueOf(id).c_str(), nullptr);
    // wcstod also accepts texts such as "inf" and "nan"; these become 0 so that they cannot reach
    // a placement.
    return std::isfinite(v) ? float(v) : 0.0f;
}
// The ground is sampled once, under the first point, so the whole preview lies at one height even
// on sloping terrain. The empty check has to come first because front() needs a point.
void GroundPreview(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    if (pts.empty())
        return;
    const float g = GetGroundHeightAt(pts.front());
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, g);
}
} // namespace

// ---- Extrusion ----

int AddExtrusionTool::GetClassId() const { return Extrusion::kClassId; }

const PropList* AddExtrusionTool::GetDefaults() const
{
    // Initialising comes first so that the table has its rows when the pointer is handed out. The
    // table belongs to the class, and callers must not delete it.
    Extrusion::InitDefaultProps();
    return &Extrusion::DefaultProps();
}

void AddExtrusionTool::OpenDefaultsPanel()
{
    Extrusion::InitDefaultProps();
    // The panel gets the class table itself rather than a copy.
    TheDocumentHost().ShowPropertyPanel(std::make_unique<ExtrusionPropDlg>(&Extrusion::DefaultProps()));
}

int AddExtrusionTool::GetPointValue() const { return RowInt(*GetDefaults(), Extrusion::kCurveTypeRow); }

void AddExtrusionTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    GroundPreview(shape, pts, values);
}

void AddExtrusionTool::FinishOutline(bool closed)
{
    // One point makes no curve. Returning before ClearPoints keeps that point, so drawing can go
    // on.
    if (points.size() < 2)
        return;
    // The cast gives null when no object was created or it is of another class; the points are
    // then still cleared, but nothing is added.
    auto* extrusion = dynamic_cast<Extrusion*>(TheToolHost().CreateObject(Extrusion::kClassId));
    if (extrusion)
        extrusion->InitFromPoints(points, pointValues, closed);
    // The points must be cleared after InitFromPoints, which reads them, and not before.
    ClearPoints();
    if (extrusion)
        AddObject(extrusion, kCommandId);
}

// ---- Lathe ----

int AddLatheTool::GetClassId() const { return Lathe::kClassId; }

const PropList* AddLatheTool::GetDefaults() const
{
    Lathe::InitDefaultProps();
    return &Lathe::DefaultProps();
}

void AddLatheTool::OpenDefaultsPanel()
{
    Lathe::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<LathePropDlg>(&Lathe::DefaultProps()));
}

int AddLatheTool::GetPointValue() const { return RowInt(*GetDefaults(), Lathe::kCurveTypeRow); }

void AddLatheTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    GroundPreview(shape, pts, values);
}

void AddLatheTool::FinishOutline(bool closed)
{
    // The same steps as for an extrusion: too few points leave the drawing as it is, and the
    // object is filled before the points are cleared.
    if (points.size() < 2)
        return;
    auto* lathe = dynamic_cast<Lathe*>(TheToolHost().CreateObject(Lathe::kClassId));
    if (lathe)
        lathe->InitFromPoints(points, pointValues, closed);
    ClearPoints();
    if (lathe)
        AddObject(lathe, kCommandId);
}

// ---- Loft ----

int AddLoftTool::GetClassId() const { return Loft::kClassId; }

const PropList* AddLoftTool::GetDefaults() const
{
    Loft::InitDefaultProps();
    return &Loft::DefaultProps();
}

void AddLoftTool::OpenDefaultsPanel()
{
    Loft::InitDefaultProps();
    auto panel = std::make_unique<LoftPropDlg>();
    // This panel is made empty, so it has to be tied to the default table before it is shown.
    panel->InitForDefaults(&Loft::DefaultProps(), Loft::kClassId);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

int AddLoftTool::GetPointValue() const { return RowInt(*GetDefaults(), Loft::kCurveTypeRow); }

void AddLoftTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    // No ground height is sampled here, unlike in GroundPreview; mode 3 is given a height of 0
    // instead.
    shape.Rebuild(3, 0.0f);
}

void AddLoftTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    auto* loft = dynamic_cast<Loft*>(TheToolHost().CreateObject(Loft::kClassId));
    if (loft)
        loft->InitFromPoints(points, pointValues, closed);
    ClearPoints();
    if (loft)
        AddObject(loft, kCommandId);
}

// ---- Column ----

int AddColumnTool::GetClassId() const { return Column::kClassId; }

const PropList* AddColumnTool::GetDefaults() const
{
    Column::InitDefaultProps();
    return &Column::DefaultProps();
}

// Only builds the panel; unlike the outline tools, this class does not show it itself.
std::unique_ptr<PropDlg> AddColumnTool::NewDefaultsPanel() const { return std::make_unique<ColumnPropDlg>(); }

void AddColumnTool::PlacePreview(const Vec3& point)
{
    // Without a preview object there is nothing to move, and the default table is not touched.
    if (!preview)
        return;
    const PropList& table = *GetDefaults();
    // Row 13 is passed on as text and row 16 as a number, so an unreadable row 16 counts as 0. The
    // table is read at each call, so edited defaults show at the next one.
    preview->Setup(table.ValueOf(13), point, {0, 0, 0}, {0, 0, 0}, RowNumber(table, 16), false, false, true);
}
