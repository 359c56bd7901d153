#pragma once

// Places a height painter by two corner clicks on the ground.
#include "tools/AddHeightGridTool.h"

class AddHeightPainterTool : public HeightRectTool
{
public:
    AddHeightPainterTool() : HeightRectTool(66) {}
    int GetPromptId() const override { return 1606; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    Object* CreateFromPoints() const override;

protected:
    int CursorEntry() const override { return 32; }
    Vec3 Constrain(const Vec3& fixed, const Vec3& moving) const override;
};
