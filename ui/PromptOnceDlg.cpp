/*
 * Shows an information message with a check box and hands back the box's state in showAgain. The
 * constructor only stores the texts; OnInitDialog builds the controls and fills them in. OK and
 * Cancel both pull the box's state through DoDataExchange before the base class closes the dialog,
 * so the caller reads showAgain afterwards.
 */
#include "ui/PromptOnceDlg.h"

#include "platform/window/MessageBox.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
// Converts the far edges rather than the size, so rectangles that share an edge in dialog units
// share it in pixels too.
Rect DialogUnitsRect(int x, int y, int w, int h) { return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + w, 4), BaseUnitsY(y + h, 8)}; }
} // namespace

// The base is initialised before the members, so it gets the caption before m_caption moves it
// away.
PromptOnceDlg::PromptOnceDlg(std::wstring caption, std::wstring message)
    : BaseDialog(BaseUnitsX(309, 4), BaseUnitsY(116, 8), caption), m_caption(std::move(caption)), m_text(std::move(message))
{
}

PromptOnceDlg::~PromptOnceDlg() { DestroyWindow(); }

bool PromptOnceDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_ok.Create(this, DialogUnitsRect(249, 94, 50, 14), IDOK, L"OK");
    m_message.Create(this, DialogUnitsRect(40, 8, 257, 78), kMessageId, L"Message");
    m_message.textColor = UiColors().DlgTextColor;
    // The messages are paragraphs longer than the box is wide.
    m_message.wrap = true;
    m_check.Create(this, DialogUnitsRect(8, 98, 193, 10), kCheckId, L"Do not show this message again");
    // State 1 is the unticked box, matching showAgain's initial 1.
    m_check.state = 1;
    m_icon.Create(this, DialogUnitsRect(8, 8, 21, 20), kIconId, L"");
    SetWindowText(m_caption);
    m_message.SetWindowText(m_text);
    BaseDialog::OnInitDialog();
    return true;
}

void DrawInformationSign(DrawContext& dc, const Rect& r)
{
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    // Also covers the empty rectangle OnPaint passes when the icon has no window.
    if (side <= 4)
        return;
    const Rect circle{r.left, r.top, r.left + side, r.top + side};
    dc.FillEllipse(circle, Rgb(40, 110, 200), true);
    Rect text = circle;
    dc.SetTextColor(Rgb(255, 255, 255));
    dc.DrawText(L"i", text, kTextCenter | kTextVCenter | kTextSingleLine);
}

void PromptOnceDlg::OnPaint(DrawContext& dc)
{
    BaseDialog::OnPaint(dc);
    // The information sign in the icon's place.
    DrawInformationSign(dc, m_icon.HasWindow() ? m_icon.GetWindowRect() : Rect{});
}

void PromptOnceDlg::DoDataExchange(DataExchange& dx)
{
    // Without a check box window showAgain keeps its value.
    if (!m_check.HasWindow())
        return;
    if (dx.saveAndValidate) {
        showAgain = m_check.state;
    } else if (showAgain != m_check.state) {
        m_check.state = showAgain;
        m_check.Invalidate();
    }
}

void PromptOnceDlg::OnOK()
{
    UpdateData(true);
    SetFocus();
    Dialog::OnOK();
}

void PromptOnceDlg::OnCancel()
{
    UpdateData(true);
    BaseDialog::OnCancel();
}
