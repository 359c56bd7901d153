// The picture editor's program without its windows: the command line, the document and its
// undo steps, the view's numbers, the brush and the selection click, and the exchange file.
#include "retoucher/tests/EditorFixture.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/Cmd.h"
#include "retoucher/DrawTool.h"
#include "retoucher/EraseTool.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/FillTool.h"
#include "retoucher/Image.h"
#include "retoucher/PasteTool.h"
#include "retoucher/PictureDialogs.h"
#include "retoucher/Scene.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/StrokeTool.h"
#include "retoucher/View.h"
#include "retoucher/ZoomTool.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

// The words after the switch count by position: result file, caller, save folder, target, working
// copy. Slashes become backslashes, and the save folder gains a closing one so that a file name
// can be added directly.
TEST(CmdLine, ExecTakesFiveWordsInOrder)
{
    App app({L"/EXEC", L"/tmp/r.tmp", L"Sodwick Designer 2023", L"/tmp/save", L"/tmp/save/a.bmp", L"/tmp/w.tga"});
    EXPECT_EQ(app.resultFile, L"\\tmp\\r.tmp");
    EXPECT_EQ(app.callerName, L"Sodwick Designer 2023");
    EXPECT_EQ(app.saveFolder, L"\\tmp\\save\\");
    EXPECT_EQ(app.targetPath, L"\\tmp\\save\\a.bmp");
    EXPECT_EQ(app.workingCopy, L"\\tmp\\w.tga");
    EXPECT_TRUE(app.ExecMode());
}

TEST(CmdLine, OtherWordsAndSwitches)
{
    // Any name is the picture to open, as File Open's "All files" takes it, whatever its
    // extension or none; other switches are ignored.
    for (const wchar_t* name :
         {L"/tmp/b.gif", L"/tmp/a.jpeg", L"/tmp/photo", L"/tmp/gone.GIF", L"/tmp/a.tif"}) {
        App app({L"-x", name});
        std::wstring expected = name;
        std::replace(expected.begin(), expected.end(), L'/', L'\\');
        // Without the exec switch one name serves as both the file to read and the file to save
        // to.
        EXPECT_EQ(app.workingCopy, expected);
        EXPECT_EQ(app.targetPath, expected);
        EXPECT_FALSE(app.ExecMode());
    }
    {
        // A relative name is taken against the folder the program was started in.
        App app({L"two.gif"});
        std::wstring expected = Utf8ToWide(fs::current_path().string()) + L"/two.gif";
        std::replace(expected.begin(), expected.end(), L'/', L'\\');
        EXPECT_EQ(app.workingCopy, expected);
    }
    {
        // A later picture word replaces an earlier one; "/" starts a path, not a switch.
        App app({L"/tmp/a.png", L"/tmp/b.TGA"});
        EXPECT_EQ(app.workingCopy, L"\\tmp\\b.TGA");
        EXPECT_EQ(app.targetPath, app.workingCopy);
    }
    {
        // An empty caller: exec mode, but no result file is ever written.
        App app({L"-exec", L"/tmp/r.tmp", L"", L"/tmp/save", L"/tmp/save/a.bmp", L"/tmp/w.tga"});
        EXPECT_TRUE(app.resultFile.empty());
        EXPECT_TRUE(app.callerName.empty());
        EXPECT_TRUE(app.ExecMode());
    }
    {
        // Paths keep their whole length.
        const std::wstring longName = L"/tmp/" + std::wstring(300, L'n') + L".png";
        // 309 characters in all, more than the 260 of the classic Windows path limit.
        App app({longName});
        EXPECT_EQ(app.workingCopy.size(), longName.size());
    }
}

