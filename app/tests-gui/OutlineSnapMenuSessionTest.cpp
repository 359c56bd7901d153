// A designer's session on a real X server (xvfb-run), snapping on as a new design has it: a mulch
// region drawn with four clicks on grid cell centres, where no grid line is near enough to snap
// to, closes with a fifth click beside its first point, on that point; a right click in the view
// opens the frame's context menu (the Edit menu), and with the region selected by a click inside
// it and its points edited (its panel's switch) a right click on its outline opens the
// point-editing menu.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/Region.h"
#include "objects/properties/PropList.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr float kLot = 1200;
constexpr float kGrid = 24; // a new design's grid
constexpr int kEditPointsRow = 39;
constexpr int kCurveTypeRow = 41;
// Grid lines run through x = 0 and through the lot's far edge (z = 1200, a multiple of the grid),
// so cell centres lie half a cell off both.
constexpr float kLow = 12 + kGrid * 23, kHigh = 12 + kGrid * 26;

float ScreenDistance(const View& view, const Vec3& a, const Vec3& b)
{
    double p[2], q[2];
    ToClientExact(view, a, p);
    ToClientExact(view, b, q);
    return float(std::hypot(p[0] - q[0], p[1] - q[1]));
}

// The texts of the items of the popup menu that the step opens (the menu is closed again at
// once), or nothing when none opens. The menu runs a loop of its own inside the step, so it is
// looked for from a timer.
std::vector<QString> PopupItems(const std::function<void()>& step)
{
    auto items = std::make_shared<std::vector<QString>>();
    auto found = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    QElapsedTimer waited;
    waited.start();
    *poll = [items, found, waited, weak = std::weak_ptr<std::function<void()>>(poll)] {
        if (*found || waited.elapsed() > 15000)
            return;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            *found = true;
            for (const QAction* action : menu->actions())
                items->push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
            QPointer<QMenu> open(menu);
            // The menu settles before it is closed, as a user would see it.
            QTimer::singleShot(300, [open] {
                if (open)
                    open->close();
            });
            return;
        }
        if (auto next = weak.lock())
            QTimer::singleShot(50, [next] { (*next)(); });
    };
    QTimer::singleShot(50, [poll] { (*poll)(); });
    step();
    QElapsedTimer settle;
    settle.start();
    while (!*found && settle.elapsed() < 15000)
        RunFrames(50);
    RunFrames(500);
    *found = true; // the poll ends here whatever it found
    return *items;
}

// The items of the menu a right click at the client point opens.
std::vector<QString> RightClickMenu(ScriptedInput& input, const View& view, Point at)
{
    input.MoveTo(view.viewport, at);
    RunFrames(100);
    return PopupItems([&] {
        input.RightPress(view.viewport, at);
        input.RightRelease(view.viewport, at);
        RunFrames(100);
    });
}

} // namespace

