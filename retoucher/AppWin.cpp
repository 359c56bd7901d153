#include "retoucher/AppWin.h"

#include "retoucher/App.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/PictureDialogs.h"
#include "retoucher/Scene.h"
#include "retoucher/TextUtils.h"
#include "retoucher/Tool.h"
#include "retoucher/View.h"

#include "core/AtomicFile.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "platform/profile/ProfileFile.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace retoucher {

namespace {

AppWin* g_appWin = nullptr;

constexpr Rect kDefaultRect{40, 40, 40 + 1024, 40 + 768};

// The menu: popups hold items; command 0 without text is a separator.
struct MenuItem
{
    int command;
    const wchar_t* text;
    int popupItems = 0; // a popup: the number of items that follow it
};

// The one menu table; the keys are in the texts and in kKeys.
const MenuItem kMenu[] = {
    {0, L"&File", 8},
    {57600, L"&New\tCtrl+N"},
    {57601, L"&Open...\tCtrl+O"},
    {57603, L"&Save\tCtrl+S"},
    {57604, L"Save &As..."},
    {0, nullptr},
    {57616, L"Recent File"},
    {0, nullptr},
    {57665, L"E&xit"},
    {0, L"&Edit", 19},
    {57643, L"&Undo\tCtrl+Z"},
    {57644, L"&Redo\tCtrl+Shift+Z"},
    {0, nullptr},
    {57635, L"Cu&t\tCtrl+X"},
    {57634, L"&Copy\tCtrl+C"},
    {57637, L"&Paste\tCtrl+V"},
    {1001, L"&Delete\tDel"},
    {0, nullptr},
    {1004, L"Select &All\tCtrl+A"},
    {1007, L"Select &None\tCtrl+D"},
    {1036, L"&Invert Selection\tCtrl+I"},
    {0, L"Select &By", 5},
    {1009, L"&Rectangle"},
    {1005, L"E&llipse"},
    {1008, L"&Polygon"},
    {1006, L"F&reehand"},
    {1049, L"Similar &Colors"},
    {0, nullptr},
    {1002, L"Rotate &Left 90°"},
    {1003, L"Rotate &Right 90°"},
    {1047, L"Flip &Horizontal"},
    {1048, L"Flip &Vertical"},
    {1000, L"Crop to Se&lection"},
    {0, L"&View", 4},
    {1032, L"&Pan"},
    {1033, L"&Zoom"},
    {1035, L"Zoom to &Rectangle"},
    {1034, L"&Fit on Screen\tZ"},
    {0, L"&Tools", 11},
    {1021, L"&Draw"},
    {1025, L"&Fill"},
    {1023, L"&Erase"},
    {1019, L"&Clone"},
    {0, nullptr},
    {1030, L"Blur..."},
    {1029, L"S&harpen..."},
    {1031, L"&Replace Color..."},
    {1017, L"Color and &Brightness..."},
    {1056, L"Resize Picture..."},
    {1058, L"Program Settings..."},
    {0, L"&Help", 9},
    {1101, L"Context-sensitive help...\tF1"},
    {1100, L"&Contents..."},
    {57666, L"&Index..."},
    {1102, L"&Search..."},
    {0, nullptr},
    {1103, L"Technical support..."},
    {1106, L"Corvane website..."},
    {0, nullptr},
    {57664, L"&About Sodwick Retoucher..."},
};

struct Key
{
    int key;
    bool control;
    bool shift;
    int command;
};
const Key kKeys[] = {
    {'N', true, false, 57600},  {'O', true, false, 57601}, {'S', true, false, 57603},
    {'Z', true, false, 57643},  {'Z', true, true, 57644},  {'X', true, false, 57635},
    {'C', true, false, 57634},  {'V', true, false, 57637}, {VK_DELETE, false, false, 1001},
    {'A', true, false, 1004},   {'D', true, false, 1007},  {'I', true, false, 1036},
    {'Z', false, false, 1034},
};

// Commands grayed while the current tool is modal (a pasted picture being placed).
constexpr int kModalCommands[] = {57643, 57644, 57635, 57634, 57637, 1001, 1047, 1048, 1002,
                                  1003,  1004,  1007,  1036,  1017,  1030, 1029, 1031};

MenuHandle BuildMenu(const MenuItem*& item, const MenuItem* end, int count)
{
    MenuHandle menu = CreatePopupMenu();
    for (int i = 0; i < count && item < end; ++i) {
        const MenuItem& entry = *item++;
        if (entry.popupItems > 0) {
            MenuHandle sub = BuildMenu(item, end, entry.popupItems);
            if (menu && sub)
                AppendSubmenu(menu, sub, entry.text);
        } else if (!menu) {
            continue;
        } else if (entry.command == 0) {
            AppendMenuSeparator(menu);
        } else {
            AppendMenuItem(menu, uint32_t(entry.command), entry.text);
        }
    }
    return menu;
}

MenuHandle BuildMainMenu()
{
    MenuHandle bar = CreatePopupMenu();
    if (!bar)
        return nullptr;
    const MenuItem* item = std::begin(kMenu);
    const MenuItem* end = std::end(kMenu);
    while (item < end) {
        const MenuItem& popup = *item++;
        MenuHandle sub = BuildMenu(item, end, popup.popupItems);
        if (sub)
            AppendSubmenu(bar, sub, popup.text);
    }
    return bar;
}

std::wstring FormatWith(const wchar_t* format, const std::wstring& name)
{
    return FormatWithText(format, name);
}

int32_t ReadInt32(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

AppWin::AppWin()
{
    g_appWin = this;
}

AppWin::~AppWin()
{
    DestroyWindow();
    if (m_menu)
        DestroyMenu(m_menu);
    if (g_appWin == this)
        g_appWin = nullptr;
}

AppWin* AppWin::Current() { return g_appWin; }

std::optional<Rect> AppWin::PlacementRect(const std::vector<uint8_t>& record, const Rect& screen)
{
    if (record.size() != 44)
        return std::nullopt;
    // length, flags, show state, minimised and maximised positions, then the normal rectangle.
    const int left = ReadInt32(record, 28), top = ReadInt32(record, 32);
    const int right = ReadInt32(record, 36), bottom = ReadInt32(record, 40);
    int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
    int x = std::max(0, std::min(left, screen.left + screen.Width() - 200));
    int y = std::max(0, std::min(top, screen.top + screen.Height() - 200));
    // A stored side beyond any screen would ask for a surface of gigabytes.
    width = std::clamp<int64_t>(width, 200, 16384);
    height = std::clamp<int64_t>(height, 200, 16384);
    return Rect{x, y, x + int(width), y + int(height)};
}

bool AppWin::Create()
{
    Rect rect = kDefaultRect;
    const App* app = App::Get();
    if (app && app->Profile())
        if (const auto record = app->Profile()->GetBinary("Settings", "AppWindow"))
            if (const auto stored = PlacementRect(*record, MonitorRectNearest(0, 0))) {
                rect = *stored;
                m_maximiseAtStart = false;
            }
    SetWindowText(app ? app->RtcAppPartial : L"Sodwick Retoucher");
    if (!CreatePopup(nullptr, rect, kWndCloseMessage))
        return false;
    SetMainWindow(Handle());
    App* application = App::Get();
    View* view = application ? dynamic_cast<View*>(application->CreateControl(View::ClassId)) : nullptr;
    if (!view || !view->Create(this, GetClientRect()))
        return false;
    m_menu = BuildMainMenu();
    if (m_menu) {
        AttachMenuBar(this, m_menu);
        EnableMenuItem(m_menu, 57616, false);
    }
    RecalcLayout();
    return true;
}

void AppWin::RestorePlacement()
{
    ShowWindowState(m_maximiseAtStart ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    RecalcLayout();
}

void AppWin::StorePlacement()
{
    App* app = App::Get();
    if (!app || !app->Profile() || IsIconic())
        return;
    const Rect normal = GetNormalRect();
    uint8_t record[44] = {};
    const int32_t values[11] = {44, 0, IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL, -1, -1, -1, -1,
                                normal.left, normal.top, normal.right, normal.bottom};
    std::memcpy(record, values, sizeof record);
    app->Profile()->WriteBinary("Settings", "AppWindow", record, sizeof record);
}

void AppWin::RecalcLayout()
{
    View* view = View::Current();
    if (!view || !view->HasWindow() || !HasWindow())
        return;
    view->MoveWindow(GetClientRect());
}

void AppWin::OnSize(int, int)
{
    RecalcLayout();
}

void AppWin::UpdateUi()
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!scene || !app || !HasWindow())
        return;
    SetWindowText(app->RtcAppPartial + L" - " + GetFileNameOfPath(scene->path));
    Tool* tool = scene->currentTool;
    const bool modal = tool && tool->IsModal();
    if (!m_menu)
        return;
    for (int command : kModalCommands)
        EnableMenuItem(m_menu, uint32_t(command), !modal);
    const std::wstring undo = app->GetUndoName().value_or(L"");
    const std::wstring redo = app->GetRedoName().value_or(L"");
    SetMenuItemText(m_menu, 57643, FormatWith(L"&Undo %s\tCtrl+Z", undo));
    SetMenuItemText(m_menu, 57644, FormatWith(L"&Redo %s\tCtrl+Shift+Z", redo));
    EnableMenuItem(m_menu, 57643, !modal && !undo.empty());
    EnableMenuItem(m_menu, 57644, !modal && !redo.empty());
    const bool selection = !scene->noSelection;
    for (int command : {57634, 57635, 1001, 1000})
        EnableMenuItem(m_menu, uint32_t(command), !modal && selection);
    EnableMenuItem(m_menu, 57637, !modal && ClipboardHasFormat(CF_BITMAP));
    const uint32_t current = tool ? tool->GetCommandId() : 0;
    for (int command : {1009, 1005, 1008, 1006, 1049, 1032, 1033, 1035, 1021, 1025, 1023, 1019})
        CheckMenuItem(m_menu, uint32_t(command), uint32_t(command) == current);
}

void AppWin::ShowHelp(const std::wstring& file, int, uint32_t)
{
    const std::wstring full = ResolvePath(file);
    const std::filesystem::path native = NativePath(full);
    if (!native.empty())
        shell::OpenWithDefaultProgram(native.string());
}

void AppWin::ShowContextHelp(int helpId)
{
    const App* app = App::Get();
    if (!Scene::Current() || !app || app->helpFile.empty())
        return;
    std::error_code error;
    if (!std::filesystem::exists(NativePath(app->helpFile), error))
        return;
    ShowHelp(app->helpFile, 15, uint32_t(helpId));
}

bool AppWin::PreTranslateMessage(WndMessage& message)
{
    if (message.kind != WndMessage::Kind::KeyDown)
        return false;
    // Keys reach the accelerators only from the view: in an edit field they type.
    View* view = View::Current();
    if (!view || GetFocus() != view)
        return false;
    const bool control = (message.flags & MK_CONTROL) != 0;
    const bool shift = (message.flags & MK_SHIFT) != 0;
    for (const Key& key : kKeys)
        if (key.key == message.key && key.control == control && key.shift == shift) {
            if (m_menu && !IsMenuItemEnabled(m_menu, uint32_t(key.command)) && key.command != 1034)
                return true;
            RunCommand(key.command);
            return true;
        }
    if (message.key == VK_F1) {
        if (Scene* scene = Scene::Current())
            scene->ShowContextHelp();
        return true;
    }
    return false;
}

bool AppWin::OnCommand(int id, int)
{
    return RunCommand(id);
}

bool AppWin::RunCommand(int id)
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    View* view = View::Current();
    if (!scene || !app)
        return false;
    auto setTool = [&](int classId) {
        if (classId)
            scene->SetTool(classId);
    };
    switch (id) {
    case 57600:
        if (scene->AskSavePicture(6008))
            scene->NewPicture();
        return true;
    case 57601: {
        if (!scene->AskSavePicture(6008))
            return true;
        std::wstring path = scene->path;
        if (ShowOpenPictureDialog(path, nullptr))
            scene->OpenPicture(path);
        return true;
    }
    case 57603:
        if (CompareNoCase(scene->path, LoadStr(6011)) != 0) {
            scene->SavePicture(scene->path);
            return true;
        }
        [[fallthrough]];
    case 57604: {
        std::wstring path = scene->path;
        if (ShowSaveAsPictureDialog(path, nullptr, false))
            scene->SavePicture(path);
        return true;
    }
    case 57665: PostMessage(WM_CLOSE, 0, 0); return true;
    case 57643: app->Undo(); return true;
    case 57644: app->Redo(); return true;
    case 57635: scene->Cut(); return true;
    case 57634: scene->CopyToClipboard(); return true;
    case 57637: scene->Paste(); return true;
    case 1001: scene->ClearSelectedPixels(1001); return true;
    case 1004: scene->SelectAllOrNone(true); return true;
    case 1007: scene->SelectAllOrNone(false); return true;
    case 1036: scene->InvertSelection(); return true;
    case 1002: scene->Rotate(true); return true;
    case 1003: scene->Rotate(false); return true;
    case 1047: scene->Flip(true); return true;
    case 1048: scene->Flip(false); return true;
    case 1000: scene->CropToSelection(); return true;
    case 1056: scene->Resize(); return true;
    case 1034:
        if (view)
            view->SetZoom(1.0f);
        UpdateUi();
        return true;
    case 1101: scene->ShowContextHelp(); return true;
    case 1103: app->MessageBox(6015, L"", MB_ICONINFORMATION | MB_OK, Handle()); return true;
    case 1106:
        ShowWindowState(SW_SHOWMINIMIZED);
        // Only a web address is handed to the desktop: a default.ini value is outside input.
        if (StartsWithNoCase(app->companyWebsite, L"http://") || StartsWithNoCase(app->companyWebsite, L"https://"))
            shell::OpenWithDefaultProgram(WideToUtf8(app->companyWebsite));
        return true;
    default: break;
    }
    const int classId = ToolClassOfCommand(id);
    if (classId) {
        setTool(classId);
        return true;
    }
    return false;
}

intptr_t AppWin::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

void AppWin::OnClose()
{
    App::Log(L"AppWin::OnClose()");
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (scene && !scene->AskSavePicture(6008))
        return;
    StorePlacement();
    if (scene && app && !app->resultFile.empty() && !scene->modified && !scene->IsUntitled()) {
        // The caller waits for this file: a failure is said, not swallowed.
        if (!WriteResultFile(app->resultFile, scene->path)) {
            App::Log(L"Error writing %ls: %s", ShownPath(app->resultFile).c_str(), std::strerror(errno));
            app->ErrorBox(6020, ShownPath(scene->path), Handle());
        }
    }
    if (scene)
        scene->Reset();
    if (app)
        app->Quit(0);
    ShowWindow(false);
}

bool WriteResultFile(const std::wstring& resultFile, const std::wstring& savedPath)
{
    const std::filesystem::path native = NativePath(ResolvePath(resultFile));
    if (native.empty())
        return false;
    const std::u16string units = WideToUtf16(savedPath);
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    for (char16_t unit : units) {
        bytes.push_back(uint8_t(unit & 0xFF));
        bytes.push_back(uint8_t(unit >> 8));
    }
    return WriteFileAtomically(native, bytes.data(), bytes.size());
}

} // namespace retoucher
