/*
 * Renders a square thumbnail as large as the longer side and resizes it to the asked shape,
 * refusing sides outside 1 to 8192.
 */
#include "plan/objects/RenderModelPreviewImage.h"

#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "platform/texkit/TexOps.h"

#include <algorithm>

std::unique_ptr<texkit::ScratchImage> RenderModelPreviewImage(const std::wstring& path, Model* model, float factor,
                                                              int width, int height, int flags, uint32_t purpose)
{
    (void)flags;
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return nullptr;
    // The thumbnail renderer makes squares; a picture of another shape is the square resized.
    const int side = std::max(width, height);
    std::unique_ptr<texkit::ScratchImage> square = RenderModelThumbnail(path, model, factor, side, side, 0, purpose);
    // A failed render is passed on as it came, and a square request needs no resize. For 300 x 200
    // the render is 300 x 300 and is then squeezed to 200 high.
    if (!square || !square->GetImages() || (width == side && height == side))
        return square;
    auto picture = std::make_unique<texkit::ScratchImage>();
    if (!texkit::Resize(square->GetImages()[0], uint32_t(width), uint32_t(height), texkit::kFilterTriangle, *picture))
        return nullptr;
    return picture;
}
