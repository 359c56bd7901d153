// A designer's session on a real X server (xvfb-run): with the tree as the plant defaults' file,
// three plants placed from the menu command (1525) with three clicks, one of them set to a
// starting age of 10 years in its panel, the design saved and opened again; on the screen from
// the side that plant is half as wide and as tall as the others, and from above its plan symbol
// is half as wide and as deep. The pictures (plan and perspective) are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/PlantSessionStart.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/properties/PropList.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "plants/AddPlantTool.h"
#include "plants/GrowthDlg.h"
#include "plants/PlantInstance.h"
#include "plants/Plant.h"
#include "plants/PlantPropDlg.h"
#include "plants/PlantSymbol.h"
#include "platform/window/Dialog.h"
#include "settings/Settings.h"
#include "render/View.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr float kRow = 600; // the plants stand along z = 600
constexpr int kStartingAgeRow = 27;
constexpr int kPlantTool = 43;
const wchar_t* const kTree = L"data\\plant\\Maple.bfm";

std::vector<Plant*> Plants(const Scene& scene)
{
    std::vector<Plant*> plants;
    for (Object* o : scene.Objects())
        if (o->ClassId() == Plant::kClassId)
            plants.push_back(static_cast<Plant*>(o));
    std::sort(plants.begin(), plants.end(), [](Plant* a, Plant* b) { return a->Pos.x < b->Pos.x; });
    return plants;
}

bool Differs(QRgb u, QRgb v)
{
    return std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)), std::abs(qBlue(u) - qBlue(v))}) > 24;
}

// The box of the pixels that differ from the bare picture within the screen columns x0..x1 and
// rows y0..y1: {left, top, right, bottom}, all -1 when none differ.
std::vector<int> ChangedBox(const QImage& bare, const QImage& shown, int x0, int x1, int y0, int y1)
{
    std::vector<int> box{-1, -1, -1, -1};
    for (int y = std::max(0, y0); y < std::min(shown.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shown.width(), x1); ++x)
            if (Differs(bare.pixel(x, y), shown.pixel(x, y))) {
                box[0] = box[0] < 0 ? x : std::min(box[0], x);
                box[1] = box[1] < 0 ? y : std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
    return box;
}

void LookDown(View& view)
{
    LookFrom(view, 0, {600, 900, kRow}, {600, 0, kRow});
}

// From above the tree tops, so that the plants stand against the lawn and not the moving sky.
void LookFromTheSide(View& view)
{
    LookFrom(view, 2, {600, 320, kRow - 1300}, {600, 100, kRow});
}

} // namespace

