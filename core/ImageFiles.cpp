/*
 * Moves pictures between files and memory: decoding to packed RGBA, saving in the format the
 * extension names, fitting into a given size and drawing SVG files into a pixel area. Most paths
 * go through the core host, which maps them to disk and reads the data; the Plain functions work
 * on the path as given. The savers encode the first image of a ScratchImage into memory, and the
 * bytes reach the disk through WriteFileAtomically only when encoding succeeded. Folders are
 * created by the Save functions, not by WriteDdsFile or WritePictureAsPdf, so direct callers of
 * those two need the folder in place.
 */
#include "core/ImageFiles.h"

#include "platform/pdf/PdfWriter.h"

#include "core/AtomicFile.h"
#include "core/Bitmap.h"
#include "core/CoreHost.h"
#include "core/ImageAdjust.h"
#include "core/TextConv.h"
#include "platform/draw/SvgImage.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexOps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::filesystem::path DiskPath(std::wstring_view path) { return TheCoreHost().NativeDataPath(path); }

void CreateFolders(std::wstring_view path) { TheCoreHost().CreateDataFolders(path); }

bool ReadWholeFile(const std::wstring& path, std::string& bytes) { return TheCoreHost().ReadDataFile(path, bytes); }

// Gives the extension with its dot in lower case, so "Plan.PNG" yields ".png". A dot before the
// last slash belongs to a folder: "v1.2/Plan" has no extension and yields an empty string.
std::wstring LowerExtension(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = wchar_t(std::towlower(wint_t(c)));
    return ext;
}

// Does not create the folder; the savers call CreateFolders before they get here.
bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    return WriteFileAtomically(DiskPath(path), bytes.data(), bytes.size());
}

} // namespace

// Only changes backslashes to slashes and encodes as UTF-8; unlike DiskPath, it does not ask the
// host where the data lies.
std::filesystem::path PlainDiskPath(std::wstring_view path)
{
    std::wstring p(path);
    std::replace(p.begin(), p.end(), L'\\', L'/');
    return std::filesystem::path(WideToUtf8(p));
}

// Creates the folders above the last path component, which is taken as the file name. An error
// lands in ec and is dropped, so a caller notices a missing folder only when it uses it.
void CreatePlainFolders(std::wstring_view path)
{
    std::error_code ec;
    std::filesystem::create_directories(PlainDiskPath(path).parent_path(), ec);
}

