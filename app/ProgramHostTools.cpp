// The tools' questions, answered by the main frame, the keyboard and the object table.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramHost.h"
#include "objects/Control.h"
#include "objects/Object.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/Menu.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "tools/ToolViewpoint.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "walkthrough/RoamCam.h"
#include "ui/Helpbar.h"
#include "ui/UiHost.h"

// Shows one of two menus: editing points opens the frame's point menu and returns, and everything
// else gets the popup at position 0 of the edit menu. Without a frame nothing is shown.
void ProgramHost::ContextMenu(Point screen, bool editPoints)
{
    AppWin* frame = AppWin::Current();
    if (!frame)
        return;
    if (editPoints) {
        frame->ShowPointContextMenu(screen);
        return;
    }
    // The edit menu's popup is also the main menu's Edit menu: the interface update keeps its
    // items' states.
    if (MenuHandle popup = GetSubMenu(frame->EditMenu(), 0))
        TrackPopupMenu(popup, screen, frame);
}

void ProgramHost::HelpText(const std::wstring& text)
{
    // Tests the frame before its help bar, because either can be absent, and the text is then
    // dropped.
    if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
        frame->GetHelpbar()->SetText(text.c_str());
}

void ProgramHost::ShowToolPrompt()
{
    if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
        frame->GetHelpbar()->ShowToolPrompt();
}

NavWheel* ProgramHost::GetNavWheel()
{
    AppWin* frame = AppWin::Current();
    return frame ? frame->GetNavWheel() : nullptr;
}

bool ProgramHost::EditRichText(std::wstring& text, bool allowEmpty)
{
    // The text tools ask through the same rich-text dialog as the panels' text rows.
    return TheUiHost().RunRTextDlg(AppWin::Current(), text, 1, allowEmpty ? 1 : 0);
}

// True when at least one bit of the mask is held, so a mask combining two modifiers answers yes
// for either of them, not only for both together.
bool ProgramHost::KeyHeld(unsigned modifier) { return (HeldModifierFlags() & modifier) != 0; }

// The cast gives null both when nothing was created and when the new control is not an Object, so
// the caller must test the result.
Object* ProgramHost::CreateObject(int classId) { return dynamic_cast<Object*>(App::CreateControl(classId)); }

void ProgramHost::DeleteObject(Object* object) { App::QueueControlDeletion(object); }

namespace {

// A 3D view label's viewpoint is the last point of its outline: the eye's plan position there,
// the look and the depth of field in the label's own fields.
CurvePoint* ProgramHostLabelEye(Cad3DLabel* label)
{
    // Every step down to the points is tested because back() on an empty list is undefined.
    if (!label || label->shape.curves.empty() || !label->shape.curves[0] || label->shape.curves[0]->points.empty())
        return nullptr;
    // This points into the outline's own point list, so use it before anything adds or removes
    // points.
    return &label->shape.curves[0]->points.back();
}

int ProgramHostLabelEyeIndex(Cad3DLabel* label)
{
    // The eye test comes first, so curves[0] is read only when it exists. An outline of three
    // points gives 2, and one without points gives -1.
    return ProgramHostLabelEye(label) ? int(label->shape.curves[0]->points.size()) - 1 : -1;
}

} // namespace

// Camera paths and 3D view labels lend their viewpoints to the view tool.
int ProgramHost::FindViewpoint(Object* object)
{
    if (auto* label = dynamic_cast<Cad3DLabel*>(object))
        return ProgramHostLabelEyeIndex(label);
    auto* path = dynamic_cast<RoamCam*>(object);
    // -1 means that the object has no viewpoint to offer: it is neither a label nor a path.
    return path ? path->GetSelectedPoint() : -1;
}

bool ProgramHost::ViewpointCaption(Object* object, std::wstring& name, int& count)
{
    // Only paths have a caption. For a label the answer is false, and name and count keep what the
    // caller put in them.
    auto* path = dynamic_cast<RoamCam*>(object);
    if (!path)
        return false;
    name = path->name;
    count = int(path->ViewpointCount());
    return true;
}

