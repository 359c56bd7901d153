/*
 * Edits the viewpoint of the single selected object by moving the perspective camera, slot 2.
 * LoadViewpoint keeps the object's values in m_synced, and ApplyToView turns them into an eye and
 * a target that it remembers as applied. Update compares the camera with these: once it has moved,
 * the values from FromCamera go straight to the object, and after a rest the change is committed.
 * CommitViewpoint records the difference between the object and m_synced as a command. Activate
 * saves the cameras and the depth of field settings, and Deactivate puts them back.
 */
#include "tools/EditViewTool.h"

#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/Vec2.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/Wnd.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/RText.h"
#include "render/shaders/PlanShader.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "tools/EditViewCmd.h"
#include "tools/ToolMgr.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDegreesPerRadian = 180.0f / kPi;

bool Same(const Vec3& a, const Vec3& b)
{
    // The tolerance keeps rounding noise from counting as a camera move.
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// The ground under a plan point, 0 where nothing is hit.
float GroundHeight(float x, float z)
{
    float y = 0;
    return TheDesignHost().SurfaceHeight(x, z, PickQuery::Terrain, y) ? y : 0;
}

// One unit from the origin, looking along heading and pitch (radians, downwards positive).
Vec3 PointFromHeadingPitch(const Vec3& origin, float heading, float pitch)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, pitch);
    Mat4RotateY(m, heading);
    Vec3 forward{0, 0, 1};
    Mat4TransformPoints(m, &forward, 1);
    return origin + forward;
}

Object* SingleSelected()
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return nullptr;
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    // Several selected objects count as none, since only one viewpoint can be edited at a time.
    return selected.size() == 1 ? selected[0] : nullptr;
}

bool Capturing()
{
    const View* view = View::Current();
    return view && view->viewport && Wnd::GetCapture() == view->viewport;
}

} // namespace

bool EditViewTool::ReadViewpoint(Object* object, int index, Viewpoint& out)
{
    // A search that found no viewpoint gives index -1, which fails here before the host is asked.
    return object && index >= 0 && TheToolHost().ReadViewpoint(object, index, out);
}

void EditViewTool::WriteViewpoint(Object* object, int index, const Viewpoint& viewpoint)
{
    if (object && index >= 0)
        TheToolHost().WriteViewpoint(object, index, viewpoint);
}

bool EditViewTool::SameViewpoint(const Viewpoint& a, const Viewpoint& b)
{
    const float av[] = {a.x, a.z, a.heading, a.pitch, a.height, a.focusStart, a.focusRange, a.blur};
    const float bv[] = {b.x, b.z, b.heading, b.pitch, b.height, b.focusStart, b.focusRange, b.blur};
    for (size_t i = 0; i < std::size(av); ++i)
        if (std::fabs(av[i] - bv[i]) > 1e-5f)
            return false;
    // The switch and the point id must match exactly; only the measured values have a tolerance.
    return a.depthOfField == b.depthOfField && a.pointId == b.pointId;
}

Object* EditViewTool::EditedObject() const
{
    // The stored pointer is only compared with the current selection, so an object that is no
    // longer the single selected one comes back as null.
    return m_object && SingleSelected() == m_object ? m_object : nullptr;
}

