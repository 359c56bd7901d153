#pragma once

// A plan underlay made from a document (a PDF page, a drawing, an embedded object) that is
// turned into a texture on demand: for every draw the part of the document the plan view shows
// is drawn at the view's own pixel density (at most 2048 pixels on the longer side) and placed
// on the object's rectangle. The document kinds supply the drawing.
#include "core/Box3.h"

#include <cstdint>
#include <string>

class DataStream;
class DrawContext;
class EmbedItem;
class Texture;

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

class EmbeddedTexture
{
public:
    explicit EmbeddedTexture(std::wstring name);
    virtual ~EmbeddedTexture();
    EmbeddedTexture(const EmbeddedTexture&) = delete;
    EmbeddedTexture& operator=(const EmbeddedTexture&) = delete;

    // The source document from its file; false for kinds that have none.
    virtual bool OpenDocument(const std::wstring& path) = 0;
    // The document stored after the trailer of a texture file.
    virtual bool ReadDocument(DataStream& stream) = 0;
    // 1 PDF page, 2 drawing, 3 embedded object.
    virtual int GetKind() const = 0;
    // Draws the part of the document (left, top, right, bottom in document units from its
    // top-left corner; the document is size[0] x size[1] of them) over the whole picture of
    // pixels[0] x pixels[1], which starts white.
    virtual void DrawDocument(DrawContext& dc, const float rect[4], const float size[2],
                              const int32_t pixels[2]) = 0;

    // Matches the texture to the current view and fills the item; false when nothing of the
    // document is visible (the item then has no picture).
    bool UpdateItem(EmbedItem& item);
    // Draws the visible part anew when the part, the rectangle, the density or dirty changed.
    void Rasterize(const Box3& visible, const Box3& extent);
    // The whole document drawn into a new CPU-only picture of at most 2048 pixels on its longer
    // side, aspect being width / height; the caller owns it. Null without a GPU device.
    Texture* RenderToTexture(float aspect);

    // The picture size for a document part of width x height units at units per pixel.
    static void PixelSize(float width, float height, float unitsPerPixel, int32_t& w, int32_t& h);

    int32_t pixelWidth = 0, pixelHeight = 0;
    Box3 visibleBox = kEmptyBox3;
    Box3 extentBox = kEmptyBox3;
    gpu::TextureView* renderTargetView = nullptr;
    gpu::TextureView* shaderResourceView = nullptr;
    // The texture the document is drawn into.
    gpu::Texture2D* surface = nullptr;
    int dirty = 1;
    std::wstring name;

private:
    void ReleaseViews();
};
