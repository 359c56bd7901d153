#pragma once

// Adds a photo accessory with a click on the photograph: a preview accessory of the class
// defaults' model follows the cursor on the photo plane.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class ZezavAccessory;

class AddZezavAccessoryTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 131;
    static constexpr int kPromptId = 1500;

    AddZezavAccessoryTool() : CreateTool(kToolIndex) {}
    ~AddZezavAccessoryTool() override;

    // The preview at the photo-plane point under the cursor.
    virtual void UpdatePreview(int x, int y);
    virtual void CreatePreview(const Vec3& point);
    virtual void PlacePreview(const Vec3& point);

    int GetPromptId() const override { return kPromptId; }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void Deactivate() override;
    void RemovePreviewObjects();
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    ZezavAccessory* preview = nullptr;

protected:
    explicit AddZezavAccessoryTool(int index) : CreateTool(index) {}
};
