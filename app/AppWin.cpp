/*
 * Runs the main window: it builds the menus and bars, lays them out around the view, and turns
 * keys and menu picks into actions on the design. Create makes the window and the view's window;
 * InitMenus adds bars and menus later, and until then the view fills the client area.
 * PreTranslateMessage turns a shortcut into WM_COMMAND, and OnCommand then tries tools, wizards,
 * command tables and the design in a fixed order. UpdateUi recomputes menu and button states from
 * the design, selection, view and settings, and ApplyGreyRule finally switches off what
 * CanHandleCommand refuses.
 */
#include "app/AppWin.h"
#include "core/Edition.h"

#include "app/App.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelConvert.h"
#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "app/AppState.h"
#include "app/FrameCommands.h"
#include "app/LogoDlg.h"
#include "app/AppProfile.h"
#include "app/FrameTables.h"
#include "app/WizardCommands.h"
#include "app/LaunchOptions.h"
#include "app/MainTabs.h"
#include "app/MainTools.h"
#include "app/ProgramIdentity.h"
#include "app/StartupWindows.h"
#include "app/UpdateCheck.h"
#include "app/WindowPlacement.h"
#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Dialog.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/ZezavProgramSettings.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/MeshBooleanObjects.h"
#include "shape/Shape.h"
#include "shape/kernels/SolidBooleanOp.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "ui/Helpbar.h"
#include "ui/LayerCtrl.h"
#include "ui/NavWheel.h"
#include "ui/PropDlg.h"
#include "ui/PerspToolbar.h"
#include "ui/Tabbar.h"
#include "ui/Toolbar.h"
#include "ui/SmallIconStrip.h"
#include "ui/SvgIcons.h"
#include "ui/ToolbarIcons.h"
#include "import/CadWizard.h"
#include "app/RunCreateMovie.h"
#include "walkthrough/RoamviewDlg.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UIFloatEdit.h"
#include "ui/UIStringEdit.h"
#include "plants/Plant.h"
#include "ui/UiTheme.h"
#include "zezav/ZezavBackDlg.h"
#include "zezav/ZezavEnvironmentSettings.h"

#include <algorithm>
#include <cstdio>

