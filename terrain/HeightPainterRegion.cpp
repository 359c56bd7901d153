/*
 * Holds the stroke in progress as a pixel grid in memory and mirrors it to a texture that is drawn
 * over the ground. InitFromPainter sizes the grid and sets the world-to-grid matrix, ResetOverlay
 * gives the starting coverage, and Stamp then adds or removes brush coverage and uploads the
 * changed rows. The pixels in memory are the master copy, and the texture is written from them.
 * DrawTextured and DrawFlat draw nothing without that texture. InitFromPainter has to run again
 * when the painter's grid or placement changes, because size and matrix are copied.
 */
#include "terrain/HeightPainterRegion.h"

#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/TileRegionShader.h"
#include "terrain/HeightPainter.h"
#include "terrain/PainterBrush.h"
#include "terrain/Terrain.h"
#include "terrain/TerrainTile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOverlayTileRegionSlot = 108;
constexpr int kOverlayPlanShapeSlot = 83;
constexpr int kTileNotDrawn = 5;

gpu::TextureView* OverlayView(const ResourceRef& texture)
{
    const auto* t = static_cast<const Texture*>(texture.Get());
    return t ? t->view : nullptr;
}

gpu::TextureView* SharedView(const wchar_t* path)
{
    // Loaded once and kept for the run.
    const Texture* t = TheDesignHost().LoadTexture(path, 0);
    return t ? t->view : nullptr;
}

} // namespace

HeightPainterRegion::HeightPainterRegion(const ObjectHandle& handle) : Region(handle)
{
    // All state bits are cleared first, so that the region carries kState and nothing it got from
    // the base constructor.
    SetStateBits(~0u, false);
    SetStateBits(kState, true);
    AddBorder = false;
}

HeightPainterRegion::~HeightPainterRegion() = default;

void HeightPainterRegion::InitFromPainter(const HeightPainter& painter)
{
    planTextureMatrix = painter.worldToGrid;
    width = std::max(painter.nx, 0);
    height = std::max(painter.nz, 0);
    // A painter without a grid gives zero pixels, and then no texture is created.
    pixelCount = uint32_t(width) * uint32_t(height);
    pixels.assign(pixelCount, 0);
    // Without a texture the overlay only keeps its pixels.
    overlayTexture.Reset(pixelCount ? TheDesignHost().CreatePixelTexture(pixels.data(), uint32_t(width),
                                                                         uint32_t(height))
                                    : nullptr);
    RenderPriority = kOverlayRenderPriority;
    UpdatePriority = kOverlayUpdatePriority;
    const std::vector<Vec3> corners(std::begin(painter.corners), std::end(painter.corners));
    m_shape.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(4, 0), true);
    m_shape.Rebuild(0, 0.0f);
    bounds = kEmptyBox3;
    for (const Vec3& c : corners) {
        bounds.minX = std::min(bounds.minX, c.x), bounds.maxX = std::max(bounds.maxX, c.x);
        bounds.minY = std::min(bounds.minY, c.y), bounds.maxY = std::max(bounds.maxY, c.y);
        bounds.minZ = std::min(bounds.minZ, c.z), bounds.maxZ = std::max(bounds.maxZ, c.z);
    }
    RebuildPlanFill();
    FreeBorderMeshes();
    MarkChanged(1);
}

// Erase mode starts from what is painted, so the overlay shows what is left; other modes start at
// zero coverage. A null painter clears the pixels but leaves eraseView as it was.
void HeightPainterRegion::ResetOverlay(const HeightPainter* painter)
{
    if (painter && painter->paintMode == HeightPainter::kEraseMode) {
        eraseView = true;
        // Weights go into the top byte above the colour, so a weight of 128 gives 0x80FFA040. A
        // mask of another size can't be matched to the pixels and gives zero coverage.
        if (painter->mask.size() == pixels.size()) {
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint32_t(painter->mask[i]) << 24 | kColour;
        } else {
            std::fill(pixels.begin(), pixels.end(), kColour);
        }
    } else {
        if (painter)
            eraseView = false;
        std::fill(pixels.begin(), pixels.end(), kColour);
    }
    UploadOverlay();
}

