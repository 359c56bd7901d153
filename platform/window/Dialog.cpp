// Dialogs as top-level windows, modal through a nested event loop.
#include "platform/window/Dialog.h"

#include "platform/window/DialogSeams.h"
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

#include <algorithm>
#include <climits>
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
