#pragma once

// The main frame window: the tab strip, tool palette, edit toolbar, view, view-mode tabs,
// perspective toolbar, property-panel area and help bar, placed by the frame itself in one pass;
// the menus and accelerators; the object-button table that ties commands to tools, classes and
// icons; and the one pass that brings every menu item and button up to date (UpdateUi).
// Closing it only records a request; the frame loop runs the close path.
#include "app/ObjectButton.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

struct WindowPlacement;
struct NativeMenu;
class View;
class Viewport;
class MainTabs;
class MainTools;
class Toolbar;
class Tabbar;
class PerspToolbar;
class Helpbar;
class NavWheel;
class PropDlg;
class LayerCtrl;

class AppWin : public Wnd
{
public:
    AppWin();
    ~AppWin() override;

    // Creates the frame hidden, at the start placement, with the program's view over its client
    // area.
    bool Create();
    // The title and the start rectangle: the stored placement's normal rectangle when one is
    // stored (kept on the screen and at least 200 pixels each way), else the default one.
    bool PreCreateWindow(Rect& rect);
    // True from the start to the end of an interactive move or resize of the frame (until
    // another window takes the capture: the capture message carries the window that takes it).
    bool IsSizing() const { return m_sizing; }
    static constexpr unsigned kCaptureChanged = 0x0215;
    static constexpr unsigned kEnterSizeMove = 0x0231;
    static constexpr unsigned kExitSizeMove = 0x0232;
    // The child windows and the menus; once, when settings, theme and shaders exist.
    void InitMenus();
    // The main, Edit, layer and point menus built and attached, the round trip's Exit text; the
    // photo frame drops "3D Design Wizard..." when its identity offers no icon for it.
    void SetUpMenus();
    // The recent files as the File menu's items 57616 on, in the list's order; the greyed
    // "Recent File" while the list is empty (AppRecentFiles.cpp).
    void UpdateRecentFileMenu();
    void CreateChildWindows();
    // Recreates the bars (theme or label change), keeping the selected tabs and page.
    void RebuildChildWindows();
    void CreateMainTabs();
    void CreateEditToolbar();
    void CreateViewTabs();
    // The logo, the icon strips and the button strips, anew (theme or label change).
    void LoadToolbarBitmaps();
    void LoadIconStrip();
    void LoadSmallIconStrip();

    void ActivateFrame(int showCommand);
    Wnd* ViewArea() const;
    Viewport* GetViewport() const;
    bool HasView() const;
    bool IsLayingOut() const { return m_layoutGuard != 0; }
    void UpdateUi();
    bool GetPlacement(WindowPlacement& placement) const;
    void LayoutChildren();
    // Places the bars, the panel and the view for the client area (LayoutChildren's guards
    // passed).
    void LayoutBars();

    // The pictures the bars draw from (owned by the frame).
    struct Pictures
    {
        DrawBitmap logo;
        DrawBitmap logoMask; // the logo's alpha in every channel
        DrawBitmap largeIcons;
        DrawBitmap largeIconsDimmed;
        DrawBitmap mainButtons;
        DrawBitmap editButtons;
    };
    const Pictures& ToolbarPictures() const { return m_pictures; }

    // Layout of the children for the given measures (client rectangle without the menu bar).
    struct LayoutInput
    {
        Rect client;
        int cx = 0; // average character width of the interface font
        int cy = 0; // its height
        int dpi = 96;
        bool paletteLabels = true;
        int viewTabsWidth = 0;
        int perspTextWidth = 0;
        int propDlgWidth = 220; // "PropDlgWidth" as stored
        bool showHelpbar = true;
        // The photo frame: no tab row, the strip holds the layer bar alone.
        bool photoFrame = false;
    };
    struct LayoutRects
    {
        Rect tabs, palette, editBar, panel, viewTabs, persp, layers, view, helpbar;
    };
    static LayoutRects ComputeLayout(const LayoutInput& in);

    // The tables.
    const std::vector<ObjectButton>& ObjectButtons() const { return m_objectButtons; }
    const ObjectButton* FindCommandRow(int command) const;
    const ObjectButton* FindClassRow(int classId) const;
    // The class the select-by-type command selects, 0 for none.
    int SelectByTypeClass(int command) const;

    NativeMenu* MainMenu() const { return m_mainMenu; }
    // The frame's context menu; its first popup is also the main menu's Edit menu.
    NativeMenu* EditMenu() const { return m_editMenu; }
    NativeMenu* LayerMenu() const { return m_layerMenu; }
    NativeMenu* PointMenu() const { return m_pointMenu; }
    MainTabs* GetMainTabs() const { return m_mainTabs.get(); }
    MainTools* GetMainTools() const { return m_mainTools.get(); }
    Toolbar* GetEditToolbar() const { return m_editToolbar.get(); }
    Tabbar* GetViewTabs() const { return m_viewTabs.get(); }
    PerspToolbar* GetPerspToolbar() const { return m_perspToolbar.get(); }
    Helpbar* GetHelpbar() const { return m_helpbar.get(); }
    LayerCtrl* GetLayerCtrl() const { return m_layerCtrl.get(); }

