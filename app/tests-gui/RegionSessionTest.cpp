// A designer's session on a real X server (xvfb-run): a mulch region drawn from its menu command
// (1528) with four clicks (snapping off) on a 240-inch square and a right click, raised 12 inches with a sharp
// edge in its panel, the design saved and opened again; what the screen shows of it from above
// and in perspective. The pictures are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/PickQuery.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/Region.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr float kLot = 1200;
constexpr float kLow = 480, kHigh = 720; // the square's sides
constexpr int kHeightRow = 36;
constexpr int kTaperRow = 37;

std::vector<Region*> Regions(const Scene& scene)
{
    std::vector<Region*> regions;
    for (Object* o : scene.Objects())
        if (o->ClassId() == Region::kClassId)
            regions.push_back(static_cast<Region*>(o));
    return regions;
}

void LookDown(View& view)
{
    LookFrom(view, 0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
}

void LookAcross(View& view)
{
    LookFrom(view, 2, {600, 300, 200}, {600, 0, 600});
}

// The height of the first thing a ray straight down through the point meets on the region.
float PickedHeight(Region& region, float x, float z)
{
    PickQuery query;
    PickQuery::Init(query, {x, 1000, z}, {x, -1000, z}, 0x10000);
    query.Mode = 1;
    region.IntersectRay(query);
    return query.Hit ? query.HitPoint.y : -9999.0f;
}

} // namespace

TEST(RegionSession, DrawnRaisedSavedOpenedAndSeen)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("region");

    LookAcross(*view);
    const QImage bareSide = GrabView(*view);
    LookDown(*view);
    ASSERT_FALSE(bareSide.isNull());

    frame->SendMessage(WM_COMMAND, MakeWParam(AddRegionTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddRegionTool::kToolIndex);
    ASSERT_NE(dynamic_cast<RegionPropDlg*>(frame->GetPropertyPanel()), nullptr) << "the tool shows the defaults";
    // Clicks land where they are made: with snapping on, the guides of the curved first side would
    // take the last corner (the outline's snapping has a session of its own).
    Settings::Current()->SnapEnabled = false;
    ScriptedInput input;
    const std::vector<Vec3> clicks{{kLow, 0, kLow}, {kHigh, 0, kLow}, {kHigh, 0, kHigh}, {kLow, 0, kHigh}};
    for (const Vec3& at : clicks)
        ClickOnGround(input, *view, at);
    const Point last = ToClient(*view, clicks.back());
    input.RightPress(view->viewport, last);
    input.RightRelease(view->viewport, last);
    RunFrames(600);
    std::vector<Region*> regions = Regions(*scene);
    ASSERT_EQ(regions.size(), 1u);
    std::vector<Vec3> drawn;
    regions[0]->GetShape()->GetWorldPoints(drawn);
    ASSERT_EQ(drawn.size(), 4u);
    // The outline keeps its outer boundary counter-clockwise: every click is one of its corners.
    for (const Vec3& at : clicks) {
        bool found = false;
        for (const Vec3& p : drawn)
            found = found || (std::fabs(p.x - at.x) < 6.0f && std::fabs(p.z - at.z) < 6.0f);
        EXPECT_TRUE(found) << at.x << "," << at.z;
    }

    // Raised in its panel: the select tool, the region selected and the two rows.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    regions[0]->Select(true);
    RunFrames(300);
    ASSERT_NE(dynamic_cast<RegionPropDlg*>(frame->GetPropertyPanel()), nullptr);
    UIControl* height = frame->GetPropertyPanel()->FindControl(kHeightRow);
    ASSERT_NE(height, nullptr);
    height->SetText(L"12", true, true);
    RunFrames(300);
    UIControl* taper = frame->GetPropertyPanel()->FindControl(kTaperRow);
    ASSERT_NE(taper, nullptr);
    taper->SetText(L"100", true, true);
    RunFrames(600);
    EXPECT_FLOAT_EQ(regions[0]->TopologyHeight, 12.0f);
    EXPECT_FLOAT_EQ(regions[0]->TopologyTaper, 100.0f);

    std::vector<Vec3> before;
    regions[0]->GetShape()->GetWorldPoints(before);
    const std::wstring path = FromNativePath((folder / "region.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    regions = Regions(*scene);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_FLOAT_EQ(regions[0]->TopologyHeight, 12.0f);
    EXPECT_FLOAT_EQ(regions[0]->TopologyTaper, 100.0f);
    EXPECT_EQ(regions[0]->surfaceMaterial.material3D.texture, Region::kDefaultSurface);
    std::vector<Vec3> after;
    regions[0]->GetShape()->GetWorldPoints(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.5f);
        EXPECT_NEAR(after[i].y, before[i].y, 0.5f);
        EXPECT_NEAR(after[i].z, before[i].z, 0.5f);
    }
    RunFrames(600);
    EXPECT_NEAR(PickedHeight(*regions[0], 600, 600), 12.0f, 0.5f) << "the ground inside stands 12 inches up";

    // From above the inside shows the mulch's plan picture.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    scene->ClearSelection();
    LookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    const QImage mulch(QString::fromStdWString(L"data/region/mulch14.jpg"));
    ASSERT_FALSE(mulch.isNull());
    const std::array<double, 3> want = MeanColour(mulch);
    const std::array<double, 3> got = MeanColour(*view, plan, {kLow + 30, 0, kLow + 30}, {kHigh - 30, 0, kHigh - 30});
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 8.0) << "channel " << c;

    // In perspective the inside differs from the bare lot, the ground well beside it does not.
    LookAcross(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "perspective.png").string()));
    EXPECT_GE(ChangedShare(*view, bareSide, side, {kLow + 40, 12, kLow + 40}, {kHigh - 40, 12, kHigh - 40}), 0.8);
    EXPECT_LE(ChangedShare(*view, bareSide, side, {kHigh + 150, 0, kLow}, {kHigh + 250, 0, kLow + 100}), 0.05);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
