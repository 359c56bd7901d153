// The program's file dialogs, answered by a script: filters, preselected entries, remembered
// folders per kind, the write check on save and cancelling.
#include "document/FileDialogs.h"
#include "document/PathUtils.h"

#include "document/UserProfile.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/tests/FolderModes.h"
#include "document/tests/DataFolders.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Opens each file dialog against scripted answers and checks the request it made, the path it
// returned and what it remembered. A test queues an answer, calls the dialog function, then reads
// the last request from the script. Two path forms meet here: requests and answers use native
// paths, while returned paths and the profile use the program's form with backslashes. Folders are
// created below a test root, so file permissions and missing folders are real ones on disk.
// Settings and the profile carry state from one dialog to the next within a test.
class FileDialogsTest : public ::testing::Test
{
protected:
    FileDialogsTest()
    {
        // The services are installed before the settings object is created, so it starts with them
        // in place.
        App::InstallServices();
        m_settings = std::make_unique<Settings>();
    }
    // Releases the settings while the script, the program scope and the folders still exist; the
    // members themselves are destroyed only after this body has run.
    ~FileDialogsTest() override { m_settings.reset(); }

    // A folder below the test's root, created, in native and in program form.
    fs::path MakeFolder(const std::string& name) const
    {
        const fs::path folder = m_folders.Root() / name;
        // Makes missing parents too, and a folder that is already there is not an error.
        fs::create_directories(folder);
        return folder;
    }
    static std::wstring Program(const fs::path& native) { return FromNativePath(native.string()); }
    static std::wstring Native(const std::wstring& programPath)
    {
        // Requests hold native paths as wide text, so an expected program path is converted before
        // it is compared.
        return Utf8ToWide(NativePath(programPath).string());
    }
    // Needs at least one dialog to have been shown. The reference points into the script's list,
    // so read it before opening the next dialog.
    const FileDialogRequest& LastRequest() const { return m_script.FileDialogs().back(); }

    // Declared first, so the folders are created before the other members and outlive them.
    DataFolders m_folders;
    // The folder table the dialogs start in is the program's.
    ProgramHostScope m_program;
    // Held by pointer so that a test can replace it and so act out a restart of the program.
    std::unique_ptr<Settings> m_settings;
    DialogScript m_script;
};

TEST_F(FileDialogsTest, SaveWithoutFilterOffersTheKindAndAllFiles)
{
    const fs::path folder = MakeFolder("styles");
    m_script.AnswerFileDialog((folder / "mine.sty").wstring());
    // The path passed in suggests a file name only. Its folder is dropped, and the dialog starts
    // in the folder of its kind.
    std::wstring path = L"\\elsewhere\\old name.sty";
    ASSERT_TRUE(ShowSaveFileDialog(L".sty", L"Style Files", kFolderStyles, path));
    EXPECT_EQ(path, Program(folder / "mine.sty"));

    const FileDialogRequest& request = LastRequest();
    EXPECT_TRUE(request.save);
    // Descriptions and patterns alternate between bars and a double bar ends the list, so these
    // four fields make two entries.
    EXPECT_EQ(request.filter, L"Style Files (*.sty)|*.sty|All Files (*.*)|*.*||");
    EXPECT_EQ(ParseFileFilter(request.filter).size(), 2u);
    EXPECT_EQ(request.defaultExtension, L"*.sty");
    EXPECT_EQ(request.fileName, L"old name.sty");
    EXPECT_EQ(request.initialFolder, Native(App::DefaultFolders(kFolderStyles)));
    EXPECT_EQ(request.options,
              kFileDialogOverwritePrompt | kFileDialogHideReadOnly | kFileDialogPathMustExist);
}

