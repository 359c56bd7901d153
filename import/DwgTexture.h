#pragma once

// A CAD drawing as a plan underlay: the lines of its switched-on layers are drawn anew for the
// part the plan shows, so that zooming in stays sharp. The document is the drawing's padded
// extents, widthInches x heightInches of its drawing.
#include "render/EmbeddedTexture.h"

#include <memory>

class DwgDrawing;

class DwgTexture final : public EmbeddedTexture
{
public:
    explicit DwgTexture(std::wstring name);
    ~DwgTexture() override;

    // Replaces the drawing by the one of the path; the drawing is kept even when it did not load.
    bool Open(const std::wstring& path);
    // The whole texture file: its drawing, with the units, source and layers stored beside it.
    // Files without a drawing record after their picture are refused.
    bool ReadEmbedded(DataStream& stream);
    int Kind() const { return 2; }
    void DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]);

    // The base's virtual operations, carried out by the drawing's own ones above.
    bool OpenDocument(const std::wstring& path) override { return Open(path); }
    bool ReadDocument(DataStream& stream) override { return ReadEmbedded(stream); }
    int GetKind() const override { return Kind(); }
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]) override
    {
        DrawToDC(dc, rect, size, pixels);
    }

    // Null until a document was opened.
    std::unique_ptr<DwgDrawing> drawing;
};
