#pragma once

// The program's bitmap: a 32-bit picture of the drawing layer with its size, an optional
// caption drawn over it and an optional CPU copy of its pixels (blue-first, rows top to bottom).
// Toolbar and panel buttons, the shared interface pictures and dialogs draw with it.
#include "platform/draw/DrawSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BitmapPoint
{
    int x = 0, y = 0;
};

// What bitmaps take from the rest of the program, installed at start-up.
struct BitmapServices
{
    // The pixels (red-first) of the shared texture of a path with its CPU picture kept; false
    // when the texture has none.
    bool (*texturePixels)(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) = nullptr;
    // The pixels of a picture file alone (not shared); false when the file itself is missing
    // or unreadable (no default picture stands in).
    bool (*picturePixels)(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) = nullptr;
    // A bitmap resource of the program, or null.
    std::unique_ptr<draw::Surface> (*resourceBitmap)(int number) = nullptr;
    // The interface theme's "DisabledIconBrightness".
    int (*disabledIconBrightness)() = nullptr;
};
void SetBitmapServices(const BitmapServices& services);
const BitmapServices& GetBitmapServices();

// The caption's font: the interface font made at start-up.
constexpr const wchar_t* kInterfaceFontFamily = L"MS Shell Dlg";
constexpr int kInterfaceFontPoints = 8;

class Bitmap
{
public:
    // Takes the picture (null makes an empty bitmap of 0 x 0).
    explicit Bitmap(std::unique_ptr<draw::Surface> handle = nullptr);
    Bitmap(int width, int height);
    // The shared texture's picture; optionally its alpha as grey levels and a greyed, darker
    // form for disabled buttons (the caller owns both).
    Bitmap(const std::wstring& texturePath, std::unique_ptr<Bitmap>* alphaMask, std::unique_ptr<Bitmap>* disabled);
    // A bitmap resource of the program.
    static std::unique_ptr<Bitmap> FromResource(int number);
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    void Draw(draw::Canvas& dc, const draw::Rect& destination, const BitmapPoint* source = nullptr);
    void DrawAt(draw::Canvas& dc, BitmapPoint at, const draw::Rect* source = nullptr);
    void DrawStretched(draw::Canvas& dc, const draw::Rect& destination, const draw::Rect* source, bool smooth);
    // Magenta pixels leave the canvas as it is.
    void DrawTransparent(draw::Canvas& dc, BitmapPoint at, const draw::Rect* source = nullptr);
    // Sizes below 2 become 1; the same size changes nothing.
    void Resize(int newWidth, int newHeight, bool smooth);
    // The CPU copy, made on first call; CommitPixels writes it back and drops it.
    uint32_t* GetPixels();
    void CommitPixels();

    draw::Surface* Handle() const { return m_handle; }
    // Hands the picture on: the bitmap no longer deletes it.
    draw::Surface* Release();

    std::wstring caption;
    int width = 0, height = 0;
    uint32_t textFormat = 0x820;
    int resourceNumber = 0;
    bool owned = true;

private:
    void Attach(std::unique_ptr<draw::Surface> handle);
    void DrawCaption(draw::Canvas& dc, const draw::Rect& rect);

    draw::Surface* m_handle = nullptr;
    std::vector<uint32_t> m_pixels;
};

// Copies with the source's pixel size scaled smoothly; enlargements are sharpened.
void HighQualityStretch(draw::Canvas& dc, const draw::Surface& bitmap, int sourceWidth, int sourceHeight,
                        const draw::Rect& destination, const draw::Rect* source = nullptr);
// Draws the source rectangle at (x, y) with magenta (255, 0, 255) as the transparent colour.
void DrawTransparentBitmap(draw::Canvas& dc, const draw::Surface& bitmap, int x, int y, const draw::Rect& source);
// A picture of red-first pixels (null: black); with the alpha test, pixels of alpha below 32
// become black. Always opaque. Null for a size the layer cannot make (logged).
std::unique_ptr<draw::Surface> CreateDibSection(const uint32_t* pixels, int width, int height, int stride,
                                                bool alphaTest);
std::unique_ptr<Bitmap> AlphaMaskBitmap(const uint32_t* pixels, int width, int height, int stride);
// Blends the source rectangle into the destination by the mask's blue byte.
void BlendBitmaps(Bitmap& source, Bitmap& destination, BitmapPoint at, const draw::Rect& rect, Bitmap& mask,
                  BitmapPoint offset);
void CopyBitmapRect(Bitmap& source, Bitmap& destination, BitmapPoint at, const draw::Rect& rect);
// Blue-first pixels drawn into a new picture of the destination size; with fit, at the largest
// size of the aspect ratio, centred.
std::unique_ptr<draw::Surface> ScalePixelsToBitmap(const uint32_t* pixels, int sourceWidth, int sourceHeight,
                                                   int stride, int destinationWidth, int destinationHeight,
                                                   float aspect, bool fit);
