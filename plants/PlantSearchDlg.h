#pragma once

// "Search for Plants": the plant filter of the settings (names, types, zones) for the library
// browser's plant search. The select dialog of the Select Plants command edits the same filter
// with the same controls.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Edit.h"
#include "ui/Static.h"

class PlantFilter;

class PlantSearchDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 4050, kHelpTopic = 689;
    static constexpr int kCommonId = 3098, kBotanicalId = 3076, kZonesButtonId = 3367, kAllId = 9458,
                         kNoneId = 9459;
    // The type boxes in flag order, the zone boxes for zones 1 to 11.
    static constexpr int kTypeIds[7] = {3312, 3315, 3321, 3319, 3318, 3320, 3322};
    static constexpr int kZoneIds[11] = {3356, 3359, 3360, 3361, 3362, 3363, 3364, 3365, 3366, 3357, 3358};

    explicit PlantSearchDlg(Wnd* parent);

    // The filter the dialog edits: the settings' own (a stand-in one without settings).
    static PlantFilter& Filter();

    void OnOK() override;
    virtual void OnAll();
    virtual void OnNone();

protected:
    PlantSearchDlg(Wnd* parent, int width, int height, const wchar_t* title, int helpTopic, const wchar_t* intro,
                   const wchar_t* okText);
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    // Sets or clears every tick, the all-flags following.
    static void SetAllTicks(bool on);

private:
    const wchar_t* m_intro;
    const wchar_t* m_okText;
    Static m_introText, m_commonLabel, m_botanicalLabel, m_typesLabel, m_zonesLabel;
    Edit m_common, m_botanical;
    Checkbox m_types[7], m_zones[11];
    Button m_zonesButton, m_ok, m_cancel, m_help, m_all, m_none;
};
