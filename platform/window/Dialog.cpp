// Dialogs as top-level windows, modal through a nested event loop.
#include "platform/window/Dialog.h"

#include "platform/window/AltKeyCodes.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/EditWnd.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include "platform/window/WindowHandle.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <optional>
#include <utility>

namespace {
std::optional<Color> g_dialogGround;
int g_refusedExchanges = 0;
bool g_refusing = false;

ModalHook& Hook()
{
    static ModalHook hook;
    return hook;
}

// The window a dialog run without an owner belongs to: the dialog that runs modally (a question
// asked from within it), else the program's main window while it shows. Without one the dialog
// would open as a window of its own at the screen's corner, behind or beside the program.
Wnd* DefaultOwner(const Wnd* dialog)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        if (auto* link = dynamic_cast<WndLink*>(modal); link && link->owner && link->owner != dialog &&
                                                         link->owner->HasWindow())
            return link->owner;
    Wnd* main = Wnd::FromHandle(MainWindow());
    return main && main != dialog && main->HasWindow() && main->IsWindowVisible() ? main : nullptr;
}

// The rectangle moved, as little as it takes, onto the usable part of the screen it is mostly on
// (an owner near the screen's edge would centre part of its dialog off the screen).
Rect OnScreen(const Rect& rect)
{
    const Point c = rect.CenterPoint();
    QScreen* screen = QGuiApplication::screenAt(QPoint(c.x, c.y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return rect;
    const QRect area = screen->availableGeometry();
    const int dx = std::max(area.left() - rect.left, std::min(0, area.right() + 1 - rect.right));
    const int dy = std::max(area.top() - rect.top, std::min(0, area.bottom() + 1 - rect.bottom));
    return rect.Offset(dx, dy);
}
} // namespace

// ---- the dialog manager's keyboard

namespace {

bool IsTabStopCode(unsigned code) { return (code & ~(DLGC_STATIC | DLGC_GROUPSTART)) != 0; }

// Alive: a pointer kept from before is only compared until it is found among the windows.
bool Alive(const Wnd* wnd)
{
    const auto& windows = State().windows;
    return wnd && std::find(windows.begin(), windows.end(), wnd) != windows.end();
}

// Shown (once the dialog is), enabled and inside the dialog's window, not a popup of its own.
bool Usable(Wnd* wnd, const Wnd* dialog)
{
    QWidget* w = wnd->Widget();
    return w && dialog->Widget() && !w->isWindow() && w->isVisibleTo(dialog->Widget()) && w->isEnabled();
}

bool IsInside(const Wnd* wnd, const Wnd* container)
{
    for (const Wnd* w = wnd; w; w = w->GetParent()) {
        if (w == container)
            return true;
        if (w->Widget() && w->Widget()->isWindow())
            return false;
    }
    return false;
}

// The radio buttons of the radio's group, as RadioButton groups them: the run of radio siblings
// that starts at a group start (or after a sibling of another kind) and ends before the next.
std::vector<Wnd*> RadioGroup(Wnd* radio)
{
    std::vector<Wnd*> group;
    Wnd* parent = radio->GetParent();
    if (!parent)
        return {radio};
    const auto& siblings = parent->Children();
    const auto at = std::find(siblings.begin(), siblings.end(), radio);
    if (at == siblings.end())
        return {radio};
    auto first = at;
    while (first != siblings.begin() && !((*first)->GetDlgCode() & DLGC_GROUPSTART) &&
           ((*(first - 1))->GetDlgCode() & DLGC_RADIOBUTTON))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        const unsigned code = (*it)->GetDlgCode();
        if (!(code & DLGC_RADIOBUTTON) || (it != first && (code & DLGC_GROUPSTART)))
            break;
        group.push_back(*it);
    }
    return group;
}

// A radio button is a tab stop when it is its group's selected one, or the group's first
// usable one while none is selected.
bool RadioIsTabStop(Wnd* radio, const Wnd* dialog)
{
    Wnd* first = nullptr;
    for (Wnd* member : RadioGroup(radio)) {
        if (!Usable(member, dialog))
            continue;
        if (member->SendMessage(BM_GETCHECK, 0, 0) == 1)
            return member == radio;
        if (!first)
            first = member;
    }
    return first == radio;
}

void CollectTabStops(Wnd* container, const Wnd* dialog, std::vector<Wnd*>& stops)
{
    for (Wnd* child : container->Children()) {
        if (!Usable(child, dialog))
            continue;
        const unsigned code = child->GetDlgCode();
        if (IsTabStopCode(code)) {
            if (!(code & DLGC_RADIOBUTTON) || RadioIsTabStop(child, dialog))
                stops.push_back(child);
        } else if (!(code & DLGC_STATIC)) {
            // A page or a panel: its controls stand in its place.
            CollectTabStops(child, dialog, stops);
        }
    }
}

// Every usable control in creation order, labels too (the mnemonics' search).
void CollectControls(Wnd* container, const Wnd* dialog, std::vector<Wnd*>& controls)
{
    for (Wnd* child : container->Children()) {
        if (!Usable(child, dialog))
            continue;
        const unsigned code = child->GetDlgCode();
        if (code != 0)
            controls.push_back(child);
        if (!IsTabStopCode(code) && !(code & DLGC_STATIC))
            CollectControls(child, dialog, controls);
    }
}

Wnd* FindPageTabs(Wnd* container, const Wnd* dialog)
{
    for (Wnd* child : container->Children()) {
        if (!Usable(child, dialog))
            continue;
        const unsigned code = child->GetDlgCode();
        if (code & DLGC_PAGETABS)
            return child;
        if (!IsTabStopCode(code) && !(code & DLGC_STATIC))
            if (Wnd* tabs = FindPageTabs(child, dialog))
                return tabs;
    }
    return nullptr;
}

// Whether the caption marks the letter as its mnemonic ("&" before it; "&&" is an ampersand).
bool HasMnemonic(const std::wstring& caption, wchar_t letter)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        return std::towupper(caption[i + 1]) == std::towupper(letter);
    }
    return false;
}

