#pragma once

// Stands a picture billboard in a 3D design with a click: a preview picture of the class
// defaults follows the cursor on the surfaces that take placed objects.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class Picture;

class AddPictureTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 42;
    static constexpr int kPromptId = 1524;
    static constexpr uint32_t kPickMask = 0x40000;

    AddPictureTool() : CreateTool(kToolIndex) {}
    ~AddPictureTool() override;

    void UpdatePreview(int x, int y);
    // The preview at a design point: made (and put into the design) when there is none.
    void PlaceAt(const Vec3& point);

    int GetPromptId() const override { return kPromptId; }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void Deactivate() override;
    void RemovePreviewObjects();
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    Picture* preview = nullptr;
};
