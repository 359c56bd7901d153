// A designer's session on a real X server (xvfb-run): a board fence drawn from its menu command
// (1510): two clicks and a right click (one undo step), one click and a right click (nothing),
// then, chosen from the Add menu, three clicks and a right click, its post spacing set to 48 in its panel, the
// design saved and opened again; what the screen shows of it in the plan view and broadside,
// with boards and with the Ranch style's rails. The pictures are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/MenuKeys.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/walls/AddFenceTool.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FencePropDlg.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <QApplication>
#include <QMenu>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr float kRun = 600;   // the fence runs along z = 600
constexpr int kPostSpacingRow = 24;
constexpr int kStyleRow = 13;

std::vector<Fence*> Fences(const Scene& scene)
{
    std::vector<Fence*> fences;
    for (Object* o : scene.Objects())
        if (o->ClassId() == Fence::kClassId)
            fences.push_back(static_cast<Fence*>(o));
    return fences;
}

// The share of the screen columns along the run from a to b with a pixel near the line whose
// colour differs from the bare picture's.
double LineShown(const View& view, const QImage& bare, const QImage& shown, const Vec3& a, const Vec3& b)
{
    double p[2], q[2];
    ToClientExact(view, a, p);
    ToClientExact(view, b, q);
    const int x0 = std::max(0, int(std::min(p[0], q[0]))), x1 = std::min(shown.width(), int(std::max(p[0], q[0])));
    const int row = int(std::lround((p[1] + q[1]) / 2));
    int columns = 0, marked = 0;
    for (int x = x0; x < x1; ++x, ++columns)
        for (int y = std::max(0, row - 3); y <= std::min(shown.height() - 1, row + 3); ++y) {
            const QRgb u = bare.pixel(x, y), v = shown.pixel(x, y);
            if (std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)), std::abs(qBlue(u) - qBlue(v))}) >
                24) {
                ++marked;
                break;
            }
        }
    return columns ? double(marked) / columns : 0.0;
}

// Add > Building > Fence from the menu bar, by its keys and a click on the item, as a user
// would.
bool ChooseAddFence(QWidget* frame)
{
    QMenu* add = OpenMenuByKey(frame, Qt::Key_A);
    if (!add)
        return false;
    QMenu* building = OpenPopup(add, [add] { QTest::keyClick(add, Qt::Key_B); });
    if (!building)
        return false;
    for (QAction* item : building->actions())
        if (item->text() == QStringLiteral("Fence")) {
            const QPoint at = building->actionGeometry(item).center();
            QTest::mouseMove(building, at);
            RunFrames(100);
            QTest::mouseClick(building, Qt::LeftButton, {}, at);
            RunFrames(200);
            return true;
        }
    return false;
}

// The corners of the fence along the run.
const std::vector<Vec3> kRunClicks{{408, 0, kRun}, {600, 0, kRun}, {792, 0, kRun}};

// A right click on the design point, which ends the fence being drawn.
void RightClickAt(ScriptedInput& input, View& view, const Vec3& at)
{
    const Point p = ToClient(view, at);
    input.RightPress(view.viewport, p);
    input.RightRelease(view.viewport, p);
    RunFrames(600);
}

void LookBroadside(View& view)
{
    LookFrom(view, 2, {430, 36, kRun - 160}, {430, 36, kRun});
}

void LookDown(View& view)
{
    LookFrom(view, 0, {600, 800, kRun}, {600, 0, kRun});
}

} // namespace

// The program on an empty lot, and the lot as it is before the fence in both views; then the
// plan view, where the fence is drawn.
class FenceSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = StartOnEmptyLot(1200);
        ASSERT_NE(scene, nullptr);
        view = View::Current();
        frame = AppWin::Current();
        ASSERT_NE(frame, nullptr);
        LookBroadside(*view);
        bareSide = GrabView(*view);
        LookDown(*view);
        barePlan = GrabView(*view);
        ASSERT_FALSE(bareSide.isNull());
        ASSERT_FALSE(barePlan.isNull());
    }

    Scene* scene = nullptr;
    View* view = nullptr;
    AppWin* frame = nullptr;
    QImage bareSide, barePlan;
    const std::filesystem::path folder = PictureFolderInHome("fence");
};

