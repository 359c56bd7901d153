#pragma once

// Draws a photo retaining wall as the photo edging tool draws edging.
#include "zezav/AddZezavEdgingTool.h"

class AddZezavRetWallTool : public AddZezavEdgingTool
{
public:
    static constexpr int kToolIndex = 136;
    static constexpr int kCommandId = 1557;

    AddZezavRetWallTool() : AddZezavEdgingTool(kToolIndex, kCommandId) {}

    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;

protected:
    Object* MakeObject(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed) override;
};
