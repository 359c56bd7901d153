// A designer's session on a real X server (xvfb-run): a mulch region, a fence, a height grid and
// two plants drawn with the mouse from their menu commands; then, with the select tool, a rubber
// band dragged around each, between frames as a user drags it, selects that object alone, from
// above and in perspective; one around the whole lot selects them all. The rectangles the band tests are
// measured in the view the band is dragged in, whatever render ran last.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Box3.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/walls/AddFenceTool.h"
#include "objects/ClassIds.h"
#include "plants/AddPlantTool.h"
#include "plants/Plant.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kLot = 1200;
// Pixels of bare ground the band leaves around what it is to take.
constexpr int kMargin = 24;

std::vector<Object*> Selected(Scene& scene)
{
    std::vector<Object*> out;
    scene.GetSelectedObjects(out, false);
    std::sort(out.begin(), out.end());
    return out;
}

// The screen rectangle of the box's corners as the view shows them, widened by the margin:
// (left, top, right, bottom).
std::vector<int> BandAround(const View& view, const Box3& box)
{
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (float x : {box.minX, box.maxX})
        for (float y : {box.minY, box.maxY})
            for (float z : {box.minZ, box.maxZ}) {
                const Point p = ToClient(view, {x, y, z});
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
    return {left - kMargin, top - kMargin, right + kMargin, bottom + kMargin};
}

// The band dragged from its top right corner to its bottom left one, as a user drags it.
// The press, moves and release reach the view at once; the messages they post are pumped
// between them, and one frame runs at the end (a perspective frame can take seconds).
void DragBand(ScriptedInput& input, const View& view, const std::vector<int>& band)
{
    const Point from{band[2], band[1]}, to{band[0], band[3]};
    input.MoveTo(view.viewport, from);
    input.Press(view.viewport, from);
    PumpWindowMessages();
    for (int i = 1; i <= 4; ++i) {
        input.MoveTo(view.viewport, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        PumpWindowMessages();
    }
    input.Release(view.viewport, to);
    RunFrames(1);
}

} // namespace

TEST(BandSelectSession, ABandAroundAnObjectSelectsItInPlanAndPerspective)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    Settings::Current()->SnapEnabled = false;
    ScriptedInput input;
    auto command = [&](int id) {
        frame->SendMessage(WM_COMMAND, MakeWParam(id, 0), 0);
        RunFrames(200);
    };

    // The region at the lot's near left corner, the fence along its far side, the plants in a
    // row to the right: each with bare ground around it.
    command(AddRegionTool::kCommandId);
    ClickOutline(input, *view, {{100, 0, 100}, {300, 0, 100}, {300, 0, 300}, {100, 0, 300}}, {100, 0, 300});
    RunFrames(100);
    command(AddFenceTool::kCommandId);
    ClickOutline(input, *view, {{150, 0, 950}, {550, 0, 950}}, {550, 0, 950});
    RunFrames(100);
    // The height grid: its two corners.
    command(1514);
    ClickOnGround(input, *view, {700, 0, 650});
    ClickOnGround(input, *view, {1000, 0, 950});
    RunFrames(100);
    for (const Vec3& at : {Vec3{600, 0, 300}, Vec3{1000, 0, 300}}) {
        command(AddPlantTool::kCommandId);
        ClickOnGround(input, *view, at);
        RunFrames(100);
    }
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(400);

    std::vector<Object*> all;
    Object *region = nullptr, *fence = nullptr, *grid = nullptr;
    std::vector<Object*> plants;
    for (Object* o : scene->Objects()) {
        if (o->ClassId() == ClassIds::Region)
            region = o;
        else if (o->ClassId() == ClassIds::Fence)
            fence = o;
        else if (o->ClassId() == ClassIds::HeightGrid)
            grid = o;
        else if (o->ClassId() == ClassIds::Plant)
            plants.push_back(o);
        else
            continue;
        all.push_back(o);
    }
    ASSERT_NE(region, nullptr);
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(plants.size(), 2u);
    std::sort(plants.begin(), plants.end(), [](Object* a, Object* b) {
        return static_cast<Plant*>(a)->Pos.x < static_cast<Plant*>(b)->Pos.x;
    });
    std::sort(all.begin(), all.end());

    struct Case
    {
        const char* what;
        std::vector<Object*> taken; // what the band holds wholly
    };
    const std::vector<Case> cases{
        {"the region", {region}},
        {"the fence", {fence}},
        {"the height grid", {grid}},
        {"the first plant", {plants[0]}},
        {"the second plant", {plants[1]}},
        {"everything", all},
    };
    struct Look
    {
        int kind;
        Vec3 eye, target;
    };
    for (const Look& look : {Look{0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2}},
                             Look{2, {600, 1100, -700}, {600, 0, 600}}}) {
        // No need to wait for the perspective's sky and shadows: the band measures, it does not look.
        view->SetView(look.kind, false);
        view->SetCamera(look.kind, look.eye, look.target);
        RunFrames(200);
        for (const Case& c : cases) {
            Box3 box = kEmptyBox3;
            for (Object* o : c.taken) {
                const Box3 b = o->GetBounds3D();
                Box3Extend(box, Box3Min(b));
                Box3Extend(box, Box3Max(b));
            }
            const std::vector<int> band = BandAround(*view, box);
            scene->ClearSelection();
            DragBand(input, *view, band);
            std::vector<Object*> want = c.taken;
            std::sort(want.begin(), want.end());
            const std::vector<Object*> got = Selected(*scene);
            EXPECT_EQ(got, want) << "a band from (" << band[2] << ", " << band[1] << ") to (" << band[0] << ", "
                                 << band[3] << ") around " << c.what
                                 << (look.kind == 0 ? " from above" : " in perspective") << " selected "
                                 << got.size() << " objects";
        }
    }

    scene->modified = false;
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