bool ProgramHost::ReadViewpoint(Object* object, int index, ToolViewpoint& out)
{
    if (auto* label = dynamic_cast<Cad3DLabel*>(object)) {
        CurvePoint* eye = ProgramHostLabelEye(label);
        // A label has a single viewpoint, so no index but that of its last point is accepted.
        // WriteViewpoint applies the same test.
        if (!eye || index != ProgramHostLabelEyeIndex(label))
            return false;
        // Outline points are stored in the shape's own space. Only x and z are taken from the
        // world position, since the height comes from a separate field.
        const Vec3 world = label->shape.ToWorld(eye->position);
        out.x = world.x;
        out.z = world.z;
        out.heading = label->Heading;
        out.pitch = label->Pitch;
        out.height = label->Elevation;
        out.depthOfField = label->EnableDof;
        out.focusStart = label->DofStart;
        out.focusRange = label->DofRange;
        out.blur = label->DofBlur;
        out.pointId = eye->id;
        return true;
    }
    auto* path = dynamic_cast<RoamCam*>(object);
    // The sign is tested before the cast, because a negative index turned into size_t would become
    // a huge number.
    if (!path || index < 0 || size_t(index) >= path->ViewpointCount())
        return false;
    const CurvePoint& p = path->GetShape()->curves[0]->points[size_t(index)];
    const Vec3 world = path->GetShape()->ToWorld(p.position);
    out.x = world.x;
    out.z = world.z;
    out.heading = p.data[RoamCam::kDirection];
    out.pitch = p.data[RoamCam::kAngle];
    out.height = p.data[RoamCam::kElevation];
    // Point data holds floats, so the switch is stored as a number: WriteViewpoint puts in 1 or 0,
    // and anything above the small threshold reads as on.
    out.depthOfField = p.data[RoamCam::kDepthOfField] > 0.00001f;
    out.focusStart = p.data[RoamCam::kFocusStart];
    out.focusRange = p.data[RoamCam::kFocusRange];
    // A path point keeps blur a hundred times larger than ToolViewpoint does: 50 here reads as
    // 0.5. A label's blur is copied unscaled.
    out.blur = p.data[RoamCam::kBlur] / 100.0f;
    out.pointId = p.id;
    return true;
}

void ProgramHost::WriteViewpoint(Object* object, int index, const ToolViewpoint& viewpoint)
{
    if (auto* label = dynamic_cast<Cad3DLabel*>(object)) {
        CurvePoint* eye = ProgramHostLabelEye(label);
        if (!eye || index != ProgramHostLabelEyeIndex(label))
            return;
        // Inverts a copy, so the label's own transform stays as it is.
        Mat4 toLocal = label->shape.transform;
        Mat4Invert(toLocal);
        // Starting from the eye's present world position keeps its world y, as the viewpoint
        // replaces only x and z.
        Vec3 world = label->shape.ToWorld(eye->position);
        world.x = viewpoint.x;
        world.z = viewpoint.z;
        Mat4TransformPoints(toLocal, &world, 1);
        // The eye has no handles of its own: both stand on it.
        eye->position = eye->inHandle = eye->outHandle = world;
        eye->type = 0;
        label->Heading = viewpoint.heading;
        label->Pitch = viewpoint.pitch;
        label->Elevation = viewpoint.height;
        label->EnableDof = viewpoint.depthOfField;
        label->DofStart = viewpoint.focusStart;
        label->DofRange = viewpoint.focusRange;
        label->DofBlur = viewpoint.blur;
        label->MarkChanged(1);
        return;
    }
    auto* path = dynamic_cast<RoamCam*>(object);
    if (!path || index < 0 || size_t(index) >= path->ViewpointCount())
        return;
    Shape& shape = *path->GetShape();
    CurvePoint& p = shape.curves[0]->points[size_t(index)];
    Mat4 toLocal = shape.transform;
    Mat4Invert(toLocal);
    Vec3 world = shape.ToWorld(p.position);
    world.x = viewpoint.x;
    world.z = viewpoint.z;
    Vec3 local = world;
    Mat4TransformPoints(toLocal, &local, 1);
    // The shift must be taken before the position is overwritten, or it would be zero and the
    // handles would stay behind. A point going from x 2 to x 5 carries a handle at x 3 to x 6, so
    // the curve keeps its form around the point.
    const Vec3 moved = local - p.position;
    p.position = local;
    p.inHandle = p.inHandle + moved;
    p.outHandle = p.outHandle + moved;
    p.data[RoamCam::kDirection] = viewpoint.heading;
    p.data[RoamCam::kAngle] = viewpoint.pitch;
    p.data[RoamCam::kElevation] = viewpoint.height;
    p.data[RoamCam::kDepthOfField] = viewpoint.depthOfField ? 1.0f : 0.0f;
    p.data[RoamCam::kFocusStart] = viewpoint.focusStart;
    p.data[RoamCam::kFocusRange] = viewpoint.focusRange;
    // Undoes the division in ReadViewpoint: 0.25 is stored as 25. Change both scales together.
    p.data[RoamCam::kBlur] = viewpoint.blur * 100.0f;
    path->MarkChanged(1);
}
