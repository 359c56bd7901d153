// The main frame's commands headless: file names, Save, Save As and Archive, New and Mirror
// questions, pause, layers, help, the welcome loop and the design statistics.
#include "app/FrameCommands.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/DesignStats.h"
#include "app/Help.h"
#include "app/ProgramIdentity.h"
#include "app/tests/ProgramHostScope.h"
#include "catalog/ResMgr.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/tests/CommandFixture.h"
#include "platform/image/ImageFile.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/tests/FakeShapeHost.h"
#include "shape/SnapSettings.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FrameCommandsTest : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        StringTable::LoadProgram("designer");
        m_program = std::make_unique<ProgramHostScope>();
        m_settings = std::make_unique<Settings>();
        m_folder = Home().Path() / "designs";
        fs::create_directories(m_folder);
        m_previousFolder = fs::current_path();
        fs::current_path(Home().Path());
        m_frame = std::make_unique<AppWin>();
    }
    void TearDown() override
    {
        m_frame.reset();
        m_settings.reset();
        m_program.reset();
        // The home goes with the fixture: the tests after this one, in the same process when the
        // binary runs on its own, need a working folder that still exists.
        fs::current_path(m_previousFolder);
        CommandFixture::TearDown();
    }
    void Command(int id) { m_frame->SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(id), 0), 0); }
    std::wstring Stored(const fs::path& path) const { return FromNativePath(path.string()); }
    // A design of three plants saved under the name, open and unmodified.
    void OpenGarden(const char* name)
    {
        for (int i = 0; i < 3; ++i)
            Add(ClassIds::CadShape);
        ASSERT_TRUE(m_scene->Save(Stored(m_folder / name), false, false, false, true));
        ASSERT_FALSE(m_scene->modified);
    }
    // Every file below the home whose name is "Untitled" in any case.
    int UntitledFiles() const
    {
        int found = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(Home().Path(), ec))
            found += EqualNoCase(Utf8ToWide(entry.path().filename().string()), L"Untitled") ? 1 : 0;
        return found;
    }

    std::unique_ptr<ProgramHostScope> m_program;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<AppWin> m_frame;
    fs::path m_folder;
    fs::path m_previousFolder;
};

// The fixture once, alone: its start and end as a test runs them.
class FrameCommandsOnce : public FrameCommandsTest
{
public:
    void Run()
    {
        SetUp();
        TearDown();
    }
    void TestBody() override {}
};

// Run outside ctest, the binary's tests share one process: the next one still has a working
// folder after the frame's temporary home is gone.
TEST(FrameCommandsFixture, LeavesTheWorkingFolderItFound)
{
    const fs::path before = fs::current_path();
    {
        FrameCommandsOnce once;
        once.Run();
    }
    std::error_code ec;
    EXPECT_EQ(fs::current_path(ec), before) << ec.message();
}

TEST(FrameFileNames, UntitledAndArchiveNames)
{
    StringTable::LoadProgram("designer");
    const struct
    {
        const wchar_t* path;
        bool untitled;
        const wchar_t* archive;
    } cases[] = {
        {L"\\home\\ann\\Garden.swd", false, L"\\home\\ann\\Garden_archive.swd"},
        {L"\\home\\ann\\Garden_ARCHIVE.swd", false, L"\\home\\ann\\Garden_ARCHIVE.swd"},
        {L"\\home\\ann\\my_archived_yard.swd", false, L"\\home\\ann\\my_archived_yard.swd"},
        {L"\\home\\ann.d\\Garden", false, L"\\home\\ann.d\\Garden_archive"},
        {L"", true, L""},
        {L"Untitled", true, L""},
        {L"UNTITLED", true, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameCommands::IsUntitled(c.path), c.untitled) << WideToUtf8(c.path);
        EXPECT_EQ(FrameCommands::ArchiveName(c.path), c.archive) << WideToUtf8(c.path);
    }
}

