#pragma once

// A page of a PDF document as a plan underlay.
#include "platform/pdf/PdfDocument.h"
#include "render/EmbeddedTexture.h"

class PdfTexture final : public EmbeddedTexture
{
public:
    explicit PdfTexture(std::wstring name, int page = 0);

    bool Open(const std::wstring& path);
    // The rest of the stream is the document.
    bool ReadEmbedded(DataStream& stream);
    int Kind() const { return 1; }
    void DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]);

    // The base's virtual operations, carried out by the page's own ones above.
    bool OpenDocument(const std::wstring& path) override { return Open(path); }
    bool ReadDocument(DataStream& stream) override { return ReadEmbedded(stream); }
    int GetKind() const override { return Kind(); }
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]) override
    {
        DrawToDC(dc, rect, size, pixels);
    }

    int page = 0;
    PdfDocument document;
};
