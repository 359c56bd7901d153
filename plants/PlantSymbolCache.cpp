/*
 * Supplies the picture that stands for a plant in the plan, from a DDS file if there is one and
 * otherwise by rendering the model. GetSymbol builds the file name; Render asks the plant host for
 * a top view, has MakeSymbolImage turn it into a cropped and sharpened square, writes that to disk
 * and loads it back by its path. If Render returns nothing, the edition's default picture is
 * handed out instead, and it is not stored under the symbol's name.
 */
#include "plants/PlantSymbolCache.h"

#include "catalog/CustomMaterials.h"
#include "core/Edition.h"
#include "core/AtomicFile.h"
#include "core/ImageAdjust.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "plants/PlantHost.h"
#include "plants/PlantInstance.h"
#include "render/Material.h"
#include "render/PictureFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Set through SetInstance and not deleted here; while it is null, Instance hands out a local
// fallback object.
PlantSymbolCache* g_symbolCache = nullptr;
constexpr uint32_t kSymbolRenderSide = 2048;

// The resize's passes run along rows, so its columns are turned into rows between them; its
// blocks are not square.
std::vector<uint32_t> TransposeSymbol(const std::vector<uint32_t>& image, uint32_t width, uint32_t height)
{
    std::vector<uint32_t> out(image.size());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            out[size_t(x) * height + y] = image[size_t(y) * width + x];
    return out;
}

// Resamples a square picture with a triangle (tent) filter as wide as the reduction.
std::vector<uint32_t> ResizeSymbolTriangle(const std::vector<uint32_t>& in, uint32_t side, uint32_t outSide)
{
    // From 2048 to 1024 both scale and radius are 2: output 0 is centred at 0.5 and takes sources
    // -1, 0, 1 and 2 with weights 0.25, 0.75, 0.75 and 0.25. When enlarging, the radius stays 1,
    // which is linear interpolation and leaves no output without a tap.
    const double scale = double(side) / double(outSide);
    const double radius = std::max(1.0, scale);
    auto pass = [&](const std::vector<uint32_t>& src, uint32_t srcW, uint32_t rows) {
        std::vector<uint32_t> dst(size_t(outSide) * rows);
        for (uint32_t x = 0; x < outSide; ++x) {
            const double centre = (x + 0.5) * scale - 0.5;
            const int lo = int(std::floor(centre - radius)), hi = int(std::ceil(centre + radius));
            std::vector<std::pair<uint32_t, double>> taps;
            double total = 0;
            for (int i = lo; i <= hi; ++i) {
                const double w = std::max(0.0, 1.0 - std::fabs(i - centre) / radius);
                if (w <= 0)
                    continue;
                // A source outside the picture is clamped to the edge pixel, which then counts
                // more than once; dividing by total keeps the brightness even.
                taps.emplace_back(uint32_t(std::clamp(i, 0, int(srcW) - 1)), w);
                total += w;
            }
            for (uint32_t y = 0; y < rows; ++y) {
                double c[4] = {0, 0, 0, 0};
                for (const auto& [i, w] : taps) {
                    const uint32_t p = src[size_t(y) * srcW + i];
                    for (int k = 0; k < 4; ++k)
                        c[k] += double((p >> (8 * k)) & 0xFF) * w;
                }
                uint32_t p = 0;
                for (int k = 0; k < 4; ++k)
                    p |= uint32_t(std::clamp(std::lround(c[k] / total), 0L, 255L)) << (8 * k);
                dst[size_t(y) * outSide + x] = p;
            }
        }
        return dst;
    };
    std::vector<uint32_t> rows = pass(in, side, side);                // side rows of outSide
    std::vector<uint32_t> columns = pass(TransposeSymbol(rows, outSide, side), side, outSide);
    return TransposeSymbol(columns, outSide, outSide);
}

std::string SymbolDdsBytes(const std::vector<uint32_t>& pixels, uint32_t side)
{
    // The 32 words are the 4-byte magic and the 124-byte DDS header, so the pixels begin at byte
    // 128. The masks declare red in the lowest byte; the pixels are copied unchanged and must
    // already be in that order.
    uint32_t header[32] = {};
    header[0] = 0x20534444; // "DDS "
    header[1] = 124;
    header[2] = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;
    header[3] = side;
    header[4] = side;
    header[5] = side * 4;
    header[19] = 32;
    header[20] = 0x41; // RGB with alpha
    header[22] = 32;
    header[23] = 0x000000FF;
    header[24] = 0x0000FF00;
    header[25] = 0x00FF0000;
    header[26] = 0xFF000000;
    header[27] = 0x1000;
    std::string bytes(sizeof header + pixels.size() * 4, '\0');
    std::memcpy(bytes.data(), header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, pixels.data(), pixels.size() * 4);
    return bytes;
}

// Folder names that could leave the cache: none of "..", ".", a drive or a root survives.
std::wstring SymbolCacheFolder(const std::wstring& folder)
{
    std::wstring out, part;
    auto flush = [&]() {
        // Each kept part gets its own backslash, so the result is either empty or ready for a file
        // name to follow: "C:\..\plant/oak" gives "plant\oak\".
        const bool drive = part.size() == 2 && part[1] == L':';
        if (!part.empty() && part != L"." && part != L".." && !drive)
            out += part + L"\\";
        part.clear();
    };
    for (wchar_t c : folder) {
        if (c == L'\\' || c == L'/')
            flush();
        else
            part += c;
    }
    flush();
    return out;
}

} // namespace

PlantSymbolCache& PlantSymbolCache::Instance()
{
    if (!g_symbolCache) {
        static PlantSymbolCache fallback;
        return fallback;
    }
    return *g_symbolCache;
}

void PlantSymbolCache::SetInstance(PlantSymbolCache* cache) { g_symbolCache = cache; }