TEST_F(FrameCommandsTest, SavingAnUntitledDesignAsksForAName)
{
    for (const wchar_t* name : {L"Untitled", L"untitled", L""}) {
        m_scene->path = name;
        Add(ClassIds::CadShape);
        m_scene->SetModifiedNow();
        DialogScript script;
        script.CancelFileDialog();
        Command(57603);
        ASSERT_EQ(script.FileDialogs().size(), 1u) << WideToUtf8(name);
        EXPECT_TRUE(script.FileDialogs()[0].save);
        EXPECT_EQ(script.FileDialogs()[0].fileName, L"");
        EXPECT_EQ(UntitledFiles(), 0);
        EXPECT_TRUE(m_scene->modified);
    }
    // Chosen: the design takes the name.
    DialogScript script;
    const fs::path chosen = m_folder / "Yard.swd";
    script.AnswerFileDialog(Utf8ToWide(chosen.string()));
    Command(57603);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(m_scene->path, Stored(chosen));
    EXPECT_FALSE(m_scene->modified);
    EXPECT_EQ(UntitledFiles(), 0);
}

TEST_F(FrameCommandsTest, SaveWritesTheDesignsOwnFile)
{
    OpenGarden("Garden.swd");
    Add(ClassIds::CadShape);
    m_scene->SetModifiedNow();
    const auto before = fs::file_size(m_folder / "Garden.swd");
    DialogScript script;
    Command(57603);
    EXPECT_TRUE(script.FileDialogs().empty());
    EXPECT_FALSE(m_scene->modified);
    EXPECT_NE(fs::file_size(m_folder / "Garden.swd"), before);
}

TEST_F(FrameCommandsTest, SaveAsOpensInTheDesignsFolderAndCancelRestoresTheRemembered)
{
    OpenGarden("Garden.swd");
    AppProfile::WriteString("Settings", "LastDir_Scene", L"\\somewhere\\else\\");
    {
        DialogScript script;
        script.CancelFileDialog();
        Command(57604);
        ASSERT_EQ(script.FileDialogs().size(), 1u);
        EXPECT_EQ(script.FileDialogs()[0].fileName, L"Garden.swd");
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(fs::path(script.FileDialogs()[0].initialFolder), m_folder, ec))
            << WideToUtf8(script.FileDialogs()[0].initialFolder);
    }
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Scene"), L"\\somewhere\\else\\");
    // An empty remembered folder comes back empty as well.
    AppProfile::WriteString("Settings", "LastDir_Scene", L"");
    {
        DialogScript script;
        script.CancelFileDialog();
        Command(57604);
    }
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Scene"), L"");
    // Confirmed: the design moves to the new name.
    DialogScript script;
    script.AnswerFileDialog(Utf8ToWide((m_folder / "Other.swd").string()));
    Command(57604);
    EXPECT_EQ(m_scene->path, Stored(m_folder / "Other.swd"));
    EXPECT_TRUE(fs::exists(m_folder / "Other.swd"));
}

TEST_F(FrameCommandsTest, ArchiveIsACopyUnderTheProposedName)
{
    OpenGarden("Garden.swd");
    Add(ClassIds::CadShape);
    m_scene->SetModifiedNow();
    DialogScript script;
    script.AnswerFileDialog(Utf8ToWide((m_folder / "Garden_archive.swd").string()));
    Command(950);
    ASSERT_EQ(script.FileDialogs().size(), 1u);
    EXPECT_EQ(script.FileDialogs()[0].fileName, L"Garden_archive.swd");
    EXPECT_TRUE(fs::exists(m_folder / "Garden_archive.swd"));
    EXPECT_EQ(m_scene->path, Stored(m_folder / "Garden.swd"));
    EXPECT_TRUE(m_scene->modified);

    // An untitled design proposes nothing.
    m_scene->path = L"Untitled";
    DialogScript untitled;
    untitled.CancelFileDialog();
    Command(950);
    ASSERT_EQ(untitled.FileDialogs().size(), 1u);
    EXPECT_EQ(untitled.FileDialogs()[0].fileName, L"");
}

