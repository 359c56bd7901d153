// A designer's session with the point tools on a real X server (xvfb-run): the program opens a
// design of one 240-inch patio square with snapping off; a click selects it, E turns on
// point editing, a corner is dragged 100 pixels, O takes the rounding tool and a drag of 40
// pixels rounds another corner with radius 20; Ctrl+Z goes back to the square and Ctrl+Shift+Z
// forward again, and the design is saved and opened again with both changes kept.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/Patio.h"
#include "objects/ClassIds.h"
#include "platform/window/ScriptedInput.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/ArcRecord.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"
#include "app/tests-gui/ViewPoints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <vector>

namespace {

// With the centre at x 700, z 600, the sides lie at x 580 and 820 and at z 480 and 720.
constexpr float kSide = 240;

// Gives the first patio in the scene's list, or null when there is none. The pointer holds only
// for the design now open, so the test looks the square up again after opening a file.
Patio* TheSquare(Scene& scene)
{
    for (Object* o : scene.Objects())
        if (o->ClassId() == ClassIds::Patio)
            return static_cast<Patio*>(o);
    return nullptr;
}

// The points include those along arcs: four for the plain square, more once a corner is rounded.
std::vector<Vec3> Outline(Patio* b)
{
    std::vector<Vec3> out;
    b->GetShape()->GetWorldPoints(out);
    return out;
}

// The size check comes first because the loop indexes both lists by the same k. A failed ASSERT
// leaves only this helper, so the test itself goes on with its next statement.
void ExpectSame(const std::vector<Vec3>& got, const std::vector<Vec3>& expected, float tolerance, const char* when)
{
    ASSERT_EQ(got.size(), expected.size()) << when;
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_LE(Length(got[k] - expected[k]), tolerance) << when << ", point " << k;
}

// Without an arc the result is 0, so a rounding that did not happen fails the comparison with 20
// instead of reading from an empty list.
float FirstArcRadius(Patio* b)
{
    std::vector<ArcRecord> arcs;
    b->CollectArcs(arcs);
    return arcs.empty() ? 0.0f : arcs.front().radius;
}

} // namespace

