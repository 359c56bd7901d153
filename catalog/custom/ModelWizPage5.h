#pragma once

// The import wizard's last page: Finish turns and scales the model for good and saves it.
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ModelWizPage2;
class ModelWizPage3;
class ModelWizPage4;
class PlantInfoWizPage;

class ModelWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4078, kMessageId = 3150;
    ModelWizPage5(ModelWizPage2* kindPage, ModelWizPage3* sizePage, ModelWizPage4* destinationPage,
                  PlantInfoWizPage* infoPage);
    void OnSetActive() override;
    int OnWizardNext() override { return -1; }
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    // Converter output (SketchUp, FBX, OBJ, COLLADA) has temporary textures: they are moved.
    static bool MovesTextures(const std::wstring& extension);
    static bool ReplacesModelInUse(const std::wstring& destination);

protected:
    bool OnInitDialog() override;

private:
    void ReturnToDestination();
    ModelWizPage2* m_kindPage;
    ModelWizPage3* m_sizePage;
    ModelWizPage4* m_destinationPage;
    PlantInfoWizPage* m_info;
    Static m_heading, m_message, m_finish, m_note;
};
