#pragma once

// The program's bitmap: a picture of the drawing layer with an optional caption drawn over it
// and an optional CPU copy of its pixels (blue-first, rows top to bottom). Toolbar and panel
// buttons, the shared interface pictures and dialogs draw with it.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The pictures bitmaps are made of (shared textures, picture files, the program's bitmap
// resources) and the theme's brightness of disabled icons are the core host's.

// A program's bitmap resource: resources/<program>/<number>.bmp beside the programs (found as
// the string table is); a null picture when there is none or it cannot be read.
DrawBitmap LoadResourceBitmap(std::string_view program, int number);

class Bitmap : public DrawBitmap
{
public:
    Bitmap() = default;
    explicit Bitmap(DrawBitmap picture);
    Bitmap(int width, int height);
    // The shared texture's picture; optionally its alpha as grey levels and a greyed, darker
    // form for disabled buttons.
    Bitmap(const std::wstring& texturePath, std::unique_ptr<Bitmap>* alphaMask,
           std::unique_ptr<Bitmap>* disabled);
    // A bitmap resource of the program.
    static std::unique_ptr<Bitmap> FromResource(int number);

    void Draw(DrawContext& dc, const Rect& destination, const Point* source = nullptr);
    void DrawAt(DrawContext& dc, Point at, const Rect* source = nullptr);
    void DrawStretched(DrawContext& dc, const Rect& destination, const Rect* source, bool smooth);
    // Magenta pixels leave the context's picture as it is.
    void DrawTransparent(DrawContext& dc, Point at, const Rect* source = nullptr);
    // Sizes below 2 become 1; the same size changes nothing.
    void Resize(int newWidth, int newHeight, bool smooth);
    // The CPU copy, made on first call; CommitPixels writes it back and drops it.
    uint32_t* GetPixels();
    void CommitPixels();

    std::wstring caption;
    uint32_t textFormat = 0x820; // single line, no prefix characters
    int resourceNumber = 0;

private:
    void DrawCaption(DrawContext& dc, const Rect& rect);
    std::vector<uint32_t> m_pixels;
};

// Copies with the source's pixels scaled smoothly; enlargements past the source height are
// sharpened.
void HighQualityStretch(DrawContext& dc, const DrawBitmap& bitmap, int sourceWidth, int sourceHeight,
                        const Rect& destination, const Rect* source = nullptr);
// Draws the source rectangle at (x, y) with magenta (255, 0, 255) as the transparent colour.
void DrawTransparentBitmap(DrawContext& dc, const DrawBitmap& bitmap, int x, int y, const Rect& source);
// A picture of red-first pixels (null: black); with the alpha test, pixels of alpha below 32
// become black. Always opaque. A null picture for a size the layer cannot make (logged).
DrawBitmap CreateDibSection(const uint32_t* pixels, int width, int height, int stride, bool alphaTest);
std::unique_ptr<Bitmap> AlphaMaskBitmap(const uint32_t* pixels, int width, int height, int stride);
// Blends the source rectangle into the destination by the mask's blue byte times opacity
// (0..255); clipped to the source, the mask and the destination.
void BlendBitmaps(Bitmap& source, Bitmap& destination, Point at, const Rect& rect, Bitmap& mask,
                  Point offset, int opacity = 255);
void CopyBitmapRect(Bitmap& source, Bitmap& destination, Point at, const Rect& rect);
// Blue-first pixels drawn into a new picture of the destination size; with fit, at the largest
// size of the aspect ratio, centred.
DrawBitmap ScalePixelsToBitmap(const uint32_t* pixels, int sourceWidth, int sourceHeight, int stride,
                           int destinationWidth, int destinationHeight, float aspect, bool fit);
