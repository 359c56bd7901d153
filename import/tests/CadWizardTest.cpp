// The CAD import wizard: what the layer and unit pages allow, where the file may go, and the
// import as one undoable step that may grow the lot.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/Cmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/CadWizard.h"
#include "import/DwgDrawing.h"
#include "import/Overlay.h"
#include "import/tests/KeptCommands.h"
#include "platform/cad/tests/DxfText.h"
#include "settings/Settings.h"
#include "terrain/ImportElevCmd.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {


// Drives the import wizard's pages by calling their handlers directly, on drawings written under
// the fixture's data folders. The pages share one CadWizPages, so the file chosen on the first
// page is the one that the layer, unit, destination and finish pages work on. Tests set a choice,
// call a handler and read back the texts, flags and results it leaves. KeptCommands serves as the
// design host and keeps commands and errors, so a test can undo an import or check what was
// reported.
class CadWizardTest : public DesignFixture
{
protected:
    // The order matters: the base class makes the scene that the host is built on, and the host
    // must exist before the guard installs it. The file page comes last, once strings, folders and
    // host are in place.
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
        folders = std::make_unique<DataFolders>();
        host = std::make_unique<KeptCommands>(scene);
        guard = std::make_unique<ScopedHost<DesignHost>>(*host);
        file = std::make_unique<CadWizPage2>();
        // The structure holds plain pointers to the pages, and the pages point back to it. The
        // finish page gets the same pointer but no entry here.
        pages = {file.get(), &layers, &units, &destination};
        file->pages = layers.pages = units.pages = destination.pages = finish.pages = &pages;
    }
    // Takes things down in the reverse order: the file page and its drawing go while the host is
    // still installed, the guard removes the host before it is destroyed, and the scene goes last
    // with the base class.
    void TearDown() override
    {
        file.reset();
        guard.reset();
        host.reset();
        folders.reset();
        DesignFixture::TearDown();
    }
    // Returns the path in the program's own form. The stream is a temporary that closes at the end
    // of its statement, so the file is complete by the time the path is returned. Writing to a
    // name already used replaces the content, which the last test relies on.
    std::wstring Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folders->Root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return FromNativePath(path.string());
    }
    // Collected anew at each call, so the result shows the list as it is after a finish or an
    // undo. The class id test is what lets callers cast an entry to Overlay.
    std::vector<Object*> Overlays() const
    {
        std::vector<Object*> out;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == Overlay::kClassId)
                out.push_back(o);
        return out;
    }
    // A square drawing of side units on layer "Plan", in millimetres.
    static DxfText Square(double side)
    {
        DxfText dxf;
        dxf.units = 4;
        dxf.layers = {{"0", 7}, {"Plan", 3}};
        // Two sides, the bottom and the right one, are enough to give extents of side by side.
        dxf.Line("Plan", 0, 0, 0, side, 0, 0);
        dxf.Line("Plan", side, 0, 0, side, side, 0);
        return dxf;
    }

    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<KeptCommands> host;
    std::unique_ptr<ScopedHost<DesignHost>> guard;
    CadWizPages pages;
    std::unique_ptr<CadWizPage2> file;
    CadWizPage3 layers;
    CadWizPage4 units;
    CadWizPage5 destination;
    CadWizPage6 finish;
};

} // namespace

TEST_F(CadWizardTest, EntitiesOnlyOnHiddenLayersCountNoneAndStopTheLayerPage)
{
    DxfText dxf;
    // In DXF a negative colour number marks a layer as switched off, so this one has colour 3 but
    // is not shown.
    dxf.layers = {{"0", 7}, {"Hidden", -3}};
    dxf.Line("Hidden", 0, 0, 0, 100, 0, 0);
    ASSERT_TRUE(file->Choose(Write("hidden.dxf", dxf.Text())));
    // Choice 1 leaves out hidden layers, which brings the count to 0; choice 0 further down takes
    // them all.
    layers.layerChoice = 1;
    layers.UpdateControls();
    EXPECT_EQ(layers.EntityCount(), 0);
    EXPECT_EQ(layers.countText, L"0 entities will be imported based on these settings.");
    EXPECT_EQ(layers.countColour, 0x0000A0u);
    EXPECT_FALSE(layers.nextEnabled);
    // A result of -1 keeps the wizard on its page, while 0 lets it go on.
    EXPECT_EQ(layers.OnWizardNext(), -1);
    // All layers count the hidden one's line.
    layers.layerChoice = 0;
    layers.UpdateControls();
    EXPECT_EQ(layers.EntityCount(), 1);
    EXPECT_TRUE(layers.nextEnabled);
}

