#pragma once

// Walks the frame's menus as a person meets their dialogs: each command whose menu text ends with
// "..." (the menus' mark of a command that asks first) is given, through its toolbar button when
// a shown strip has one (pressed through the window system, the press held until the dialog is
// up), else as the menu's command, and OK is clicked in every dialog it shows.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/MainTools.h"
#include "platform/window/Menu.h"
#include "platform/window/tests/DialogOkWalk.h"
#include "core/TextConv.h"
#include "ui/Static.h"
#include "ui/Toolbar.h"

#include "app/tests-gui/RunFrames.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace DialogWalk {

using DialogOkWalk::Walked;

// The menu text without its key and its "&" marks.
inline std::wstring PlainText(std::wstring text)
{
    text = text.substr(0, text.find(L'\t'));
    std::wstring plain;
    for (const wchar_t c : text)
        if (c != L'&')
            plain += c;
    return plain;
}

// The shown button strips of the frame that hold the command: the edit toolbar and the palette's
// current page.
inline const ToolbarButton* FindButton(AppWin& win, int command, Toolbar** holder)
{
    std::vector<Toolbar*> bars{win.GetEditToolbar()};
    if (MainTools* tools = win.GetMainTools(); tools && tools->CurrentPage() >= 0)
        bars.push_back(tools->Page(tools->CurrentPage()));
    for (Toolbar* bar : bars) {
        if (!bar || !bar->Widget() || !bar->Widget()->isVisible())
            continue;
        for (const auto& b : bar->Buttons())
            if (b->visible && b->command == command) {
                *holder = bar;
                return b.get();
            }
    }
    return nullptr;
}

// The labels of the walked dialogs whose text does not show whole at the dialog font, each
// named by its dialog; taken (and emptied) by the test after its walk.
inline std::vector<std::string>& CutLabels()
{
    static std::vector<std::string> cut;
    return cut;
}

inline std::vector<std::string> TakeCutLabels()
{
    std::vector<std::string> taken;
    taken.swap(CutLabels());
    return taken;
}

// Opens the command's dialogs and clicks each one's OK button in the dialog's own loop; each
// dialog's labels are measured first, shown as the dialog shows them.
inline std::vector<Walked> Walk(AppWin& win, uint32_t command, const std::wstring& text)
{
    return DialogOkWalk::Walk(
        text,
        [&](DialogOkWalk::HeldPress& held) {
            Toolbar* toolbar = nullptr;
            if (const ToolbarButton* button = FindButton(win, static_cast<int>(command), &toolbar)) {
                // The toolbar's buttons act on the press.
                const Point c = button->rect.CenterPoint();
                DialogOkWalk::PressAt(toolbar->Widget(), QPoint(c.x, c.y), held);
            } else {
                win.PostMessage(WM_COMMAND, command, 0);
            }
            RunFrames(200);
        },
        RunFrames, [](Dialog& d) {
            d.ShowWindow(true);
            for (Wnd* child : d.Children())
                if (auto* label = dynamic_cast<Static*>(child); label && !label->TextFits())
                    CutLabels().push_back(WideToUtf8(d.GetWindowText()) + ": \"" +
                                          WideToUtf8(label->GetWindowText().substr(0, 80)) + "\" cut");
        });
}

// Walks the named menus of the frame's menu bar, but for the commands the skip list names (by
// their plain text), and when `only` names commands, those alone; the menus' states are brought
// up to date first, and greyed commands are left alone.
inline std::vector<Walked> WalkMenus(AppWin& win, const std::set<std::wstring>& menus,
                                     const std::set<std::wstring>& skipped,
                                     const std::set<std::wstring>& only = {})
{
    std::vector<Walked> walked;
    const MenuHandle bar = win.MainMenu();
    std::function<void(MenuHandle)> walkMenu = [&](MenuHandle menu) {
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            if (MenuHandle sub = GetSubMenu(menu, i)) {
                if (!skipped.count(PlainText(GetMenuItemTextAt(menu, i))))
                    walkMenu(sub);
                continue;
            }
            const uint32_t command = GetMenuItemId(menu, i);
            const std::wstring text = PlainText(GetMenuItemTextAt(menu, i));
            if (command == 0 || text.size() < 3 || text.compare(text.size() - 3, 3, L"...") != 0 ||
                skipped.count(text) || (!only.empty() && !only.count(text)))
                continue;
            win.UpdateUi();
            if (!IsMenuItemEnabled(bar, command))
                continue;
            for (Walked& w : Walk(win, command, text))
                walked.push_back(w);
        }
    };
    for (int m = 0; m < GetMenuItemCount(bar); ++m)
        if (menus.count(PlainText(GetMenuItemTextAt(bar, m))))
            walkMenu(GetSubMenu(bar, m));
    return walked;
}

} // namespace DialogWalk
