#pragma once

// Drops road decals: a preview decal from the class defaults follows the cursor over the ground,
// and each click adds it and leaves the next mouse move to show a fresh one.
#include "tools/CreateTool.h"

class RoadDecal;

class AddRoadDecalTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 91;
    static constexpr int kCommandId = 1573;

    AddRoadDecalTool() : CreateTool(kToolIndex) {}
    ~AddRoadDecalTool() override;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void Deactivate() override;
    void Cancel() override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    // Places the preview (made and put into the scene the first time) on the ground under the
    // screen point; nothing while the tool is not placing.
    void UpdatePreview(int x, int y);
    // Takes the preview out of the scene and drops it.
    void RemovePreview();

    RoadDecal* preview = nullptr;
};