TEST_F(FrameCommandsTest, NewAndMirrorAskFirst)
{
    OpenGarden("Garden.swd");
    Command(1004); // nothing selected: nothing deleted
    Object* extra = Add(ClassIds::CadShape);
    m_scene->SetModifiedNow();
    const size_t objects = m_scene->Objects().size();
    {
        DialogScript script;
        script.AnswerMessageBox(IDCANCEL);
        Command(57600);
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(6205));
    }
    EXPECT_EQ(m_scene->Objects().size(), objects);
    EXPECT_EQ(m_scene->path, Stored(m_folder / "Garden.swd"));

    // Mirror of a saved design asks too; Cancel changes nothing.
    ASSERT_TRUE(m_scene->Save(m_scene->path, false, false, false, true));
    const std::vector<Vec3> before = Points(extra);
    {
        DialogScript script;
        script.AnswerMessageBox(IDCANCEL);
        Command(1073);
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(7150));
    }
    EXPECT_EQ(Points(extra).size(), before.size());
    EXPECT_FALSE(m_scene->modified);
}

// The pause command against a walkthrough that records what the design's sounds are told.
struct PauseProgram : FakeUiHost
{
    bool WalkthroughRunning() override { return walkthrough; }
    void MuteDesignSounds(bool mute) override { mutes.push_back(mute); }
    bool walkthrough = false;
    std::vector<bool> mutes;
};

TEST_F(FrameCommandsTest, PauseCountsAndMutesOnlyAtTheEdges)
{
    PauseProgram program;
    ScopedHost<UiHost> guard(program);
    int& count = program.PauseCount();

    program.walkthrough = false;
    Command(10435);
    EXPECT_EQ(count, 1);
    Command(10435);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(program.mutes.empty());

    program.walkthrough = true;
    Command(10435);
    Command(10435);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(program.mutes, (std::vector<bool>{true, false}));

    program.mutes.clear();
    count = 2;
    Command(10435);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(program.mutes.empty());
}

TEST_F(FrameCommandsTest, LayerCommands)
{
    m_scene->layers.AddLayer(L"Plants");
    m_scene->layers.current = 1;
    Object* onFirst = Add(ClassIds::CadShape, 0);

    // Hiding twice: visible again, two steps.
    Command(3403);
    EXPECT_TRUE(m_scene->layers.layers[1].hidden);
    Command(3403);
    EXPECT_FALSE(m_scene->layers.layers[1].hidden);
    EXPECT_EQ(App::CommandCount(), 2);
    Command(3404);
    EXPECT_TRUE(m_scene->layers.layers[1].locked);
    App::UndoCommand();
    EXPECT_FALSE(m_scene->layers.layers[1].locked);
    App::ClearCommands();

    // Nothing to move: no step.
    Command(7055);
    EXPECT_EQ(App::CommandCount(), 0);
    m_scene->SetSelection({onFirst});
    Command(7055);
    EXPECT_EQ(onFirst->Layer, 1);
    EXPECT_EQ(App::CommandCount(), 1);
    Command(7055);
    EXPECT_EQ(App::CommandCount(), 1);

    // "Move to Layer" items: an id past the list names nothing.
    m_frame->MoveToLayerList() = {0, 1};
    Command(12000);
    EXPECT_EQ(onFirst->Layer, 0);
    for (int id : {12002, 12999}) {
        Command(id);
        EXPECT_EQ(onFirst->Layer, 0);
    }
    EXPECT_EQ(App::CommandCount(), 2);

    // Disabling the other layers is a setting, not a step.
    const bool disabled = Settings::Current()->DisableInactiveLayers;
    Command(8323);
    EXPECT_NE(Settings::Current()->DisableInactiveLayers, disabled);
    EXPECT_EQ(App::CommandCount(), 2);
}

