/*
 * Shows the wizard's opening text and sets the window caption on activation; it holds no choices
 * for later pages.
 */
#pragma once

// The model creation wizard's introduction.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ModelCreationWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4069;
    ModelCreationWizPage1();
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_intro, m_start;
};
