// Extract Shapes on an overlay's drawing: the shapes go to the named layer as one undoable step.
#include "import/OverlayPropDlg.h"

#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "import/CadFileItem.h"
#include "import/DwgTexture.h"
#include "import/ExtractDwgShapesCmd.h"
#include "import/Overlay.h"
#include "objects/Group.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadShape.h"
#include "platform/cad/tests/DxfText.h"
#include "terrain/Contour.h"
#include "tools/tests/FakeToolHost.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// Commands run at once and are kept for undoing; boxes are counted.
struct Commands : FakeDesignHost
{
    // Owns the commands in the order they ran, so the last one is the one to undo first.
    std::vector<std::unique_ptr<Cmd>> done;
    std::vector<int> boxes;
    // Filled together with the box numbers, so the same index in both lists belongs to one box.
    std::vector<std::wstring> boxTexts;
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        // Run before it is stored, so the test sees the design already changed when the call
        // returns.
        command->Do();
        done.push_back(std::move(command));
    }
    int MessageBoxRes(int stringId, std::wstring_view text, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        boxTexts.emplace_back(text);
        // Answers at once, so an extraction that raises a box does not wait for a user.
        return 1;
    }
};

class OverlayExtract : public DesignFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the overlay is added to the scene it provides.
        DesignFixture::SetUp();
        overlay = static_cast<Overlay*>(App::CreateControl(Overlay::kClassId));
        scene->AddObject(overlay);
    }
    void TearDown() override
    {
        // The commands are dropped while the design still stands. As a member, the list would
        // otherwise live on until after the base class has taken the design down.
        commands.done.clear();
        DesignFixture::TearDown();
    }
    // An overlay whose picture carries the drawing of the text.
    void ShowDrawing(const std::string& text)
    {
        {
            // The inner block closes the stream, so the whole drawing is on disk before it is
            // converted.
            std::ofstream out(folder / "site.dxf", std::ios::binary);
            out << text;
        }
        const std::wstring picture = FromNativePath((folder / "site.bft").string());
        ASSERT_NE(WriteCadFileItem(FromNativePath((folder / "site.dxf").string()), picture, -1, 1.0, nullptr),
                  nullptr);
        // The picture is named first and then loaded by the rebuild; the check after it makes sure
        // that the drawing came along with the picture.
        overlay->SetProperty(15, picture);
        overlay->Rebuild();
        ASSERT_NE(overlay->Drawing(), nullptr);
    }
    // Empty places in the object list are skipped.
    int CountInDesign(int classId) const
    {
        int n = 0;
        for (Object* o : scene->Objects())
            n += o && o->ClassId() == classId ? 1 : 0;
        return n;
    }

    Commands commands;
    // Declared after the host it installs, so it is destroyed first and the host is still alive
    // when it is taken out. The tool host and its guard follow the same order.
    ScopedHost<DesignHost> designGuard{commands};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};
    TempFolder folder;
    Overlay* overlay = nullptr;
};

std::string FourLines()
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}};
    for (int i = 0; i < 4; ++i)
        dxf.Line("Site", 0, 30.0 * i, 0, 20, 30.0 * i, 0);
    return dxf.Text();
}

}  // namespace

TEST_F(OverlayExtract, IntoANewLayerThatBecomesCurrentAndGoesAgainOnUndo)
{
    ShowDrawing(FourLines());
    const int layersBefore = scene->layers.Count();
    const int currentBefore = scene->layers.current;
    // A copy: the overlay's own options change only through the extraction, which is checked below
    // by the layer name.
    DwgShapeDlgOptions options = overlay->shapeOptions;
    options.DestExisting = false;
    options.DestName = L"Traced";
    options.JoinLines = false;
    ASSERT_TRUE(OverlayPropDlg::ExtractWithOptions(*overlay, options, nullptr));
    // The new layer, the shapes and their group all belong to one command, so a single Undo has to
    // take them all back.
    ASSERT_EQ(commands.done.size(), 1u);
    EXPECT_EQ(overlay->shapeOptions.DestName, L"Traced");
    const int traced = scene->layers.FindLayer(L"Traced");
    ASSERT_GE(traced, 0);
    EXPECT_EQ(scene->layers.current, traced);
    EXPECT_EQ(scene->layers.Count(), layersBefore + 1);
    EXPECT_EQ(CountInDesign(CadShape::kClassId), 4);
    // "4 shapes were extracted."
    const auto told = std::find(commands.boxes.begin(), commands.boxes.end(), 9708);
    // Must stop the test here, since the position found is used as an index into the texts.
    ASSERT_NE(told, commands.boxes.end());
    EXPECT_EQ(commands.boxTexts[size_t(told - commands.boxes.begin())], L"4");
    // The four shapes are gathered in one group, which is left selected and on the new layer.
    ASSERT_EQ(CountInDesign(Group::kClassId), 1);
    for (Object* o : scene->Objects())
        if (o->ClassId() == Group::kClassId) {
            EXPECT_TRUE(o->IsSelected());
            EXPECT_EQ(o->Layer, traced);
        }

    // Undo also returns the current layer to what it was, not only the layer count.
    commands.done.back()->Undo();
    EXPECT_LT(scene->layers.FindLayer(L"Traced"), 0);
    EXPECT_EQ(scene->layers.Count(), layersBefore);
    EXPECT_EQ(scene->layers.current, currentBefore);
    EXPECT_EQ(CountInDesign(CadShape::kClassId), 0);
    EXPECT_EQ(CountInDesign(Group::kClassId), 0);
}

