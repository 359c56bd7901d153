/*
 * Runs the main window: it builds the menu from a table, lays the bars out around the view, and
 * turns menu, key and button input into calls on the current Scene, App or View. Menu picks,
 * buttons and accelerator keys meet in RunCommand, and UpdateUi afterwards derives title, gray
 * states, check marks and options panel from the scene and the current tool. RecalcLayout
 * remembers the last rectangles in m_layout, so CreateBars has to clear the bars' entries when it
 * replaces them. Options panels are retired first and deleted by a posted message, because one may
 * still be handling the click that closes it. Closing asks about unsaved work, stores the
 * placement, writes the result file if one is wanted, and only then resets the scene and quits.
 */
#include "retoucher/AppWin.h"

#include "retoucher/App.h"
#include "retoucher/Bitmap.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/IconStrips.h"
#include "retoucher/FilterDialogs.h"
#include "retoucher/MainTools.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/SettingsDialogs.h"
#include "retoucher/PictureDialogs.h"
#include "retoucher/Scene.h"
#include "retoucher/TextUtils.h"
#include "retoucher/Tool.h"
#include "retoucher/UiTables.h"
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
#include "platform/window/Termination.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "ui/HelpPage.h"
#include "ui/Helpbar.h"
#include "ui/SmallIconStrip.h"
#include "ui/SvgIcons.h"
#include "ui/Toolbar.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace retoucher {

