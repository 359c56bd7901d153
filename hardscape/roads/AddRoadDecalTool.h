#pragma once

// Drops road decals: each click puts one decal from the class defaults on the ground under the
// cursor.
#include "tools/CreateTool.h"

struct Vec3;

class AddRoadDecalTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 91;
    static constexpr int kCommandId = 1573;

    AddRoadDecalTool() : CreateTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    bool OnLButtonDown(int x, int y) override;

    // A new decal at the ground point as one undoable step.
    void PlaceAt(const Vec3& point);
};
