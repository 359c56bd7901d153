#pragma once

// Texture files made from a PDF page or a drawing carry the document after their last chunk,
// behind a 552-byte trailer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class MemStream;

struct EmbeddedDocumentTrailer
{
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t kind = 0; // 1 PDF page, 2 drawing
    uint32_t dataSize = 0;
    int32_t drawingSetting = -1;
    double drawingScale = 1.0;
    std::wstring sourcePath; // absolute, as written
    bool present = false;
};

// The trailer behind the last chunk of a texture file's bytes, read into the record; the offset of
// the document's first byte, or 0 when the file is not sound or has no trailer before its end.
size_t ReadEmbeddedDocumentTrailer(const uint8_t* bytes, size_t size, EmbeddedDocumentTrailer& trailer);

// The texture file of the path (".bft", options cut off) when it is one; with a trailer record
// asked for, the record is read and the stream left at the document's first byte. Null for
// anything else.
std::unique_ptr<MemStream> OpenEmbeddedDocumentFile(const std::wstring& path, EmbeddedDocumentTrailer* trailer);
