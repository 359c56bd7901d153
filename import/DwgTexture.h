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
    bool OpenDocument(const std::wstring& path) override;
    // The whole texture file: its drawing, with the units, source and layers stored beside it.
    // Files without a drawing record after their picture are refused.
    bool ReadDocument(DataStream& stream) override;
    int GetKind() const override { return 2; }
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2],
                      const int32_t pixels[2]) override;

    // Null until a document was opened.
    std::unique_ptr<DwgDrawing> drawing;
};
