/*
 * Makes draw bitmaps from picture files and from pixel blocks in memory, answering a request it
 * cannot meet with an empty bitmap. LoadImagePixels decodes a file through a Texture and scales
 * the result, while ScaleImageToBitmap draws a block into a new bitmap, with FitAspect choosing
 * the place when the aspect is to be kept.
 */
#include "render/ImagePixels.h"

#include "document/MemStream.h"
#include "document/SuperFileMgr.h"
#include "platform/draw/DcRenderTarget.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

Rect FitAspect(float aspect, const Rect& target)
{
    const int tw = std::max(target.right - target.left, 1), th = std::max(target.bottom - target.top, 1);
    const float p = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
    const float t = float(tw) / float(th < 2 ? 1 : th);
    // A picture relatively wider than the target takes the full width, any other the full height.
    // Aspect 2 in a 100 x 100 target gives h = 50 and y = 25, leaving 25 rows free above and
    // below.
    if (p > t) {
        const int h = int(std::lround(float(tw) / p));
        const int y = target.top + (th - h) / 2;
        return {target.left, y, target.left + tw, y + h};
    }
    const int w = int(std::lround(float(th) * p));
    const int x = target.left + (tw - w) / 2;
    return {x, target.top, x + w, target.top + th};
}

DrawBitmap LoadImagePixels(const std::wstring& path, int width, int height)
{
    if (path.empty() || width > kMaxImagePixelsSide || height > kMaxImagePixelsSide)
        return {};
    // Read here rather than through Texture::Load, which stands the default picture in for a
    // missing one: a missing picture is no picture.
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    if (!stream)
        return {};
    Texture texture(path, kTexCpuOnly | kTexAsIs);
    if (!texture.LoadFromMemory(stream->Data(), size_t(stream->GetSize())))
        return {};
    texture.CreateGpuTexture();
    size_t pitch = 0;
    const uint8_t* pixels = texture.Pixels(&pitch);
    // The file's own size is held to the same limit as the request, and the pitch must fit the int
    // it is cast to below.
    if (!pixels || pitch > 0x7FFFFFFFu || texture.width > kMaxImagePixelsSide || texture.height > kMaxImagePixelsSide)
        return {};
    DrawBitmap picture =
        DcRenderTarget::CreateBitmap(int(texture.width), int(texture.height), pixels, int(pitch), true);
    if (picture.IsNull())
        return {};
    // Each side is defaulted on its own, without keeping the aspect: a 400 x 300 picture asked for
    // as 200 x 0 becomes 200 x 300.
    const int w = width < 1 ? picture.Width() : width, h = height < 1 ? picture.Height() : height;
    return w == picture.Width() && h == picture.Height() ? picture : picture.Scaled(w, h);
}

DrawBitmap ScaleImageToBitmap(const uint32_t* pixels, int width, int height, int pitch, int targetWidth,
                              int targetHeight, float aspect, bool keepAspect)
{
    if (!pixels || width <= 0 || height <= 0 || pitch < width || width > kMaxImagePixelsSide ||
        height > kMaxImagePixelsSide || targetWidth <= 0 || targetHeight <= 0 ||
        targetWidth > kMaxImagePixelsSide || targetHeight > kMaxImagePixelsSide)
        return {};
    // The pitch counts pixels of four bytes each, hence the factor 4.
    const DrawBitmap source = DcRenderTarget::CreateBitmap(width, height, reinterpret_cast<const uint8_t*>(pixels),
                                                           pitch * 4, true);
    DrawBitmap result(targetWidth, targetHeight);
    if (source.IsNull() || result.IsNull())
        return {};
    const Rect whole{0, 0, targetWidth, targetHeight};
    const Rect dest = keepAspect ? FitAspect(aspect, whole) : whole;
    DcRenderTarget target;
    if (target.BindDC(result, whole) != DcRenderTarget::kOk)
        return {};
    target.BeginDraw();
    target.DrawPicture(source, dest, 1.0f, true);
    // The outcome of the drawing is taken from EndDraw, so the bitmap is handed out only after
    // that succeeds.
    return target.EndDraw() == DcRenderTarget::kOk ? result : DrawBitmap();
}
