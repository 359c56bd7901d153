/*
 * Builds linear and radial dimensions from clicks, using the object that will be added as its own
 * preview. A mouse event picks and snaps cursorPoint, AddPoint stores it in points, and
 * UpdatePreview passes the result to the preview's Setup. The third point completes either kind:
 * the preview is detached from the tool, taken out of the scene and given to AddObject. A click on
 * a circle counts as two points in the radial tool. Points, cursorPoint, preview and the last snap
 * result have to agree, so the order in which they are set and cleared matters.
 */
#include "plan/dimensions/AddCadDimTool.h"

#include "core/MathConst.h"
#include "core/ConstrainPlanDirection.h"
#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadDimPropDlg.h"
#include "plan/dimensions/CadRadialDim.h"
#include "plan/dimensions/CadRadialDimPropDlg.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextUtils.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "settings/SnapSwitch.h"
#include "shape/SnapKind.h"
#include "tools/AngleDistDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>

namespace {

// A second click this near the first (pixels at 96 DPI) is taken for the same point.
constexpr float kSecondClickPixels = 7.0f;

// Applies only while exactly one point is placed; the third point may be close to the first. The
// test is made on screen, so it does not depend on the zoom. At 96 DPI the limit is 49: an offset
// of 4 by 5 pixels gives 41 and is refused, 5 by 5 gives 50 and is accepted.
bool TooNearFirst(const std::vector<Vec3>& points, const Vec3& cursor)
{
    if (points.size() != 1)
        return false;
    int a[2], b[2];
    // If either point has no screen position, the click is accepted as a separate point.
    if (!ToolScreenPoint(points[0], a) || !ToolScreenPoint(cursor, b))
        return false;
    const float dx = float(a[0] - b[0]), dy = float(a[1] - b[1]);
    return dx * dx + dy * dy < ScaledPixelsSq(kSecondClickPixels);
}

// The object leaves the scene (unless it already has) and its edit ends; the caller has it.
void TakeOutOfScene(Object* object)
{
    if (!object->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(object);
    object->SetStateBits(Object::StateRemoved, false);
    object->EndEdit();
}

// Counterpart of TakeOutOfScene: the edit begun here is the one ended there. It begins even when
// no design is open.
void PutIntoScene(Object* object)
{
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

void DrawCircleAbout(const Vec3& centre, float radius, uint32_t colour)
{
    std::vector<Vec3> circle;
    MakeArcPoints16(centre, circle, 0.0f, kTwoPi, radius, 32, false);
    if (!circle.empty())
        DrawClippedPolyline(circle.data(), int(circle.size()), true, 0, colour, 0.0f);
}

} // namespace

// ---- Linear ----

// A preview still in the scene at the end belongs to the scene, which frees it with the design.
AddCadDimTool::~AddCadDimTool() { preview = nullptr; }

int AddCadDimTool::GetPromptId() const { return CadDim::kCommandId; }

int AddCadDimTool::GetClassId() const { return CadDim::kClassId; }

const PropList* AddCadDimTool::GetDefaults() const
{
    CadDim::InitDefaultProps();
    return &CadDim::DefaultProps();
}

void AddCadDimTool::OpenDefaultsPanel()
{
    CadDim::InitDefaultProps();
    auto panel = std::make_unique<CadDimPropDlg>();
    panel->InitForDefaults(&CadDim::DefaultProps(), CadDim::kClassId, -1, -1, CadDim::kToggleRow, -1, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadDimTool::RestoreCursor() { ShowCursor(kCreateCursor); }

void AddCadDimTool::RemovePreviewObjects()
{
    // The member is cleared before the object is deleted, so the tool does not hold a pointer to a
    // deleted object.
    if (CadDim* taken = preview) {
        preview = nullptr;
        TakeOutOfScene(taken);
        TheToolHost().DeleteObject(taken);
    }
    points.clear();
}

void AddCadDimTool::Deactivate()
{
    HideRulerMarker();
    RemovePreviewObjects();
    // The kind found by the last snap would otherwise still be set when the tool is next used.
    snap.kind = SnapNone;
    CreateTool::Deactivate();
}

void AddCadDimTool::Cancel()
{
    RemovePreviewObjects();
    CreateTool::Cancel();
}

std::vector<Vec3> AddCadDimTool::DimensionPoints(const std::vector<Vec3>& clicked, const Vec3& c)
{
    if (clicked.empty())
        return {};
    // With one click the two side lines have no length and the dimension line runs straight from a
    // to the cursor.
    const Vec3 a = clicked[0];
    if (clicked.size() == 1)
        return {a, a, c, c};
    const Vec3 b = clicked[1];
    // The offset direction is a-b turned a quarter turn in plan. For a = (0, 0, 0) and b = (10, 0,
    // 0) it is (0, 0, 1).
    Vec3 n{-(b.z - a.z), b.y - a.y, b.x - a.x};
    Vec3Normalize(n);
    // The cursor's side of the line a-b and its distance from the unbounded line.
    const Vec3 ab = b - a;
    const float dd = Dot(ab, ab);
    // The foot is the cursor projected onto the line. With the points above and c = (4, 0, 3) the
    // factor is 40 / 100, the foot (4, 0, 0) and the distance 3. Coinciding points would divide by
    // zero, so a stands in for the foot.
    const Vec3 foot = dd > 0.0f ? a + ab * (Dot(c - a, ab) / dd) : a;
    const float v = SideOfLineXZ(a, b, c) * Length(c - foot);
    // The order is from the first measured point out to the dimension line, along it, and back to
    // the second point. With v = 3 the example gives (0, 0, 0), (0, 0, 3), (10, 0, 3), (10, 0, 0).
    return {a, a + n * v, b + n * v, b};
}

void AddCadDimTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    // Once three points are placed the mouse no longer moves the cursor point.
    if (points.size() >= 3) {
        cursorPoint = points[2];
    } else {
        // The pick starts from the previous cursor point, which remains the value if the pick
        // writes nothing.
        Vec3 picked = cursorPoint;
        PickGroundPoint(x, y, nullptr, picked);
        // Snapping is relative to the last placed point; before the first click the picked point
        // is its own reference.
        const Vec3 reference = points.empty() ? picked : points.back();
        const Vec3d s = snap.Snap({reference.x, reference.y, reference.z}, {picked.x, picked.y, picked.z}, AxisLockNone,
                                   0xFFFFFFFFu, true);
        cursorPoint = {float(s.x), float(s.y), float(s.z)};
    }
    UpdatePreview();
}

void AddCadDimTool::UpdatePreview()
{
    if (!preview)
        return;
    // Shift restricts the direction from the last placed point, so it needs one to start from.
    if (TheToolHost().KeyHeld(MK_SHIFT) && !points.empty() && points.size() < 3)
        cursorPoint = ConstrainPlanDirection(points.back(), cursorPoint, nullptr);
    preview->Setup(DimensionPoints(points, cursorPoint));
}

void AddCadDimTool::CreatePreviewObject()
{
    if (preview)
        return;
    preview = dynamic_cast<CadDim*>(TheToolHost().CreateObject(CadDim::kClassId));
    if (!preview)
        return;
    // Setup comes before the scene, so the dimension enters it with its points in place.
    UpdatePreview();
    PutIntoScene(preview);
}

void AddCadDimTool::AddPoint()
{
    if (TooNearFirst(points, cursorPoint))
        return;
    // Repeated here because a typed point comes straight from OnKeyDown without passing through
    // the mouse update.
    if (TheToolHost().KeyHeld(MK_SHIFT) && !points.empty())
        cursorPoint = ConstrainPlanDirection(points.back(), cursorPoint, nullptr);
    points.push_back(cursorPoint);
    // The first point creates the preview, the second only updates it and the third completes the
    // dimension.
    if (points.size() == 1) {
        CreatePreviewObject();
        return;
    }
    UpdatePreview();
    if (points.size() < 3 || !preview)
        return;
    // The tool lets go of the object and its points before adding it. RemovePreviewObjects can
    // then no longer delete the dimension, and the next click starts a new one.
    CadDim* made = preview;
    preview = nullptr;
    points.clear();
    TakeOutOfScene(made);
    made->SetStateBits(Object::StateSaved, true);
    AddObject(made, CadDim::kCommandId);
}

void AddCadDimTool::DrawOverlay(int pass)
{
    if (!preview)
        DrawControlPointSprite(cursorPoint, 0);
    TheToolHost().ShowToolPrompt();
    CreateTool::DrawOverlay(pass);
}

bool AddCadDimTool::OnMouseMove(int x, int y)
{
    if (!Tool::OnMouseMove(x, y))
        UpdatePreview(x, y);
    return true;
}

bool AddCadDimTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    // The cursor is picked again at the click position, so the stored point does not depend on an
    // earlier mouse move.
    UpdatePreview(x, y);
    AddPoint();
    return true;
}

// The right button places points just as the left does, and its release is passed on the same way
// to keep press and release paired.
bool AddCadDimTool::OnRButtonDown(int x, int y) { return OnLButtonDown(x, y); }

bool AddCadDimTool::OnRButtonUp(int x, int y) { return OnLButtonUp(x, y); }

bool AddCadDimTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key != VK_RETURN)
        return false;
    // Return is used up even without a point, as there is nothing to measure an angle and distance
    // from.
    if (points.empty())
        return true;
    // The mouse capture ends before the dialog opens, since a captured mouse would keep sending
    // its input to the capturing window.
    EndCapture();
    Vec3 typed = points.back();
    if (AskAngleDistance(points.back(), typed)) {
        cursorPoint = typed;
        AddPoint();
    }
    return true;
}