namespace {

// Set by the constructor and cleared in OnDestroy, so AppWin::Current() gives null before the
// frame exists and after it has let go of its parts.
AppWin* g_appWin = nullptr;
// The file kind of a plant grown from a tree description (Plant::FileKind).
constexpr int kHighDetailPlantKind = 14;

// The corners are written as origin plus size: 1280 by 800 pixels at (60, 40). It is used when no
// window placement has been stored.
constexpr Rect kDefaultRect{60, 40, 60 + 1280, 40 + 800};

// The picture's alpha as an opaque grey picture, the form the bars blend through.
DrawBitmap MaskOf(const DrawBitmap& picture)
{
    DrawBitmap mask(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            // The top byte is the alpha. It is copied into the three colour bytes under a full top
            // byte, so an alpha of 0x80 becomes 0xFF808080.
            const uint32_t a = picture.Pixel(x, y) >> 24;
            mask.SetPixel(x, y, 0xFF000000u | a << 16 | a << 8 | a);
        }
    return mask;
}

// Builds a menu from its definition, calling itself for each popup item. An item that is no popup
// and has command 0 becomes a separator. Null is returned if the menu cannot be created, and the
// caller has to destroy what it gets.
MenuHandle BuildMenu(const FrameTables::MenuDef& def)
{
    MenuHandle menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    for (const FrameTables::MenuDef& item : def.items) {
        if (item.popup)
            AppendSubmenu(menu, BuildMenu(item), item.text);
        else if (item.command == 0)
            AppendMenuSeparator(menu);
        else
            AppendMenuItem(menu, static_cast<uint32_t>(item.command), item.text);
    }
    return menu;
}

// Walks the definition the way BuildMenu does, but skips separators. It adds to the set without
// clearing it, so several menu trees can be gathered into one, and a command found in two menus is
// held once.
void CollectCommands(const FrameTables::MenuDef& def, std::set<int>& out)
{
    for (const FrameTables::MenuDef& item : def.items) {
        if (item.popup)
            CollectCommands(item, out);
        else if (item.command)
            out.insert(item.command);
    }
}

// Clamps a rectangle to no negative extent: a minimised frame has no room at all.
Rect Clamped(Rect r)
{
    // The left and top edges stay put; only the far edges move. With left 500 and right 420, right
    // becomes 500 and the width 0 instead of -80.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// Commands the frame carries out itself (besides tools and the table-driven ranges).
constexpr int kHandledCommands[] = {57643, 57644, 907, 8351, 5102, 5103, 57665, 1042, 1016, 1000,
                                    1001, 1242,
                                    // the settings dialogs
                                    1031, 1013, 9681, 10371,
                                    // the design's edit commands
                                    1004, 57635, 57634, 57637, 1072, 1005, 1012, 1052, 1006, 1007,
                                    1064, 9967, 1084, 1003, 1008, 1060, 1061, 1041, 1087, 1088,
                                    // solid operations
                                    9544, 9545, 9546, 9547,
                                    // the terrain elevation import
                                    9948,
                                    // the accent wizard
                                    9194,
                                    // the swimming pool wizard
                                    1913,
                                    // the pond wizard
                                    1911,
                                    // about box, update check, company logo
                                    57664, 1022, 1029,
                                    // Select Plants
                                    1065,
                                    // the conversion into a custom model
                                    1056,
                                    // the photo lighting sets (Environment Settings), day and night, and the
                                    // photograph behind the design (Background Picture)
                                    4386, 1999, 1033,
                                    // movies and pictures of the view, the photo design's picture
                                    1002, 1050, 1049,
                                    // the CAD and satellite imports, the landscape, house and symbol wizards
                                    9620, 9543, 1906, 1905, 1053};

// Convert to Custom Model: asked first, refused above the option's triangle limit.
void ConvertCustomModel(Scene& scene)
{
    // The question comes before the count, so a user who answers Yes with nothing convertible
    // selected sees the command end without a further message.
    if (App::MessageBoxRes(7177, {}, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    const long long triangles = CountSelectedModelTriangles(scene);
    if (triangles == 0)
        return;
    // A count equal to the limit is accepted: with the default, 1000000 triangles pass and 1000001
    // are refused.
    const int limit = App::GetOptionInt("MaxCustomModelTris", 1000000);
    if (triangles > limit) {
        // During shutdown the message is left out, but the conversion is refused all the same.
        if (!App::ShuttingDown()) {
            wchar_t text[512];
            std::swprintf(text, 512, LoadStr(8329).c_str(), int(triangles), limit);
            App::MessageBoxText(text, MB_OK | MB_ICONWARNING);
        }
        return;
    }
    WaitCursor wait;
    // The empty model is created first and the conversion then fills it. If that fails, the model
    // is destroyed again, so that no empty object is left behind.
    auto* model = static_cast<CustomModel*>(App::CreateControl(ClassIds::CustomModel));
    if (model && !ConvertSelectionToCustomModel(scene, model))
        App::DestroyControl(model);
}

} // namespace

// The design's hooks to the property panel and the frame (AppWinPanel.cpp).

constexpr unsigned kActivateApp = 0x001C;  // WM_ACTIVATEAPP
// Messages the frame posts to itself from the WM_ACTIVATEAPP branch of OnMessage and handles
// further down in the same method. The two numbers must stay distinct from each other and from
// other private messages of this window.
constexpr unsigned kActivated = WM_USER + 5;
constexpr unsigned kDeactivated = WM_USER + 6;
constexpr int kMinTrackSize = 300;

// The update-priority band of the terrain sculptors.
constexpr uint32_t kSculptorPriorityBand = 0x04000000;

// Copies the button table into the frame and builds the lookups by class, by command and by
// select-by-type command. The frame also registers itself here, so AppWin::Current() works before
// the window has been created.
AppWin::AppWin()
{
    const auto rows = FrameTables::ObjectButtons();
    m_objectButtons.assign(rows.begin(), rows.end());
    // Both indexes store pointers into m_objectButtons. The vector must therefore be complete
    // before this loop and must not grow or be reassigned afterwards, or the pointers would
    // dangle. Rows with class 0 get no class entry, and where two rows share a key the later one
    // replaces the earlier.
    for (const ObjectButton& row : m_objectButtons) {
        if (row.ClassId != 0)
            m_classIndex[row.ClassId] = &row;
        m_commandIndex[row.Command] = &row;
    }
    for (const FrameTables::SelectByType& entry : FrameTables::SelectByTypeTable())
        m_selectByType[entry.command] = entry.classId;
    g_appWin = this;
}

// Made on the first request and kept until OnDestroy resets it. The frame owns the wheel; callers
// get a plain pointer that must not be used after the frame's teardown.
NavWheel* AppWin::GetNavWheel()
{
    if (!m_navWheel)
        m_navWheel = std::make_unique<NavWheel>();
    return m_navWheel.get();
}

AppWin::~AppWin()
{
    // A frame whose window was never made still lets go of what it holds.
    if (HasWindow())
        DestroyWindow();
    else
        OnDestroy();
}

// Takes the frame apart: the panel and bars first, then the menus, then the global pointer. The
// owning pointers are reset and the menu handles emptied, so a second pass finds nothing left to
// delete twice. The destructor calls this directly when there is no window.
void AppWin::OnDestroy()
{
    m_propDlg.reset();
    // Its tooltip anchors are children of the view window: gone before the windows are.
    m_navWheel.reset();
    m_helpbar.reset();
    m_mainTabs.reset();
    m_mainTools.reset();
    m_perspToolbar.reset();
    m_editToolbar.reset();
    m_viewTabs.reset();
    m_layerCtrl.reset();
    // The bar shows m_mainMenu, so it is detached before that menu is destroyed below.
    DetachMenuBar(this);
    // SetUpMenus put the popup of m_editMenu at position 1 of the main menu, so two menus hold it.
    // Destroying a menu takes its popups along; removing the entry first leaves the popup to
    // m_editMenu alone and keeps it from being destroyed twice.
    if (m_mainMenu && m_editMenu)
        RemoveMenuItem(m_mainMenu, 1);
    for (MenuHandle* menu : {&m_mainMenu, &m_editMenu, &m_layerMenu, &m_pointMenu}) {
        DestroyMenu(*menu);
        *menu = MenuHandle{};
    }
    // If another frame has registered itself in the meantime, its pointer is left alone.
    if (g_appWin == this)
        g_appWin = nullptr;
}

// Cuts one column out of the large icon strip, scales it to 32 pixels at the current scale and
// flattens it onto the background. The result is opaque and owned by the caller, or null if the
// strip is not loaded or has no such column.
std::unique_ptr<DrawBitmap> MakeClassIcon(int index, Color background)
{
    if (index < 0)
        index = TheEdition().noIconColumn;
    const UiIconStrips& strips = IconStrips();
    const int cell = strips.largeSize;
    // The cell size is checked before it is used as a divisor. A strip 320 pixels wide with cells
    // of 32 has ten columns, so the indexes 0 to 9 pass and 10 returns null.
    if (index < 0 || cell <= 0 || strips.large.IsNull() || strips.large.Height() < cell ||
        index >= strips.large.Width() / cell)
        return nullptr;
    const int size = ScalePx(32);
    DrawBitmap icon = strips.large.Copy({index * cell, 0, (index + 1) * cell, cell});
    if (cell != size)
        icon = icon.Scaled(size, size);
    // Clear pixels keep the background exactly: the combo box and panel rows match it.
    auto picture = std::make_unique<DrawBitmap>(size, size);
    // The rows store blue, green, red and alpha in that byte order, so the background is taken
    // apart in the same order.
    const int back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
    for (int y = 0; y < size; ++y) {
        const uint8_t* s = icon.Row(y);
        uint8_t* d = picture->Row(y);
        for (int x = 0; x < size; ++x, s += 4, d += 4) {
            // Blends by alpha, with 127 added for rounding. A value of 200 at alpha 128 over 100
            // gives (25600 + 12700 + 127) / 255 = 150. At alpha 0 the sum is 255 times the
            // background plus 127, and the division returns the background unchanged.
            for (int i = 0; i < 3; ++i)
                d[i] = static_cast<uint8_t>((s[i] * s[3] + back[i] * (255 - s[3]) + 127) / 255);
            d[3] = 255;
        }
    }
    return picture;
}

AppWin* AppWin::Current()
{
    return g_appWin;
}

// The pointer leads into m_objectButtons and stays valid as long as the frame. A row can exist
// without a tool, so callers also test Tool >= 0 before they switch to it.
const ObjectButton* AppWin::FindCommandRow(int command) const
{
    const auto it = m_commandIndex.find(command);
    return it == m_commandIndex.end() ? nullptr : it->second;
}

// Class 0 finds nothing here, because the constructor leaves such rows out of the index.
const ObjectButton* AppWin::FindClassRow(int classId) const
{
    const auto it = m_classIndex.find(classId);
    return it == m_classIndex.end() ? nullptr : it->second;
}

// Zero means that no class belongs to the command. CanHandleCommand relies on this to refuse the
// unused numbers between 7500 and 7601.
int AppWin::SelectByTypeClass(int command) const
{
    const auto it = m_selectByType.find(command);
    return it == m_selectByType.end() ? 0 : it->second;
}

Wnd* AppWin::ViewArea() const
{
    return View::Current();
}

// Null without a view, and also when the view has no viewport yet, so callers must test the
// result.
Viewport* AppWin::GetViewport() const
{
    return View::Current() ? View::Current()->viewport : nullptr;
}

// The view object exists before its window does; keys are only translated once both are there.
bool AppWin::HasView() const
{
    return View::Current() && View::Current()->HasWindow();
}

// Chooses the start rectangle and the first title. A stored placement replaces the default and is
// fitted to the monitor nearest its saved top left corner. The title set here is replaced as soon
// as UpdateUi runs with a design.
bool AppWin::PreCreateWindow(Rect& rect)
{
    rect = kDefaultRect;
    if (const auto stored = WindowPlacement::Load())
        rect = stored->StartRect(MonitorRectNearest(stored->normal.left, stored->normal.top));
    SetWindowText(Product().Caption.empty() ? Product().ProductNameYear : Product().Caption);
    return true;
}

// Makes the frame window, sets its size limits and icon, then creates the view's window inside it.
// The View object must already exist, otherwise this fails with the frame window already made. The
// bars are not there yet, so the layout at the end gives the view the whole client area.
bool AppWin::Create()
{
    Rect rect;
    if (!PreCreateWindow(rect) || !CreatePopup(nullptr, rect, kWndCloseMessage))
        return false;
    // A size fixed on the command line is the only size; otherwise no smaller than 300 x 300.
    const LaunchOptions& options = GetLaunchOptions();
    // Both numbers must be positive to count. Equal minimum and maximum limits then hold the
    // window at that size, while the zeros in the other branch set no upper limit.
    if (options.AuthorWidth > 0 && options.AuthorHeight > 0)
        SetWindowSizeLimits(Handle(), options.AuthorWidth, options.AuthorHeight, options.AuthorWidth,
                            options.AuthorHeight);
    else
        SetWindowSizeLimits(Handle(), kMinTrackSize, kMinTrackSize, 0, 0);
    SetMainWindow(Handle());
    SetIconFromFile(NativePath(ProgramFolder() + L"data\\ui\\sodwick-designer.svg").string());
    View* view = View::Current();
    if (!view || !view->Create(this, GetClientRect()))
        return false;
    LayoutChildren();
    return true;
}

void AppWin::OnCreate()
{
    // A property panel always exists, empty until something is selected or a tool starts.
    m_propDlg = std::make_unique<PropDlg>();
    m_propDlg->Create(this);
    m_propDlg->ShowWindow(true);
}

// The second half of the start, after Create. The bars are born with placeholder rectangles, and
// the menu bar takes height from the client area, so the layout has to follow both steps.
void AppWin::InitMenus()
{
    CreateChildWindows();
    SetUpMenus();
    LayoutChildren();
}

// Builds the four menus, trims the main one to the edition and launch options, and attaches it to
// the frame. If the main menu fails, nothing else is built. Where the design wizard is not
// offered, its items are deleted from the last position to the first, so that a deletion does not
// shift the positions still to be looked at.
void AppWin::SetUpMenus()
{
    m_mainMenu = BuildMenu(FrameTables::MainMenu());
    if (!m_mainMenu)
        return;
    // The developer popup stays only in the source tree, and not for a fixed-size window.
    const LaunchOptions& options = GetLaunchOptions();
    const bool fixedSize = options.AuthorWidth > 0 && options.AuthorHeight > 0;
    // The deletion goes by position and must come before the Edit popup is inserted at position 1,
    // which would move the developer popup from 6 to 7.
    if (!(Product().SourceTreeMode && !fixedSize))
        DeleteMenuItem(m_mainMenu, 6);
    m_editMenu = BuildMenu(FrameTables::EditMenu());
    m_layerMenu = BuildMenu(FrameTables::LayerMenu());
    m_pointMenu = BuildMenu(FrameTables::PointMenu());
    // The popup stays part of m_editMenu as well. OnDestroy takes it out of the main menu by the
    // same position, so whatever changes the order of the first entries must change that place
    // too.
    if (MenuHandle editPopup = GetSubMenu(m_editMenu, 0))
        InsertSubmenu(m_mainMenu, 1, editPopup, LoadStr(9160));
    if (!options.CallerName.empty())
        SetMenuItemText(m_mainMenu, 57665, FormatWithText(LoadStr(8596), options.CallerName));
    // The design-wizard icon is also whether the program offers the wizard at all.
    if (TheEdition().photoFrame && Product().DesignWizardIcon == 0)
        if (MenuHandle holder = FindMenuHolding(m_mainMenu, 8606))
            for (int i = GetMenuItemCount(holder) - 1; i >= 0; --i)
                if (GetMenuItemId(holder, i) == 8606)
                    DeleteMenuItem(holder, i);
    UpdateRecentFileMenu();
    // Gathered from the definitions, not from the finished menus, so commands of deleted items are
    // in the set too. PreTranslateMessage and ApplyGreyRule read it; the layer and point menus are
    // not part of it.
    m_menuCommands.clear();
    CollectCommands(FrameTables::MainMenu(), m_menuCommands);
    CollectCommands(FrameTables::EditMenu(), m_menuCommands);
    AttachMenuBar(this, m_mainMenu);
}

// Loads the logo, the icon strips and the toolbar button pictures that the bars are made from, so
// it has to run before the bars are created. The main button picture depends on the stored label
// setting, which is why a change of that setting rebuilds the bars.
void AppWin::LoadToolbarBitmaps()
{
    m_pictures.logo = DrawBitmap();
    m_pictures.logoMask = DrawBitmap();
    // The plain logo file is the condition for having a logo at all. The themed one is then
    // preferred, with the plain one as fallback if it is absent or does not load, and the mask is
    // made from whichever was loaded.
    if (const std::string logo = IconFilePath(L"data\\logo\\tez_toolbar_logo.png"); !logo.empty()) {
        const std::string themed = IconFilePath(L"data\\logo\\tez_toolbar_logo" + GetThemeSuffix() + L".png");
        if (themed.empty() || !m_pictures.logo.Load(themed))
            m_pictures.logo.Load(logo);
        m_pictures.logoMask = MaskOf(m_pictures.logo);
    }
    LoadIconStrip();
    LoadSmallIconStrip();
    const bool labels = AppProfile::GetInt("Settings", "ShowToolLabels", 1) != 0;
    m_pictures.mainButtons = LoadUiThemePicture(labels ? L"ui_maintoolbar_buttons.dds"
                                                       : L"ui_maintoolbarsm_buttons.dds");
    m_pictures.editButtons = LoadUiThemePicture(L"ui_edittoolbar_buttons.dds");
}

// Reloads the large icons for the current theme and derives the dimmed set from them. The old
// pictures are emptied first, so after a failed load the icons are missing instead of being left
// over from the theme before.
void AppWin::LoadIconStrip()
{
    UiIconStrips& strips = IconStrips();
    const UiTheme* theme = GetUiTheme();
    // The cell size is set before the path is formed, because the path depends on it.
    // MakeClassIcon later cuts its columns by the same number.
    strips.largeSize = theme ? theme->iconSize : 32;
    strips.large = DrawBitmap();
    m_pictures.largeIcons = DrawBitmap();
    m_pictures.largeIconsDimmed = DrawBitmap();
    const std::string path =
        IconFilePath(ToolbarIconStripPath(GetThemeSuffix(), strips.largeSize, GetDefaultFolder(10)));
    // The leading colons select the free function of the same name, which reads a file into a
    // picture; without them the name would mean this method.
    if (path.empty() || !::LoadIconStrip(path, strips.large)) {
        App::Log("Error loading toolbar icons");
        return;
    }
    m_pictures.largeIcons = strips.large;
    m_pictures.largeIconsDimmed = MakeDisabledStrip(strips.large);
}

void AppWin::LoadSmallIconStrip()
{
    UiIconStrips& strips = IconStrips();
    strips.small = DrawBitmap();
    strips.smallDisabled = DrawBitmap();
    // The table is scaled before PrepareStrip puts the widths of the strip into it, so the two
    // calls must keep this order.
    SmallIconStrip::ScaleIconTable();
    // A strip whose trailer is missing or damaged is built again before use; its widths go
    // into the small-icon table.
    const std::string path = SmallIconStrip::PrepareStrip(
        GetThemeSuffix(), SmallIconStrip::CellHeight(ScreenDpi()), GetDefaultFolder(10));
    if (path.empty() || !::LoadIconStrip(path, strips.small)) {
        App::Log("Error loading small icons");
        return;
    }
    strips.smallDisabled = MakeDisabledStrip(strips.small);
}

// Does nothing if the tabs exist or the edition is the photo frame, so it can be called again at
// each rebuild. LayoutBars accepts missing tabs.
void AppWin::CreateMainTabs()
{
    if (m_mainTabs || TheEdition().photoFrame)
        return;
    std::vector<MainTab> tabs;
    for (int command : FrameTables::MainTabCommands())
        tabs.push_back(MainTab{command, GetCommandText(0, static_cast<uint32_t>(command)), {}});
    // A placeholder of one pixel; LayoutBars gives the tabs their place.
    m_mainTabs = std::make_unique<MainTabs>(this, tabs, Rect{0, 0, 1, 1}, 0);
    m_mainTabs->ShowWindow(true);
    m_mainTabs->SelectCommand(5002);
}

// Needs the edit button picture, so LoadToolbarBitmaps has to come first. Without that picture
// there is no edit toolbar, and the code that uses m_editToolbar tests for null.
void AppWin::CreateEditToolbar()
{
    if (m_editToolbar || m_pictures.editButtons.IsNull())
        return;
    m_editToolbar = std::make_unique<Toolbar>(
        this, 1, FrameTables::EditToolbarItems(), m_pictures.editButtons, nullptr,
        m_pictures.largeIcons, nullptr, m_pictures.largeIconsDimmed, true, false);
    m_editToolbar->ShowWindow(true);
}

// Follows the same rule as CreateMainTabs: made once, and not in the photo edition. UpdateUi
// selects the tab that matches the current view.
void AppWin::CreateViewTabs()
{
    if (m_viewTabs || TheEdition().photoFrame)
        return;
    std::vector<Tabbar::Tab> tabs;
    for (int command : FrameTables::ViewTabCommands()) {
        Tabbar::Tab tab;
        tab.command = command;
        tab.text = GetCommandText(0, static_cast<uint32_t>(command));
        tabs.push_back(tab);
    }
    m_viewTabs = std::make_unique<Tabbar>(this, 2, tabs, Rect{0, 0, 1, 1}, true);
    m_viewTabs->ShowWindow(true);
}

// Makes the bars that are missing. The main tools and the helpbar are replaced at each call, while
// the others are kept if they exist; RebuildChildWindows therefore empties their pointers first to
// have them made anew.
void AppWin::CreateChildWindows()
{
    LoadToolbarBitmaps();
    CreateMainTabs();
    // The old tools go even if the button picture failed to load, in which case the frame runs
    // without a palette and m_mainTools stays null.
    m_mainTools.reset();
    if (!m_pictures.mainButtons.IsNull()) {
        m_mainTools = std::make_unique<MainTools>(this);
        m_mainTools->ShowWindow(true);
    }
    CreateEditToolbar();
    CreateViewTabs();
    CreateLayerCtrl();
    if (!m_perspToolbar) {
        m_perspToolbar = std::make_unique<PerspToolbar>(this);
        m_perspToolbar->ShowWindow(true);
    }
    // Reset before the assignment: otherwise the new helpbar would be constructed while the old
    // one still existed.
    m_helpbar.reset();
    m_helpbar = std::make_unique<Helpbar>(this, FrameTables::HelpTokens());
    m_helpbar->ShowWindow(true);
}

// Replaces the bars after a change of their look and restores the tab, view and palette page that
// were shown. The order matters: the selections are read, the old bars are moved into locals, the
// new ones are made, then selected and laid out. The old bars die with the locals at the end of
// the method.
void AppWin::RebuildChildWindows()
{
    // The selection is kept as a command, not as an index, so it does not depend on tab positions.
    // No selection (-1) or an index past the end falls back to 5002, the tab that CreateMainTabs
    // selects.
    const int tabCommand =
        m_mainTabs && m_mainTabs->Selected() >= 0 &&
                m_mainTabs->Selected() < static_cast<int>(m_mainTabs->Tabs().size())
            ? m_mainTabs->Tabs()[m_mainTabs->Selected()].command
            : 5002;
    int viewCommand = 5100;
    if (m_viewTabs && m_viewTabs->Selected() >= 0 &&
        m_viewTabs->Selected() < static_cast<int>(m_viewTabs->Tabs().size()))
        viewCommand = m_viewTabs->Tabs()[m_viewTabs->Selected()].command;
    // Read before m_mainTools is moved away below, since the new palette knows nothing of the old
    // page.
    const int page = m_mainTools ? m_mainTools->CurrentPage() : 0;
    // The old bars stay on screen until the new ones are up.
    auto oldTabs = std::move(m_mainTabs);
    auto oldTools = std::move(m_mainTools);
    auto oldEdit = std::move(m_editToolbar);
    auto oldViewTabs = std::move(m_viewTabs);
    auto oldPersp = std::move(m_perspToolbar);
    CreateChildWindows();
    if (m_mainTools && page >= 0)
        m_mainTools->ShowPage(page);
    if (m_mainTabs)
        m_mainTabs->SelectCommand(tabCommand);
    if (m_viewTabs)
        m_viewTabs->SelectTab(viewCommand);
    LayoutChildren();
    UpdateUi();
}

void AppWin::ActivateFrame(int showCommand)
{
    ShowWindowState(showCommand);
}

// Fills in the state to be stored for the next start. Without a window it returns false and leaves
// the placement untouched. The rectangle is the restored one, so a maximised frame does not store
// the screen's size as its normal size.
bool AppWin::GetPlacement(WindowPlacement& placement) const
{
    if (!HasWindow())
        return false;
    placement.showCmd = IsIconic()   ? SW_SHOWMINIMIZED
                        : IsZoomed() ? SW_SHOWMAXIMIZED
                                     : SW_SHOWNORMAL;
    placement.normal = GetNormalRect();
    return true;
}

// ---- layout

AppWin::LayoutRects AppWin::ComputeLayout(const LayoutInput& in)
{
    // Works out the rectangles from the input alone and touches no window, so the same input gives
    // the same layout. Widths are mainly counted in quarters of cx and heights in eighths of cy,
    // so the bars grow with these base units.
    const int cx = in.cx;
    const int cy = in.cy;
    const Rect& c = in.client;
    const int tabHeight = in.photoFrame ? 0 : 2 * cy;
    // With cy 16 the palette is 16 * 30 / 8 = 60 pixels high, and the labels add 16 * 19 / 8 = 38,
    // which makes 98. The tab strip above it takes another 32.
    const int paletteHeight = (cy * 30) / 8 + (in.paletteLabels ? (cy * 19) / 8 : 0);
    const int editWidth = (cx * 30) / 4;
    // The text is followed by three pieces of 18 units and two of 3. With cx 8 that is 3 * 36 + 2
    // * 6 = 120 pixels plus the width of the text.
    const int perspWidth = in.perspTextWidth + 3 * ((cx * 18) / 4) + 2 * ((cx * 3) / 4);
    const int bottomRow = (cy * 21) / 8;
    // Scales 12 pixels from 96 dpi and rounds up: 96 dpi gives 12, 120 dpi gives 15, and 100 dpi
    // gives 13 for an exact 12.5. The smallest panel width and the helpbar height are rounded in
    // the same way.
    const int gap = (in.dpi * 12 + 95) / 96;
    const int minPanel = (in.dpi * 30 + 95) / 96;
    // The stored width is a number of units, limited to 10 to 1000 before it is scaled. The
    // default 220 with cx 8 becomes 440 pixels.
    const int preferred = std::clamp(in.propDlgWidth, 10, 1000) * cx / 4;
    // What the client width leaves for the panel after two gaps, a minimum for the layer bar, the
    // view tabs with the perspective bar, and the edit bar. The minimum for the layer bar is 120 +
    // 24 + 72 = 216 pixels with cx 8. In a narrow frame the result can be negative.
    const int room = c.right - c.left - 2 * gap -
                     ((cx * 60) / 4 + 4 * ((cx * 3) / 4) + 2 * ((cx * 18) / 4)) -
                     (in.photoFrame ? 0 : perspWidth + in.viewTabsWidth) - editWidth;
    // The panel gets its preferred width unless there is less room, but not less than the minimum.
    // At 96 dpi the minimum is 30: a preferred 440 with room for 300 gives 300, and with a room of
    // -50 it gives 30.
    const int panelWidth = std::max(minPanel, std::min(preferred, std::max(room, minPanel)));
    const int helpHeight = in.showHelpbar ? (in.dpi * 28 + 95) / 96 : 0;

    // The band runs from the palette down to the helpbar. The edit bar and the panel take its full
    // height, while the view shares the middle with a bottom row for the view tabs, the
    // perspective bar and the layer bar.
    const int bandTop = c.top + tabHeight + paletteHeight;
    const int bandBottom = c.bottom - helpHeight;
    const int rowTop = bandBottom - bottomRow;
    LayoutRects r;
    r.tabs = {c.left, c.top, c.right, c.top + tabHeight};
    r.palette = {c.left, c.top + tabHeight, c.right, bandTop};
    r.editBar = {c.left, bandTop, c.left + editWidth, bandBottom};
    r.panel = {c.right - panelWidth, bandTop, c.right, bandBottom};
    // Runs from left to right along the bottom row. The layer bar comes last and takes all that is
    // left up to the panel, which is why room was kept for it above.
    int x = c.left + editWidth;
    r.viewTabs = {x, rowTop, x + in.viewTabsWidth, bandBottom};
    x += in.viewTabsWidth + gap;
    r.persp = {x, rowTop, x + perspWidth, bandBottom};
    x += perspWidth + gap;
    r.layers = {x, rowTop, r.panel.left, bandBottom};
    // The photo edition has no tabs and no perspective bar, so their rectangles are emptied and
    // the layer bar moves up to the edit bar, two gaps away.
    if (in.photoFrame) {
        r.tabs = r.viewTabs = r.persp = {};
        r.layers = {c.left + editWidth + 2 * gap, rowTop, r.panel.left, bandBottom};
    }
    r.view = {c.left + editWidth, bandTop, r.panel.left, rowTop};
    r.helpbar = {c.left, bandBottom, c.right, c.bottom};
    // In a small frame the subtractions above can put a right edge left of its left edge, or a
    // bottom above its top. Such a rectangle is reduced to no extent before a window is given it.
    for (Rect* rect : {&r.tabs, &r.palette, &r.editBar, &r.panel, &r.viewTabs, &r.persp, &r.layers,
                       &r.view, &r.helpbar})
        *rect = Clamped(*rect);
    return r;
}

// The entry point for a new layout. The guard stops a nested call that arrives while windows are
// being moved from starting a second pass. Nothing happens until the view has its window, so calls
// during the start do no harm.
void AppWin::LayoutChildren()
{
    View* view = View::Current();
    if (m_layoutGuard || !view || !view->HasWindow() || App::ShuttingDown())
        return;
    m_layoutGuard = 1;
    LayoutBars();
    m_layoutGuard = 0;
}

// Collects the measures of the bars, lets ComputeLayout decide and then moves the windows. A bar
// that does not exist counts with a width of 0 and is skipped when the places are given out.
void AppWin::LayoutBars()
{
    View* view = View::Current();
    if (!view)
        return;
    LayoutInput in;
    in.client = GetClientRect();
    // The menu bar lies inside the client area here, so the space for the bars begins below it.
    in.client.top += MenuBarHeight(this);
    in.cx = BaseUnitX();
    in.cy = BaseUnitY();
    in.dpi = ScreenDpi();
    in.paletteLabels = m_mainTools ? m_mainTools->Labels() : true;
    in.viewTabsWidth = m_viewTabs ? m_viewTabs->GetTotalWidth() : 0;
    in.perspTextWidth = m_perspToolbar ? m_perspToolbar->PausedTextWidth() : 0;
    const Settings* settings = Settings::Current();
    in.propDlgWidth = AppProfile::GetInt("Settings", "PropDlgWidth", 220);
    in.showHelpbar = settings ? settings->ShowHelpbar : true;
    in.photoFrame = TheEdition().photoFrame;
    const LayoutRects r = ComputeLayout(in);
    // The bars exist once the menus are set up; the photo frame has no tab strip to tell it.
    const bool barsMade = in.photoFrame ? m_mainTools != nullptr : m_mainTabs != nullptr;
    // A window already in place is not moved again, and moves do not repaint by themselves; the
    // Invalidate at the end repaints the frame once.
    auto place = [](Wnd* w, const Rect& rect) {
        if (w && w->HasWindow() && w->GetWindowRect() != rect)
            w->MoveWindow(rect, false);
    };
    place(m_mainTabs.get(), r.tabs);
    place(m_mainTools.get(), r.palette);
    place(m_helpbar.get(), r.helpbar);
    place(m_viewTabs.get(), r.viewTabs);
    place(m_layerCtrl.get(), r.layers);
    if (!in.photoFrame)
        place(m_perspToolbar.get(), r.persp);
    // Without the bars (before InitMenus) the view takes the whole client area.
    place(view, barsMade ? r.view : in.client);
    place(m_editToolbar.get(), r.editBar);
    // The panel exists from OnCreate on, earlier than the bars. Until those are made the view has
    // the whole area, and the panel is not given its column.
    if (barsMade)
        place(m_propDlg.get(), r.panel);
    Invalidate();
}

void AppWin::OnSize(int cx, int cy)
{
    (void)cx, (void)cy;
    LayoutChildren();
}

// ---- commands and keys

bool AppWin::CanHandleCommand(int command) const
{
    // A wizard is there once its pages are.
    if (WizardCommands::Find(command))
        return WizardCommands::Ready(command);
    // A command with a tool is decided here and now: it is available if the tool manager has made
    // that tool. The lists further down are not asked, so adding such a command to
    // kHandledCommands has no effect.
    if (const ObjectButton* row = FindCommandRow(command); row && row->Tool >= 0) {
        const ToolMgr* tools = ToolMgr::Current();
        return tools && tools->GetTool(row->Tool) != nullptr;
    }
    if (FrameTables::PageOfGroupCommand(command) >= 0)
        return true;
    // The range has unused numbers, for which SelectByTypeClass returns 0.
    if (command >= 7500 && command <= 7601)
        return SelectByTypeClass(command) != 0;
    if (IsLayerCommand(command) || FrameCommands::Handles(command) || HandlesMenuCommand(command))
        return true;
    // The last resort: a command that the frame carries out in OnCommand, but which no table above
    // covers, must be listed in kHandledCommands. Otherwise its menu item is greyed and OnCommand
    // drops it.
    return std::find(std::begin(kHandledCommands), std::end(kHandledCommands), command) !=
           std::end(kHandledCommands);
}

// Carries out a command by asking the possible takers in order: palette pages, the photo edition's
// own commands, layers, wizards, tools, select by type, the frame's tables, the design, and
// finally the switch. The first taker ends the search. It returns true on every path, even when
// nothing was done, so the result does not tell whether the command had an effect.
bool AppWin::OnCommand(int id, int code)
{
    (void)code;
    Scene* scene = App::GetScene();
    if (const int page = FrameTables::PageOfGroupCommand(id); page >= 0) {
        if (m_mainTools)
            m_mainTools->ShowPage(page);
        return true;
    }
    if (TheEdition().photoFrame) {
        // This stands before the general path, so the commands listed here do not reach the
        // designer's handlers in the photo edition, even where CanHandleCommand would accept them.
        // Others fall through to the common code.
        switch (id) {
        // The photo program has no symbols, plant labels, CAD drawings, terrain elevations,
        // light profiles or design statistics: these commands do nothing there.
        case 1053:
        case 1907:
        case 9620:
        case 9948:
        case 10125:
        case 10595:
            return true;
        case 1999:
            // Day and night of the photo lighting.
            if (Settings* settings = Settings::Current()) {
                // Switches between 0 and 1; a value other than 1 becomes 1. The value lives in the
                // settings, so the design has to be marked as changed explicitly.
                settings->ZezavTimeOfDay = settings->ZezavTimeOfDay == 1 ? 0 : 1;
                if (scene)
                    scene->SetModifiedNow();
            }
            UpdateUi();
            return true;
        case 4386: {
            ZezavEnvironmentSettings dialog;
            dialog.DoModal(this);
            UpdateUi();
            return true;
        }
        case 1033: {
            ZezavBackDlg dialog(scene);
            dialog.DoModal(this);
            UpdateUi();
            return true;
        }
        default:
            break;
        }
    }
    // An unavailable command ends here without a message. A layer command has already been carried
    // out by the call to OnLayerCommand when this returns.
    if (!CanHandleCommand(id) || OnLayerCommand(id))
        return true;
    // Wizards need a design to work on. Without one only the menu and button states are refreshed.
    if (WizardCommands::Find(id)) {
        if (scene)
            RunWizardCommand(id);
        UpdateUi();
        return true;
    }
    // Orbit belongs to the perspective view and Zoom to Rectangle to the others: a key or menu
    // item sent from the wrong view leaves the current tool alone.
    if (const View* view = View::Current()) {
        if ((id == 1702 && view->currentView != 2) || (id == 1713 && view->currentView == 2))
            return true;
    } else if (id == 1713) {
        return true;
    }
    if (const ObjectButton* row = FindCommandRow(id); row && row->Tool >= 0) {
        // These three commands are each tied to two tools in UpdateUi, for instance 1701 to tools
        // 5 and 8. The flag is passed on to the tool switch.
        const bool menuFlag = id == 1701 || id == 1704 || id == 1705;
        ToolMgr::Switch(row->Tool, menuFlag ? 1 : 0);
        UpdateUi();
        return true;
    }
    // The class cannot be 0 here, because CanHandleCommand has already refused the numbers without
    // one.
    if (id >= 7500 && id <= 7601) {
        if (scene)
            scene->SelectByType(SelectByTypeClass(id));
        UpdateUi();
        return true;
    }
    if (FrameCommands::Run(*this, id) || OnMenuCommand(id)) {
        UpdateUi();
        return true;
    }
    // The design is asked before the switch, so an edit command it accepts does not reach a case
    // below. A case for such a command runs only when the design declines it.
    if (scene && scene->OnEditCommand(id)) {
        UpdateUi();
        return true;
    }
    Settings* settings = Settings::Current();
    switch (id) {
    case 9544:
    case 9545:
    case 9546:
    case 9547:
        // The four commands map to the operation numbers 0 to 3: 9546 gives 2. Ctrl held at this
        // moment is passed along as the last argument.
        if (scene)
            scene->CombineSolids(id - 9544, id, (HeldModifierFlags() & MK_CONTROL) != 0);
        break;
    case 1056:
        if (scene)
            ConvertCustomModel(*scene);
        break;
    case 1002:
        OnCreateMovie();
        break;
    case 1050:
        OnCommand1050();
        break;
    case 1049:
        OnCommand1049();
        break;
    case 57643:
        App::UndoCommand();
        break;
    case 57644:
        App::RedoCommand();
        break;
    case 907:
        if (settings) {
            // The setting, the stored value, the window and the layout are changed together.
            // LayoutBars takes the helpbar's height from the setting, so that must be flipped
            // before LayoutChildren runs.
            settings->ShowHelpbar = !settings->ShowHelpbar;
            AppProfile::WriteInt("Settings", "ShowHelpbar", settings->ShowHelpbar ? 1 : 0);
            if (m_helpbar)
                m_helpbar->ShowWindow(settings->ShowHelpbar);
            LayoutChildren();
        }
        break;
    case 8351: {
        // The stored value is the one that counts, because LoadToolbarBitmaps reads it to choose
        // the button picture. It must be written before the bars are rebuilt, or they would come
        // back with the old look.
        const bool labels = AppProfile::GetInt("Settings", "ShowToolLabels", 1) != 0;
        AppProfile::WriteInt("Settings", "ShowToolLabels", labels ? 0 : 1);
        if (settings)
            settings->ShowToolLabels = !labels;
        RebuildChildWindows();
        break;
    }
    case 5102:
        if (View* view = View::Current())
            view->SetView(2, false);
        if (m_viewTabs)
            m_viewTabs->SelectTab(id);
        break;
    case 5103: {
        // Asked before every walk; nothing while one runs or without a view.
        Scene* walked = App::GetScene();
        View* view = View::Current();
        if (!walked || !view || walked->walkthroughRunning)
            break;
        // The dialog goes before the walk begins: while it exists the design counts as paused,
        // and the walk takes the count it finds as the one to give back when it ends.
        bool confirmed = false;
        {
            RoamviewDlg options(this);
            confirmed = options.DoModal(this) == IDOK;
        }
        if (confirmed)
            walked->StartWalkthrough(false);
        else
            view->SetView(view->currentView, false);
        break;
    }
    case 1042:
    case 1016:
    case 1000:
    case 1001:
        if (settings) {
            // The reference picks one of four flags so that one line can flip it. The last branch
            // stands for 1001, the only command left at that point. Nothing is written to the
            // stored profile here.
            bool& flag = id == 1042   ? settings->ShowGrid
                         : id == 1016 ? settings->SnapEnabled
                         : id == 1000 ? settings->AngleSnap
                                      : settings->AutoDim;
            flag = !flag;
        }
        break;
    case 1242:
        OnRulers();
        break;
    case 57665:
        OnClose();
        break;
    case 1041:
        if (scene)
            scene->SaveShape();
        break;
    case 1087:
        if (scene)
            scene->CopyShape();
        break;
    case 1088:
        if (scene)
            scene->PasteShape();
        break;
    case 1031:
        OnProgramSettings();
        break;
    case 1013:
    case 9681:
        OnEnvironmentSettings();
        break;
    case 10371: {
        GrSettings dialog(this);
        dialog.DoModal(this);
        break;
    }
    case 57664:
        OnAbout();
        break;
    case 1022:
        OnCheckProgramUpdates();
        break;
    case 1029:
        OnAddCompanyLogoMoviesRoamviewWalkthroughsScreensh();
        break;
    default:
        break;
    }
    // Commands that leave the switch by a break end up here, so menus and buttons follow the new
    // state.
    UpdateUi();
    return true;
}

namespace {

constexpr int kUndoCommand = 57643;
constexpr int kRedoCommand = 57644;

// A number or text field of a property panel whose shown text is the one last committed.
bool CommittedPanelField(const Wnd* focus)
{
    // Numbers are compared without regard to case, text exactly. A window of another kind, or no
    // focus at all, gives false, because the casts then yield null.
    if (const auto* number = dynamic_cast<const UIFloatEdit*>(focus))
        return EqualNoCase(number->GetWindowText(), number->shownText);
    if (const auto* text = dynamic_cast<const UIStringEdit*>(focus))
        return text->GetWindowText() == text->committed;
    return false;
}

// What was typed into a panel field counts before a command of the frame acts on the design: a
// save keeps the value the field shows, an open or a new design does not take it along later.
void CommitPanelField(Wnd* focus)
{
    // Does nothing when the focus is null or is on a window of another kind, so the caller need
    // not test for it.
    if (auto* number = dynamic_cast<UIFloatEdit*>(focus))
        number->Commit();
    else if (auto* text = dynamic_cast<UIStringEdit*>(focus))
        text->Commit();
}

// Keys that type or edit text (letters, digits, Delete): those count only in the view. The frame's
// other keys, with Ctrl or a function key, are its shortcuts wherever the focus is in it.
bool TypingKey(const WndMessage& message)
{
    // Ctrl is tested first, so Ctrl with a letter is a shortcut and not typing. Shift alone does
    // not count: Shift with Delete is still a typing key. The function keys are F1 to F24, and
    // Pause is let through with them.
    if (message.flags & MK_CONTROL)
        return false;
    const bool functionKey = message.key >= VK_F1 && message.key < VK_F1 + 24;
    return !functionKey && message.key != VK_PAUSE;
}

} // namespace

// The frame has nothing to type into: a click on its bars or its activation gives the keys to the
// view, where they reach the commands.
void AppWin::OnSetFocus(Wnd*)
{
    if (View* view = View::Current())
        view->SetFocus();
}

// Turns a key press into a command of the frame before the focused window sees it. True means the
// key is used up; false lets it go on to its target. Where the focus is decides how many keys are
// taken: in the view all shortcuts, elsewhere only those that the field or dialog does not need.
bool AppWin::PreTranslateMessage(WndMessage& message)
{
    if (message.kind != WndMessage::Kind::KeyDown)
        return false;
    const Scene* scene = App::GetScene();
    // Without a view window there is nothing to act on, and during a walkthrough the keys belong
    // to the walk.
    if (!HasView() || (scene && scene->walkthroughRunning))
        return false;
    // Only F1 without Ctrl and Shift asks for help; with either of them the key goes on to the
    // shortcut table.
    if (message.key == VK_F1 && !(message.flags & (MK_CONTROL | MK_SHIFT))) {
        // F1 in a dialog asks the dialog (its page, then the dialog itself): only a dialog
        // without a topic of its own passes the request back up here.
        if (message.target && dynamic_cast<Dialog*>(message.target->GetTopLevelParent()))
            return false;
        SendMessage(WM_HELP, kHelpFromWindow, 0);
        return true;
    }
    const int command = FrameTables::FindAccelerator(message.key, (message.flags & MK_CONTROL) != 0,
                                                     (message.flags & MK_SHIFT) != 0);
    if (!command)
        return false;
    Wnd* focus = GetFocus();
    const Viewport* viewport = GetViewport();
    // Either the view or its viewport may hold the focus. No focus at all counts as outside, so
    // the stricter rules below apply.
    const bool inView = focus && (focus == viewport || focus == View::Current());
    if (!inView) {
        // Single letters type into edits; a dialog's keys are the dialog's; a field keeps the
        // keys it edits with. A panel field whose typing is committed has nothing of its own
        // left to undo: there the undo and redo keys are the design's.
        const bool undoKey = command == kUndoCommand || command == kRedoCommand;
        // The last test leaves keys alone that were aimed at another top-level window, such as an
        // open dialog.
        if (TypingKey(message) || !message.target || message.target->GetTopLevelParent() != this)
            return false;
        if (message.fieldKey && !(undoKey && CommittedPanelField(focus)))
            return false;
    }
    // A greyed command's key does nothing, but is still taken.
    if (m_mainMenu && m_menuCommands.count(command) &&
        !IsMenuItemEnabled(m_mainMenu, static_cast<uint32_t>(command)))
        return true;
    // A shortcut whose command is not available is used up as well, so it does not turn into input
    // for the focused window.
    if (!CanHandleCommand(command))
        return true;
    // This comes after the checks, so a refused shortcut leaves the typed text uncommitted. Undo
    // and redo are left out: a commit at this point could itself change the design that they are
    // about to step through.
    if (!inView && command != kUndoCommand && command != kRedoCommand)
        CommitPanelField(focus);
    // The 1 in the high word marks the command as coming from a shortcut key, as the window system
    // does. SendMessage returns after the command has run, so the key is not reported as used
    // before that.
    SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(command), 1), 0);
    return true;
}

// Handles activation, the state of moving or sizing, closing, help and the menu highlight; the
// rest goes to the base class. Activation comes in two steps: WM_ACTIVATEAPP posts one of the
// private messages if a device, a design and a view exist, and otherwise sets the active state at
// once.
intptr_t AppWin::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kActivateApp) {
        // Activation is handled after the platform's own: with a design on screen, by a posted
        // message, so that it runs when the window system has settled.
        if (g_Device && App::GetScene() && View::Current())
            PostMessage(wParam ? kActivated : kDeactivated, wParam, lParam);
        else
            App::SetProgramActive(wParam != 0);
        return 0;
    }
    if (msg == kActivated) {
        m_activationTime = App::GetMilliseconds();
        // This must come before the test of programActive below, which looks at the state that
        // results from the call.
        App::SetProgramActive(true);
        if (Scene* scene = App::GetScene()) {
            // A design being opened is not asked about until it is whole.
            if (!scene->walkthroughRunning && !scene->IsOpening())
                UpdateUi();
            // A running walk takes its keys through the viewport, so the focus is given back to it
            // after a switch from another program. While a movie is being made the focus is left
            // as it is.
            if (TheAppState().programActive && scene->walkthroughRunning && !scene->IsCreatingMovie())
                if (Viewport* viewport = GetViewport())
                    viewport->SetFocus();
        }
        return 0;
    }
    if (msg == kEnterSizeMove || msg == kExitSizeMove) {
        // True between the enter and the exit message of a move or size operation.
        m_sizing = msg == kEnterSizeMove;
        return 0;
    }
    // Losing the mouse capture ends the sizing state too, unless the capture went to the frame
    // itself.
    if (msg == kCaptureChanged) {
        if (reinterpret_cast<Wnd*>(lParam) != this)
            m_sizing = false;
        return 0;
    }
    if (msg == kDeactivated) {
        App::SetProgramActive(false);
        return 0;
    }
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    if (msg == WM_HELP) {
        OnHelpRequest(wParam == kHelpFromMenu);
        // A result other than 0 reports the help request as handled, so it is not passed further
        // up.
        return 1;
    }
    if (msg == WM_MENUSELECT) {
        // The low word carries the menu item and the high word the flags.
        OnMenuSelect(static_cast<unsigned>(wParam & 0xFFFF),
                     static_cast<unsigned>((wParam >> 16) & 0xFFFF));
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

// Shows the help text of the highlighted menu item in the helpbar. Nothing is shown without a
// design.
void AppWin::OnMenuSelect(unsigned command, unsigned flags)
{
    if (!m_helpbar || !App::GetScene())
        return;
    // This pair of values means that the menu has closed, and the tool's own prompt returns. It
    // must be tested before MF_POPUP, because 0xFFFF has that bit set too. For a popup the low
    // word is a position and not a command, so the text is cleared instead of looked up.
    if (flags == 0xFFFF && command == 0)
        m_helpbar->ShowToolPrompt();
    else if (flags & MF_POPUP)
        m_helpbar->SetText(nullptr);
    else
        m_helpbar->SetText(GetCommandText(1, command).c_str());
}

Color AppWin::BackgroundColor() const { return UiColors().BackColor; }

// Only passes the request on. Both WM_CLOSE and the menu's command 57665 end up here, so the two
// ways of closing behave alike.
void AppWin::OnClose()
{
    App::Log("App close requested");
    App::RequestClose();
}

void AppWin::OnAbout() { ShowAboutBox(*this); }

void AppWin::OnAddCompanyLogoMoviesRoamviewWalkthroughsScreensh() { RunLogoDialog(this, App::GetScene()); }

// Does nothing without a design or while a walk is running, so the check cannot interrupt one.
void AppWin::OnCheckProgramUpdates()
{
    Scene* scene = App::GetScene();
    if (scene && !scene->walkthroughRunning)
        RunUpdateCheck(false);
}

void AppWin::OnProgramSettings()
{
    // The photo program offers its own three pages in place of the designer's four.
    if (TheEdition().photoFrame) {
        ZezavProgramSettings dialog(this);
        if (dialog.DoModal(this) == IDOK) {
            UpdateUi();
            Invalidate();
        }
    } else {
        ProgramSettings dialog(this);
        dialog.DoModal(this);
    }
}

void AppWin::OnRulers()
{
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    settings->ShowRulers = !settings->ShowRulers;
    // The rulers are the program's, not the design's: they stay as left over a restart.
    AppProfile::WriteInt("Settings", "ShowRulers", settings->ShowRulers ? 1 : 0);
    // A view without rulers (the photo program's) has nothing to show or hide.
    if (View* view = View::Current())
        view->UpdateRulers();
    UpdateUi();
}

void AppWin::OnEnvironmentSettings()
{
    EnvSettings dialog(this);
    dialog.DoModal(this);
}

// ---- interface state

void AppWin::SetCommandState(int command, bool enabled)
{
    // Reaches the main menu only. The buttons of the edit toolbar and the palette have states of
    // their own and must be set beside it, as UpdateUi does with its pairs of calls.
    if (m_mainMenu)
        EnableMenuItem(m_mainMenu, static_cast<uint32_t>(command), enabled);
}

// Recomputes the title, the menu items and the toolbar buttons from the current design, selection,
// view, tool and settings. Later steps overwrite earlier ones, so their order is part of the
// result, and ApplyGreyRule has to come last. Without a design or a view, or during a walk,
// everything stays as it was.
void AppWin::UpdateUi()
{
    Scene* scene = App::GetScene();
    View* view = View::Current();
    if (!scene || !view || scene->walkthroughRunning)
        return;
    std::vector<Object*> selection;
    {
        // Objects marked StateNoSelectAll are left out even if they are selected, so they do not
        // count in the tests on this list. The list is locked only for the scan.
        ObjectList& list = scene->GetObjectList();
        ObjectListLock lock(&list);
        for (Object* object : list.UpdateOrder())
            if (object->IsSelected() && !object->HasState(Object::StateNoSelectAll))
                selection.push_back(object);
    }
    if (m_helpbar)
        m_helpbar->ShowToolPrompt();

    // Title.
    std::wstring title;
    if (GetLaunchOptions().AuthorMode) {
        // In author mode the title is the bare product name, without the design's name.
        title = Product().ProductName;
    } else {
        const std::wstring caption =
            Product().Caption.empty() ? Product().ProductNameYear : Product().Caption;
        // Keeps what follows the last slash or backslash: D:\plans\yard.dat gives yard.dat. A
        // design without a path, or a path that ends in a separator, is shown as Untitled.
        std::wstring name = scene->path;
        if (const size_t slash = name.find_last_of(L"\\/"); slash != std::wstring::npos)
            name.erase(0, slash + 1);
        if (name.empty())
            name = L"Untitled";
        title = caption + L" - " + name;
        if (scene->hasCustomData)
            title += L" " + LoadStr(10256);
    }
    // UpdateUi runs after nearly any action, so the title is set only when it differs.
    if (GetWindowText() != title)
        SetWindowText(title);

    // The palette page on show and the edit toolbar are reset first; the steps below then set the
    // states that differ. A reset placed further down would wipe them out.
    Toolbar* palettePage = m_mainTools ? m_mainTools->Page(m_mainTools->CurrentPage()) : nullptr;
    if (palettePage)
        palettePage->ResetButtonStates();
    if (m_editToolbar)
        m_editToolbar->ResetButtonStates();
    // A state of -1 is disabled, 0 is normal and 1 is pressed. This helper and the next do nothing
    // when their bar is missing, so the steps below need no tests of their own.
    auto paletteState = [&](int command, int state) {
        if (m_mainTools)
            m_mainTools->SetButtonState(command, state);
    };
    auto editState = [&](int command, int state) {
        if (m_editToolbar)
            m_editToolbar->SetButtonState(command, state);
    };
    auto check = [&](int command, bool on) {
        if (m_mainMenu)
            CheckMenuItem(m_mainMenu, static_cast<uint32_t>(command), on);
    };
    auto enable = [&](int command, bool on) { SetCommandState(command, on); };

    // Plan views count as 0, view 3 stays 3, and every other view becomes 2. The view commands are
    // 5100 plus this number, so the perspective view checks 5102.
    const int mode = view->IsPlan() ? 0 : (view->currentView == 3 ? 3 : 2);
    const bool plan = mode == 0;
    const bool persp = mode == 2;
    const Settings* settings = Settings::Current();
    const SettingsValues& design = DesignSettings();
    ToolMgr* tools = ToolMgr::Current();
    const int tool = tools ? tools->GetCurrentTool() : -1;
    const bool editView = tool == ToolMgr::kEditViewTool;
    const bool editPoints = scene->editPointsMode;
    const bool any = !selection.empty();

    enable(5108, plan);
    check(5108, design.PlanShadowsEnabled);
    // The plan-drawing buttons are disabled outside the plan view on every page that holds them;
    // back in the plan view they return to normal there too, not only on the page shown, and a
    // pressed one stays pressed.
    for (int command = 1579; command <= 1597; ++command) {
        enable(command, plan);
        if (!plan) {
            paletteState(command, -1);
            continue;
        }
        for (int page = 0; m_mainTools && page < MainTools::kPages; ++page)
            if (Toolbar* bar = m_mainTools->Page(page))
                for (const auto& button : bar->Buttons())
                    if (button->command == command && button->state == -1)
                        bar->SetButtonState(command, 0);
    }
    // These commands are off while the edit view tool is the current one.
    for (int command : {1703, 1712, 1904}) {
        enable(command, !editView);
        editState(command, editView ? -1 : 0);
    }
    if (m_editToolbar) {
        // Only one of the two buttons is shown at a time. The same split by view is enforced in
        // OnCommand, so a shortcut cannot get round it.
        m_editToolbar->ShowButton(1702, persp);
        m_editToolbar->ShowButton(1713, !persp);
    }
    enable(1702, persp && !editView);
    editState(1702, persp && !editView ? 0 : -1);
    enable(1713, !persp && !editView);
    editState(1713, !persp && !editView ? 0 : -1);
    enable(4082, persp);
    enable(1062, std::any_of(selection.begin(), selection.end(),
                             [](const Object* o) { return o->ClassId() != ClassIds::Group; }));
    if (m_perspToolbar) {
        m_perspToolbar->ShowWindow(persp);
        m_perspToolbar->UpdateDialogState();
    }
    // Presses the button of the current tool. Only the first row with this tool counts, even if
    // its command lies outside both ranges. Without a tool manager the tool is -1 and no button is
    // pressed. This comes after the enabling above, whose 0 would otherwise release the button
    // again.
    for (const ObjectButton& row : m_objectButtons) {
        if (row.Tool != tool || tool < 0)
            continue;
        if (row.Command >= 1500 && row.Command <= 1611)
            paletteState(row.Command, 1);
        if (row.Command >= 1701 && row.Command <= 1716)
            editState(row.Command, 1);
        break;
    }
    // Each of these three items stands for two tools. The second of each pair (8, 9 and 10) is the
    // one that the point menu checks.
    check(1701, tool == 5 || tool == 8);
    check(1704, tool == 6 || tool == 9);
    check(1705, tool == 7 || tool == 10);
    check(1714, tool == 13);
    check(1715, tool == 14);
    check(1710, tool == 11);
    check(1711, tool == 12);
    if (settings) {
        editState(1042, settings->ShowGrid ? 1 : 0);
        editState(1016, settings->SnapEnabled ? 1 : 0);
        editState(1242, settings->ShowRulers ? 1 : 0);
    }

    bool undoEnabled = false;
    bool redoEnabled = false;
    // One call gives both the wording and, through the pointer, whether there is something to undo
    // or redo. Without a menu it is still made, because the toolbars need the flag.
    if (m_mainMenu) {
        SetMenuItemText(m_mainMenu, 57643, App::UndoMenuText(false, &undoEnabled));
        SetMenuItemText(m_mainMenu, 57644, App::UndoMenuText(true, &redoEnabled));
    } else {
        App::UndoMenuText(false, &undoEnabled);
        App::UndoMenuText(true, &redoEnabled);
    }
    enable(57643, undoEnabled);
    enable(57644, redoEnabled);
    editState(57643, undoEnabled ? 0 : -1);
    editState(57644, redoEnabled ? 0 : -1);
    paletteState(57643, undoEnabled ? 0 : -1);
    paletteState(57644, redoEnabled ? 0 : -1);

    if (settings) {
        check(8351, settings->ShowToolLabels);
        check(907, settings->ShowHelpbar);
        check(1242, settings->ShowRulers);
    }
    check(1000, design.AngleSnap);
    check(1001, design.AutoDim);
    check(1016, design.SnapEnabled);
    check(1042, design.ShowGrid);
    if (TheEdition().photoFrame) {
        check(1999, design.ZezavTimeOfDay == 1);
    }
    // One item for each wheel position: position 3 checks 10269 and clears the others. Without
    // settings none is checked.
    for (int command = 10266; command <= 10274; ++command)
        check(command, settings && command == 10266 + settings->NavWheelPos);
    for (int command = 5100; command <= 5103; ++command)
        check(command, command == 5100 + mode);
    if (m_viewTabs)
        m_viewTabs->SelectTab(5100 + mode);

    auto topLevel = [](const Object* o) { return !o->HasHost(); };
    // Starts from whether anything is selected, so an empty selection does not pass. After that
    // each object must be free of a host and must not be a group; one that fails rules out the
    // command.
    bool similar = any && !editPoints;
    for (const Object* o : selection)
        similar = similar && topLevel(o) && !o->IsKindOf(ClassIds::Group);
    enable(1064, similar);
    for (int command = 7500; command <= 7601; ++command)
        enable(command, !editPoints);
    // Part of the range set just above, with the plan view as a further condition. It must come
    // second, or the wider loop would enable these items in the other views too.
    for (int command = 7575; command <= 7586; ++command)
        enable(command, !editPoints && plan);
    enable(1065, !editPoints);
    // In point mode 1007 depends on selected points, otherwise on selected objects. Those are
    // asked of the design again, because the list above leaves out the objects marked
    // StateNoSelectAll.
    if (editPoints) {
        std::vector<std::pair<Object*, int>> subs;
        scene->GetObjectList().GetSelectedSubObjects(subs);
        enable(1007, !subs.empty());
    } else {
        std::vector<Object*> all;
        scene->GetSelectedObjects(all, true);
        enable(1007, !all.empty());
    }
    const bool cut = any && !editPoints;
    enable(57635, cut);
    enable(57634, cut);
    paletteState(57635, cut ? 0 : -1);
    paletteState(57634, cut ? 0 : -1);
    // Depends on the clipboard and not on the selection, so pasting is possible with nothing
    // selected.
    const bool paste = !editPoints && ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipScene));
    enable(57637, paste);
    enable(1072, paste);
    paletteState(57637, paste ? 0 : -1);
    enable(1715, cut);
    // This writes the button after the current tool was pressed above, so it has to work out the
    // pressed state again: disabled without a usable selection, pressed while tool 14 is current,
    // otherwise normal.
    paletteState(1715, !cut ? -1 : tool == 14 ? 1 : 0);
    for (int command = 1074; command <= 1081; ++command)
        enable(command, selection.size() > 1 && !editPoints);
    // All three start from whether something is selected; an empty selection would otherwise pass
    // the loop unchallenged. A single object without the ability switches the command off.
    bool round = editPoints && any;
    bool bevel = editPoints && any;
    bool offset = !editPoints && any;
    for (const Object* o : selection) {
        round = round && o->CanRoundCorners();
        bevel = bevel && o->CanBevelCorners();
        offset = offset && o->SupportsOffset();
    }
    enable(1710, round);
    enable(1711, bevel);
    enable(1714, offset);
    editState(1714, !offset ? -1 : tool == 13 ? 1 : 0);

    // Draw order: every selected object of one family, and only one family.
    int family = -1;
    bool orderable = any;
    for (const Object* o : selection) {
        // A region followed by an accent gives 0 and then 2, which ends the command. An object of
        // no family gives -1 and ends it as well; later objects cannot bring it back, because
        // orderable is never set to true again.
        const int f = o->IsKindOf(ClassIds::Region)        ? 0
                      : o->IsKindOf(ClassIds::CadObject)   ? 1
                      : o->IsKindOf(ClassIds::Accent)      ? 2
                      : o->IsKindOf(ClassIds::ZezavObject) ? 3
                                                           : -1;
        if (f < 0 || (family >= 0 && f != family))
            orderable = false;
        family = f;
    }
    for (int command : {1003, 1060, 1008, 1061})
        enable(command, orderable);
    paletteState(1003, orderable ? 0 : -1);
    paletteState(1008, orderable ? 0 : -1);

    // Terrain sculpting order: some selected object is a terrain sculptor.
    const bool sculptors = !editPoints && std::any_of(selection.begin(), selection.end(), [](const Object* o) {
        return o->GetUpdatePriorityClass() == kSculptorPriorityBand;
    });
    enable(1010, sculptors);
    enable(1011, sculptors);
    // Outline booleans: two objects with closed outlines.
    auto closedOutline = [](const Object* o) {
        // Only the first curve decides, and a shape without curves, or with an empty first entry,
        // counts as open.
        const Shape* shape = o->GetShape();
        return shape && !shape->curves.empty() && shape->curves[0] && shape->curves[0]->closed;
    };
    const bool booleans = !editPoints && selection.size() == 2 &&
                          std::all_of(selection.begin(), selection.end(), closedOutline);
    for (int command : {1239, 1240, 1241}) {
        enable(command, booleans);
        paletteState(command, booleans ? 0 : -1);
    }
    // Edit Points: the panel's first object offers the "Edit Points" toggle row.
    bool editPointsRow = false;
    // Only the first object of the panel is asked, and it has to build its property rows for that.
    // The row is recognised by its type and its translated text, so the comparison uses the same
    // string resource as the label.
    if (any && m_propDlg && !m_propDlg->Selection().empty()) {
        PropList rows;
        m_propDlg->Selection().front()->GetProps(rows);
        for (const Prop& row : rows)
            if (row.type == 11 && EqualNoCase(row.value, LoadStr(6286)))
                editPointsRow = true;
    }
    enable(9967, editPointsRow);
    check(10435, TheUiHost().PauseCount() > 0);

    enable(1040, scene->CanApplyShape());
    enable(1088,
           scene->CanApplyShape() && ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipShape)));
    enable(1041, scene->CanTakeShape());
    enable(1087, scene->CanTakeShape());
    enable(1004, any);
    // Grouping needs at least two objects that have no host and are marked StateSaved. Ungrouping
    // needs one group without a host among the selection, whatever else is selected.
    int groupable = 0;
    bool ungroup = false;
    bool notGroup = false;
    for (const Object* o : selection) {
        if (topLevel(o) && o->HasState(Object::StateSaved))
            ++groupable;
        if (topLevel(o) && o->IsKindOf(ClassIds::Group))
            ungroup = true;
        if (!o->IsKindOf(ClassIds::Group))
            notGroup = true;
    }
    enable(1005, !editPoints && groupable >= 2);
    enable(1012, !editPoints && ungroup);
    enable(1062, notGroup);
    // Each selected object must be of one of these kinds, or derived from one; a single other
    // object disables the symbol wizard.
    static const int kSymbolParts[] = {ClassIds::Group,   ClassIds::CadShape, ClassIds::CadText,
                                       ClassIds::CadDim,  ClassIds::CadRadialDim, ClassIds::CadLabel,
                                       ClassIds::CadPlantLabel, ClassIds::CadSymbol};
    const bool symbolParts = !editPoints && any && std::all_of(selection.begin(), selection.end(), [](const Object* o) {
        return std::any_of(std::begin(kSymbolParts), std::end(kSymbolParts),
                           [o](int classId) { return o->IsKindOf(classId); });
    });
    enable(1053, symbolParts);
    const bool vectorSymbol = !editPoints && std::any_of(selection.begin(), selection.end(), [](const Object* o) {
        // The kind is tested first, which makes the cast behind it valid.
        return o->IsKindOf(CadSymbol::kClassId) && static_cast<const CadSymbol*>(o)->IsSymbolFile();
    });
    enable(1052, vectorSymbol);

    // Solid operations, with the operands in the order the design's command takes them, so
    // that the menu offers exactly what the command then does.
    bool solids = false;
    bool clip = false;
    std::vector<Object*> pair;
    // A fresh list from the design, because the solid command works on that selection and not on
    // the filtered one above.
    scene->GetSelectedObjects(pair, false);
    if (!editPoints && pair.size() == 2) {
        // Puts the lower stamp first: with stamps 7 and 4 the pair is swapped to 4 and 7, and the
        // object stamped 7 becomes the base operand. The order depends on the stamps and not on
        // the order in the list.
        if (pair[1]->SelectionStamp < pair[0]->SelectionStamp)
            std::swap(pair[0], pair[1]);
        // pair[1] is the operand the others are cut from or added to: it must be a solid.
        if (CanBeSolidOperand(pair[1], SolidBooleanOp::Union, false)) {
            // Clip accepts what the other three accept and possibly more, so 9547 can be enabled
            // while 9544 to 9546 are not.
            solids = CanBeSolidOperand(pair[0], SolidBooleanOp::Union, true);
            clip = solids || CanBeSolidOperand(pair[0], SolidBooleanOp::Clip, true);
        }
    }
    for (int command : {9544, 9545, 9546}) {
        enable(command, solids);
        paletteState(command, solids ? 0 : -1);
    }
    enable(9547, clip);
    paletteState(9547, clip ? 0 : -1);

    UpdateLayerUi();

    // After the layers: the model wizards count what the selected objects can become as custom
    // models; the plant wizard takes one plant of a model that is not grown from a tree
    // description.
    unsigned customModels = 0;
    for (const Object* o : selection)
        customModels += o->CountObjects();
    enable(1912, customModels > 0);
    enable(1056, customModels > 0);
    paletteState(1056, customModels > 0 ? 0 : -1);
    // The file kind is read only if exactly one object is selected and it is a plant, which makes
    // the cast valid. In the other cases -1 disables the item.
    const int plantKind = selection.size() == 1 && selection[0]->IsKindOf(ClassIds::Plant)
                              ? static_cast<const Plant*>(selection[0])->FileKind()
                              : -1;
    enable(1066, plantKind >= 0 && plantKind != kHighDetailPlantKind);
    // The welcome dialog comes with the start-up windows, after the first update greyed its
    // item: the item follows it, or it would stay grey for the whole run.
    enable(1024, runWelcomeDialog != nullptr);

    // Last on purpose: the steps above look at the design's state only and may have enabled
    // commands that the program cannot carry out.
    ApplyGreyRule();
}

