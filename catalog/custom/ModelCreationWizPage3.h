#pragma once

// "Destination File Name": the model file in the kind's folder. Both model wizards use it; the
// import wizard's page (ModelWizPage4) fills in a default name from the source.
#include "catalog/custom/CustomModelKind.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class ModelWizPage2;
class PlantInfoWizPage;

class ModelCreationWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4071, kFileNameLabelId = 3199, kSetFileNameId = 3077;
    static constexpr int kPlantInfoPageId = 4035;

    ModelCreationWizPage3(ModelWizPage2* kindPage, PlantInfoWizPage* infoPage, int templateId = kTemplateId,
                          int captionId = 6134, int finalPageId = 4073,
                          const wchar_t* text = L"Set the destination file name. The new model will be saved to "
                                                L"this file.",
                          const wchar_t* hint = L"Be sure to use a descriptive name. For example, when creating a "
                                                L"plant use the plant's common name.");

    void OnSetActive() override;
    void OnLeave() override;
    int OnWizardNext() override;
    void UpdateWizardButtons() override { Refresh(); }
    void Refresh();
    void OnBrowse();
    // The save dialog until a file in the kind folder is chosen; false when the user gives the
    // wizard up.
    bool ChooseDestinationFile();
    // Whether the path lies in the kind folder once both are made canonical.
    bool IsInKindFolder(const std::wstring& path) const;

    std::wstring destination;
    std::wstring kindFolder;
    CustomModelKind kind = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    // Caption, kind and folder; the folder is made.
    void TakeKind();

    ModelWizPage2* m_kindPage;
    PlantInfoWizPage* m_info;
    int m_captionId, m_finalPageId;
    const wchar_t* m_text;
    const wchar_t* m_hint;
    Static m_heading, m_intro, m_label, m_note;
    Button m_setFileName;
};