// ---- Radial ----

AddCadRadialDimTool::~AddCadRadialDimTool() { preview = nullptr; }

int AddCadRadialDimTool::GetPromptId() const { return CadRadialDim::kCommandId; }

int AddCadRadialDimTool::GetClassId() const { return CadRadialDim::kClassId; }

const PropList* AddCadRadialDimTool::GetDefaults() const
{
    CadRadialDim::InitDefaultProps();
    return &CadRadialDim::DefaultProps();
}

void AddCadRadialDimTool::OpenDefaultsPanel()
{
    CadRadialDim::InitDefaultProps();
    auto panel = std::make_unique<CadRadialDimPropDlg>();
    panel->InitForDefaults(&CadRadialDim::DefaultProps(), CadRadialDim::kClassId, -1, -1, CadRadialDim::kToggleRow,
                           -1, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddCadRadialDimTool::RestoreCursor() { ShowCursor(kCreateCursor); }

void AddCadRadialDimTool::ShowPreviewObjects()
{
    // The preview is not deleted here. Update does that on finding too few points for it.
    points.clear();
    circlePicked = false;
    arcs.clear();
    // The arcs are a snapshot taken on activation and again after a continued add;
    // AddSnapCandidates offers this list without looking at the design.
    dimension::CollectViewArcs(arcs, nullptr);
}

bool AddCadRadialDimTool::Activate()
{
    if (!CreateTool::Activate())
        return false;
    ShowPreviewObjects();
    return true;
}

void AddCadRadialDimTool::RemovePreviewObjects()
{
    // Unlike DeletePreviewNow, which keeps the placed points so that drawing can go on from them,
    // this drops both.
    DeletePreviewNow();
    points.clear();
}

void AddCadRadialDimTool::DeletePreviewNow()
{
    if (CadRadialDim* taken = preview) {
        preview = nullptr;
        TakeOutOfScene(taken);
        TheToolHost().DeleteObject(taken);
        snap.kind = SnapNone;
    }
}

void AddCadRadialDimTool::Deactivate()
{
    HideRulerMarker();
    RemovePreviewObjects();
    arcs.clear();
    circlePicked = false;
    // DeletePreviewNow resets the kind only when there was a preview, so it is reset here as well.
    snap.kind = SnapNone;
    CreateTool::Deactivate();
}

void AddCadRadialDimTool::Cancel()
{
    RemovePreviewObjects();
    circlePicked = false;
    CreateTool::Cancel();
}

void AddCadRadialDimTool::AddSnapCandidates(SnapEngine& engine)
{
    // Circles are offered for the first point only; the centre and the label point are not drawn
    // to them.
    if (!points.empty())
        return;
    for (const ArcRecord& arc : arcs)
        engine.AddArcCandidate(arc);
}

void AddCadRadialDimTool::Update()
{
    // After an add with Ctrl held the base shows the previews again: so does this tool.
    const bool again = continueAfterAdd;
    CreateTool::Update();
    if (again)
        ShowPreviewObjects();
    // A circle snap supplies the centre itself, so one point is enough to keep the preview.
    // Otherwise two are needed: after a point and a centre, Backspace leaves one, the preview goes
    // here, and placing the centre again makes a new one.
    const size_t needed = snap.kind == SnapArc ? 1 : 2;
    if (preview && points.size() < needed)
        DeletePreviewNow();
}

Vec3 AddCadRadialDimTool::PickCursorPoint(int x, int y)
{
    Vec3 picked = cursorPoint;
    PickGroundPoint(x, y, nullptr, picked);
    Settings* settings = Settings::Current();
    if (points.empty()) {
        // Circles are found before the first click even with snapping off.
        const uint32_t kinds = settings ? settings->SnapTypes : 0u;
        // The user's switch is read before SnapSwitch overrides it.
        const bool enabled = settings && settings->SnapEnabled;
        SnapSwitch on(true);
        // With snapping off only circles are looked for; with it on, circles join the chosen
        // kinds.
        if (settings)
            settings->SnapTypes = (enabled ? kinds : 0u) | SnapArc;
        const Vec3d s = snap.Snap({picked.x, picked.y, picked.z}, {picked.x, picked.y, picked.z}, AxisLockNone, 0xFFFFFFFFu, true);
        // The user's kinds are put back by hand, so an exit added between the change and this line
        // would leave them altered.
        if (settings)
            settings->SnapTypes = kinds;
        return {float(s.x), float(s.y), float(s.z)};
    }
    const Vec3 reference = points.back();
    const Vec3d s = snap.Snap({reference.x, reference.y, reference.z}, {picked.x, picked.y, picked.z}, AxisLockNone,
                               0xFFFFFFFFu, true);
    Vec3 result{float(s.x), float(s.y), float(s.z)};
    // Shift works from the first point here, not from the last one as in the linear tool, although
    // the snap above refers to the last.
    if (TheToolHost().KeyHeld(MK_SHIFT))
        result = ConstrainPlanDirection(points.front(), result, nullptr);
    return result;
}

void AddCadRadialDimTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    cursorPoint = points.size() >= 3 ? points[2] : PickCursorPoint(x, y);
    UpdatePreview();
}

void AddCadRadialDimTool::UpdatePreview()
{
    if (!preview || points.empty())
        return;
    // Without a circle snap the centre is the second point, and the first point lies on the
    // circle. With one, both come from the snap result instead.
    Vec3 centre = points.size() >= 2 ? points[1] : points[0];
    Vec3 onCircle = points[0];
    if (snap.kind == SnapArc) {
        centre = {float(snap.arcCentre.x), float(snap.arcCentre.y), float(snap.arcCentre.z)};
        onCircle = {float(snap.result.x), float(snap.result.y), float(snap.result.z)};
    }
    preview->Setup(centre, onCircle, cursorPoint);
}

void AddCadRadialDimTool::CreatePreviewObject()
{
    // A preview can outlive a Backspace, so it is reused and only given the new points.
    if (preview) {
        UpdatePreview();
        return;
    }
    preview = dynamic_cast<CadRadialDim*>(TheToolHost().CreateObject(CadRadialDim::kClassId));
    if (!preview)
        return;
    UpdatePreview();
    PutIntoScene(preview);
}

void AddCadRadialDimTool::AddPoint()
{
    if (points.empty() && snap.kind == SnapArc) {
        circlePicked = true;
        // The centre takes the height of the clicked point, which keeps the drawn circle level
        // with it.
        circleCentre = {float(snap.arcCentre.x), cursorPoint.y, float(snap.arcCentre.z)};
        circleRadius = float(snap.arcRadius);
        // Storing the centre as the second point makes the next click the third. It also lets
        // UpdatePreview find the same circle in points when a later snap is no longer on an arc.
        points = {cursorPoint, circleCentre};
        CreatePreviewObject();
        return;
    }
    if (TooNearFirst(points, cursorPoint))
        return;
    points.push_back(cursorPoint);
    if (points.size() == 2) {
        CreatePreviewObject();
        return;
    }
    if (points.size() < 3 || !preview)
        return;
    // The last set-up must come before the points are cleared and the preview released, because
    // UpdatePreview does nothing without them.
    UpdatePreview();
    CadRadialDim* made = preview;
    preview = nullptr;
    points.clear();
    circlePicked = false;
    TakeOutOfScene(made);
    made->SetStateBits(Object::StateSaved, true);
    AddObject(made, CadRadialDim::kCommandId);
}

void AddCadRadialDimTool::DrawOverlay(int pass)
{
    // A picked circle is drawn from its stored centre and radius, without the construction line
    // and point sprites.
    if (circlePicked) {
        DrawCircleAbout(circleCentre, circleRadius, 0x5CFFFFFFu);
    } else {
        if (!points.empty()) {
            // Until the centre is placed the cursor stands for it, so the circle grows with the
            // mouse. The radius is measured in plan: a = (0, 0, 0) and b = (3, 0, 4) give 5,
            // whatever their heights.
            const Vec3 a = points[0], b = points.size() >= 2 ? points[1] : cursorPoint;
            DrawCircleAbout(b, std::hypot(a.x - b.x, a.z - b.z), 0xFFFFFFFFu);
            const std::vector<Vec3> segment{a, b};
            DrawClippedPolyline(segment.data(), 2, false, 0, 0xFFFFFFFFu, 0.0f);
            DrawAutoDimensions(segment, false, 0, 1.0f, 0.0f);
            for (const Vec3& p : points)
                DrawControlPointSprite(p, 0);
        }
        DrawControlPointSprite(cursorPoint, 0);
    }
    TheToolHost().ShowToolPrompt();
    CreateTool::DrawOverlay(pass);
}

bool AddCadRadialDimTool::OnMouseMove(int x, int y)
{
    if (!Tool::OnMouseMove(x, y))
        UpdatePreview(x, y);
    return true;
}

bool AddCadRadialDimTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    AddPoint();
    return true;
}

bool AddCadRadialDimTool::OnRButtonDown(int x, int y) { return OnLButtonDown(x, y); }

bool AddCadRadialDimTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    // Backspace takes back one point. A circle click stored two, so the circle stays marked as
    // picked until the second press empties the list. The preview is left to Update, which removes
    // it when too few points remain.
    if (key == VK_BACK) {
        if (!points.empty())
            points.pop_back();
        if (points.empty())
            circlePicked = false;
        return true;
    }
    if (key != VK_RETURN)
        return false;
    if (points.empty())
        return true;
    EndCapture();
    // The typed point starts at the last placed one. As a point already exists, AddPoint does not
    // take its circle branch, and a cancelled dialog changes neither points nor cursor.
    Vec3 typed = points.back();
    if (AskAngleDistance(points.back(), typed)) {
        cursorPoint = typed;
        AddPoint();
    }
    return true;
}
