#pragma once

// "Select Object Type": which of the twenty kinds the model becomes, remembered in the profile
// under the wizard's key. The creation wizard's kind page builds on it.
#include "catalog/custom/CustomModelKind.h"
#include "ui/ObjectComboBox.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class ModelWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4075, kKindComboId = 3323;
    // The profile key of the kind and the page's question.
    ModelWizPage2(int templateId = kTemplateId, const char* profileKey = "ModelWizardType",
                  const wchar_t* question = L"Which type of object do you want to import?",
                  int captionId = 6133);

    void OnSetActive() override;
    // Stores the combo and writes the kind back to the profile.
    void OnLeave() override;
    // The combo shows the kind.
    void ShowKind();

    CustomModelKind kind = 0;

protected:
    // The profile's kind when it is one of the program's kinds, else m_noKind.
    CustomModelKind StoredKind() const;
    // The kind when none is stored or chosen: 0, or for a page that starts without a choice a
    // value outside the kinds (no entry selected).
    CustomModelKind m_noKind = 0;
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

    const char* m_profileKey;
    const wchar_t* m_question;
    int m_captionId;
    ObjectComboBox m_kinds;
    Static m_heading, m_text, m_hint;
};