void HeightPainterRegion::Stamp(const PainterBrush& brush, const Vec3& point, int rect[4])
{
    const int bw = brush.width, bh = brush.height;
    // The raster must hold exactly bw x bh bytes, since the copy loop below indexes it without
    // further checks. On an early return the stroke rectangle stays as it was.
    if (bw <= 0 || bh <= 0 || brush.raster.size() != size_t(bw) * size_t(bh) || width <= 0 || height <= 0)
        return;
    Vec3 uv = point;
    Mat4TransformPoints(planTextureMatrix, &uv, 1);
    // The matrix yields fractions of the grid, which are scaled to samples here; the negated
    // comparisons that follow also turn NaN away.
    const double fx = double(uv.x) * width, fy = double(uv.y) * height;
    // Far off the painter: nothing to stamp (and nothing to overflow).
    if (!(std::fabs(fx) < 1e8) || !(std::fabs(fy) < 1e8))
        return;
    // Rounds to the nearest sample, halves away from zero: 10.5 gives 11 and -2.5 gives -3. With a
    // brush 9 wide centred on column 11, left is 7.
    const int cx = int(fx < 0 ? fx - 0.5 : fx + 0.5), cy = int(fy < 0 ? fy - 0.5 : fy + 0.5);
    const int left = cx - bw / 2, top = cy - bh / 2;
    // The part of the brush hanging off the left or top edge is skipped in the raster: a left of
    // -3 starts at raster column 3 and pixel column 0.
    const int enterX = left < 0 ? -left : 0, enterY = top < 0 ? -top : 0;
    const int startX = std::max(left, 0), startY = std::max(top, 0);
    if (startX >= width || startY >= height || enterX >= bw || enterY >= bh)
        return;
    // An empty rectangle marks the first stamp of a stroke and is replaced, since a union with it
    // would drag in its meaningless corner.
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) {
        rect[0] = startX, rect[1] = startY, rect[2] = startX + bw, rect[3] = startY + bh;
    } else {
        rect[0] = std::min(rect[0], startX), rect[1] = std::min(rect[1], startY);
        rect[2] = std::max(rect[2], startX + bw), rect[3] = std::max(rect[3], startY + bh);
    }
    rect[0] = std::clamp(rect[0], 0, width), rect[2] = std::clamp(rect[2], 0, width);
    rect[1] = std::clamp(rect[1], 0, height), rect[3] = std::clamp(rect[3], 0, height);

    const int columns = std::min(bw - enterX, width - startX), rows = std::min(bh - enterY, height - startY);
    for (int j = 0; j < rows; ++j) {
        const uint8_t* in = &brush.raster[size_t(enterY + j) * bw + enterX];
        uint32_t* out = &pixels[size_t(startY + j) * width + startX];
        for (int i = 0; i < columns; ++i) {
            const int a = int(out[i] >> 24), b = in[i];
            // Coverage builds up over repeated stamps and stops at the ends of the byte: 200 plus
            // 100 gives 255, and in the erase view 30 minus 50 gives 0.
            const int next = eraseView ? std::max(a - b, 0) : std::min(a + b, 255);
            out[i] = uint32_t(next) << 24 | (out[i] & 0x00FFFFFF);
        }
    }
    if (!eraseView) {
        // The painter's border samples never take coverage: the ground there stays joined.
        std::fill(pixels.begin(), pixels.begin() + width, 0u);
        std::fill(pixels.end() - width, pixels.end(), 0u);
        for (int y = 0; y < height; ++y)
            pixels[size_t(y) * width] = pixels[size_t(y) * width + width - 1] = 0;
        // Ring pixels elsewhere were transparent before and stay so: only the first and last
        // rows join the stamp's own rows in the upload.
        if (startY > 0)
            UploadOverlay(0, 1);
        if (startY + rows < height)
            UploadOverlay(height - 1, height);
    }
    UploadOverlay(startY, startY + rows);
}