TEST_F(CadWizardTest, UnitsAndFactorDecideWhetherTheDrawingFits)
{
    ASSERT_TRUE(file->Choose(Write("wide.dxf", Square(100000).Text())));
    units.OnSetActive();
    // Millimetres from the drawing's own units: 100000 mm is 3937 inches.
    EXPECT_EQ(units.unitIndex, 2);
    // The tolerance of one inch leaves room for the line weight added at the edges: 100000 / 25.4
    // is 3937.008 before it.
    EXPECT_NEAR(file->Drawing()->widthInches, 3937.0f, 1.0f);
    EXPECT_TRUE(units.SizeAllowed());
    EXPECT_FALSE(units.warningShown);
    EXPECT_EQ(units.OnWizardNext(), 0);
    // Twenty times as much, 78740 inches, is over the 72000 of a side.
    units.SetScaleText(L"20");
    // The text is written back from the accepted number with four decimals, so it shows the factor
    // really in use.
    EXPECT_EQ(units.scaleText, L"20.0000");
    EXPECT_NEAR(file->Drawing()->widthInches, 78740.0f, 10.0f);
    EXPECT_TRUE(units.warningShown);
    EXPECT_NE(units.warningText.find(L"Maximum size exceeded."), std::wstring::npos);
    EXPECT_EQ(units.OnWizardNext(), -1);
    // The factor is held to 0.0001..1000000.
    units.SetScaleText(L"0");
    EXPECT_EQ(units.scaleText, L"0.0001");
    units.SetScaleText(L"5e9");
    // The exponent is read before the limit applies: 5e9 is 5000000000 and comes down to the upper
    // bound, where reading only the 5 would have given 5.0000.
    EXPECT_EQ(units.scaleText, L"1000000.0000");
}

