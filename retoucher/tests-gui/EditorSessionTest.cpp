// Sodwick Retoucher on a real X server (xvfb-run), driven as a user drives it: a picture opened
// from the command line, a Draw stroke, Ctrl+Z, a second stroke, Save As, close; a file of any
// name on the command line opened or refused as File Open opens or refuses it; and the same
// with "-exec", which hands the saved path back in the result file.
#include "retoucher/App.h"
#include "platform/window/DialogSeams.h"
#include "retoucher/AppWin.h"
#include "retoucher/FilterDialogs.h"
#include "retoucher/Image.h"
#include "retoucher/MainTools.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"
#include "retoucher/tests-gui/ScriptedStroke.h"
#include "retoucher/tests-gui/WindowTestSupport.h"
#include "retoucher/tests/TwoColourGif.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "ui/Helpbar.h"
#include "ui/Toolbar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

fs::path Folder()
{
    static const fs::path folder = FreshTestFolder("retoucher-session");
    return folder;
}

// A white picture file of the size.
fs::path WhitePicture(const std::string& name, int w, int h)
{
    Image image;
    EXPECT_TRUE(image.Create(w, h));
    image.Fill(0xFFFFFF);
    const fs::path path = Folder() / name;
    EXPECT_TRUE(image.SaveFile(FromNativePath(path.string())));
    return path;
}

// The files of an exec run: a white working copy, the save folder, the target in it and the
// empty result file the caller makes; the run's five words.
struct ExecFiles
{
    fs::path working, save, target, result;
    std::vector<std::wstring> Words() const
    {
        return {L"-exec", Utf8ToWide(result.string()), L"Sodwick Designer 2023", Utf8ToWide(save.string()),
                Utf8ToWide(target.string()), Utf8ToWide(working.string())};
    }
};

ExecFiles MakeExecFiles(const std::string& run)
{
    ExecFiles files;
    files.working = WhitePicture("w" + run + ".tga", 120, 80);
    files.save = Folder() / ("save" + run);
    fs::create_directories(files.save);
    files.target = files.save / "pic.bmp";
    files.result = Folder() / ("r" + run + ".tmp");
    std::ofstream(files.result).close();
    return files;
}

bool SamePixels(const Image& a, const Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Width()) * 4) != 0)
            return false;
    return true;
}

TEST(EditorSession, OpenDrawUndoDrawSaveAsClose)
{
    ASSERT_TRUE(StartWindowSystem());
    const fs::path a = WhitePicture("a.png", 300, 200);
    App app({Utf8ToWide(a.string())});
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    View* view = View::Current();
    Scene* scene = Scene::Current();
    ASSERT_TRUE(win && view && scene);
    EXPECT_EQ(win->GetWindowText(), L"Sodwick Retoucher - a.png");
    const auto original = scene->picture->Clone();

    ScriptedInput input;
    const Point centre = StrokeAcrossTheMiddle(input, *win, *view);
    EXPECT_EQ(scene->picture->GetPixelColor(centre.x, centre.y), 0x0000FFu);
    EXPECT_EQ(app.GetUndoName().value_or(L""), L"Draw");
    input.Key('Z', true);
    PumpFor(100);
    EXPECT_TRUE(SamePixels(*scene->picture, *original)) << "Ctrl+Z must bring the pixels back exactly";

    const Point again = StrokeAcrossTheMiddle(input, *win, *view);
    const fs::path b = Folder() / "b.tga";
    DialogScript script;
    script.AnswerFileDialog(Utf8ToWide(b.string()), 1);
    win->RunCommand(57604);
    PumpFor(100);
    EXPECT_EQ(win->GetWindowText(), L"Sodwick Retoucher - b.tga");
    EXPECT_FALSE(scene->modified);

    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);

    Image saved;
    ASSERT_TRUE(saved.LoadFile(FromNativePath(b.string())));
    EXPECT_EQ(saved.GetPixelColor(again.x, again.y), 0x0000FFu);
    EXPECT_EQ(saved.GetPixelColor(5, 5), 0xFFFFFFu);
    EXPECT_EQ(saved.GetPixelColor(again.x, 190), 0xFFFFFFu);
}

// What a start on the file's name shows: the window's title, the picture's size and two of its
// pixels (left top, right bottom), and the text of each box shown.
struct Shown
{
    std::wstring title;
    int width = 0, height = 0;
    uint32_t leftTop = 0, rightBottom = 0;
    std::vector<std::wstring> boxes;
};

