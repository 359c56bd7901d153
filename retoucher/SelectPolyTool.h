#pragma once

// The outline selection tools: freehand (drag the outline) and polygon (click the corners; a
// rubber band follows the pointer; a click near the first corner, a double click or the right
// button closes it). Both fill their outline with the nonzero-winding rule.
#include "retoucher/SelectTool.h"

#include <vector>

namespace retoucher {

class SelectFreehandTool : public SelectTool
{
public:
    using SelectTool::SelectTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || SelectTool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1006; }
    int GetHelpId() const override { return 1325; }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    void DrawOverlay(DrawContext& dc) override;
    void DrawShape(Image& mask, uint32_t value) override;
    bool IsDegenerate() const override { return points.size() < 3; }
    OptionsDlg* CreateOptionsDialog() override;

    std::vector<Point> points;

protected:
    int CursorFor(int mode) const override;
};

class SelectPolyTool : public SelectTool
{
public:
    using SelectTool::SelectTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || SelectTool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1008; }
    int GetHelpId() const override { return 1324; }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnLButtonDblClk(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnKeyDown(int key) override;
    void EndCapture() override;
    void DrawOverlay(DrawContext& dc) override;
    void DrawShape(Image& mask, uint32_t value) override;
    bool IsDegenerate() const override { return points.size() < 3; }
    void Constrain() override;
    void Cancel() override;
    OptionsDlg* CreateOptionsDialog() override;

    // A polygon of at least 3 points whose first and last lie less than 8 client pixels apart.
    bool CloseTest() const;
    bool InProgress() const { return dragMode == 2; }

    std::vector<Point> points;

protected:
    int CursorFor(int mode) const override;
    void Close();
};

// The open line through the picture points on screen.
void DrawPointLine(DrawContext& dc, const std::vector<Point>& points);

} // namespace retoucher