// Disables the menu items and buttons whose command CanHandleCommand refuses. It never enables
// anything, so a command that can become available during the run needs a line of its own in
// UpdateUi, or it stays grey after the first pass.
void AppWin::ApplyGreyRule()
{
    for (int command : m_menuCommands) {
        if (CanHandleCommand(command))
            continue;
        SetCommandState(command, false);
        if (m_editToolbar)
            m_editToolbar->SetButtonState(command, -1);
        if (m_mainTools)
            m_mainTools->SetButtonState(command, -1);
    }
}

// ---- layer and point-editing menus

std::wstring AppWin::LayerCountText(int n, int m)
{
    (void)m;
    // The number shown is the one the wording was chosen by.
    if (n == 1)
        return LoadStr(7052);
    // Zero takes this wording as well; only exactly one object has its own text.
    return FormatWithNumber(LoadStr(7053), n);
}

void AppWin::ShowLayerMenu(Point screen, const Rect& exclude)
{
    (void)exclude;
    // The items are brought up to date each time the menu opens, since UpdateUi sets commands in
    // the main menu and not in this one.
    if (!PrepareLayerMenu())
        return;
    if (MenuHandle popup = GetSubMenu(m_layerMenu, 0))
        TrackPopupMenu(popup, screen, this);
}

