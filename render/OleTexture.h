#pragma once

// An embedded object placed on the plan. No program here can show such an object: the object
// keeps its stored data unchanged and its underlay shows a placeholder in its place.
#include "render/EmbeddedTexture.h"

class OleTexture final : public EmbeddedTexture
{
public:
    using EmbeddedTexture::EmbeddedTexture;

    // Embedded objects have no document file and store none after a texture file's trailer.
    bool OpenDocument(const std::wstring&) override { return false; }
    bool ReadDocument(DataStream&) override { return false; }
    int GetKind() const override { return 3; }
    void DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]);
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2]) override
    {
        DrawToDC(dc, rect, size, pixels);
    }

    // The pixels an object of width x height world units takes at unitsPerPixel: always whole,
    // rounded half away from zero, at least 1 a side.
    static void ItemPixels(float width, float height, float unitsPerPixel, int32_t& w, int32_t& h);
};