// lastRow is exclusive, and a negative or too large value means up to the last row, so the
// defaults send the whole picture. Without a texture or a context nothing is sent and the pixels
// keep their content.
void HeightPainterRegion::UploadOverlay(int firstRow, int lastRow)
{
    if (lastRow < 0 || lastRow > height)
        lastRow = height;
    firstRow = std::max(firstRow, 0);
    const auto* texture = static_cast<const Texture*>(overlayTexture.Get());
    if (!texture || !texture->view || !g_D3DContext || lastRow <= firstRow)
        return;
    g_D3DContext->UpdateTextureRows(texture->view->GetTexture(), uint32_t(firstRow), uint32_t(lastRow - firstRow),
                                    pixels.data() + size_t(firstRow) * size_t(width), uint32_t(width) * 4);
}

void HeightPainterRegion::DrawTextured()
{
    const RenderContext* context = RenderContext::Current();
    Terrain* terrain = Terrain::Current;
    if (groundTiles.empty() || !context || context->viewKind == 0 || context->viewKind == -1 || !terrain ||
        !g_Device)
        return;
    auto* shader = dynamic_cast<TileRegionShader*>(g_Device->GetShader(kOverlayTileRegionSlot));
    gpu::TextureView* overlay = OverlayView(overlayTexture);
    if (!shader || !overlay)
        return;
    gpu::TextureView* white = SharedView(kWhiteTexture);
    gpu::TextureView* bump = SharedView(L"data\\default\\default_bump.dds");
    const float tint[3] = {1, 1, 1}, none[3] = {0, 0, 0};
    // k walks groundTiles row by row together with the tile loops. It advances in the loop header,
    // so a tile skipped with continue still uses up its entry and later tiles keep their own.
    size_t k = 0;
    for (int row = tileRect[1]; row < tileRect[3]; ++row)
        for (int column = tileRect[0]; column < tileRect[2]; ++column, ++k) {
            if (k >= groundTiles.size())
                return;
            const GroundTile& record = *groundTiles[k];
            if (!record.covered || column < 0 || row < 0 || column >= terrain->TileCountX() ||
                row >= terrain->TileCountZ())
                continue;
            const TerrainTile* tile = terrain->GetTile(column, row);
            if (!tile || tile->drawLevel == kTileNotDrawn)
                continue;
            const int index = row * terrain->TileCountX() + column;
            gpu::Buffer *positions, *streams, *indices;
            uint32_t count = 0;
            if (!terrain->GetTileBuffers(index, positions, streams, indices, count))
                continue;
            const float origin[3] = {tile->origin.x, tile->origin.z, tile->origin.y};
            const auto* mask = static_cast<const Texture*>(record.mask.Get());
            // A tile without a mask of its own gets the white picture in its place.
            gpu::TextureView* const textures[4] = {overlay, mask && mask->view ? mask->view : white, white, bump};
            shader->AddRegion(index, positions, streams, indices, count, origin, none, 0.5f, tint, planTextureMatrix,
                              record.textureMatrix, textures, false);
        }
}

void HeightPainterRegion::DrawFlat()
{
    if (!m_planGeometry || !g_Device)
        return;
    auto* shapes = dynamic_cast<PlanShapeShader*>(g_Device->GetShader(kOverlayPlanShapeSlot));
    gpu::TextureView* overlay = OverlayView(overlayTexture);
    if (!shapes || !overlay)
        return;
    // White at half strength: the overlay's own colour and alpha show through.
    shapes->AddShape(*m_planGeometry, overlay, 0x80FFFFFF, kIdentityMatrix, 9999999.0f);
}
