#pragma once

// "Custom Plant Names": the common and the botanical name of the selected plants, each with a
// Reset back to the name of the plant's catalogue record (offered only when there is one).
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Static.h"

#include <string>

class PlantNamesDlg : public BaseDialog
{
public:
    static constexpr int kDialogId = 7210, kCommonEditId = 3098, kBotanicalEditId = 3076;
    static constexpr int kResetCommonId = 7211, kResetBotanicalId = 7212, kHelpTopic = 689;

    PlantNamesDlg(std::wstring common, std::wstring botanical, std::wstring defaultCommon,
                  std::wstring defaultBotanical, Wnd* parent);

    // The names row's four lines in, the first two changed after OK; false when cancelled.
    static bool Run(Wnd* owner, std::wstring lines[4]);

    void OnReset(int id);

    // After OK: the entries, white space at both ends removed.
    std::wstring common, botanical;
    const std::wstring defaultCommon, defaultBotanical;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    Static m_intro, m_commonLabel, m_botanicalLabel, m_tip;
    Edit m_common, m_botanical;
    Button m_resetCommon, m_resetBotanical, m_ok, m_cancel;
};
