/*
 * Builds a pie outline from three points. PiePoints picks the three-point or the centre method by
 * centreMode, each finds centre, radius and angles, and ClosePie turns these into curve points.
 * The rubber band and the finished pie both take this path. BuildShape refreshes the mode through
 * ReadMode first, while FinishOutline uses the mode as it stands.
 */
#include "plan/objects/AddCadPieTool.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "plan/objects/CadPie.h"
#include "plan/objects/CadShapePropDlg.h"
#include "shape/Shape.h"

#include <climits>

const PropList& AddCadPieTool::KindDefaults() const
{
    CadPie::InitDefaultProps();
    return CadPie::DefaultProps();
}

int AddCadPieTool::KindClassId() const { return CadPie::kClassId; }

std::unique_ptr<CadShapePropDlg> AddCadPieTool::NewDefaultsPanel() const
{
    return std::make_unique<CadPiePropDlg>(m_helpTopic);
}

std::vector<CurvePoint> AddCadPieTool::ClosePie(const Vec3& c, float r, float s, float e)
{
    std::vector<CurvePoint> pie;
    MakeCirclePoints(c, r, s, e, pie, INT_MAX);
    if (pie.empty())
        return pie;
    // The outer handles of the arc's two ends are drawn in onto their points, so that the legs to
    // the centre run straight and do not bend along the arc's tangents.
    pie.front().inHandle = pie.front().position;
    pie.back().outHandle = pie.back().position;
    CurvePoint middle{};
    middle.position = middle.inHandle = middle.outHandle = c;
    middle.type = CurvePoint::Line;
    pie.push_back(middle);
    centre = c;
    sweep = e - s;
    return pie;
}

std::vector<CurvePoint> AddCadPieTool::MakeThreePointPie(const std::vector<Vec3>& pts)
{
    const Vec3 p0 = pts[0];
    // The later clicks are taken at the first one's height, so the circle is sought in one
    // horizontal plane.
    const Vec3 p1{pts[1].x, p0.y, pts[1].z}, p2{pts[2].x, p0.y, pts[2].z};
    Vec3 c;
    const float r = CircleThroughPoints(p0, p1, p2, &c);
    // A radius outside 0.01 to 36000 gives an empty outline, which the callers drop.
    if (r < 0.01f || r > 36000.0f)
        return {};
    float s = AngleOf(p0 - c), e = AngleOf(p2 - c);
    // The sign of this cross product tells which way the clicks turn in plan. One turn swaps the
    // ends, so that the arc running from s up to e passes through the second click.
    if ((pts[1].x - p0.x) * (pts[2].z - p0.z) - (pts[2].x - p0.x) * (pts[1].z - p0.z) > 0.0f)
        std::swap(s, e);
    // Keeps the sweep e - s from being negative: s = 5 and e = 1 become s = -1.283 and e = 1, a
    // sweep of about 2.283.
    if (e < s)
        s -= 6.2831855f;
    radius = r;
    return ClosePie(c, r, s, e);
}

std::vector<CurvePoint> AddCadPieTool::MakeCentrePie(std::vector<Vec3>& pts, bool tracking)
{
    Vec3 c;
    float r = 0.0f, s = 0.0f, e = 0.0f;
    // The third point is also handed over by address, so the list must be writable; both callers
    // of PiePoints pass a copy of their own.
    if (!ArcAngles(pts[0], pts[1], pts[2], tracking, &pts[2], c, r, s, e))
        return {};
    return ClosePie(c, r, s, e);
}

std::vector<CurvePoint> AddCadPieTool::PiePoints(std::vector<Vec3>& pts, bool tracking)
{
    if (pts.size() < 2)
        return {};
    // Two points do not fix an arc yet, so the rubber band shows a straight segment between them.
    if (pts.size() == 2) {
        std::vector<CurvePoint> segment(2);
        for (size_t i = 0; i < 2; ++i) {
            segment[i].position = segment[i].inHandle = segment[i].outHandle = pts[i];
            segment[i].type = CurvePoint::Line;
        }
        return segment;
    }
    return centreMode ? MakeCentrePie(pts, tracking) : MakeThreePointPie(pts);
}

void AddCadPieTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    ReadMode();
    std::vector<Vec3> list = pts;
    const std::vector<CurvePoint> pie = PiePoints(list, true);
    if (pie.size() <= 1)
        return;
    // The two-point segment stays open; a real pie has more points and is closed.
    shape.SetFromCurvePoints(pie, pie.size() > 2, 1);
    shape.Rebuild(0, 0.0f);
}

void AddCadPieTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 3)
        return;
    std::vector<Vec3> list(points.begin(), points.begin() + 3);
    const std::vector<CurvePoint> pie = PiePoints(list, false);
    if (pie.size() <= 1)
        return;
    AddFromCurvePoints(pie, true);
}
