// A designer's session on a real X server (xvfb-run): the program opens a design of three
// 240-inch building squares with snapping off; a click selects one, a rubber band takes two, the
// gizmo's x arrow drags them 100 pixels along x, the rotate tool turns them by a sweep of 88
// degrees (the angle step makes it 90); the turn is undone and done again twice from the
// keyboard (Ctrl+Z, Ctrl+Shift+Z), and the design is saved and opened again with the buildings where
// they were left.
#include "app/App.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "objects/ClassIds.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "tools/MoveTool.h"
#include "tools/ToolMgr.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"
#include "app/tests-gui/ViewPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr float kSide = 240;
constexpr float kTurnDegrees = 88;

std::vector<Building*> Buildings(Scene& scene)
{
    std::vector<Building*> out;
    for (Object* o : scene.Objects())
        if (o->ClassId() == ClassIds::Building)
            out.push_back(static_cast<Building*>(o));
    return out;
}

std::vector<Object*> Selected(Scene& scene)
{
    std::vector<Object*> out;
    scene.GetSelectedObjects(out, false);
    std::sort(out.begin(), out.end());
    return out;
}

// Each building's outline corners, in design order.
std::vector<std::vector<Vec3>> Outlines(Scene& scene)
{
    std::vector<std::vector<Vec3>> out;
    for (Building* b : Buildings(scene)) {
        out.emplace_back();
        b->GetShape()->GetWorldPoints(out.back());
    }
    return out;
}

void ExpectSameOutlines(const std::vector<std::vector<Vec3>>& got, const std::vector<std::vector<Vec3>>& expected,
                        float tolerance)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), expected[i].size()) << "building " << i;
        for (size_t k = 0; k < got[i].size(); ++k)
            EXPECT_LE(Length(got[i][k] - expected[i][k]), tolerance) << "building " << i << ", corner " << k;
    }
}

// Turns a ground point about the vertical through the pivot; the sweep and the expected turn
// use the same sense, so the check holds whichever way the view shows the ground.
Vec3 TurnAbout(const Vec3& p, const Vec3& pivot, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    const float x = p.x - pivot.x, z = p.z - pivot.z;
    return {pivot.x + c * x - s * z, p.y, pivot.z + s * x + c * z};
}

} // namespace

