// A designer's session on a real X server (xvfb-run): on a 1200-inch lot with a closed contour
// line at 120 inches, a contour line is drawn from its menu command (1566) with clicks and a right
// click; Ctrl+Z takes it away and Ctrl+Shift+Z brings it back; the design is saved and opened again and
// the ground lies at 0 along the new line and at 120 inside the ring.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ViewPoints.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

int ContourCount(const Scene& scene)
{
    int n = 0;
    for (Object* o : scene.Objects())
        n += o->ClassId() == Contour::kClassId ? 1 : 0;
    return n;
}

}  // namespace

TEST(ContourSession, LineDrawnUndoneRedoneSavedAndOpenedShapesTheGround)
{
    Scene* scene = StartOnEmptyLot(1200);
    ASSERT_NE(scene, nullptr);

    // The ring: a closed line at 120 around the middle of the lot.
    auto* ring = static_cast<Contour*>(App::CreateControl(Contour::kClassId));
    ASSERT_NE(ring, nullptr);
    Contour::InitDefaultProps();
    ring->ApplyDefaults(Contour::DefaultProps());
    const std::vector<Vec3> corners{{400, 0, 400}, {800, 0, 400}, {800, 0, 800}, {400, 0, 800}};
    ring->outline.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(corners.size(), CurvePoint::Line), true);
    ring->SetElevation(120);
    ring->MarkChanged(1);
    scene->AddObject(ring);
    RunFrames(300);

    View* view = View::Current();
    ScriptedInput input;

    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, MakeWParam(1566, 0), 0);
    RunFrames(100);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), 69);
    // On grid nodes: the clicks snap to the grid.
    for (const Vec3& at : {Vec3{96, 0, 96}, Vec3{600, 0, 96}, Vec3{1104, 0, 96}})
        ClickOnGround(input, *view, at);
    const Point last = ToClient(*view, {1104, 0, 96});
    input.RightPress(view->viewport, last);
    input.RightRelease(view->viewport, last);
    RunFrames(400);
    ASSERT_EQ(ContourCount(*scene), 2);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 96}), 0.0f, 3.0f);

    input.Key('Z', true);
    RunFrames(300);
    EXPECT_EQ(ContourCount(*scene), 1);
    input.Key('Z', true, true);
    RunFrames(300);
    EXPECT_EQ(ContourCount(*scene), 2);

    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "contours";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = FromNativePath((folder / "contours.swd").string());
    ASSERT_TRUE(scene->Save(path, false, false, false, false));
    scene->NewDesign();
    RunFrames(100);
    ASSERT_TRUE(scene->Open(path, false, false));
    RunFrames(400);
    EXPECT_EQ(ContourCount(*scene), 2);
    for (float x : {200.0f, 600.0f, 1000.0f})
        EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({x, 0, 96}), 0.0f, 3.0f) << x;
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 600}), 120.0f, 3.0f);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
