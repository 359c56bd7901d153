/*
 * Shows the modal question whether to visit the update page, with a check box for the automatic
 * check. The constructor takes the box's starting value from the settings, OnInitDialog builds the
 * controls, and OnCommand stores the box before it closes the dialog. The caller reads the result
 * of DoModal and then postponed.
 */
#include "app/UpdateDlg.h"

#include "app/AppProfile.h"
#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "ui/PromptOnceDlg.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

namespace {
// Converts the far edges rather than the width and height, so that rectangles sharing an edge in
// dialog units also share it in pixels.
Rect UpdateUnitsRect(int x, int y, int w, int h)
{
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + w, 4), BaseUnitsY(y + h, 8)};
}
} // namespace

UpdateDlg::UpdateDlg(Wnd* parent)
    : BaseDialog(BaseUnitsX(260, 4), BaseUnitsY(92, 8), L"Software Update Available")
{
    (void)parent;
    const Settings* settings = Settings::Current();
    // Without settings the automatic check counts as switched on.
    checkEnabled = !settings || settings->UpdateCheckEnabled ? 1 : 0;
}

// The window is destroyed here, while the control members still exist.
UpdateDlg::~UpdateDlg() { DestroyWindow(); }

bool UpdateDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_icon.Create(this, UpdateUnitsRect(8, 8, 21, 20), kIconId, L"");
    m_text.Create(this, UpdateUnitsRect(40, 8, 212, 40), -1,
                  L"A software update is available. Would you like to visit our website for details and "
                  L"installation instructions?");
    m_text.textColor = UiColors().DlgTextColor;
    m_check.Create(this, UpdateUnitsRect(40, 52, 212, 10), kCheckId, L"Automatically check for updates");
    // A check box's state 0 is its ticked box: ticked while the automatic check is on.
    m_check.state = checkEnabled != 0 ? 0 : 1;
    m_visit.Create(this, UpdateUnitsRect(92, 70, 90, 14), kVisitId, L"Visit update website");
    m_postpone.Create(this, UpdateUnitsRect(188, 70, 64, 14), kPostponeId, L"Postpone");
    SetWindowText(L"Software Update Available");
    BaseDialog::OnInitDialog();
    m_visit.SetFocus();
    return true;
}

// Turns the box's inverted state back into 1 for on and 0 for off. The profile is written even
// when there are no settings to update.
void UpdateDlg::StoreCheckBox()
{
    if (m_check.HasWindow())
        checkEnabled = m_check.state == 0 ? 1 : 0;
    if (Settings* settings = Settings::Current())
        settings->UpdateCheckEnabled = checkEnabled != 0;
    AppProfile::WriteInt("Settings", "UpdateCheckEnabled", checkEnabled != 0 ? 1 : 0);
}

bool UpdateDlg::OnCommand(int id, int code)
{
    // IDOK is handled just like the visit button.
    if (id == kVisitId || id == IDOK) {
        StoreCheckBox();
        EndDialog(IDOK);
        return true;
    }
    if (id == kPostponeId) {
        // Set only here, so the caller can tell the postpone button from other ways of closing
        // without IDOK.
        postponed = true;
        StoreCheckBox();
        EndDialog(IDCANCEL);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

void UpdateDlg::OnPaint(DrawContext& dc)
{
    // The base paints first, so the sign is drawn on top of it, in the place of the icon control.
    BaseDialog::OnPaint(dc);
    DrawInformationSign(dc, m_icon.HasWindow() ? m_icon.GetWindowRect() : Rect{});
}