// The outermost dialog the window stands in, within its own top-level window.
Dialog* DialogOf(Wnd* wnd)
{
    Dialog* found = nullptr;
    for (Wnd* w = wnd; w && w->Widget(); w = w->GetParent()) {
        if (auto* dialog = dynamic_cast<Dialog*>(w))
            found = dialog;
        if (w->Widget()->isWindow())
            break;
    }
    return found;
}

} // namespace

std::vector<Wnd*> Dialog::TabStops()
{
    std::vector<Wnd*> stops;
    if (HasWindow())
        CollectTabStops(this, this, stops);
    return stops;
}

Wnd* Dialog::DefaultFocus()
{
    const std::vector<Wnd*> stops = TabStops();
    return stops.empty() ? nullptr : stops.front();
}

void Dialog::FocusControl(Wnd* control)
{
    if (!control)
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<EditWnd*>(control))
        edit->SetSelAll();
}

void Dialog::RestoreFocus(bool selectEdit)
{
    Wnd* control = nullptr;
    if (Alive(m_lastFocus) && m_lastFocus != this && IsInside(m_lastFocus, this) && Usable(m_lastFocus, this))
        control = m_lastFocus;
    else
        control = DefaultFocus();
    if (!control)
        return;
    if (selectEdit)
        FocusControl(control);
    else
        control->SetFocus();
}

void Dialog::OnSetFocus(Wnd* oldFocus)
{
    (void)oldFocus;
    // As the platform's dialogs do: the dialog itself holds no focus while it runs, it goes on
    // to its control (an edit that commits on losing the focus has done so by now).
    if (m_modal && GetTopLevelParent() == this && IsWindowVisible())
        RestoreFocus(false);
}

void NoteDialogFocus(Wnd* focus)
{
    // The toolkit hands the focus of a control that is hidden to the next field it knows of: that
    // is no control the dialog goes back to (a wizard's Next hidden on its last page goes on to
    // Finish, not to a field of the page).
    if (State().toolkitFocusMove)
        return;
    if (Dialog* dialog = DialogOf(focus); dialog && focus != dialog && IsTabStopCode(focus->GetDlgCode()))
        dialog->m_lastFocus = focus;
}