std::wstring PlantSymbolCache::CacheName(const std::wstring& modelPath, uint32_t seasons, uint64_t hash)
{
    const std::wstring relative = MakeRelativePath(StripPathOptions(modelPath));
    std::wstring folder = GetRelativeFolderOfPath(relative);
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    // The separators are unified before this because both prefixes contain a backslash. The counts
    // 12 and 5 are the prefixes' lengths, and a folder can lose both in turn.
    if (StartsWithNoCase(folder, L"Custom Data\\"))
        folder.erase(0, 12);
    if (StartsWithNoCase(folder, L"data\\"))
        folder.erase(0, 5);
    folder = SymbolCacheFolder(folder);
    std::wstring title = GetFileTitle(relative);
    std::replace(title.begin(), title.end(), L'\\', L'_');
    std::replace(title.begin(), title.end(), L'/', L'_');
    if (title == L".." || title == L".")
        title = L"_";
    // The longest tail is 38 characters, with 10 digits of seasons and 20 of hash, so it fits.
    // After a change to this pattern the existing files are no longer found and symbols are
    // rendered anew.
    wchar_t tail[96];
    std::swprintf(tail, 96, L"_%u_%d_%llu.dds", seasons, 2, static_cast<unsigned long long>(hash));
    return L"symbol\\cache\\" + folder + title + tail;
}

Texture* PlantSymbolCache::GetSymbol(const PlantInstance& instance, uint32_t seasons, const CustomMaterials* materials)
{
    // Another material set is another symbol.
    const uint64_t hash = materials ? materials->Hash() : 0;
    // The seasons and the material hash only choose the file name. Render sees the instance alone,
    // so they must describe the instance as it will be rendered.
    const std::wstring name = L"Custom Data\\" + CacheName(instance.path, seasons, hash);
    const std::wstring full = ResolvePath(name);
    std::error_code ec;
    // With the error code the test does not throw, and a failed test counts as no file. A file
    // that exists is loaded as it is, without a comparison with the model.
    if (std::filesystem::exists(NativePath(full), ec))
        return LoadMaterialTexture(name, 0);
    if (Texture* made = Render(instance, full))
        return made;
    return LoadMaterialTexture(TheEdition().defaultPlantSymbol, 2);
}

Texture* PlantSymbolCache::Render(const PlantInstance& instance, const std::wstring& path)
{
    std::vector<uint32_t> pixels;
    if (!ThePlantHost().RenderTopView(instance, kSymbolRenderSide, pixels) ||
        pixels.size() != size_t(kSymbolRenderSide) * kSymbolRenderSide)
        return nullptr;
    Log("Creating plant symbol %s", WideToUtf8(ShownPath(path)).c_str());
    std::vector<uint32_t> image;
    MakeSymbolImage(pixels, kSymbolRenderSide, image);
    // The 1024 must equal MakeSymbolImage's default outSide, or the header would announce another
    // size than the pixels behind it have.
    const std::string bytes = SymbolDdsBytes(image, 1024);
    CreateFolderTree(path);
    if (!WriteFileAtomically(NativePath(path), bytes.data(), bytes.size()))
        Log("Error writing %s", WideToUtf8(ShownPath(path)).c_str());
    return LoadMaterialTexture(MakeRelativePath(path), 0);
}

void MakeSymbolImage(const std::vector<uint32_t>& render, uint32_t side, std::vector<uint32_t>& out, uint32_t outSide)
{
    // The output is cleared before the render is read, so the two must be different vectors. Each
    // early return below leaves this clear picture.
    out.assign(size_t(outSide) * outSide, 0);
    if (side == 0 || render.size() < size_t(side) * side)
        return;
    std::vector<uint32_t> image(render.begin(), render.begin() + ptrdiff_t(size_t(side) * side));
    // The incoming alpha is ignored: a pixel with any colour becomes opaque and a pure black one
    // clear, inside the plant too.
    for (uint32_t& p : image)
        p = (p & 0x00FFFFFFu) == 0 ? 0 : (p | 0xFF000000u);
    // A 5 x 5 box mean of the alpha: the rows into a second block, turned, its rows back into
    // the first, turned back.
    const int n = int(side);
    std::vector<uint32_t> second(image.size());
    BlurAlpha5(image.data(), second.data(), n, n, n);
    TransposeImage(second.data(), n, n, n);
    BlurAlpha5(second.data(), image.data(), n, n, n);
    TransposeImage(image.data(), n, n, n);
    const PixelRect crop = AlphaBounds(image.data(), n, n, n);
    // A block too small to hold a crop: the symbol is clear.
    if (crop.Width() == 0 || crop.Height() == 0)
        return;
    const uint32_t w = uint32_t(crop.Width()), h = uint32_t(crop.Height());
    const uint32_t s = std::max(w, h);
    std::vector<uint32_t> square(size_t(s) * s, 0);
    // Centres the shorter side: a crop 300 wide and 501 high gives s = 501, ox = 250 - 150 = 100
    // and oy = 0. As w and h are at most s, neither offset can wrap below zero.
    const uint32_t ox = s / 2 - w / 2, oy = s / 2 - h / 2;
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(&square[size_t(y + oy) * s + ox],
                    &image[size_t(y + uint32_t(crop.top)) * side + uint32_t(crop.left)],
                    size_t(w) * 4);
    // The weights of the sharpening that follows add up to 10 - 4 * 2 = 2, halved to 1, so evenly
    // coloured areas keep their colour.
    out = ResizeSymbolTriangle(square, s, outSide);
    // Sharpen the colours: centre 10, edge neighbours -2, halved; the border and alpha stay.
    FilterImage3x3(out.data(), int(outSide), int(outSide), int(outSide), 0.5f, 10.0f);
}
