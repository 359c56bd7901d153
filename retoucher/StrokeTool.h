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

class StrokeTool : public Tool
{
public:
    using Tool::Tool;
    ~StrokeTool() override;

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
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
    Rect lastOutline{};

protected:
    // The brush of a new stroke and its options.
    virtual std::unique_ptr<Image> MakeStamp() const = 0;
    virtual int BrushSize() const = 0;
    virtual bool PreserveTransparency() const = 0;

private:
    void RepaintOutline();
};

} // namespace retoucher
