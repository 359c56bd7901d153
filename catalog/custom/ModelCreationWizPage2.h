#pragma once

// The creation wizard's kind page: the kind, then the checks of the selection (its size against
// "MaxCustomModelTris", and water only a waterfall or a fountain shows).
#include "catalog/custom/ModelWizPage2.h"

#include <string>
#include <vector>

class Model;

class ModelCreationWizPage2 : public ModelWizPage2
{
public:
    static constexpr int kTemplateId = 4070;
    ModelCreationWizPage2();
    int OnWizardNext() override;

    // "fx_" then "wf" or "waterfall", then (after anything up to the first digit or "_") digits,
    // "_" and a number 0 to 4: the water sheet of a waterfall.
    static bool IsWaterfallWaterName(const std::wstring& name);
    static bool HasWaterfallWater(Model& model);
    // Bells and trumpets, or "fx_wf..." parts that are no waterfall sheet.
    static bool HasFountainWater(Model& model);
};
