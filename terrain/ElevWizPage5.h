#pragma once

// The wizard's units page: drawing units, scale, slice distance and placement; the import must
// fit in the largest lot.
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class ElevWizPage2;

class ElevWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9954;
    static constexpr float kMaxExtent = 36000.0f;

    ElevWizPage5();

    // Inches per unit of the chosen units times the scale.
    double Factor() const;
    // A typed scale (0.0001..1000000) and slice distance (a length, 1..60 inches).
    void SetScaleText(const std::wstring& text);
    void SetSliceText(const std::wstring& text);
    // Computes the extent and whether it fits; shows both.
    void UpdatePage();

    int units = 0;
    double scale = 1.0;
    float slice = 24.0f;
    bool increaseLot = true;
    bool rotate = true;
    double width = 0.0, depth = 0.0;
    bool fits = false;
    // The file page; the frame's second page when not set.
    ElevWizPage2* filePage = nullptr;

    void OnSetActive() override;
    void OnKillActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override { return fits ? 9955 : -1; }
    void UpdateWizardButtons() override { UpdatePage(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    ElevWizPage2* FilePage() const;

    Static m_heading, m_text, m_unitsLabel, m_scaleLabel, m_sizeLabel, m_size, m_sliceLabel, m_warning, m_qlevel;
    ComboBox m_units;
    Edit m_scale, m_slice;
    Checkbox m_increase, m_rotate;
};
