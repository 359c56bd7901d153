#pragma once

// A page of a PDF document as a plan underlay.
#include "platform/pdf/PdfDocument.h"
#include "render/EmbeddedTexture.h"

class PdfTexture final : public EmbeddedTexture
{
public:
    explicit PdfTexture(std::wstring name, int page = 0);

    bool OpenDocument(const std::wstring& path) override;
    // The rest of the stream is the document.
    bool ReadDocument(DataStream& stream) override;
    int GetKind() const override { return 1; }
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2],
                      const int32_t pixels[2]) override;

    int page = 0;
    PdfDocument document;
};