bool EditViewTool::Activate()
{
    View* view = CurrentView();
    if (!view)
        return false;
    // This limit belongs to the view and outlives the tool, so both the refusal below and
    // Deactivate set it back to 0.
    view->minOrbitPitch = kLookUpPitch;
    // A negative view number is taken as the perspective view. The camera of the earlier view and
    // camera 2 are saved separately, because ApplyToView overwrites camera 2 whichever view was
    // showing.
    m_previousView = view->currentView < 0 ? 2 : view->currentView;
    m_previousEye = view->cameras[m_previousView].eye;
    m_previousTarget = view->cameras[m_previousView].target;
    m_perspectiveEye = view->cameras[2].eye;
    m_perspectiveTarget = view->cameras[2].target;
    // ApplyToView replaces these settings with the viewpoint's, so the user's values are taken
    // before the first Sync.
    if (const Settings* s = Settings::Current()) {
        m_savedDof = s->Dof;
        m_savedDofStart = s->DofStart;
        m_savedDofRange = s->DofRange;
        m_savedDofBlur = s->DofBlur;
    }
    const Settings* settings = Settings::Current();
    if (Scene* scene = TheDesignHost().OpenDesign(); scene && (!settings || settings->Highlighting))
        scene->ClearHighlight();
    m_index = -1;
    m_object = nullptr;
    m_lastChangeTime = 0;
    // A new serial for each activation is what stops EditViewCmd::MergeWith from joining the edits
    // of two activations into one undo step.
    m_editSerial = ++s_editSerials;
    if (m_labelFont < 0)
        m_labelFont = TheRenderHost().FindFontOrDefault(L"Arial");
    // m_object was cleared above, so if it is still null after this call there is no viewpoint to
    // edit and the activation fails.
    Sync();
    if (!m_object) {
        // Refused: the orbit of every other tool keeps to the horizon.
        view->minOrbitPitch = 0;
        return false;
    }
    return Tool::Activate();
}

void EditViewTool::Deactivate()
{
    EndCapture();
    View* view = CurrentView();
    if (!view)
        return;
    view->minOrbitPitch = 0;
    if (Settings* s = Settings::Current()) {
        s->Dof = m_savedDof;
        s->DofStart = m_savedDofStart;
        s->DofRange = m_savedDofRange;
        s->DofBlur = m_savedDofBlur;
    }
    // Camera 2 gets its old place back first, and the view that was showing before is set last.
    view->SetCamera(2, m_perspectiveEye, m_perspectiveTarget);
    if (m_previousView != 2)
        view->SetCamera(m_previousView, m_previousEye, m_previousTarget);
    m_object = nullptr;
}

void EditViewTool::LoadViewpoint()
{
    // The old object is dropped before the read, so when that fails CommitViewpoint has no object
    // to record a step for.
    m_object = nullptr;
    m_index = -1;
    Object* object = SingleSelected();
    const int index = object ? TheToolHost().FindViewpoint(object) : -1;
    Viewpoint viewpoint;
    if (!ReadViewpoint(object, index, viewpoint)) {
        Cancel();
        return;
    }
    m_object = object;
    m_index = index;
    m_synced = viewpoint;
    ApplyToView(viewpoint);
}

void EditViewTool::ShowViewpoint(const Viewpoint& viewpoint)
{
    // The change is already the object's own: taking it as synchronised records no step.
    m_synced = viewpoint;
    ApplyToView(viewpoint);
}

void EditViewTool::ApplyToView(const Viewpoint& viewpoint)
{
    View* view = CurrentView();
    if (!view)
        return;
    // The stored height is above the ground: with ground at 12 and a height of 60 the eye is at
    // 72, and FromCamera takes the 12 off again.
    const Vec3 eye{viewpoint.x, GroundHeight(viewpoint.x, viewpoint.z) + viewpoint.height, viewpoint.z};
    const Vec3 target = PointFromHeadingPitch(eye, -viewpoint.heading / kDegreesPerRadian,
                                              viewpoint.pitch / kDegreesPerRadian);
    // A camera already in place is left alone, but another view showing is reason enough to set
    // it.
    if (view->currentView != 2 || !Same(view->cameras[2].eye, eye) || !Same(view->cameras[2].target, target))
        view->SetCamera(2, eye, target);
    // Update takes any difference from these two as a move by the user, so they must change
    // together with the camera.
    m_appliedEye = eye;
    m_appliedTarget = target;
    if (Settings* s = Settings::Current()) {
        s->Dof = viewpoint.depthOfField;
        // With depth of field off, the start, range and blur settings keep their present values.
        if (viewpoint.depthOfField) {
            s->DofStart = viewpoint.focusStart;
            s->DofRange = viewpoint.focusRange;
            s->DofBlur = viewpoint.blur;
        }
    }
}

