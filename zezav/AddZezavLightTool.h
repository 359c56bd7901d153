#pragma once

// Adds a landscape light over the photograph, set up from the light defaults at the click.
#include "zezav/AddZezavAccessoryTool.h"

class AddZezavLightTool : public AddZezavAccessoryTool
{
public:
    static constexpr int kToolIndex = 132;
    static constexpr int kPromptId = 1517;

    AddZezavLightTool() : AddZezavAccessoryTool(kToolIndex) {}

    int GetPromptId() const override { return kPromptId; }
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void CreatePreview(const Vec3& point) override { AddZezavAccessoryTool::CreatePreview(point); }
    void PlacePreview(const Vec3& point) override;
};
