#pragma once

// The picture editor's one raster: 32-bit pixels 0xAARRGGBB (blue, green, red, fourth byte in
// memory), rows reached through a row pitch. Transparency is a colour key, not alpha: a pixel is
// transparent when pixel & 0xCCCCCC == 0xCC00CC, and the editor writes pure magenta. Selection
// masks are pictures of the same size (nonzero selects); layers carry a weight in the fourth
// byte. The pixel operations that are members are in PixelOps.cpp.
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class DrawBitmap;
class DrawContext;

namespace retoucher {

constexpr uint32_t kKeyColor = 0xFF00FF;

inline bool IsKeyPixel(uint32_t pixel)
{
    return (pixel & 0xCCCCCC) == 0xCC00CC;
}

// A COLORREF (0x00BBGGRR) of the interface as a pixel value 0x00RRGGBB, and back.
inline uint32_t ColorRefToPixel(uint32_t color)
{
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
inline uint32_t PixelToColorRef(uint32_t pixel)
{
    return ColorRefToPixel(pixel & 0xFFFFFF);
}

// Why a picture file could not be read or written, for the message that tells the user.
enum class FileProblem
{
    None,
    Missing,        // no file at the path (reading) or no folder (writing)
    NoPermission,   // the system refuses the read or the write
    IsFolder,       // the path names a folder
    Empty,          // a file of 0 bytes
    NotAPicture,    // no format the editor reads
    CutShort,       // the file ends before its picture does
    Damaged,        // a known format whose data cannot be decoded
    TooManyPixels,  // a side past Image::kMaxSide
    TooLarge,       // more pixels than the memory allows (RefusedForMemory)
    TooLargeForTga, // a side past the 16-bit fields of a TGA header
    DiskFull,
    EncoderFailed,
    SystemError,    // any other refusal of the system: FileProblemErrno says which
};

class Image
{
public:
    // Files are taken up to 65536 pixels a side; every picture up to kMaxPixels pixels, so that
    // a size read from a file cannot ask for more memory than a real picture needs.
    static constexpr int kMaxSide = 65536;
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;

    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The buffer of that size, contents undefined; false (and the picture unchanged) when a side
    // is below 1, the size passes the limits or the memory is not there.
    bool Create(int width, int height);
    // After a failed Create or LoadFile: the picture was refused for the memory it needs (more
    // pixels than kMaxPixels, or the memory not there), not for what its file holds.
    bool RefusedForMemory() const { return m_refusedForMemory; }
    // What the file last loaded held that the picture does not, and any save therefore loses:
    // transparency other than the key's (a PNG's, a GIF's or a BMP's alpha, a TGA's levels between
    // 0 and 255), and channels deeper than the picture's 8 bits.
    enum FileExtras : unsigned
    {
        kNoExtras = 0,
        kAlphaLevels = 1,
        kDeepChannels = 2,
    };
    unsigned LostFileExtras() const { return m_fileExtras; }
    // After a failed LoadFile or SaveFile: why, and the system's error number where it gave one.
    FileProblem Problem() const { return m_problem; }
    int ProblemErrno() const { return m_problemErrno; }
    std::unique_ptr<Image> Clone() const;
    // This picture into the target at (0, 0), clipped to the target.
    void CopyTo(Image* target) const;
    // Every pixel the COLORREF's pixel value.
    void Fill(uint32_t color);

    bool IsEmpty() const { return !m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bytes from one row to the next.
    int Pitch() const { return m_width * 4; }
    // Pixels from one row to the next.
    int Stride() const { return m_width; }
    // The top row; row y starts Stride() * y pixels further.
    uint32_t* GetPixels() { return m_pixels.get(); }
    const uint32_t* GetPixels() const { return m_pixels.get(); }
    uint32_t* Row(int y) { return m_pixels.get() + int64_t(y) * Stride(); }
    const uint32_t* Row(int y) const { return m_pixels.get() + int64_t(y) * Stride(); }
    // The pixel as a COLORREF; 0 outside the picture.
    uint32_t GetPixelColor(int x, int y) const;

    // Copies the whole picture, or the source rectangle, to the point of the context.
    void Draw(DrawContext* dc, Point at, const Rect* source = nullptr) const;
    // Stretches the whole picture or the source rectangle over the target, nearest pixel.
    void StretchDraw(DrawContext* dc, const Rect& target, const Rect* source = nullptr) const;
    // The picture as a drawing-layer bitmap (fourth byte made opaque).
    DrawBitmap ToBitmap() const;

    // Left-right when horizontal, else top-bottom.
    void Flip(bool horizontal);
    // A quarter turn; width and height swap.
    void Rotate90(bool counterClockwise);

    // ".tga" through TgaFile, other files through the platform's codecs (PNG, JPEG, BMP, GIF).
    bool LoadFile(const std::wstring& path);
    // ".tga" through TgaFile; otherwise opaque 24-bit colour (key pixels as exact magenta) as
    // PNG, JPEG or, for every other extension, BMP. The file is replaced only when complete.
    bool SaveFile(const std::wstring& path) const;

    // The clipboard's picture (opaque; transparent areas arrive as magenta).
    bool CopyToClipboard() const;
    bool PasteFromClipboard();
    // A 32-bit copy of a bitmap of the drawing layer.
    bool CreateFromBitmap(const DrawBitmap& bitmap);

    // Pixel operations (PixelOps.cpp). Each returns nothing when the sizes of its pictures
    // differ. mask: null selects everything, else nonzero pixels select.
    // Weights (fourth bytes) of a layer smoothed by 1 2 1 / 2 4 2 / 1 2 1, passes times.
    void SmoothAlpha(int passes);
    // A copy of this picture whose selected non-key inner pixels are the 3 x 3 weighted sum
    // (rows top to bottom) times scale, clamped; borders stay.
    std::unique_ptr<Image> Convolve3x3(const Image* mask, const float weights[9], float scale) const;
    std::unique_ptr<Image> Blur(const Image* mask, int centre) const;
    std::unique_ptr<Image> Sharpen(const Image* mask, int amount) const;
    // The 12 factors: red' = R*m0 + G*m3 + B*m6 + m9, green' = R*m1 + ..., blue' = R*m2 + ...
    std::unique_ptr<Image> ApplyColorMatrix(const Image* mask, const float factors[12]) const;
    // This is a soft mask: grey levels of how near each non-key source pixel is to the colour.
    void SimilarityMask(const Image& source, uint32_t color, int tolerance);
    void SmoothMask(int passes);
    // Moves the colours toward the COLORREF by the soft mask's level times strength.
    void Colorize(const Image& softMask, uint32_t color, float strength);
    void FillSelected(const Image* mask, uint32_t pixel);
    void FillUnselected(const Image* mask, uint32_t pixel);
    // A new picture of the size (below 2 counts as 1): small windows averaged when shrinking,
    // the nearest pixel when enlarging; key pixels stay transparent.
    std::unique_ptr<Image> Resize(int width, int height) const;

private:
    std::unique_ptr<uint32_t[]> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_refusedForMemory = false;
    unsigned m_fileExtras = kNoExtras;
    mutable FileProblem m_problem = FileProblem::None;
    mutable int m_problemErrno = 0;
};

// The problem a failed open's or write's errno stands for (a read is never refused for room or a
// read-only file system, so one table serves both).
FileProblem FileProblemOf(int error);
// The whole file written in place of the old one only when complete; None, or why not (and the
// system's error number in error).
FileProblem WritePictureBytes(const std::wstring& path, const void* data, size_t size, int& error);
// Why bytes that no decoder took are no picture: no known signature (NotAPicture), a known
// format whose end is missing (CutShort), or otherwise Damaged.
FileProblem UndecodableProblem(const uint8_t* bytes, size_t size);

} // namespace retoucher
