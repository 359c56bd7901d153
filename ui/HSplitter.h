#pragma once

// The horizontal bar between two panes that the user drags up and down. It reports its bottom
// edge (in the parent's client coordinates) with WM_COMMAND sent to the parent (its id, the
// position) while dragging and once at release; near the snap position it snaps to it.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

class HSplitter : public Wnd
{
public:
    ~HSplitter() override;
    bool Create(Wnd* parent, const Rect& rect, int id);

    // Set by the parent at each layout.
    int minimum = 0;
    int maximum = 0;
    int snap = 0;
    int Position() const { return m_position; }
    bool Dragging() const { return m_dragging; }
    // The grip, drawn centred with its alpha.
    DrawBitmap grip;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    void OnPaint(DrawContext& dc) override;

private:
    int Clamp(int y) const;
    void Report();
    bool m_dragging = false;
    Point m_press;
    int m_offset = 0;
    int m_position = 0;
    bool m_releasing = false;
};
