// Menus over QMenu: an item's command number is kept in its action's data.
#include "platform/window/Menu.h"
#include "platform/window/Termination.h"

#include "platform/window/QtWindow.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// A handle is the QMenu pointer itself, so a null handle becomes a null menu, and a handle is
// valid only as long as its menu lives.
QMenu* ToMenu(MenuHandle menu)
{
    return reinterpret_cast<QMenu*>(menu);
}
MenuHandle ToMenuHandle(QMenu* menu)
{
    return reinterpret_cast<MenuHandle>(menu);
}

// Positions count separators and submenus too. Null for a position out of range is also what the
// insert functions rely on: Qt appends when there is no action to insert before.
QAction* ActionAt(MenuHandle menu, int position)
{
    const QMenu* qmenu = ToMenu(menu);
    if (!qmenu || position < 0 || position >= qmenu->actions().size())
        return nullptr;
    return qmenu->actions()[position];
}

} // namespace

// The new menu has no parent: it belongs to the caller until DestroyMenu deletes it or
// AppendSubmenu puts it under another menu.
MenuHandle CreatePopupMenu()
{
    return HaveWidgetApplication() ? ToMenuHandle(new QMenu) : nullptr;
}

void DestroyMenu(MenuHandle menu)
{
    delete ToMenu(menu);
}

void AppendMenuItem(MenuHandle menu, uint32_t command, std::wstring_view text)
{
    // Stored as uint32_t, the type that the readers ask the QVariant for.
    if (QMenu* qmenu = ToMenu(menu))
        qmenu->addAction(ToQString(text))->setData(QVariant::fromValue(command));
}

void AppendSubmenu(MenuHandle menu, MenuHandle submenu, std::wstring_view text)
{
    QMenu* qmenu = ToMenu(menu);
    QMenu* qsubmenu = ToMenu(submenu);
    if (!qmenu || !qsubmenu)
        return;
    qsubmenu->setTitle(ToQString(text));
    // The parent menu now owns the submenu and deletes it with itself. The window flags are passed
    // along because setParent without them would turn the popup into a plain child widget.
    qsubmenu->setParent(qmenu, qsubmenu->windowFlags());
    qmenu->addMenu(qsubmenu);
}

void AppendMenuSeparator(MenuHandle menu)
{
    if (QMenu* qmenu = ToMenu(menu))
        qmenu->addSeparator();
}

int GetMenuItemCount(MenuHandle menu)
{
    const QMenu* qmenu = ToMenu(menu);
    return qmenu ? static_cast<int>(qmenu->actions().size()) : 0;
}

// 0 stands for a separator, a submenu and a position out of range alike, so an item whose command
// is 0 cannot be told from them.
uint32_t GetMenuItemId(MenuHandle menu, int position)
{
    const QAction* action = ActionAt(menu, position);
    if (!action || action->isSeparator() || action->menu())
        return 0;
    return action->data().value<uint32_t>();
}

MenuHandle GetSubMenu(MenuHandle menu, int position)
{
    const QAction* action = ActionAt(menu, position);
    return action ? ToMenuHandle(action->menu()) : nullptr;
}

// ---- items by command, menu bars and popups

namespace {

// Goes through the menu in order and down into its submenus. An entry that opens a submenu is
// never matched itself, only the items below it; separators are passed over.
template <typename F>
bool ForEachAction(QMenu* menu, uint32_t command, F&& f)
{
    if (!menu)
        return false;
    bool found = false;
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            // The call stands before "|| found" on purpose: the other way round, an earlier match
            // would keep the later submenus from being searched.
            found = ForEachAction(action->menu(), command, f) || found;
        } else if (!action->isSeparator() && action->data().value<uint32_t>() == command) {
            if (!f(action))
                return true;
            found = true;
        }
    }
    return found;
}

QAction* FirstAction(MenuHandle menu, uint32_t command)
{
    QAction* first = nullptr;
    ForEachAction(ToMenu(menu), command, [&](QAction* a) {
        first = a;
        return false;
    });
    return first;
}

// Keeps the bar across the top of its window as the window changes size.
class MenuBarFilter : public QObject
{
public:
    // A child of the bar, so deleting the bar also ends the watching of the window.
    explicit MenuBarFilter(QMenuBar* bar) : QObject(bar), m_bar(bar) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                m_bar->setGeometry(0, 0, widget->width(), m_bar->sizeHint().height());
        // The window still handles its own resize.
        return false;
    }

private:
    QMenuBar* m_bar;
};