// An empty file succeeds with empty bytes. When the file cannot be opened, bytes keeps what it
// held.
bool ReadPlainFile(const std::wstring& path, std::string& bytes)
{
    std::ifstream in(PlainDiskPath(path), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Decodes the first image into RGBA pixels without gaps between rows. The outputs are assigned
// after every check has passed, so a failure leaves all three as they were.
bool ReadPicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height)
{
    std::string bytes;
    texkit::ScratchImage decoded, rgba;
    if (!ReadWholeFile(path, bytes) || bytes.empty() ||
        !texkit::LoadFromAnyMemory(bytes.data(), bytes.size(), decoded) ||
        !texkit::Convert(decoded, texkit::kR8G8B8A8, 0, 0.5f, rgba))
        return false;
    const texkit::Image* image = rgba.GetImage(0, 0);
    if (!image || !image->pixels || image->width == 0 || image->height == 0)
        return false;
    *width = int(image->width);
    *height = int(image->height);
    // Copied row by row because the decoded rows may be longer than width * 4 bytes.
    pixels.resize(size_t(image->width) * image->height);
    for (uint32_t y = 0; y < image->height; ++y)
        std::memcpy(&pixels[size_t(y) * image->width], image->pixels + size_t(y) * image->rowPitch,
                    size_t(image->width) * 4);
    return true;
}

// Leaves *container alone when the extension is unknown; SaveImageFile relies on that for its
// default.
bool WicContainerForExtension(const std::wstring& path, texkit::Container* container)
{
    const std::wstring ext = LowerExtension(path);
    if (ext == L".bmp" || ext == L".dib")
        *container = texkit::Container::Bmp;
    else if (ext == L".png")
        *container = texkit::Container::Png;
    else if (ext == L".jpg" || ext == L".jpeg")
        *container = texkit::Container::Jpeg;
    else if (ext == L".tif" || ext == L".tiff")
        *container = texkit::Container::Tiff;
    else
        return false;
    return true;
}

void SetJpegQuality(int* quality) { *quality = 100; }

// Chooses the writer by extension. The formats with a path of their own are tested first, and what
// remains goes to SaveWicFile.
bool SaveImageFile(const std::wstring& path, const texkit::ScratchImage& image)
{
    if (image.Empty())
        return false;
    const std::wstring ext = LowerExtension(path);
    // Zero for width and height keeps the image's own size.
    if (ext == L".dds")
        return SaveDdsFile(path, image, 0, 0, true);
    if (ext == L".tga") {
        CreateFolders(path);
        std::vector<uint8_t> bytes;
        return texkit::SaveToMemory(image.GetImages()[0], texkit::Container::Tga, bytes) && WriteBytes(path, bytes);
    }
    if (ext == L".pdf")
        return SaveImagePdf(path, image);
    if (ext == L".bft")
        return false; // the program's own texture files are not written here
    // Any other extension, or none, is written as BMP data under the name given, since the result
    // of the lookup is ignored and this default then stands.
    texkit::Container container = texkit::Container::Bmp;
    WicContainerForExtension(path, &container);
    return SaveWicFile(path, image, container);
}

bool SaveWicFile(const std::wstring& path, const texkit::ScratchImage& image, texkit::Container container)
{
    if (image.Empty())
        return false;
    CreateFolders(path);
    // For JPEG this is replaced by the 100 that SetJpegQuality sets.
    int quality = 90;
    if (container == texkit::Container::Jpeg)
        SetJpegQuality(&quality);
    std::vector<uint8_t> bytes;
    return texkit::SaveToMemory(image.GetImages()[0], container, bytes, quality) && WriteBytes(path, bytes);
}

// Writes one image as 8-bit BGRA, resized first when a size is given. A zero side takes the
// image's own length independently of the other: width 0 and height 128 turn 512 x 256 into 512 x
// 128, without keeping the proportions.
bool SaveDdsFile(const std::wstring& path, const texkit::ScratchImage& image, uint32_t width, uint32_t height,
                 bool srgbOut)
{
    if (image.Empty())
        return false;
    const texkit::Image& first = image.GetImages()[0];
    width = width ? width : first.width;
    height = height ? height : first.height;
    CreateFolders(path);
    // Declared out here because current may point into either of them until WriteDdsFile has run.
    texkit::ScratchImage resized, converted;
    const texkit::Image* current = &first;
    if (width != first.width || height != first.height) {
        if (!texkit::Resize(first, width, height, texkit::kFilterTriangle, resized))
            return false;
        current = &resized.GetImages()[0];
    }
    // With srgbOut even a BGRA image goes through the conversion; without it, BGRA pixels are
    // written as they are.
    if (srgbOut || current->format != texkit::kB8G8R8A8) {
        texkit::ScratchImage one;
        if (!one.InitializeFromImage(*current))
            return false;
        // Pictures of 8-bit channels are sRGB already; only linear data is encoded.
        const uint32_t filter =
            srgbOut && texkit::IsFloatFormat(current->format) ? texkit::kFilterSrgbOut : texkit::kFilterTriangle;
        if (!texkit::Convert(one, texkit::kB8G8R8A8, filter, 0.5f, converted))
            return false;
        current = &converted.GetImages()[0];
    }
    return WriteDdsFile(*current, path) == 0;
}

// Returns 0 on success, otherwise a negative code: the first when encoding fails, the second when
// the file cannot be written.
int32_t WriteDdsFile(const texkit::Image& image, const std::wstring& path)
{
    texkit::Metadata meta;
    meta.width = image.width;
    meta.height = image.height;
    meta.format = image.format;
    std::vector<uint8_t> bytes;
    if (!texkit::SaveToDDSMemory(&image, 1, meta, bytes))
        return int32_t(0x80070057u);
    return WriteBytes(path, bytes) ? 0 : int32_t(0x80004005u);
}

bool SaveImagePdf(const std::wstring& path, const texkit::ScratchImage& image)
{
    if (image.Empty())
        return false;
    // WritePictureAsPdf refuses anything but RGBA, so other formats are converted here and RGBA is
    // copied.
    texkit::ScratchImage rgba;
    if (image.GetMetadata().format == texkit::kR8G8B8A8) {
        if (!rgba.InitializeFromImage(image.GetImages()[0]))
            return false;
    } else {
        texkit::ScratchImage one;
        if (!one.InitializeFromImage(image.GetImages()[0]) ||
            !texkit::Convert(one, texkit::kR8G8B8A8, texkit::kFilterTriangle, 0.5f, rgba))
            return false;
    }
    CreateFolders(path);
    return WritePictureAsPdf(path, rgba.GetImages()[0]);
}

bool WritePictureAsPdf(const std::wstring& path, const texkit::Image& picture)
{
    if (!picture.pixels || picture.format != texkit::kR8G8B8A8 || picture.width == 0 || picture.height == 0)
        return false;
    // One page of one point a pixel, the picture filling it.
    const double w = picture.width, h = picture.height;
    // A PDF point is 1/72 inch, so a picture 720 pixels wide gives a page 10 inches wide.
    PdfWriterDocument pdf;
    std::vector<uint8_t> bytes;
    if (pdf.AddPage(w, h) < 0 ||
        !pdf.PlaceImage(picture.pixels, int(picture.width), int(picture.height), int(picture.rowPitch), 0, h, w, h) ||
        !pdf.Finish(bytes))
        return false;
    return WriteFileAtomically(DiskPath(path), bytes.data(), bytes.size());
}

// Scales the first image to the largest size of the given aspect (width over height) that fits
// into width x height, and centres it on a canvas when it does not fill that box. The aspect comes
// from the caller and is not read from the image. Returns null on an empty image, a side below 1
// or a failed step.
std::unique_ptr<texkit::ScratchImage> ResizeImageToFit(const texkit::ScratchImage& image, int width, int height,
                                                       float aspect)
{
    if (image.Empty() || width < 1 || height < 1)
        return nullptr;
    // Builds a box of the wanted aspect, m high and a wide, then shrinks it by the tighter side.
    // For 64 x 64 and aspect 2, m = 64, a = 128 and s = 2, giving 64 x 32, placed 16 rows down.
    // The lower bound of 1 keeps very narrow pictures from vanishing.
    const int m = std::max(width, height);
    const int a = int(float(m) * aspect);
    const double s = std::max(double(m) / height, double(a) / width);
    const int fw = std::max(1, int(a / s)), fh = std::max(1, int(m / s));
    auto resized = std::make_unique<texkit::ScratchImage>();
    if (!texkit::Resize(image.GetImages()[0], uint32_t(fw), uint32_t(fh), texkit::kFilterTriangle, *resized))
        return nullptr;
    if (fw == width && fh == height)
        return resized;
    auto canvas = std::make_unique<texkit::ScratchImage>();
    if (!canvas->Initialize2D(texkit::kR8G8B8A8, uint32_t(width), uint32_t(height), 1, 1) ||
        !texkit::CopyRectangle(resized->GetImages()[0], 0, 0, uint32_t(fw), uint32_t(fh), canvas->GetImages()[0],
                               texkit::kFilterLinear, uint32_t(width / 2 - fw / 2), uint32_t(height / 2 - fh / 2)))
        return nullptr;
    return canvas;
}

// Loads a picture through the host's PicturePixels and returns a null bitmap on failure. A side
// below 1 means the picture's own: a 200 x 100 picture asked for with width 50 and height 0 gets a
// 50 x 100 bitmap, with the picture scaled to 50 x 25 and starting at row 38.
DrawBitmap LoadBitmapFile(const std::wstring& path, int width, int height)
{
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!TheCoreHost().PicturePixels(path, pixels, &w, &h) || pixels.empty())
        return DrawBitmap();
    w = std::max(w, 1), h = std::max(h, 1);
    width = width < 1 ? w : width;
    height = height < 1 ? h : height;
    // At its own size the picture needs no resampling and goes straight into the bitmap.
    if (width == w && height == h)
        return CreateDibSection(pixels.data(), w, h, w, false);
    texkit::ScratchImage picture;
    if (!picture.Initialize2D(texkit::kR8G8B8A8, uint32_t(w), uint32_t(h), 1, 1))
        return DrawBitmap();
    std::copy(pixels.begin(), pixels.end(), reinterpret_cast<uint32_t*>(picture.GetPixels()));
    const std::unique_ptr<texkit::ScratchImage> fitted = ResizeImageToFit(picture, width, height, float(w) / float(h));
    if (!fitted)
        return DrawBitmap();
    const texkit::Image& im = fitted->GetImages()[0];
    // The stride is passed in pixels, hence the row's bytes divided by 4.
    return CreateDibSection(reinterpret_cast<const uint32_t*>(im.pixels), int(im.width), int(im.height),
                            int(im.rowPitch / 4), false);
}

