#pragma once

// The model import wizard's introduction: the formats it reads.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ModelWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4074;
    ModelWizPage1();
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_intro, m_formats, m_start;
};
