/*
 * Brings the editor up, runs its main loop and takes it down again. The constructor parses the
 * command line, InitInstance then loads the settings, strings, cursors and theme, makes the window
 * and the document, and Run pumps window messages until Quit has been called. Controls live in one
 * table and are reached through index and serial handles, so a handle kept too long resolves to
 * null instead of to another object. Picture changes pass through DoCommand, Undo and Redo, which
 * share one stack and one index. Once DestroyAll sets the closing flag, logging and message boxes
 * fall silent.
 */
#include "retoucher/App.h"

#include "retoucher/AppWin.h"
#include "retoucher/Cmd.h"
#include "retoucher/CmdLine.h"
#include "retoucher/RetoucherUiHost.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/FatalError.h"
#include "retoucher/RetoucherCoreHost.h"
#include "retoucher/Scene.h"
#include "retoucher/SuperFileMgr.h"
#include "retoucher/TextUtils.h"
#include "retoucher/Tool.h"
#include "retoucher/UiTables.h"
#include "retoucher/View.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/profile/ProfileFile.h"
#include "platform/shell/KnownFolders.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "platform/window/Wnd.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <map>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace retoucher {

namespace {

// Set by the constructor and cleared by the destructor. Log reads it directly and accepts null, so
// it also works before and after the App exists.
App* g_app = nullptr;

// The cursor table: 0 to 2 are the system's, the rest cursor resources by number.
constexpr int kCursorResources[28] = {0,    0,    0,    3007, 3006, 3047, 3048, 3049, 2078, 3023,
                                      3026, 3025, 3024, 3019, 3022, 3021, 3014, 3040, 2075, 2076,
                                      3041, 3042, 3043, 3015, 3044, 3045, 3046, 3050};

// Replaces each %s with the argument and %% with a single %; any other % is copied as it stands.
// The argument is not scanned again: "100%% of %s" with "a%sb" gives "100% of a%sb".
std::wstring FormatText(const std::wstring& format, std::wstring_view argument)
{
    std::wstring out;
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test keeps a % at the very end from looking past the text; it is copied like
        // a plain character.
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L's') {
                out += argument;
                ++i;
                continue;
            }
            if (format[i + 1] == L'%') {
                out += L'%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// The "Default" values of default.ini: key=value lines of the one section, each value cut to the
// 2048-character buffer the program reads them into.
std::map<std::wstring, std::wstring> ReadDefaultIni(const std::wstring& path)
{
    std::map<std::wstring, std::wstring> values;
    std::ifstream in(NativePath(path));
    std::string raw;
    bool inDefault = false;
    int lines = 0;
    // A file that cannot be opened fails the first getline and yields an empty map, so the callers
    // keep their defaults. The count ends the loop after 9999 lines handled.
    while (std::getline(in, raw) && ++lines < 10000) {
        std::wstring line = Utf8ToWide(raw);
        TrimWhiteSpace(line);
        // Each section header switches reading on or off, so lines before the first header and
        // under other sections are ignored.
        if (!line.empty() && line.front() == L'[') {
            inDefault = CompareNoCase(line, L"[Default]") == 0;
            continue;
        }
        const size_t eq = line.find(L'=');
        // An empty line has no '=' and stops at the second test, so front() is never asked of an
        // empty string.
        if (!inDefault || eq == std::wstring::npos || line.front() == L';')
            continue;
        // Splits at the first '=', so a value may itself contain '=': "a=b=c" gives key "a" and
        // value "b=c".
        std::wstring key = line.substr(0, eq), value = line.substr(eq + 1);
        TrimWhiteSpace(key);
        TrimWhiteSpace(value);
        // Keys are stored in lower case; LoadIniSettings lowers its keys the same way before it
        // looks them up.
        for (wchar_t& c : key)
            c = wchar_t(std::towlower(c));
        // 2047 characters plus the terminator fill the 2048. emplace leaves an existing entry
        // alone, so the first of two equal keys wins.
        values.emplace(key, value.substr(0, 2047));
    }
    return values;
}

// The company and the full product name each become one folder of the profile's and the custom
// data's paths: a value that would climb out of them or reach elsewhere is no such name.
bool IsSingleFolderName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/:") == std::wstring::npos;
}

void ShowFatalBox(const std::wstring& text, const std::wstring& caption)
{
    ShowMessageBox(text, caption, MB_ICONERROR | MB_OK, nullptr);
}

} // namespace