// An exec run's document in a folder of its own: save folder "save" with a folder "deeper"
// below it, the target "pic.tga" in it, and a folder "elsewhere" beside it.
class ExecSaveFixture : public EditorFixture
{
protected:
    // Made on first use and then shared by the suite's tests, so a file saved by one test is still
    // there for the next. The process number keeps runs side by side apart.
    static fs::path Folder()
    {
        static const fs::path folder = [] {
            fs::path f = fs::temp_directory_path() / ("retoucher-exec-" + std::to_string(getpid()));
            fs::remove_all(f);
            fs::create_directories(f / "save" / "deeper");
            fs::create_directories(f / "elsewhere");
            return f;
        }();
        return folder;
    }
    static std::wstring At(const fs::path& relative) { return FromNativePath((Folder() / relative).string()); }
    std::vector<std::wstring> Arguments() const override
    {
        // The working copy is empty, so the document starts as a new picture while the target
        // still has a name for it.
        return {L"-exec", At("r.tmp"), L"Sodwick Designer 2023", At("save"), At("save/pic.tga"), L""};
    }
    // Runs after the suite's last test; removing the folder after each test would take it from the
    // next one, as Folder makes it just once.
    static void TearDownTestSuite() { fs::remove_all(Folder()); }
};

TEST_F(ExecSaveFixture, DocumentNameFollowsTheTarget)
{
    // Folders below the save folder are looked up on disk: these exist.
    struct Case
    {
        const char *target, *expected;
    };
    // A target below the save folder keeps its path if its own folder exists. Otherwise just its
    // file name is kept and put into the save folder: "elsewhere/pic.bmp" becomes "save/pic.bmp",
    // and so does a name from the missing folder.
    for (const Case& c : {Case{"save/deeper/pic.tga", "save/deeper/pic.tga"}, Case{"save/pic.tga", "save/pic.tga"},
                          Case{"elsewhere/pic.bmp", "save/pic.bmp"}, Case{"save/missing/pic.tga", "save/pic.tga"}}) {
        App exec({L"-exec", At("r.tmp"), L"Caller", At("save"), At(c.target), L""});
        EXPECT_EQ(exec.ExecDocumentName(), At(c.expected)) << c.target;
    }
    // With no target there is no name to offer, not even the bare save folder.
    EXPECT_EQ(App({L"-exec", At("r.tmp"), L"Caller", At("save"), L"", L""}).ExecDocumentName(), L"");
}

TEST_F(ExecSaveFixture, UntitledSavesUnderTheTargetsName)
{
    EXPECT_EQ(scene->path, At("save") + L"\\Untitled");
    // Unlike a new picture in a plain run, this one counts as modified from the start.
    EXPECT_TRUE(scene->modified);
    // Takes the place of the user for dialogs: it gives the answers queued on it and records the
    // boxes shown, so an empty list below means that nothing was asked.
    DialogScript script;
    ASSERT_TRUE(scene->SavePicture(scene->path));
    EXPECT_TRUE(script.MessageBoxes().empty());
    // The placeholder name is swapped for the target's, and the document goes on under the name it
    // was really saved by.
    EXPECT_EQ(scene->path, At("save/pic.tga"));
    EXPECT_FALSE(scene->modified);
    Image saved;
    ASSERT_TRUE(saved.LoadFile(At("save/pic.tga")));
    // Read back from disk, the file has the 500 pixels of width that a new picture gets.
    EXPECT_EQ(saved.Width(), 500);
    EXPECT_FALSE(fs::exists(Folder() / "save" / "Untitled"));
}

TEST_F(ExecSaveFixture, OutsideTheSaveFolderAsks6016)
{
    {
        // No: the name moves into the save folder and Save As offers it; a folder below the
        // save folder then needs no question.
        DialogScript script;
        script.AnswerMessageBox(IDNO);
        // This answer is for the Save As dialog that follows the No.
        script.AnswerFileDialog(At("save/deeper/y.png"));
        ASSERT_TRUE(scene->SavePicture(At("elsewhere/x.png")));
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_NE(script.MessageBoxes()[0].text.find(L"For proper operation"), std::wstring::npos);
        // The message shows the folder with the system's own slashes, not in the backslash form
        // that the document's paths use.
        EXPECT_NE(script.MessageBoxes()[0].text.find(Utf8ToWide((Folder() / "save").string())), std::wstring::npos);
        ASSERT_EQ(script.FileDialogs().size(), 1u);
        // The name is offered without its extension.
        EXPECT_EQ(script.FileDialogs()[0].fileName, L"x");
        EXPECT_EQ(scene->path, At("save/deeper/y.png"));
        EXPECT_TRUE(fs::exists(Folder() / "save" / "deeper" / "y.png"));
        EXPECT_FALSE(fs::exists(Folder() / "elsewhere" / "x.png"));
    }
    {
        // Yes keeps the user's folder; No and a cancelled Save As saves nothing.
        DialogScript script;
        script.AnswerMessageBox(IDYES);
        ASSERT_TRUE(scene->SavePicture(At("elsewhere/x.png")));
        EXPECT_TRUE(fs::exists(Folder() / "elsewhere" / "x.png"));
        // The same script takes further answers as the test goes on; these two serve the second
        // save.
        script.AnswerMessageBox(IDNO);
        script.CancelFileDialog();
        EXPECT_FALSE(scene->SavePicture(At("elsewhere/z.png")));
        EXPECT_FALSE(fs::exists(Folder() / "elsewhere" / "z.png"));
        // Moving the name into the save folder is just an offer, so a cancelled dialog must leave
        // no file there either.
        EXPECT_FALSE(fs::exists(Folder() / "save" / "z.png"));
    }
}