Shown ShownNow(const DialogScript& script)
{
    Shown shown;
    shown.title = AppWin::Current()->GetWindowText();
    const Image& picture = *Scene::Current()->picture;
    shown.width = picture.Width();
    shown.height = picture.Height();
    shown.leftTop = picture.GetPixelColor(0, 0);
    shown.rightBottom = picture.GetPixelColor(shown.width - 1, shown.height - 1);
    for (const auto& box : script.MessageBoxes())
        shown.boxes.push_back(box.text);
    return shown;
}

TEST(EditorSession, EveryFileFileOpenTakesOpensFromTheCommandLineOrIsRefusedSayingWhy)
{
    ASSERT_TRUE(StartWindowSystem());
    const std::string gif = TwoColourGif();
    std::ofstream(Folder() / "two.gif", std::ios::binary) << gif;
    std::ofstream(Folder() / "cut.gif", std::ios::binary) << gif.substr(0, gif.size() / 2);
    // A PNG under a name the dialog's "Picture files" do not list.
    fs::rename(WhitePicture("c.png", 40, 30), Folder() / "c.jpeg");
    struct Case
    {
        const char* name;
        int width, height;
        uint32_t leftTop, rightBottom; // COLORREF
        const wchar_t* reason;         // the box's second paragraph, for a file refused
    };
    constexpr uint32_t kRed = 0x2828C8, kBlue = 0xDC5A28, kWhite = 0xFFFFFF;
    for (const Case& c :
         {Case{"two.gif", 4, 2, kRed, kBlue, nullptr},
          Case{"c.jpeg", 40, 30, kWhite, kWhite, nullptr},
          Case{"gone.gif", 500, 500, kWhite, kWhite, L"The file does not exist."},
          Case{"cut.gif", 500, 500, kWhite, kWhite,
               L"The file is cut short: it ends before its picture does (a copy or download that "
               L"did not finish)."}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = Folder() / c.name;
        const std::wstring shownPath = Utf8ToWide(file.string());
        DialogScript script;
        App app({shownPath});
        LocateProgramFolder();
        ASSERT_TRUE(app.InitInstance());
        PumpFor(200);
        const Shown started = ShownNow(script);
        const std::wstring name = c.reason ? L"Untitled" : Utf8ToWide(c.name);
        EXPECT_EQ(started.title, L"Sodwick Retoucher - " + name);
        EXPECT_EQ(started.width, c.width);
        EXPECT_EQ(started.height, c.height);
        EXPECT_EQ(started.leftTop, c.leftTop);
        EXPECT_EQ(started.rightBottom, c.rightBottom);
        if (c.reason) {
            ASSERT_EQ(started.boxes.size(), 1u);
            EXPECT_EQ(started.boxes[0], L"Error opening " + shownPath + L"\n\n" + c.reason);
            EXPECT_NE(script.MessageBoxes()[0].type & MB_ICONERROR, 0u);
        } else {
            EXPECT_TRUE(started.boxes.empty());
        }

        // File Open of the same file over a new picture shows the same.
        Scene::Current()->NewPicture();
        script.AnswerFileDialog(shownPath);
        AppWin::Current()->RunCommand(57601);
        PumpFor(100);
        Shown opened = ShownNow(script);
        opened.boxes.erase(opened.boxes.begin(),
                           opened.boxes.begin() + std::ptrdiff_t(started.boxes.size()));
        EXPECT_EQ(opened.title, started.title);
        EXPECT_EQ(opened.width, started.width);
        EXPECT_EQ(opened.height, started.height);
        EXPECT_EQ(opened.leftTop, started.leftTop);
        EXPECT_EQ(opened.rightBottom, started.rightBottom);
        EXPECT_EQ(opened.boxes, started.boxes);

        AppWin::Current()->PostMessage(WM_CLOSE, 0, 0);
        EXPECT_EQ(app.Run(), 0);
    }
}

TEST(EditorSession, ExecHandsTheSavedPathBack)
{
    ASSERT_TRUE(StartWindowSystem());
    const ExecFiles files = MakeExecFiles("1");
    const fs::path &save = files.save, &target = files.target, &result = files.result;
    fs::create_directories(save / "deeper");
    App app(files.Words());
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    View* view = View::Current();
    Scene* scene = Scene::Current();
    ASSERT_TRUE(win && view && scene);
    EXPECT_EQ(win->GetWindowText(), L"Sodwick Retoucher - pic.bmp");
    EXPECT_TRUE(scene->modified); // named after the target, not yet saved there
    // The working copy goes with the run: it is no recent file.
    for (const std::wstring& file : app.RecentFiles())
        EXPECT_EQ(file.find(L"w1.tga"), std::wstring::npos) << file;

    ScriptedInput input;
    const Point centre = StrokeAcrossTheMiddle(input, *win, *view);
    input.Key('S', true);
    PumpFor(100);
    EXPECT_FALSE(scene->modified);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);

    std::ifstream in(result, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::u16string expected = WideToUtf16(FromNativePath(target.string()));
    ASSERT_EQ(bytes.size(), 2 + expected.size() * 2);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(uint8_t(bytes[2 + 2 * i]) | uint8_t(bytes[3 + 2 * i]) << 8, int(expected[i]));
    Image saved;
    ASSERT_TRUE(saved.LoadFile(FromNativePath(target.string())));
    EXPECT_EQ(saved.GetPixelColor(centre.x, centre.y), 0x0000FFu);
}

TEST(EditorSession, ExecClosedWithNoToTheSavePromptHandsNothingBack)
{
    ASSERT_TRUE(StartWindowSystem());
    const ExecFiles files = MakeExecFiles("2");
    const fs::path &target = files.target, &result = files.result;
    App app(files.Words());
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    View* view = View::Current();
    ASSERT_TRUE(win && view);
    ScriptedInput input;
    StrokeAcrossTheMiddle(input, *win, *view);
    DialogScript script;
    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    // The caller finds its result file as it made it: empty, so the edit gives "".
    EXPECT_EQ(fs::file_size(result), 0u);
    EXPECT_FALSE(fs::exists(target));
}

TEST(EditorSession, ExecChangedAfterItsSaveHandsNothingBack)
{
    ASSERT_TRUE(StartWindowSystem());
    const ExecFiles files = MakeExecFiles("4");
    App app(files.Words());
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    View* view = View::Current();
    ASSERT_TRUE(win && view);
    ScriptedInput input;
    StrokeAcrossTheMiddle(input, *win, *view);
    input.Key('S', true);
    PumpFor(100);
    ASSERT_TRUE(fs::exists(files.target));
    // A later change, not saved: the saved picture is not the one the user left.
    StrokeAcrossTheMiddle(input, *win, *view);
    DialogScript script;
    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(fs::file_size(files.result), 0u);
}

TEST(EditorSession, ExecWithoutWorkingCopyIsNamedAfterTheTargetAndSaysAResultItCannotWrite)
{
    ASSERT_TRUE(StartWindowSystem());
    ExecFiles files = MakeExecFiles("3");
    files.working.clear();
    // The caller's result file lies in a folder that is gone.
    files.result = Folder() / "gone" / "r3.tmp";
    App app(files.Words());
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    View* view = View::Current();
    Scene* scene = Scene::Current();
    ASSERT_TRUE(win && view && scene);
    EXPECT_EQ(win->GetWindowText(), L"Sodwick Retoucher - pic.bmp");
    EXPECT_EQ(scene->picture->Width(), 500);
    EXPECT_TRUE(scene->modified);

    ScriptedInput input;
    StrokeAcrossTheMiddle(input, *win, *view);
    DialogScript script;
    input.Key('S', true);
    PumpFor(100);
    EXPECT_FALSE(scene->modified);
    EXPECT_TRUE(script.MessageBoxes().empty());
    script.AnswerMessageBox(IDOK);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);

    Image saved;
    EXPECT_TRUE(saved.LoadFile(FromNativePath(files.target.string())));
    EXPECT_FALSE(fs::exists(files.save / "Untitled"));
    // The failure is said, naming the saved picture.
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(Utf8ToWide(files.target.string())), std::wstring::npos);
    EXPECT_NE(script.MessageBoxes()[0].type & MB_ICONERROR, 0u);
    EXPECT_FALSE(fs::exists(files.result));
}

