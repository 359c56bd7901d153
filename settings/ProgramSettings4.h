#pragma once

// The "User Interface" page of the program settings: colour scheme (shown at once, Cancel takes
// it back), highlighting, zooming, nudging and the smaller interface choices, stored on OK.
#include "settings/SettingsPage.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"

class ProgramSettings4 : public SettingsPage
{
public:
    ProgramSettings4();
    ~ProgramSettings4() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1161; }

    // The nudge distance the edit shows for the stored one (a negative one: 1 cm or 1 inch).
    static float ShownNudge(float stored, bool metric);
    // A typed nudge distance, held to 0..600 inches.
    static float ParseNudge(const std::wstring& text);

    int theme = 0, initialTheme = 0;
    bool highlighting = true, zoomIntoOrtho = false, zoomIntoPersp = false, reverseZoom = false;
    int zoomDelta = 20;
    std::wstring nudgeText;
    bool pasteToCurLayer = false, showMoveTool = true, legacySnap = false, fishFood = true,
         showPrintMargins = true;

    static constexpr int kTheme = 9792, kHighlight = 3142, kZoomOrtho = 3144, kZoomPersp = 3145,
                         kReverse = 3143, kZoomDelta = 3076, kNudge = 10058, kPaste = 9945,
                         kMoveTool = 9702, kLegacySnap = 10611, kFishFood = 4382, kMargins = 9701;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;

private:
    void LoadTheme(int index);
    ComboBox m_theme;
    Checkbox m_checks[10];
    NotifyEdit m_zoomDelta, m_nudge;
};