TEST_F(ExecSaveFixture, JpgAsks6009AndNoOffersTga)
{
    DialogScript script;
    script.AnswerMessageBox(IDNO);
    script.CancelFileDialog();
    // The extension is matched without regard to case, and the question comes although the file
    // lies inside the save folder.
    EXPECT_FALSE(scene->SavePicture(At("save/p.JPG")));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(L"use JPG anyway?"), std::wstring::npos);
    ASSERT_EQ(script.FileDialogs().size(), 1u);
    EXPECT_EQ(script.FileDialogs()[0].defaultExtension, L"*.tga");
    // The dialog counts its types from 1, and 1 is what SaveAsTypeIndex gives for a .tga name.
    EXPECT_EQ(script.FileDialogs()[0].filterIndex, 1);
    // Checked before the second attempt, which does write this file.
    EXPECT_FALSE(fs::exists(Folder() / "save" / "p.JPG"));
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(scene->SavePicture(At("save/p.JPG")));
    EXPECT_TRUE(fs::exists(Folder() / "save" / "p.JPG"));
}

TEST(DefaultIni, ValuesThatBecomeFoldersStayOneFolder)
{
    const fs::path folder = fs::temp_directory_path() / ("retoucher-ini-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The first two values hold separators and parent steps that would lead out of the folder they
    // become part of, so the built-in names must stay. The third is a plain name and must be
    // taken.
    std::ofstream(folder / "default.ini") << "[Default]\nCompany=..\\..\\elsewhere\nRtcAppFull=Sodwick/../Retoucher\n"
                                             "RtcAppPartial=Retoucher X\n";
    App app({});
    // The folder is set after construction, so the settings have to be loaded by hand for this
    // file to be the one read.
    app.programFolder = FromNativePath(folder.string());
    app.LoadIniSettings();
    EXPECT_EQ(app.company, L"Brackenfold");
    EXPECT_EQ(app.RtcAppFull, L"Sodwick Retoucher 2023");
    EXPECT_EQ(app.RtcAppPartial, L"Retoucher X");
    // Shows why the check matters: the full name is one part of this path.
    EXPECT_NE(app.customDataFolder.find(L"\\Sodwick Retoucher 2023\\Custom Data\\"), std::wstring::npos);
    fs::remove_all(folder);
}

TEST_F(EditorFixture, NewPictureIsWhiteAndUntitled)
{
    ASSERT_TRUE(scene->picture);
    EXPECT_EQ(scene->picture->Width(), 500);
    EXPECT_EQ(scene->picture->Height(), 500);
    EXPECT_EQ(scene->picture->GetPixelColor(250, 250), 0xFFFFFFu);
    EXPECT_TRUE(scene->noSelection);
    // Being new is not a change, so closing at once has nothing to save.
    EXPECT_FALSE(scene->modified);
    EXPECT_EQ(scene->path, L"Untitled");
    ASSERT_NE(scene->currentTool, nullptr);
    EXPECT_EQ(scene->currentTool->GetClassId(), SelectRectTool::ClassId);
}

TEST_F(EditorFixture, NewDropsToolOptionsButKeepsStoredPreferences)
{
    const fs::path file = fs::temp_directory_path() / ("retoucher-profile-" + std::to_string(getpid()) + ".ini");
    fs::remove(file);
    ProfileFile profile(file);
    // This setter is given the profile and stores the colour there, while the size on the next
    // line is changed in memory alone. Reset then brings the size back to 16 and reads the colour
    // again.
    settings.SetBackColor(profile, 0x00FF00);
    settings.drawSize = 40;
    settings.Reset(&profile);
    EXPECT_EQ(settings.drawSize, 16);
    EXPECT_EQ(settings.BackColor, 0x00FF00u);
    fs::remove(file);
}

TEST_F(EditorFixture, RedoListGoesWithANewCommand)
{
    // All, None, All: each call changes the selection, so each adds a step.
    for (uint32_t id : {1004u, 1007u, 1004u})
        scene->SelectAllOrNone(id == 1004);
    EXPECT_EQ(app->UndoCount(), 3);
    app->Undo();
    app->Undo();
    // Two of three steps are undone, so the next to redo is the second.
    EXPECT_EQ(app->GetRedoName().value_or(L""), L"Select None");
    scene->InvertSelection();
    EXPECT_FALSE(app->GetRedoName().has_value());
    // The two undone steps are dropped and the inversion is added after the first: 1 + 1.
    EXPECT_EQ(app->UndoCount(), 2);
    app->Redo(); // nothing to redo
    // The index counts from 0 and names the last step done, so 1 is the end of a list of two.
    EXPECT_EQ(app->UndoIndex(), 1);
    // Select All on a fully selected picture adds no step.
    scene->SelectAllOrNone(true);
    // The inversion had left nothing selected, so the call before this one did add a step; the
    // next one finds nothing to change.
    const int steps = app->UndoCount();
    scene->SelectAllOrNone(true);
    EXPECT_EQ(app->UndoCount(), steps);
}

TEST_F(EditorFixture, CropIsNamedAndUndone)
{
    // In a mask 0 is unselected and white is selected.
    scene->SetMask(Filled(500, 500, 0));
    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 60; ++x)
            scene->mask->Row(y)[x] = 0xFFFFFF;
    // The mask's pixels were written directly, so the scene must be told to work out its selection
    // state again before a command uses it.
    scene->UpdateSelection();
    scene->CropToSelection();
    // Columns 20 to 59 and rows 10 to 29 give 40 x 20.
    EXPECT_EQ(scene->picture->Width(), 40);
    EXPECT_EQ(scene->picture->Height(), 20);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Crop to Selection");
    app->Undo();
    EXPECT_EQ(scene->picture->Width(), 500);
    // Undo brings back the selection along with the picture's size.
    EXPECT_FALSE(scene->noSelection);
}

