/*
 * Encodes an RGBA picture completely in memory, in the format its file extension names, and only
 * then hands the bytes to the replacement file, so a failed encoding leaves an existing target
 * untouched. The stb writers and the DDS encoder fill the same byte vector, and failures leave
 * through one helper that sets the optional message. A separate lookup turns extensions into
 * container constants without touching any file.
 */
#include "platform/image/ImageFile.h"

#include "platform/file/ReplacementFile.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace image {
namespace {

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The stb writers may deliver a picture in several pieces, so each call appends to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Lowest byte first whatever the host's order: 124 becomes 7C 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// An uncompressed DDS with an A8B8G8R8 pixel format (red in the lowest byte).
void EncodeDds(std::vector<uint8_t>& out, const uint8_t* rgba, int width, int height)
{
    // Four bytes of magic and a header of 31 values, 124 bytes, put the pixels at offset 128;
    // adding or dropping a Put32 would shift them.
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    Put32(out, 124);
    Put32(out, 0x100F); // caps, height, width, pitch, pixel format
    Put32(out, uint32_t(height));
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(width) * 4);
    Put32(out, 0); // depth
    Put32(out, 0); // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);   // pixel format size
    Put32(out, 0x41); // RGB with alpha
    Put32(out, 0);
    Put32(out, 32);
    Put32(out, 0x000000FF);
    Put32(out, 0x0000FF00);
    Put32(out, 0x00FF0000);
    Put32(out, 0xFF000000);
    Put32(out, 0x1000); // texture
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // Rows follow each other without padding, matching the pitch of width * 4: a 2 x 2 picture
    // adds 16 bytes.
    out.insert(out.end(), rgba, rgba + size_t(width) * size_t(height) * 4);
}

// Returns false so that callers can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// Through the programs' one replacement file: the target is replaced only by the whole picture.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    // Zero means success; any other value is treated as an errno code for the message.
    const int failed = file::ReplacementFile::WriteWhole(path, bytes.data(), bytes.size());
    if (failed != 0)
        return Fail(error, "cannot write " + path.string() + ": " + std::strerror(failed));
    return true;
}

} // namespace

bool SaveImageFile(const std::filesystem::path& path, const uint8_t* rgba, int width, int height, std::string* error)
{
    // 16384 a side is more than any render target; beyond it the encoders' sizes overflow.
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return Fail(error, "bad picture size");
    const std::string ext = Lower(path.extension().string());
    std::vector<uint8_t> bytes;
    int ok = 0;
    if (ext == ".png")
        ok = stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, rgba, width * 4);
    else if (ext == ".jpg" || ext == ".jpeg")
        ok = stbi_write_jpg_to_func(AppendBytes, &bytes, width, height, 4, rgba, 95);
    else if (ext == ".bmp" || ext == ".dib")
        ok = stbi_write_bmp_to_func(AppendBytes, &bytes, width, height, 4, rgba);
    else if (ext == ".tga")
        ok = stbi_write_tga_to_func(AppendBytes, &bytes, width, height, 4, rgba);
    else if (ext == ".dds") {
        EncodeDds(bytes, rgba, width, height);
        ok = 1;
    } else
        return Fail(error, "unsupported picture format " + ext);
    // The stb writers return 0 on failure, so nothing reaches the disk in that case.
    if (!ok || bytes.empty())
        return Fail(error, "cannot encode " + path.string());
    return WriteAtomically(path, bytes, error);
}

int GetWicContainerFormat(const std::filesystem::path& path)
{
    const std::string ext = Lower(path.extension().string());
    if (ext == ".bmp" || ext == ".dib")
        return kBmp;
    if (ext == ".png")
        return kPng;
    if (ext == ".jpg" || ext == ".jpeg")
        return kJpeg;
    if (ext == ".tif" || ext == ".tiff")
        return kTiff;
    // Also the answer for .tga and .dds, which SaveImageFile can write, while .tif has a constant
    // here but is refused there.
    return kNoContainer;
}

} // namespace image
