#pragma once

// Places sprinkler heads with one click each: the preview head with the panel's values follows
// the cursor.
#include "catalog/AddAccessoryTool.h"

class AddSprinklerHeadTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 62;
    static constexpr int kCommandId = 1534;
    AddSprinklerHeadTool() : AddAccessoryTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void PlacePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;

public:
    // Held once by the family's base; this class answers to the same names.
    using AddAccessoryTool::CreatePreview;
    using AddAccessoryTool::OpenDefaultsPanel;
};
