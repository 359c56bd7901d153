// Message boxes over QMessageBox.
#include "platform/window/MessageBox.h"
#include "platform/window/Termination.h"

#include "platform/window/DialogScript.h"
#include "platform/window/QtWindow.h"
#include "platform/window/Wnd.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>

#include <array>
#include <optional>
#include <utility>

namespace {

std::optional<MessageBoxColors> g_boxColors;
std::wstring g_programCaption;

// The box, its text, buttons and check box take the colours given, in every state.
void ColourBox(QMessageBox& box)
{
    if (!g_boxColors)
        return;
    const MessageBoxColors& c = *g_boxColors;
    QPalette palette = box.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = ToQColor(group == QPalette::Disabled ? c.disabledText : c.text);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, text);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            palette.setColor(group, role, ToQColor(c.ground));
        palette.setColor(group, QPalette::Base, ToQColor(c.field));
    }
    box.setPalette(palette);
}

// The window manager draws the title in its own bold face, left of its buttons, and cuts a title
// wider than the box ("Sodwick D…ner 2023" over a one-line note). A box is made at least as wide
// as its title needs: measured in the dialog face made bold, with a fifth to spare for a larger
// title face, and five title-bar heights for the icon and the window manager's three buttons.
int TitleWidth(const QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int text = metrics.horizontalAdvance(box.windowTitle());
    const int buttons = 5 * (metrics.height() + 8);
    return text * 6 / 5 + buttons;
}

void WidenToTitle(QMessageBox& box)
{
    // The box sizes itself from its layout when shown: a spacer as wide as the title, across
    // every column, is the one width it keeps.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(TitleWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

struct ButtonSet
{
    std::array<std::pair<QMessageBox::StandardButton, int>, 3> buttons;
    int count;
};

ButtonSet ButtonsOf(uint32_t type)
{
    using B = QMessageBox::StandardButton;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{{{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}}, 2};
    case MB_ABORTRETRYIGNORE:
        return {{{{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}}, 3};
    case MB_YESNOCANCEL:
        return {{{{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}}, 3};
    case MB_YESNO:
        return {{{{B::Yes, IDYES}, {B::No, IDNO}}}, 2};
    case MB_RETRYCANCEL:
        return {{{{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}}, 2};
    default:
        return {{{{B::Ok, IDOK}}}, 1};
    }
}

QMessageBox::Icon IconOf(uint32_t type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type,
                     WindowHandle owner, std::wstring_view checkText = {}, bool* checked = nullptr)
{
    // A program asked to end asks nothing more: the answer is the box's cancel.
    if (TerminationRequested())
        return NoWindowAnswer(type);
    const bool taskModal = (type & MB_TASKMODAL) != 0;
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                    taskModal ? nullptr : OwnerWidget(owner));
    if (taskModal)
        box.setWindowModality(Qt::ApplicationModal);
    ColourBox(box);
    const ButtonSet set = ButtonsOf(type);
    const int defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    for (int i = 0; i < set.count; ++i) {
        QPushButton* button = box.addButton(set.buttons[i].first);
        if (i == defaultIndex)
            box.setDefaultButton(button);
    }
    QCheckBox* check = nullptr;
    if (checked) {
        check = new QCheckBox(ToQString(checkText));
        check->setChecked(*checked);
        box.setCheckBox(check); // the box owns it
    }
    WidenToTitle(box);
    // As a modal dialog does: a window that holds the mouse would take the box's clicks.
    Wnd::ReleaseCapture();
    box.exec();
    if (checked && check)
        *checked = check->isChecked();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (int i = 0; i < set.count; ++i)
        if (set.buttons[i].first == pressed)
            return set.buttons[i].second;
    return NoWindowAnswer(type);
}

} // namespace

void SetMessageBoxColors(const MessageBoxColors& colors) { g_boxColors = colors; }

void SetMessageBoxCaption(std::wstring_view caption)
{
    g_programCaption = caption;
}

std::wstring MessageBoxCaption(std::wstring_view caption)
{
    return caption.empty() ? g_programCaption : std::wstring(caption);
}

int NoWindowAnswer(uint32_t type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

int ShowMessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type,
                   WindowHandle owner)
{
    const std::wstring title = MessageBoxCaption(caption);
    if (DialogScript* script = DialogScript::Active())
        return script->TakeMessageBoxAnswer({std::wstring(text), title, type, owner, 0});
    if (!CanShowWindows())
        return NoWindowAnswer(type);
    return ShowQtMessageBox(text, title, type, owner);
}

int ShowMessageBoxWithCheck(std::wstring_view text, std::wstring_view caption, uint32_t type,
                            std::wstring_view checkText, bool* checked, WindowHandle owner)
{
    const std::wstring title = MessageBoxCaption(caption);
    if (DialogScript* script = DialogScript::Active()) {
        if (checked)
            script->TakeCheckAnswer(checked);
        return script->TakeMessageBoxAnswer({std::wstring(text), title, type, owner, 0});
    }
    if (!CanShowWindows())
        return NoWindowAnswer(type);
    return ShowQtMessageBox(text, title, type, owner, checkText, checked);
}
