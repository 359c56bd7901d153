#pragma once

// The plant label wizard's introduction.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class PlantLabelWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4414;
    PlantLabelWizPage1() : WizardPage(kTemplateId, 540, 416) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};
