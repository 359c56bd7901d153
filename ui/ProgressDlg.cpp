#include "ui/ProgressDlg.h"

#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Termination.h"
#include "ui/UiTheme.h"

namespace {

void InvalidateTree(Wnd& window)
{
    window.Invalidate();
    for (Wnd* child : window.Children())
        InvalidateTree(*child);
}

} // namespace

ProgressDlg::ProgressDlg() : Dialog(366, 102, L"") {}

ProgressDlg::~ProgressDlg()
{
    // However this window went (its own close, the window system's), the window it disabled
    // takes input again: nothing else would ever enable it.
    if (m_disabledByStart && m_disabled && m_disabled->HasWindow())
        m_disabled->EnableWindow(true);
    if (HasWindow())
        DestroyWindow();
    // What lay under this window is drawn again now: the next thing may be a question whose
    // loop draws no frames, and the text of a window gone would stand behind it.
    if (m_disabled && m_disabled->HasWindow())
        InvalidateTree(*m_disabled);
}

bool ProgressDlg::Start(const std::wstring& caption, uint8_t* cancelFlag, Wnd* parent)
{
    m_cancelFlag = cancelFlag;
    if (m_cancelFlag)
        *m_cancelFlag = 0;
    // The window the user works in is the top one above the parent (the main window, or a
    // dialog in front of it): while it is disabled only this window takes input.
    Wnd* top = parent;
    while (top && top->GetParent())
        top = top->GetParent();
    m_disabled = top && top->HasWindow() ? top : nullptr;
    if (m_disabled && m_disabled->IsWindowEnabled()) {
        m_disabled->EnableWindow(false);
        m_disabledByStart = true;
    }
    if (!CreateModeless(parent)) {
        if (m_disabledByStart)
            top->EnableWindow(true);
        m_disabled = nullptr;
        m_disabledByStart = false;
        return false;
    }
    // Owned by the disabled window, it would be disabled with it.
    EnableWindow(true);
    SetWindowText(caption);
    m_cancel.ShowWindow(m_cancelFlag != nullptr);
    UpdateWindow();
    return true;
}

bool ProgressDlg::OnInitDialog()
{
    m_text.Create(this, {14, 13, 350, 26}, kTextId, L"Processing...");
    m_text.textColor = UiColors().DlgTextColor;
    m_bar.CreateChild(this, {11, 36, 356, 56}, kBarId);
    m_cancel.Create(this, {132, 70, 232, 93}, IDCANCEL, L"Cancel");
    return Dialog::OnInitDialog();
}

bool ProgressDlg::Continue()
{
    if (!HasWindow() || IsCancelled())
        return false;
    PumpWindowMessages();
    return HasWindow() && !IsCancelled();
}

bool ProgressDlg::IsCancelled() const
{
    // A program asked to end (a logout) cancels the work it shows: a print or an export ended so
    // leaves its file as it was, and the program ends without waiting for it.
    return (m_cancelFlag && *m_cancelFlag != 0) || TerminationRequested();
}

void ProgressDlg::SetText(const std::wstring& text)
{
    if (HasWindow() && IsWindowVisible()) {
        m_text.SetWindowText(text);
        m_text.Invalidate();
    }
}

void ProgressDlg::SetPos(int percent)
{
    if (HasWindow() && IsWindowVisible())
        m_bar.SetPos(percent);
}

void ProgressDlg::OnCancel()
{
    if (!m_cancelFlag)
        return;
    if (confirmTextId != 0 &&
        ShowMessageBox(LoadStr(uint32_t(confirmTextId)), L"", MB_YESNO | MB_ICONQUESTION, Handle()) != IDYES)
        return;
    // The window stays: the operation sees the flag at its next step and ends it.
    *m_cancelFlag = 1;
}
