#pragma once

// The plant creation wizard's last page: the option to delete the plant it was made from, and
// Finish, which writes the custom plant.
#include "ui/Checkbox.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

class PlantCreationWizPage2;
class PlantInfoWizPage;

class PlantCreationWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 1069, kDeleteId = 3383;

    PlantCreationWizPage3(PlantCreationWizPage2* target, PlantInfoWizPage* info);

    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    bool OnWizardFinish() override;

    bool deleteOld = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    PlantCreationWizPage2* m_target;
    PlantInfoWizPage* m_info;
    Static m_heading, m_ready, m_explain, m_finish;
    Checkbox m_delete;
};