TEST_F(FileDialogsTest, FolderIsRememberedPerKindAcrossRestarts)
{
    const fs::path designs = MakeFolder("my designs");
    m_script.AnswerFileDialog((designs / "yard.swd").wstring());
    std::wstring path;
    ASSERT_TRUE(ShowSaveDesignDialog(path));
    // Remembered folders are stored in the program's form and end with a backslash, which is why
    // one is added to each expected value.
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Scene"), Program(designs) + L"\\");
    // The dialog starts in the remembered folder; once it is closed the program folder is the
    // current folder again, as the program's data are read relative to it.
    EXPECT_EQ(LastRequest().initialFolder, Native(App::DefaultFolders(kFolderDesigns)));
    // The overload with an error code reports a failure without throwing, so the comparison below
    // fails instead.
    std::error_code ec;
    EXPECT_EQ(Program(fs::current_path(ec)) + L"\\", ProgramFolder());

    // A new settings object reads the profile again, as after a restart. The pictures' folder is
    // there, as the dialog starts only in a folder that is.
    m_settings = std::make_unique<Settings>();
    fs::create_directories(NativePath(App::DefaultFolders(kFolderPictures)));
    struct Case
    {
        std::function<bool(std::wstring&)> dialog;
        std::wstring expectedFolder;
    };
    // Opening and saving a design share one remembered folder. Models and pictures have not been
    // used yet and still start in their defaults.
    const Case cases[] = {
        {[](std::wstring& p) { return ShowOpenDesignDialog(p); }, Program(designs) + L"\\"},
        {[](std::wstring& p) { return ShowSaveDesignDialog(p); }, Program(designs) + L"\\"},
        {[](std::wstring& p) { return ShowOpenModelDialog(p); },
         App::DefaultFolders(kFolderModels)},
        {[](std::wstring& p) { return ShowOpenPictureDialog(p); },
         App::DefaultFolders(kFolderPictures)},
    };
    for (const Case& c : cases) {
        m_script.CancelFileDialog();
        // The result does not matter: the request is recorded even though the dialog is cancelled,
        // and cancelling remembers no folder.
        c.dialog(path);
        EXPECT_EQ(LastRequest().initialFolder, Native(c.expectedFolder));
    }
    // An open dialog remembers too, without a write check.
    const fs::path models = MakeFolder("models");
    m_script.AnswerFileDialog((models / "tree.fbx").wstring());
    ASSERT_TRUE(ShowOpenModelDialog(path));
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Model"), Program(models) + L"\\");
    // The design folder is unchanged, so using one kind does not disturb another.
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Scene"), Program(designs) + L"\\");
}

// A dialog never starts in a folder that is not there, where it would show the program's own
// folder: the pictures' default folder (the sample pictures, which nothing makes) gives way to
// the user's pictures folder, a remembered folder that is gone to the nearest folder above it.
TEST_F(FileDialogsTest, ADialogStartsInAFolderThatIsThere)
{
    const std::wstring samples = App::DefaultFolders(kFolderPictures);
    const std::wstring userPictures = App::DefaultFolders(0);
    // The fallbacks below mean something only if neither pictures folder exists yet.
    ASSERT_FALSE(fs::exists(NativePath(samples)));
    ASSERT_FALSE(fs::exists(NativePath(userPictures)));
    // Cancels each time, so a probe does not change the remembered folder that the next one reads.
    auto startOf = [this](const std::function<bool(std::wstring&)>& dialog) {
        m_script.CancelFileDialog();
        std::wstring path;
        dialog(path);
        return LastRequest().initialFolder;
    };
    const auto pictures = [](std::wstring& p) { return ShowOpenPictureDialog(p); };
    const auto designs = [](std::wstring& p) { return ShowOpenDesignDialog(p); };

    // Neither pictures folder is there: the user's data folder, which holds the samples' one.
    EXPECT_EQ(startOf(pictures), Native(App::DefaultFolders(11)));
    EXPECT_NE(startOf(pictures), Native(ProgramFolder()));
    // Created from the last choice to the first: each new folder must win over the fallback used
    // before it.
    fs::create_directories(NativePath(userPictures));
    EXPECT_EQ(startOf(pictures), Native(userPictures));
    fs::create_directories(NativePath(samples));
    EXPECT_EQ(startOf(pictures), Native(samples));

    // The folder last used, while it is there.
    const fs::path holiday = MakeFolder("holiday");
    // Written after the settings object was made, so the dialog has to look the folder up when it
    // opens.
    AppProfile::WriteString("Settings", "LastDir_Picture", Program(holiday) + L"\\");
    EXPECT_EQ(startOf(pictures), Native(Program(holiday) + L"\\"));
    fs::remove_all(holiday);
    // With both the remembered folder and the samples gone, the user's pictures folder is the next
    // choice.
    fs::remove_all(NativePath(samples));
    EXPECT_EQ(startOf(pictures), Native(userPictures));

    const fs::path gone = MakeFolder("projects/gone");
    // The folder "deeper" is never created, so the search goes one level up to "gone". Once that
    // is removed too, it goes on to "projects".
    AppProfile::WriteString("Settings", "LastDir_Scene", Program(gone / "deeper") + L"\\");
    EXPECT_EQ(startOf(designs), Native(Program(gone) + L"\\"));
    fs::remove_all(gone);
    EXPECT_EQ(startOf(designs), Native(Program(m_folders.Root() / "projects") + L"\\"));
    // The program's data are read relative to its folder: it is the current folder again.
    std::error_code ec;
    EXPECT_EQ(Program(fs::current_path(ec)) + L"\\", ProgramFolder());
}