TEST_F(EditorFixture, RotationUndoneKeepsSizeAndEmptyMask)
{
    // Unequal sides, so that a turn, or an undo that forgets to turn back, shows in the width.
    scene->SetPicture(Filled(300, 200, 0x123456));
    scene->SetMask(Filled(300, 200, 0));
    scene->Rotate(true);
    EXPECT_EQ(scene->picture->Width(), 200);
    EXPECT_EQ(scene->mask->Width(), 200);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Rotate +90°");
    app->Undo();
    EXPECT_EQ(scene->picture->Width(), 300);
    EXPECT_EQ(scene->picture->Height(), 200);
    EXPECT_EQ(scene->mask->Width(), 300);
    EXPECT_EQ(scene->mask->Height(), 200);
    // A mask with nothing selected has to come back at the old size too, still empty; picture and
    // mask must agree in size.
    EXPECT_TRUE(scene->noSelection);
}

TEST_F(EditorFixture, UndoDropsTheOldestStepsPastItsBudget)
{
    // Each rotation of a 4096 x 2048 picture keeps two copies of 32 MB.
    scene->SetPicture(Filled(4096, 2048, 0));
    scene->SetMask(Filled(4096, 2048, 0));
    for (int i = 0; i < 11; ++i)
        scene->Rotate(true);
    // 4096 * 2048 * 4 bytes is 32 MB, and the copies of picture and mask make 64 MB a step, so the
    // budget divided by that is the number of steps kept.
    EXPECT_EQ(app->UndoCount(), int(App::kUndoBudget / (int64_t(64) << 20)));
    EXPECT_EQ(app->UndoIndex(), app->UndoCount() - 1);
    app->Undo();
    // Eleven quarter turns leave the picture 2048 wide; one undo leaves ten, an even number, so it
    // lies wide again.
    EXPECT_EQ(scene->picture->Width(), 4096);
}