EditViewTool::Viewpoint EditViewTool::FromCamera() const
{
    // Starting from m_synced carries over what a camera does not hold: the point id and the focus
    // values.
    Viewpoint out = m_synced;
    const View* view = CurrentView();
    if (!view)
        return out;
    const Vec3 eye = view->cameras[2].eye;
    Vec3 dir = view->cameras[2].target - eye;
    Vec3Normalize(dir);
    out.x = eye.x;
    out.z = eye.z;
    out.heading = -(HeadingAngle(dir) + kHalfPi) * kDegreesPerRadian;
    // Looking down is positive: a direction with y = -0.5 gives a pitch of 30 degrees. The clamp
    // keeps a rounded length just over 1 out of asin's undefined range, and a nearly level view
    // reads as exactly 0.
    out.pitch = std::fabs(dir.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(dir.y, -1.0f, 1.0f)) * kDegreesPerRadian;
    out.height = eye.y - GroundHeight(eye.x, eye.z);
    return out;
}

void EditViewTool::Update()
{
    Tool::Update();
    if (!m_object)
        return;
    View* view = CurrentView();
    Scene* scene = TheDesignHost().OpenDesign();
    // The edit ends when the perspective view, the point editing mode or the selection of this
    // object is given up.
    if (!view || view->currentView != 2 || !scene || !scene->editPointsMode || !EditedObject()) {
        Cancel();
        return;
    }
    if (Same(view->cameras[2].eye, m_appliedEye) && Same(view->cameras[2].target, m_appliedTarget)) {
        // Not moved: undo, redo and selection changes show through.
        Sync();
        return;
    }
    // Moved: the viewpoint follows at once, and settles into one step once the camera rests.
    WriteViewpoint(m_object, m_index, FromCamera());
    const double now = TheRenderHost().ProgramTime();
    // A held mouse button or arrow key restarts the wait, so a long drag is not cut into several
    // steps.
    if (Capturing() || (scrollKeys & (kKeyLeft | kKeyRight | kKeyUp | kKeyDown))) {
        m_lastChangeTime = now;
        return;
    }
    // Zero means that no wait is running; the first Update with the camera at rest starts it.
    if (m_lastChangeTime == 0) {
        m_lastChangeTime = now;
        return;
    }
    if (now - m_lastChangeTime < kSettleSeconds)
        return;
    m_lastChangeTime = 0;
    Commit();
    Sync();
}

void EditViewTool::CommitViewpoint()
{
    Viewpoint current;
    // The values are read back from the object, where Update has already written them; the command
    // then gets m_synced as the state to undo to.
    if (!EditedObject() || !ReadViewpoint(m_object, m_index, current))
        return;
    // A different point id means that the index now names another point, and a step from the one
    // to the other would overwrite it on undo.
    if (current.pointId != m_synced.pointId || SameViewpoint(current, m_synced))
        return;
    TheDesignHost().DoCommand(std::make_unique<EditViewCmd>(TheDesignHost().OpenDesign(), m_object, m_index, m_synced, current, m_editSerial));
    // The next step starts where this one ended.
    m_synced = current;
}

bool EditViewTool::OnMouseWheel(int delta)
{
    // The wheel holds no capture, so each notch restarts the wait itself and a run of notches
    // settles as one step.
    m_lastChangeTime = TheRenderHost().ProgramTime();
    return Tool::OnMouseWheel(delta);
}

void EditViewTool::Cancel()
{
    // The commit needs m_object, so it comes before the pointer is cleared.
    Commit();
    m_object = nullptr;
    EndCapture();
    navMode = kNavNone;
    ToolMgr::Switch(ToolMgr::kSelectTool, 1);
}

