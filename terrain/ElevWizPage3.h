#pragma once

// The wizard's layer page of drawings. Without a drawing reader no drawing loads, so no entity
// is ever active and the page never lets the wizard on.
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ElevWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9952;
    ElevWizPage3() : WizardPage(kTemplateId, 420, 260) {}

    // 0 all layers, 1 only visible layers.
    int layerChoice = 0;
    int activeEntities = 0;

    void OnSetActive() override;
    int OnWizardNext() override { return activeEntities > 0 ? 9954 : -1; }
    void UpdateWizardButtons() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_heading, m_text, m_count, m_note;
    RadioButton m_all, m_visible;
};