TEST(EditorSession, StoredPlacementOfAnotherSizeStartsMaximised)
{
    ASSERT_TRUE(StartWindowSystem());
    struct Case
    {
        std::vector<uint8_t> record;
        bool maximised;
    };
    std::vector<uint8_t> normal(44, 0);
    // Shown normally at (-50, 10), 150 wide and 390 high.
    const int32_t values[11] = {44, 0, 1, -1, -1, -1, -1, -50, 10, 100, 400};
    std::memcpy(normal.data(), values, sizeof values);
    // The same closed maximised opens maximised again.
    std::vector<uint8_t> maximised = normal;
    maximised[8] = 3;
    const std::vector<Case> cases{Case{std::vector<uint8_t>(40, 0), true}, Case{normal, false}, Case{maximised, true}};
    for (const Case& c : cases) {
        App app({});
        LocateProgramFolder();
        app.LoadIniSettings();
        ASSERT_NE(app.Profile(), nullptr);
        ASSERT_TRUE(app.Profile()->WriteBinary("Settings", "AppWindow", c.record.data(), c.record.size()));
        ASSERT_TRUE(app.InitInstance());
        PumpFor(200);
        AppWin* win = AppWin::Current();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->IsZoomed(), c.maximised) << c.record.size() << " bytes";
        if (!c.maximised) {
            const Rect placed = win->GetNormalRect();
            EXPECT_EQ(placed.left, 0);
            EXPECT_EQ(placed.Width(), 200);
            EXPECT_EQ(placed.Height(), 390);
        }
        win->PostMessage(WM_CLOSE, 0, 0);
        EXPECT_EQ(app.Run(), 0);
        // The home outlives the run: the next run's first window must not open at this size.
        if (&c == &cases.back()) {
            EXPECT_TRUE(ProfileFile(app.Profile()->Path()).Remove("Settings", "AppWindow"));
        }
    }
}

