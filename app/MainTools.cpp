/*
 * Builds the toolbars of a palette window once and keeps them alive, so changing page only hides
 * one child and shows another. BuildPages fills both the page array and the command map.
 * SetButtonState then asks the map whether a command is known before it decides which toolbars to
 * update. Clicks that reach this window are passed up to its parent. A page without entries stays
 * null in the array, so code that walks the pages tests each pointer first.
 */
#include "app/MainTools.h"

#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "app/FrameTables.h"
#include "platform/window/WindowMessages.h"
#include "ui/Toolbar.h"

MainTools::MainTools(AppWin* frame) : m_frame(frame)
{
    // Read before BuildPages, because each Toolbar takes m_labels when it is constructed.
    m_labels = AppProfile::GetInt("Settings", "ShowToolLabels", 1) != 0;
    SetBackgroundColor(kNoBackground);
    // With a null frame no window is made; BuildPages then returns early, every page stays null
    // and m_current stays -1.
    if (frame && !CreateChild(frame, Rect{0, 0, 1, 1}, 0, kWndNoClickFocus))
        App::FatalError("Error creating maintools");
    BuildPages();
    if (m_pages[0]) {
        m_current = 0;
        m_pages[0]->ShowWindow(true);
    }
}

MainTools::~MainTools()
{
    // The toolbars are children of this window, so they are deleted while it still exists.
    DestroyPages();
    DestroyWindow();
}

void MainTools::BuildPages()
{
    // Clearing first lets this run again without leaking the old toolbars or keeping stale map
    // entries.
    DestroyPages();
    if (!m_frame || !HasWindow())
        return;
    const AppWin::Pictures& pictures = m_frame->ToolbarPictures();
    // Page 4 comes before page 3, so a command found on both is mapped to page 3: the later
    // registration overwrites the earlier one.
    for (int page : {0, 1, 2, 4, 3, 5, 6, 7, 8, 9}) {
        const std::vector<ToolbarEntry> items = FrameTables::PalettePage(page);
        if (items.empty())
            continue;
        auto* bar =
            new Toolbar(this, 0, items, pictures.mainButtons, nullptr, pictures.largeIcons, nullptr,
                        pictures.largeIconsDimmed, false, m_labels,
                        pictures.logo.IsNull() ? nullptr : &pictures.logo, &pictures.logoMask, std::wstring());
        bar->ShowWindow(false);
        const Rect client = GetClientRect();
        bar->MoveWindow(client);
        m_pages[page] = bar;
        RegisterPage(page, items);
    }
}

void MainTools::DestroyPages()
{
    for (Toolbar*& page : m_pages) {
        delete page;
        page = nullptr;
    }
    m_commandPages.clear();
}

void MainTools::RegisterPage(int page, const std::vector<ToolbarEntry>& items)
{
    for (const ToolbarEntry& item : items)
        m_commandPages[item.command] = page;
}

int MainTools::PageOf(int command) const
{
    const auto it = m_commandPages.find(command);
    return it == m_commandPages.end() ? -1 : it->second;
}

void MainTools::SetButtonState(int command, int state)
{
    // The map keeps the page registered last; a command on several pages (Undo, Redo) takes
    // the state on every one of them, or the pages shown first would never follow it.
    if (PageOf(command) < 0) {
        // A command the map does not know is still offered to page 0.
        if (m_pages[0])
            m_pages[0]->SetButtonState(command, state);
        return;
    }
    for (Toolbar* page : m_pages)
        if (page)
            page->SetButtonState(command, state);
}

void MainTools::ShowPage(int page)
{
    if (page == m_current)
        return;
    if (m_current >= 0 && m_pages[m_current])
        m_pages[m_current]->ShowWindow(false);
    if (page >= 0 && page < static_cast<int>(m_pages.size()) && m_pages[page]) {
        m_current = page;
        m_pages[page]->ShowWindow(true);
    }
}

Toolbar* MainTools::Page(int index) const
{
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index] : nullptr;
}

bool MainTools::OnCommand(int id, int code)
{
    // The id goes in the low word and the code in the high word. The zero lParam means no control
    // handle, as for a menu command.
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND,
                            MakeWParam(static_cast<unsigned>(id), static_cast<unsigned>(code)), 0);
    return true;
}

void MainTools::OnSize(int cx, int cy)
{
    (void)cx, (void)cy;
    const Rect client = GetClientRect();
    // Hidden pages are resized too, so ShowPage needs no layout of its own.
    for (Toolbar* page : m_pages)
        if (page)
            page->MoveWindow(client);
    Invalidate();
}
