#pragma once

// The tools that draw the outline of an extrusion, the profile of a lathe or of a loft point by
// point, and the one that places a column with a click.
#include "catalog/AddAccessoryTool.h"
#include "tools/AddShapeTool.h"

#include <vector>

class AddExtrusionTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 123;
    static constexpr int kCommandId = 1561;
    static constexpr int kCursorEntry = 102;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddExtrusionTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;
    // The preview: one open curve of the points at the ground height under the first one.
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
};

class AddLatheTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 125;
    static constexpr int kCommandId = 1562;
    static constexpr int kCursorEntry = 108;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddLatheTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
};

class AddLoftTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 126;
    static constexpr int kCommandId = 1600;
    static constexpr int kCursorEntry = 133;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddLoftTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;
    // The preview: one open curve of the points dropped onto what lies below.
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
};

class AddColumnTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 21;
    static constexpr int kCommandId = 1504;

    AddColumnTool() : AddAccessoryTool(kToolIndex) {}

    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    // The default model at its own size and the default elevation: never aligned to the
    // terrain, never dropped onto surfaces.
    void PlacePreview(const Vec3& point) override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
