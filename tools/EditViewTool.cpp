#include "tools/EditViewTool.h"

#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/Wnd.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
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
    return a.depthOfField == b.depthOfField && a.pointId == b.pointId;
}

Object* EditViewTool::EditedObject() const
{
    return m_object && SingleSelected() == m_object ? m_object : nullptr;
}

bool EditViewTool::Activate()
{
    View* view = CurrentView();
    if (!view)
        return false;
    view->minOrbitPitch = kLookUpPitch;
    m_previousView = view->currentView < 0 ? 2 : view->currentView;
    m_previousEye = view->cameras[m_previousView].eye;
    m_previousTarget = view->cameras[m_previousView].target;
    m_perspectiveEye = view->cameras[2].eye;
    m_perspectiveTarget = view->cameras[2].target;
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
    m_editSerial = ++s_editSerials;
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
    view->SetCamera(2, m_perspectiveEye, m_perspectiveTarget);
    if (m_previousView != 2)
        view->SetCamera(m_previousView, m_previousEye, m_previousTarget);
    m_object = nullptr;
}

void EditViewTool::Sync()
{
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

void EditViewTool::ApplyToView(const Viewpoint& viewpoint)
{
    View* view = CurrentView();
    if (!view)
        return;
    const Vec3 eye{viewpoint.x, GroundHeight(viewpoint.x, viewpoint.z) + viewpoint.height, viewpoint.z};
    const Vec3 target = PointFromHeadingPitch(eye, -viewpoint.heading / kDegreesPerRadian,
                                              viewpoint.pitch / kDegreesPerRadian);
    if (view->currentView != 2 || !Same(view->cameras[2].eye, eye) || !Same(view->cameras[2].target, target))
        view->SetCamera(2, eye, target);
    m_appliedEye = eye;
    m_appliedTarget = target;
    if (Settings* s = Settings::Current()) {
        s->Dof = viewpoint.depthOfField;
        if (viewpoint.depthOfField) {
            s->DofStart = viewpoint.focusStart;
            s->DofRange = viewpoint.focusRange;
            s->DofBlur = viewpoint.blur;
        }
    }
}

EditViewTool::Viewpoint EditViewTool::FromCamera() const
{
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
    if (Capturing() || (scrollKeys & (kKeyLeft | kKeyRight | kKeyUp | kKeyDown))) {
        m_lastChangeTime = now;
        return;
    }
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

void EditViewTool::Commit()
{
    Viewpoint current;
    if (!EditedObject() || !ReadViewpoint(m_object, m_index, current))
        return;
    if (current.pointId != m_synced.pointId || SameViewpoint(current, m_synced))
        return;
    TheDesignHost().DoCommand(std::make_unique<EditViewCmd>(TheDesignHost().OpenDesign(), m_object, m_index, m_synced, current, m_editSerial));
    m_synced = current;
}

bool EditViewTool::OnMouseWheel(int delta)
{
    m_lastChangeTime = TheRenderHost().ProgramTime();
    return Tool::OnMouseWheel(delta);
}

void EditViewTool::Cancel()
{
    Commit();
    m_object = nullptr;
    EndCapture();
    navMode = kNavNone;
    ToolMgr::Switch(ToolMgr::kSelectTool, 1);
}
