// A designer's session on a real X server (xvfb-run): a patio drawn from its menu command (1522)
// with four clicks on a 240 in square and a right click, its Height set to 6 in its panel, the
// coping of one edge switched off with Edit Border, stairs drawn down from it and edited in their
// panel, the edit undone; the design saved and opened again; what the screen shows of it in the
// plan view and in perspective. The pictures are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/GroundProbes.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/AddPatioStairsTool.h"
#include "hardscape/regions/AddPatioTool.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioPropDlg.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/PatioStairsPropDlg.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr float kLot = 1200;
constexpr float kLo = 480, kHi = 720; // the patio's square, 240 in a side
constexpr int kHeightRow = 37;
constexpr int kMaxRiseRow = 39;

void PatioLookDown(View& view)
{
    LookFrom(view, 0, {600, 500, 600}, {600, 0, 600});
}

void PatioLookAcross(View& view)
{
    LookFrom(view, 2, {600, 150, 200}, {600, 0, 600});
}

// The coping flag of the outline edge whose middle lies nearest the given point (a flag belongs
// to the point the edge starts at).
float EdgeCoping(const Patio& patio, const Vec3& middle)
{
    const Shape* shape = patio.GetShape();
    if (shape->curves.empty())
        return -1;
    const std::vector<CurvePoint>& points = shape->curves[0]->points;
    float best = 1e9f, flag = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i].position;
        const Vec3& b = points[(i + 1) % points.size()].position;
        const float d = std::hypot((a.x + b.x) / 2 - middle.x, (a.z + b.z) / 2 - middle.z);
        if (d < best) {
            best = d;
            flag = points[i].data[0];
        }
    }
    return flag;
}

} // namespace