TEST(PointToolsSession, MoveAndRoundCornersUndoRedoSaveAndOpen)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "point-tools";
    // Files of an earlier run must not stand in for a save that fails in this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        scene->NewDesign();
        RunFrames(100);
        ASSERT_NE(Settings::Current(), nullptr);
        // The drags below are checked to about a pixel, so the dragged points must not jump to a
        // snap position.
        Settings::Current()->SnapEnabled = false;
        auto* b = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
        ASSERT_NE(b, nullptr);
        const float h = kSide / 2;
        // The order of the corners matters later: index 0 is (580, 480), the corner dragged, and
        // index 2 is (820, 720), the opposite one, which gets rounded.
        b->GetShape()->SetFromPoints(kIdentityMatrix,
                                     {{700 - h, 0, 600 - h}, {700 + h, 0, 600 - h}, {700 + h, 0, 600 + h},
                                      {700 - h, 0, 600 + h}},
                                     {0, 0, 0, 0}, true);
        scene->AddObject(b);
        scene->RebuildChanged();
        ASSERT_TRUE(scene->Save(FromNativePath((folder / "square.swd").string()), false, false, false, false));
        // The scene is emptied first, so that the square found after Open can only have come from
        // the file.
        scene->NewDesign();
        RunFrames(100);
    }
    ASSERT_TRUE(scene->Open(FromNativePath((folder / "square.swd").string()), false, false));
    RunFrames(300);
    EXPECT_FALSE(Settings::Current()->SnapEnabled);
    Patio* square = TheSquare(*scene);
    ASSERT_NE(square, nullptr);
    const std::vector<Vec3> original = Outline(square);
    ASSERT_EQ(original.size(), 4u);

    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    view->SetView(0, false);
    // The camera stands 900 above the square's centre and looks straight down at it.
    view->SetCamera(0, {700, 900, 600}, {700, 0, 600});
    RunFrames(300);
    ToolMgr* tools = ToolMgr::Current();
    ASSERT_NE(tools, nullptr);

    ScriptedInput input;
    Wnd* wnd = view->viewport;
    auto click = [&](Point p) {
        input.MoveTo(wnd, p);
        RunFrames(50);
        input.Click(wnd, p);
        RunFrames(100);
    };
    // Moves sideways only, in equal steps with frames between them, so that the tool sees a moving
    // pointer and not one jump.
    auto drag = [&](Point from, int dx, int steps) {
        input.MoveTo(wnd, from);
        RunFrames(100);
        input.Press(wnd, from);
        RunFrames(50);
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the whole-number steps exact at the end: 100 in 5
            // steps gives 20, 40, 60, 80, 100, and the last move lands where the button is
            // released.
            input.MoveTo(wnd, {from.x + dx * i / steps, from.y});
            RunFrames(30);
        }
        input.Release(wnd, {from.x + dx, from.y});
        RunFrames(150);
    };

    click(ToClient(*view, square->GetCenter()));
    ASSERT_TRUE(square->IsSelected());
    input.Key('E');
    RunFrames(150);
    ASSERT_TRUE(scene->editPointsMode);
    EXPECT_EQ(tools->GetCurrentTool(), 8);

    // A corner pressed and dragged 100 pixels right: it follows the cursor.
    double was[2], now[2];
    // Taken before the drag and without rounding to whole pixels; the tolerance of 1 leaves room
    // for the rounded point that is pressed.
    ToClientExact(*view, original[0], was);
    drag(ToClient(*view, original[0]), 100, 5);
    const std::vector<Vec3> moved = Outline(square);
    ASSERT_EQ(moved.size(), 4u);
    ToClientExact(*view, moved[0], now);
    EXPECT_NEAR(now[0] - was[0], 100.0, 1.0);
    EXPECT_NEAR(now[1] - was[1], 0.0, 1.0);
    ExpectSame({moved[1], moved[2], moved[3]}, {original[1], original[2], original[3]}, 0.01f, "the other corners");

    // O, then 40 pixels right from the opposite corner: radius 20.
    input.Key('O');
    RunFrames(150);
    ASSERT_EQ(tools->GetCurrentTool(), 11);
    // The first drag left this corner alone, so both edits stay separate in the outline.
    drag(ToClient(*view, moved[2]), 40, 4);
    EXPECT_NEAR(FirstArcRadius(square), 20.0f, 0.1f);
    const std::vector<Vec3> rounded = Outline(square);
    EXPECT_GT(rounded.size(), 4u);

    // Ctrl+Z until the square is back; Ctrl+Shift+Z as often forward again.
    int undone = 0;
    // The number of undo steps is counted, not assumed, so that redo can repeat it exactly. The
    // limit of 8 ends the loop if the outline never equals the original, and the next check then
    // reports it. The same pointer is read throughout, so undo and redo have to keep this patio
    // object alive.
    for (; undone < 8 && Outline(square) != original; ++undone) {
        input.Key('Z', true);
        RunFrames(120);
    }
    ExpectSame(Outline(square), original, 0.01f, "after undo");
    for (int i = 0; i < undone; ++i) {
        input.Key('Z', true, true);
        RunFrames(120);
    }
    ExpectSame(Outline(square), rounded, 0.01f, "after redo");

    const std::wstring path = FromNativePath((folder / "rounded.swd").string());
    ASSERT_TRUE(scene->Save(path, false, false, false, false));
    scene->NewDesign();
    RunFrames(100);
    ASSERT_TRUE(scene->Open(path, false, false));
    RunFrames(300);
    square = TheSquare(*scene);
    ASSERT_NE(square, nullptr);
    // Looser than the 0.01 after redo, since these points have been through the file and were
    // built again from it.
    ExpectSame(Outline(square), rounded, 0.5f, "opened again");
    EXPECT_NEAR(FirstArcRadius(square), 20.0f, 0.5f);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