TEST(ViewGeometry, FitZoomAndWheel)
{
    ViewGeometry g;
    g.pictureWidth = 500;
    g.pictureHeight = 500;
    g.client = {0, 0, 800, 600};
    g.ComputeFitScale();
    // The height decides: (600 - 8) / 500 = 1.184, against (800 - 8) / 500 = 1.584 for the width.
    EXPECT_NEAR(g.fitScale, 1.184f, 1e-5f);
    g.zoom = 0.05f;
    g.ClampZoom();
    // 0.1 is the smallest zoom.
    EXPECT_FLOAT_EQ(g.zoom, 0.1f);
    // A view below 8 pixels keeps the scale it had.
    g.client = {0, 0, 5, 600};
    g.ComputeFitScale();
    EXPECT_NEAR(g.fitScale, 1.184f, 1e-5f);
    // Centre of the picture at the centre of the window, and back.
    g.client = {0, 0, 800, 600};
    g.zoom = 1;
    // Zoom 1 means the fitted size, so a picture pixel covers 1.184 window pixels here; the centre
    // maps to the centre at any scale while there is no pan.
    const Point centre = g.ImageToScreen(250, 250);
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
    const Point back = g.ScreenToImage(400, 300);
    EXPECT_EQ(back.x, 250);
    EXPECT_EQ(back.y, 250);
    // A picture that fits has no pan.
    g.panX = 50;
    // At zoom 1 the picture is 592 pixels wide in a window of 800, so the limit is 0 and the pan
    // of 50 is pulled back to it.
    g.ClampPan();
    EXPECT_EQ(g.panLimitX, 0.0f);
    EXPECT_EQ(g.panX, 0.0f);
}

TEST_F(EditorFixture, WheelNotchAwayZoomsOut)
{
    auto* view = static_cast<View*>(app->CreateControl(View::ClassId));
    ASSERT_NE(view, nullptr);
    view->SetZoom(1.0f);
    scene->currentTool->OnMouseWheel(1);
    EXPECT_NEAR(view->Zoom(), 0.88f, 1e-5f);
    // The same notch now goes the other way and exactly makes up for the first, from 0.88 back to
    // 1.
    settings.ReverseZoom = true;
    scene->currentTool->OnMouseWheel(1);
    EXPECT_NEAR(view->Zoom(), 1.0f, 1e-5f);
    settings.ReverseZoom = false;
    // Held "-" enlarges by 1.1 a tick, in every tool but the pan and zoom tools.
    Tool* draw = scene->SetTool(DrawTool::ClassId);
    // The key press starts the zooming and the timer tick carries it out, so the test calls the
    // tick itself.
    draw->OnKeyDown(VK_OEM_MINUS);
    draw->OnTimer();
    EXPECT_NEAR(view->Zoom(), 1.1f, 1e-5f);
    draw->OnKeyUp(VK_OEM_MINUS);
    // The zoom tool: 100 pixels down from 1 gives 2.
    view->SetZoom(1.0f);
    Tool* zoom = scene->SetTool(ZoomTool::ClassId);
    zoom->OnLButtonDown({50, 50});
    zoom->OnMouseMove({50, 150});
    zoom->OnLButtonUp({50, 150});
    EXPECT_NEAR(view->Zoom(), 2.0f, 1e-5f);
    // The zoom tool leaves the held key alone, so the 2 from the drag must stay.
    zoom->OnKeyDown(VK_OEM_MINUS);
    zoom->OnTimer();
    EXPECT_NEAR(view->Zoom(), 2.0f, 1e-5f);
}

TEST_F(EditorFixture, FillReplacesTheConnectedColour)
{
    // One black pixel in the white picture: at tolerance 0 the fill has to go round it.
    scene->picture->Row(10)[10] = 0x000000;
    Tool* fill = scene->SetTool(FillTool::ClassId);
    settings.fillColor = 0x00FF00;
    settings.fillTolerance = 0;
    fill->OnLButtonDown({100, 100});
    // Far from the click but joined to it by white, so it is filled as well.
    EXPECT_EQ(scene->picture->GetPixelColor(400, 400), 0x00FF00u);
    EXPECT_EQ(scene->picture->GetPixelColor(10, 10), 0x000000u);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Fill");
}

