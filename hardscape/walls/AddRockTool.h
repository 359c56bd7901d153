#pragma once

// Places boulders with one click. Unlike the other model tools the preview never lies along the
// terrain and never snaps to surfaces.
#include "catalog/AddAccessoryTool.h"

class AddRockTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 39;
    static constexpr int kCommandId = 1530;

    AddRockTool() : AddAccessoryTool(kToolIndex) {}

    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void PlacePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
