/*
 * Asks for a search text: OnInitDialog builds the controls, DoDataExchange ties the edit box to
 * searchText, and OnOK trims the result for the caller to read.
 */
#include "catalog/browser/ArtSearchDlg.h"

#include "document/PathUtils.h"
#include "platform/window/MessageBox.h"
#include "ui/UiMetrics.h"

namespace {
// The dialog's 254 x 59 dialog units and its controls' places, in those units.
Rect SearchDlgUnits(int x, int y, int width, int height)
{
    // The far edges are converted from the summed units, so they are not built on an already
    // rounded width.
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + width, 4), BaseUnitsY(y + height, 8)};
}
} // namespace

ArtSearchDlg::ArtSearchDlg(Wnd*, const std::wstring& text)
    : BaseDialog(BaseUnitsX(254, 4), BaseUnitsY(59, 8), L"Search for Artwork"), searchText(text)
{
}

ArtSearchDlg::~ArtSearchDlg() { DestroyWindow(); }

bool ArtSearchDlg::OnInitDialog()
{
    m_intro.Create(this, SearchDlgUnits(9, 8, 183, 19), -1,
                   L"Enter the text you want to search for. All artwork with that text in the file name will be "
                   L"displayed.");
    m_label.Create(this, SearchDlgUnits(9, 38, 37, 8), -1, L"Search for:");
    m_edit.Create(this, SearchDlgUnits(53, 35, 130, 14), kEditId);
    m_ok.Create(this, SearchDlgUnits(196, 8, 50, 14), IDOK, L"Search");
    m_cancel.Create(this, SearchDlgUnits(196, 28, 50, 14), IDCANCEL, L"Cancel");
    const bool result = BaseDialog::OnInitDialog();
    // The focus is set after the base class has finished its own start, so typing goes to the edit
    // box.
    m_edit.SetFocus();
    return result;
}

void ArtSearchDlg::DoDataExchange(DataExchange& dx) { ExchangeText(dx, kEditId, searchText); }

void ArtSearchDlg::OnOK()
{
    // The trim follows the base class's OK handling, so blanks in text taken over there are
    // removed too.
    BaseDialog::OnOK();
    TrimWhiteSpace(searchText);
}