TEST(BrushStamp, SoftRoundWeights)
{
    const auto stamp = BuildBrushStamp(16, 50, 0x0000FF, 100, 8);
    ASSERT_TRUE(stamp);
    // The size plus the margin given last: 16 + 8. The centre lies between pixels at 11.5.
    EXPECT_EQ(stamp->Width(), 24);
    EXPECT_EQ(stamp->Row(11)[11] >> 24, 255u);
    // Worked out: the pixel is 5.52 from the centre, 5.62 with the 0.1 bias. At softness 50 the
    // weight is full up to radius 4 and falls to 0 at 8, so (8 - 5.62) / 4 * 255 gives 151.
    EXPECT_EQ(stamp->Row(11)[17] >> 24, 151u);
    EXPECT_EQ(stamp->Row(0)[0] >> 24, 0u);
    EXPECT_EQ(stamp->Row(11)[11] & 0xFFFFFF, 0xFF0000u); // red, in pixel order
    // Size 1: one pixel of full weight.
    const auto dot = BuildBrushStamp(1, 0, 0x0000FF, 100, 8);
    // 1 + 8 pixels, an odd side, so the centre falls on pixel 4 itself.
    EXPECT_EQ(dot->Width(), 9);
    EXPECT_EQ(dot->Row(4)[4] >> 24, 255u);
    EXPECT_EQ(dot->Row(4)[3] >> 24, 0u);
}

TEST(BrushStamp, SoftnessSetsTheHardRadius)
{
    // Size 20: side 28, centre 13.5, outer radius 10; the distance carries a 0.1 bias.
    struct Case
    {
        int softness, column, row;
        uint32_t weight;
    };
    // At softness 100 the fall starts at the centre: 4.53 + 0.1 from it leaves 5.37 of 10, and
    // 5.37 / 10 * 255 gives 136. At softness 0 the weight is all or nothing: (20, 20) is at 9.29
    // and full, while (21, 20) is at 9.92, which the bias takes to 10.02, just outside.
    for (const Case& c : {Case{100, 13, 13, 234}, Case{100, 13, 18, 136}, Case{100, 13, 23, 9}, Case{100, 13, 24, 0},
                          Case{0, 13, 23, 255}, Case{0, 20, 20, 255}, Case{0, 21, 20, 0}, Case{0, 13, 24, 0}}) {
        const auto stamp = BuildBrushStamp(20, c.softness, 0x0000FF, 100, 8);
        ASSERT_TRUE(stamp);
        ASSERT_EQ(stamp->Width(), 28);
        EXPECT_EQ(stamp->Row(c.row)[c.column] >> 24, c.weight)
            << "softness " << c.softness << " at (" << c.column << ", " << c.row << ")";
    }
}

TEST_F(EditorFixture, DrawOverTransparentPixelsFollowsPreserveTransparency)
{
    for (int preserve : {0, 1}) {
        // 0xFF00FF is the colour that stands for transparent. The fill also removes the dot of the
        // pass before.
        scene->picture->Fill(0xFF00FF);
        settings.drawPreserveTransparency = preserve;
        Tool* tool = scene->SetTool(DrawTool::ClassId);
        tool->OnLButtonDown({100, 100});
        tool->OnLButtonUp({100, 100});
        // Preserved, the transparent pixel stays as it is; otherwise the stroke paints it in the
        // default red.
        EXPECT_EQ(scene->picture->GetPixelColor(100, 100), preserve ? 0xFF00FFu : 0x0000FFu) << "preserve " << preserve;
    }
}