TEST_F(FenceSession, DrawnWithClicksAndFromTheAddMenuAndSeen)
{
    ScriptedInput input;
    const auto rightClick = [&](const Vec3& at) { RightClickAt(input, *view, at); };

    // Two clicks and a right click make a fence of two points as one undo step.
    const int commandsBefore = App::CommandIndex();
    frame->SendMessage(WM_COMMAND, MakeWParam(AddFenceTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddFenceTool::kToolIndex);
    ClickOnGround(input, *view, {408, 0, 300});
    ClickOnGround(input, *view, {600, 0, 300});
    rightClick({600, 0, 300});
    std::vector<Fence*> fences = Fences(*scene);
    ASSERT_EQ(fences.size(), 1u);
    std::vector<Vec3> two;
    fences[0]->GetShape()->GetWorldPoints(two);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(App::CommandIndex(), commandsBefore + 1);
    input.Key('Z', true);
    RunFrames(300);
    EXPECT_TRUE(Fences(*scene).empty());
    EXPECT_EQ(App::CommandIndex(), commandsBefore);

    // One click and a right click make none.
    frame->SendMessage(WM_COMMAND, MakeWParam(AddFenceTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddFenceTool::kToolIndex);
    ClickOnGround(input, *view, {408, 0, 300});
    rightClick({408, 0, 300});
    EXPECT_TRUE(Fences(*scene).empty());
    EXPECT_EQ(App::CommandIndex(), commandsBefore);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);

    ASSERT_TRUE(ChooseAddFence(frame->Widget())) << "Add > Building > Fence";
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddFenceTool::kToolIndex);
    ASSERT_NE(dynamic_cast<FencePropDlg*>(frame->GetPropertyPanel()), nullptr) << "the tool shows the fence defaults";
    const std::vector<Vec3>& clicks = kRunClicks;
    for (const Vec3& at : clicks)
        ClickOnGround(input, *view, at);
    rightClick(clicks.back());
    fences = Fences(*scene);
    ASSERT_EQ(fences.size(), 1u);
    std::vector<Vec3> drawn;
    fences[0]->GetShape()->GetWorldPoints(drawn);
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, clicks[i].x, 6.0f);
        EXPECT_NEAR(drawn[i].z, clicks[i].z, 6.0f);
    }

    // In the plan view the fence shows where the lawn did.
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    EXPECT_GE(LineShown(*view, barePlan, plan, {420, 0, kRun}, {780, 0, kRun}), 0.5)
        << "the plan line looks like the lawn";

    // Broadside, the boards of the first section cover the fence between its posts. Lit as a
    // matte surface (1 / pi of the hour's light, the sky's light counted once and untinted) the
    // boards' darker grain comes within a shade of the ground behind them in places: about two
    // thirds of the rectangle differ (none without the fence).
    LookBroadside(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "broadside.png").string()));
    EXPECT_GE(ChangedShare(*view, bareSide, side, {418, 8, kRun}, {446, 60, kRun}), 0.6);

    // Saved, so that closing asks nothing.
    ASSERT_TRUE(scene->Save(FromNativePath((folder / "drawn.swd").string()), false, false, false, false));
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

// A start of its own (the session is two tests of some ten seconds each on two processors): the
// fence along the run drawn with its command, spaced in its panel, saved and opened again, and
// seen broadside in the Ranch style.
TEST_F(FenceSession, SpacedInItsPanelSavedOpenedAndRanchStyled)
{
    ScriptedInput input;
    frame->SendMessage(WM_COMMAND, MakeWParam(AddFenceTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddFenceTool::kToolIndex);
    for (const Vec3& at : kRunClicks)
        ClickOnGround(input, *view, at);
    RightClickAt(input, *view, kRunClicks.back());
    std::vector<Fence*> fences = Fences(*scene);
    ASSERT_EQ(fences.size(), 1u);

    // The select tool, a click on the fence and its panel.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    UIControl* spacing = ClickToPanelRow(input, *scene, *view, {504, 0, kRun}, fences[0], kPostSpacingRow);
    ASSERT_NE(spacing, nullptr);
    ASSERT_NE(dynamic_cast<FencePropDlg*>(frame->GetPropertyPanel()), nullptr);
    spacing->SetText(L"48", true, true);
    RunFrames(300);
    EXPECT_FLOAT_EQ(fences[0]->PostSpacing, 48.0f);

    std::vector<Vec3> before;
    fences[0]->GetShape()->GetWorldPoints(before);
    const std::wstring path = FromNativePath((folder / "fence.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    fences = Fences(*scene);
    ASSERT_EQ(fences.size(), 1u);
    EXPECT_FLOAT_EQ(fences[0]->PostSpacing, 48.0f);
    std::vector<Vec3> after;
    fences[0]->GetShape()->GetWorldPoints(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.5f);
        EXPECT_NEAR(after[i].y, before[i].y, 0.5f);
        EXPECT_NEAR(after[i].z, before[i].z, 0.5f);
    }

    // The Ranch style: rails and no boards leave most of the fence open.
    fences[0]->SetProperty(kStyleRow, L"data\\deck_fence\\fence_style\\fence style1.sty");
    fences[0]->MarkChanged(1);
    LookBroadside(*view);
    const QImage ranch = GrabView(*view);
    ranch.save(QString::fromStdString((folder / "ranch.png").string()));
    EXPECT_LE(ChangedShare(*view, bareSide, ranch, {418, 8, kRun}, {446, 60, kRun}), 0.3);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
