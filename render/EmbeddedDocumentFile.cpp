/*
 * Finds a document stored behind the chunks of a texture file and decodes the trailer in front of
 * it. Opening checks the extension and the texture header first, then lets the trailer reader tell
 * where the document starts.
 */
#include "render/EmbeddedDocumentFile.h"

#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/TextureFile.h"

#include <cstring>

size_t ReadEmbeddedDocumentTrailer(const uint8_t* bytes, size_t size, EmbeddedDocumentTrailer& trailer)
{
    trailer = EmbeddedDocumentTrailer();
    const size_t end = TextureFileEnd(bytes, size);
    // The end is compared with the size before the subtraction, which would wrap around otherwise.
    // At least one document byte must follow: chunks ending at 1000 need a file of 1553 bytes or
    // more.
    if (!end || end > size || size - end <= kEmbeddedDocumentTrailerSize)
        return 0;
    const uint8_t* t = bytes + end;
    auto u32 = [t](size_t at) {
        return uint32_t(t[at]) | uint32_t(t[at + 1]) << 8 | uint32_t(t[at + 2]) << 16 | uint32_t(t[at + 3]) << 24;
    };
    trailer.magic = u32(0);
    trailer.version = u32(4);
    trailer.kind = u32(8);
    trailer.dataSize = u32(12);
    trailer.drawingSetting = int32_t(u32(20));
    std::memcpy(&trailer.drawingScale, t + 24, 8);
    std::u16string units;
    // The path field holds 260 two-byte units from offset 32 to the trailer's end at 552; a path
    // that fills it needs no closing zero.
    for (size_t i = 0; i < 260; ++i) {
        const char16_t u = char16_t(t[32 + i * 2] | t[33 + i * 2] << 8);
        if (!u)
            break;
        units += u;
    }
    trailer.sourcePath = Utf16ToWide(units);
    trailer.present = true;
    return end + kEmbeddedDocumentTrailerSize;
}

std::unique_ptr<MemStream> OpenEmbeddedDocumentFile(const std::wstring& path, EmbeddedDocumentTrailer* trailer)
{
    const std::wstring file = StripPathOptions(path);
    if (CompareNoCase(GetExtOfStrippedPath(file), L".bft") != 0)
        return nullptr;
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(file, TextEncoding::Raw);
    if (!stream || stream->GetSize() < kTextureFileHeaderSize + 1 || !IsTextureFile(stream->Data(), size_t(stream->GetSize())))
        return nullptr;
    if (trailer) {
        const size_t at = ReadEmbeddedDocumentTrailer(stream->Data(), size_t(stream->GetSize()), *trailer);
        // A texture file without a trailer is still returned, with no seek done and present left
        // false.
        if (at)
            stream->Seek(at);
    }
    return stream;
}
