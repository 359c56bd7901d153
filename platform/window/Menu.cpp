// Menus over QMenu: an item's command number is kept in its action's data.
#include "platform/window/Menu.h"

#include "platform/window/QtWindow.h"

#include <QAction>
#include <QMenu>

namespace {

QMenu* ToMenu(MenuHandle menu)
{
    return reinterpret_cast<QMenu*>(menu);
}
MenuHandle ToMenuHandle(QMenu* menu)
{
    return reinterpret_cast<MenuHandle>(menu);
}

QAction* ActionAt(MenuHandle menu, int position)
{
    const QMenu* qmenu = ToMenu(menu);
    if (!qmenu || position < 0 || position >= qmenu->actions().size())
        return nullptr;
    return qmenu->actions()[position];
}

} // namespace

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
