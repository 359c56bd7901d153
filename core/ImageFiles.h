#pragma once

// Picture files: writing CPU images in the format the file's extension names (DDS, TGA, PNG,
// JPEG, BMP, PDF), reading a picture file into a bitmap of a requested size, fitting a picture
// into a box, and rendering SVG icons into pixel blocks.
#include "platform/draw/DrawBitmap.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a stored path lies on disk, the making of its folders and the reading of a file are
// the core host's (CoreHost::NativeDataPath, CreateDataFolders, ReadDataFile). A program without
// a file system of its own answers with the plain forms: the path as it is ("\" read as "/"),
// the folders made on disk, the file read from disk.
std::filesystem::path PlainDiskPath(std::wstring_view path);
void CreatePlainFolders(std::wstring_view path);
bool ReadPlainFile(const std::wstring& path, std::string& bytes);
// A picture file (any format the texture kit reads) decoded on its own into red-first pixels,
// read through the core host's file system; false when it is missing or unreadable. A program
// without shared textures answers the host's picture questions with it.
bool ReadPicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height);

bool SaveImageFile(const std::wstring& path, const texkit::ScratchImage& image);
// width, height 0: the image's own. With srgbOut, linear (floating-point) pictures are encoded
// as sRGB on the way to B8G8R8A8.
bool SaveDdsFile(const std::wstring& path, const texkit::ScratchImage& image, uint32_t width, uint32_t height,
                 bool srgbOut);
// 0 when written, a negative result otherwise.
int32_t WriteDdsFile(const texkit::Image& image, const std::wstring& path);
bool SaveWicFile(const std::wstring& path, const texkit::ScratchImage& image, texkit::Container container);
// The container of ".bmp", ".dib", ".png", ".jpg", ".jpeg", ".tif", ".tiff"; false for others.
bool WicContainerForExtension(const std::wstring& path, texkit::Container* container);
// The JPEG encoder's quality option: the highest.
void SetJpegQuality(int* quality);
bool SaveImagePdf(const std::wstring& path, const texkit::ScratchImage& image);
// A one-page PDF showing the picture at its pixel size (one pixel a point).
bool WritePictureAsPdf(const std::wstring& path, const texkit::Image& picture);

// The picture at the size (below 1: the picture's own), or a null picture when the file is
// missing or unreadable.
DrawBitmap LoadBitmapFile(const std::wstring& path, int width, int height);
// A new RGBA8 image of exactly width x height with the picture at the largest size of the aspect
// ratio that fits, centred on transparent black; null when the kit fails.
std::unique_ptr<texkit::ScratchImage> ResizeImageToFit(const texkit::ScratchImage& image, int width, int height,
                                                       float aspect);
// The same, as the thumbnail renderers ask it.
inline std::unique_ptr<texkit::ScratchImage> ResizeToFit(const texkit::ScratchImage& image, int width, int height,
                                                         float aspect)
{
    return ResizeImageToFit(image, width, height, aspect);
}
// Renders an SVG icon into the area's pixel block (red-first, stride pixels per row), recoloured
// slightly for the interface; false for a missing or unreadable file.
bool RenderSvgFile(const std::wstring& path, int size, int areaWidth, int areaHeight, uint32_t* pixels, int stride,
                   bool fitWide, bool leftAlign, bool topAlign, int* drawnWidth = nullptr, int* drawnHeight = nullptr);