TEST(OutlineSnapMenuSession, RegionClosesOnItsFirstPointAndRightClicksOpenTheMenus)
{
    // Grid cells several snap tolerances wide on the screen need the first start's view.
    Scene* scene = StartOnEmptyLot(kLot, StartFrame::FirstStart);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    Settings* settings = Settings::Current();
    ASSERT_TRUE(settings->SnapEnabled) << "a new design snaps";
    ASSERT_FLOAT_EQ(settings->GridSize, kGrid);
    const int tolerance = settings->SnapTolerance;

    // Close enough that a grid cell is several snap tolerances wide.
    const Vec3 middle{(kLow + kHigh) / 2, 0, (kLow + kHigh) / 2};
    LookFrom(*view, 0, {middle.x, 60, middle.z}, middle);
    const float perInch = ScreenDistance(*view, {kLow, 0, kLow}, {kLow + kGrid, 0, kLow}) / kGrid;
    ASSERT_GT(perInch * kGrid / 2, 2.0f * float(tolerance)) << "no grid line within reach of a cell centre";

    // Straight sides: the guides a curved first side offers would take the last corner.
    Region::BuildPropertyTable();
    Region::DefaultProps().SetInt(kCurveTypeRow, 0);
    frame->SendMessage(WM_COMMAND, MakeWParam(AddRegionTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddRegionTool::kToolIndex);
    ScriptedInput input;
    const std::vector<Vec3> corners{{kLow, 0, kLow}, {kHigh, 0, kLow}, {kHigh, 0, kHigh}, {kLow, 0, kHigh}};
    for (const Vec3& at : corners)
        ClickOnGround(input, *view, at);
    EXPECT_TRUE(OfClass<Region>(*scene).empty()) << "four points do not end the outline";

    // Beside the first point: farther than a click closes by itself (14 pixels), within the
    // snapping tolerance, and still no grid line near.
    const float besidePixels = (14.0f + float(tolerance)) / 2 + 1.5f;
    const Vec3 beside{kLow + besidePixels / perInch, 0, kLow};
    ASSERT_GT(ScreenDistance(*view, beside, corners[0]), 14.5f);
    ASSERT_LT(ScreenDistance(*view, beside, corners[0]), float(tolerance) - 1);
    ClickOnGround(input, *view, beside);
    RunFrames(600);
    std::vector<Region*> regions = OfClass<Region>(*scene);
    ASSERT_EQ(regions.size(), 1u) << "the click snapped onto the first point closes the region";
    EXPECT_EQ(ToolMgr::Current()->GetCurrentTool(), ToolMgr::kSelectTool);
    std::vector<Vec3> outline;
    regions[0]->GetShape()->GetWorldPoints(outline);
    ASSERT_EQ(outline.size(), 4u);
    for (const Vec3& corner : corners) {
        bool found = false;
        for (const Vec3& p : outline)
            found = found || (std::fabs(p.x - corner.x) < 0.25f && std::fabs(p.z - corner.z) < 0.25f);
        EXPECT_TRUE(found) << "corner " << corner.x << "," << corner.z << " where it was clicked";
    }

    // A right click in the view away from the region: the Edit menu, Undo first.
    const std::vector<QString> edit = RightClickMenu(input, *view, ToClient(*view, {kHigh + 10, 0, kHigh + 10}));
    ASSERT_FALSE(edit.empty()) << "a right click opens the context menu";
    EXPECT_TRUE(edit.front().startsWith(QStringLiteral("&Undo"))) << edit.front().toStdString();
    EXPECT_FALSE(scene->editPointsMode);

    // A click inside selects the region; with its points edited a right click on its outline opens the
    // point-editing menu, "Edit Points" first and "Move Points" among its items.
    ClickOnGround(input, *view, middle);
    RunFrames(300);
    ASSERT_TRUE(regions[0]->IsSelected());
    // Its panel's "Edit Points" switch: a region's points are edited from there.
    PropDlg* panel = frame->GetPropertyPanel();
    UIControl* editPoints = panel ? panel->FindControl(kEditPointsRow) : nullptr;
    ASSERT_NE(editPoints, nullptr);
    ASSERT_NE(editPoints->GetWnd(), nullptr);
    input.Click(editPoints->GetWnd(), editPoints->GetWnd()->GetClientRect().CenterPoint());
    RunFrames(300);
    ASSERT_TRUE(scene->editPointsMode);
    const std::vector<QString> points = RightClickMenu(input, *view, ToClient(*view, {(kLow + kHigh) / 2, 0, kLow}));
    ASSERT_FALSE(points.empty()) << "a right click on the edited outline opens the point menu";
    EXPECT_EQ(points.front(), QStringLiteral("Edit Points"));
    bool movePoints = false;
    for (const QString& item : points)
        movePoints = movePoints || item.startsWith(QStringLiteral("&Move Points"));
    EXPECT_TRUE(movePoints);
    EXPECT_TRUE(scene->editPointsMode) << "closing the menu leaves point editing on";
    ASSERT_TRUE(regions[0]->IsSelected());

    // The drawing is not kept: the close asks nothing.
    scene->modified = false;
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
