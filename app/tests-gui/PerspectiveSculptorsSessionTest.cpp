// A designer's session on a real X server (xvfb-run): on the lot of the design a new user meets, a
// height grid is drawn (menu command 1514) with two clicks and its Height set to 4' (48 inches) in
// its panel, and a slope (1533) is drawn with two clicks beside it; the ground they shape must
// reach the perspective view as well as the plan: the terrain tiles' surface streams carry its
// heights, and the screen's shading over each differs from the bare lot's. The pictures are kept
// in HOME.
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
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/HeightGrid.h"
#include "terrain/Slope.h"
#include "terrain/Terrain.h"
#include "terrain/TerrainTile.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"
#include "ui/UIFloat.h"
#include "ui/UIFloatEdit.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kLot = 1200; // the plan camera's span
constexpr int kGridHeightRow = 20;

void LookAcross(View& view)
{
    LookFrom(view, 2, {600, 650, -350}, {600, 0, 450});
}

void LookDown(View& view)
{
    view.SetView(0, false);
    view.SetCamera(0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
    RunFrames(1000);
}

} // namespace

TEST(PerspectiveSculptorsSession, HeightGridAndSlopeReachThePerspectiveView)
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
    const std::filesystem::path folder = PictureFolderInHome("perspective-sculptors");
    Settings::Current()->ShowGrid = false;
    Settings::Current()->SnapEnabled = false;

    LookAcross(*view);
    const QImage bare = GrabView(*view);
    ASSERT_FALSE(bare.isNull());
    bare.save(QString::fromStdString((folder / "bare.png").string()));
    const Terrain& terrain = *scene->GetTerrain();
    ASSERT_LT(std::fabs(DrawnHeightAt(terrain, 300, 300)), 0.5f) << "the new lot is flat";

    // The height grid, drawn in plan as a user draws it: two opposite corners.
    LookDown(*view);
    frame->SendMessage(WM_COMMAND, MakeWParam(1514, 0), 0);
    RunFrames(100);
    ScriptedInput input;
    ClickOnGround(input, *view, {150, 0, 150});
    ClickOnGround(input, *view, {450, 0, 450});
    RunFrames(300);
    const std::vector<HeightGrid*> grids = OfClass<HeightGrid>(*scene);
    ASSERT_EQ(grids.size(), 1u);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    scene->ClearSelection();
    grids[0]->Select(true);
    RunFrames(300);
    ASSERT_NE(frame->GetPropertyPanel(), nullptr);
    // Typed as a user types it, in feet, and taken with Enter.
    auto* height = dynamic_cast<UIFloat*>(frame->GetPropertyPanel()->FindControl(kGridHeightRow));
    ASSERT_TRUE(height && height->edit);
    height->edit->SetFocus();
    height->edit->SetSelAll();
    input.Type(L"4'");
    input.Key(VK_RETURN);
    RunFrames(600);
    // Every inner point of the grid stands 48 inches up: its middle is a plateau at that height.
    EXPECT_NEAR(terrain.GetGridHeightAt({300, 0, 300}), 48.0f, 1.0f) << "the grid's middle";
    scene->ClearSelection();

    // The slope: dragged 120 inches along +x, the ground climbing 120 inches past its end.
    frame->SendMessage(WM_COMMAND, MakeWParam(1533, 0), 0);
    RunFrames(100);
    ClickOnGround(input, *view, {700, 0, 450});
    ClickOnGround(input, *view, {820, 0, 450});
    RunFrames(300);
    ASSERT_EQ(OfClass<Slope>(*scene).size(), 1u);
    EXPECT_NEAR(terrain.GetGridHeightAt({1000, 0, 450}), 120.0f, 0.5f) << "past the slope";
    scene->ClearSelection();

    // The perspective view draws the shaped ground: the tiles under it carry the heights.
    LookAcross(*view);
    EXPECT_NEAR(DrawnHeightAt(terrain, 300, 300), 48.0f, 1.0f) << "the grid's middle";
    EXPECT_NEAR(DrawnHeightAt(terrain, 1000, 450), 120.0f, 0.5f) << "past the slope";
    EXPECT_NEAR(DrawnHeightAt(terrain, 760, 450), 60.0f, 12.0f) << "halfway up the slope";
    const QImage shaped = GrabView(*view);
    ASSERT_FALSE(shaped.isNull());
    shaped.save(QString::fromStdString((folder / "shaped.png").string()));
    // The faces that climb turn from the light or towards it: shaded where the bare lot was even.
    // The grid's west face turns from the sun; its south face towards it, less far from the flat.
    // Lit as matte faces (1 / pi of the hour's light) fewer of their pixels differ by a shade;
    // flat ground leaves none. The sky lights every face alike and gives near half of a day's
    // light, so only the sun's share (about two thirds of what it gave when the sky gave a fifth)
    // tells the faces apart: the near face, half turned towards the sun, differs from the flat by
    // a shade in about one pixel of forty.
    EXPECT_GE(ChangedShareBetween(*view, bare, shaped, {165, 5, 200}, {215, 45, 420}), 0.08) << "the grid's west face";
    EXPECT_GE(ChangedShareBetween(*view, bare, shaped, {175, 8, 160}, {425, 40, 215}), 0.025) << "the grid's near face";
    EXPECT_GE(ChangedShareBetween(*view, bare, shaped, {715, 20, 300}, {805, 100, 300}), 0.5) << "the slope's face";

    // Kept, so that closing asks nothing.
    ASSERT_TRUE(scene->Save(FromNativePath((folder / "shaped.swd").string()), false, false, false, false));
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