int ButtonState(const Toolbar* bar, int command)
{
    if (bar)
        for (const auto& button : bar->Buttons())
            if (button->command == command)
                return button->state;
    return -99;
}

TEST(EditorSession, BarsPanelsAndFilterDialogs)
{
    ASSERT_TRUE(StartWindowSystem());
    Image grey;
    ASSERT_TRUE(grey.Create(200, 150));
    grey.Fill(0x646464);
    const fs::path picture = Folder() / "grey.png";
    ASSERT_TRUE(grey.SaveFile(FromNativePath(picture.string())));
    App app({Utf8ToWide(picture.string())});
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    Scene* scene = Scene::Current();
    ASSERT_TRUE(win && scene);

    // The bars: the current tool pressed on the left bar, its prompt in the help bar, the
    // picture commands disabled on the main bar while nothing is selected.
    ASSERT_TRUE(win->GetMainTools() && win->GetToolbar() && win->GetHelpbar());
    EXPECT_EQ(ButtonState(win->GetToolbar(), 1009), 1);
    EXPECT_EQ(ButtonState(win->GetMainTools()->Bar(), 57635), -1);
    EXPECT_EQ(ButtonState(win->GetMainTools()->Bar(), 1027), 1);
    EXPECT_NE(win->GetHelpbar()->Text().find(L"Select Rectangle"), std::wstring::npos);

    // Panels: the shape selection tools share one, Draw has its own; a closed panel stays closed
    // until Show Options.
    OptionsDlg* selectPanel = win->OptionsPanel();
    ASSERT_NE(dynamic_cast<SelectOptionsDlg*>(selectPanel), nullptr);
    win->RunCommand(1008);
    EXPECT_EQ(win->OptionsPanel(), selectPanel);
    win->RunCommand(1021);
    ASSERT_NE(dynamic_cast<DrawOptionsDlg*>(win->OptionsPanel()), nullptr);
    EXPECT_EQ(ButtonState(win->GetMainTools()->Bar(), 1021), 1);
    win->OptionsPanel()->SendMessage(WM_CLOSE, 0, 0);
    PumpFor(50);
    EXPECT_EQ(win->OptionsPanel(), nullptr);
    win->RunCommand(1025);
    EXPECT_EQ(win->OptionsPanel(), nullptr);
    win->RunCommand(1027);
    EXPECT_NE(dynamic_cast<FillOptionsDlg*>(win->OptionsPanel()), nullptr);

    // Color and Brightness through its dialog: +100 brightness adds 89.25.
    SetModalHook([](Dialog& dialog) {
        if (auto* brightness = dynamic_cast<BrightnessDlg*>(&dialog)) {
            brightness->values[0]->value = 100;
            brightness->values[0]->Show();
        }
        dialog.SendMessage(WM_COMMAND, MakeWParam(1, 0), 0);
    });
    win->RunCommand(1017);
    EXPECT_EQ(scene->picture->Row(20)[20], 0xBDBDBDu);
    EXPECT_EQ(app.GetUndoName().value_or(L""), L"Color and Brightness");
    // Resize Picture: width 400 with the aspect kept.
    SetModalHook([](Dialog& dialog) {
        if (auto* resize = dynamic_cast<ResizeDlg*>(&dialog))
            resize->WidthLeft(L"400");
        dialog.SendMessage(WM_COMMAND, MakeWParam(1, 0), 0);
    });
    win->RunCommand(1056);
    EXPECT_EQ(scene->picture->Width(), 400);
    EXPECT_EQ(scene->picture->Height(), 300);
    // The Edit menu names the step to undo and the one to redo.
    win->RunCommand(1004);
    win->RunCommand(1000);
    EXPECT_EQ(GetMenuItemText(win->Menu(), 57643), L"&Undo Crop to Selection\tCtrl+Z");
    win->RunCommand(57643);
    EXPECT_EQ(GetMenuItemText(win->Menu(), 57644), L"&Redo Crop to Selection\tCtrl+Shift+Z");
    EXPECT_EQ(GetMenuItemText(win->Menu(), 57643), L"&Undo Select All\tCtrl+Z");
    // The settings dialog and the about box open and close.
    SetModalHook([](Dialog& dialog) { dialog.SendMessage(WM_COMMAND, MakeWParam(2, 0), 0); });
    win->RunCommand(1058);
    win->RunCommand(57664);
    SetModalHook({});

    DialogScript script;
    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
}

