#include "tools/AddShapeTool.h"

#include "core/Box3.h"
#include "core/ConstrainPlanDirection.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Vec3d.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapKind.h"
#include "tools/AngleDistDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>

namespace {
// Snap kinds the outline offers.
constexpr unsigned kExtensionGuide = 8, kPerpendicularGuide = 16;
// Tangent, extension and perpendicular: the snaps relative to the last segment.
constexpr uint32_t kRelativeSnaps = 0x1C;

// The x-z direction of the last sampled segment of a shape, or of its first.
bool SampledDirection(const Shape& shape, bool last, Vec3d& origin, Vec3d& direction)
{
    const auto& pts = shape.poly.points;
    if (pts.size() < 2)
        return false;
    const size_t a = last ? pts.size() - 2 : 0;
    const Vec3 p = pts[a], q = pts[a + 1];
    direction = {double(q.x - p.x), 0.0, double(q.z - p.z)};
    const double length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (length <= 0.5)
        return false;
    direction = {direction.x / length, 0.0, direction.z / length};
    origin = last ? Vec3d{q.x, q.y, q.z} : Vec3d{p.x, p.y, p.z};
    return true;
}
} // namespace

AddShapeTool::AddShapeTool(int index) : CreateTool(index) {}

AddShapeTool::~AddShapeTool() = default;

float AddShapeTool::NearSq() { return ScaledPixelsSq(kNearPixels); }

float AddShapeTool::CloseSq() { return ScaledPixelsSq(kClosePixels); }

float AddShapeTool::ScreenDistanceSq(const Vec3& a, const Vec3& b) { return ToolScreenDistanceSq(a, b); }

Vec3 AddShapeTool::ConstrainSegment(const Vec3& last, const Vec3& cursor)
{
    return ConstrainPlanDirection(last, cursor);
}

bool AddShapeTool::Activate()
{
    cursorPoint.x = kUnset;
    return CreateTool::Activate();
}

void AddShapeTool::Deactivate()
{
    if (View* view = View::Current())
        view->HideRulerMarker();
    ClearPoints();
    if (selectionSaved)
        RestoreSelection();
    snap.kind = SnapNone;
    EndCapture();
}

void AddShapeTool::RemoveLastPoint()
{
    if (points.empty())
        return;
    points.pop_back();
    if (!pointValues.empty())
        pointValues.pop_back();
}

void AddShapeTool::UpdateRulerMarkers()
{
    View* view = View::Current();
    if (!view)
        return;
    if (points.empty()) {
        view->HideRulerMarker();
        return;
    }
    view->SetRulerMarker(points.back());
    view->MoveRulerMarker(cursorPoint);
}

bool AddShapeTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    View* view = View::Current();
    if (!view)
        return true;
    const int screen[2] = {x, y};
    view->PickPoint(screen, cursorPoint, nullptr, int(GetPickFlags()), 2);
    uint32_t mask = Settings::Current() ? Settings::Current()->SnapTypes : 0xFFFFFFFFu;
    if (!AllowsGuideSnaps())
        mask &= ~kRelativeSnaps;
    const Vec3 reference = points.empty() ? cursorPoint : points.back();
    const Vec3d snapped = snap.Snap(Vec3d{reference.x, reference.y, reference.z},
                                    Vec3d{cursorPoint.x, cursorPoint.y, cursorPoint.z}, AxisLockNone, mask, true);
    cursorPoint = {float(snapped.x), float(snapped.y), float(snapped.z)};
    if (TheToolHost().KeyHeld(MK_SHIFT) && !points.empty() && AllowsAngleConstraint())
        cursorPoint = ConstrainSegment(points.back(), cursorPoint);
    return true;
}

bool AddShapeTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    if (cursorPoint.x == kUnset)
        OnMouseMove(cursorPos[0], cursorPos[1]);
    AddPoint(false);
    return true;
}

