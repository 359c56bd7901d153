#pragma once

// The "User Interface" page of the photo program's settings: the colour scheme (shown at once,
// Cancel takes it back), highlighting, mouse zoom and pasting, stored on OK.
#include "settings/ZezavProgramSettingsChild.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"

class ZezavProgramSettings3 : public ZezavProgramSettingsChild
{
public:
    ZezavProgramSettings3();
    ~ZezavProgramSettings3() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 454; }

    int theme = 0, initialTheme = 0;
    bool highlighting = true, reverseZoom = false, zoomIntoOrtho = false, pasteToCurLayer = false;
    int zoomDelta = 20;

    static constexpr int kTheme = 9792, kHighlight = 3142, kZoomOrtho = 3144, kReverse = 3143,
                         kZoomDelta = 3076, kPaste = 9945;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;

private:
    ComboBox m_theme;
    Checkbox m_highlight, m_zoomOrtho, m_reverse, m_paste;
    NotifyEdit m_zoomDelta;
};
