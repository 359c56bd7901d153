#pragma once

// The picture editor's interface bitmap (theme faces, icon strips, button states): the
// program's bitmap with the editor's loaders and per-pixel blends. Not the edited picture.
#include "core/Bitmap.h"

#include <memory>
#include <string>

namespace retoucher {

class Bitmap : public ::Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height) : ::Bitmap(width, height) {}
    explicit Bitmap(DrawBitmap picture) : ::Bitmap(std::move(picture)) {}
    // A bitmap resource with its name drawn over it (text flags | 0x20, single line).
    Bitmap(int resourceId, const std::wstring& name, uint32_t textFlags);

    // A BMP file through the file system; an empty 0 x 0 bitmap when it cannot be read, is no
    // BMP, or its header's sizes, colour count or pixel extent do not fit the file.
    static std::unique_ptr<Bitmap> FromBmpFile(const std::wstring& path);
    // DDS, TGA or another picture file through the texture kit; optionally its alpha as an
    // opaque grey mask and a dimmed copy. An empty bitmap when nothing decodes it.
    static std::unique_ptr<Bitmap> LoadImage(const std::wstring& path, std::unique_ptr<Bitmap>* mask,
                                             std::unique_ptr<Bitmap>* dimmed);
    // The dimmed copy LoadImage makes: grey, pulled towards middle grey and moved by the
    // scheme's disabled-icon brightness, alpha kept; on a dark bar as on a light one it stands
    // out less than the picture.
    static DrawBitmap DimmedCopy(const DrawBitmap& picture);

    // Writes the pixels of GetPixels back; with free the CPU copy is dropped.
    void PutPixels(bool free);
    // Magenta (255, 0, 255) leaves the target as it is.
    void DrawKeyed(DrawContext& dc, Point at, const Rect* source = nullptr);
    void DrawStretchedInto(Bitmap& target, const Rect& destination, const Rect* source, bool smooth);
    // Blends the source rectangle into the target at the point, weighted by the mask's blue
    // byte (at the source position) times opacity; the target's alpha stays. Clipped to the
    // source, the mask and the target on every side.
    void BlendInto(Bitmap& target, Point at, const Rect& source, Bitmap& mask, int opacity);
    // Copies the source rectangle (alpha included), clipped on every side.
    void CopyInto(Bitmap& target, Point at, const Rect& source);
    // Resize to the size times the factors, rounded half away from zero; 1 and 1 change nothing.
    void Scale(float fx, float fy, bool smooth);
};

} // namespace retoucher
