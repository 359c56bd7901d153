#include "tools/NumberDlg.h"

#include "core/WindowUtils.h"
#include "platform/window/MessageBox.h"

NumberDlg::NumberDlg(std::wstring caption, std::wstring prompt, std::wstring label, std::wstring unit, int editId)
    : BaseDialog(260, 120, std::move(caption)), m_prompt(std::move(prompt)), m_label(std::move(label)),
      m_unit(std::move(unit)), m_editId(editId)
{
}

bool NumberDlg::OnInitDialog()
{
    m_promptText.Create(this, {12, 10, 248, 30}, -1, m_prompt);
    m_labelText.Create(this, {12, 42, 70, 62}, -1, m_label);
    m_edit.Create(this, {76, 40, 190, 64}, m_editId);
    m_unitText.Create(this, {196, 42, 248, 62}, -1, m_unit);
    m_ok.Create(this, {76, 86, 156, 110}, IDOK, L"OK");
    m_cancel.Create(this, {166, 86, 248, 110}, IDCANCEL, L"Cancel");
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
