// A designer's session on a real X server (xvfb-run) with the plant a new user gets: the plant
// tool as it starts, its picker listing the library's plants, one plant placed with a click.
// From the side it shows a tree in its bark and leaf pictures, from above its plan symbol in the
// tree's colours, and it is called by its name. Its starting age typed as 2 years leaves a tree
// of 3 ft on the screen and in the panel. Saved, opened and saved again, the design is the same
// file line for line, but for the objects' own handles. The pictures are kept as PNG files in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/PlantSessionStart.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/Measure.h"
#include "core/TextConv.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/properties/PropList.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "plants/AddPlantTool.h"
#include "plants/Plant.h"
#include "plants/PlantInstance.h"
#include "plants/PlantPropDlg.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/SelectTool.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kPlantTool = 43;
constexpr int kPlantRow = 13;
constexpr int kStartingAgeRow = 27;
constexpr int kHeightRow = 32;
const Vec3 kAt{600, 0, 600};

// What changed on the screen within a box around a point: the count of changed pixels, of those
// that are not near white, and of the green ones (leaves).
struct Changed
{
    int all = 0, coloured = 0, green = 0;
};

Changed CountChanged(const QImage& bare, const QImage& shown, const Point& centre, int reach)
{
    Changed c;
    for (int y = std::max(0, centre.y - reach); y < std::min(shown.height(), centre.y + reach); ++y)
        for (int x = std::max(0, centre.x - reach); x < std::min(shown.width(), centre.x + reach); ++x) {
            const QRgb u = bare.pixel(x, y), v = shown.pixel(x, y);
            if (std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)), std::abs(qBlue(u) - qBlue(v))}) <= 24)
                continue;
            ++c.all;
            if (std::min({qRed(v), qGreen(v), qBlue(v)}) < 200)
                ++c.coloured;
            if (qGreen(v) > qRed(v) + 10 && qGreen(v) > qBlue(v) + 10)
                ++c.green;
        }
    return c;
}

// The design file's text without what a reopened design cannot keep: each object's own handle
// (the "Index" and "Magic" lines right after its "[Class]" line), which every open makes anew,
// and the file's length after its end line.
std::vector<std::wstring> DesignLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::wstring text = Utf16LeBytesToWide(bytes);
    std::vector<std::wstring> lines;
    // Whole lines only: the length follows the last line end.
    for (size_t at = 0, end; (end = text.find(L"\r\n", at)) != std::wstring::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    for (size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i].starts_with(L"[Class]=") && lines[i] != L"[Class]=END_OBJECTS" &&
            lines[i + 1].starts_with(L"Index=") && lines[i + 2].starts_with(L"Magic=")) {
            lines[i + 1] = L"Index=";
            lines[i + 2] = L"Magic=";
        }
    return lines;
}

// Every picture of the tree is measured against the bare lot's, taken after the same turn and
// wait: the frames need only have caught up with the camera, not the sky's last shade.
void LookDown(View& view) { LookFrom(view, 0, {600, 900, 600}, {600, 0, 600}, 500); }
void LookFromTheSide(View& view) { LookFrom(view, 2, {600, 260, 600 - 900}, {600, 90, 600}, 1000); }

} // namespace