bool AddShapeTool::OnRButtonUp(int x, int y)
{
    if (Tool::OnRButtonUp(x, y))
        return true;
    if (cursorPoint.x == kUnset)
        OnMouseMove(cursorPos[0], cursorPos[1]);
    AddPoint(true);
    return true;
}

void AddShapeTool::AddPoint(bool finish)
{
    const size_t n = points.size();
    const bool nearLast = n > 0 && ScreenDistanceSq(cursorPoint, points.back()) < NearSq();
    // A third point on the first would close a degenerate outline; a point on the last is a
    // double click.
    const bool onFirstOfTwo = n == 2 && ScreenDistanceSq(cursorPoint, points.front()) < NearSq();
    if (!onFirstOfTwo && !nearLast) {
        if (n > 2 && ScreenDistanceSq(cursorPoint, points.front()) < CloseSq()) {
            FinishOutline(true);
            return;
        }
        points.push_back(cursorPoint);
        pointValues.push_back(GetPointValue());
        PointAdded();
    }
    if (finish)
        FinishOutline(false);
}

bool AddShapeTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        RemoveLastPoint();
        return true;
    }
    if (key == VK_RETURN) {
        if (!points.empty()) {
            EndCapture();
            if (cursorPoint.x == kUnset)
                cursorPoint = points.back();
            if (AskAngleDistance(points.back(), cursorPoint))
                AddPoint(false);
        }
        return true;
    }
    return false;
}

void AddShapeTool::Update()
{
    CreateTool::Update();
    // A class default changed while drawing applies to the last placed point.
    if (!pointValues.empty())
        pointValues.back() = GetPointValue();
    UpdateRulerMarkers();
}

void AddShapeTool::DrawOverlay(int pass)
{
    if (points.empty()) {
        if (cursorPoint.x != kUnset)
            DrawControlPointSprite(cursorPoint, 0);
    } else {
        std::vector<Vec3> pts = points;
        std::vector<int> values = pointValues;
        pts.push_back(cursorPoint);
        values.push_back(GetPointValue());
        Shape shape;
        BuildPreviewShape(shape, pts, values);
        const View* view = View::Current();
        const Settings* settings = Settings::Current();
        if (settings && pts.size() > 1)
            shape.poly.DrawLines(view && view->currentView == 0 ? settings->PlanAddShapeColor : settings->AddShapeColor);
        DrawOutline(shape, pts);
    }
    TheToolHost().ShowToolPrompt();
    CreateTool::DrawOverlay(pass);
}

void AddShapeTool::DrawOutline(Shape& shape, const std::vector<Vec3>& pts)
{
    const size_t m = pts.size();
    if (m == 0)
        return;
    for (size_t i = 1; i < m; ++i)
        DrawControlPointSprite(pts[i], 0);
    if (m < 3) {
        DrawControlPointSprite(pts.front(), 0);
        DrawControlPointSprite(pts.back(), 0);
    } else if (ScreenDistanceSq(pts.back(), pts.front()) < CloseSq()) {
        DrawClosingSprite(pts.front()); // a click here closes the outline
    } else {
        DrawControlPointSprite(pts.front(), 0);
        // A click here ends the outline open.
        if (ScreenDistanceSq(pts.back(), pts[m - 2]) < CloseSq())
            DrawClosingSprite(pts.back());
        else
            DrawControlPointSprite(pts.back(), 0);
    }
    if (!DesignSettings().AutoDim)
        return;
    if (UsesPointDimensions()) {
        // The segments as placed, not as the class would round or offset them.
        Shape raw;
        BuildSketchLine(pts, raw);
        raw.DrawPlanOutline(1.0f);
    } else {
        shape.DrawPlanOutline(1.0f);
    }
}

void AddShapeTool::DrawClosingSprite(const Vec3& point)
{
    float screen[2];
    if (!ToolScreenPointInView(point, screen))
        return;
    const float half = kClosePixels * ShapeViewState::DisplayScale();
    QueueScreenSprite(kClosingPicture, screen[0], screen[1], half, half, 0xFFFFFFFFu, 0);
}

