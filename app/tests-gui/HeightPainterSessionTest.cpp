// A designer's session on a real X server (xvfb-run): on a 1200-inch lot a height painter is
// placed from its menu command (1606) with two clicks; "Raise/lower" is pressed in its panel; a
// drag shows the stroke tinted on the ground and its release raises the ground along the path by
// the brush height; Ctrl+Z takes it back; the design saved and opened again holds the same
// painted samples.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/HeightPainter.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ViewPoints.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

HeightPainter* OnlyPainter(const Scene& scene)
{
    HeightPainter* found = nullptr;
    for (Object* o : scene.Objects())
        if (auto* p = dynamic_cast<HeightPainter*>(o))
            found = p;
    return found;
}

// The colour of the screen pixel under a ground point of the view.
QRgb ScreenColourAt(const View& view, const Vec3& world)
{
    const Point client = ToClient(view, world);
    const Point screenPoint = view.viewport->ClientToScreen(client);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QImage shot = screen->grabWindow(0, screenPoint.x - 2, screenPoint.y - 2, 5, 5).toImage();
    return shot.isNull() ? 0 : shot.pixel(2, 2);
}

} // namespace

TEST(HeightPainterSession, StrokeRaisesThePathUndoesAndSurvivesSaving)
{
    Scene* scene = StartOnEmptyLot(1200);
    ASSERT_NE(scene, nullptr);
    // The grid's lines would cross the tint sampled on the ground.
    Settings::Current()->ShowGrid = false;
    // The painter's corners go exactly where clicked: snapping would move them onto the grid.
    Settings::Current()->SnapEnabled = false;
    View* view = View::Current();
    ScriptedInput input;
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);

    frame->SendMessage(WM_COMMAND, MakeWParam(1606, 0), 0);
    RunFrames(100);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), 66);
    ClickOnGround(input, *view, {300, 0, 300});
    ClickOnGround(input, *view, {900, 0, 900});
    RunFrames(300);
    HeightPainter* painter = OnlyPainter(*scene);
    ASSERT_NE(painter, nullptr);
    EXPECT_NEAR(painter->Width, 600.0f, 6.0f);
    painter->Select(true);
    RunFrames(200);

    // "Raise/lower" in the painter's panel starts the painting tool.
    PropDlg* panel = frame->GetPropertyPanel();
    ASSERT_NE(panel, nullptr);
    UIControl* toggle = panel->FindControl(22);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(toggle->GetWnd(), nullptr);
    input.MoveTo(toggle->GetWnd(), {8, 8});
    input.Click(toggle->GetWnd(), {8, 8});
    RunFrames(300);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), 76);
    EXPECT_EQ(painter->paintMode, 1);

    const Vec3 from{450, 0, 600}, to{750, 0, 600};
    input.MoveTo(view->viewport, ToClient(*view, from));
    input.Press(view->viewport, ToClient(*view, from));
    RunFrames(50);
    for (int k = 1; k <= 10; ++k) {
        input.MoveTo(view->viewport, ToClient(*view, from + (to - from) * (float(k) / 10)));
        RunFrames(30);
    }
    RunFrames(200);
    // The stroke shows in the overlay's blue tint (64, 160, 255) at half strength over the white
    // plan ground, blended in linear light: about (191, 214, 255).
    const QRgb during = ScreenColourAt(*view, {600, 0, 600});
    EXPECT_GT(qBlue(during) - qRed(during), 40) << std::hex << during;
    EXPECT_GT(qGreen(during) - qRed(during), 12) << std::hex << during;
    EXPECT_GT(qBlue(during) - qGreen(during), 25) << std::hex << during;
    input.Release(view->viewport, ToClient(*view, to));
    RunFrames(400);
    for (float x : {550.0f, 600.0f, 650.0f})
        EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({x, 0, 600}), 12.0f, 0.5f) << x;
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 400}), 0.0f, 1e-3f);
    const std::vector<float> heights = painter->heights;
    const std::vector<uint8_t> mask = painter->mask;

    input.Key('Z', true);
    RunFrames(400);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 600}), 0.0f, 1e-3f);
    input.Key('Z', true, true);
    RunFrames(400);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 600}), 12.0f, 0.5f);
    ASSERT_EQ(painter->mask, mask);

    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool, 0);
    RunFrames(100);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "painter";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = FromNativePath((folder / "painter.swd").string());
    ASSERT_TRUE(scene->Save(path, false, false, false, false));
    scene->NewDesign();
    RunFrames(100);
    ASSERT_TRUE(scene->Open(path, false, false));
    RunFrames(400);
    HeightPainter* loaded = OnlyPainter(*scene);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->heights.size(), heights.size());
    EXPECT_EQ(std::memcmp(loaded->heights.data(), heights.data(), heights.size() * 4), 0);
    EXPECT_EQ(loaded->mask, mask);
    EXPECT_NEAR(scene->GetTerrain()->GetGridHeightAt({600, 0, 600}), 12.0f, 0.5f);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
