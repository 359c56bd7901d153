#pragma once

// What the shape selection tools share: the combine mode (replace, add, subtract) from the
// setting and the Shift and Ctrl keys, moving the selection by dragging inside it, and the
// commit of a finished shape as one undo step.
#include "retoucher/Tool.h"

#include <memory>

namespace retoucher {

class Image;

class SelectTool : public Tool
{
public:
    using Tool::Tool;
    ~SelectTool() override;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnAppDeactivate() override;
    void BeginCapture() override;
    void EndCapture() override;
    void UpdateCursor() override;
    void OnTimer() override;

    // The shape in picture pixels, painted into the mask with the value.
    virtual void DrawShape(Image& mask, uint32_t value) = 0;
    virtual bool IsDegenerate() const = 0;
    virtual void Constrain() {}
    virtual void Cancel();

    // 0 add, 1 subtract, 2 replace.
    void UpdateCombineMode();
    bool OnSelection() const;
    void Commit();
    void MoveSelection(int dx, int dy);

    std::unique_ptr<Image> savedSelection;
    int dragMode = 0;
    int combineMode = 2;
    Point pressPixel{0, 0};

protected:
    // Cursor resources of the combine modes (replace, add, subtract).
    virtual int CursorFor(int mode) const = 0;
    Point PointerPixel(Point p) const;
};

} // namespace retoucher
