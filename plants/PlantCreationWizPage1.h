/*
 * Fixes the template number and size of a page that shows text and takes no input from the user.
 */
#pragma once

// The plant creation wizard's welcome page.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class PlantCreationWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 1067;
    PlantCreationWizPage1() : WizardPage(kTemplateId, 540, 150) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};
