// A designer's session on a real X server (xvfb-run): a path drawn from its menu command (1520)
// with two clicks 240 inches apart and a right click; its near end bordered with the border tool,
// undone and done again from the keyboard; its paving band narrowed to 36 inches in its panel; the
// design saved and opened again; what the screen shows of it from above and in perspective. The pictures are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/AddPathTool.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/PathPropDlg.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr float kLot = 1200;
constexpr float kStart = 480, kEnd = 720, kLine = 600; // the centreline along z = 600
constexpr int kBandWidthRow = 83;

std::vector<Path*> Paths(const Scene& scene)
{
    std::vector<Path*> paths;
    for (Object* o : scene.Objects())
        if (o->ClassId() == Path::kClassId)
            paths.push_back(static_cast<Path*>(o));
    return paths;
}

std::vector<float> BorderFlags(const Path& path)
{
    std::vector<float> flags;
    const Shape* shape = path.Region::GetShape();
    if (shape && !shape->curves.empty())
        for (const CurvePoint& p : shape->curves[0]->points)
            flags.push_back(p.data[0]);
    return flags;
}

void LookDown(View& view)
{
    LookFrom(view, 0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
}

void LookAcross(View& view)
{
    LookFrom(view, 2, {600, 300, 300}, {600, 0, 600});
}

// The saved design as text (UTF-16 with its byte-order mark, or plain bytes).
std::wstring DesignText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring text;
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    } else {
        text.assign(bytes.begin(), bytes.end());
    }
    return text;
}

} // namespace

TEST(PathSession, DrawnBorderedNarrowedSavedOpenedAndSeen)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("path");

    LookAcross(*view);
    const QImage bareSide = GrabView(*view);
    LookDown(*view);
    ASSERT_FALSE(bareSide.isNull());

    frame->SendMessage(WM_COMMAND, MakeWParam(AddPathTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), AddPathTool::kToolIndex);
    ScriptedInput input;
    ClickOnGround(input, *view, {kStart, 0, kLine});
    ClickOnGround(input, *view, {kEnd, 0, kLine});
    const Point last = ToClient(*view, {kEnd, 0, kLine});
    input.RightPress(view->viewport, last);
    input.RightRelease(view->viewport, last);
    RunFrames(600);
    std::vector<Path*> paths = Paths(*scene);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(BorderFlags(*paths[0]), (std::vector<float>{1, 0, 1, 0})) << "the sides bordered, the ends not";

    // Its panel, and "Edit Border" there: a click on the near end borders it.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    paths[0]->Select(true);
    RunFrames(300);
    ASSERT_NE(dynamic_cast<PathPropDlg*>(frame->GetPropertyPanel()), nullptr);
    UIControl* toggle = frame->GetPropertyPanel()->FindControl(RegionPropDlg::kEditBorderRow);
    ASSERT_NE(toggle, nullptr);
    // The toggle lies below the panel's fold: it is pressed as its click reports it.
    frame->GetPropertyPanel()->OnControlChanged(RegionPropDlg::kEditBorderRow);
    RunFrames(300);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), RegionPropDlg::kBorderTool);
    ClickOnGround(input, *view, {kStart, 0, kLine});
    RunFrames(300);
    EXPECT_EQ(BorderFlags(*paths[0]), (std::vector<float>{1, 0, 1, 1}));
    input.Key('Z', true);
    RunFrames(300);
    EXPECT_EQ(BorderFlags(*paths[0]), (std::vector<float>{1, 0, 1, 0})) << "Ctrl+Z";
    input.Key('Z', true, true);
    RunFrames(300);
    EXPECT_EQ(BorderFlags(*paths[0]), (std::vector<float>{1, 0, 1, 1})) << "Ctrl+Shift+Z";

    // The paving band's width in the panel.
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(200);
    PropDlg* panel = frame->GetPropertyPanel();
    ASSERT_NE(panel, nullptr);
    UIControl* width = panel->FindControl(kBandWidthRow);
    ASSERT_NE(width, nullptr);
    width->SetText(L"36", true, true);
    RunFrames(300);
    EXPECT_FLOAT_EQ(paths[0]->DirWidth, 36.0f);

    const std::filesystem::path file = folder / "path.swd";
    ASSERT_TRUE(SaveAndOpenAgain(*scene, FromNativePath(file.string())));
    const std::wstring text = DesignText(file);
    EXPECT_NE(text.find(L"DirWidth=36"), std::wstring::npos);
    paths = Paths(*scene);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_FLOAT_EQ(paths[0]->DirWidth, 36.0f);
    EXPECT_EQ(BorderFlags(*paths[0]), (std::vector<float>{1, 0, 1, 1}));

    // From above the inside shows the paver's plan picture.
    scene->ClearSelection();
    LookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    const QImage paver(QString::fromStdWString(L"data/region/paver138.jpg"));
    ASSERT_FALSE(paver.isNull());
    const std::array<double, 3> want = MeanColour(paver);
    const std::array<double, 3> got =
        MeanColour(*view, plan, {kStart + 30, 0, kLine - 10}, {kEnd - 30, 0, kLine + 10});
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 8.0) << "channel " << c;

    // In perspective the inside differs from the bare lot, the ground well beside it does not.
    LookAcross(*view);
    const QImage side = GrabView(*view);
    side.save(QString::fromStdString((folder / "perspective.png").string()));
    EXPECT_GE(ChangedShare(*view, bareSide, side, {kStart + 30, 0, kLine - 10}, {kEnd - 30, 0, kLine + 10}), 0.8);
    EXPECT_LE(ChangedShare(*view, bareSide, side, {kEnd + 150, 0, kLine - 150}, {kEnd + 250, 0, kLine - 50}), 0.05);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