// A chosen path that cannot be written is refused with the reason: a read-only file or folder,
// a folder that is not there.
TEST_F(FileDialogsTest, SaveWhereNothingCanBeWrittenIsRefusedWithTheReason)
{
    // One refused save: where the file would go, how that place is prepared, and the reason the
    // message must end with.
    struct Case
    {
        const char* name;
        std::string folder, file;
        bool existing, folderReadOnly, writableByRoot;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"read-only file", "locked", "fixed.swd", true, false, false, L". The file is read-only."},
        {"read-only folder", "shut", "new.swd", false, true, true, L". The file is read-only."},
        {"no such folder", "missing/deeper", "new.swd", false, false, false,
         L". Make sure the path and filename are correct."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root can write into read-only folders, so this case would not be refused there. It is
        // passed over with a printed note, because GTEST_SKIP would leave the whole test and drop
        // the case after it.
        if (c.writableByRoot && IgnoresFolderModes()) {
            std::printf("[ SKIPPED  ] %s: root's capabilities write into read-only folders "
                        "(document_bound_by_modes runs it without them)\n", c.name);
            continue;
        }
        const fs::path folder = m_folders.Root() / c.folder;
        const fs::path file = folder / c.file;
        if (c.existing) {
            // One byte of content, so that the size check at the end can show that a refused save
            // has not emptied the file.
            DataFolders::WriteFile(file, "x");
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        } else if (c.folderReadOnly) {
            MakeFolder(c.folder);
            // The folder can still be listed and entered, but making a new file in it needs the
            // write permission that is missing.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        // A new script for each case, so the message count below starts from zero every time.
        DialogScript script;
        script.AnswerFileDialog(file.wstring());
        std::wstring path = L"fixed.swd";
        const bool chosen = ShowSaveDesignDialog(path);
        // Write permission is given back before the checks, as a failing ASSERT leaves the
        // function and the folder would stay locked for the cleanup.
        if (c.folderReadOnly)
            fs::permissions(folder, fs::perms::owner_all);
        EXPECT_FALSE(chosen);
        // The path held a name before the call, so a refusal has to clear it as well as return
        // false.
        EXPECT_TRUE(path.empty());
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        // The message shows the native path, not the program's form.
        EXPECT_EQ(script.MessageBoxes()[0].text, L"Error writing " + file.wstring() + c.reason);
        EXPECT_EQ(script.MessageBoxes()[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Scene"), L""); // not remembered
        if (c.existing) {
            EXPECT_EQ(fs::file_size(file), 1u);
        }
    }
}

TEST_F(FileDialogsTest, CancelEmptiesThePath)
{
    const std::function<bool(std::wstring&)> dialogs[] = {
        [](std::wstring& p) { return ShowSaveFileDialog(L".txt", L"Text", 18, p); },
        [](std::wstring& p) { return ShowOpenFileDialog(L".txt", L"Text", 18, p); },
        [](std::wstring& p) { return ShowSaveDesignDialog(p); },
        [](std::wstring& p) { return ShowOpenDesignDialog(p); },
        [](std::wstring& p) { return ShowSaveStyleDialog(p, L""); },
        [](std::wstring& p) { return ShowSavePictureDialog(p, nullptr, 2); },
        [](std::wstring& p) { return ShowOpenPictureDialog(p); },
        [](std::wstring& p) { return ShowOpenModelDialog(p); },
        [](std::wstring& p) { return ShowOpenDrawingDialog(p); },
        [](std::wstring& p) { return ShowOpenElevationDialog(p); },
    };
    for (const auto& dialog : dialogs) {
        m_script.CancelFileDialog();
        // Starts with a path in it, because an empty string would hide a dialog that forgets to
        // clear it.
        std::wstring path = L"\\home\\ann\\kept.swd";
        EXPECT_FALSE(dialog(path));
        EXPECT_TRUE(path.empty());
    }
    EXPECT_EQ(m_script.Unanswered(), 0);
    // Cancelling is no error, so no message may appear.
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(FileDialogsTest, FiltersAndPreselectedEntries)
{
    struct Case
    {
        std::function<bool(std::wstring&)> dialog;
        bool save;
        const wchar_t* filter;
        // Counts entries from 1. A value of 0 means that the dialog names no entry, and the first
        // one is then preselected.
        int index;
        const wchar_t* defaultExtension;
        const wchar_t* preselected; // description of the preselected entry
    };
    const Case cases[] = {
        {[](std::wstring& p) { return ShowSaveDesignDialog(p); }, true,
         L"Sodwick Designer files (*.swd)|*.swd|All Files (*.*)|*.*||", 0, L"*.swd",
         L"Sodwick Designer files (*.swd)"},
        {[](std::wstring& p) { return ShowOpenDesignDialog(p); }, false,
         L"Sodwick Designer files (*.swd)|*.swd|All Files (*.*)|*.*||", 0, L"*.swd",
         L"Sodwick Designer files (*.swd)"},
        {[](std::wstring& p) { return ShowOpenPictureDialog(p); }, false,
         L"JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|DDS (*.dds)|*.dds|TGA (*.tga)|*.tga|PNG "
         L"(*.png)|*.png|TIF (*.tif)|*.tif|"
         L"All Supported "
         L"Files(*.jpg;*.bmp;*.dds;*.tga;*.png;*.tif;)|*.jpg;*.bmp;*.dds;*.tga;*.png;*.tif;|"
         L"All Files (*.*)|*.*||",
         7, L"", L"All Supported Files(*.jpg;*.bmp;*.dds;*.tga;*.png;*.tif;)"},
        {[](std::wstring& p) { return ShowOpenModelDialog(p); }, false,
         L"Autodesk FBX Files (*.fbx)|*.fbx|SketchUp SKP Files (*.skp)|*.skp|Wavefront OBJ Files "
         L"(*.obj)|*.obj|"
         L"Collada DAE Files (*.dae)|*.dae|3D Studio 3DS Files (*.3ds)|*.3ds|"
         L"All Supported Files|*.fbx;*.skp;*.obj;*.dae;*.3ds||",
         6, L"*.fbx", L"All Supported Files"},
        {[](std::wstring& p) { return ShowOpenDrawingDialog(p); }, false,
         L"AutoCAD DWG Files (*.dwg)|*.dwg|AutoCAD DXF Files (*.dxf)|*.dxf|Adobe PDF Files "
         L"(*.pdf)|*.pdf|"
         L"All Supported Files|*.dwg;*.dxf;*.pdf||",
         4, L"*.dwg", L"All Supported Files"},
        {[](std::wstring& p) { return ShowOpenElevationDialog(p); }, false,
         L"AutoCAD DWG Files (*.dwg)|*.dwg|AutoCAD DXF Files (*.dxf)|*.dxf|Excel XLSX Files "
         L"(*.xlsx)|*.xlsx|"
         L"Excel XLS Files (*.xls)|*.xls|Excel CSV Files (*.csv)|*.csv|All Supported "
         L"Files|*.dwg;*.dxf;*.xlsx;*.xls;*.csv||",
         6, L"*.dwg", L"All Supported Files"},
    };
    for (const Case& c : cases) {
        m_script.CancelFileDialog();
        std::wstring path;
        c.dialog(path);
        const FileDialogRequest& request = LastRequest();
        EXPECT_EQ(request.save, c.save);
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.filterIndex, c.index);
        EXPECT_EQ(request.defaultExtension, c.defaultExtension);
        const std::vector<FileFilterEntry> entries = ParseFileFilter(request.filter);
        ASSERT_FALSE(entries.empty());
        // Turns the index into a vector position: 7 for pictures reads entries[6], the entry for
        // all supported types after the six single ones, while 0 is raised to 1 and reads
        // entries[0].
        EXPECT_EQ(entries[std::max(c.index, 1) - 1].description, c.preselected);
    }
}

TEST_F(FileDialogsTest, SavePicturePreselectsTheLastType)
{
    const fs::path shots = MakeFolder("shots");
    struct Case
    {
        const wchar_t* remembered; // profile "bitmap_fileext" before the dialog; null: none
        const wchar_t* defaultExtension;
        int index;
        const wchar_t* dialogExtension;
    };
    // The remembered type wins over the caller's default: "gif" is used although ".png" is passed.
    // "PDF" finds its entry and keeps its capitals in the extension. A type that is not offered
    // gives index 0 but still becomes the dialog's extension.
    const Case cases[] = {
        {nullptr, L"", 1, L"*.jpg"},
        {nullptr, L".png", 5, L"*.png"},
        {L"PDF", L"", 7, L"*.PDF"},
        {L"gif", L".png", 0, L"*.gif"}, // not offered: the first entry
    };
    for (const Case& c : cases) {
        // Written in every round, with null as an empty value, so that the type from the case
        // before is not carried over.
        AppProfile::WriteString("Settings", "bitmap_fileext", c.remembered ? c.remembered : L"");
        m_script.CancelFileDialog();
        std::wstring path;
        EXPECT_FALSE(ShowSavePictureDialog(path, nullptr, 2, c.defaultExtension));
        EXPECT_EQ(LastRequest().filterIndex, c.index);
        EXPECT_EQ(LastRequest().defaultExtension, c.dialogExtension);
        EXPECT_EQ(LastRequest().filter.substr(0, 12), L"JPG (*.jpg)|");
    }
    // A saved picture's type is preselected next time.
    AppProfile::WriteString("Settings", "bitmap_fileext", L"");
    // The second argument is the entry chosen in the dialog. PNG is the fifth, which agrees with
    // the file's extension.
    m_script.AnswerFileDialog((shots / "view.png").wstring(), 5);
    std::wstring path;
    ASSERT_TRUE(ShowSavePictureDialog(path, nullptr, 2));
    EXPECT_EQ(AppProfile::GetString("Settings", "bitmap_fileext"), L"png");
    EXPECT_EQ(AppProfile::GetString("Settings", "LastDir_Screenshot"), Program(shots) + L"\\");
    m_script.CancelFileDialog();
    ShowSavePictureDialog(path, nullptr, 2);
    // No default was passed, so the fifth entry can only come from the type remembered by the
    // save.
    EXPECT_EQ(LastRequest().filterIndex, 5);
}

TEST_F(FileDialogsTest, BrowseForFolder)
{
    // Just a recognisable value to compare with the dialog's owner; no window stands behind it.
    const auto owner = reinterpret_cast<WindowHandle>(uintptr_t(0x30));
    SetMainWindow(owner);
    const fs::path plans = MakeFolder("plans");
    // Three answers, used in this order by the three calls below: a real folder, a choice without
    // a path, and a cancel.
    m_script.AnswerFolderDialog(plans.wstring());
    m_script.AnswerFolderDialog(L"");
    m_script.CancelFolderDialog();

    std::wstring folder = L"before";
    EXPECT_TRUE(BrowseForFolder(folder, L"Choose a folder"));
    EXPECT_EQ(folder, Program(plans));
    EXPECT_EQ(m_script.FolderDialogs()[0].title, L"Choose a folder");
    EXPECT_EQ(m_script.FolderDialogs()[0].owner, owner);

    EXPECT_FALSE(BrowseForFolder(folder, L"Choose")); // no file-system folder
    // A choice that has no path clears the old value.
    EXPECT_TRUE(folder.empty());

    // Cancelling here keeps the caller's folder, unlike the file dialogs, which empty the path.
    folder = L"kept";
    EXPECT_FALSE(BrowseForFolder(folder, L"Choose")); // cancelled
    EXPECT_EQ(folder, L"kept");
    // The main window is global, so the made-up handle must not stay set for later tests.
    SetMainWindow(nullptr);
}

} // namespace
