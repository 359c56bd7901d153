// The satellite picture wizard: the proposed copy and its folder, and Finish, which copies the
// picture byte for byte and makes it the picture of new overlays.
#include "import/SatelliteWizard.h"
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/Overlay.h"
#include "import/WizardPageLines.h"
#include "import/tests/KeptCommands.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "tools/CreateTool.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads in binary and to the end, so the result can be compared with the exact bytes the test
// wrote. An unreadable file gives an empty string.
std::string SatelliteBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the designer's string table on top of the design fixture, after the base SetUp has run.
class SatelliteWizardTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
    }
};

} // namespace

TEST_F(SatelliteWizardTest, APngIsProposedAsATgaInTheOverlayFolderAndOtherPicturesKeepTheirExtension)
{
    DataFolders folders;
    const std::wstring folder = SatWizPage4::CustomFolder();
    EXPECT_EQ(folder, CustomDataFolder() + L"overlay\\Custom\\");
    SatWizPage3 picture;
    // There is no file at this path, so the proposal can rest only on the name: .png turns into
    // .tga.
    picture.picture = L"/home/ann/Desktop/lot.png";
    SatWizPage4 target(&picture);
    target.OnSetActive();
    EXPECT_EQ(target.target, folder + L"lot.tga");
    EXPECT_EQ(target.ShownName(), L"lot");
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(folder)));
    // Only PNG is renamed; another extension passes through with its capitals, so Yard.JPG stays
    // Yard.JPG.
    EXPECT_EQ(SatWizPage4::ProposedTarget(L"/home/ann/Desktop/Yard.JPG"), folder + L"Yard.JPG");

    // Back from the last page and shown again: the target stays, even for another picture.
    picture.picture = L"/home/ann/Desktop/other.png";
    // A target that is already set is not proposed anew, which keeps a name the user chose when he
    // steps back and forth.
    target.OnSetActive();
    EXPECT_EQ(target.target, folder + L"lot.tga");
}

TEST_F(SatelliteWizardTest, ATargetOutsideTheFolderIsRefusedAndASubFolderAccepted)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    // Built without a picture page, so showing it proposes nothing and the target stays empty
    // until SetTarget accepts a path.
    SatWizPage4 target;
    target.OnSetActive();
    LogCapture capture;
    // The refusal shows box 6570 and leaves the target as it was, here empty.
    EXPECT_FALSE(target.SetTarget(FromNativePath((folders.Root() / "elsewhere.tga").string())));
    EXPECT_NE(capture.Text().find(L"Message box 6570"), std::wstring::npos);
    EXPECT_TRUE(target.target.empty());
    EXPECT_TRUE(target.SetTarget(SatWizPage4::CustomFolder() + L"Farm\\north.tga"));
    EXPECT_EQ(target.ShownName(), L"north");
}

TEST_F(SatelliteWizardTest, FinishCopiesThePictureUnchangedAndMakesItTheOverlayDefault)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    const std::filesystem::path source = folders.Root() / "lot.png";
    // The text after the PNG signature is no image data, so only a plain copy can give the same
    // bytes again.
    const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "not converted";
    std::ofstream(source, std::ios::binary) << bytes;
    SatWizPage3 picture;
    picture.picture = FromNativePath(source.string());
    SatWizPage4 target(&picture);
    target.OnSetActive();
    EXPECT_FALSE(std::filesystem::exists(NativePath(target.target))) << "nothing is written before Finish";
    SatWizPage5 finish(&picture, &target);
    ASSERT_TRUE(finish.OnWizardFinish());
    // The target ends in .tga but the bytes are still those of the PNG, so whatever loads the copy
    // must go by its content and not by its name.
    EXPECT_EQ(SatelliteBytes(NativePath(target.target)), bytes);
    // Called before the defaults are read, so that the property list is filled when its rows are
    // looked up.
    Overlay::InitDefaultProps();
    const PropList& defaults = Overlay::DefaultProps();
    // The 3D picture row 15 and the plan picture row 24 name the copy.
    EXPECT_EQ(CompareNoCase(ResolvePath(defaults.ValueOf(15)), target.target), 0);
    EXPECT_EQ(CompareNoCase(ResolvePath(defaults.ValueOf(24)), target.target), 0);
}

