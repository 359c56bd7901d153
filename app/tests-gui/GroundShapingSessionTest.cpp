// A designer's session on a real X server (xvfb-run): on an empty 1200-inch lot an area grader is
// drawn (menu command 1501) with four clicks and a right click and a slope (1533) with two clicks;
// the slope is undone with Ctrl+Z and done again with Ctrl+Shift+Z, twice; the design is saved and
// opened again, twice, and the ground comes back the same, bit for bit.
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
#include "terrain/AreaGrader.h"
#include "terrain/Slope.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ViewPoints.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

int CountOf(const Scene& scene, int classId)
{
    int n = 0;
    for (Object* o : scene.Objects())
        n += o->ClassId() == classId ? 1 : 0;
    return n;
}

// The ground heights over the whole lot, every 12 inches.
std::vector<float> Heights(Scene& scene)
{
    std::vector<float> heights;
    for (float z = 0; z <= 1200; z += 12)
        for (float x = 0; x <= 1200; x += 12)
            heights.push_back(scene.GetTerrain()->GetGridHeightAt({x, 0, z}));
    return heights;
}

}  // namespace

TEST(GroundShapingSession, GraderAndSlopeDrawnUndoneRedoneSavedAndOpenedAgain)
{
    Scene* scene = StartOnEmptyLot(1200);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetTerrain()->GetExtent().x, 1200.0f);
    View* view = View::Current();
    ScriptedInput input;

    // The tools come from their menu commands, as the main window's menu sends them.
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    auto command = [&](int id) {
        frame->SendMessage(WM_COMMAND, MakeWParam(id, 0), 0);
        RunFrames(100);
    };

    // The area grader: four corners, and a right click beside the first one closes the outline.
    command(1501);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), 67);
    ClickOutline(input, *view, {{150, 0, 150}, {450, 0, 150}, {450, 0, 450}, {150, 0, 450}}, {150, 0, 300});
    RunFrames(300);
    ASSERT_EQ(CountOf(*scene, AreaGrader::kClassId), 1);
    EXPECT_EQ(ToolMgr::Current()->GetCurrentTool(), ToolMgr::kSelectTool);

    // The slope: dragged 120 inches along +x, the ground climbing past x = 700.
    command(1533);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), 63);
    const Point from = ToClient(*view, {700, 0, 600}), to = ToClient(*view, {820, 0, 600});
    ASSERT_GT(std::hypot(to.x - from.x, to.y - from.y), 29.0) << "the drag is too short on screen";
    ClickOnGround(input, *view, {700, 0, 600});
    ClickOnGround(input, *view, {820, 0, 600});
    RunFrames(300);
    ASSERT_EQ(CountOf(*scene, Slope::kClassId), 1);

    const float grader = scene->GetTerrain()->GetGridHeightAt({300, 0, 300});
    const float slope = scene->GetTerrain()->GetGridHeightAt({1100, 0, 600});
    EXPECT_NEAR(grader, 72.0f, 0.01f);
    EXPECT_NEAR(slope, 120.0f, 0.01f);

    for (int round = 0; round < 2; ++round) {
        input.Key('Z', true);
        RunFrames(200);
        EXPECT_EQ(CountOf(*scene, Slope::kClassId), 0);
        EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({1100, 0, 600}), 0.0f, 0.01f);
        input.Key('Z', true, true);
        RunFrames(200);
        EXPECT_EQ(CountOf(*scene, Slope::kClassId), 1);
    }
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({300, 0, 300}), 72.0f, 0.01f);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({1100, 0, 600}), 120.0f, 0.01f);

    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "ground-shaping";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = FromNativePath((folder / "graded.swd").string());
    ASSERT_TRUE(scene->Save(path, false, false, false, false));

    std::vector<float> first;
    for (int load = 0; load < 2; ++load) {
        scene->NewDesign();
        RunFrames(100);
        ASSERT_TRUE(scene->Open(path, false, false));
        RunFrames(300);
        EXPECT_EQ(CountOf(*scene, AreaGrader::kClassId), 1);
        EXPECT_EQ(CountOf(*scene, Slope::kClassId), 1);
        EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({300, 0, 300}), 72.0f, 0.01f);
        EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({1100, 0, 600}), 120.0f, 0.01f);
        const std::vector<float> heights = Heights(*scene);
        if (load == 0)
            first = heights;
        else
            EXPECT_TRUE(heights == first) << "the ground differs between two loads";
    }

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
