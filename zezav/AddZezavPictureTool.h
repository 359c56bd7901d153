/*
 * Joins the rectangle tool's preview steps to the photo picture class, through virtual calls that
 * a subclass can redirect.
 */
#pragma once

// Adds a photo picture with a click on the photograph.
#include "zezav/AddZezavRectTool.h"

class AddZezavPictureTool : public AddZezavRectTool
{
public:
    static constexpr int kToolIndex = 129;
    static constexpr int kCommandId = 1556;

    AddZezavPictureTool() : AddZezavRectTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void CreatePreview(const Vec3& point) override { MakePreview(point); }
    // GetDefaults is virtual, so a subclass with its own table gets its own picture and flips
    // here.
    void PlacePreview(const Vec3& point) override { PlaceRect(point, GetDefaults()); }

protected:
    explicit AddZezavPictureTool(int index) : AddZezavRectTool(index) {}
};
