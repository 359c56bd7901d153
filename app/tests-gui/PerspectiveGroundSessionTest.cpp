// A designer's session on a real X server (xvfb-run): on the lot of the design a new user meets, an
// area grader is drawn (menu command 1501) with four clicks and a right click, and a mulch region
// beside it is raised 36 inches in its panel; the ground they raise must reach the perspective view
// as well as the plan: the terrain tiles' surface streams carry its heights, and the screen's
// shading over it differs from the bare lot's, also after the design is saved and opened again.
// The pictures are kept in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/DrawnGround.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/Region.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "terrain/AreaGrader.h"
#include "terrain/Terrain.h"
#include "terrain/TerrainTile.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr float kLot = 1200; // the plan camera's span
constexpr int kRegionHeightRow = 36;
// The inner part of the grader's face along z = 150, seen from the south.
constexpr Vec3 kFaceLow{190, 12, 150}, kFaceHigh{410, 60, 150};

void LookAcross(View& view)
{
    LookFrom(view, 2, {300, 500, -250}, {300, 0, 300});
}

} // namespace

TEST(PerspectiveGroundSession, RaisedGroundReachesThePerspectiveView)
{
    // The design a new user meets: the program's own start-up and its new design, lot as it comes.
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetTerrain(), nullptr);
    const Vec3 lot = scene->GetTerrain()->GetExtent();
    ASSERT_GE(std::min(lot.x, lot.z), 1100.0f);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("perspective-ground");
    Settings::Current()->ShowGrid = false;

    LookAcross(*view);
    const QImage bare = GrabView(*view);
    ASSERT_FALSE(bare.isNull());
    bare.save(QString::fromStdString((folder / "bare.png").string()));
    ASSERT_LT(HighestDrawnHeight(*scene->GetTerrain(), 300, 300), 0.5f) << "the new lot is flat";

    // Drawn in plan, as a user draws it: four corners and a right click beside the first.
    view->SetView(0, false);
    view->SetCamera(0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
    RunFrames(1000);
    frame->SendMessage(WM_COMMAND, MakeWParam(1501, 0), 0);
    RunFrames(100);
    ScriptedInput input;
    ClickOutline(input, *view, {{150, 0, 150}, {450, 0, 150}, {450, 0, 450}, {150, 0, 450}}, {150, 0, 300});
    RunFrames(300);
    ASSERT_EQ(OfClass<AreaGrader>(*scene).size(), 1u);
    // The grader's plateau stands 72 inches up (its default height).
    ASSERT_NEAR(scene->GetTerrain()->GetGridHeightAt({300, 0, 300}), 72.0f, 0.01f);

    // A mulch region beside it, raised 36 inches in its panel with the taper it comes with.
    frame->SendMessage(WM_COMMAND, MakeWParam(AddRegionTool::kCommandId, 0), 0);
    RunFrames(200);
    Settings::Current()->SnapEnabled = false;
    ClickOutline(input, *view, {{700, 0, 150}, {1000, 0, 150}, {1000, 0, 450}, {700, 0, 450}}, {700, 0, 450});
    RunFrames(600);
    const std::vector<Region*> regions = OfClass<Region>(*scene);
    ASSERT_EQ(regions.size(), 1u);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    regions[0]->Select(true);
    RunFrames(300);
    ASSERT_NE(frame->GetPropertyPanel(), nullptr);
    UIControl* height = frame->GetPropertyPanel()->FindControl(kRegionHeightRow);
    ASSERT_NE(height, nullptr);
    height->SetText(L"36", true, true);
    RunFrames(600);
    ASSERT_FLOAT_EQ(regions[0]->TopologyHeight, 36.0f);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({850, 0, 300}), 36.0f, 1.0f) << "the region's middle";
    scene->ClearSelection();

    // The perspective view draws the raised ground: the tile under it carries the heights.
    LookAcross(*view);
    EXPECT_NEAR(HighestDrawnHeight(*scene->GetTerrain(), 300, 300), 72.0f, 0.5f);
    EXPECT_NEAR(DrawnHeightAt(*scene->GetTerrain(), 850, 300), 36.0f, 1.0f) << "the region's middle";
    const QImage raised = GrabView(*view);
    ASSERT_FALSE(raised.isNull());
    raised.save(QString::fromStdString((folder / "raised.png").string()));
    // The plateau's face towards the eye turns from the light: shaded where the bare lot was
    // even (at a matte surface's 1 / pi of the hour's light, over a third of it by a shade; the
    // sky, which lights the face as it lights the flat, is counted once).
    EXPECT_GE(ChangedShareBetween(*view, bare, raised, kFaceLow, kFaceHigh), 0.33);

    // Saved and opened again: the ground is rebuilt from the grader, and drawn raised again.
    const std::wstring path = FromNativePath((folder / "raised.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    LookAcross(*view);
    EXPECT_NEAR(HighestDrawnHeight(*scene->GetTerrain(), 300, 300), 72.0f, 0.5f) << "after opening";
    const QImage opened = GrabView(*view);
    opened.save(QString::fromStdString((folder / "opened.png").string()));
    EXPECT_GE(ChangedShareBetween(*view, bare, opened, kFaceLow, kFaceHigh), 0.33) << "after opening";

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
