/*
 * Turns SVG files into pixels, either straight into a target cell or as tuned icons in a strip,
 * and saves and loads such strips. A strip that cannot be written goes into a map shared by the
 * whole program, keyed by native path. Lookups consult that map as well as the disk, so saving and
 * loading must use the same spelling of the path.
 */
#include "ui/SvgIcons.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "document/PathUtils.h"
#include "platform/draw/SvgImage.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace {

// Strips built this run that could not be written, by native path.
struct KeptStrip
{
    DrawBitmap picture;
    // Kept apart from the picture because in a file these bytes follow the PNG data.
    std::vector<unsigned char> trailer;
};

std::map<std::string, KeptStrip>& KeptStrips()
{
    static std::map<std::string, KeptStrip> kept;
    return kept;
}

} // namespace

std::string IconFilePath(const std::wstring& path)
{
    const std::filesystem::path native = NativePath(ResolvePath(path));
    std::error_code error;
    if (native.empty())
        return {};
    // A strip held in memory counts as an existing file, otherwise callers would be told it is
    // missing. The error code overload keeps a file system failure from throwing.
    if (!std::filesystem::is_regular_file(native, error) && !KeptStrips().count(native.string()))
        return {};
    return native.string();
}

bool RenderSvgToPixels(const SvgImage& svg, DrawBitmap& target, const Rect& cell)
{
    if (!svg.IsValid() || cell.IsEmpty())
        return false;
    // The smaller ratio wins, so both sides fit: a 200 x 100 picture in a 32 x 32 cell gets 0.16
    // and is drawn 32 x 16. The clamp below keeps a very thin picture at least one pixel thick.
    const double scale = std::min(static_cast<double>(cell.Width()) / svg.Width(),
                                  static_cast<double>(cell.Height()) / svg.Height());
    const int w = std::clamp(static_cast<int>(std::lround(svg.Width() * scale)), 1, cell.Width());
    const int h = std::clamp(static_cast<int>(std::lround(svg.Height() * scale)), 1, cell.Height());
    return svg.Render(target, {cell.left, cell.top, cell.left + w, cell.top + h});
}

bool RenderSvgToPixels(const std::wstring& path, DrawBitmap& target, const Rect& cell)
{
    const std::string file = IconFilePath(path);
    SvgImage svg;
    return !file.empty() && svg.Load(file) && RenderSvgToPixels(svg, target, cell);
}

int RenderSvgIntoCell(const SvgImage& svg, DrawBitmap& target, const Rect& cell, int height)
{
    if (!svg.IsValid() || cell.IsEmpty())
        return -1;
    // Bounded before the width is worked out from it: asking for 48 in a cell 24 high gives 24,
    // and a 2:1 picture is then 48 wide, or as wide as the cell if that is less.
    const int h = std::clamp(height, 1, cell.Height());
    // A wide view box must not overflow the width before it is clamped to the cell.
    const double wide = std::min(static_cast<double>(svg.Width()) * h / svg.Height(), double(cell.Width()));
    const int w = std::clamp(static_cast<int>(std::lround(wide)), 1, cell.Width());
    return svg.Render(target, {cell.left, cell.top, cell.left + w, cell.top + h}) ? w : -1;
}

int RenderSvgIntoCell(const std::wstring& path, DrawBitmap& target, const Rect& cell, int height)
{
    const std::string file = IconFilePath(path);
    SvgImage svg;
    if (file.empty() || !svg.Load(file))
        return -1;
    return RenderSvgIntoCell(svg, target, cell, height);
}

bool RasterizeSvgIcon(const std::wstring& path, int size, int maxWidth, int maxHeight, DrawBitmap& strip, int cellX,
                      bool fitLonger, bool leftAlign, bool topAlign, Point* actualSize)
{
    const std::string file = IconFilePath(path);
    SvgImage svg;
    // The size tests protect the division that gives the aspect ratio.
    if (file.empty() || !svg.Load(file) || !svg.IsValid() || svg.Width() <= 0 || svg.Height() <= 0)
        return false;
    // The rows are later copied straight into the strip's memory, so the cell must lie wholly
    // inside it.
    if (maxWidth <= 0 || maxHeight <= 0 || cellX < 0 || cellX + maxWidth > strip.Width() || maxHeight > strip.Height())
        return false;
    const double aspect = static_cast<double>(svg.Width()) / svg.Height();
    // Sides as the aspect ratio gives them, cut to whole pixels; the double is bounded before
    // it becomes an int, since a view box may be absurdly wide.
    auto cut = [](double v, int most) { return v >= most ? most : std::max(1, static_cast<int>(v)); };
    int width, height;
    // A 300 x 200 drawing at size 25 becomes 25 x 16 with fitLonger (16.67 is cut, not rounded),
    // and 37 x 25 without it, if the maximums allow.
    if (fitLonger && aspect > 1) {
        width = std::clamp(size, 1, maxWidth);
        height = cut(size / aspect, maxHeight);
    } else {
        height = std::clamp(size, 1, maxHeight);
        width = cut(size * aspect, maxWidth);
    }
    constexpr uint32_t kClear = 0x00F2EEEE; // blue 238, green 238, red 242, transparent
    DrawBitmap icon(width, height);
    if (icon.IsNull())
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            icon.SetPixel(x, y, kClear);
    // Rendered into a bitmap of its own, so a failure here leaves the strip as it was.
    if (!svg.Render(icon, {0, 0, width, height}))
        return false;
    // Clears the margins as well as the icon's place, so nothing of an earlier, larger icon stays
    // in the cell.
    for (int y = 0; y < maxHeight; ++y)
        for (int x = 0; x < maxWidth; ++x)
            strip.SetPixel(cellX + x, y, kClear);
    // An odd remainder goes to the right or the bottom: a width of 25 in 32 starts at 3 and leaves
    // 4.
    const int x0 = leftAlign ? 0 : (maxWidth - width) / 2;
    const int y0 = topAlign ? 0 : (maxHeight - height) / 2;
    // Copies four bytes per pixel, alpha included, replacing the cell's pixels rather than
    // blending with them.
    for (int y = 0; y < height; ++y)
        std::memcpy(strip.Row(y0 + y) + size_t(cellX + x0) * 4, icon.Row(y), size_t(width) * 4);
    if (actualSize)
        *actualSize = {width, height};
    // Covers the icon's rectangle only, so the margins keep the exact clear colour.
    AdjustImageColors(strip, {cellX + x0, y0, cellX + x0 + width, y0 + height}, 10, -2, -20);
    return true;
}

