#pragma once

// Draws a plan curve point by point: a click on the first point closes it, a right click ends it
// open; the points keep their heights and the curve type of the curve's defaults.
#include "plan/objects/AddCadShapeTool.h"

class AddCadCurveTool : public AddCadShapeTool
{
public:
    AddCadCurveTool() : AddCadShapeTool(105, 1580, 716) {}

    const PropList* GetDefaults() const override;
    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    void FinishOutline(bool closed) override;
};
