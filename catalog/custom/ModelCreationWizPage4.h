/*
 * Hands the kind, destination and plant record gathered on the earlier pages to the save step. It
 * reads those pages afresh on activation, Back and Finish, so a change made after going back is
 * taken up.
 */
#pragma once

// The creation wizard's last page: the option to delete the selected objects, and Finish.
#include "ui/Checkbox.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

class ModelCreationWizPage3;
class ModelWizPage2;
class PlantInfoWizPage;

class ModelCreationWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4073, kMessageId = 3150, kDeleteId = 3383;
    ModelCreationWizPage4(ModelWizPage2* kindPage, ModelCreationWizPage3* destinationPage, PlantInfoWizPage* infoPage);
    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    int OnWizardBack() override;
    bool OnWizardFinish() override;

    bool deleteSelected = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    // The three page pointers are not deleted here. Without a kind page the kind is 0; without a
    // destination page Finish does nothing.
    ModelWizPage2* m_kindPage;
    ModelCreationWizPage3* m_destinationPage;
    PlantInfoWizPage* m_info;
    Static m_heading, m_message, m_finish, m_explain;
    Checkbox m_delete;
};
