#pragma once

// Places a pool model (a spa basin, a ladder, steps) with one click; a model that snaps to
// surfaces lies on the surface under the cursor.
#include "catalog/AddAccessoryTool.h"

class AddPoolAccessoryTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 55;
    static constexpr int kCommandId = 1548;
    static constexpr int kModelRow = 13;
    static constexpr int kElevationRow = 16;

    AddPoolAccessoryTool() : AddAccessoryTool(kToolIndex) {}

    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    // Once per call, after the surface snap; the tool has no row 15 alignment.
    void PlacePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