namespace {

// The window that Current() hands out. It is a plain pointer without ownership, set by the
// constructor and cleared by the destructor, so callers test it for null.
AppWin* g_appWin = nullptr;

constexpr Rect kDefaultRect{40, 40, 40 + 1024, 40 + 768};

// The menu: popups hold items; command 0 without text is a separator.
struct MenuItem
{
    // For a command this is the number that RunCommand switches on. A popup also has 0 here, so
    // popupItems must be tested before the number is taken as a separator.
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
    {0, L"&Edit", 18},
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

// One accelerator. Both modifiers must match exactly, which keeps Ctrl+Z (57643), Ctrl+Shift+Z
// (57644) and plain Z (1034) apart.
struct Key
{
    // A virtual key code; for letters that is the code of the capital, whether or not Shift is
    // held.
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

// The recent files the menu shows in place of its "Recent File" item.
std::vector<std::wstring> g_recentShown;

// Consumes count entries from the shared cursor and leaves it after the last one. A nested popup
// counts as one entry of its parent, since the recursive call moves the cursor past its children:
// Edit says 18 although 23 rows follow before View, because the 5 rows of Select By belong to that
// popup. A wrong count in the table would shift every menu after it.
MenuHandle BuildMenu(const MenuItem*& item, const MenuItem* end, int count)
{
    // A failed creation does not end the loop. The entries must still be consumed, or the caller
    // would read this popup's items as the titles of the next menus.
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
            // This test comes after the popup test because popup rows carry command 0 too.
            AppendMenuSeparator(menu);
        } else if (entry.command == 57616 && !g_recentShown.empty()) {
            // One table row becomes several items here. The inner i hides the outer one, so the
            // row still counts once. With two files the items are 57616 "&1 ..." and 57617 "&2
            // ...", and RunCommand gets the index back by subtracting 57616.
            for (size_t i = 0; i < g_recentShown.size(); ++i)
                AppendMenuItem(menu, uint32_t(57616 + i),
                               L"&" + std::to_wstring(i + 1) + L" " + GetFileNameOfPath(g_recentShown[i]));
        } else {
            AppendMenuItem(menu, uint32_t(entry.command), entry.text);
        }
    }
    return menu;
}

// Every row met at this level is a popup title, as BuildMenu has already eaten the rows below the
// previous one. A popup that could not be made is left out of the bar while the others keep their
// places.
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

// A filter dialog over the main window; the frame shows what it changed.
template <class Dialog>
void RunModal()
{
    {
        // The inner block destroys the dialog before UpdateUi runs, so the states are worked out
        // with the dialog gone.
        Dialog dialog;
        dialog.DoModal(AppWin::Current());
    }
    // Asked for again instead of kept from before, since the modal loop handles other messages and
    // the window may have gone meanwhile.
    if (AppWin* win = AppWin::Current())
        win->UpdateUi();
}

constexpr uint32_t kHelpMissingText = 61770;  // "The help of Sodwick Retoucher is not installed: ..."
constexpr uint32_t kNoHelpViewerText = 61771; // "Could not find a program for viewing %s"

// A help command while a picture is open: its page of the help, or a box that says the help is
// not there (a help command that did nothing would look broken).
void ShowHelpCommand(AppWin& win, int command, uint32_t data)
{
    App* app = App::Get();
    if (!Scene::Current() || !app)
        return;
    // The overload with an error code is used so that an unreadable path counts as a missing file
    // instead of throwing.
    std::error_code error;
    if (app->helpFile.empty() ||
        !std::filesystem::is_regular_file(NativePath(app->helpFile), error)) {
        app->ErrorBox(kHelpMissingText,
                      ShownPath(app->helpFile.empty() ? ResolvePath(L"help") : app->helpFile),
                      win.Handle());
        return;
    }
    win.ShowHelp(app->helpFile, command, data);
}

std::wstring FormatWith(const wchar_t* format, const std::wstring& name)
{
    return FormatWithText(format, name);
}

// Copies the four bytes because the record has no alignment guarantee for int32_t. The value is in
// the machine's own byte order, as StorePlacement writes it. There is no bounds check: the caller
// must know that at + 4 lies within the vector.
int32_t ReadInt32(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

AppWin::AppWin()
{
    // Current() answers from here on, although the window itself appears only in Create. That is
    // why methods such as UpdateUi and RecalcLayout test HasWindow first.
    g_appWin = this;
}

// The children go before the window that is their parent, and the menu after the window that shows
// it.
AppWin::~AppWin()
{
    DestroyOptionsPanel();
    // DestroyOptionsPanel has just moved the panel into this list and posted a message to delete
    // it. The window will not live to receive that message, so the list is emptied by hand.
    m_retiredPanels.clear();
    m_helpbar.reset();
    m_mainTools.reset();
    m_toolbar.reset();
    DestroyWindow();
    if (m_menu)
        DestroyMenu(m_menu);
    // The pointer is cleared only if it still means this object, so a window created later is not
    // forgotten when an older one dies.
    if (g_appWin == this)
        g_appWin = nullptr;
}

AppWin* AppWin::Current() { return g_appWin; }

// Reads the normal rectangle at offsets 28 to 40 and corrects it. On a screen of 0,0 to 1920,1080
// a record of left 1900, top 500, right 2000, bottom 900 gives x = min(1900, 1720) = 1720, y =
// 500, a width of 100 raised to 200 and a height of 400.
std::optional<Rect> AppWin::PlacementRect(const std::vector<uint8_t>& record, const Rect& screen)
{
    if (record.size() != 44)
        return std::nullopt;
    // length, flags, show state, minimised and maximised positions, then the normal rectangle.
    const int left = ReadInt32(record, 28), top = ReadInt32(record, 32);
    const int right = ReadInt32(record, 36), bottom = ReadInt32(record, 40);
    // Subtracted in 64 bits, because arbitrary stored values could overflow an int. A negative
    // size, from swapped corners, ends at the minimum of 200 through the clamp.
    int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
    int x = std::max(0, std::min(left, screen.left + screen.Width() - 200));
    int y = std::max(0, std::min(top, screen.top + screen.Height() - 200));
    // A stored side beyond any screen would ask for a surface of gigabytes.
    width = std::clamp<int64_t>(width, 200, 16384);
    height = std::clamp<int64_t>(height, 200, 16384);
    return Rect{x, y, x + int(width), y + int(height)};
}

// The order matters: the window must exist before the view can be its child, and the view before
// RecalcLayout does anything. The menu comes before the layout because its height is taken off the
// client area. After a false return the caller still owns a possibly half-built window.
bool AppWin::Create()
{
    Rect rect = kDefaultRect;
    const App* app = App::Get();
    if (app && app->Profile())
        if (const auto record = app->Profile()->GetBinary("Settings", "AppWindow"))
            // Kept on the screen it was left on, which need not be the first one.
            if (const auto stored = PlacementRect(
                    *record, record->size() == 44 ? MonitorRectNearest(ReadInt32(*record, 28), ReadInt32(*record, 32))
                                                  : MonitorRectNearest(0, 0))) {
                // Reading the show state at offset 8 is within bounds, since PlacementRect gives a
                // value only for a record of exactly 44 bytes. Without such a record
                // m_maximiseAtStart keeps its initial true.
                rect = *stored;
                // The record keeps its show state too: a window closed maximised opens so.
                m_maximiseAtStart = ReadInt32(*record, 8) == SW_SHOWMAXIMIZED;
            }
    SetWindowText(app ? app->RtcAppPartial : L"Sodwick Retoucher");
    if (!CreatePopup(nullptr, rect, kWndCloseMessage))
        return false;
    SetMainWindow(Handle());
    App* application = App::Get();
    View* view = application ? dynamic_cast<View*>(application->CreateControl(View::ClassId)) : nullptr;
    if (!view || !view->Create(this, GetClientRect()))
        return false;
    // The keys reach the commands only from the view: it holds the focus once the window shows.
    view->SetFocus();
    UpdateRecentFileMenu();
    CreateBars();
    RecalcLayout();
    return true;
}

// Rebuilds the whole menu when the list of recent files has changed, as their number decides how
// many items File has. The new handle carries none of the gray states and check marks that
// UpdateUi set on the old one.
void AppWin::UpdateRecentFileMenu()
{
    const App* app = App::Get();
    std::vector<std::wstring> files = app ? app->RecentFiles() : std::vector<std::wstring>();
    // The same list with a menu in place needs no work. On the first call there is no menu yet, so
    // an empty list does not stop it from being built.
    if (m_menu && files == g_recentShown)
        return;
    g_recentShown = std::move(files);
    if (m_menu) {
        // The bar lets go of the menu before the handle is destroyed, otherwise the window would
        // go on drawing a dead one.
        DetachMenuBar(this);
        DestroyMenu(m_menu);
    }
    m_menu = BuildMainMenu();
    if (!m_menu)
        return;
    AttachMenuBar(this, m_menu);
    m_recentCount = int(g_recentShown.size());
    if (m_recentCount == 0)
        EnableMenuItem(m_menu, 57616, false);
}

// Pairs a command with a picture index in the icon strip. The selection tools have two
// neighbouring pictures, the light one first: 1009 takes 20, or 21 in the dark theme. The entry
// {0, -1} has neither a command nor a picture and parts the two groups.
std::vector<ToolbarEntry> AppWin::ToolbarEntries(bool darkTheme)
{
    const int dark = darkTheme ? 1 : 0;
    return {{1009, 20 + dark}, {1005, 22 + dark}, {1008, 24 + dark}, {1006, 26 + dark}, {1049, 28 + dark},
            {0, -1},           {1032, 30},        {1033, 31},        {1035, 33},        {1034, 32}};
}

// Loads everything the bars draw with, so CreateBars calls it before making any of them. The
// members are emptied first: when a strip cannot be loaded, the failure is logged and the bars get
// empty pictures instead of those of the previous theme.
void AppWin::LoadBarPictures()
{
    const App* app = App::Get();
    const std::wstring custom = app ? app->customDataFolder : std::wstring();
    const std::wstring suffix = GetThemeSuffix();
    const UiTheme* theme = GetUiTheme();
    UiIconStrips& strips = IconStrips();
    strips.largeSize = theme ? theme->iconSize : 32;
    m_uiStrip = DrawBitmap();
    m_uiStripDimmed = DrawBitmap();
    const std::string large = IconFilePath(FindToolbarIconStrip(suffix, strips.largeSize, custom));
    if (large.empty() || !LoadIconStrip(large, m_uiStrip)) {
        App::Log(L"Error loading toolbar icons");
    } else {
        // A strip of another height is scaled to the icon size, its width by the same factor.
        if (m_uiStrip.Height() != strips.largeSize && m_uiStrip.Height() > 0) {
            // A strip of 480 by 24 with an icon size of 32 becomes 480 * 32 / 24 = 640 wide. The
            // factor is the same for both sides, so square cells stay square and the picture
            // indices still hit their cells.
            const int width = int(std::lround(double(m_uiStrip.Width()) * strips.largeSize / m_uiStrip.Height()));
            m_uiStrip = m_uiStrip.Scaled(std::max(width, 1), strips.largeSize);
        }
        // The dimmed copy of the editor's bitmaps, in the scheme's disabled-icon brightness.
        m_uiStripDimmed = Bitmap::DimmedCopy(m_uiStrip);
    }
    // The shared strips get the scaled picture, so this assignment has to follow the scaling.
    strips.large = m_uiStrip;
    strips.small = DrawBitmap();
    strips.smallDisabled = DrawBitmap();
    InitSmallIconSizes();
    const std::string small =
        FindSmallIconStrip(suffix, SmallIconStrip::CellHeight(ScreenDpi()), custom);
    if (small.empty() || !LoadIconStrip(small, strips.small))
        App::Log(L"Error loading small icons");
    else
        strips.smallDisabled = Bitmap::DimmedCopy(strips.small);
    m_mainBarPicture = LoadUiThemePicture(ReadShowToolLabels(app ? app->Profile() : nullptr)
                                              ? L"ui_maintoolbar_buttons.dds"
                                              : L"ui_maintoolbarsm_buttons.dds");
    m_editBarPicture = LoadUiThemePicture(L"ui_edittoolbar_buttons.dds");
}

// Serves both the first creation and a later change of labels. Existing bars are destroyed before
// their successors are constructed; assigning the new pointer alone would have both alive for a
// moment.
void AppWin::CreateBars()
{
    LoadBarPictures();
    const App* app = App::Get();
    if (m_mainTools)
        m_mainTools->ShowWindow(false);
    m_mainTools.reset();
    m_mainTools = std::make_unique<MainTools>(this, m_mainBarPicture, m_uiStrip, m_uiStripDimmed,
                                              ReadShowToolLabels(app ? app->Profile() : nullptr));
    m_toolbar.reset();
    const UiTheme* theme = GetUiTheme();
    m_toolbar = std::make_unique<Toolbar>(this, 1, ToolbarEntries(theme && theme->themeIndex == 2), m_editBarPicture,
                                          nullptr, m_uiStrip, nullptr, m_uiStripDimmed, true, false);
    m_toolbar->ShowWindow(true);
    std::wstring text;
    if (m_helpbar) {
        // Taken before the old help bar is destroyed. An empty text counts as none, and the new
        // bar then shows the prompt of the tool.
        text = m_helpbar->Text();
        m_helpbar->ShowWindow(false);
    }
    m_helpbar.reset();
    m_helpbar = std::make_unique<Helpbar>(this, HelpTokens(), HelpbarSetup());
    if (!text.empty())
        m_helpbar->SetText(text.c_str());
    else
        m_helpbar->ShowToolPrompt();
    App* application = App::Get();
    if (!View::Current() && application) {
        View* view = dynamic_cast<View*>(application->CreateControl(View::ClassId));
        if (!view || !view->Create(this, GetClientRect()))
            application->FatalError(L"Error creating view");
    }
    // The new bars stand nowhere yet: the places kept for the old ones must not spare them
    // their move.
    for (int slot = 0; slot < 3; ++slot)
        m_layout[slot] = Rect{};
    RecalcLayout();
}

// Notes the panel's position, then hides it and hands it to m_retiredPanels. m_optionsPanel is
// null at once, so UpdateOptionsPanel can create the next panel while the old object still exists.
// Calling this without a panel does nothing.
void AppWin::DestroyOptionsPanel()
{
    if (!m_optionsPanel)
        return;
    if (EditorSettings* settings = EditorSettings::Current()) {
        const Rect rect = m_optionsPanel->GetWindowRect();
        settings->optionsPanelLeft = rect.left;
        settings->optionsPanelTop = rect.top;
    }
    // The panel may be the one handling the message that closes it: it goes when that is over.
    OptionsDlg* panel = std::exchange(m_optionsPanel, nullptr);
    panel->ShowWindow(false);
    // From here the list owns the panel. Until now the raw pointer was the only hold on it, so
    // dropping m_optionsPanel any other way would leak it.
    m_retiredPanels.emplace_back(panel);
    PostMessage(kDeletePanelsMessage, 0, 0);
}

void AppWin::OnMenuSelect(int command)
{
    // The text of a command is shown only once there is a scene, the same condition under which
    // RunCommand would carry it out.
    if (!m_helpbar || !Scene::Current())
        return;
    if (command == 0)
        m_helpbar->ShowToolPrompt();
    else
        m_helpbar->SetText(GetCommandText(1, uint32_t(command)).c_str());
}

// Updating on activation also catches a clipboard that another program changed meanwhile, as
// UpdateUi decides there whether Paste is grayed.
void AppWin::OnActivated(bool isActive)
{
    App* app = App::Get();
    if (!app)
        return;
    app->active = isActive;
    if (isActive) {
        // A window manager activates the frame itself, which has nothing to type into.
        const Wnd* focus = GetFocus();
        // A focus that rests in some other window, such as an edit field, is left alone.
        if (!focus || focus == this)
            OnSetFocus(nullptr);
        app->Listeners().OnAppActivate();
        UpdateUi();
    } else {
        app->Listeners().OnAppDeactivate();
    }
}

void AppWin::RestorePlacement()
{
    ShowWindowState(m_maximiseAtStart ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    RecalcLayout();
}

// Writes eleven 32-bit values, 44 bytes: the size, flags, show state, four unused -1 values and
// the normal rectangle. Indices 7 to 10 land at offsets 28 to 40 and index 2 at offset 8, where
// PlacementRect and Create read them, so both sides must change together.
void AppWin::StorePlacement()
{
    App* app = App::Get();
    // A minimised window leaves the earlier record as it is, so the next start does not take its
    // state from an icon.
    if (!app || !app->Profile() || IsIconic())
        return;
    // The rectangle of the unmaximised window is kept even when it is maximised now; the show
    // state beside it says which of the two to open with.
    const Rect normal = GetNormalRect();
    uint8_t record[44] = {};
    const int32_t values[11] = {44, 0, IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL, -1, -1, -1, -1,
                                normal.left, normal.top, normal.right, normal.bottom};
    std::memcpy(record, values, sizeof record);
    app->Profile()->WriteBinary("Settings", "AppWindow", record, sizeof record);
}

// Cuts the client area from the outside in: menu, help bar at the bottom, main tool bar on top,
// tool bar at the left, and the view gets the rest. In 1024 by 768 with a menu of 20, help 28,
// main bar 60 and tool bar 40, the view gets 40,80 to 1024,740. The min and max calls keep a tiny
// window from producing rectangles turned inside out.
void AppWin::RecalcLayout()
{
    View* view = View::Current();
    if (!view || !view->HasWindow() || !HasWindow())
        return;
    Rect r = GetClientRect();
    // The menu bar lies over the top of the client area.
    r.top = std::min(r.bottom, r.top + MenuBarHeight(this));
    bool moved = false;
    size_t slot = 0;
    auto place = [&](Wnd* window, const Rect& rect) {
        // The slot advances even for a missing window, so each bar keeps its own entry in
        // m_layout. The entry is not updated in that case, and a bar made later is still moved
        // into place.
        Rect& last = m_layout[slot++];
        if (!window || !window->HasWindow())
            return;
        // Windows already in place are not moved, so repeated calls cost little and the frame is
        // redrawn only after a real change.
        if (last != rect) {
            window->MoveWindow(rect);
            last = rect;
            moved = true;
        }
        window->ShowWindow(true);
    };
    const int helpHeight = ScaleToDpi(28);
    place(m_helpbar.get(), Rect{r.left, std::max(r.top, r.bottom - helpHeight), r.right, r.bottom});
    r.bottom = std::max(r.top, r.bottom - helpHeight);
    const int mainHeight = m_mainTools ? m_mainTools->GetThickness() : 0;
    place(m_mainTools.get(), Rect{r.left, r.top, r.right, std::min(r.bottom, r.top + mainHeight)});
    r.top = std::min(r.bottom, r.top + mainHeight);
    const int toolWidth = m_toolbar ? m_toolbar->GetThickness() : 0;
    place(m_toolbar.get(), Rect{r.left, r.top, std::min(r.right, r.left + toolWidth), r.bottom});
    r.left = std::min(r.right, r.left + toolWidth);
    // The view goes last since it takes what the bars left over, and the options panel is docked
    // only after the view stands.
    if (m_layout[3] != r) {
        view->MoveWindow(r);
        m_layout[3] = r;
        moved = true;
    }
    DockOptionsPanel();
    if (moved)
        Invalidate();
}

void AppWin::OnSize(int, int)
{
    RecalcLayout();
}

// Safe to call at any time after a change: it derives each state anew from scene, tool, settings
// and clipboard. It returns early until both a scene and a window exist.
void AppWin::UpdateUi()
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!scene || !app || !HasWindow())
        return;
    EditorSettings* settings = EditorSettings::Current();
    if (m_menu) {
        // The menu has no items for these two; the marks go nowhere.
        CheckMenuItem(m_menu, 7006, settings && settings->ShowToolLabels);
        CheckMenuItem(m_menu, 7005, settings && settings->ShowHelpBar);
    }
    if (m_helpbar)
        m_helpbar->ShowToolPrompt();
    // Before the first picture (an error box about the one the command line named may be up)
    // there is no document to name yet.
    SetWindowText(scene->picture ? app->RtcAppPartial + L" - " + GetFileNameOfPath(scene->path) : app->RtcAppPartial);
    Tool* tool = scene->currentTool;
    const int current = tool ? int(tool->GetCommandId()) : 0;
    // The bars are wiped before the current tool's button is pressed, so the button of the
    // previous tool does not stay down.
    if (m_mainTools)
        m_mainTools->ClearStates();
    if (m_toolbar)
        m_toolbar->ClearStates();
    if (current) {
        if (m_mainTools)
            m_mainTools->SetButtonState(current, 1);
        if (m_toolbar)
            m_toolbar->SetButtonState(current, 1);
    }
    const bool modal = tool && tool->IsModal();
    // The panel is settled first because DestroyOptionsPanel and a new panel depend on the tool
    // alone, not on the gray states below.
    UpdateOptionsPanel(tool, modal);

    // Sets the menu item and the button of a command together so they cannot disagree. On the main
    // bar 0 is the normal state and -1 the disabled one.
    auto enable = [&](int command, bool on) {
        if (m_menu)
            EnableMenuItem(m_menu, uint32_t(command), on);
        if (m_mainTools)
            m_mainTools->SetButtonState(command, on ? 0 : -1);
    };
    // A coarse first pass. Undo, redo, cut, copy, delete and paste are set again below under
    // narrower conditions, so those calls must stay after this loop.
    for (int command : kModalCommands)
        enable(command, !modal);
    // The button shows the stored wish, not the panel itself: a modal tool may have its panel open
    // while showOptions is off.
    if (m_mainTools && tool && settings && settings->showOptions)
        m_mainTools->SetButtonState(1027, 1);
    const std::wstring undo = app->GetUndoName().value_or(L"");
    const std::wstring redo = app->GetRedoName().value_or(L"");
    if (m_menu) {
        // The whole item text is replaced, so the shortcut after the tab has to be repeated here
        // and kept in step with kMenu.
        SetMenuItemText(m_menu, 57643, FormatWith(L"&Undo %s\tCtrl+Z", undo));
        SetMenuItemText(m_menu, 57644, FormatWith(L"&Redo %s\tCtrl+Shift+Z", redo));
    }
    enable(57643, !modal && !undo.empty());
    enable(57644, !modal && !redo.empty());
    const bool selection = !scene->noSelection;
    for (int command : {57634, 57635, 1001, 1000})
        enable(command, !modal && selection);
    // Without a picture there is nothing to place a pasted one on.
    enable(57637, !modal && scene->picture && ClipboardHasFormat(CF_BITMAP));
    if (m_menu)
        for (int command : {1009, 1005, 1008, 1006, 1049, 1032, 1033, 1035, 1021, 1025, 1023, 1019})
            CheckMenuItem(m_menu, uint32_t(command), command == current);
}

void AppWin::UpdateOptionsPanel(Tool* tool, bool modal)
{
    const EditorSettings* settings = EditorSettings::Current();
    // A modal tool gets its panel even when the user has switched options off; without a tool
    // there is never one.
    if (!tool || (!(settings && settings->showOptions) && !modal)) {
        DestroyOptionsPanel();
        return;
    }
    // Closing the old panel stores its corner in the settings. The code below reads that corner
    // again, so a floating panel of the next tool opens where the last one stood.
    if (m_optionsPanel && !m_optionsPanel->BelongsToTool(tool->GetClassId()))
        DestroyOptionsPanel();
    if (m_optionsPanel)
        return;
    m_optionsPanel = tool->CreateOptionsDialog();
    if (!m_optionsPanel)
        return;
    // A coordinate of 0 stands for no stored position, so a panel left exactly at the left or top
    // edge comes back docked.
    if (!settings || settings->OptionsDockPos != 0 || settings->optionsPanelLeft == 0 ||
        settings->optionsPanelTop == 0) {
        DockOptionsPanel();
    } else {
        // Only the corner is restored; the size stays the panel's own, as panels of different
        // tools differ.
        const Rect rect = m_optionsPanel->GetWindowRect();
        m_optionsPanel->MoveWindow(Rect{settings->optionsPanelLeft, settings->optionsPanelTop,
                                        settings->optionsPanelLeft + rect.Width(),
                                        settings->optionsPanelTop + rect.Height()});
    }
    m_optionsPanel->ShowWindow(true);
}

void AppWin::DockOptionsPanel()
{
    const EditorSettings* settings = EditorSettings::Current();
    if (m_optionsPanel && settings)
        m_optionsPanel->Dock(settings->OptionsDockPos);
}

void AppWin::ShowHelp(const std::wstring& file, int command, uint32_t data)
{
    const std::wstring full = ResolvePath(file);
    // The help is a folder of pages: the file names its contents, the index, the search and
    // every topic are pages beside it.
    const std::wstring page = IsHtmlPage(full) ? HelpPage(full, command, int(data)) : full;
    const std::filesystem::path native = NativePath(page);
    if (native.empty() || !shell::OpenWithDefaultProgram(native.string()))
        if (App* app = App::Get())
            app->ErrorBox(kNoHelpViewerText, ShownPath(page), Handle());
}

void AppWin::ShowContextHelp(int helpId)
{
    ShowHelpCommand(*this, kHelpContext, uint32_t(helpId));
}

// The frame passes the focus straight on, because PreTranslateMessage accepts accelerators only
// while the view has it.
void AppWin::OnSetFocus(Wnd*)
{
    if (View* view = View::Current())
        view->SetFocus();
}

// Returning true means the key is used up and goes no further. Table keys come first, then F1,
// which is accepted with any modifiers.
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
            // The key of a grayed item is swallowed instead of passed on, so the menu's gray state
            // also guards the keyboard. Command 1034 runs regardless of its item's state.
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

// True means the command was recognised, not that it succeeded: a cancelled dialog also returns
// true. Without a scene or an app, nothing is recognised.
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
        // False from the question means the user backed out, and the current picture stays.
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
        // A picture still bearing the default name from the string table has no file of its own
        // yet, so Save goes on to Save As. The comparison ignores case.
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
    // Posted, not called, so closing begins only after the menu or key handling that led here has
    // returned.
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
    case 1100:
        ShowHelpCommand(*this, kHelpContents, 0);
        return true;
    case 57666:
        ShowHelpCommand(*this, kHelpIndex, 0);
        return true;
    case 1102:
        ShowHelpCommand(*this, kHelpSearch, 0);
        return true;
    case 1030: RunModal<BlurDlg>(); return true;
    case 1029: RunModal<SharpenDlg>(); return true;
    case 1031: RunModal<ReplaceColorDlg>(); return true;
    case 1017: RunModal<BrightnessDlg>(); return true;
    case 1058: {
        ProgramSettings dialog;
        dialog.DoModal(this);
        return true;
    }
    case 57664: {
        AboutBox about(this);
        about.DoModal(this);
        return true;
    }
    case 1027:
        // Follows the visible panel rather than flipping the flag: with a panel open the setting
        // becomes false, without one true. UpdateUi then creates or closes the panel to match.
        if (EditorSettings* settings = EditorSettings::Current())
            settings->showOptions = m_optionsPanel == nullptr;
        UpdateUi();
        return true;
    case 7005:
        if (EditorSettings* settings = EditorSettings::Current(); settings && app->Profile()) {
            settings->SetShowHelpBar(*app->Profile(), !settings->ShowHelpBar);
            if (m_helpbar)
                m_helpbar->ShowWindow(settings->ShowHelpBar);
        }
        RecalcLayout();
        UpdateUi();
        return true;
    case 7006:
        // The setting must be stored before CreateBars, which reads it back from the profile to
        // choose the button picture and the labels.
        if (EditorSettings* settings = EditorSettings::Current(); settings && app->Profile())
            settings->SetShowToolLabels(*app->Profile(), !settings->ShowToolLabels);
        CreateBars();
        if (m_optionsPanel)
            m_optionsPanel->Invalidate();
        RecalcLayout();
        UpdateUi();
        return true;
    case 1103: app->MessageBox(6015, L"", MB_ICONINFORMATION | MB_OK, Handle()); return true;
    case 1106:
        ShowWindowState(SW_SHOWMINIMIZED);
        // Only a web address is handed to the desktop: a default.ini value is outside input.
        if (StartsWithNoCase(app->companyWebsite, L"http://") || StartsWithNoCase(app->companyWebsite, L"https://"))
            shell::OpenWithDefaultProgram(WideToUtf8(app->companyWebsite));
        return true;
    default: break;
    }
    // Reached only for numbers the switch did not take, so a fixed command wins over a recent
    // file. For 57618 the index is 2, the third file. An index past the end of the list does
    // nothing but still counts as handled.
    if (id >= 57616 && id < 57616 + App::kRecentFiles) {
        const std::vector<std::wstring> files = app->RecentFiles();
        if (size_t(id - 57616) < files.size())
            app->OpenDocumentFile(files[size_t(id - 57616)]);
        return true;
    }
    // Whatever remains may be a tool; a class of 0 means that no tool has this command, and the
    // caller learns that it was not handled.
    const int classId = ToolClassOfCommand(id);
    if (classId) {
        setTool(classId);
        return true;
    }
    return false;
}

