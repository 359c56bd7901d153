#pragma once

// What the round-brush tools share (Draw, Erase): a stroke that stamps the brush along the
// pointer's path and ends as one undo step, and the brush outline at the pointer.
#include "retoucher/Tool.h"

#include <memory>

namespace retoucher {

class Image;

// The round brush: a square layer of side size + margin whose weights fall from full inside the
// hard radius to 0 at the outer one. colorRef is a COLORREF.
std::unique_ptr<Image> BuildBrushStamp(int size, int softness, uint32_t colorRef, int opacity, int margin);

// The picture's pixels under a piece placed at the point (0 outside the picture), and the piece
// back into the picture (what lies outside it is never written).
void CopyUnder(const Image& picture, Image& piece, Point at);
void DrawBack(const Image& piece, Image& picture, Point at);

// The brush outline: an ellipse in a black not-XOR pen, the inverse of the pixels it crosses.
void DrawInvertedEllipse(DrawContext& dc, const Rect& rect);
// The smallest rectangle holding both.
Rect UniteRects(const Rect& a, const Rect& b);

class StrokeTool : public Tool
{
public:
    using Tool::Tool;
    ~StrokeTool() override;

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnAppDeactivate() override;
    void OnTimer() override;
    void UpdateCursor() override;
    void DrawOverlay(DrawContext& dc) override;

    virtual void Stamp(Point p);

    Point lastStamped{-100, -100};
    std::unique_ptr<Image> before;
    std::unique_ptr<Image> stamp;
    std::unique_ptr<Image> work;
    std::unique_ptr<Image> maskPiece;
    bool stroking = false;
    // Where outlines were drawn since the outline was last repainted (client coordinates).
    Rect lastOutline{};
    // The brush outline's client rectangle with the pointer at the client point: the brush's
    // size around the point's picture position, back on the screen, a pixel wider to the right
    // and bottom.
    Rect OutlineRect(Point client) const;

protected:
    // The brush of a new stroke and its options.
    virtual std::unique_ptr<Image> MakeStamp() const = 0;
    virtual int BrushSize() const = 0;
    virtual bool PreserveTransparency() const = 0;

protected:
    // The old and the new outline's places painted again.
    virtual void RepaintOutline();
};

} // namespace retoucher
