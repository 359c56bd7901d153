#pragma once

// Drawing into a picture: the device context of the program's owner-drawn widgets. A context
// draws into one DrawBitmap from its construction to its destruction; the picture must outlive it.
// Coordinates are the picture's pixels. Text is drawn with a transparent background in the
// selected font and text colour; the current font, text colour and clip travel with the context.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "platform/draw/DrawTypes.h"

#include <memory>
#include <string>
#include <string_view>

class QPainter;

// Text layout flags of DrawText.
constexpr unsigned kTextLeft = 0x0;
constexpr unsigned kTextCenter = 0x1;       // horizontally centred
constexpr unsigned kTextRight = 0x2;
constexpr unsigned kTextVCenter = 0x4;      // vertically centred (single line)
constexpr unsigned kTextWordBreak = 0x10;   // several lines, broken between words
constexpr unsigned kTextSingleLine = 0x20;
constexpr unsigned kTextEndEllipsis = 0x8000;
constexpr unsigned kTextPathEllipsis = 0x4000; // "..." in the middle, keeping the end
constexpr unsigned kTextCalcRect = 0x400;   // measure only: the rectangle grows to fit the text

// How frames and ellipses meet the pixels under them: painted over them, or in not-XOR mode,
// where each pixel becomes NOT (pen XOR pixel): a black pen inverts what it crosses, so it shows
// on any colour, and the same frame drawn twice gives the pixels back.
enum class RasterMode { Copy, NotXor };

class DrawContext
{
public:
    explicit DrawContext(DrawBitmap& target);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    DrawBitmap& Target() { return m_target; }

    void SetFont(const DrawFont& font);
    const DrawFont& Font() const { return m_font; }
    void SetTextColor(Color color) { m_textColor = color; }
    Color TextColor() const { return m_textColor; }
    // Limits drawing to the rectangle until ResetClip; ExcludeClip takes a rectangle out of it.
    void SetClip(const Rect& rect);
    void ExcludeClip(const Rect& rect);
    void ResetClip();
    // The bounding box of what drawing can reach now: the clip's, or the whole picture.
    Rect ClipBox() const;

    // The mode of FrameRect and FrameEllipse from now on (Copy at the start).
    void SetRasterMode(RasterMode mode) { m_rasterMode = mode; }
    RasterMode GetRasterMode() const { return m_rasterMode; }

    void FillRect(const Rect& rect, Color color);
    // A one-pixel frame along the inside of the rectangle.
    void FrameRect(const Rect& rect, Color color, int width = 1);
    // A line from (x0, y0) up to, not including, (x1, y1), as the platform's LineTo draws it.
    void Line(int x0, int y0, int x1, int y1, Color color, int width = 1);
    void FillPolygon(const PointF* points, int count, Color color, bool antialias);
    // Anti-aliased fill by the winding rule, pixel centres on whole coordinates; a width above 0
    // also strokes the closed outline with a pen of that width.
    void FillWindingPolygon(const PointF* points, int count, Color color, float outlineWidth);
    void FillEllipse(const Rect& rect, Color color, bool antialias);
    void FrameEllipse(const Rect& rect, Color color, bool antialias);

    // One line of text with its top-left corner at (x, y).
    void TextOut(int x, int y, std::wstring_view text);
    // Width of the text and height of the font's line.
    Point TextExtent(std::wstring_view text) const;
    // Lays the text out in the rectangle by the flags; answers the height of the text drawn.
    // With kTextCalcRect nothing is drawn and the rectangle is set to the text's extent.
    int DrawText(std::wstring_view text, Rect& rect, unsigned flags);
    int LineHeight() const;

    // Copies the part of the source to (x, y), replacing what is there (alpha included).
    void Blit(int x, int y, const DrawBitmap& source, const Rect& part);
    // Copies the part of the source stretched over the destination rectangle (no smoothing).
    void StretchBlit(const Rect& dest, const DrawBitmap& source, const Rect& part);
    // Blends the part of the source over what is there by the source's alpha.
    void AlphaBlend(int x, int y, const DrawBitmap& source, const Rect& part);
    // Draws the part of the source smoothly scaled over the destination rectangle, blended by the
    // opacity (0..1) and the source's alpha, and only inside bound (and the clip). False when
    // nothing could be drawn: no picture under the context, an empty rectangle, or a part that
    // does not lie inside the source.
    bool BlendScaled(const Rect& dest, const DrawBitmap& source, const Rect& part, float opacity, const Rect& bound);

private:
    QPainter& Painter();

    DrawBitmap& m_target;
    DrawFont m_font;
    Color m_textColor = 0;
    RasterMode m_rasterMode = RasterMode::Copy;
    std::unique_ptr<QPainter> m_painter;
};
