/*
 * Reads a plain RGBA DDS file into memory by checking fixed header offsets, and makes a texture
 * view from the result. ReadDdsPicture fills its output after the last check has passed, so a
 * failed read leaves the caller's picture as it was.
 */
#include "render/DdsPicture.h"

#include "core/CheckDx.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
constexpr uint32_t kDdsMaxEdge = 4096;
constexpr size_t kDdsHeaderBytes = 128;
constexpr uint32_t kDdsRgbFlag = 0x40, kDdsCubeFlag = 0x200;

// The caller makes sure that offset + 4 lies within bytes. The copy avoids an unaligned read and
// takes the host's byte order, which matches DDS on little-endian machines.
uint32_t DdsWord(const std::string& bytes, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}
} // namespace

bool ReadDdsPicture(const std::wstring& dataPath, DdsPicture& out)
{
    std::string path = WideToUtf8(dataPath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The size test must stand first: it covers the header reads below, the furthest of which ends
    // at byte 116 of 128.
    if (bytes.size() < kDdsHeaderBytes || bytes.compare(0, 4, "DDS ") != 0 || DdsWord(bytes, 4) != 124)
        return false;
    const uint32_t height = DdsWord(bytes, 12), width = DdsWord(bytes, 16);
    const uint32_t formatFlags = DdsWord(bytes, 80), bits = DdsWord(bytes, 88);
    const bool rgba = (formatFlags & kDdsRgbFlag) && bits == 32 && DdsWord(bytes, 92) == 0xFFu &&
                      DdsWord(bytes, 96) == 0xFF00u && DdsWord(bytes, 100) == 0xFF0000u;
    if (!rgba || width == 0 || height == 0 || width > kDdsMaxEdge || height > kDdsMaxEdge)
        return false;
    const uint32_t faces = (DdsWord(bytes, 112) & kDdsCubeFlag) ? 6 : 1;
    const size_t count = size_t(width) * height * faces;
    // A 256 x 256 single face has 65536 texels and needs 128 + 262144 = 262272 bytes. Longer files
    // pass and the rest is ignored.
    if (bytes.size() < kDdsHeaderBytes + count * 4)
        return false;
    out.width = width;
    out.height = height;
    out.faces = faces;
    out.pixels.resize(count);
    std::memcpy(out.pixels.data(), bytes.data() + kDdsHeaderBytes, count * 4);
    return true;
}

gpu::TextureView* CreatePictureView(const DdsPicture& picture, bool srgb)
{
    if (!g_D3DDevice || picture.pixels.empty())
        return nullptr;
    gpu::TextureDesc desc;
    desc.width = picture.width;
    desc.height = picture.height;
    desc.format = srgb ? gpu::Format::R8G8B8A8_Unorm_Srgb : gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* texture = nullptr;
    // The row pitch is width * 4 bytes, as the rows are packed without padding.
    const gpu::Result made = g_D3DDevice->CreateTexture2D(desc, picture.pixels.data(), picture.width * 4, &texture);
    CheckDx(made, __FILE__, __LINE__);
    if (gpu::Failed(made))
        return nullptr;
    gpu::TextureView* view = nullptr;
    CheckDx(g_D3DDevice->CreateShaderResourceView(texture, desc.format, &view), __FILE__, __LINE__);
    gpu::SafeRelease(texture); // the view keeps its texture
    return view;
}
