#pragma once

// The drawing layer's pictures and drawing: a 32-bit picture whose pixels are blue-first
// (blue, green, red, alpha bytes; rows top to bottom), the program's GDI bitmap, and a canvas
// that draws into one. Qt stays inside the layer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

struct Rect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class Surface
{
public:
    // A picture of the size, every byte zero; null for a size below 1 or above 32768.
    static std::unique_ptr<Surface> Create(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const;
    int Height() const;
    // Row y's first pixel; rows are StridePixels() apart.
    uint32_t* Row(int y);
    const uint32_t* Row(int y) const;
    int StridePixels() const;

    struct Impl;
    Impl& GetImpl() { return *m_impl; }
    const Impl& GetImpl() const { return *m_impl; }

private:
    Surface();
    std::unique_ptr<Impl> m_impl;
};

// Text layout flags of a caption (the platform's DrawText values).
constexpr uint32_t kTextCenter = 0x1;
constexpr uint32_t kTextVCenter = 0x4;
constexpr uint32_t kTextSingleLine = 0x20;
constexpr uint32_t kTextNoPrefix = 0x800;

// A canvas over a surface; drawing is finished when it is destroyed.
class Canvas
{
public:
    explicit Canvas(Surface& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Surface& Target() { return m_target; }
    // A plain copy of the source rectangle (clipped to both pictures).
    void Copy(const Surface& source, const Rect& sourceRect, int x, int y);
    // The source rectangle drawn into the destination rectangle: nearest pixel, or smooth.
    void Stretch(const Surface& source, const Rect& sourceRect, const Rect& destination, bool smooth);
    // Text in the rectangle with the layout flags, in the interface font (point size), colour in
    // red-first order. Needs the window system; without one nothing is drawn.
    void Text(const Rect& rect, std::wstring_view text, uint32_t flags, std::wstring_view family, int pointSize,
              uint32_t colour);
    void FillRect(const Rect& rect, uint32_t colour);
    // The outline of a rectangle, width pixels wide, drawn inside it.
    void FrameRect(const Rect& rect, uint32_t colour, int width);

private:
    Surface& m_target;
    struct Painter;
    std::unique_ptr<Painter> m_painter;
};

// Renders an SVG document into a blue-first picture of the size over the background colour
// (blue-first too). False for a document the renderer refuses. docWidth and docHeight receive the
// document's own size.
bool SvgDocumentSize(const std::string& bytes, double* docWidth, double* docHeight);
bool RenderSvg(const std::string& bytes, int width, int height, uint32_t background, std::vector<uint32_t>& pixels);

} // namespace draw
