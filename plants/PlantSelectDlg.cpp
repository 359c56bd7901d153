/*
 * Reuses the search form with its own wording and a simpler All and None.
 */
#include "plants/PlantSelectDlg.h"

PlantSelectDlg::PlantSelectDlg(Wnd* parent)
    : PlantSearchDlg(parent, 470, 290, L"Select Plants", kHelpTopic,
                     L"Use the following options to specify which plants you want to select. You can enter just "
                     L"part of the name, or leave the name fields blank for \"All\".",
                     L"Select Plants")
{
}

void PlantSelectDlg::OnAll()
{
    // No read of the controls comes first, so unsaved typing is lost in the refresh.
    SetAllTicks(true);
    UpdateData(false);
}

void PlantSelectDlg::OnNone()
{
    SetAllTicks(false);
    UpdateData(false);
}