TEST(MoveRotateSession, SelectBandArrowDragRotateUndoRedoSaveAndOpen)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "move-rotate";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // The design the program opens: three squares side by side along x, snapping off.
    {
        scene->NewDesign();
        RunFrames(100);
        Settings* settings = Settings::Current();
        ASSERT_NE(settings, nullptr);
        settings->SnapEnabled = false;
        for (float cx : {400.0f, 700.0f, 1000.0f}) {
            auto* b = static_cast<Building*>(App::CreateControl(ClassIds::Building));
            ASSERT_NE(b, nullptr);
            const float h = kSide / 2;
            b->GetShape()->SetFromPoints(kIdentityMatrix,
                                         {{cx - h, 0, 600 - h}, {cx + h, 0, 600 - h}, {cx + h, 0, 600 + h},
                                          {cx - h, 0, 600 + h}},
                                         {0, 0, 0, 0}, true);
            scene->AddObject(b);
        }
        scene->RebuildChanged();
        ASSERT_TRUE(scene->Save(FromNativePath((folder / "squares.swd").string()), false, false, false, false));
        scene->NewDesign();
        RunFrames(100);
    }
    ASSERT_TRUE(scene->Open(FromNativePath((folder / "squares.swd").string()), false, false));
    RunFrames(300);
    ASSERT_NE(Settings::Current(), nullptr);
    EXPECT_FALSE(Settings::Current()->SnapEnabled);
    std::vector<Building*> squares = Buildings(*scene);
    ASSERT_EQ(squares.size(), 3u);
    // The design keeps its own order: name the squares from left to right.
    std::sort(squares.begin(), squares.end(),
              [](Building* l, Building* r) { return l->GetCenter().x < r->GetCenter().x; });
    Building *a = squares[0], *b = squares[1], *c = squares[2];

    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->viewport, nullptr);
    view->SetView(0, false);
    view->SetCamera(0, {700, 900, 600}, {700, 0, 600});
    RunFrames(300);
    ToolMgr* tools = ToolMgr::Current();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->GetCurrentTool(), ToolMgr::kSelectTool);

    ScriptedInput input;
    Wnd* wnd = view->viewport;
    auto click = [&](Point p) {
        input.MoveTo(wnd, p);
        RunFrames(50);
        input.Click(wnd, p);
        RunFrames(100);
    };
    // A press, a drag through the points and a release, with frames between the steps.
    auto drag = [&](const std::vector<Point>& path) {
        input.MoveTo(wnd, path.front());
        RunFrames(100);
        input.Press(wnd, path.front());
        RunFrames(50);
        for (size_t i = 1; i < path.size(); ++i) {
            input.MoveTo(wnd, path[i]);
            RunFrames(30);
        }
        input.Release(wnd, path.back());
        RunFrames(150);
    };

    // A click selects one square.
    click(ToClient(*view, a->GetCenter()));
    EXPECT_EQ(Selected(*scene), std::vector<Object*>{a});

    // A rubber band from empty ground, well clear of the first square, takes the two squares
    // wholly inside it.
    {
        const Point from = ToClient(*view, {150, 0, 330}), to = ToClient(*view, {850, 0, 800});
        std::vector<Point> path{from};
        for (int i = 1; i <= 4; ++i)
            path.push_back({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        drag(path);
        std::vector<Object*> expected{a, b};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Selected(*scene), expected);
    }

    // The gizmo's x arrow: 100 pixels right (and some up and down, which the arrow ignores).
    const Vec3 aBefore = a->GetCenter(), bBefore = b->GetCenter(), cBefore = c->GetCenter();
    {
        auto* move = dynamic_cast<MoveTool*>(tools->CurrentTool());
        ASSERT_NE(move, nullptr);
        float s[2], e[2];
        ASSERT_TRUE(move->gizmo.GetAxisArrow(kAxisX, move->GizmoCentre(), s, e, nullptr));
        const Point grab{static_cast<int>(std::lround((s[0] + e[0]) / 2)), static_cast<int>(std::lround((s[1] + e[1]) / 2))};
        input.MoveTo(wnd, grab);
        RunFrames(150);
        ASSERT_EQ(move->handle, kAxisX) << "the x arrow is not under the cursor";
        drag({grab, {grab.x + 10, grab.y + 6}, {grab.x + 40, grab.y - 12}, {grab.x + 80, grab.y + 20},
              {grab.x + 100, grab.y + 9}});
    }
    for (auto [object, before] : {std::pair{a, aBefore}, std::pair{b, bBefore}}) {
        double was[2], now[2];
        ToClientExact(*view, before, was);
        ToClientExact(*view, object->GetCenter(), now);
        EXPECT_NEAR(now[0] - was[0], 100.0, 1.0);
        EXPECT_NEAR(now[1] - was[1], 0.0, 1.0);
        EXPECT_NEAR(object->GetCenter().z, before.z, 0.01f);
    }
    EXPECT_LE(Length(c->GetCenter() - cBefore), 0.01f) << "the unselected square moved";
    EXPECT_EQ(Selected(*scene).size(), 2u);

    // The rotate tool: a sweep of 88 degrees about the pair's pivot from a point on the first square.
    const std::vector<std::vector<Vec3>> moved = Outlines(*scene);
    const Vec3 aMoved = a->GetCenter(), bMoved = b->GetCenter();
    const Vec3 pivot{(aMoved.x + bMoved.x) / 2, 0, (aMoved.z + bMoved.z) / 2};
    input.Key('R');
    RunFrames(100);
    ASSERT_EQ(tools->GetCurrentTool(), 6);
    {
        const Vec3 start{aMoved.x, 0, aMoved.z};
        std::vector<Point> path;
        for (int i = 0; i <= 22; ++i)
            path.push_back(ToClient(*view, TurnAbout(start, pivot, kTurnDegrees * float(i) / 22 * 3.14159265f / 180)));
        drag(path);
    }
    const float quarter = 3.14159265f / 2;
    const Vec3 aTurned = TurnAbout(aMoved, pivot, quarter), bTurned = TurnAbout(bMoved, pivot, quarter);
    auto expectTurned = [&](const char* when) {
        EXPECT_NEAR(a->GetCenter().x, aTurned.x, 0.5f) << when;
        EXPECT_NEAR(a->GetCenter().z, aTurned.z, 0.5f) << when;
        EXPECT_NEAR(b->GetCenter().x, bTurned.x, 0.5f) << when;
        EXPECT_NEAR(b->GetCenter().z, bTurned.z, 0.5f) << when;
        EXPECT_LE(Length(c->GetCenter() - cBefore), 0.01f) << when;
    };
    expectTurned("after the sweep");
    const std::vector<std::vector<Vec3>> turned = Outlines(*scene);

    // Ctrl+Z undoes the turn, Ctrl+Shift+Z does it again; twice.
    for (int round = 0; round < 2; ++round) {
        input.Key('Z', true);
        RunFrames(150);
        ExpectSameOutlines(Outlines(*scene), moved, 0.01f);
        input.Key('Z', true, true);
        RunFrames(150);
        ExpectSameOutlines(Outlines(*scene), turned, 0.01f);
    }
    expectTurned("after undo and redo");

    // Saved and opened again: moved and turned.
    const std::wstring path = FromNativePath((folder / "moved.swd").string());
    ASSERT_TRUE(scene->Save(path, false, false, false, false));
    scene->NewDesign();
    RunFrames(100);
    ASSERT_TRUE(scene->Open(path, false, false));
    RunFrames(300);
    squares = Buildings(*scene);
    ASSERT_EQ(squares.size(), 3u);
    // Each square is found again by its centre, with its outline.
    size_t found = 0;
    for (Building* square : squares) {
        std::vector<Vec3> outline;
        square->GetShape()->GetWorldPoints(outline);
        for (size_t i = 0; i < turned.size(); ++i)
            if (!outline.empty() && outline.size() == turned[i].size() && Length(outline[0] - turned[i][0]) <= 0.5f) {
                ExpectSameOutlines({outline}, {turned[i]}, 0.5f);
                ++found;
            }
    }
    EXPECT_EQ(found, 3u) << "squares not found where they were saved";
    const Vec3 expected[] = {aTurned, bTurned, cBefore};
    for (const Vec3& centre : expected)
        EXPECT_EQ(std::count_if(squares.begin(), squares.end(),
                                [&](Building* sq) {
                                    return std::fabs(sq->GetCenter().x - centre.x) <= 0.5f &&
                                           std::fabs(sq->GetCenter().z - centre.z) <= 0.5f;
                                }),
                  1)
            << centre.x << ", " << centre.z;

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
