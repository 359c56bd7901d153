/*
 * Declares a wizard page of three static texts, sized in dialog base units, with its set-up in
 * OnInitDialog and OnSetActive.
 */
#pragma once

// The plant label wizard's introduction.
#include "ui/Static.h"
#include "ui/UiMetrics.h"
#include "ui/WizardPage.h"

class PlantLabelWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4414;
    PlantLabelWizPage1() : WizardPage(kTemplateId, BaseUnitsX(360, 4), BaseUnitsY(256, 8)) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};