bool ShowsFocusMark(Wnd* wnd)
{
    const unsigned code = wnd->GetDlgCode();
    return IsTabStopCode(code) && !(code & DLGC_HASSETSEL) && DialogOf(wnd) != nullptr;
}

bool DialogKey(Wnd* target, int key, unsigned flags, bool alt)
{
    Dialog* dialog = DialogOf(target);
    if (!dialog || !dialog->HasWindow())
        return false;
    const unsigned code = target->GetDlgCode();
    const bool shift = flags & MK_SHIFT, control = flags & MK_CONTROL;
    if (alt && !control) {
        // A mnemonic: the control whose caption marks the letter (a label's goes to the tab stop
        // after it); never a letter typed into the field that has the focus.
        if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
            return false;
        std::vector<Wnd*> controls;
        CollectControls(dialog, dialog, controls);
        for (size_t i = 0; i < controls.size(); ++i) {
            if (!HasMnemonic(controls[i]->GetWindowText(), static_cast<wchar_t>(key)))
                continue;
            Wnd* reached = controls[i];
            const unsigned reachedCode = reached->GetDlgCode();
            if (!IsTabStopCode(reachedCode)) {
                reached = nullptr;
                for (size_t j = i + 1; j < controls.size() && !reached; ++j)
                    if (IsTabStopCode(controls[j]->GetDlgCode()))
                        reached = controls[j];
                if (!reached)
                    break;
            }
            State().focusCues = true;
            dialog->FocusControl(reached);
            // A button's own mnemonic presses it; a label's only leads to its control.
            if (reached == controls[i] && (reachedCode & DLGC_BUTTON))
                reached->SendMessage(BM_CLICK, 0, 0);
            break;
        }
        return true;
    }
    if ((key == VK_TAB && control) || ((key == VK_NEXT || key == VK_PRIOR) && control && !shift)) {
        Wnd* tabs = FindPageTabs(dialog, dialog);
        if (!tabs)
            return false;
        const bool forward = key == VK_TAB ? !shift : key == VK_NEXT;
        Wnd* before = Wnd::GetFocus();
        tabs->SendMessage(kStepPageMessage, forward ? 1 : 0, 0);
        // The control that had the focus went with its page: the new page's first (not the field
        // the toolkit passed the focus on to as the old page went).
        if (!before || !Alive(before) || !IsInside(before, dialog) || !Usable(before, dialog))
            dialog->FocusControl(dialog->DefaultFocus());
        State().focusCues = true;
        return true;
    }
    if (key == VK_TAB && !(code & DLGC_WANTTAB)) {
        const std::vector<Wnd*> stops = dialog->TabStops();
        if (stops.empty())
            return true;
        // The stop that holds the focus (or the last one that had it, when the focus went to a
        // page or to the dialog itself).
        auto at = std::find_if(stops.begin(), stops.end(), [&](Wnd* stop) { return IsInside(target, stop); });
        if (at == stops.end() && Alive(dialog->m_lastFocus))
            at = std::find(stops.begin(), stops.end(), dialog->m_lastFocus);
        const size_t n = stops.size();
        size_t next = 0;
        if (at == stops.end())
            next = shift ? n - 1 : 0;
        else
            next = (size_t(at - stops.begin()) + (shift ? n - 1 : 1)) % n;
        State().focusCues = true;
        dialog->FocusControl(stops[next]);
        return true;
    }
    if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && (code & DLGC_RADIOBUTTON) &&
        !(code & DLGC_WANTARROWS) && !control) {
        std::vector<Wnd*> group;
        for (Wnd* member : RadioGroup(target))
            if (Usable(member, dialog))
                group.push_back(member);
        const auto at = std::find(group.begin(), group.end(), target);
        if (group.size() < 2 || at == group.end())
            return true;
        const size_t n = group.size();
        const bool forward = key == VK_RIGHT || key == VK_DOWN;
        Wnd* next = group[(size_t(at - group.begin()) + (forward ? 1 : n - 1)) % n];
        State().focusCues = true;
        dialog->FocusControl(next);
        next->SendMessage(BM_CLICK, 0, 0);
        return true;
    }
    if (key == VK_SPACE && (code & DLGC_BUTTON) && !control && target->IsWindowEnabled()) {
        State().focusCues = true;
        target->SendMessage(BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool TakesKeysNow(QWidget* widget)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

Wnd* DataExchange::PrepareCtrl(int id)
{
    lastControl = dialog ? dialog->GetDlgItem(id) : nullptr;
    return lastControl;
}

void ExchangeText(DataExchange& dx, int id, std::wstring& value)
{
    Wnd* control = dx.PrepareCtrl(id);
    if (!control)
        return;
    if (dx.saveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

bool ParseExchangedInt(std::wstring_view text, int& value)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    const size_t digits = i;
    long long number = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        number = number * 10 + (text[i] - L'0');
        if (number > 1LL + INT_MAX)
            return false;
    }
    if (i == digits)
        return false;
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    number = negative ? -number : number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

void ExchangeInt(DataExchange& dx, int id, int& value)
{
    if (dx.failed)
        return;
    Wnd* control = dx.PrepareCtrl(id);
    if (!control)
        return;
    if (!dx.saveAndValidate) {
        control->SetWindowText(std::to_wstring(value));
        return;
    }
    if (ParseExchangedInt(control->GetWindowText(), value))
        return;
    dx.failed = true;
    dx.refusal = L"Enter an integer.";
}

Dialog::Dialog(int width, int height, std::wstring title)
    : m_width(width), m_height(height), m_title(std::move(title))
{
}

void SetModalHook(ModalHook hook)
{
    Hook() = std::move(hook);
}

bool Dialog::CreateDialogWindow(Wnd* owner, unsigned style)
{
    m_ended = false;
    m_result = 0;
    if (!HasWindow()) {
        Rect rect{0, 0, m_width, m_height};
        if (owner && owner->HasWindow()) {
            // Centred over the owner.
            const Rect o = owner->GetClientRect();
            const Point c = owner->ClientToScreen(o.CenterPoint());
            rect = OnScreen(rect.Offset(c.x - m_width / 2, c.y - m_height / 2));
        }
        if (!CreatePopup(owner, rect, style & kWndOwnCaption))
            return false;
        SetWindowText(m_title);
        Qt::WindowFlags flags = (style & kWndOwnCaption) ? Qt::Tool | Qt::FramelessWindowHint
                                                         : Qt::WindowFlags(Qt::Dialog);
        if (m_captionless)
            flags |= Qt::FramelessWindowHint;
        if (owner && owner->Widget())
            Widget()->setParent(owner->Widget(), flags);
        else if (m_captionless)
            Widget()->setWindowFlags(Widget()->windowFlags() | Qt::FramelessWindowHint);
        Widget()->setProperty("wndCloseCancels", true);
        Widget()->setGeometry(rect.left, rect.top, m_width, m_height);
    }
    OnInitDialog();
    return true;
}

int Dialog::DoModal(Wnd* owner)
{
    if (!owner || !owner->HasWindow())
        owner = DefaultOwner(this);
    if (!CreateDialogWindow(owner))
        return IDCANCEL;
    // The owner's windows take no input while the dialog runs: one that held the mouse (a
    // toolbar button pressed to open the dialog, whose release never reaches it now) lets it go,
    // or every click meant for the dialog's controls would be handed to it.
    if (Wnd* capture = GetCapture(); capture && !IsDialogWindow(capture))
        ReleaseCapture();
    m_modal = true;
    // It opens with the focus on its control: the one OnInitDialog gave it, else its first tab
    // stop; an edit opens with its text selected, so that typing replaces a proposed value.
    {
        Wnd* focus = GetFocus();
        if (Alive(focus) && focus != this && IsInside(focus, this) && Usable(focus, this))
            FocusControl(focus);
        else
            FocusControl(DefaultFocus());
    }
    if (Hook()) {
        Hook()(*this);
        m_modal = false;
        const int result = m_ended ? m_result : IDCANCEL;
        DestroyWindow();
        return result;
    }
    // A program asked to end opens no more dialogs, and the open ones end as cancelled, each
    // with the answer its own Cancel gives.
    if (TerminationRequested()) {
        OnCancel();
        m_modal = false;
        const int result = m_ended ? m_result : IDCANCEL;
        DestroyWindow();
        return result;
    }
    Widget()->setWindowModality(Qt::ApplicationModal);
    Widget()->show();
    // The keys are the dialog's from the start, not the window's it was opened from.
    Widget()->raise();
    Widget()->activateWindow();
    if (!m_ended) {
        QEventLoop loop;
        QObject::connect(Widget(), &QObject::destroyed, &loop, &QEventLoop::quit);
        while (!m_ended && HasWindow() && !TerminationRequested()) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
            // What the controls posted (a button's command, a list's pick) is theirs to hear
            // in this loop, on any clock.
            PumpPostedMessages();
        }
        if (!m_ended && HasWindow())
            OnCancel();
    }
    m_modal = false;
    const int result = m_ended ? m_result : IDCANCEL;
    DestroyWindow();
    return result;
}

bool Dialog::IsDialogWindow(const Wnd* wnd) const
{
    for (const Wnd* w = wnd; w; w = w->GetParent())
        if (w == this)
            return true;
    return false;
}

bool Dialog::CreateModeless(Wnd* owner, unsigned style)
{
    if (!CreateDialogWindow(owner, style))
        return false;
    ShowWindow(true);
    return true;
}

void Dialog::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
    if (HasWindow())
        ShowWindow(false);
}

bool Dialog::UpdateData(bool saveAndValidate)
{
    // The focus going back to a refused field leaves the field it had just reached: that
    // field's own check would read the refused text again and say so twice.
    if (g_refusing && saveAndValidate)
        return false;
    DataExchange dx;
    dx.dialog = this;
    dx.saveAndValidate = saveAndValidate;
    DoDataExchange(dx);
    if (!dx.failed)
        return true;
    if (saveAndValidate)
        ++g_refusedExchanges;
    g_refusing = true;
    // A refusal still to be said is not said twice (the focus change that found it can reach
    // the field again before it ends).
    if (!dx.refusal.empty() && m_refusal.empty()) {
        if (InSystemFocusChange() && HasWindow()) {
            // Said once the focus change is over, then the field is focused again.
            m_refusal = dx.refusal;
            m_refusedControl = dx.lastControl ? dx.lastControl->GetDlgCtrlID() : 0;
            PostMessage(kRefusalMessage, 0, 0);
        } else {
            ShowMessageBox(dx.refusal, L"", MB_OK | MB_ICONWARNING, Handle());
        }
    }
    if (dx.lastControl)
        dx.lastControl->SetFocus();
    g_refusing = false;
    return false;
}

int Dialog::RefusedExchanges() { return g_refusedExchanges; }

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

intptr_t Dialog::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kRefusalMessage) {
        const std::wstring refusal = std::exchange(m_refusal, std::wstring());
        if (!refusal.empty() && !m_ended) {
            ShowMessageBox(refusal, L"", MB_OK | MB_ICONWARNING, Handle());
            if (Wnd* control = m_refusedControl ? GetDlgItem(m_refusedControl) : nullptr)
                control->SetFocus();
        }
        return 0;
    }
    if (msg == WM_CLOSE) {
        OnCancel();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

bool Dialog::OnCommand(int id, int code)
{
    (void)code;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool Dialog::OnKeyDown(int key)
{
    // F1 in a window of its own asks its owner for help, as the platform passes WM_HELP on; a
    // dialog inside another (a page) leaves the key to the dialog around it.
    if (key == VK_F1 && GetTopLevelParent() == this) {
        if (Wnd* owner = GetParent())
            owner->SendMessage(WM_HELP, kHelpFromWindow, 0);
        return true;
    }
    if (key == VK_ESCAPE) {
        OnCancel();
        return true;
    }
    // Return is the OK button's, as a click on it (a greyed OK takes no Return either); a
    // control that uses Return itself consumes the key before it comes here.
    // Only a modal dialog's: a panel shown beside the work keeps its Return.
    if (key == VK_RETURN && m_modal) {
        Wnd* ok = GetDlgItem(IDOK);
        if (!ok)
            return false;
        if (ok->IsWindowEnabled())
            SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    }
    return false;
}

void Dialog::SetDialogGround(Color ground) { g_dialogGround = ground; }

Color Dialog::BackgroundColor() const { return g_dialogGround.value_or(Wnd::BackgroundColor()); }
