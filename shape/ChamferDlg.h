#pragma once

#include <string>

// The "Bevel" dialog's data and rules: the fillet tool asks it for a bevel distance. Its window
// (template 7172: the two static texts, edit 3104, OK and Cancel) belongs to the widget toolkit
// and drives these steps.
class ChamferDlg
{
public:
    static constexpr int kTemplateId = 7172;
    static constexpr int kDistanceEditId = 3104;
    static constexpr float kMaxDistance = 36000.0f;

    // The distance text starts as a length of 0 with two decimals.
    ChamferDlg();

    // Leaving the edit field: the field's text is parsed as a length, clamped to 0..36000 and
    // written back with two decimals when that differs; the dialog data take it.
    void OnDistanceEditDone(std::wstring& fieldText);
    // OK: the dialog data are read from the field.
    void OnOK(const std::wstring& fieldText) { distanceText = fieldText; }

    // Shows the dialog modally; answers IDOK or IDCANCEL.
    int DoModal();

    // The distance the caller applies after OK.
    float Distance() const;

    std::wstring distanceText;
};
