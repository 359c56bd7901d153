#pragma once

// The import wizard's destination page: the shared destination page, with the kind folder and
// the source's name as the default.
#include "catalog/custom/ModelCreationWizPage3.h"

class ModelWizPage3;

class ModelWizPage4 : public ModelCreationWizPage3
{
public:
    static constexpr int kTemplateId = 4077;
    ModelWizPage4(ModelWizPage2* kindPage, ModelWizPage3* sizePage, PlantInfoWizPage* infoPage);
    void OnSetActive() override;

private:
    ModelWizPage3* m_sizePage;
};
