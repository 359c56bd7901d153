/*
 * Lets the user edit a plant's common and botanical names, with a button beside each to bring back
 * the default. Run wraps the whole exchange: it fills the dialog from the caller's four texts,
 * shows it modally and hands the names back only on OK. In between, DoDataExchange moves the names
 * between the edit boxes and the members, which the reset and OK handlers work on.
 */
#include "plants/PlantNamesDlg.h"

#include "core/TextUtil.h"

#include <utility>

PlantNamesDlg::PlantNamesDlg(std::wstring commonName, std::wstring botanicalName, std::wstring defaultCommonName,
                             std::wstring defaultBotanicalName, Wnd* /*parent*/)
    : BaseDialog(420, 200, L"Custom Plant Names"), common(std::move(commonName)),
      botanical(std::move(botanicalName)), defaultCommon(std::move(defaultCommonName)),
      defaultBotanical(std::move(defaultBotanicalName))
{
    SetHelpTopic(kHelpTopic);
}

bool PlantNamesDlg::Run(Wnd* owner, std::wstring lines[4])
{
    // The array must hold four texts in this order: common, botanical, default common, default
    // botanical. The last two are only read.
    PlantNamesDlg dialog(lines[0], lines[1], lines[2], lines[3], owner);
    // 1 is the id of the OK button; any other result leaves the caller's texts untouched.
    if (dialog.DoModal(owner) != 1)
        return false;
    lines[0] = dialog.common;
    lines[1] = dialog.botanical;
    return true;
}

bool PlantNamesDlg::OnInitDialog()
{
    m_intro.Create(this, {12, 12, 320, 44}, -1, L"Enter custom plant names. Click Reset to restore the default.");
    m_commonLabel.Create(this, {12, 56, 110, 72}, -1, L"Common name:");
    m_common.Create(this, {114, 52, 250, 76}, kCommonEditId);
    m_resetCommon.Create(this, {256, 52, 320, 76}, kResetCommonId, L"Reset");
    m_botanicalLabel.Create(this, {12, 90, 110, 106}, -1, L"Botanical name:");
    m_botanical.Create(this, {114, 86, 250, 110}, kBotanicalEditId);
    m_resetBotanical.Create(this, {256, 86, 320, 110}, kResetBotanicalId, L"Reset");
    m_tip.Create(this, {12, 124, 320, 188}, -1,
                 L"Tip: This change only applies to the selected object(s). To create a custom plant, use the Plant "
                 L"Creation Wizard.");
    m_ok.Create(this, {332, 12, 408, 36}, 1, L"OK");
    m_cancel.Create(this, {332, 46, 408, 70}, 2, L"Cancel");
    // Without a default there is nothing to restore, and a reset would just empty the box.
    m_resetCommon.EnableWindow(!defaultCommon.empty());
    m_resetBotanical.EnableWindow(!defaultBotanical.empty());
    return BaseDialog::OnInitDialog();
}

void PlantNamesDlg::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, kCommonEditId, common);
    ExchangeText(dx, kBotanicalEditId, botanical);
}

void PlantNamesDlg::OnReset(int id)
{
    // What was typed into the other box stays.
    UpdateData(true);
    if (id == kResetCommonId)
        common = defaultCommon;
    else if (id == kResetBotanicalId)
        botanical = defaultBotanical;
    // Writes the members back to the boxes; without it the reset would not show, and the next read
    // of the boxes would undo it.
    UpdateData(false);
}

bool PlantNamesDlg::OnCommand(int id, int code)
{
    if (id == kResetCommonId || id == kResetBotanicalId) {
        OnReset(id);
        return true;
    }
    // Everything else, including the OK and Cancel buttons, is left to the base class.
    return BaseDialog::OnCommand(id, code);
}

void PlantNamesDlg::OnOK()
{
    BaseDialog::OnOK();
    // Only the members are trimmed, not the boxes. Run reads them after the dialog has closed, so
    // the caller gets the trimmed names.
    common = std::wstring(TrimWide(common));
    botanical = std::wstring(TrimWide(botanical));
}
