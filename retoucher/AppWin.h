#pragma once

// The one main window of Sodwick Retoucher: the menu and its keys, the view, the window title
// and the states of the commands, and the close path that ends the exchange of "-exec" by
// writing the result file.
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"

#include "platform/draw/DrawBitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Helpbar;
class Toolbar;
struct ToolbarEntry;

namespace retoucher {

class MainTools;
class OptionsDlg;
class Tool;

class AppWin : public Wnd
{
public:
    // Posted when the program becomes active or inactive.
    static constexpr unsigned kActivatedMessage = 0x0400 + 5;
    static constexpr unsigned kDeactivatedMessage = 0x0400 + 6;
    static constexpr unsigned kDeletePanelsMessage = 0x0400 + 40;

    AppWin();
    ~AppWin() override;

    static AppWin* Current();

    // The frame, its menu and the view; false when the view cannot be made.
    bool Create();
    // The stored placement ("AppWindow", exactly 44 bytes), else maximised.
    void RestorePlacement();
    void UpdateUi();
    void RecalcLayout();
    // The bar pictures, the main tool bar, the left tool bar and the help bar, made anew (the
    // help bar keeps its text); the view when there is none yet.
    void CreateBars();
    void DestroyOptionsPanel();
    // The options panel back to its dock position (after the view moved, scrolled or zoomed).
    void DockOptionsPanel();
    // The left tool bar's buttons; the selection tools' pictures follow the theme.
    static std::vector<ToolbarEntry> ToolbarEntries(bool darkTheme);
    // The help bar's text for a menu item under the mouse: the command's prompt.
    void OnMenuSelect(int command);
    // The recent files as menu items 57616 and on ("Recent File", grayed, when there is none).
    void UpdateRecentFileMenu();
    MainTools* GetMainTools() const { return m_mainTools.get(); }
    Toolbar* GetToolbar() const { return m_toolbar.get(); }
    Helpbar* GetHelpbar() const { return m_helpbar.get(); }
    OptionsDlg* OptionsPanel() const { return m_optionsPanel; }
    void ShowHelp(const std::wstring& file, int command, uint32_t data);
    void ShowContextHelp(int helpId);
    // Carries out a menu, key or button command; false when the frame knows no such command.
    bool RunCommand(int id);
    MenuHandle Menu() const { return m_menu; }

    // The window's rectangle from a stored placement: the normal rectangle kept inside the
    // virtual screen (its corner at least 200 pixels in, never left or above it) and at least
    // 200 pixels wide and high. Nothing when the record is not 44 bytes.
    static std::optional<Rect> PlacementRect(const std::vector<uint8_t>& record, const Rect& screen);

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool PreTranslateMessage(WndMessage& message) override;
    void OnSetFocus(Wnd* oldFocus) override;

private:
    void OnClose();
    void StorePlacement();
    void LoadBarPictures();
    void UpdateOptionsPanel(Tool* tool, bool modal);
    void OnActivated(bool active);

    MenuHandle m_menu = nullptr;
    MenuHandle m_fileMenu = nullptr;
    bool m_maximiseAtStart = true;
    OptionsDlg* m_optionsPanel = nullptr;
    std::vector<std::unique_ptr<OptionsDlg>> m_retiredPanels;
    std::unique_ptr<MainTools> m_mainTools;
    std::unique_ptr<Toolbar> m_toolbar;
    std::unique_ptr<Helpbar> m_helpbar;
    DrawBitmap m_editBarPicture;
    DrawBitmap m_mainBarPicture;
    DrawBitmap m_uiStrip;
    DrawBitmap m_uiStripDimmed;
    int m_recentCount = 0;
    // Where the layout put the help bar, the main tool bar, the tool bar and the view.
    Rect m_layout[4] = {};
};

// The path as the result of the exchange: FF FE and the path's UTF-16LE units, nothing else.
// Written to a temporary beside the file and renamed over it; false (and nothing left behind)
// when it cannot be written.
bool WriteResultFile(const std::wstring& resultFile, const std::wstring& savedPath);

} // namespace retoucher