intptr_t AppWin::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    switch (msg) {
    // The base class does not see this message, so a refused question in OnClose really leaves the
    // window open.
    case WM_CLOSE: OnClose(); return 0;
    case kDeletePanelsMessage: m_retiredPanels.clear(); return 0;
    case kActivatedMessage: OnActivated(true); return 0;
    case kDeactivatedMessage: OnActivated(false); return 0;
    case WM_MOVE:
    // The base class goes first, so the panel is docked against the window's new position.
    case WM_MOVING:
        // A docked panel comes along with the window.
        Wnd::OnMessage(msg, wParam, lParam);
        DockOptionsPanel();
        return 0;
    // The low word of wParam is the command and the high word holds the flags. A separator has
    // command 0 and so brings back the tool's prompt.
    case WM_MENUSELECT:
        // A closing menu (0xFFFF with command 0) shows the tool's text again, a popup empties.
        if ((wParam >> 16 & 0xFFFF) == 0xFFFF && (wParam & 0xFFFF) == 0) {
            OnMenuSelect(0);
        } else if ((wParam >> 16) & MF_POPUP) {
            if (m_helpbar)
                m_helpbar->SetText(L"");
        } else {
            OnMenuSelect(int(wParam & 0xFFFF));
        }
        return 0;
    case WM_HELP:
        if (wParam == kHelpFromWindow) {
            if (Scene* scene = Scene::Current())
                scene->ShowContextHelp();
        } else {
            RunCommand(1100);
        }
        return 0;
    default: break;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

// Each step relies on the one before: the question may still stop everything, the placement needs
// the window as the user left it, and the result file needs the scene's path before Reset.
void AppWin::OnClose()
{
    App::Log(L"AppWin::OnClose()");
    Scene* scene = Scene::Current();
    App* app = App::Get();
    // Asked to end from outside (a logout, `kill`), the program asks nothing: no box would be
    // answered, and a cancelled prompt would leave it running with every later close refused.
    if (scene && !TerminationRequested() && !scene->AskSavePicture(6008))
        return;
    StorePlacement();
    // The caller gets a path only for a picture that has a name and no unsaved changes. If changes
    // remain, for instance when an outside request to end skipped the question, no result file is
    // written.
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

// Each UTF-16 unit is written low byte first whatever the machine's byte order. The path "C:"
// gives FF FE 43 00 3A 00, and a character beyond U+FFFF takes two units, four bytes. An empty
// path still gives a file of the two mark bytes.
bool WriteResultFile(const std::wstring& resultFile, const std::wstring& savedPath)
{
    const std::filesystem::path native = NativePath(ResolvePath(resultFile));
    // A result path that cannot be turned into a native one counts as a failed write, and OnClose
    // then tells the user.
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