// BarOf finds the bar by this object name, so AttachMenuBar must set it. The search takes direct
// children only, and a bar in a nested window is not mistaken for this one.
constexpr const char* kBarName = "sodwick-menubar";

QMenuBar* BarOf(const Wnd* window)
{
    QWidget* widget = window ? window->Widget() : nullptr;
    return widget ? widget->findChild<QMenuBar*>(kBarName, Qt::FindDirectChildrenOnly) : nullptr;
}

// F1 over an open menu asks the window for help, as a menu's own help request.
class MenuHelpFilter : public QObject
{
public:
    MenuHelpFilter(QObject* parent, Wnd* window) : QObject(parent), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        m_window->SendMessage(WM_HELP, kHelpFromMenu, 0);
        // The key is used up here; any other event goes on to the menu.
        return true;
    }

private:
    Wnd* m_window;
};

// Covers the menu and the submenus it holds at this moment; one added later is not watched. The
// window pointer is kept without ownership, so the window must outlive the menu's events.
void WatchHover(QMenu* menu, Wnd* window)
{
    menu->installEventFilter(new MenuHelpFilter(menu, window));
    QObject::connect(menu, &QMenu::hovered, menu, [window](QAction* action) {
        // A submenu entry reports command 0 with MF_POPUP, a plain item its command with no flags.
        const unsigned flags = action->menu() ? MF_POPUP : 0;
        const uint32_t command = action->menu() ? 0 : action->data().value<uint32_t>();
        window->SendMessage(WM_MENUSELECT, MakeWParam(command, flags), 0);
    });
    for (QAction* action : menu->actions())
        if (action->menu())
            WatchHover(action->menu(), window);
}

} // namespace

// Changes every item with this command, in submenus too; an unknown command changes nothing.
void EnableMenuItem(MenuHandle menu, uint32_t command, bool enabled)
{
    ForEachAction(ToMenu(menu), command, [&](QAction* a) {
        a->setEnabled(enabled);
        return true;
    });
}

void CheckMenuItem(MenuHandle menu, uint32_t command, bool checked)
{
    ForEachAction(ToMenu(menu), command, [&](QAction* a) {
        // An action reports a check only while it is checkable. Clearing leaves an item that was
        // never checked a plain one.
        if (checked)
            a->setCheckable(true);
        a->setChecked(checked);
        return true;
    });
}

void SetMenuItemText(MenuHandle menu, uint32_t command, std::wstring_view text)
{
    const QString qtext = ToQString(text);
    ForEachAction(ToMenu(menu), command, [&](QAction* a) {
        if (a->text() != qtext)
            a->setText(qtext);
        return true;
    });
}

// False also when no item has the command, so the answer alone does not tell a disabled item from
// a missing one.
bool IsMenuItemEnabled(MenuHandle menu, uint32_t command)
{
    const QAction* a = FirstAction(menu, command);
    return a && a->isEnabled();
}

bool IsMenuItemChecked(MenuHandle menu, uint32_t command)
{
    const QAction* a = FirstAction(menu, command);
    return a && a->isChecked();
}

std::wstring GetMenuItemText(MenuHandle menu, uint32_t command)
{
    const QAction* a = FirstAction(menu, command);
    return a ? FromQString(a->text()) : std::wstring();
}

// Works for submenus as well, where the text is the title; a position out of range gives an empty
// text.
std::wstring GetMenuItemTextAt(MenuHandle menu, int position)
{
    const QAction* a = ActionAt(menu, position);
    return a ? FromQString(a->text()) : std::wstring();
}

void InsertSubmenu(MenuHandle menu, int position, MenuHandle submenu, std::wstring_view text)
{
    QMenu* qmenu = ToMenu(menu);
    QMenu* qsubmenu = ToMenu(submenu);
    if (!qmenu || !qsubmenu)
        return;
    qsubmenu->setTitle(ToQString(text));
    QAction* before = ActionAt(menu, position);
    // With three entries, position 1 inserts before the second, and 3 or -1 appends. Unlike
    // AppendSubmenu, this leaves the submenu's parent as it was, which DeleteMenuItem looks at.
    qmenu->insertMenu(before, qsubmenu);
}

void InsertMenuItem(MenuHandle menu, int position, uint32_t command, std::wstring_view text)
{
    QMenu* qmenu = ToMenu(menu);
    if (!qmenu)
        return;
    // The menu is made the action's parent, so the action is deleted with it, and DeleteMenuItem
    // may delete it sooner.
    auto* action = new QAction(ToQString(text), qmenu);
    action->setData(QVariant::fromValue(command));
    qmenu->insertAction(ActionAt(menu, position), action);
}