App::App(const std::vector<std::wstring>& arguments)
{
    // Set before the arguments are parsed, so that App::Get already answers during the parsing.
    g_app = this;
    dpi = PrimaryScreenDpi();
    // The scale never falls below 1: 144 dpi gives 1.5, while 72 dpi gives 1.0 and only dpi keeps
    // the 72.
    dpiScale = std::max(1.0f, float(dpi) / 96.0f);
    if (std::fabs(dpiScale - 1.0f) < 0.00001f)
        dpiScale = 1.0f;
    // Joined with single spaces and without quotes, so word limits are lost here; the parser below
    // gets the separate words.
    for (const std::wstring& word : arguments)
        m_commandLine += (m_commandLine.empty() ? L"" : L" ") + word;
    CmdLine(this).ParseArguments(arguments);
    // The two values count only as a pair: if either is missing, both are dropped.
    if (resultFile.empty() || callerName.empty()) {
        resultFile.clear();
        callerName.clear();
    }
    // ExecDocumentName appends a file name straight to this folder. An empty folder stays empty,
    // because ExecMode reads that as "no exchange".
    if (!saveFolder.empty())
        AddTrailingBackslash(saveFolder);
}

App::~App()
{
    DestroyAll();
    if (g_app == this)
        g_app = nullptr;
}

App* App::Get() { return g_app; }


// The order matters: windows go first, then the undo steps and listeners, then the controls, and
// last the settings, cursors and theme they may have used.
void App::DestroyAll()
{
    // Set first, so that nothing destroyed below can log or open a box.
    closing = true;
    if (AppWin* win = AppWin::Current()) {
        win->DestroyWindow();
        delete win;
    }
    if (View* view = View::Current())
        view->DestroyWindow();
    m_undoStack.clear();
    m_undoIndex = -1;
    m_listeners.Listeners().clear();
    // The scene's tool goes before the scene, the view's control part last.
    if (Scene* scene = Scene::Current(); scene && scene->currentTool) {
        DeleteControl(scene->currentTool);
        scene->currentTool = nullptr;
    }
    DeletePendingControls();
    // Empties the slots while the table still has its full size, so a destructor that looks up
    // another control still finds a valid table. Only then is the table itself cleared.
    for (auto& slot : m_objectTable)
        slot.reset();
    m_objectTable.clear();
    m_freeIndices.clear();
    // The shared pointers are cleared before the object they point to is deleted.
    EditorSettings::SetCurrent(nullptr);
    settings = nullptr;
    m_settings.reset();
    m_cursors.clear();
    // Withdraws the theme only if it is still the one in use; a theme set by someone else stays.
    if (m_theme && GetUiTheme() == m_theme.get())
        SetUiTheme(nullptr);
    m_theme.reset();
}