TEST(PatioSession, DrawnRaisedCopedStairsSavedOpenedAndSeen)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("patio");

    PatioLookAcross(*view);
    const QImage bareSide = GrabView(*view);
    PatioLookDown(*view);
    const QImage barePlan = GrabView(*view);
    ASSERT_FALSE(bareSide.isNull());
    ASSERT_FALSE(barePlan.isNull());

    // The patio tool from its menu command, with the class defaults in the panel.
    frame->SendMessage(WM_COMMAND, MakeWParam(AddPatioTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddPatioTool::kToolIndex);
    ASSERT_NE(dynamic_cast<PatioPropDlg*>(frame->GetPropertyPanel()), nullptr) << "the tool shows the patio defaults";
    ScriptedInput input;
    const std::vector<Vec3> clicks{{kLo, 0, kLo}, {kHi, 0, kLo}, {kHi, 0, kHi}, {kLo, 0, kHi}};
    for (const Vec3& at : clicks)
        ClickOnGround(input, *view, at);
    const Point last = ToClient(*view, clicks.back());
    input.RightPress(view->viewport, last);
    input.RightRelease(view->viewport, last);
    RunFrames(600);
    std::vector<Patio*> patios = OfClass<Patio>(*scene);
    ASSERT_EQ(patios.size(), 1u);
    std::vector<Vec3> drawn;
    patios[0]->GetShape()->GetWorldPoints(drawn);
    ASSERT_EQ(drawn.size(), 4u);

    // Height 6 in its panel.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    UIControl* height = ClickToPanelRow(input, *scene, *view, {600, 0, 600}, patios[0], kHeightRow);
    ASSERT_NE(height, nullptr);
    auto* panel = dynamic_cast<PatioPropDlg*>(frame->GetPropertyPanel());
    ASSERT_NE(panel, nullptr);
    height->SetText(L"6", true, true);
    RunFrames(300);
    EXPECT_FLOAT_EQ(patios[0]->Height, 6.0f);

    // Edit Border, then a click on the edge along z = kHi (the bottom edge of the plan).
    panel->OnControlChanged(PatioPropDlg::kEditBorderRow);
    RunFrames(100);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), PatioPropDlg::kCopingTool);
    EXPECT_EQ(patios[0]->editMode, 2);
    const Point edge = ToClient(*view, {600, 6, kHi});
    input.MoveTo(view->viewport, edge);
    RunFrames(20);
    input.Click(view->viewport, edge);
    RunFrames(300);
    EXPECT_EQ(EdgeCoping(*patios[0], {600, 0, kHi}), 0.0f);
    EXPECT_EQ(EdgeCoping(*patios[0], {600, 0, kLo}), 1.0f);

    // Stairs down from the edge along x = kHi, from their menu command; a panel edit undone.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(100);
    frame->SendMessage(WM_COMMAND, MakeWParam(AddPatioStairsTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddPatioStairsTool::kToolIndex);
    ASSERT_NE(dynamic_cast<PatioStairsPropDlg*>(frame->GetPropertyPanel()), nullptr);
    ClickOnGround(input, *view, {kHi, 0, 540});
    ClickOnGround(input, *view, {kHi, 0, 660});
    const Point stairsEnd = ToClient(*view, {kHi, 0, 660});
    input.RightPress(view->viewport, stairsEnd);
    input.RightRelease(view->viewport, stairsEnd);
    RunFrames(600);
    std::vector<PatioStairs*> stairs = OfClass<PatioStairs>(*scene);
    ASSERT_EQ(stairs.size(), 1u);
    EXPECT_GE(stairs[0]->StepCount, 1);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(100);
    scene->SetSelection({stairs[0]});
    RunFrames(200);
    auto* stairsPanel = dynamic_cast<PatioStairsPropDlg*>(frame->GetPropertyPanel());
    ASSERT_NE(stairsPanel, nullptr);
    UIControl* rise = stairsPanel->FindControl(kMaxRiseRow);
    ASSERT_NE(rise, nullptr);
    rise->SetText(L"5", true, true);
    RunFrames(300);
    EXPECT_FLOAT_EQ(stairs[0]->Rise, 5.0f);
    input.Key('Z', true);
    RunFrames(300);
    stairs = OfClass<PatioStairs>(*scene);
    ASSERT_EQ(stairs.size(), 1u);
    EXPECT_FLOAT_EQ(stairs[0]->Rise, 7.0f) << "undo gives the rise back";

    // Saved and opened again.
    const std::wstring path = FromNativePath((folder / "patio.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    patios = OfClass<Patio>(*scene);
    ASSERT_EQ(patios.size(), 1u);
    PersistStream saved;
    patios[0]->Save(saved);
    EXPECT_NE(saved.Text().find(L"Height=6"), std::wstring::npos);
    EXPECT_EQ(EdgeCoping(*patios[0], {600, 0, kHi}), 0.0f);
    EXPECT_EQ(EdgeCoping(*patios[0], {600, 0, kLo}), 1.0f);
    EXPECT_NEAR(GetGroundHeight({600, 0, 600}), 6.0f, 0.01f);
    EXPECT_EQ(OfClass<PatioStairs>(*scene).size(), 1u);

    // In plan, the coping shows as its picture in a 12 in band along three edges, not the fourth.
    scene->ClearSelection();
    PatioLookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    EXPECT_GE(ChangedShareBetween(*view, barePlan, plan, {kLo + 20, 0, kLo + 20}, {kHi - 20, 0, kHi - 20}), 0.9)
        << "the patio shows in plan";
    const QColor coping = PictureMean(QImage(QString::fromStdWString(L"data/region/paver499.jpg")));
    ASSERT_TRUE(coping.isValid());
    const float in = 2, out = 10; // inside the 12 in band, clear of its edges
    const QColor bands[] = {
        MeanBetween(*view, plan, {kLo + out, 0, kLo + in}, {kHi - out, 0, kLo + out}), // z = kLo
        MeanBetween(*view, plan, {kHi - out, 0, kLo + out}, {kHi - in, 0, kHi - out}), // x = kHi
        MeanBetween(*view, plan, {kLo + in, 0, kLo + out}, {kLo + out, 0, kHi - out}), // x = kLo
        MeanBetween(*view, plan, {kLo + out, 0, kHi - out}, {kHi - out, 0, kHi - in}), // z = kHi, off
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(ColourDistance(bands[i], coping), 8) << "coped edge " << i << " shows "
                                                      << bands[i].name().toStdString() << " for "
                                                      << coping.name().toStdString();
    EXPECT_GT(ColourDistance(bands[3], coping), 8) << "the uncoped edge shows the coping";

    // In perspective the patio stands out of the lawn.
    PatioLookAcross(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "perspective.png").string()));
    EXPECT_GE(ChangedShareBetween(*view, bareSide, side, {kLo + 20, 6, kLo + 20}, {kHi - 20, 6, kHi - 20}), 0.5);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
