#include "import/DwgTexture.h"

#include "import/DwgDrawing.h"

#include <algorithm>
#include <utility>

DwgTexture::DwgTexture(std::wstring name) : EmbeddedTexture(std::move(name)) {}

DwgTexture::~DwgTexture() = default;

bool DwgTexture::OpenDocument(const std::wstring& path)
{
    std::wstring native = path;
    std::replace(native.begin(), native.end(), L'\\', L'/');
    drawing.reset();
    drawing = std::make_unique<DwgDrawing>(native);
    dirty = 1;
    return drawing->IsLoaded();
}

bool DwgTexture::ReadDocument(DataStream&)
{
    dirty = 1;
    return false;
}

void DwgTexture::DrawDocument(DrawContext& dc, const float rect[4], const float size[2],
                              const int32_t pixels[2])
{
    if (drawing)
        drawing->Draw(dc, rect, size, pixels);
}