TEST_F(FrameCommandsTest, SelectAllAnimationsAndTheGreyRule)
{
    Object* animation = Add(ClassIds::AnimObj);
    Add(ClassIds::CadShape);
    Command(7600);
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    EXPECT_EQ(selected, std::vector<Object*>{animation});

    // Commands whose dialog, tool or subsystem is missing are greyed; built ones are not.
    for (int id :
         {57603, 57604, 950,   57600, 57601, 1014, 1073, 10435, 3403, 3404, 3405, 7055, 8323, 12000,
          1017,  57666, 1019,  1018,  1020,  1021, 1023, 10595, 1028, 4082, 7153, 1083, 1085, 1010,
          1011,  10266, 10274, 57664, 1022,  1029, 3402, 1036,  1062, 1074, 1081, 1040, 1037, 1038, 5103, 1056,
          57605, 903,   1804,  1243, 1043, 1045, 1046, 1047, 1048, 1044, 1051, 1900})
        EXPECT_TRUE(m_frame->CanHandleCommand(id)) << id;
    // Select Plants, the plant creation wizard and the zone maps.
    for (int id : {1065, 1066, 1901})
        EXPECT_TRUE(m_frame->CanHandleCommand(id)) << id;
    // The CAD import wizard, which builds its own pages.
    EXPECT_TRUE(m_frame->CanHandleCommand(9620));
    EXPECT_FALSE(m_frame->CanHandleCommand(1024));
}

// Snap and Grid Settings (G) reaches its dialog: OK stores its values and marks
// the design.
TEST_F(FrameCommandsTest, SnapSettingsCommandRunsItsDialog)
{
    // The dialog's window: snapping switched off, confirmed.
    struct SnapOff : FakeShapeHost
    {
        int RunSnapSettingsWindow(SnapSettings& d) override
        {
            ++shown;
            d.enableSnaps = false;
            return IDOK;
        }
        int shown = 0;
    } window;
    ScopedHost<ShapeHost> guard(window);
    int& shown = window.shown;
    Settings::Current()->SnapEnabled = true;
    m_scene->modified = false;
    Command(1037);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Settings::Current()->SnapEnabled);
    EXPECT_TRUE(m_scene->modified);
}

// ---- help

std::vector<std::pair<std::string, bool>> g_opened;
bool g_openSucceeds = true;

bool RecordOpen(const std::string& target, bool webAddress)
{
    g_opened.emplace_back(target, webAddress);
    return g_openSucceeds;
}

class HelpTest : public FrameCommandsTest
{
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        g_opened.clear();
        g_openSucceeds = true;
        SetDesktopOpener(&RecordOpen);
        m_program = Home().Path() / "program";
        m_help = m_program / "help" / "sodwick";
        fs::create_directories(m_help);
        for (const char* page : {"index.html", "helpindex.html", "search.html", "topic_795.html"})
            std::ofstream(m_help / page) << "<html></html>";
        SetProgramFolder(FromNativePath(m_program.string()));
        FillProgramIdentity();
    }
    void TearDown() override
    {
        SetDesktopOpener(nullptr);
        FrameCommandsTest::TearDown();
    }
    std::string Page(const char* name) const { return (m_help / name).string(); }

    fs::path m_program, m_help;
};

TEST_F(HelpTest, CommandsOpenTheirPages)
{
    const struct
    {
        int command;
        const char* page;
    } cases[] = {{1017, "index.html"}, {57666, "helpindex.html"}, {1019, "search.html"}};
    for (const auto& c : cases) {
        g_opened.clear();
        Command(c.command);
        ASSERT_EQ(g_opened.size(), 1u) << c.command;
        EXPECT_EQ(g_opened[0].first, Page(c.page));
        EXPECT_FALSE(g_opened[0].second);
    }
    // A topic of its own, else the contents.
    g_opened.clear();
    ShowHelpTopic(nullptr, kHelpContext, 795);
    ShowHelpTopic(nullptr, kHelpContext, 796);
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0].first, Page("topic_795.html"));
    EXPECT_EQ(g_opened[1].first, Page("index.html"));
}

