/*
 * Carries two lengths from starting values to final texts. The constructor formats them into first
 * and second, and the data exchange links those texts to the edits. A loss of focus reaches
 * KillFocus through OnCommand, which parses, clamps and rewrites one edit, then stores both.
 * Derived classes set the ranges and learn the unclamped length from OnClamped.
 */
#include "plan/print/CustomSizeDlg.h"

#include "core/Measure.h"
#include "platform/window/MessageBox.h"

#include <cmath>

CustomSizeDlg::CustomSizeDlg(int width, int height, std::wstring title, std::wstring note, Field a, Field b,
                             float valueA, float valueB)
    : BaseDialog(width, height, std::move(title)), m_fields{std::move(a), std::move(b)}, m_note(std::move(note))
{
    SetHelpTopic(kHelpTopic);
    first = FormatValue(m_fields[0].kind, valueA, m_fields[0].decimals);
    second = FormatValue(m_fields[1].kind, valueB, m_fields[1].decimals);
}

bool CustomSizeDlg::OnInitDialog()
{
    const int w = DialogWidth();
    m_noteText.wrap = true;
    m_noteText.Create(this, {10, 8, w - 10, 60}, 0, m_note);
    for (int i = 0; i < 2; ++i) {
        const int y = 70 + i * 32;
        m_labels[i].Create(this, {10, y + 3, 120, y + 21}, 0, m_fields[i].label);
        m_edits[i].Create(this, {124, y, w - 10, y + 22}, m_fields[i].id);
    }
    const int y = DialogHeight() - 34;
    m_ok.Create(this, {w - 270, y, w - 190, y + 24}, IDOK, L"OK");
    m_cancel.Create(this, {w - 180, y, w - 100, y + 24}, IDCANCEL, L"Cancel");
    m_help.Create(this, {w - 90, y, w - 10, y + 24}, kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void CustomSizeDlg::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, m_fields[0].id, first);
    ExchangeText(dx, m_fields[1].id, second);
}

bool CustomSizeDlg::OnCommand(int id, int code)
{
    if (code == int(EN_KILLFOCUS))
        for (int i = 0; i < 2; ++i)
            if (id == m_fields[i].id) {
                KillFocus(i);
                return true;
            }
    return BaseDialog::OnCommand(id, code);
}

void CustomSizeDlg::KillFocus(int field)
{
    const Field& f = m_fields[field];
    Wnd* edit = GetDlgItem(f.id);
    if (!edit)
        return;
    std::wstring text = edit->GetWindowText();
    if (f.paperUnit)
        AppendDefaultPaperUnit(text);
    const float parsed = ParseLength(text);
    // Text that reads as nothing (or not a number) becomes the least length.
    float x = std::isfinite(parsed) ? parsed : f.least;
    // With a range of 4 to 200, an entry of 2 becomes 4 and one of 250 becomes 200.
    if (!(x >= f.least))
        x = f.least;
    else if (x > f.most)
        x = f.most;
    const std::wstring shown = FormatValue(f.kind, x, f.decimals);
    if (edit->GetWindowText() != shown)
        edit->SetWindowText(shown);
    // The exchange copies the edits into first and second, so it must follow the rewrite; earlier,
    // it would store the unclamped entry. OnClamped comes last, when the texts are already final.
    UpdateData(true);
    OnClamped(field, parsed);
}