namespace {

std::string RecentKey(int index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

// Rebuilds the whole list and writes it back. The same path in another case counts as a duplicate
// and the new spelling is kept: adding "c" to A, B, C, D gives c, A, B, D.
void App::AddToRecentFileList(const std::wstring& path)
{
    if (path.empty() || !m_profile)
        return;
    std::vector<std::wstring> files = RecentFiles();
    std::erase_if(files, [&](const std::wstring& file) { return CompareNoCase(file, path) == 0; });
    files.insert(files.begin(), path);
    if (files.size() > size_t(kRecentFiles))
        files.resize(size_t(kRecentFiles));
    // A failed write is logged and the remaining entries are still tried.
    for (size_t i = 0; i < files.size(); ++i)
        if (!m_profile->WriteString("Recent File List", RecentKey(int(i)), WideToUtf8(files[i])))
            Log(L"Error writing the recent file list");
}

// Reads File1 to File4 in order and skips missing or empty entries, so the result has no gaps and
// may be shorter than four.
std::vector<std::wstring> App::RecentFiles() const
{
    std::vector<std::wstring> files;
    if (!m_profile)
        return files;
    for (int i = 0; i < kRecentFiles; ++i)
        if (const auto file = m_profile->GetString("Recent File List", RecentKey(i)); file && !file->empty())
            files.push_back(Utf8ToWide(*file));
    return files;
}

// Acts only on a change since the last call. With window, scene and view in place the news is
// posted and active is not touched here; without them there is no frame to tell, so active is set
// directly.
void App::CheckActivation()
{
    const bool now = Wnd::IsAppActive();
    if (now == m_lastActive)
        return;
    m_lastActive = now;
    if (AppWin* win = AppWin::Current(); win && Scene::Current() && View::Current())
        win->PostMessage(now ? AppWin::kActivatedMessage : AppWin::kDeactivatedMessage, now, 0);
    else
        active = now;
}

void App::LoadIniSettings()
{
    // A folder that is already set is kept.
    if (programFolder.empty())
        programFolder = ProgramFolder();
    AddTrailingBackslash(programFolder);
    const std::wstring ini = programFolder + L"default.ini";
    const auto values = ReadDefaultIni(ini);
    // A key that is missing from the file leaves the value as it was, so the initial values in the
    // class serve as defaults.
    auto read = [&](std::wstring key, std::wstring& value) {
        for (wchar_t& c : key)
            c = wchar_t(std::towlower(c));
        if (const auto it = values.find(key); it != values.end())
            value = it->second;
    };
    // Reads into a copy, so a rejected name leaves the default in place.
    auto readFolderName = [&](const wchar_t* key, std::wstring& value) {
        std::wstring given = value;
        read(key, given);
        if (IsSingleFolderName(given))
            value = given;
        else
            Log(L"default.ini: %ls \"%ls\" is no folder name; \"%ls\" is used", key, given.c_str(), value.c_str());
    };
    readFolderName(L"Company", company);
    read(L"CompanyWebsite", companyWebsite);
    readFolderName(L"RtcAppFull", RtcAppFull);
    read(L"RtcAppPartial", RtcAppPartial);
    // The help is a folder of pages beside the program, as the design programs' is; the name
    // is of its contents page.
    std::wstring help = L"help\\sodwickre\\index.html";
    read(L"RtcHelpFile", help);
    // An entry with an empty value turns the help file off, rather than naming the program folder
    // itself.
    helpFile = help.empty() ? std::wstring() : programFolder + help;
    // Must follow the reading of both names, since the profile's path is built from them.
    m_profile = std::make_unique<ProfileFile>(ProfileFile::UserProfilePath(WideToUtf8(company), WideToUtf8(RtcAppFull)));
    std::wstring documents = FromNativePath(shell::KnownFolderPath(shell::KnownFolder::Documents));
    if (documents.empty())
        documents = programFolder;
    AddTrailingBackslash(documents);
    customDataFolder = documents + RtcAppFull + L"\\Custom Data\\";
    ::CreateFolderTree(customDataFolder, true);
    // The shared path utilities resolve against the editor's folders, not the design program's.
    SetOwnDataFolders(documents + RtcAppFull + L"\\", customDataFolder);
}

// The steps build on each other: the ini gives the program folder and the profile, the string
// table gives the caption, and the settings read the profile. Moving a step up can leave it
// without its source.
bool App::InitInstance()
{
    // The layers below ask the editor through its hosts from the first line of start-up on.
    SetRetoucherUiHost();
    SetRetoucherCoreHost();
    LoadIniSettings();
    StringTable::LoadProgram("retoucher");
    // A box that names no caption of its own stands under the product's name.
    SetMessageBoxCaption(LoadStr(57344));
    Log(L"Command line: '%ls'", m_commandLine.c_str());
    SetFatalErrorBox(&ShowFatalBox);
    SuperFileMgr::Create();
    InstallUiTables();
    LoadCursors();
    CreatorRegistry::Get().InitClasses();
    m_settings = std::make_unique<EditorSettings>();
    m_settings->Reset(m_profile.get());
    settings = m_settings.get();
    EditorSettings::SetCurrent(settings);

    // The bars draw with the interface theme; it reads and writes back the profile's "UITheme".
    m_theme = std::make_unique<UiTheme>();
    SetUiTheme(m_theme.get());
    LoadUiTheme(-1, false);

    // On success the window is not owned here; DestroyAll finds it through AppWin::Current and
    // deletes it.
    auto* win = new AppWin();
    if (!win->Create()) {
        delete win;
        // FatalError ends the process unless the program is already closing; the return below
        // serves that case.
        FatalError(L"Error creating view");
        return false;
    }
    if (View* view = View::Current()) {
        m_listeners.Listeners().push_back(view);
        viewHandle = static_cast<Control*>(view)->Handle();
    }
    Control* scene = CreateControl(Scene::ClassId);
    m_listeners.Listeners().push_back(scene);
    // The bars were made before the document: until a picture opens they show what it allows
    // (nothing to cut, copy, paste or undo), also while a box says the command line's picture
    // cannot be read.
    win->UpdateUi();
    Log(L"Welcome to %ls, version %d.%02d (build %ls)", RtcAppFull.c_str(), kVersionMajor, kVersionMinor,
        kBuildText);
    win->RestorePlacement();
    win->UpdateWindow();

    Scene* document = Scene::Current();
    bool opened = false;
    // If there is no working copy, or it cannot be opened, a new picture takes its place, so the
    // window does not start without a document.
    if (!workingCopy.empty() && document->OpenPicture(workingCopy))
        opened = true;
    if (!opened)
        document->NewPicture();
    // A new picture in exec mode is named after the target too, so that its save lands where
    // the caller looks, in the target's format, and not as "Untitled" without an extension.
    if (ExecMode() && !targetPath.empty())
        document->SetPath(ExecDocumentName());
    // The first update showed the state before a picture existed; this one shows the picture just
    // opened or made.
    win->UpdateUi();
    return true;
}

// With the save folder C:\out\, the target C:\out\sub\a.png is returned unchanged, while
// D:\pics\a.png becomes C:\out\a.png.
std::wstring App::ExecDocumentName() const
{
    if (targetPath.empty())
        return {};
    const PathParts target = SplitPath(targetPath);
    const std::wstring folder = target.drive + target.folder;
    if (CompareNoCase(folder, saveFolder) == 0 || FindSubfolder(saveFolder, folder))
        return targetPath;
    return saveFolder + target.name + target.ext;
}

int App::Run()
{
    Log(L"App::Run");
    while (!m_quit) {
        // Turns a termination request into an ordinary close message, posted once, so the window
        // takes the same path as for any other close.
        if (TerminationRequested() && !m_closePosted) {
            m_closePosted = true;
            if (AppWin* win = AppWin::Current())
                win->PostMessage(WM_CLOSE, 0, 0);
        }
        // Window messages come first: while the pump reports work, the idle steps below wait.
        if (PumpWindowMessages())
            continue;
        if (m_quit)
            break;
        CheckActivation();
        DeletePendingControls();
        // Handles are turned into controls only at delivery, so a message for a control deleted in
        // the meantime resolves to null and not to a stale pointer.
        DeliverMessages(messageQueue, [this](ObjectHandle handle) { return GetControl(handle); });
        // Nothing waits: sleep until the next event instead of spinning. The queue above is
        // only filled while events are handled, so the limit is a safety net, not a poll.
        WaitForWindowMessage(100);
    }
    return ExitInstance();
}

int App::ExitInstance()
{
    return m_exitCode;
}

// Opens the file only if AskSavePicture agrees. The result is true in either case and does not
// tell whether the picture was opened.
bool App::OpenDocumentFile(const std::wstring& path)
{
    Scene* scene = Scene::Current();
    if (scene && scene->AskSavePicture(6008))
        scene->OpenPicture(path);
    return true;
}

// Reuses the index freed last, but gives a new serial each time. If index 5 with serial 9 is
// freed, the next control may get index 5 with serial 10, and the old handle no longer matches.
// The slot is empty until the caller fills it.
ObjectHandle App::AllocHandle()
{
    ObjectHandle handle;
    if (!m_freeIndices.empty()) {
        handle.index = m_freeIndices.back();
        m_freeIndices.pop_back();
    } else {
        handle.index = int(m_objectTable.size());
        m_objectTable.emplace_back();
    }
    handle.serial = m_nextSerial++;
    return handle;
}

Control* App::CreateControl(int classId)
{
    const ObjectHandle handle = AllocHandle();
    std::unique_ptr<Control> control = CreatorRegistry::Get().CreateControl(classId, handle);
    Control* made = control.get();
    // The slot is looked up by index only now, because a creator that makes further controls can
    // grow the table and move its elements.
    m_objectTable[size_t(handle.index)] = std::move(control);
    // Nothing was made: the index goes back for reuse, the serial stays spent.
    if (!made)
        m_freeIndices.push_back(handle.index);
    return made;
}

// Deletes a control only if the table owns this very pointer at its index; null and controls held
// elsewhere are left alone.
void App::DeleteControl(Control* control)
{
    if (!control)
        return;
    const int index = control->Handle().index;
    if (index >= 0 && size_t(index) < m_objectTable.size() && m_objectTable[size_t(index)].get() == control) {
        // Taken out of the table before it is destroyed, so its destructor can no longer reach it
        // through GetControl and may itself change the table.
        std::unique_ptr<Control> gone = std::move(m_objectTable[size_t(index)]);
        m_freeIndices.push_back(index);
        gone.reset();
    }
}

// Returns null for an index out of range, an empty slot or a serial that does not match, so
// callers must test the result.
Control* App::GetControl(ObjectHandle handle) const
{
    if (handle.index < 0 || size_t(handle.index) >= m_objectTable.size())
        return nullptr;
    Control* control = m_objectTable[size_t(handle.index)].get();
    if (!control || control->Handle().index != handle.index || control->Handle().serial != handle.serial)
        return nullptr;
    return control;
}

void App::DeletePendingControls()
{
    while (!m_pendingDeletes.empty()) {
        std::unique_ptr<Control> control = std::move(m_pendingDeletes.back());
        m_pendingDeletes.pop_back();
        if (!control)
            continue;
        const int index = control->Handle().index;
        if (index >= 0 && size_t(index) < m_objectTable.size()) {
            m_objectTable[size_t(index)].reset();
            m_freeIndices.push_back(index);
        }
    }
}

void App::LoadCursors()
{
    m_cursors.clear();
    // All slots start as null. A picture that fails to load leaves its slot null, and the other
    // cursors keep their numbers.
    m_cursors.resize(28);
    m_cursors[0] = Cursor::System(Cursor::Shape::Arrow);
    m_cursors[1] = Cursor::System(Cursor::Shape::Wait);
    m_cursors[2] = Cursor::System(Cursor::Shape::Cross);
    for (int i = 3; i < 28; ++i) {
        const int number = kCursorResources[i];
        const std::filesystem::path file =
            NativePath(programFolder + L"resources\\retoucher\\cursors\\" + std::to_wstring(number) + L".png");
        DrawBitmap picture;
        // The hot spot is the picture's centre for the cross-like cursors and its top-left
        // corner for the arrows; the cursor files carry it in their first pixel row's name.
        if (file.empty() || !picture.Load(file.string())) {
            Log(L"Error loading cursor %d", number);
            continue;
        }
        m_cursors[size_t(i)] = Cursor::FromBitmap(picture, {picture.Width() / 2, picture.Height() / 2});
    }
}

// Null means either an index out of range or a cursor that could not be loaded.
const Cursor* App::GetCursor(int index) const
{
    if (index < 0 || size_t(index) >= m_cursors.size())
        return nullptr;
    return m_cursors[size_t(index)].get();
}

// Wide strings need %ls in the format, since the standard vswprintf reads %s as narrow text.
void App::Log(const wchar_t* format, ...)
{
    const App* app = g_app;
    if (app && app->closing)
        return;
    wchar_t buffer[4100] = {};
    va_list args;
    va_start(args, format);
    // Unlike snprintf, vswprintf returns a negative number when the text does not fit, not the
    // length needed.
    const int n = std::vswprintf(buffer, 4100, format, args);
    va_end(args);
    // A line longer than the buffer is cut, never written past it.
    if (n < 0)
        buffer[4099] = 0;
    const std::string line = WideToUtf8(buffer);
    std::fprintf(stderr, "%s\n", line.c_str());
    WriteLogLine(LogFile(), buffer);
}

int App::MessageBox(uint32_t textId, std::wstring_view argument, uint32_t type, WindowHandle owner)
{
    // While closing nobody can be asked, so the caller gets the answer "cancel".
    if (closing)
        return IDCANCEL;
    return ShowMessageBox(FormatText(LoadStr(textId), argument), LoadStr(57344), type, owner);
}

void App::ErrorBox(uint32_t textId, std::wstring_view argument, WindowHandle owner)
{
    if (closing)
        return;
    const std::wstring text = FormatText(LoadStr(textId), argument);
    // The text is passed as an argument and not as the format, so a % in a file name is not read
    // as a placeholder.
    Log(L"%ls", text.c_str());
    ShowMessageBox(text, LoadStr(57344), MB_ICONERROR | MB_OK, owner);
}

void App::ErrorBox(uint32_t textId, std::wstring_view argument, uint32_t reasonId, std::wstring_view reasonArgument,
                   WindowHandle owner)
{
    if (closing)
        return;
    std::wstring text = FormatText(LoadStr(textId), argument);
    // A reason of 0 means none, and the box then has one paragraph.
    if (reasonId)
        text += L"\n\n" + FormatText(LoadStr(reasonId), reasonArgument);
    Log(L"%ls", text.c_str());
    ShowMessageBox(text, LoadStr(57344), MB_ICONERROR | MB_OK, owner);
}

void App::FatalError(std::wstring_view text)
{
    if (closing)
        return;
    // The namespace must be named: plain FatalError would find this member again and call itself
    // without end.
    retoucher::FatalError(std::wstring(text));
}

void App::FatalErrorRes(uint32_t textId, std::wstring_view argument)
{
    if (closing)
        return;
    retoucher::FatalError(FormatText(LoadStr(textId), argument));
}

// The undo stack.

void App::DoCommand(Cmd* raw)
{
    // Takes ownership at once, so the command is freed on every way out. Callers must not delete
    // it.
    std::unique_ptr<Cmd> command(raw);
    if (!command)
        return;
    // A new step discards the undone ones: with five steps and index 1, the first two stay and the
    // other three can no longer be redone.
    m_undoStack.resize(size_t(m_undoIndex + 1));
    m_undoStack.push_back(std::move(command));
    m_undoIndex = int(m_undoStack.size()) - 1;
    // Refers to the command itself and not to its place in the vector, so it stays valid when
    // older steps are erased below.
    Cmd& done = *m_undoStack.back();
    done.Do();
    // Whole copies add up fast: the oldest steps go once the stack holds more than the budget,
    // the newest always stays.
    int64_t total = 0;
    for (const auto& c : m_undoStack)
        total += c->MemoryBytes();
    size_t drop = 0;
    // Three steps of 300 MB against 512 MB: 900 drops to 600, then to 300, and two steps go. A
    // single step of 600 MB stays, because the second test spares the newest.
    while (total > kUndoBudget && drop + 1 < m_undoStack.size())
        total -= m_undoStack[drop++]->MemoryBytes();
    if (drop) {
        m_undoStack.erase(m_undoStack.begin(), m_undoStack.begin() + std::ptrdiff_t(drop));
        // The index moves down with the erased steps, so it still points at the newest command.
        m_undoIndex -= int(drop);
    }
    if (Scene* scene = Scene::Current())
        scene->NoteChange(done.ModifiesPicture());
}

// The command stays on the stack above the index, where Redo finds it.
void App::Undo()
{
    if (m_undoIndex < 0)
        return;
    Cmd& command = *m_undoStack[size_t(m_undoIndex)];
    --m_undoIndex;
    command.Undo();
    if (Scene* scene = Scene::Current())
        scene->NoteChange(command.ModifiesPicture());
}

// Runs the same Do again, so a command's Do must work repeatedly after its Undo. The memory budget
// is not checked here.
void App::Redo()
{
    if (m_undoIndex + 1 >= int(m_undoStack.size()))
        return;
    ++m_undoIndex;
    Cmd& command = *m_undoStack[size_t(m_undoIndex)];
    command.Do();
    if (Scene* scene = Scene::Current())
        scene->NoteChange(command.ModifiesPicture());
}

void App::ClearUndo()
{
    m_undoStack.clear();
    m_undoIndex = -1;
}

// m_undoIndex is the last step done, or -1 for none; the step after it is the next to redo.
// nullopt means there is no such step, which differs from a step with an empty name.
std::optional<std::wstring> App::GetUndoName() const
{
    if (m_undoIndex < 0)
        return std::nullopt;
    return m_undoStack[size_t(m_undoIndex)]->name;
}

std::optional<std::wstring> App::GetRedoName() const
{
    if (m_undoIndex + 1 >= int(m_undoStack.size()))
        return std::nullopt;
    return m_undoStack[size_t(m_undoIndex + 1)]->name;
}

} // namespace retoucher