TEST_F(HelpTest, ContextHelpAndF1)
{
    // No tool topic and no panel: the general topic, which has no page here: the contents.
    Command(1018);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].first, Page("index.html"));
    // F1 from a menu: the contents; from a window: context help.
    g_opened.clear();
    m_frame->SendMessage(WM_HELP, kHelpFromMenu, 0);
    m_frame->SendMessage(WM_HELP, kHelpFromWindow, 0);
    EXPECT_EQ(g_opened.size(), 2u);

    // Nothing in a walkthrough (F1 and 1018), nor before a design exists.
    g_opened.clear();
    m_scene->walkthroughRunning = true;
    m_frame->SendMessage(WM_HELP, kHelpFromWindow, 0);
    Command(1018);
    m_scene->walkthroughRunning = false;
    App::SetScene(nullptr);
    for (int id : {1017, 57666, 1019, 1018, 1020, 1021, 1023})
        Command(id);
    App::SetScene(m_scene);
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(HelpTest, WithoutHelpPagesTheOnlineHelpOpens)
{
    fs::remove_all(m_program / "help");
    Command(1017);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_TRUE(g_opened[0].second);
    EXPECT_EQ(g_opened[0].first.rfind("https://", 0), 0u);
}

TEST_F(HelpTest, OnlyWebAddressesAndExistingFilesOpen)
{
    const struct
    {
        std::wstring target;
        bool opens;
    } cases[] = {
        {L"https://example.org/help", true},
        {L"HTTP://example.org/", true},
        {Utf8ToWide(Page("index.html")), true},
        {L"file:///etc/passwd", false},
        {L"javascript:alert(1)", false},
        {L"https://example.org/a b", false},
        {L"-help", false},
        {L"relative/index.html", false},
        {Utf8ToWide((m_help / "missing.html").string()), false},
        {L"", false},
    };
    for (const auto& c : cases) {
        g_opened.clear();
        DialogScript script;
        script.AnswerMessageBox(IDOK);
        EXPECT_EQ(OpenDocumentOrAddress(c.target), c.opens) << WideToUtf8(c.target);
        EXPECT_EQ(g_opened.size(), c.opens ? 1u : 0u) << WideToUtf8(c.target);
        // A refused target tells the user, with what was asked for.
        ASSERT_EQ(script.MessageBoxes().size(), c.opens ? 0u : 1u) << WideToUtf8(c.target);
        if (!c.opens) {
            EXPECT_NE(script.MessageBoxes()[0].text.find(L"Could not find a program for viewing"), std::wstring::npos);
            EXPECT_NE(script.MessageBoxes()[0].text.find(c.target), std::wstring::npos);
        }
    }
    // A desktop that cannot show the page: the same message, nothing else started.
    g_openSucceeds = false;
    DialogScript script;
    script.AnswerMessageBox(IDOK);
    EXPECT_FALSE(OpenDocumentOrAddress(Utf8ToWide(Page("index.html"))));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(Utf8ToWide(Page("index.html"))), std::wstring::npos);
}

// ---- welcome loop

std::vector<int> g_choices;
int g_shown = 0;
int NextChoice(AppWin&)
{
    ++g_shown;
    if (g_choices.empty())
        return 99;
    const int choice = g_choices.front();
    g_choices.erase(g_choices.begin());
    return choice;
}
int g_starts = 0;
bool g_startSucceeds = false;
bool FakeStart(const std::string&, const std::vector<std::string>&, const std::string&)
{
    ++g_starts;
    return g_startSucceeds;
}

