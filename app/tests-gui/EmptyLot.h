#pragma once

// The program started on a new design whose lot is size x size inches (size / 120 inches of
// drawing at 1:120), the plan view looking straight down on its middle; and a click on it.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"
#include "app/tests-gui/ViewPoints.h"
#include "document/Scene.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "ui/PropDlg.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <vector>

inline Scene* StartOnEmptyLot(float size, StartFrame frame = StartFrame::Small)
{
    SkipGreetingWindows(frame);
    EXPECT_TRUE(App::InitInstance({}));
    RunFrames(300);
    Scene* scene = App::GetScene();
    Settings* settings = Settings::Current();
    if (!scene || !settings || !View::Current())
        return nullptr;
    scene->NewDesign();
    settings->DrawingSize[0] = settings->DrawingSize[1] = size / 120;
    settings->PrintScaleWorld = 120;
    settings->PrintScalePaper = 1;
    scene->GetTerrain()->SetLotSize(size, size);
    scene->GetTerrain()->MarkChanged(1);
    RunFrames(300);
    View* view = View::Current();
    view->SetView(0, false);
    view->SetCamera(0, {size / 2, size * 2 / 3, size / 2}, {size / 2, 0, size / 2});
    RunFrames(200);
    return scene;
}

// The view turned to look from eye at target (view kind 0 plan, 2 perspective), given the time
// a perspective view takes to fade its sky and shadows in. A session that compares pictures it
// took the same way alone may give it less (milliseconds).
inline void LookFrom(View& view, int kind, const Vec3& eye, const Vec3& target, int milliseconds = 0)
{
    view.SetView(kind, false);
    view.SetCamera(kind, eye, target);
    RunFrames(milliseconds > 0 ? milliseconds : kind == 0 ? 1000 : 2500);
}

// The pointer moved onto the design point and clicked there, as a user does.
inline void ClickOnGround(ScriptedInput& input, const View& view, const Vec3& at)
{
    const Point p = ToClient(view, at);
    input.MoveTo(view.viewport, p);
    input.Click(view.viewport, p);
    RunFrames(50);
}

// A menu command sent to the main frame as its menu sends it, and the frames that follow.
inline void SendCommand(AppWin& frame, int id)
{
    frame.SendMessage(WM_COMMAND, MakeWParam(id, 0), 0);
    RunFrames(200);
}

// The pointer moved onto the design point and right-clicked there (an outline ended there).
inline void RightClickOnGround(ScriptedInput& input, const View& view, const Vec3& at, int milliseconds = 300)
{
    const Point p = ToClient(view, at);
    input.MoveTo(view.viewport, p);
    input.RightPress(view.viewport, p);
    input.RightRelease(view.viewport, p);
    RunFrames(milliseconds);
}

// An outline clicked corner by corner and closed by a right click at closeAt, as a user draws one.
inline void ClickOutline(ScriptedInput& input, const View& view, const std::vector<Vec3>& corners, const Vec3& closeAt)
{
    for (const Vec3& corner : corners)
        ClickOnGround(input, view, corner);
    const Point last = ToClient(view, closeAt);
    input.MoveTo(view.viewport, last);
    input.RightPress(view.viewport, last);
    input.RightRelease(view.viewport, last);
}

// A click on the object selects it alone; the row of the panel the frame then shows, or null.
inline UIControl* ClickToPanelRow(ScriptedInput& input, Scene& scene, const View& view, const Vec3& at,
                                  Object* object, int rowId)
{
    ClickOnGround(input, view, at);
    RunFrames(300);
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    EXPECT_EQ(selected, std::vector<Object*>{object});
    AppWin* frame = AppWin::Current();
    PropDlg* panel = frame ? frame->GetPropertyPanel() : nullptr;
    return selected == std::vector<Object*>{object} && panel ? panel->FindControl(rowId) : nullptr;
}

// The design written to the path, a new one started and the written one opened again.
inline bool SaveAndOpenAgain(Scene& scene, const std::wstring& path)
{
    if (!scene.Save(path, false, false, false, false))
        return false;
    scene.NewDesign();
    RunFrames(100);
    if (!scene.Open(path, false, false))
        return false;
    RunFrames(600);
    return true;
}
