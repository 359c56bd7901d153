/*
 * A page of static texts alone: it collects no input, so the other two pages do not depend on it.
 */
#pragma once

// The accent wizard's welcome page.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class AccentWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9190;
    AccentWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};