TEST_F(OverlayExtract, HiddenPlanShapesAreShownForAsLongAsTheStepIsDone)
{
    ShowDrawing(FourLines());
    // One filter entry for the plan shapes' class. The extraction empties the list so that its
    // result can be seen, and Undo must put back exactly this entry.
    scene->GetObjectList().Filters() = {uint32_t(ExtractDwgShapesCmd::kPlanShapeClass) | 0x10000u};
    DwgShapeDlgOptions options = overlay->shapeOptions;
    options.DestExisting = true;
    // Takes the name from the design itself, because the destination is to be an existing layer.
    options.DestName = scene->layers.layers[0].name;
    ASSERT_TRUE(OverlayPropDlg::ExtractWithOptions(*overlay, options, nullptr));
    EXPECT_NE(std::find(commands.boxes.begin(), commands.boxes.end(), 7064), commands.boxes.end());
    EXPECT_TRUE(scene->GetObjectList().Filters().empty());
    commands.done.back()->Undo();
    ASSERT_EQ(scene->GetObjectList().Filters().size(), 1u);
    EXPECT_EQ(scene->GetObjectList().Filters()[0], uint32_t(ExtractDwgShapesCmd::kPlanShapeClass) | 0x10000u);
}

TEST_F(OverlayExtract, OptionsAreKeptEvenWhenNothingComesOut)
{
    DxfText texts;
    // A text entity spelled out in DXF group codes: 8 is its layer, 10, 20 and 30 its position, 40
    // its height and 1 its words.
    texts.Group(0, "TEXT").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40, 2.0).Group(1, "Hi");
    texts.Line("0", 0, 0, 0, 10, 0, 0);
    ShowDrawing(texts.Text());
    // Only the text's layer chosen: nothing to make.
    DwgShapeDlgOptions options = overlay->shapeOptions;
    options.SrcVisible = false;
    // The overlay's own layers are copied and each is switched off in the copy, so the line gives
    // no shape either.
    options.layers = overlay->layers;
    for (DwgLayer& l : options.layers)
        l.visible = false;
    options.DestName = L"Nothing";
    options.JoinTol = 0.5f;
    // A refusal leaves no command to undo, yet the options are stored on the overlay and box 9709
    // is shown.
    EXPECT_FALSE(OverlayPropDlg::ExtractWithOptions(*overlay, options, nullptr));
    EXPECT_TRUE(commands.done.empty());
    EXPECT_EQ(overlay->shapeOptions.DestName, L"Nothing");
    EXPECT_EQ(overlay->shapeOptions.JoinTol, 0.5f);
    EXPECT_FALSE(overlay->shapeOptions.SrcVisible);
    EXPECT_NE(std::find(commands.boxes.begin(), commands.boxes.end(), 9709), commands.boxes.end());
}

// Contour lines from a drawing: elevations above the base come out clamped to 3600 with a
// warning that says so.
TEST_F(OverlayExtract, ContourElevationsOutOfRangeAreClampedWithAWarning)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}};
    // The first line lies at z = 0 and the second at z = 5000. The second is held to 3600, so the
    // sorted elevations are 0 and 3600.
    dxf.Line("Site", 0, 0, 0, 200, 0, 0);
    dxf.Line("Site", 0, 100, 5000, 200, 100, 5000);
    ShowDrawing(dxf.Text());
    DwgShapeDlgOptions options = overlay->shapeOptions;
    options.ContourLines = true;
    options.JoinLines = false;
    options.DestExisting = true;
    options.DestName = scene->layers.layers[0].name;
    ASSERT_TRUE(OverlayPropDlg::ExtractWithOptions(*overlay, options, nullptr));
    std::vector<float> elevations;
    for (Object* o : scene->Objects())
        if (o && o->ClassId() == Contour::kClassId)
            elevations.push_back(static_cast<Contour*>(o)->Elevation);
    // Sorted so that the check does not depend on the order in which the contours were added.
    std::sort(elevations.begin(), elevations.end());
    EXPECT_EQ(elevations, (std::vector<float>{0.0f, 3600.0f}));
    EXPECT_NE(std::find(commands.boxes.begin(), commands.boxes.end(), 9734), commands.boxes.end());
}
