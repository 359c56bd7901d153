#pragma once

// The next outline point typed as an angle (or a survey bearing) and a distance from the last
// point. A typed angle t points along (cos t, 0, sin t) from the last point; a bearing B along
// (sin B, 0, cos B) turned by the design's north ("CompassAngle").
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <string>

struct Vec3;

class AngleDistDlg : public BaseDialog
{
public:
    enum : int {
        kTemplateId = 4418,
        kAngleRadio = 4435,
        kBearingRadio = 4436,
        kAngleLabel = 9795,
        kBearingLabel = 4438,
        kAngleEdit = 3413,
        kDistanceEdit = 3104,
        kAngleHint = 4439,
        kBearingHint = 4440,
        kCompassFrame = 3212,
        kHelpTopic = 835,
    };
    // Distances the dialog accepts, inches.
    static constexpr float kMinDistance = 0.1f, kMaxDistance = 36000.0f;

    // From the last point and the cursor point.
    AngleDistDlg(const Vec3& lastPoint, const Vec3& cursorPoint);

    // The angle or bearing text in the form of the current mode; the distance text clamped.
    void NormalizeAngleText();
    void NormalizeDistanceText();

    std::wstring angleText;
    std::wstring distanceText;
    int mode = 0; // 0 angle, 1 bearing

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    // Clamps both texts before it accepts them: Enter must not pass what leaving the edits
    // would have corrected.
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void ShowModeTexts();

    RadioButton m_angleRadio, m_bearingRadio;
    Static m_angleLabel, m_bearingLabel, m_distanceLabel, m_instruction, m_angleHint, m_bearingHint;
    NotifyEdit m_angleEdit, m_distanceEdit;
    Button m_ok, m_cancel, m_help;
};

// The plan angle in degrees of an angle or bearing text, [0, 360): 90 minus a typed number, or
// the bearing less the design's north.
float ParseAngleText(const std::wstring& text);

// Runs the dialog from the last point and the cursor point; on OK point becomes the typed point
// (at the last point's elevation) and the answer is true.
bool AskAngleDistance(const Vec3& lastPoint, Vec3& point);
