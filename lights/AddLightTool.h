#pragma once

// Places a landscape light with one click, as the accessory tool places models: the preview
// takes the light settings of the defaults and snaps to surfaces when its model asks.
#include "catalog/AddAccessoryTool.h"

class PropList;

class AddLightTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 46;
    static constexpr int kCommandId = 1517;
    AddLightTool() : AddAccessoryTool(kToolIndex) {}
    int PromptId() const override { return CommandId(); }
    virtual int CommandId() const { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override { return &Defaults(); }
    virtual const PropList& Defaults() const;
    void PlacePreview(const Vec3& point) override { MovePreview(point); }
    virtual void MovePreview(const Vec3& point);
    // Held once by the family's base; this class answers to the same name.
    using AddAccessoryTool::OpenDefaultsPanel;

protected:
    explicit AddLightTool(int index) : AddAccessoryTool(index) {}
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