TEST_F(EditorFixture, EraseStaysInTheSelectionAndOutsideThePictureRecordsNothing)
{
    // The selection is columns 100 to 119, and the stroke below runs from 90 to 130, so it enters
    // and leaves through both sides.
    scene->SetMask(Filled(500, 500, 0));
    for (int y = 90; y < 130; ++y)
        for (int x = 100; x < 120; ++x)
            scene->mask->Row(y)[x] = 0xFFFFFF;
    scene->UpdateSelection();
    Tool* tool = scene->SetTool(EraseTool::ClassId);
    tool->OnLButtonDown({90, 110});
    tool->OnMouseMove({130, 110});
    tool->OnLButtonUp({130, 110});
    // Erasing writes the transparent colour. The two checks after it lie on the stroke's path but
    // outside the selection.
    EXPECT_EQ(scene->picture->GetPixelColor(110, 110), 0xFF00FFu);
    EXPECT_EQ(scene->picture->GetPixelColor(95, 110), 0xFFFFFFu);
    EXPECT_EQ(scene->picture->GetPixelColor(125, 110), 0xFFFFFFu);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Eraser");
    const int steps = app->UndoCount();
    // A whole stroke beyond the picture's edge changes no pixel, so it must not leave an undo step
    // that does nothing.
    tool->OnLButtonDown({-100, -100});
    tool->OnMouseMove({-60, -100});
    tool->OnLButtonUp({-60, -100});
    EXPECT_EQ(app->UndoCount(), steps);
}

TEST_F(EditorFixture, DrawStrokeIsOneStepUndoneExactly)
{
    // A copy of its own, since the stroke changes the scene's picture.
    const auto before = scene->picture->Clone();
    Tool* tool = scene->SetTool(DrawTool::ClassId);
    ASSERT_NE(tool, nullptr);
    // No view: points are picture pixels.
    tool->OnLButtonDown({100, 100});
    tool->OnMouseMove({140, 100});
    tool->OnLButtonUp({140, 100});
    // The two mouse points are 40 apart and the brush is 16 wide, so dabs at the ends would reach
    // about 108 and 132. Paint at 120 shows that the gap between them is filled.
    EXPECT_EQ(scene->picture->GetPixelColor(120, 100), 0x0000FFu); // COLORREF red
    EXPECT_EQ(scene->picture->GetPixelColor(120, 140), 0xFFFFFFu);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Draw");
    EXPECT_TRUE(scene->modified);
    app->Undo();
    // Compares whole rows of four-byte pixels, so the fourth byte must be restored too, which a
    // colour check would not show.
    for (int y = 0; y < 500; ++y)
        ASSERT_EQ(std::memcmp(scene->picture->Row(y), before->Row(y), 500 * 4), 0) << "row " << y;
}

TEST_F(EditorFixture, ReplaceClickClearsTheSelectionAsSelectNone)
{
    scene->SelectAllOrNone(true);
    ASSERT_FALSE(scene->noSelection);
    Tool* tool = scene->SetTool(SelectRectTool::ClassId);
    // Press and release at one point, with no move between, count as a click and not as an empty
    // rectangle.
    tool->OnLButtonDown({10, 10});
    tool->OnLButtonUp({10, 10});
    EXPECT_TRUE(scene->noSelection);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select None");
    // Nothing selected: a click records nothing.
    const int steps = app->UndoCount();
    tool->OnLButtonDown({10, 10});
    tool->OnLButtonUp({10, 10});
    EXPECT_EQ(app->UndoCount(), steps);
    // A drag selects the rectangle.
    tool->OnLButtonDown({10, 10});
    tool->OnMouseMove({30, 20});
    tool->OnLButtonUp({30, 20});
    EXPECT_EQ(scene->GetSelectionBounds().left, 10);
    // The right bound is the column after the last one selected: 30 - 10 makes 20 columns.
    EXPECT_EQ(scene->GetSelectionBounds().right, 30);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Select Rectangle");
}

TEST_F(EditorFixture, PasteStartsAtNinetyPercentAndMerges)
{
    // The sides are kept in the same proportion as the pasted picture's, 4 to 3, so both limits
    // give the same size: 90% of 400 x 300 is 360 x 270.
    scene->SetPicture(Filled(400, 300, 0xFFFFFF));
    scene->SetMask(Filled(400, 300, 0));
    auto* tool = static_cast<PasteTool*>(app->CreateControl(PasteTool::ClassId));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->Begin(Filled(800, 600, 0x0000FF)));
    EXPECT_EQ(tool->placement.right - tool->placement.left, 360);
    EXPECT_EQ(tool->placement.bottom - tool->placement.top, 270);
    // Centred: half the picture's width less half the placed width.
    EXPECT_EQ(tool->placement.left, 200 - 180);
    tool->Apply();
    EXPECT_EQ(scene->picture->GetPixelColor(200, 150), 0x0000FFu);
    // The placed picture starts at (20, 15), so this corner keeps its white.
    EXPECT_EQ(scene->picture->GetPixelColor(2, 2), 0xFFFFFFu);
    EXPECT_EQ(app->GetUndoName().value_or(L""), L"Paste");
    // The application made the tool, so it is also the one to delete it.
    app->DeleteControl(tool);
    // A clipboard picture of gigabytes is refused.
    EXPECT_TRUE(PasteTool::FitsPaste(8192, 8192));
    // 8192 x 8192 is 256 MB at four bytes a pixel and still fits; one column more does not.
    EXPECT_FALSE(PasteTool::FitsPaste(8193, 8192));
    // 65536 * 65536 is 2 to the power 32, which would wrap to 0 in 32 bits and look small.
    EXPECT_FALSE(PasteTool::FitsPaste(65536, 65536));
}