void AdjustImageColors(DrawBitmap& picture, const Rect& part, int brightness, int contrast, int saturation)
{
    // Clipping lets the part reach beyond the picture; where nothing overlaps, no pixel is
    // touched.
    const Rect r = part.Intersect({0, 0, picture.Width(), picture.Height()});
    const double add = brightness / 100.0 * 0.35 * 255.0;
    const double gain = 1.0 + contrast / 100.0;
    const double sat = 1.0 + saturation / 100.0;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = picture.Row(y) + r.left * 4;
        for (int x = r.left; x < r.right; ++x, p += 4) {
            double c[3] = {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
            // The weights follow the byte order in memory: blue, green, red.
            const double lum = 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2];
            for (double& v : c) {
                // Saturation comes first, then contrast and brightness. With 10, -2, -20 the added
                // amount is 8.925 and the gain 0.98, so black becomes 11 and white, at 261.4, is
                // held at 255.
                v = lum + (v - lum) * sat;
                v = (v - 127.5) * gain + 127.5 + add;
                v = std::clamp(v, 0.0, 255.0);
            }
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(std::lround(c[i]));
        }
    }
}

bool SaveIconStrip(const std::string& path, const DrawBitmap& strip, const unsigned char* trailer, size_t trailerSize)
{
    if (strip.IsNull() || path.empty())
        return false;
    std::vector<uint8_t> pixels(size_t(strip.Width()) * strip.Height() * 4);
    uint8_t* to = pixels.data();
    for (int y = 0; y < strip.Height(); ++y) {
        const uint8_t* from = strip.Row(y);
        // Swaps red and blue for the encoder: bytes 238, 238, 242, 0 become 242, 238, 238, 0.
        for (int x = 0; x < strip.Width(); ++x, from += 4, to += 4)
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
    }
    const texkit::Image image{uint32_t(strip.Width()), uint32_t(strip.Height()), texkit::kR8G8B8A8,
                              size_t(strip.Width()) * 4, pixels.size(), pixels.data()};
    std::vector<uint8_t> bytes;
    // A strip that fails to encode is not kept in memory either, unlike one that fails to be
    // written.
    if (!texkit::SaveToMemory(image, texkit::Container::Png, bytes))
        return false;
    if (trailer)
        bytes.insert(bytes.end(), trailer, trailer + trailerSize);
    if (WriteFileAtomically(path, bytes.data(), bytes.size())) {
        // Drops the copy from an earlier failed write, which would otherwise hide the new file
        // from LoadIconStrip.
        KeptStrips().erase(path);
        return true;
    }
    // Only the cache is lost: the icons are drawn from memory for this run.
    static bool told = false;
    // One flag serves all paths, so the first failure alone is logged.
    if (!std::exchange(told, true))
        Log("Error writing %s: %s; icons are kept in memory for this run", path.c_str(), std::strerror(errno));
    KeptStrip& kept = KeptStrips()[path];
    kept.picture = strip;
    // A null trailer gives an empty range whatever trailerSize says.
    kept.trailer.assign(trailer, trailer + (trailer ? trailerSize : 0));
    // Not saved: the caller says so, and the next start builds the strip again.
    return false;
}

bool LoadIconStrip(const std::string& path, DrawBitmap& picture)
{
    const auto kept = KeptStrips().find(path);
    // Memory comes before disk, because a file still standing at that path is older than the strip
    // that failed to replace it.
    if (kept == KeptStrips().end())
        return picture.Load(path);
    picture = kept->second.picture;
    return !picture.IsNull();
}

bool KeptIconStripTrailer(const std::string& path, std::vector<unsigned char>& trailer)
{
    const auto kept = KeptStrips().find(path);
    if (kept == KeptStrips().end())
        return false;
    // May be empty while the answer is true: the result tells whether a strip is kept, not whether
    // it has a trailer.
    trailer = kept->second.trailer;
    return true;
}