EditViewOverlayShape EditViewTool::OverlayShape(float left, float top, float right, float bottom)
{
    EditViewOverlayShape shape;
    const float width = right - left, height = bottom - top;
    const Vec2 c{(left + right) / 2, (top + bottom) / 2};
    // In a view of 1200 by 600, half is 100, the arms are 25, the inset is 24 and the arms of the
    // cross are 12.5.
    shape.half = std::min(width, height) / 6;
    shape.arm = shape.half / 4;
    shape.inset = width * 0.02f;
    const float s = shape.half, a = shape.arm, i = shape.inset;
    // Corners clockwise from the top left; the arms point into the rectangle.
    const float boxes[2][4] = {{c.x - s, c.y - s, c.x + s, c.y + s}, {left + i, top + i, right - i, bottom - i}};
    for (int box = 0; box < 2; ++box) {
        const float l = boxes[box][0], t = boxes[box][1], r = boxes[box][2], b = boxes[box][3];
        const Vec2 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        const float dx[4] = {a, -a, -a, a}, dy[4] = {a, a, -a, -a};
        for (int k = 0; k < 4; ++k) {
            // Brackets 0 to 3 frame the centre and 4 to 7 the view's border; each runs from one
            // arm's end through the corner to the other's.
            Vec2* bracket = shape.brackets[box * 4 + k];
            bracket[0] = {corners[k].x + dx[k], corners[k].y};
            bracket[1] = corners[k];
            bracket[2] = {corners[k].x, corners[k].y + dy[k]};
        }
    }
    const float crossArm = s / 8;
    shape.cross[0][0] = {c.x - crossArm, c.y};
    shape.cross[0][1] = {c.x + crossArm, c.y};
    shape.cross[1][0] = {c.x, c.y - crossArm};
    shape.cross[1][1] = {c.x, c.y + crossArm};
    shape.nameAt = {left + i, top + i};
    shape.counterAt = {c.x, c.y + s};
    return shape;
}

std::wstring EditViewTool::CounterText(int index, int count)
{
    std::wstring text = LoadStr(10302);
    // Each round fills the first placeholder left, so index 0 of 3 puts in 1 and then 3. A text
    // with fewer placeholders ends the loop early.
    for (const int value : {index + 1, count}) {
        const size_t at = text.find(L"%d");
        if (at == std::wstring::npos)
            break;
        text.replace(at, 2, std::to_wstring(value));
    }
    return text;
}

void EditViewTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    const View* view = CurrentView();
    if (!m_object || !view || !view->viewport)
        return;
    const int* client = view->viewport->clientRect;
    const EditViewOverlayShape shape =
        OverlayShape(float(client[0]), float(client[1]), float(client[2]), float(client[3]));
    constexpr const char* kLine = "data\\ui\\selline.dds";
    for (const auto& bracket : shape.brackets)
        DrawTexturedScreenLine(bracket, 3, kCrossWidth, kLine, false, 0xFFFFFFFFu);
    for (const auto& line : shape.cross)
        DrawTexturedScreenLine(line, 2, kCrossWidth, kLine, false, 0xFFFFFFFFu);
    std::wstring name;
    int count = 0;
    // The brackets and the cross are already drawn, so a missing caption costs only the texts.
    if (!TheToolHost().ViewpointCaption(m_object, name, count))
        return;
    const float height = kTextHeight * ShapeViewState::DisplayScale();
    const RenderContext* context = RenderContext::Current();
    const int font = std::max(0, m_labelFont);
    if (!name.empty()) {
        RText label;
        label.SetText(name, font, 0, RTextAlignLeft, 0xFFFFFFFFu, true);
        label.Layout(context, 1.0f, 1.0f, false);
        label.Draw(shape.nameAt, height, 0.0f, 1.0f, 1.0f, PlanShader::kOverlayKey);
    }
    RText counter;
    counter.SetText(CounterText(m_index, count), font, 0, RTextAlignLeft, 0xFFFFFFFFu, true);
    counter.Layout(context, 1.0f, 1.0f, false);
    // boxWidth is known only after Layout and is scaled by the text height; half of it is taken
    // off to centre the counter under the inner frame.
    counter.Draw(Vec2{shape.counterAt.x - counter.boxWidth * height / 2, shape.counterAt.y + height * 0.25f}, height,
                 0.0f, 1.0f, 1.0f, PlanShader::kOverlayKey);
}
