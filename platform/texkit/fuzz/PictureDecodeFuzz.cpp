// The kit's PNG, JPEG, BMP, GIF and TGA decoding alone, as every picture of the program goes
// through it: any bytes must be decoded or refused without reading outside them or allocating
// for sizes they cannot hold, and a refusal must say why.
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The stated size is read from the headers alone, whatever they hold.
    uint32_t statedWidth = 0, statedHeight = 0;
    if (texkit::GetStatedSizeFromWICMemory(data, size, statedWidth, statedHeight) &&
        (statedWidth == 0 || statedHeight == 0))
        __builtin_trap();
    texkit::Metadata meta;
    const bool known = texkit::GetMetadataFromTGAMemory(data, size, meta) ||
                       texkit::GetMetadataFromWICMemory(data, size, meta);
    texkit::ScratchImage image;
    const bool decoded = texkit::LoadFromTGAMemory(data, size, image) || texkit::LoadFromWICMemory(data, size, image);
    if (decoded) {
        // What decodes had a size the header stated and the kit accepted.
        const texkit::Metadata& got = image.GetMetadata();
        if (!known || got.width != meta.width || got.height != meta.height || got.format != texkit::kR8G8B8A8 ||
            image.GetPixelsSize() != size_t(got.width) * got.height * 4)
            __builtin_trap();
    }
    return 0;
}
