/*
 * Lays out and runs a form around one number edit, with the rows below the prompt shifted by the
 * prompt's extra height. The typed string travels between the edit and text through UpdateData,
 * and the derived class's Normalize rewrites text into its final form. On OK the rewritten text
 * also goes back to the edit before the base class closes the dialog.
 */
#include "tools/NumberDlg.h"

#include "core/WindowUtils.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

namespace {
constexpr int kPromptWidth = 236, kPromptLine = 20;

// The room the prompt takes beyond its one line: a prompt of two sentences breaks over lines
// and the dialog grows by them, the controls below moving down with it.
int PromptGrowth(const std::wstring& prompt)
{
    // A wrapped height of 60 gives a growth of 40; a prompt that fits its one line gives 0.
    return std::max(0, Static::WrappedHeight(prompt, kPromptWidth) - kPromptLine);
}
} // namespace

// The base measures prompt before it is moved from, while m_growth has to measure m_prompt, so
// m_prompt must stay declared ahead of m_growth.
NumberDlg::NumberDlg(std::wstring caption, std::wstring prompt, std::wstring label, std::wstring unit, int editId)
    : BaseDialog(260, 120 + PromptGrowth(prompt), std::move(caption)), m_prompt(std::move(prompt)),
      m_label(std::move(label)), m_unit(std::move(unit)), m_editId(editId), m_growth(PromptGrowth(m_prompt))
{
}

bool NumberDlg::OnInitDialog()
{
    const int g = m_growth;
    m_promptText.Create(this, {12, 10, 12 + kPromptWidth, 10 + kPromptLine + g}, -1, m_prompt);
    m_promptText.wrap = true;
    m_labelText.Create(this, {12, 42 + g, 70, 62 + g}, -1, m_label);
    m_edit.Create(this, {76, 40 + g, 190, 64 + g}, m_editId);
    m_unitText.Create(this, {196, 42 + g, 248, 62 + g}, -1, m_unit);
    m_ok.Create(this, {76, 86 + g, 156, 110 + g}, IDOK, L"OK");
    m_cancel.Create(this, {166, 86 + g, 248, 110 + g}, IDCANCEL, L"Cancel");
    return BaseDialog::OnInitDialog();
}

void NumberDlg::DoDataExchange(DataExchange& dx) { ExchangeText(dx, m_editId, text); }

void NumberDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    Normalize();
    UpdateData(false);
    BaseDialog::OnOK();
}

bool NumberDlg::OnCommand(int id, int code)
{
    if (id == m_editId && code == EN_KILLFOCUS) {
        if (m_edit.HasWindow()) {
            text = m_edit.GetWindowText();
            Normalize();
            SetWindowTextIfChanged(m_edit.Handle(), text);
        }
        UpdateData(true);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}
