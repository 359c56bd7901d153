/*
 * Declares a wizard page of four static texts; it holds no choice that a later page would read.
 */
#pragma once

// The wizard's welcome page.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ElevWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9950;
    ElevWizPage1() : WizardPage(kTemplateId, 420, 260) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_formats, m_start;
};