// Finish makes the overlay tool (92) current so that a click places the picture, unless the
// show/hide filters hide overlays: then the picture is still copied and made the default.
TEST_F(SatelliteWizardTest, FinishStartsTheOverlayToolUnlessOverlaysAreHidden)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    ASSERT_NE(tools, nullptr);
    // The test's own tool manager is made the current one, so that the tool Finish starts is
    // counted on it.
    ToolMgr::SetCurrent(tools);
    const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "aerial";
    const struct
    {
        const char* name;
        bool hidden;
    } cases[] = {{"shown.png", false}, {"hidden.png", true}};
    for (const auto& c : cases) {
        // Each pass begins without filters, so the entry added for the hidden case cannot carry
        // over to another.
        scene->GetObjectList().Filters().clear();
        // A filter entry is one number that joins the class id with the hidden flag.
        if (c.hidden)
            scene->GetObjectList().Filters().push_back(uint32_t(Overlay::kClassId) | CreateTool::kFilterHidden);
        const std::filesystem::path source = folders.Root() / c.name;
        std::ofstream(source, std::ios::binary) << bytes;
        SatWizPage3 picture;
        picture.picture = FromNativePath(source.string());
        SatWizPage4 target(&picture);
        target.OnSetActive();
        SatWizPage5 finish(&picture, &target);
        // The counter runs on through both passes, so each pass compares with its own starting
        // value: one more when overlays are shown, no change when they are hidden.
        const uint64_t callsBefore = tools->SetToolCallCount();
        ASSERT_TRUE(finish.OnWizardFinish()) << c.name;
        EXPECT_EQ(SatelliteBytes(NativePath(target.target)), bytes) << c.name;
        Overlay::InitDefaultProps();
        // Checked in both passes, since hidden overlays stop only the tool and not the copy or the
        // new default.
        EXPECT_EQ(CompareNoCase(ResolvePath(Overlay::DefaultProps().ValueOf(15)), target.target), 0) << c.name;
        if (c.hidden) {
            EXPECT_EQ(tools->SetToolCallCount(), callsBefore) << "no tool while overlays are hidden";
        } else {
            EXPECT_EQ(tools->SetToolCallCount(), callsBefore + 1);
            EXPECT_EQ(tools->LastSetToolCall().first, 92);
        }
    }
    // Undone in this order so that the current tool manager is cleared before the object is
    // destroyed and never points to a dead one.
    scene->GetObjectList().Filters().clear();
    ToolMgr::SetCurrent(nullptr);
    App::DestroyControl(tools);
}

TEST_F(SatelliteWizardTest, AFileThatIsNoPictureIsRefusedAndThePictureStays)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    const std::filesystem::path junk = folders.Root() / "notes.png";
    // The name says PNG but the content is text, so the refusal must come from looking into the
    // file.
    std::ofstream(junk, std::ios::binary) << "plain text";
    SatWizPage3 picture;
    picture.picture = L"/home/ann/lot.png";
    LogCapture capture;
    EXPECT_FALSE(picture.SetPicture(FromNativePath(junk.string())));
    EXPECT_NE(capture.Text().find(L"Message box 6199"), std::wstring::npos);
    // The earlier picture must survive a refused one, so the check has to come before the field is
    // set.
    EXPECT_EQ(picture.picture, L"/home/ann/lot.png");
}

// A click on the picture preview opens the picture dialog, as the button beside it does.
class SatellitePreviewTest : public SatelliteWizardTest
{
protected:
    // The window system is started once for the whole suite. The test below needs it because it
    // creates the page as a window and clicks on a control in it.
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
};

TEST_F(SatellitePreviewTest, AClickOnThePreviewOpensThePictureDialog)
{
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    SatWizPage3 picture;
    picture.picture = L"/home/ann/lot.png";
    ASSERT_TRUE(picture.CreateModeless());
    // The preview's id is the one after the placeholder's.
    Wnd* preview = picture.GetDlgItem(SatWizPage3::kPlaceholderId + 1);
    ASSERT_NE(preview, nullptr);
    DialogScript script;
    // Two cancelled dialogs are queued, one for the click on the preview and one for the button.
    script.CancelFileDialog();
    script.CancelFileDialog();
    ScriptedInput input;
    input.Click(preview, {20, 20});
    // Exactly one dialog per click; the count below then rises to 2, which shows that both ways
    // open it.
    EXPECT_EQ(script.FileDialogs().size(), 1u) << "the preview's click";
    picture.SendMessage(WM_COMMAND, MakeWParam(SatWizPage3::kSelectId, 0), 0);
    EXPECT_EQ(script.FileDialogs().size(), 2u) << "the button";
    EXPECT_EQ(picture.picture, L"/home/ann/lot.png") << "cancelled: the picture stays";
    // Destroys the window while the page object and its host still exist.
    picture.DestroyWindow();
}

TEST_F(SatelliteWizardTest, YesToACancelQuestionEndsTheWizardWithoutAskingAgain)
{
    // The question a page asks when its file dialog is cancelled: Yes ends the wizard then and
    // there, without the wizard's own Cancel asking it once more.
    BoxShowingDesignHost host;
    ScopedHost<DesignHost> guard(host);
    DialogScript script;
    script.AnswerMessageBox(IDYES);
    // A spare answer that should stay unused. If the wizard's own Cancel asked again, it would
    // take this No, and the count of boxes below would be 2.
    script.AnswerMessageBox(IDNO);
    WizardDialog wizard(nullptr, 0);
    SatWizPage3 page;
    page.wizard = &wizard;
    EXPECT_TRUE(AskCancelWizard(page));
    EXPECT_TRUE(wizard.IsEnded());
    // Handles the messages still waiting, so a second question raised by a posted one would appear
    // before the boxes are counted.
    PumpPostedMessages();
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, L"Are you sure you want to cancel the wizard?");
}
