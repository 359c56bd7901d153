#include "ui/SvgIcons.h"

#include "document/PathUtils.h"
#include "platform/draw/SvgImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

std::string IconFilePath(const std::wstring& path)
{
    const std::filesystem::path native = NativePath(ResolvePath(path));
    std::error_code error;
    if (native.empty() || !std::filesystem::is_regular_file(native, error))
        return {};
    return native.string();
}

bool RenderSvgToPixels(const std::wstring& path, DrawBitmap& target, const Rect& cell)
{
    const std::string file = IconFilePath(path);
    SvgImage svg;
    if (file.empty() || !svg.Load(file) || cell.IsEmpty())
        return false;
    const double scale = std::min(static_cast<double>(cell.Width()) / svg.Width(),
                                  static_cast<double>(cell.Height()) / svg.Height());
    const int w = std::max(1, static_cast<int>(std::lround(svg.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(svg.Height() * scale)));
    return svg.Render(target, {cell.left, cell.top, cell.left + w, cell.top + h});
}

int RenderSvgIntoCell(const std::wstring& path, DrawBitmap& target, const Rect& cell, int height)
{
    const std::string file = IconFilePath(path);
    SvgImage svg;
    if (file.empty() || !svg.Load(file) || cell.IsEmpty())
        return -1;
    const int h = std::clamp(height, 1, cell.Height());
    const int w = std::clamp(static_cast<int>(std::lround(static_cast<double>(svg.Width()) * h / svg.Height())), 1,
                             cell.Width());
    return svg.Render(target, {cell.left, cell.top, cell.left + w, cell.top + h}) ? w : -1;
}

void AdjustImageColors(DrawBitmap& picture, const Rect& part, int brightness, int contrast, int saturation)
{
    const Rect r = part.Intersect({0, 0, picture.Width(), picture.Height()});
    const double add = brightness / 100.0 * 0.35 * 255.0;
    const double gain = 1.0 + contrast / 100.0;
    const double sat = 1.0 + saturation / 100.0;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = picture.Row(y) + r.left * 4;
        for (int x = r.left; x < r.right; ++x, p += 4) {
            double c[3] = {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
            const double lum = 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2];
            for (double& v : c) {
                v = lum + (v - lum) * sat;
                v = (v - 127.5) * gain + 127.5 + add;
                v = std::clamp(v, 0.0, 255.0);
            }
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(std::lround(c[i]));
        }
    }
}