class WelcomeTest : public HelpTest
{
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        g_shown = 0;
        g_starts = 0;
        AppWin::runWelcomeDialog = &NextChoice;
        App::SetProcessHooks(&FakeStart, nullptr);
        Add(ClassIds::CadShape);
        m_scene->SetModifiedNow();
    }
    void TearDown() override
    {
        AppWin::runWelcomeDialog = nullptr;
        App::SetProcessHooks(nullptr, nullptr);
        TheAppState().closeRequested = false;
        FrameCommandsTest::TearDown();
    }
    void InstallPhotoProgram() { std::ofstream(m_program / "sodwick-zezavplan") << "#!/bin/sh\n"; }
    // The choice asks the question first; Cancel to it shows the welcome dialog again and leaves
    // the design as it was.
    void ExpectCancelledQuestion(int choice, const std::wstring& question)
    {
        const size_t objects = m_scene->Objects().size();
        g_choices = {choice, 99};
        DialogScript script;
        script.AnswerMessageBox(IDCANCEL);
        Command(1024);
        EXPECT_EQ(g_shown, 2);
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, question);
        EXPECT_EQ(m_scene->Objects().size(), objects);
        EXPECT_TRUE(m_scene->modified);
    }
};

TEST_F(WelcomeTest, NewDesignCancelledShowsTheDialogAgain)
{
    ExpectCancelledQuestion(0, LoadStr(6205));
}

// The fourth choice (3) runs the landscape wizard; it starts with the offer to save the design,
// and its Cancel brings the welcome choice back with the design untouched.
TEST_F(WelcomeTest, TheWizardChoiceRunsTheLandscapeWizard)
{
    ExpectCancelledQuestion(3, L"This wizard will erase the current landscape and is not undoable. Do you want to "
                               L"save your changes before continuing?");
}

TEST_F(WelcomeTest, PhotoProgramMissingOrFailing)
{
    // Not installed: the message, then the dialog again.
    g_choices = {5, 99};
    {
        DialogScript script;
        script.AnswerMessageBox(IDOK);
        Command(1024);
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(9677));
    }
    EXPECT_EQ(g_shown, 2);
    EXPECT_EQ(g_starts, 0);

    // Installed but failing to start: 6138 with the path, the design still modified.
    InstallPhotoProgram();
    g_shown = 0;
    g_choices = {5, 99};
    g_startSucceeds = false;
    {
        DialogScript script;
        script.AnswerMessageBox(IDNO); // don't save
        script.AnswerMessageBox(IDOK);
        Command(1024);
        ASSERT_EQ(script.MessageBoxes().size(), 2u);
        EXPECT_NE(script.MessageBoxes()[1].text.find(L"Error opening"), std::wstring::npos);
        EXPECT_NE(script.MessageBoxes()[1].text.find(L"sodwick-zezavplan"), std::wstring::npos);
    }
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(g_shown, 2);
    EXPECT_TRUE(m_scene->modified);
    EXPECT_FALSE(App::CloseRequested());

    // Started: the design is let go and the program closes.
    g_shown = 0;
    g_choices = {5, 99};
    g_startSucceeds = true;
    DialogScript script;
    script.AnswerMessageBox(IDNO);
    Command(1024);
    EXPECT_EQ(g_shown, 1);
    EXPECT_FALSE(m_scene->modified);
    EXPECT_TRUE(App::CloseRequested());
}

// ---- design statistics

Model* ModelOfTriangles(int triangles, float x)
{
    auto* model = new Model(L"model" + std::to_wstring(triangles) + L"_" + std::to_wstring(int(x)));
    model->ResetParts();
    std::vector<MeshVertex> vertices = {{{x, 0, 0}, {0, 1, 0}, 0, 0}, {{x + 10, 0, 0}, {0, 1, 0}, 1, 0},
                                        {{x, 0, 10}, {0, 1, 0}, 0, 1}};
    std::vector<uint32_t> indices(size_t(triangles) * 3);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint32_t(i % 3);
    model->Root()->AddMeshes({CreateModelMesh(Material(), indices, vertices, true)});
    model->MarkChanged();
    return model;
}