// Counts the objects of the current layer and sets the texts, checks and states of the layer menu.
// False means the menu must not be shown: there is no design, the menu was not built, or a walk is
// running.
bool AppWin::PrepareLayerMenu()
{
    Scene* scene = App::GetScene();
    if (!scene || !m_layerMenu || scene->walkthroughRunning)
        return false;
    const LayerTable& table = scene->layers;
    const int current = table.current;
    int n = 0;
    int m = 0;
    bool elsewhere = false;
    {
        ObjectList& list = scene->GetObjectList();
        ObjectListLock lock(&list);
        for (const Object* o : list.UpdateOrder()) {
            if (!o->TakesPartInLayers())
                continue;
            // Hidden objects do not count. The first number includes groups and the second leaves
            // them out: two shapes joined in a group on this layer give 3 and 2. The text shows
            // the first, while item 3405 depends on the second.
            if (o->Layer == current && !o->HasState(Object::StateHidden)) {
                ++n;
                if (!o->IsKindOf(ClassIds::Group))
                    ++m;
            }
            // One visible selected object on another layer is enough to enable item 7055.
            if (o->IsSelected() && !o->HasState(Object::StateHidden) && o->Layer != current)
                elsewhere = true;
        }
    }
    // The current layer number is checked before it is used as an index; outside the table the
    // layer counts as neither hidden nor locked.
    const bool inside = table.IsInside(current);
    const bool hidden = inside && table.layers[current].hidden;
    const bool locked = inside && table.layers[current].locked;
    SetMenuItemText(m_layerMenu, 3407, LayerCountText(n, m));
    // This item only displays the count, so it is always disabled.
    EnableMenuItem(m_layerMenu, 3407, false);
    CheckMenuItem(m_layerMenu, 3403, hidden);
    CheckMenuItem(m_layerMenu, 3404, locked);
    EnableMenuItem(m_layerMenu, 3405, m > 0 && !hidden && !locked);
    EnableMenuItem(m_layerMenu, 7055, elsewhere);
    CheckMenuItem(m_layerMenu, 8323, DesignSettings().DisableInactiveLayers);
    return true;
}

