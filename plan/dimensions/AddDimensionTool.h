#pragma once

// Draws a 3D dimension as a polyline on the ground or on the objects that take its picks: a
// right click finishes it open, a click on the first point after three closes it.
#include "tools/AddShapeTool.h"

class AddDimensionTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 94;
    static constexpr int kCommandId = 1507;
    // The building footprint tool's pick mode: points land on what answers it, else the ground.
    static constexpr uint32_t kPickMode = 0x20000;

    AddDimensionTool() : AddShapeTool(kToolIndex) {}

    using AddShapeTool::Defaults;
    using AddShapeTool::PromptId;
    using AddShapeTool::Reselect;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override;
    uint32_t GetPickFlags() const override { return kPickMode; }
    // Tangent, extension and perpendicular snaps mean nothing for a measured run of points.
    bool AllowsRelativeSnaps() const override { return false; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override { return 0; }
    void FinishOutline(bool closed) override { Finish(closed); }
    // Two points or more make the dimension; closed, it ends on its first point again.
    void Finish(bool closed);

    // The drawn points as the new dimension's, closed by the first point again when asked.
    static std::vector<Vec3> DimensionPoints(const std::vector<Vec3>& drawn, bool closed);
};
