/*
 * Turns two clicks into a Cylinder, reading them as centre and rim or as the ends of a diameter.
 * CircleOf does this for both the preview and the final object. BuildShape also stores the mode,
 * centre and radius in the tool, and UpdateRulerMarkers relies on them, so the markers follow the
 * last shape built. FinishOutline works the circle out again from the clicks instead.
 */
#include "hardscape/buildings/AddCylinderTool.h"

#include "core/Box3.h"
#include "core/CurvePoints.h"
#include "document/DocumentHost.h"
#include "document/GroundProbes.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/CylinderPropDlg.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextUtils.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/CurvePoint.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

int AddCylinderTool::GetClassId() const { return Cylinder::kClassId; }

const PropList* AddCylinderTool::GetDefaults() const
{
    Cylinder::InitDefaultProps();
    return &Cylinder::DefaultProps();
}

void AddCylinderTool::OpenDefaultsPanel()
{
    Cylinder::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<CylinderPropDlg>(&Cylinder::DefaultProps()));
}

// Only a value of 1 or more in the row selects two-corner mode. A missing row, "0" or text that is
// no number, which wcstol reads as 0, all mean centre mode.
bool AddCylinderTool::CentreMode()
{
    Cylinder::InitDefaultProps();
    const Prop* row = Cylinder::DefaultProps().Find(Cylinder::kTwoCornerRow);
    return !row || std::wcstol(row->value.c_str(), nullptr, 10) < 1;
}

// The radius is measured in plan, ignoring heights. For points at x 0, z 0 and x 6, z 8, centre
// mode gives centre (0, 0) and radius 10; two-corner mode gives centre (3, 4) and radius 5.
void AddCylinderTool::CircleOf(const Vec3& first, const Vec3& second, bool centre, Vec3& c, float& r)
{
    c = centre ? first : Vec3{(first.x + second.x) / 2, (first.y + second.y) / 2, (first.z + second.z) / 2};
    c.y = 0;
    r = std::hypot(second.x - c.x, second.z - c.z);
}

void AddCylinderTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    if (pts.size() < 2)
        return;
    const float g = GetGroundHeightAt(pts.front());
    centreMode = CentreMode();
    CircleOf(pts.front(), pts.back(), centreMode, circleCentre, radius);
    std::vector<CurvePoint> circle;
    const Vec3& c = circleCentre;
    // The circle is described by its bounding square, laid level at the ground height under the
    // first point.
    MakeRectCurvePoints(Box3{c.x - radius, g, c.z - radius, c.x + radius, g, c.z + radius}, circle);
    shape.SetFromCurvePoints(circle, true, 1);
    shape.Rebuild(0, g);
}

void AddCylinderTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    if (DesignSettings().AutoDim) {
        const float g = GetGroundHeightAt(pts.front());
        const Vec3 line[2] = {{pts.front().x, g, pts.front().z}, {pts.back().x, g, pts.back().z}};
        DrawAutoDimensions({line[0], line[1]}, false, 0, 1.0f, 0.0f);
        // Without a current view the line falls back to AutoDimColor; the plan colour needs a view
        // whose currentView is 0.
        const View* view = View::Current();
        const Settings* settings = Settings::Current();
        if (settings)
            DrawLineStrip(line, 2, false,
                          view && view->currentView == 0 ? settings->PlanAutoDimColor : settings->AutoDimColor);
    }
    for (const Vec3& p : pts)
        DrawControlPointSprite(p, 0);
}

void AddCylinderTool::UpdateRulerMarkers()
{
    View* view = View::Current();
    if (!view)
        return;
    // Written as a negated comparison so that a radius that is not a number hides the marker too,
    // as does one close to zero.
    if (points.empty() || !(radius > 1e-5f)) {
        view->HideRulerMarker();
        return;
    }
    const Vec3 reference = centreMode ? circleCentre : points.front();
    // The signs put the marker in the cursor's quadrant. With centre (0, 0), radius 10 and the
    // cursor at x 6, z -8 it lands at x 10, z -10, a corner of the bounding square and not a point
    // on the circle.
    const float sx = cursorPoint.x < reference.x ? -1.0f : 1.0f;
    const float sz = cursorPoint.z < reference.z ? -1.0f : 1.0f;
    view->SetRulerMarker(reference);
    view->MoveRulerMarker({reference.x + sx * radius, reference.y, reference.z + sz * radius});
}

void AddCylinderTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 2)
        return;
    Vec3 c;
    float r = 0;
    // CentreMode also initialises the class defaults, which DefaultProps supplies below. The
    // results go to locals, so clearing the points next does not affect them.
    CircleOf(points[0], points[1], CentreMode(), c, r);
    ClearPoints();
    auto* cylinder = dynamic_cast<Cylinder*>(TheToolHost().CreateObject(Cylinder::kClassId));
    if (!cylinder)
        return;
    // Equal radii give straight sides; a radius of 5 makes the cylinder 10 high.
    cylinder->Radius1 = cylinder->Radius2 = r;
    cylinder->Height = 2 * r;
    GeomObj::InitFromDefaults(*cylinder, c, Cylinder::DefaultProps());
    AddObject(cylinder, kCommandId);
}