// A file the drawing reader refuses is reported with its own message, the choice fails (so the
// page opens the file dialog again), no drawing is kept and nothing reaches the overlay folder.
TEST_F(CadWizardTest, AFileThatIsNoReadableDrawingIsReportedAndKeptOutOfTheWizard)
{
    // A drawing that loads when whole; the second case keeps its first half, so the text stops
    // before its end.
    const std::string good = Square(100).Text();
    const struct
    {
        const char* name;
        std::string bytes;
        const wchar_t* message;
    } cases[] = {
        {"site.dwg", std::string("AC1027") + std::string(64, '\0'), L"Message box 9716"},
        {"cut.dxf", good.substr(0, good.size() / 2), L"Message box 9714"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the message of one file cannot pass for that of the
        // next.
        LogCapture capture;
        EXPECT_FALSE(file->Choose(Write(c.name, c.bytes))) << c.name;
        EXPECT_NE(capture.Text().find(c.message), std::wstring::npos) << c.name << ": " << WideToUtf8(capture.Text());
        EXPECT_TRUE(file->source.empty()) << c.name;
        EXPECT_EQ(file->Drawing(), nullptr) << c.name;
    }
    const std::filesystem::path overlays = NativePath(CadWizPage5::RequiredFolder());
    // The test for existence comes first, because is_empty throws on a path that is not there.
    EXPECT_TRUE(!std::filesystem::exists(overlays) || std::filesystem::is_empty(overlays));
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(CadWizardTest, ADrawingThatShowsNothingIsReportedByNameAndKeptOut)
{
    DxfText nothing;
    DxfText emptyBlock;
    emptyBlock.blocks = {{"Nothing", {}}};
    // The drawing does hold an entity, a reference to a block without content, so counting
    // entities alone would not show that nothing can be drawn.
    emptyBlock.Group(0, "INSERT")
        .Group(8, "0")
        .Group(2, "Nothing")
        .Group(10, 5.0)
        .Group(20, 5.0)
        .Group(30, 0.0);
    for (const auto& [name, dxf] :
         {std::pair{"nothing.dxf", nothing}, std::pair{"empty-block.dxf", emptyBlock}}) {
        // Cleared for each case, so the count of one below belongs to this file alone.
        host->errors.clear();
        const std::wstring path = Write(name, dxf.Text());
        EXPECT_FALSE(file->Choose(path)) << name;
        ASSERT_EQ(host->errors.size(), 1u) << name;
        EXPECT_EQ(host->errors[0].first, 61793) << name;
        EXPECT_EQ(host->errors[0].second, ShownPath(path)) << name;
        EXPECT_NE(LoadStr(61793).find(L"%s holds nothing that can be drawn"), std::wstring::npos);
        EXPECT_TRUE(file->source.empty()) << name;
        EXPECT_EQ(file->Drawing(), nullptr) << name;
    }
    const std::filesystem::path overlays = NativePath(CadWizPage5::RequiredFolder());
    EXPECT_TRUE(!std::filesystem::exists(overlays) || std::filesystem::is_empty(overlays));
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(CadWizardTest, AMeshInABlockIsMeasuredByItsVertices)
{
    // A polyface mesh of one quad 120 by 60 inches and a 3D face beside it, in a block placed at
    // (10, 0), as a 3D model's drawing holds them: the drawing is as wide and long as they are,
    // with the widest line weight's room on each side (0.0830709 in).
    DxfText dxf;
    // Flag 64 in group 70 makes the polyline a polyface mesh; groups 71 and 72 announce its 4
    // vertices and 1 face.
    std::vector<std::pair<int, std::string>> body = {{0, "POLYLINE"}, {8, "0"},  {66, "1"},
                                                     {70, "64"},      {71, "4"}, {72, "1"},
                                                     {10, "0"},       {20, "0"}, {30, "0"}};
    // The far edge is raised to 30, which must not count in the plan size: seen from above the
    // quad stays 120 by 60.
    const double corners[4][3] = {{0, 0, 0}, {120, 0, 0}, {120, 60, 30}, {0, 60, 30}};
    for (const auto& c : corners)
        for (const auto& group :
             std::vector<std::pair<int, std::string>>{{0, "VERTEX"},
                                                      {8, "0"},
                                                      {10, std::to_string(c[0])},
                                                      {20, std::to_string(c[1])},
                                                      {30, std::to_string(c[2])},
                                                      {70, "192"}})
            body.push_back(group);
    // Flag 128 without 64 makes this vertex record a face. Its position is only a filler; groups
    // 71 to 74 name the four corners, counted from 1.
    for (const auto& group : std::vector<std::pair<int, std::string>>{{0, "VERTEX"},
                                                                      {8, "0"},
                                                                      {10, "0"},
                                                                      {20, "0"},
                                                                      {30, "0"},
                                                                      {70, "128"},
                                                                      {71, "1"},
                                                                      {72, "2"},
                                                                      {73, "3"},
                                                                      {74, "4"},
                                                                      {0, "SEQEND"},
                                                                      {8, "0"}})
        body.push_back(group);
    dxf.blocks = {{"Model", body}};
    dxf.Group(0, "INSERT")
        .Group(8, "0")
        .Group(2, "Model")
        .Group(10, 10.0)
        .Group(20, 0.0)
        .Group(30, 0.0);
    ASSERT_TRUE(file->Choose(Write("model.dxf", dxf.Text())));
    EXPECT_TRUE(host->errors.empty());
    const DwgDrawing* drawing = file->Drawing();
    ASSERT_NE(drawing, nullptr);
    // The room is added on both sides: 2 x 0.08307 is about 0.16614, so the expected width is
    // about 120.16614.
    const float pad = 2 * 0.08307085931301117f;
    EXPECT_NEAR(drawing->widthInches, 120 + pad, 1e-3);
    EXPECT_NEAR(drawing->heightInches, 60 + pad, 1e-3);
    // The insertion point moves the centre to 10 + 120 / 2 = 70, and the drawing's y becomes the
    // world's z, 60 / 2 = 30. Equal room on both sides leaves the centre where it is.
    EXPECT_NEAR(drawing->centreWorld.x, 70, 1e-3);
    EXPECT_NEAR(drawing->centreWorld.z, 30, 1e-3);
    // The reference and the mesh inside it.
    EXPECT_EQ(drawing->totalEntities, 2);
    // The overlay's shape extraction takes no mesh (it makes no outline of a surface).
    std::vector<DwgCurve> lines;
    drawing->CollectCurves(lines, false);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(drawing->DrawsAnything(false));
}

TEST_F(CadWizardTest, TheDestinationMustLieInTheOverlayFolder)
{
    LogCapture capture;
    const std::wstring folder = CadWizPage5::RequiredFolder();
    // This path begins with the right folder and still leaves it through the steps up, so
    // comparing the beginnings of the texts would not be enough.
    EXPECT_FALSE(destination.SetDestination(folder + L"..\\..\\x.bft"));
    EXPECT_NE(capture.Text().find(L"Message box 6570"), std::wstring::npos);
    // A refused path is not kept, so the page is left without a destination.
    EXPECT_TRUE(destination.destination.empty());
    ASSERT_TRUE(destination.SetDestination(folder + L"Yard\\plan.bft"));
    EXPECT_NE(destination.destination.find(L"Yard"), std::wstring::npos);
}

TEST_F(CadWizardTest, FinishLaysTheDrawingOnAGrownLotAndOneUndoTakesItAllBack)
{
    // The lot starts smaller than the 2000 inches of the drawing, so Finish has to grow it. The
    // ruler origin set next is a value that Finish must reset to 0 and Undo must bring back.
    ResizeLotForImport(1200, 1200, nullptr);
    Settings::Current()->RulerOrigin[0] = 5;
    // 2000 inches of drawing in inches.
    DxfText dxf = Square(2000);
    // Units 1 are inches in DXF and replace the millimetres that Square sets, so no conversion
    // changes the 2000.
    dxf.units = 1;
    const std::wstring source = Write("yard.dxf", dxf.Text());
    ASSERT_TRUE(file->Choose(source));
    units.OnSetActive();
    destination.OnSetActive();
    ASSERT_FALSE(destination.destination.empty());
    EXPECT_NE(destination.destination.find(L"yard.bft"), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(NativePath(destination.destination))) << "nothing written before Finish";
    ASSERT_TRUE(finish.OnWizardFinish());
    EXPECT_TRUE(std::filesystem::exists(NativePath(destination.destination)));
    // The overlay, the grown lot and the ruler origin arrive as a single command, which is why one
    // Undo can take them back together.
    ASSERT_EQ(host->done.size(), 1u);
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_GE(scene->GetTerrain()->GetExtent().x, 2000.0f);
    EXPECT_FLOAT_EQ(Settings::Current()->RulerOrigin[0], 0.0f);

    // Again on the same file, now with a third layer, with its overlay selected: the file is
    // replaced, no second overlay, and the overlay shows the new drawing.
    auto* shown = static_cast<Overlay*>(Overlays()[0]);
    shown->Rebuild();
    ASSERT_NE(shown->Drawing(), nullptr);
    // Taken before the second import, as the overlay's own list changes once the new drawing is
    // read.
    const size_t layersBefore = shown->layers.size();
    shown->Select(true);
    dxf.layers.push_back({"Path", 1});
    dxf.Line("Path", 0, 0, 0, 0, 2000, 0);
    Write("yard.dxf", dxf.Text());
    CadWizPage2 again;
    again.pages = &pages;
    // The second run has a file page of its own, and the finish page finds its source through this
    // entry.
    pages.drawing = &again;
    ASSERT_TRUE(again.Choose(source));
    ASSERT_TRUE(finish.OnWizardFinish());
    EXPECT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(shown->Document(), nullptr) << "the replaced file's document is let go";
    shown->Rebuild();
    ASSERT_NE(shown->Drawing(), nullptr);
    EXPECT_EQ(shown->layers.size(), layersBefore + 1) << "the new drawing is read";
    // A file of another name leaves the overlay's document alone.
    shown->OnFileReplaced(L"data\\overlay\\Custom\\other.bft");
    EXPECT_NE(shown->Document(), nullptr);
    // The second file page is local to this test, so the shared structure must point to the
    // fixture's page again before that one is destroyed.
    pages.drawing = file.get();

    // This is the command of the first Finish. Undoing it removes the overlay even though a second
    // import has changed its drawing since.
    host->done[0]->Undo();
    EXPECT_TRUE(Overlays().empty());
    EXPECT_FLOAT_EQ(scene->GetTerrain()->GetExtent().x, 1200.0f);
    EXPECT_FLOAT_EQ(Settings::Current()->RulerOrigin[0], 5.0f);
}
