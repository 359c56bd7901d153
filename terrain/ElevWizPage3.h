#pragma once

// The wizard's layer page of drawings: all layers or only the visible ones, which "Edit
// Layers..." switches; the wizard goes on while the choice leaves an entity to import.
#include "ui/Button.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ElevWizPage2;

class ElevWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9952;
    ElevWizPage3() : WizardPage(kTemplateId, 420, 260) {}

    // 0 all layers, 1 only visible layers.
    int layerChoice = 0;
    // The drawing's entities the choice takes in, as UpdateWizardButtons counted them.
    int activeEntities = 0;
    // The file page; the frame's second page when not set.
    ElevWizPage2* filePage = nullptr;

    // The layer dialog on a copy of the drawing's layers; OK applies them. False when cancelled
    // or without a drawing.
    bool EditLayers();

    void OnSetActive() override;
    int OnWizardNext() override { return activeEntities > 0 ? 9954 : -1; }
    void UpdateWizardButtons() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    ElevWizPage2* FilePage() const;

    Static m_heading, m_text, m_count, m_note;
    RadioButton m_all, m_visible;
    Button m_edit;
};