// A program folder of the run's own beside the test's: the program's data and texts linked,
// its help only when asked for, and an empty default.ini, which makes it the folder the program
// starts in.
fs::path OwnProgramFolder(const std::string& name, bool help)
{
    const fs::path real = fs::canonical("/proc/self/exe").parent_path();
    const fs::path folder = Folder() / name;
    fs::create_directories(folder);
    std::ofstream(folder / "default.ini").close();
    for (const char* entry : {"data", "resources", "help"})
        if (help || std::string(entry) != "help")
            fs::create_symlink(real / entry, folder / entry);
    return folder;
}

// The desktop's opener: a stand-in xdg-open first on the PATH that ends with the exit code.
class OpenerStandIn
{
public:
    explicit OpenerStandIn(int exitCode) : m_path(getenv("PATH") ? getenv("PATH") : "")
    {
        const fs::path folder = Folder() / ("opener" + std::to_string(exitCode));
        fs::create_directories(folder);
        std::ofstream(folder / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << (folder / "asked").string() << "'\nexit "
            << exitCode << "\n";
        fs::permissions(folder / "xdg-open", fs::perms::owner_all);
        m_asked = folder / "asked";
        setenv("PATH", (folder.string() + ":" + m_path).c_str(), 1);
    }
    ~OpenerStandIn() { setenv("PATH", m_path.c_str(), 1); }
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_asked);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::string m_path;
    fs::path m_asked;
};

// Help that cannot be shown says so: without the help folder, F1 over the picture and each item
// of the Help menu show a box that names the missing contents page and ask the desktop for
// nothing; with the help there but no program of the desktop to show it, F1 says that.
TEST(EditorSession, HelpThatCannotBeShownSaysWhy)
{
    ASSERT_TRUE(StartWindowSystem());
    const fs::path started = fs::current_path();
    const fs::path picture = WhitePicture("help.png", 64, 48);
    struct Case
    {
        bool help;
        int openerExit;
        const wchar_t* says;
        const char* names; // the page the box names, below the program folder
    } cases[] = {
        {false, 0, L"The help of Sodwick Retoucher is not installed", "help/sodwickre/index.html"},
        {true, 1, L"Could not find a program for viewing", "help/sodwickre/topic_1322.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help ? "help without a viewer" : "no help folder");
        const fs::path folder = OwnProgramFolder(c.help ? "with-help" : "without-help", c.help);
        fs::current_path(folder);
        LocateProgramFolder();
        OpenerStandIn opener(c.openerExit);
        {
            App app({Utf8ToWide(picture.string())});
            ASSERT_TRUE(app.InitInstance());
            PumpFor(300);
            AppWin* win = AppWin::Current();
            View* view = View::Current();
            ASSERT_TRUE(win && view);
            DialogScript script;
            ScriptedInput input;
            view->SetFocus();
            input.Key(VK_F1);
            PumpFor(100);
            if (!c.help)
                for (int command : {1100, 57666, 1102})
                    win->RunCommand(command);
            ASSERT_EQ(script.MessageBoxes().size(), c.help ? 1u : 4u);
            for (const auto& box : script.MessageBoxes()) {
                EXPECT_NE(box.text.find(c.says), std::wstring::npos) << WideToUtf8(box.text);
                EXPECT_NE(box.text.find(Utf8ToWide((folder / c.names).string())),
                          std::wstring::npos)
                    << WideToUtf8(box.text);
                EXPECT_NE(box.type & MB_ICONERROR, 0u);
            }
            EXPECT_EQ(opener.Asked().size(), c.help ? 1u : 0u);
            win->PostMessage(WM_CLOSE, 0, 0);
            EXPECT_EQ(app.Run(), 0);
        }
        fs::current_path(started);
    }
    LocateProgramFolder();
}

const testing::Environment* const kWindowSystem = testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

} // namespace
} // namespace retoucher
