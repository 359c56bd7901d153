#pragma once

// Draws a callout label's leader point by point: the label itself enters the scene at the first
// click and follows the cursor as the preview; a right click finishes the leader and asks for
// the text, and the label is added as one undoable step.
#include "tools/AddShapeTool.h"

class CadLabel;

class AddCadLabelTool : public AddShapeTool
{
public:
    static constexpr int kCommandId = 1591;

    AddCadLabelTool() : AddShapeTool(115) {}
    ~AddCadLabelTool() override;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    void PointAdded() override;
    void RemoveLastPoint() override;
    void FinishOutline(bool closed) override;
    void Update() override;
    void DrawOverlay(int pass) override;
    void Deactivate() override;
    void Cancel() override;

    // The placed points and the cursor point go to the preview's set-up.
    void UpdateLabelPoints();
    // The preview leaves the scene and is dropped.
    void RemovePreviewObjects();

    CadLabel* label = nullptr;

private:
    // Takes the preview out of the scene and ends its edit; the tool forgets it.
    CadLabel* TakeLabel();
};