    // Layers and type filters: Edit Layers (3402), Show/Hide Objects (1036), Move to Layer
    // (12000-12999). False for any other command.
    static bool IsLayerCommand(int command);
    bool OnLayerCommand(int id);

    // The navigation widget of the perspective view, made on first use.
    NavWheel* GetNavWheel();

    // Whether the frame has something that carries the command out now: a handler, and for a
    // tool command a built tool. Commands without are greyed and their keys do nothing.
    bool CanHandleCommand(int command) const;
    // The layer menu's count line for a layer of n objects, m of them not groups.
    static std::wstring LayerCountText(int n, int m);
    // Prepares and shows the pop-up menus.
    void ShowLayerMenu(Point screen, const Rect& exclude);
    // The layer menu's items brought up to date for the current layer; false when it cannot show.
    bool PrepareLayerMenu();
    void ShowEditPointsMenu(Point screen);
    // The same menu as a tool's right click in edit-points mode opens it.
    void ShowPointContextMenu(Point screen) { ShowEditPointsMenu(screen); }

    // Replaces the property panel by a new one (not yet created): it is created at the old
    // panel's rectangle and shown before the old one goes, so the area never shows empty. A
    // change the old panel still had pending is finished first.
    void ShowPropertyPanel(std::unique_ptr<PropDlg> panel);
    // An empty panel of several classes (multi) or of none, unless one is already shown.
    void ClearPropertyPanel(bool multi);
    PropDlg* GetPropertyPanel() const { return m_propDlg.get(); }

    static AppWin* Current();
    uint64_t ActivationTime() const { return m_activationTime; }

    // The picture editor round trip (PictureEditorExchange.cpp): the saved path, or empty.
    static std::wstring EditPicture(const std::wstring& picture, bool renderedPreview);
    static bool RunAndWait(const std::wstring& executable, const std::vector<std::wstring>& arguments, bool minimise);

    // Edits a design in a second instance of Sodwick Designer and waits for it to end. designPath
    // is the design to edit, or empty for a new one; designFile receives the exchange file's path
    // in every case. True when the design file now holds the edited design (the caller reads and
    // deletes it); on false it is gone.
    bool EditDesign(const std::wstring& designPath, std::wstring& designFile);
    // Starts the program the command line's first token names (quoted tokens keep their blanks;
    // cut at 8191 characters) and waits for it to end, the frame minimised meanwhile when asked.
    // True when it started and ran to its end; after a failed start errno holds the reason.
    bool RunAndWait(const std::wstring& commandLine, bool minimise);
    // The same with the program and its arguments as words, each handed over unchanged; the
    // frame minimised and restored is the program's main frame (Current()), when there is one.
    static bool RunWordsAndWait(const std::string& program, const std::vector<std::string>& arguments, bool minimise);