TEST(ResultFile, ByteOrderMarkAndUtf16Units)
{
    const fs::path file = fs::temp_directory_path() / ("retoucher-result-" + std::to_string(getpid()) + ".tmp");
    fs::remove(file);
    const std::wstring saved = L"\\home\\ann\\Bäume\\b.bmp";
    ASSERT_TRUE(WriteResultFile(FromNativePath(file.string()), saved));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Two bytes of mark and two for each character, with no closing zero and no line end.
    ASSERT_EQ(bytes.size(), 2 + saved.size() * 2);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    EXPECT_EQ(uint8_t(bytes[2]), '\\');
    EXPECT_EQ(uint8_t(bytes[3]), 0);
    // The letter is character 11 of the path, after the two bytes of the mark; its code is 0xE4,
    // and the low byte comes first.
    EXPECT_EQ(uint8_t(bytes[2 + 11 * 2]), 0xE4); // ä
    fs::remove(file);
    // A folder that does not exist: a failure, and nothing made.
    EXPECT_FALSE(WriteResultFile(L"\\nonexistent-folder-xyz\\r.tmp", saved));
}

TEST(WindowPlacement, StoredRectangleKeptOnScreen)
{
    // Has the layout of a WINDOWPLACEMENT: three 4-byte numbers and two points take 28 bytes, then
    // comes the normal rectangle, 44 in all.
    auto record = [](int l, int t, int r, int b) {
        std::vector<uint8_t> bytes(44, 0);
        const int32_t v[4] = {l, t, r, b};
        std::memcpy(bytes.data() + 28, v, 16);
        return bytes;
    };
    const Rect screen{0, 0, 1280, 1024};
    const auto a = AppWin::PlacementRect(record(-50, 10, 100, 400), screen);
    ASSERT_TRUE(a);
    // The left edge is pulled in from -50 to the screen's own.
    EXPECT_EQ(a->left, 0);
    EXPECT_EQ(a->Width(), 200); // 150 raised
    const auto b = AppWin::PlacementRect(record(5000, 5000, 5600, 5400), screen);
    // The corner is pulled back until 200 pixels of the window show each way: 1280 - 200 and 1024
    // - 200.
    EXPECT_EQ(b->left, 1080);
    EXPECT_EQ(b->top, 824);
    // Four bytes short of a full record, so there is no rectangle to give.
    EXPECT_FALSE(AppWin::PlacementRect(std::vector<uint8_t>(40, 0), screen));
}

TEST(PictureDialogs, FiltersAndTypes)
{
    // The filter's words come from the program's string table, which has to be loaded first.
    ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
    EXPECT_EQ(OpenPictureFilter(),
              L"Picture files (*.bmp;*.tga;*.jpg;*.png)|*.bmp; *.tga; *.jpg; *.png|All files (*.*)|*.*||");
    // Counted from 1, with the case of the extension ignored. The spelling ".jpeg" is not taken
    // for ".jpg" and gets 5 instead of 3.
    EXPECT_EQ(SaveAsTypeIndex(L"\\pics\\tree.JPG"), 3);
    EXPECT_EQ(SaveAsTypeIndex(L"\\pics\\tree.tga"), 1);
    EXPECT_EQ(SaveAsTypeIndex(L"\\pics\\tree.jpeg"), 5);
    // The table is shared by the whole process, so the other program's strings are put back for
    // the tests that follow.
    StringTable::LoadProgram("designer");
}

} // namespace
} // namespace retoucher
