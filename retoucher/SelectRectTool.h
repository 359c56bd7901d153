#pragma once

// Selects a rectangle dragged from corner to corner (Shift on an empty selection: a square).
#include "retoucher/SelectTool.h"

namespace retoucher {

class SelectRectTool : public SelectTool
{
public:
    using SelectTool::SelectTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || SelectTool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1009; }
    int GetHelpId() const override { return 1322; }

    bool OnLButtonDown(Point p) override;
    bool OnMouseMove(Point p) override;
    void DrawOverlay(DrawContext& dc) override;
    void DrawShape(Image& mask, uint32_t value) override;
    bool IsDegenerate() const override;
    void Constrain() override;
    OptionsDlg* CreateOptionsDialog() override;

    Point anchor{0, 0};
    Point corner{0, 0};

protected:
    int CursorFor(int mode) const override;
    // The shape's pixels, corners ordered, right and bottom exclusive.
    Rect ShapeRect() const;
    // The shape's box on screen, right and bottom one past the corner pixels.
    Rect OverlayRect() const;
};

} // namespace retoucher

namespace retoucher {

// Selects the ellipse inside a box dragged from corner to corner (Shift: a circle).
class SelectEllipseTool : public SelectRectTool
{
public:
    using SelectRectTool::SelectRectTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || SelectRectTool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1005; }
    int GetHelpId() const override { return 1323; }

    void DrawOverlay(DrawContext& dc) override;
    void DrawShape(Image& mask, uint32_t value) override;
};

} // namespace retoucher