// Only takes the entry out of the menu; the action and a submenu behind it live on, so a submenu's
// handle can be used again.
void RemoveMenuItem(MenuHandle menu, int position)
{
    if (QAction* a = ActionAt(menu, position))
        ToMenu(menu)->removeAction(a);
}

void DeleteMenuItem(MenuHandle menu, int position)
{
    QAction* a = ActionAt(menu, position);
    if (!a)
        return;
    // Read before anything is deleted: a submenu's entry is an action that belongs to the submenu
    // and goes with it.
    QMenu* sub = a->menu();
    ToMenu(menu)->removeAction(a);
    // Deletes only what has this menu as its parent. A submenu that belongs elsewhere is just
    // taken out and stays with its owner.
    if (sub && sub->parent() == ToMenu(menu))
        delete sub;
    else if (!sub && a->parent() == ToMenu(menu))
        delete a;
}

// Gives the menu that directly holds the command, which may be a submenu at any depth. Entries are
// searched in order, so a submenu is gone through before the items after it.
MenuHandle FindMenuHolding(MenuHandle menu, uint32_t command)
{
    QMenu* qmenu = ToMenu(menu);
    if (!qmenu)
        return nullptr;
    for (QAction* action : qmenu->actions()) {
        if (action->menu()) {
            if (MenuHandle found = FindMenuHolding(ToMenuHandle(action->menu()), command))
                return found;
        } else if (!action->isSeparator() && action->data().value<uint32_t>() == command) {
            return menu;
        }
    }
    return nullptr;
}

int AttachMenuBar(Wnd* window, MenuHandle menu)
{
    QWidget* widget = window ? window->Widget() : nullptr;
    QMenu* qmenu = ToMenu(menu);
    if (!widget || !qmenu)
        return 0;
    // Removes an earlier bar first, so the window has one bar and BarOf has one to find.
    DetachMenuBar(window);
    auto* bar = new QMenuBar(widget);
    bar->setObjectName(kBarName);
    // Keeps the bar a widget inside the window, which its geometry and the returned height depend
    // on.
    bar->setNativeMenuBar(false);
    // The bar shows the menu's own actions, not copies, so later changes to their text, check or
    // enabled state appear in it. The connections made with the bar as context end when it is
    // deleted, though the popups live on.
    for (QAction* action : qmenu->actions()) {
        bar->addAction(action);
        if (QMenu* popup = action->menu())
            QObject::connect(popup, &QMenu::aboutToHide, bar, [window] {
                window->SendMessage(WM_MENUSELECT, MakeWParam(0, 0xFFFF), 0);
            });
    }
    WatchHover(qmenu, window);
    QObject::connect(bar, &QMenuBar::triggered, bar, [window](QAction* action) {
        // Posted, not sent as in TrackPopupMenu, so the command runs after Qt has finished with
        // the click.
        if (!action->menu() && !action->isSeparator())
            window->PostMessage(WM_COMMAND, MakeWParam(action->data().value<uint32_t>(), 0), 0);
    });
    widget->installEventFilter(new MenuBarFilter(bar));
    bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    bar->show();
    return bar->sizeHint().height();
}

void DetachMenuBar(Wnd* window)
{
    if (QMenuBar* bar = BarOf(window)) {
        // The actions belong to the menu, not to the bar; the menu stays intact and can be
        // attached again.
        bar->clear();
        delete bar;
    }
}

int MenuBarHeight(const Wnd* window)
{
    const QMenuBar* bar = BarOf(window);
    return bar ? bar->sizeHint().height() : 0;
}

int PopupMenuWidth(MenuHandle menu)
{
    const QMenu* qmenu = ToMenu(menu);
    return qmenu ? qmenu->sizeHint().width() : 0;
}

// Blocks until the popup closes. 0 means that nothing was chosen. With an owner, the command has
// already been handled by the time it is returned, so the caller should not carry it out again.
uint32_t TrackPopupMenu(MenuHandle menu, Point screen, Wnd* owner)
{
    QMenu* qmenu = ToMenu(menu);
    if (!qmenu || TerminationRequested())
        return 0;
    QAction* chosen = qmenu->exec(QPoint(screen.x, screen.y));
    if (!chosen || chosen->menu() || chosen->isSeparator())
        return 0;
    // Read before the message is sent, since its handler may destroy the menu and the chosen
    // action with it.
    const uint32_t command = chosen->data().value<uint32_t>();
    if (owner)
        owner->SendMessage(WM_COMMAND, MakeWParam(command, 0), 0);
    return command;
}