// Opens the context menu for editing points, and only in that mode. Its states are computed here
// at each opening, because UpdateUi does not touch this menu; a rule changed in one place may have
// to be changed in the other.
void AppWin::ShowEditPointsMenu(Point screen)
{
    Scene* scene = App::GetScene();
    if (!scene || !m_pointMenu || !scene->editPointsMode)
        return;
    std::vector<std::pair<Object*, int>> subs;
    scene->GetObjectList().GetSelectedSubObjects(subs);
    std::vector<Object*> selection;
    scene->GetSelectedObjects(selection, false);
    bool undo = false;
    bool redo = false;
    SetMenuItemText(m_pointMenu, 57643, App::UndoMenuText(false, &undo));
    SetMenuItemText(m_pointMenu, 57644, App::UndoMenuText(true, &redo));
    EnableMenuItem(m_pointMenu, 57643, undo);
    EnableMenuItem(m_pointMenu, 57644, redo);
    const ToolMgr* tools = ToolMgr::Current();
    const int tool = tools ? tools->GetCurrentTool() : -1;
    CheckMenuItem(m_pointMenu, 1701, tool == 8);
    CheckMenuItem(m_pointMenu, 1704, tool == 9);
    CheckMenuItem(m_pointMenu, 1705, tool == 10);
    CheckMenuItem(m_pointMenu, 1710, tool == 11);
    CheckMenuItem(m_pointMenu, 1711, tool == 12);
    CheckMenuItem(m_pointMenu, 1082, true);
    CheckMenuItem(m_pointMenu, 1084, scene->InsertPointsMode);
    EnableMenuItem(m_pointMenu, 1007, !subs.empty());
    EnableMenuItem(m_pointMenu, 1004, !subs.empty());
    EnableMenuItem(m_pointMenu, 1040, scene->CanApplyShape());
    EnableMenuItem(m_pointMenu, 1041, scene->CanTakeShape());
    EnableMenuItem(m_pointMenu, 1087, scene->CanTakeShape());
    EnableMenuItem(m_pointMenu, 1088,
                   scene->CanApplyShape() &&
                       ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipShape)));
    // Exactly one point must be selected, and its object must be able to split there. The count is
    // tested first, so the first entry is not read from an empty list.
    EnableMenuItem(m_pointMenu, 1083,
                   subs.size() == 1 && subs[0].first->CanSplitAt(subs[0].second));
    // Needs two points that belong to two different objects; two points of the same object are not
    // enough.
    EnableMenuItem(m_pointMenu, 1085, subs.size() == 2 && subs[0].first != subs[1].first);
    bool round = !selection.empty();
    bool bevel = !selection.empty();
    // The same rule as in UpdateUi: there must be a selection, and each object in it must allow
    // the operation.
    for (const Object* o : selection) {
        round = round && o->CanRoundCorners();
        bevel = bevel && o->CanBevelCorners();
    }
    EnableMenuItem(m_pointMenu, 1710, round);
    EnableMenuItem(m_pointMenu, 1711, bevel);
    if (MenuHandle popup = GetSubMenu(m_pointMenu, 0))
        TrackPopupMenu(popup, screen, this);
}