// Draws an SVG file into an area of red-lowest pixels. The area is first written after the drawing
// has succeeded, so a false return leaves the pixels and the drawn sizes untouched.
bool RenderSvgFile(const std::wstring& path, int size, int areaWidth, int areaHeight, uint32_t* pixels, int stride,
                   bool fitWide, bool leftAlign, bool topAlign, int* drawnWidth, int* drawnHeight)
{
    std::string bytes;
    if (!pixels || areaWidth < 1 || areaHeight < 1 || !ReadWholeFile(path, bytes))
        return false;
    SvgImage svg;
    if (!svg.LoadData(bytes) || svg.Width() < 1 || svg.Height() < 1)
        return false;
    // Size is the height, unless fitWide is set and the picture is wider than tall; then it is the
    // width. A 200 x 100 drawing at size 32 becomes 32 x 16 with fitWide and 64 x 32 without.
    const double r = double(svg.Width()) / double(svg.Height());
    int w, h;
    if (fitWide && r > 1) {
        w = size;
        h = int(size / r);
    } else {
        h = size;
        w = int(size * r);
    }
    // Keeps the copy below inside the area and its offsets at 0 or more. Each side is held on its
    // own, so 64 x 32 in an area 48 wide becomes 48 x 32.
    w = std::clamp(w, 1, areaWidth);
    h = std::clamp(h, 1, areaHeight);
    // Drawn over the interface grey, transparent (blue-first here).
    DrawBitmap rendered(w, h);
    if (rendered.IsNull())
        return false;
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(rendered.Row(y)), w, 0x00EEEEF2u);
    if (!svg.Render(rendered, {0, 0, w, h}))
        return false;
    // The same grey as above in the output's byte order, with red and blue exchanged and alpha 0.
    for (int y = 0; y < areaHeight; ++y)
        std::fill_n(pixels + ptrdiff_t(y) * stride, areaWidth, 0x00F2EEEEu);
    const int x0 = leftAlign ? 0 : (areaWidth - w) / 2;
    const int y0 = topAlign ? 0 : (areaHeight - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            std::memcpy(&v, rendered.Row(y) + size_t(x) * 4, 4);
            // Exchanges red and blue while alpha and green stay in place.
            pixels[ptrdiff_t(y0 + y) * stride + x0 + x] = (v & 0xFF00FF00u) | (v >> 16 & 255) | (v & 255) << 16;
        }
    if (drawnWidth)
        *drawnWidth = w;
    if (drawnHeight)
        *drawnHeight = h;
    uint32_t* placed = pixels + ptrdiff_t(y0) * stride + x0;
    // Brightens and slightly dulls the drawn rectangle in place; the area around it keeps the
    // plain fill. Undrawn pixels inside change colour too, their red going from 238 to 244, but
    // their alpha stays 0.
    AdjustImageColors(placed, placed, w, h, stride, stride, 10, -2, -20, 0, 0, false);
    return true;
}