TEST(DefaultPlantSession, TheNewUsersTreeIsPickedPlacedSeenNamedAgedAndKept)
{
    // The young tree's pixels on the screen are counted against a floor set for this frame, the
    // small one of the window tests (half the pixels of a first start's).
    Scene* scene = StartPlantSession(1200, StartFrame::Small);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path folder = PictureFolderInHome("default-plant");

    LookFromTheSide(*view);
    const QImage bareSide = GrabView(*view);
    LookDown(*view);
    const QImage barePlan = GrabView(*view);
    ASSERT_FALSE(bareSide.isNull());
    ASSERT_FALSE(barePlan.isNull());

    // The plant tool shows the plant a new user gets, and its picker lists the library's plants
    // of that kind, the tree among them by its name.
    frame->SendMessage(WM_COMMAND, MakeWParam(AddPlantTool::kCommandId, 0), 0);
    RunFrames(200);
    ASSERT_EQ(ToolMgr::Current()->GetCurrentTool(), kPlantTool);
    PropDlg* panel = frame->GetPropertyPanel();
    ASSERT_NE(dynamic_cast<PlantPropDlg*>(panel), nullptr);
    UIControl* picker = panel->FindControl(kPlantRow);
    ASSERT_NE(picker, nullptr);
    const Prop* row = Plant::DefaultProps().Find(kPlantRow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, Plant::kDefaultPath);
    std::vector<std::wstring> folders;
    for (size_t at = 0; at <= row->extra1.size();) {
        const size_t comma = std::min(row->extra1.find(L',', at), row->extra1.size());
        folders.push_back(row->extra1.substr(at, comma - at));
        at = comma + 1;
    }
    ArtBrowser browser(frame, {2}, row->value, folders, row->extra2, Plant::kClassId);
    std::vector<std::wstring> paths, names;
    browser.GetItems(paths, names);
    ASSERT_FALSE(paths.empty()) << "the picker lists plants";
    const auto oak = std::find_if(paths.begin(), paths.end(),
                                  [](const std::wstring& p) { return EqualNoCase(MakeRelativePath(p), Plant::kDefaultPath); });
    ASSERT_NE(oak, paths.end()) << "the picker lists the tree it starts with";
    EXPECT_EQ(names[size_t(oak - paths.begin())], L"Red Oak");

    ScriptedInput input;
    ClickOnGround(input, *view, kAt);
    RunFrames(200);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(100);
    std::vector<Plant*> plants = OfClass<Plant>(*scene);
    ASSERT_EQ(plants.size(), 1u);
    Plant* plant = plants[0];
    EXPECT_TRUE(EqualNoCase(plant->GetDisplayName(), Plant::kDefaultPath));
    // Named by its name, not by its file.
    const std::wstring hover = SelectTool::HoverDescription(*plant, scene);
    EXPECT_NE(hover.find(L"Red Oak"), std::wstring::npos) << WideToUtf8(hover);
    EXPECT_EQ(hover.find(L"0314"), std::wstring::npos) << WideToUtf8(hover);
    PropList rows;
    plant->ListProperties(rows);
    EXPECT_NE(rows.ValueOf(25).find(L"Red Oak"), std::wstring::npos) << WideToUtf8(rows.ValueOf(25));

    // On the screen: from the side a tree in its pictures, from above its symbol.
    const auto seeFromTheSide = [&](const char* name) {
        LookFromTheSide(*view);
        const QImage side = GrabView(*view);
        side.save(QString::fromStdString((folder / name).string()));
        return CountChanged(bareSide, side, ToClient(*view, {kAt.x, 90, kAt.z}), 160);
    };
    const Changed side = seeFromTheSide("perspective.png");
    EXPECT_GT(side.all, 400) << "the tree shows from the side";
    EXPECT_GT(side.coloured, side.all * 8 / 10) << "not a white shape";
    EXPECT_GT(side.green, side.all / 3) << "leaves";
    LookDown(*view);
    const QImage plan = GrabView(*view);
    plan.save(QString::fromStdString((folder / "plan.png").string()));
    const Changed symbol = CountChanged(barePlan, plan, ToClient(*view, kAt), 120);
    EXPECT_GT(symbol.all, 200) << "the plan shows a symbol";
    EXPECT_GT(symbol.coloured, symbol.all * 8 / 10) << "not a blank square";

    // Two years typed as the starting age: a young tree of 3 ft (24 of 240 months of its 360
    // inches), on the screen and in the panel.
    UIControl* age = ClickToPanelRow(input, *scene, *view, kAt, plant, kStartingAgeRow);
    ASSERT_NE(age, nullptr);
    age->SetText(L"2", true, true);
    RunFrames(500);
    EXPECT_FLOAT_EQ(plant->StartingAge, 24.0f);
    ASSERT_NE(plant->Model, nullptr);
    ASSERT_NE(plant->Model->GetModel(), nullptr);
    EXPECT_NEAR(plant->Model->size.y, 36.0f, 0.5f);
    rows.clear();
    plant->ListProperties(rows);
    EXPECT_EQ(rows.ValueOf(kHeightRow), FormatValue(1, 36.0f, 0));
    PropDlg* shown = frame->GetPropertyPanel();
    UIControl* height = shown ? shown->FindControl(kHeightRow) : nullptr;
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->GetWnd()->GetWindowText(), FormatValue(1, 36.0f, 0)) << "the panel follows";
    // The look from the side draws the frames that show the cleared selection.
    scene->ClearSelection();
    const Changed young = seeFromTheSide("young.png");
    EXPECT_GT(young.all, 20) << "the young tree is still there";
    EXPECT_LT(young.all, side.all) << "and smaller";

    // Saved, opened and saved again: the same bytes.
    const std::filesystem::path first = folder / "first.swd", second = folder / "second.swd";
    ASSERT_TRUE(SaveAndOpenAgain(*scene, FromNativePath(first.string())));
    ASSERT_EQ(OfClass<Plant>(*scene).size(), 1u);
    ASSERT_TRUE(scene->Save(FromNativePath(second.string()), false, false, false, false));
    const std::vector<std::wstring> a = DesignLines(first), b = DesignLines(second);
    ASSERT_GT(a.size(), 100u);
    ASSERT_NE(std::find(a.begin(), a.end(), L"[Class]=Plant"), a.end());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(WideToUtf8(a[i]), WideToUtf8(b[i])) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