// Leads from a wizard's command number to its handler. OnCommand calls it only with a design open.
// A number that is not listed does nothing, so a new wizard needs a case here besides its entry in
// WizardCommands.
void AppWin::RunWizardCommand(int command)
{
    switch (command) {
    case 10125: OnCommand10125(); break;
    case 9948: OnTerrainElevationImportWizard(); break;
    case 1911: OnAddPondWizard(); break;
    case 1914: OnAddDeckWizard(); break;
    case 1905: OnAddHouseWizard(); break;
    case 1913: OnAddSwimmingPoolWizard(); break;
    case 9194: OnAddAccentWizard(); break;
    case 1907: OnPlantLabelWizard(); break;
    case 1906: OnLandscapeWizard(); break;
    case 1910: OnPictureImportWizard(); break;
    case 9543: OnSatellitePictureImportWizard(); break;
    case 1909: OnModelImportWizard(); break;
    case 1912: OnModelCreationWizard(); break;
    case 1053: OnSymbolCreationWizard(); break;
    case 1066: OnPlantCreationWizard(); break;
    case 9620: OnCadImportWizard(); break;
    case 8606: On3DDesignWizard(); break;
    default: break;
    }
}

void AppWin::OnCommand10125() { WizardCommands::RunCommand(10125, this); }
void AppWin::OnTerrainElevationImportWizard() { WizardCommands::RunCommand(9948, this); }
void AppWin::OnAddPondWizard() { WizardCommands::RunCommand(1911, this); }
void AppWin::OnAddDeckWizard() { WizardCommands::RunCommand(1914, this); }
void AppWin::OnAddHouseWizard() { WizardCommands::RunCommand(1905, this); }
void AppWin::OnAddSwimmingPoolWizard() { WizardCommands::RunCommand(1913, this); }
void AppWin::OnAddAccentWizard() { WizardCommands::RunCommand(9194, this); }

bool AppWin::OnLandscapeWizard() { return RunLandscapeWizard(); }

// Starts the landscape wizard and returns whether it ran through. The return value lets a caller
// other than the menu react to a wizard that was refused or abandoned.
bool AppWin::RunLandscapeWizard()
{
    Scene* scene = App::GetScene();
    // Tested before the question about saving, so the user is not asked to save for a wizard that
    // cannot start.
    if (!scene || !WizardCommands::Ready(1906))
        return false;
    // The wizard starts a new design and cannot be undone: the changes may be saved first.
    if (!scene->SaveIfModified(6211))
        return false;
    return WizardCommands::RunCommand(1906, this);
}

void AppWin::OnPictureImportWizard() { RunPictureWizard(); }
bool AppWin::RunPictureWizard() { return WizardCommands::RunCommand(1910, this); }
void AppWin::OnSatellitePictureImportWizard() { WizardCommands::RunCommand(9543, this); }
void AppWin::OnSymbolCreationWizard() { WizardCommands::RunCommand(1053, this); }
// The CAD import builds its pages itself: the drawing it reads decides what they hold.
void AppWin::OnCadImportWizard() { RunCadImportWizard(this); }
void AppWin::On3DDesignWizard() { WizardCommands::RunCommand(8606, this); }
