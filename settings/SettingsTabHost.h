#pragma once

// The host of a tabbed settings dialog: a tab bar over its pages, OK, Cancel and Help. Tab
// command 100 + i shows page i. The pages' live changes ask for the view to be rendered; the
// host renders it once when the dialog's input has gone quiet (a posted message), so a dragged
// slider costs one frame, not one per step, and once more when the dialog ends.
#include "ui/BaseDialog.h"
#include "ui/Button.h"

#include <memory>
#include <vector>

class SettingsPage;
class Tabbar;

class SettingsTabHost : public BaseDialog
{
public:
    struct TabPage
    {
        int stringId = 0;
        SettingsPage* page = nullptr;
    };

    SettingsTabHost(int width, int height, std::wstring title, std::vector<TabPage> tabs);
    ~SettingsTabHost() override;

    void ShowPage(int index);
    int CurrentPage() const { return current; }
    SettingsPage* Page(int index) const;
    int PageCount() const { return int(m_tabs.size()); }

    void ScheduleRender();
    // Renders now when a render is waiting.
    void FlushRender();
    bool RenderPending() const { return m_renderPending; }

    static constexpr int kFirstTab = 100;
    static constexpr int kPlaceholderId = 9605;
    static constexpr int kGroupId = 3133;
    static constexpr unsigned kRenderMessage = 0x0400 + 300;

    int current = 0;
    int noPageHelpTopic = 0;
    // The profile key ("Settings" section) that remembers the tab shown on OK; null: none.
    const char* tabProfileKey = nullptr;
    // OK marks the open design modified (its settings changed).
    bool marksModified = false;

protected:
    // Makes the buttons, the pages and the tab bar and shows page `current`; the extra buttons
    // of a host come from AddButtons.
    bool OnInitDialog() override;
    virtual void AddButtons() {}
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    // The dialog opens, and a page shown by the keys goes on, on the page's first control.
    Wnd* DefaultFocus() override;
    void OnPaint(DrawContext& dc) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // The pages take over their controls and the dialog ends; then the tab is remembered, each
    // page's OK runs in tab order and the design is marked modified.
    void OnOK() override;
    // The dialog ends, then each page's Cancel runs in tab order.
    void OnCancel() override;

    Rect m_pageRect;
    Rect m_tabRect;
    Button m_ok, m_cancel, m_help;
    std::unique_ptr<Tabbar> m_tabbar;

private:
    std::vector<TabPage> m_tabs;
    bool m_renderPending = false;
};