    // The welcome, help and statistics commands (AppWinMenuCommands.cpp); the file, layer and
    // view commands are FrameCommands'.
    void OnWelcomeMenu();
    void OnObtainTechnicalSupport();
    void OnViewOnlineTutorialsMakerSWebSite();
    void OnVisitMakerSWebSite();
    void OnCommand10595();
    // The wizards of the Tools menu (WizardCommands.h), each run modally over the frame.
    void OnCommand10125();
    void OnTerrainElevationImportWizard();
    void OnAddPondWizard();
    void OnAddDeckWizard();
    void OnAddHouseWizard();
    void OnAddSwimmingPoolWizard();
    void OnAddAccentWizard();
    // Asks to save the design first (it is erased); true when the wizard ended through Finish.
    bool OnLandscapeWizard();
    bool RunLandscapeWizard();
    void OnPictureImportWizard();
    // The picture import wizard over the frame; true when it ended with Finish.
    bool RunPictureWizard();
    void OnSatellitePictureImportWizard();
    void OnSymbolCreationWizard();
    void OnCadImportWizard();
    // The photo program's wizard: nothing in the designer.
    void On3DDesignWizard();
    // The wizard of a command of the wizard table through its handler.
    void RunWizardCommand(int command);
    void OnSetPlantGrowth();
    // The plant creation wizard over the selected plant (1066); the zone maps over the window
    // that asked (1901).
    void OnPlantCreationWizard();
    // The model import (1909) and model creation (1912) wizards, over the open design.
    void OnModelImportWizard();
    void OnModelCreationWizard();
    // The plant label wizard over the open design (1907).
    void OnPlantLabelWizard();
    void OnPlantHardinessZones(Wnd* parent);
    // The File menu's movie, print and export commands (AppWinPrint.cpp); each does nothing while
    // no view exists.
    void OnPageSetup();
    void OnCreateMovie();
    // The movie dialog over parent (the frame when null); messages always over the frame.
    void RunMovieCreation(Wnd* parent);
    void OnPrintPlanView();
    void OnCommand1044();
    void OnCommand1050();
    // The photo design as a picture file: the plan camera looks down on the whole drawing for
    // the render and is put back afterwards.
    void OnCommand1049();
    void OnPrintCurrentView();
    void OnPrintScreenshot();
    // Asks for a printer and prints the picture on one page under the document name.
    void PrintPictureFile(const std::wstring& path, const std::wstring& documentName);
    // Print Viewport's picture for a view of that aspect (width / height): 4096 pixels on its
    // long side.
    static void PrintViewportSize(float aspect, int size[2]);
    // About box (57664), the asked-for update check (1022), environment settings (1013, 9681).
    void OnAbout();
    void OnAddCompanyLogoMoviesRoamviewWalkthroughsScreensh();
    void OnCheckProgramUpdates();
    void OnEnvironmentSettings();
    // Program Settings (1031): the program's own settings dialog; the photo frame refreshes
    // itself after OK.
    void OnProgramSettings();
    // Show Rulers (1242): the profile's "ShowRulers" toggled, the view's rulers (where it has
    // them) and the frame refreshed.
    void OnRulers();
    // A help request (F1, WM_HELP): from an open menu the contents, otherwise the help of the
    // current tool or panel.
    void OnHelpRequest(bool fromMenu);
    // Help menu commands 1017, 57666, 1019 and 1018, and 1020, 1021, 1023, 10595, 1028 and
    // 1024; false for other commands.
    bool OnMenuCommand(int command);
    static bool HandlesMenuCommand(int command);
    // The welcome dialog, run modally over the frame; its result names the choice. The welcome
    // menu is greyed while none is installed.
    static inline int (*runWelcomeDialog)(AppWin& frame) = nullptr;
    // The layers the items of "Move to Layer" stand for, one per item in item order; filled
    // with the submenu by the layer bar.
    std::vector<int>& MoveToLayerList() { return m_moveToLayer; }

protected:
    // The window exists: an empty property panel is made, so that one always exists.
    void OnCreate() override;
    // The window goes: the frame's bars, panel, pictures and menus go first.
    void OnDestroy() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool OnCommand(int id, int code) override;
    bool PreTranslateMessage(WndMessage& message) override;
    void OnSetFocus(Wnd* oldFocus) override;
    void OnSize(int cx, int cy) override;
    void OnClose();
    // The frame's background is the theme's.
    Color BackgroundColor() const override;

private:
    void OnMenuSelect(unsigned command, unsigned flags);
    void ApplyGreyRule();
    void SetCommandState(int command, bool enabled);
    void CreateLayerCtrl();
    // The layer bar's list and the "Move to Layer" submenu.
    void UpdateLayerUi();

    int m_layoutGuard = 0;
    uint64_t m_activationTime = 0;  // program time of the last activation
    bool m_sizing = false;
    std::vector<ObjectButton> m_objectButtons;
    std::map<int, const ObjectButton*> m_classIndex;
    std::map<int, const ObjectButton*> m_commandIndex;
    std::map<int, int> m_selectByType;
    std::set<int> m_menuCommands;

    std::unique_ptr<MainTabs> m_mainTabs;
    std::unique_ptr<MainTools> m_mainTools;
    std::unique_ptr<Toolbar> m_editToolbar;
    std::unique_ptr<Tabbar> m_viewTabs;
    std::unique_ptr<PerspToolbar> m_perspToolbar;
    std::unique_ptr<Helpbar> m_helpbar;
    std::unique_ptr<NavWheel> m_navWheel;
    std::unique_ptr<PropDlg> m_propDlg;
    std::unique_ptr<LayerCtrl> m_layerCtrl;
    std::vector<int> m_moveToLayer;
    Pictures m_pictures;

    NativeMenu* m_mainMenu = nullptr;
    NativeMenu* m_editMenu = nullptr;
    NativeMenu* m_layerMenu = nullptr;
    NativeMenu* m_pointMenu = nullptr;
};

// The tool palette's icon at the index, at the palette's size, blended through its mask onto
// the colour; none for -1 or an index the strip does not hold. The caller owns the picture.
std::unique_ptr<DrawBitmap> MakeClassIcon(int index, Color background);