TEST(PlantSession, PlacedAgedSavedOpenedAndSeen)
{
    // A user new to the tree.
    Scene* scene = StartPlantSession(1200);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "plants";
    std::filesystem::create_directories(folder);

    LookFromTheSide(*view);
    const QImage bareSide = GrabView(*view);
    LookDown(*view);
    const QImage barePlan = GrabView(*view);
    ASSERT_FALSE(bareSide.isNull());
    ASSERT_FALSE(barePlan.isNull());

    // The defaults name the tree.
    Plant::InitDefaultProps();
    Plant::DefaultProps().Find(13)->value = kTree;
    ScriptedInput input;
    const std::vector<Vec3> clicks{{250, 0, kRow}, {600, 0, kRow}, {950, 0, kRow}};
    // Add > Plant for each plant: the tool hands back to the select tool after placing one.
    for (const Vec3& at : clicks) {
        frame->SendMessage(WM_COMMAND, MakeWParam(AddPlantTool::kCommandId, 0), 0);
        RunFrames(200);
        ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), kPlantTool);
        ASSERT_NE(dynamic_cast<PlantPropDlg*>(frame->GetPropertyPanel()), nullptr) << "the tool shows the plant defaults";
        ClickOnGround(input, *view, at);
        RunFrames(200);
    }
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(400);
    std::vector<Plant*> plants = Plants(*scene);
    ASSERT_EQ(plants.size(), 3u);
    for (size_t i = 0; i < plants.size(); ++i) {
        EXPECT_NEAR(plants[i]->Pos.x, clicks[i].x, 6.0f);
        EXPECT_NEAR(plants[i]->Pos.z, clicks[i].z, 6.0f);
    }

    // The middle one: selected with a click, ten years old in its panel.
    UIControl* age = ClickToPanelRow(input, *scene, *view, plants[1]->Pos, plants[1], kStartingAgeRow);
    ASSERT_NE(age, nullptr);
    ASSERT_NE(dynamic_cast<PlantPropDlg*>(frame->GetPropertyPanel()), nullptr);
    age->SetText(L"10", true, true);
    RunFrames(500);
    EXPECT_FLOAT_EQ(plants[1]->StartingAge, 120.0f);
    scene->ClearSelection();
    RunFrames(300);

    std::vector<Vec3> places;
    std::vector<float> headings;
    for (Plant* p : plants) {
        places.push_back(p->Pos);
        headings.push_back(p->GetHeading());
    }
    const std::wstring path = FromNativePath((folder / "plants.swd").string());
    ASSERT_TRUE(SaveAndOpenAgain(*scene, path));
    plants = Plants(*scene);
    ASSERT_EQ(plants.size(), 3u);
    for (size_t i = 0; i < plants.size(); ++i) {
        EXPECT_NEAR(plants[i]->Pos.x, places[i].x, 0.5f);
        EXPECT_NEAR(plants[i]->Pos.y, places[i].y, 0.5f);
        EXPECT_NEAR(plants[i]->Pos.z, places[i].z, 0.5f);
        EXPECT_NEAR(plants[i]->GetHeading(), headings[i], 0.01f);
    }
    EXPECT_NE(headings[0], headings[1]);
    EXPECT_NE(headings[1], headings[2]);
    EXPECT_FLOAT_EQ(plants[1]->StartingAge, 120.0f);

    // From above: the symbols' widths and depths on the screen, within half the gap to the next
    // plant.
    LookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    std::vector<double> symbolWidths, symbolDepths;
    for (const Vec3& at : places) {
        const Point centre = ToClient(*view, at);
        const Point right = ToClient(*view, {at.x + 175, at.y, at.z});
        const int reach = std::max(8, std::abs(right.x - centre.x));
        const std::vector<int> box =
            ChangedBox(barePlan, plan, centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach);
        symbolWidths.push_back(box[0] < 0 ? 0.0 : box[2] - box[0] + 1.0);
        symbolDepths.push_back(box[1] < 0 ? 0.0 : box[3] - box[1] + 1.0);
    }
    // From the side: their heights above their feet.
    LookFromTheSide(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "perspective.png").string()));

    // On the screen from the side, within half the gap to the next plant: each plant's crown
    // width (above the shadows around its feet) and its height above its feet.
    std::vector<double> widths, heights;
    for (const Vec3& at : places) {
        const Point foot = ToClient(*view, at);
        const std::vector<int> crown = ChangedBox(bareSide, side, foot.x - 60, foot.x + 60, 0, foot.y - 20);
        const std::vector<int> whole = ChangedBox(bareSide, side, foot.x - 60, foot.x + 60, 0, foot.y);
        widths.push_back(crown[0] < 0 ? 0.0 : crown[2] - crown[0] + 1.0);
        heights.push_back(whole[1] < 0 ? 0.0 : foot.y - whole[1]);
    }
    for (size_t i : {0u, 2u}) {
        ASSERT_GT(widths[i], 4.0);
        ASSERT_GT(heights[i], 4.0);
        ASSERT_GT(symbolWidths[i], 4.0) << "the plan shows the symbol";
        EXPECT_NEAR(widths[1] / widths[i], 0.5, 0.05) << "widths " << widths[1] << " of " << widths[i];
        EXPECT_NEAR(heights[1] / heights[i], 0.5, 0.05) << "heights " << heights[1] << " of " << heights[i];
        EXPECT_NEAR(symbolWidths[1] / symbolWidths[i], 0.5, 0.05)
            << "symbol widths " << symbolWidths[1] << " of " << symbolWidths[i];
        EXPECT_NEAR(symbolDepths[1] / symbolDepths[i], 0.5, 0.05)
            << "symbol depths " << symbolDepths[1] << " of " << symbolDepths[i];
    }

    // Set plant growth: 20 years typed into the box grow the plants while the dialog is open,
    // up to one and a half times the tree's 20 years; OK keeps the amount.
    std::vector<float> before, live;
    for (Plant* p : plants)
        before.push_back(p->Model->size.y);
    SetModalHook([&](Dialog& dialog) {
        auto* growth = dynamic_cast<GrowthDlg*>(&dialog);
        ASSERT_NE(growth, nullptr);
        growth->GetDlgItem(GrowthDlg::kEditId)->SetWindowText(L"20");
        growth->OnKillFocusEdit();
        for (Plant* p : plants)
            live.push_back(p->Model->size.y);
        growth->OnOK();
    });
    frame->SendMessage(WM_COMMAND, MakeWParam(1028, 0), 0);
    SetModalHook({});
    RunFrames(200);
    EXPECT_EQ(Settings::Current()->PlantGrowth, 240);
    ASSERT_EQ(live.size(), plants.size());
    for (size_t i = 0; i < plants.size(); ++i) {
        EXPECT_NEAR(live[i], 360.0f, 1.0f) << "plant " << i << " grown from " << before[i];
        EXPECT_NEAR(plants[i]->Model->size.y, 360.0f, 1.0f) << "plant " << i;
    }
    // The growth changed the design: kept, it closes without asking.
    ASSERT_TRUE(scene->Save(path, false, false, false, false));

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
