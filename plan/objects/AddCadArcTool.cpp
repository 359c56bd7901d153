/*
 * Turns three clicks into an open plan arc and labels its preview with the angle or the diameter.
 * BuildShape, for the preview, and FinishOutline, for the finished object, both take their angles
 * from ArcAngles, so the two agree. BuildShape also reads the mode and lets ArcAngles track the
 * cursor's turn; FinishOutline relies on the centreMode and reversed left by that, so a preview
 * has to come first. DrawArcLabels likewise shows the centre, radius and sweep that the last
 * successful BuildShape stored.
 */
#include "plan/objects/AddCadArcTool.h"

#include "core/Angles.h"
#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadArc.h"
#include "plan/objects/CadShapePropDlg.h"
#include "plan/objects/TextUtils.h"
#include "render/DrawSprite.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <climits>
#include <cmath>

namespace {
constexpr float kQuarterTurn = 1.5707964f, kFullTurn = 6.2831855f;
} // namespace

const PropList& AddCadArcTool::KindDefaults() const
{
    CadArc::InitDefaultProps();
    return CadArc::DefaultProps();
}

int AddCadArcTool::KindClassId() const { return CadArc::kClassId; }

std::unique_ptr<CadShapePropDlg> AddCadArcTool::NewDefaultsPanel() const
{
    return std::make_unique<CadArcPropDlg>(m_helpTopic);
}

// Since atan2 gives -pi to pi, the result runs from minus a quarter turn (along -x) to just under
// three quarters; callers add or subtract a full turn to put the end after the start.
float AddCadArcTool::AngleOf(const Vec3& v) { return kQuarterTurn - std::atan2(v.z, v.x); }

bool AddCadArcTool::ArcAngles(const Vec3& p0, const Vec3& p1, const Vec3& p2, bool tracking, Vec3* cursor,
                              Vec3& c, float& r, float& s, float& e)
{
    if (!centreMode) {
        r = CircleThroughPoints(p0, p1, p2, &c);
        // Written as a negation so that a NaN radius is refused as well.
        if (!(r > 0.0f))
            return false;
        s = AngleOf(p0 - c);
        e = AngleOf(p1 - c);
        if (s > e)
            s -= kFullTurn;
        // The sign tells on which side of the chord p2 lies; when the arc found so far misses it,
        // the rest of the circle is taken. With the centre at 0, p0 on +x and p1 on +z, s is -270
        // degrees and e is 0. A p2 between them gives a positive value, and the arc becomes 0 to
        // 90 degrees, through p2.
        if ((p2.x - p0.x) * (p1.z - p0.z) - (p1.x - p0.x) * (p2.z - p0.z) > 0.0f) {
            const float start = s;
            s = e;
            e = start + kFullTurn;
        }
        return r > 1e-5f && e > s;
    }
    c = p0;
    r = Length(p1 - p0);
    if (!(r > 1e-5f))
        return false;
    Vec3 u = p1 - c, v = p2 - c;
    Vec3Normalize(u);
    Vec3Normalize(v);
    s = AngleOf(u);
    e = AngleOf(v);
    if (tracking) {
        const float w = v.x * u.z - v.z * u.x;
        // The sign of w is the side of the start direction the cursor is on. Too close to that
        // line to tell, the last side is kept.
        if (std::fabs(w) > 1e-5f) {
            // The sign also changes opposite the start, so the dot product limits the test to
            // about 26 degrees around the start direction.
            const int side = w < 0.0f ? -1 : 1;
            // Crossing the start direction decides the way round; the opposite ray does not.
            if (Dot(u, v) > 0.9f && side != previousSide)
                reversed = AngleDelta(e, previousEnd) > 0.0f;
            previousSide = side;
        }
        previousEnd = e;
    }
    // The angles must grow from s to e, so a reversed arc swaps its ends. Start 0 and cursor at 90
    // degrees give a quarter arc; reversed, 90 to 360 degrees, the other three quarters.
    if (reversed)
        std::swap(s, e);
    if (e < s)
        e += kFullTurn;
    if (cursor) {
        // After the swap the cursor's end is s and no longer e.
        const float t = reversed ? s : e;
        *cursor = c + Vec3{r * std::sin(t), 0.0f, r * std::cos(t)};
    }
    return e > s;
}

void AddCadArcTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    ReadMode();
    // Two points fix no arc yet, so the preview is the straight line between them.
    if (pts.size() == 2) {
        shape.SetFromPoints(kIdentityMatrix, pts, values, false);
        shape.Rebuild(0, 0.0f);
        return;
    }
    if (pts.size() != 3)
        return;
    Vec3 c, cursor = pts[2];
    float r = 0.0f, s = 0.0f, e = 0.0f;
    if (!ArcAngles(pts[0], pts[1], pts[2], true, &cursor, c, r, s, e))
        return;
    centre = c;
    radius = r;
    sweep = e - s;
    std::vector<CurvePoint> arc;
    MakeCirclePoints(c, r, s, e, arc, INT_MAX);
    shape.SetFromCurvePoints(arc, false, 1);
    shape.Rebuild(0, 0.0f);
}

void AddCadArcTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 3)
        return;
    Vec3 c;
    float r = 0.0f, s = 0.0f, e = 0.0f;
    // Clicks that give no arc stay, so the user can take one back.
    if (!ArcAngles(points[0], points[1], points[2], false, nullptr, c, r, s, e))
        return;
    std::vector<CurvePoint> arc;
    MakeCirclePoints(c, r, s, e, arc, INT_MAX);
    AddFromCurvePoints(arc, false);
}

void AddCadArcTool::DrawArcLabels(const std::vector<Vec3>& pts, bool centreLine)
{
    const float below = float(DesignSettings().AutoDimFontHeight) * ShapeViewState::DisplayScale();
    if (centreMode && pts.size() >= 3 && sweep > 0.0f) {
        // The factor turns radians into degrees: a sweep of 1.5707964 is shown as 90.
        const std::wstring text = StringTable::Text(6569) + L": " + FormatValue(kValueAngle, sweep * 57.295776f, 0);
        DrawPointLabel(pts[0], text, {0.0f, below});
        if (centreLine) {
            const Vec3 leg[2] = {pts[0], pts.back()};
            DrawClippedPolyline(leg, 2, false, 0, AutoDimColour(), 0.0f);
        }
    } else if (!centreMode && pts.size() >= 3 && radius > 0.0f && radius < 36000.0f) {
        // Three points nearly in line give a huge circle with a far-off centre; from a radius of
        // 36000 on, neither it nor the label is drawn.
        DrawControlPointSprite(centre, 0);
        const std::wstring text = StringTable::Text(6213) + L": " + FormatValue(kValueLength, 2.0f * radius, 1);
        DrawPointLabel(centre, text, {0.0f, below});
        if (centreLine) {
            const Vec3 leg[2] = {centre, pts.back()};
            DrawClippedPolyline(leg, 2, false, 0, AutoDimColour(), 0.0f);
        }
    }
}

void AddCadArcTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    DrawControlPointSprite(pts[0], 0);
    DrawControlPointSprite(pts[1], 0);
    if (!DesignSettings().AutoDim)
        return;
    if (pts.size() == 2) {
        DrawAutoDimensions({pts[0], pts[1]}, false, 0, 1.0f, 0.0f);
        return;
    }
    DrawArcLabels(pts, DrawsLeg());
}