TEST(DesignStatisticsText, TotalsAndTextureMemory)
{
    StringTable::LoadProgram("designer");
    EXPECT_EQ(TriangleCountText(1048575), L"1048575");
    EXPECT_EQ(TriangleCountText(1048576), L"1.00 Million");
    EXPECT_EQ(TextureMemory(1024, 1024, 71), 524288u);
    EXPECT_EQ(TextureMemory(1024, 1024, 28), 4194304u);
    const struct
    {
        int format;
        uint64_t bytes; // of a 3 x 1 texture
    } formats[] = {{2, 48}, {5, 48}, {6, 36}, {9, 24}, {22, 24}, {23, 12}, {48, 6}, {85, 6}, {113, 3},
                   {114, 6}, {130, 6}, {132, 6}, {61, 3}, {99, 3}, {70, 2}, {81, 2}, {0, 12}, {200, 12}};
    for (const auto& f : formats)
        EXPECT_EQ(TextureMemory(3, 1, f.format), f.bytes) << f.format;

    DesignStatistics light;
    light.triangles = 12;
    light.textureBytes = 4194304 + 524288;
    EXPECT_EQ(DesignStatisticsText(light),
              L"Total triangles: 12\nTotal texture usage: 4 MB\nShadow casting lights: 0");
    light.heavyModels = 1;
    EXPECT_EQ(DesignStatisticsText(light).find(L"\n\n" + LoadStr(10597)), DesignStatisticsText(light).size() -
                                                                               LoadStr(10597).size() - 2);
    EXPECT_TRUE(IsFinitePoint({0.0f, -39999990.0f, 39999990.0f}));
    EXPECT_FALSE(IsFinitePoint({39999996.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(IsFinitePoint({0, std::nanf(""), 0}));
}

TEST_F(FrameCommandsTest, StatisticsMarkTheHeavyModelsOnly)
{
    ResMgr models, textures;
    models.Add(ModelOfTriangles(100000, 0));
    Model* heavy = ModelOfTriangles(100001, 1000);
    models.Add(heavy);
    auto* instance = ModelOfTriangles(100001, 2000);
    instance->baseModel = ResourceRef(heavy);
    models.Add(instance);
    auto* texture = new Texture(L"t.png", 0);
    texture->width = texture->height = 1024;
    texture->format = 28;
    textures.Add(texture);

    m_scene->AddDebugLine({0, 0, 0}, {1, 1, 1}, 0xFF0000FF);
    for (int run = 0; run < 2; ++run) {
        const DesignStatistics s = CollectDesignStatistics(*m_scene, models, textures);
        EXPECT_EQ(s.triangles, 300002u);
        EXPECT_EQ(s.textureBytes, 4194304u);
        EXPECT_EQ(s.heavyModels, 1);
        // Three lines of two vertices for the one marked model, from the last run alone.
        EXPECT_EQ(m_scene->DebugLineVertexCount(), 6u);
    }
}

} // namespace

TEST_F(FrameCommandsTest, TheSizingFlagFollowsTheMoveAndALostCapture)
{
    EXPECT_FALSE(m_frame->IsSizing());
    m_frame->SendMessage(AppWin::kEnterSizeMove, 0, 0);
    EXPECT_TRUE(m_frame->IsSizing());
    m_frame->SendMessage(AppWin::kCaptureChanged, 0, reinterpret_cast<intptr_t>(m_frame.get()));
    EXPECT_TRUE(m_frame->IsSizing()); // the frame itself took the capture
    m_frame->SendMessage(AppWin::kExitSizeMove, 0, 0);
    EXPECT_FALSE(m_frame->IsSizing());
    m_frame->SendMessage(AppWin::kEnterSizeMove, 0, 0);
    m_frame->SendMessage(AppWin::kCaptureChanged, 0, 0);
    EXPECT_FALSE(m_frame->IsSizing());
    // A frame whose window was never made lets go of the program's frame pointer all the same.
    ASSERT_EQ(AppWin::Current(), m_frame.get());
    m_frame.reset();
    EXPECT_EQ(AppWin::Current(), nullptr);
}

// The landscape wizard replaces the design and cannot be undone: on a changed design it asks
// first, and Cancel there starts no wizard and reports it not finished.
TEST_F(FrameCommandsTest, TheLandscapeWizardOnAChangedDesignAsksAndCancelStartsNothing)
{
    Add(ClassIds::CadShape);
    m_scene->SetModifiedNow();
    int dialogs = 0;
    SetModalHook([&dialogs](Dialog& d) {
        ++dialogs;
        d.EndDialog(IDCANCEL);
    });
    DialogScript script;
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(m_frame->RunLandscapeWizard());
    SetModalHook({});
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(6211));
    EXPECT_EQ(script.MessageBoxes()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(m_scene->modified);
}

// Without a view there is nothing to print or export: no dialog, no file chooser, no message.
TEST_F(FrameCommandsTest, PrintAndExportWithoutAViewDoNothing)
{
    ASSERT_EQ(View::Current(), nullptr);
    int dialogs = 0;
    SetModalHook([&dialogs](Dialog& d) {
        ++dialogs;
        d.EndDialog(IDCANCEL);
    });
    DialogScript script;
    m_frame->OnPageSetup();
    m_frame->OnPrintPlanView();
    m_frame->OnCommand1044();
    m_frame->OnCommand1050();
    m_frame->OnPrintCurrentView();
    m_frame->OnPrintScreenshot();
    SetModalHook({});
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(script.FileDialogs().empty());
    EXPECT_TRUE(script.MessageBoxes().empty());
}

// Print Screenshot asks for the picture first: cancelled there, no printer is asked for; a
// picture chosen goes to the print dialog once, and its Cancel prints nothing.
TEST_F(FrameCommandsTest, PrintScreenshotCancelledAtTheFileAsksNoPrinter)
{
    ASSERT_TRUE(StartWindowSystem());
    View view;
    {
        DialogScript script;
        script.CancelFileDialog();
        m_frame->OnPrintScreenshot();
        EXPECT_EQ(script.FileDialogs().size(), 1u);
        EXPECT_TRUE(script.PrintDialogs().empty());
    }
    {
        DialogScript script;
        script.AnswerFileDialog(FromNativePath((Home().Path() / "view.png").string()));
        script.AnswerPrintDialog(false);
        m_frame->OnPrintScreenshot();
        EXPECT_EQ(script.PrintDialogs().size(), 1u);
        EXPECT_EQ(script.Unanswered(), 0);
    }
    StopWindowSystem();
}

// The print job carries the picture's name in string 10265's form, which is what the printer's
// queue shows.
TEST_F(FrameCommandsTest, PrintScreenshotNamesTheJobAfterThePicture)
{
    ASSERT_TRUE(StartWindowSystem());
    View view;
    const fs::path picture = Home().Path() / "view.png";
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    ASSERT_TRUE(image::SaveImageFile(picture, white.data(), 8, 8));
    const fs::path pdf = Home().Path() / "job.pdf";
    {
        DialogScript script;
        script.AnswerFileDialog(Stored(picture));
        script.AnswerPrintDialogToFile(pdf.string());
        m_frame->OnPrintScreenshot();
        EXPECT_EQ(script.PrintDialogs().size(), 1u);
    }
    StopWindowSystem();
    std::ifstream in(pdf, std::ios::binary);
    ASSERT_TRUE(in) << "the job was printed";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The PDF keeps the job's name as its title, in UTF-16 big-endian.
    std::string title;
    for (char c : std::string("Printing view.png..."))
        title += std::string{'\0', c};
    EXPECT_NE(bytes.find(title), std::string::npos);
}
