// Pictures reach the texture class from designs, catalogs and downloads: PNG, JPEG, BMP and GIF
// must decode, pad and prepare for the GPU without reading outside their bytes, allocating for
// sizes their bytes cannot hold, or ending the program.
#include "core/Log.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    // Padding, resizing and compressing a picture of millions of pixels costs time, not
    // coverage: those are only decoded.
    texkit::Metadata meta;
    if ((texkit::GetMetadataFromDDSMemory(data, size, 0, meta) || texkit::GetMetadataFromTGAMemory(data, size, meta) ||
         texkit::GetMetadataFromWICMemory(data, size, meta)) &&
        uint64_t(meta.width) * meta.height > (1u << 20)) {
        texkit::ScratchImage image;
        (void)texkit::LoadFromWICMemory(data, size, image);
        return 0;
    }
    // Odd sizes take the padded road, even ones the stretched one.
    Texture texture(L"fuzz.png", (size & 1) ? kTexPadToPow2 : 0);
    if (!texture.LoadFromMemory(data, size))
        return 0;
    if (uint64_t(texture.width) * texture.height <= (1u << 18))
        texture.CreateGpuTexture(); // without a device: the preparation alone
    return 0;
}
