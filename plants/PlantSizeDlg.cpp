/*
 * Asks for one line of text, which travels from the constructor through size to the edit box and
 * back.
 */
#include "plants/PlantSizeDlg.h"

#include <utility>

PlantSizeDlg::PlantSizeDlg(Wnd* /*parent*/, std::wstring initialSize)
    : BaseDialog(300, 84, L"Custom Plant Size"), size(std::move(initialSize))
{
}

bool PlantSizeDlg::OnInitDialog()
{
    m_label.Create(this, {12, 16, 90, 32}, -1, L"Plant size:");
    m_edit.Create(this, {94, 12, 288, 36}, kSizeEditId);
    m_ok.Create(this, {128, 48, 204, 72}, 1, L"OK");
    m_cancel.Create(this, {212, 48, 288, 72}, 2, L"Cancel");
    return BaseDialog::OnInitDialog();
}

void PlantSizeDlg::DoDataExchange(DataExchange& dx)
{
    // The same call fills the box and reads it, so size needs no separate copying.
    ExchangeText(dx, kSizeEditId, size);
}