void AddShapeTool::AddSnapCandidates(SnapEngine& engine)
{
    const size_t n = points.size();
    if (n > 2)
        engine.AddPoint(Vec3d{points[0].x, points[0].y, points[0].z}, nullptr);
    if (!AllowsRelativeSnaps())
        return;
    const Vec3d noLeg{0, 0, 0};
    if (n > 1 && pointValues[n - 1] == 0) {
        Vec3d origin{}, direction{};
        int perpendicularPriority = 5;
        bool found = false;
        if (n > 2 && pointValues[n - 2] != 0) {
            // A straight segment after a curve continues the curve's last sampled direction.
            Shape shape;
            BuildShape(shape, {points[n - 3], points[n - 2], points[n - 1]},
                       {pointValues[n - 3], pointValues[n - 2], pointValues[n - 1]});
            found = SampledDirection(shape, true, origin, direction);
            perpendicularPriority = 6;
        } else {
            const Vec3 d = points[n - 1] - points[n - 2];
            const double length = std::sqrt(double(d.x) * d.x + double(d.z) * d.z);
            if (length > 0.5) {
                direction = {d.x / length, 0.0, d.z / length};
                origin = engine.reference;
                found = true;
            }
        }
        if (found) {
            engine.AddGuide(origin, direction, kExtensionGuide, 0, noLeg);
            const Vec3d normal{-direction.z, 0.0, direction.x};
            engine.AddGuide(origin, normal, kPerpendicularGuide, perpendicularPriority, noLeg);
            engine.AddGuide(origin, Vec3d{-normal.x, 0.0, -normal.z}, kPerpendicularGuide, perpendicularPriority,
                            noLeg);
        }
    }
    if (n >= 3 && AllowsConstraint()) {
        const double dx = engine.result.x - points[0].x, dz = engine.result.z - points[0].z;
        if (dx * dx + dz * dz <= 1.0)
            return;
        Vec3d origin{points[0].x, points[0].y, points[0].z}, direction{};
        bool found = false;
        const Settings* settings = Settings::Current();
        if (settings && settings->LegacySnap) {
            const Vec3 d = points[1] - points[0];
            const double length = std::sqrt(double(d.x) * d.x + double(d.z) * d.z);
            if (length > 0.5) {
                direction = {d.x / length, 0.0, d.z / length};
                found = true;
            }
        } else {
            Shape shape;
            BuildShape(shape, {points[0], points[1], points[2]}, {pointValues[0], pointValues[1], pointValues[2]});
            Vec3d ignored{};
            found = SampledDirection(shape, false, ignored, direction);
        }
        if (found) {
            const Vec3d normal{-direction.z, 0.0, direction.x};
            engine.AddGuide(origin, normal, kPerpendicularGuide, 6, noLeg);
            engine.AddGuide(origin, Vec3d{-normal.x, 0.0, -normal.z}, kPerpendicularGuide, 6, noLeg);
        }
    }
}

void AddShapeTool::TakeOutline(Object& object, const Shape& shape, int /*value*/)
{
    object.TakeShape(shape, GetClassId());
}

void AddShapeTool::CreateFromShape(const Shape& shape, int value)
{
    Object* object = TheToolHost().CreateObject(GetClassId());
    if (!object)
        return;
    TakeOutline(*object, shape, value);
    object->Rebuild();
    const Box3 bounds = object->GetBounds3D();
    const Vec3 centre{(bounds.minX + bounds.maxX) * 0.5f, (bounds.minY + bounds.maxY) * 0.5f,
                      (bounds.minZ + bounds.maxZ) * 0.5f};
    Vec3 target = centre;
    if (View* view = View::Current())
        target = view->KeepPointInView(centre, 144);
    // Inside the visible area, at elevation 0.
    object->Translate(object->GetTransform(), centre, Vec3{target.x - centre.x, -centre.y, target.z - centre.z});
    AddObject(object, GetPromptId());
    ClearPoints();
}
