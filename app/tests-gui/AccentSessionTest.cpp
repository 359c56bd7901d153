// A designer's session on a real X server (xvfb-run): on a design with a 240 in patio 8 in high,
// an accent shape drawn from its menu command (1578) with four clicks on a 60 in square on the
// patio and a right click, given a 2 in border in its panel, the design saved and opened again;
// what the screen shows of it from above and in perspective. The pictures are kept as PNG files
// in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentShapePropDlg.h"
#include "hardscape/regions/AddAccentShapeTool.h"
#include "hardscape/regions/Patio.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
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
constexpr float kPatioLo = 480, kPatioHi = 720;
constexpr float kLo = 576, kHi = 624; // the accent's square, 48 in a side, on grid nodes (clicks snap)
constexpr int kAddBorderRow = 37;
constexpr int kBorderWidthRow = 38;

void AccentLookDown(View& view)
{
    LookFrom(view, 0, {600, 200, 600}, {600, 0, 600});
}

void AccentLookAcross(View& view)
{
    LookFrom(view, 2, {600, 120, 420}, {600, 8, 600});
}

} // namespace

TEST(AccentSession, DrawnOnAPatioBorderedSavedOpenedAndSeen)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("accent");

    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    ASSERT_NE(patio, nullptr);
    patio->InitFromPoints({{kPatioLo, 0, kPatioLo}, {kPatioHi, 0, kPatioLo}, {kPatioHi, 0, kPatioHi}, {kPatioLo, 0, kPatioHi}},
                          {0, 0, 0, 0});
    patio->Height = 8;
    scene->AddObject(patio);
    RunFrames(300);
    ASSERT_NEAR(patio->top, 8.0f, 0.01f);
    AccentLookAcross(*view);
    const QImage bareSide = GrabView(*view);
    ASSERT_FALSE(bareSide.isNull());
    AccentLookDown(*view);

    frame->SendMessage(WM_COMMAND, MakeWParam(AddAccentShapeTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddAccentShapeTool::kToolIndex);
    ScriptedInput input;
    const std::vector<Vec3> clicks{{kLo, 8, kLo}, {kHi, 8, kLo}, {kHi, 8, kHi}, {kLo, 8, kHi}};
    for (const Vec3& at : clicks)
        ClickOnGround(input, *view, at);
    const Point last = ToClient(*view, clicks.back());
    input.RightPress(view->viewport, last);
    input.RightRelease(view->viewport, last);
    RunFrames(600);
    std::vector<AccentShape*> accents = OfClass<AccentShape>(*scene);
    ASSERT_EQ(accents.size(), 1u);

    // Border on, 2 in wide, in its panel.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    scene->SetSelection({accents[0]});
    RunFrames(200);
    auto* panel = dynamic_cast<AccentShapePropDlg*>(frame->GetPropertyPanel());
    ASSERT_NE(panel, nullptr);
    UIControl* border = panel->FindControl(kAddBorderRow);
    ASSERT_NE(border, nullptr);
    border->SetText(L"1", true, true);
    RunFrames(200);
    UIControl* width = panel->FindControl(kBorderWidthRow);
    ASSERT_NE(width, nullptr);
    width->SetText(L"2", true, true);
    RunFrames(300);
    EXPECT_TRUE(accents[0]->AddBorder);
    EXPECT_FLOAT_EQ(accents[0]->BorderWidth, 2.0f);

    const std::wstring path = FromNativePath((folder / "accent.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    accents = OfClass<AccentShape>(*scene);
    ASSERT_EQ(accents.size(), 1u);
    PersistStream saved;
    accents[0]->Save(saved);
    EXPECT_NE(saved.Text().find(L"AddBorder=1"), std::wstring::npos);
    EXPECT_NE(saved.Text().find(L"BorderWidth=2"), std::wstring::npos);
    EXPECT_NEAR(accents[0]->HostTop, 8.0f, 0.01f);

    // From above: the accent's pavers inside, a black ring along its edge.
    scene->ClearSelection();
    AccentLookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    const QColor pavers = PictureMean(QImage(QString::fromStdWString(L"data/region/paver137.jpg")));
    ASSERT_TRUE(pavers.isValid());
    const QColor inside = MeanBetween(*view, plan, {kLo + 8, 8, kLo + 8}, {kHi - 8, 8, kHi - 8});
    const QColor ring = MeanBetween(*view, plan, {kLo + 10, 8, kLo + 0.4f}, {kHi - 10, 8, kLo + 1.6f});
    EXPECT_LE(ColourDistance(inside, pavers), 8) << inside.name().toStdString() << " for " << pavers.name().toStdString();
    EXPECT_LE(std::max({ring.red(), ring.green(), ring.blue()}), 60) << ring.name().toStdString();

    AccentLookAcross(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "perspective.png").string()));
    EXPECT_GE(ChangedShareBetween(*view, bareSide, side, {kLo + 5, 8, kLo + 5}, {kHi - 5, 8, kHi - 5}), 0.3);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
