#include "ui/ChamferDlgWindow.h"

#include "platform/window/MessageBox.h"
#include "shape/ChamferDlg.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

ChamferDlgWindow::ChamferDlgWindow(ChamferDlg& dialog)
    : Dialog(300, 124, L"Bevel"), m_dialog(dialog)
{
}

int ChamferDlgWindow::Run(ChamferDlg& dialog)
{
    ChamferDlgWindow window(dialog);
    return window.DoModal();
}

bool ChamferDlgWindow::OnInitDialog()
{
    SetFont(UiFont());
    SetBackgroundColor(UiColors().BackColor);
    m_labels[0].Create(this, {12, 12, 288, 30}, -1, L"Enter the desired bevel distance.");
    m_labels[1].Create(this, {12, 44, 112, 62}, -1, L"Bevel distance:");
    m_distance.Create(this, {116, 42, 226, 62}, ChamferDlg::kDistanceEditId);
    m_buttons[0].Create(this, {118, 88, 198, 111}, IDOK, L"OK");
    m_buttons[1].Create(this, {206, 88, 286, 111}, IDCANCEL, L"Cancel");
    m_distance.SetFocus();
    return Dialog::OnInitDialog();
}

void ChamferDlgWindow::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, ChamferDlg::kDistanceEditId, m_dialog.distanceText);
}

bool ChamferDlgWindow::OnCommand(int id, int code)
{
    if (id == ChamferDlg::kDistanceEditId && code == EN_KILLFOCUS) {
        std::wstring text = m_distance.GetWindowText();
        m_dialog.OnDistanceEditDone(text);
        if (text != m_distance.GetWindowText())
            m_distance.SetWindowText(text);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void ChamferDlgWindow::OnOK()
{
    m_dialog.OnOK(m_distance.GetWindowText());
    EndDialog(IDOK);
}
