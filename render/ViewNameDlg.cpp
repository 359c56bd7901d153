/*
 * Lays out the name field with its two buttons and keeps OK disabled while the trimmed name is
 * empty.
 */
#include "render/ViewNameDlg.h"

#include "core/TextUtil.h"
#include "platform/window/MessageBox.h"

ViewNameDlg::ViewNameDlg(std::wstring name) : Dialog(300, 90, L"Enter Viewpoint Name"), name(std::move(name)) {}

bool ViewNameDlg::OnInitDialog()
{
    m_edit.Create(this, {10, 10, 290, 32}, kEditId);
    m_ok.Create(this, {120, 55, 200, 78}, IDOK, L"OK");
    m_cancel.Create(this, {210, 55, 290, 78}, IDCANCEL, L"Cancel");
    return Dialog::OnInitDialog();
}

void ViewNameDlg::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, kEditId, name);
    name = std::wstring(TrimWide(name));
    m_ok.EnableWindow(!name.empty());
}

void ViewNameDlg::OnOK()
{
    // UpdateData runs the exchange first, so the test sees the trimmed text, not the previous
    // name.
    if (UpdateData(true) && !name.empty())
        EndDialog(IDOK);
}
