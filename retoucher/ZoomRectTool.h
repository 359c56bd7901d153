/*
 * Declares a mouse-driven tool whose state between events is two points and a flag, with no drag
 * under way at first. Its overrides take the button, move, key, timer and deactivation events.
 */
#pragma once

// Centres the view on a rectangle dragged over the picture; the zoom factor stays as it is.
#include "retoucher/Tool.h"

namespace retoucher {

class ZoomRectTool : public Tool
{
public:
    using Tool::Tool;
    // Not const, and 0 at first: until another value is stored here, GetClassId returns 0 and
    // IsKindOf(0) is true.
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1035; }
    int GetHelpId() const override { return 1319; }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnKeyDown(int key) override;
    bool OnAppDeactivate() override;
    void EndCapture() override;
    void UpdateCursor() override;
    void DrawOverlay(DrawContext& dc) override;
    void OnTimer() override;
    virtual void Cancel();

    Point anchor{0, 0};
    Point corner{0, 0};
    bool dragging = false;
};

} // namespace retoucher
