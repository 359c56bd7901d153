#pragma once

#include "core/ResourceRef.h"
#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

#include <cstdint>
#include <vector>

class HeightPainter;
class PainterBrush;
class Texture;

// The painting tool's overlay on the ground: one pixel per painter sample, drawn like a region's
// material over the painter's rectangle. Its alpha is at the same time the stroke's coverage;
// in the erase view it starts as the painter's weights and the brush wipes them away. Never
// saved, never shapes the terrain.
class HeightPainterRegion : public Region
{
    SODWICK_CONTROL_CLASS(HeightPainterRegion, Region)
public:
    static constexpr uint32_t kColour = 0x00FFA040;
    static constexpr uint32_t kState = 0x10000;
    static constexpr uint32_t kOverlayRenderPriority = 0x0E000000;
    static constexpr uint32_t kOverlayUpdatePriority = 0x16000000;

    explicit HeightPainterRegion(const ObjectHandle& handle);
    HeightPainterRegion() : HeightPainterRegion(kNoHandle) {}
    ~HeightPainterRegion() override;

    void DrawTextured() override;
    void DrawFlat() override;
    bool IsSurfaceTranslucent() const override { return true; }

    void InitFromPainter(const HeightPainter& painter);
    // Clears the pixels for a new stroke (the painter's weights in the erase mode) and uploads.
    void ResetOverlay(const HeightPainter* painter);
    // Adds one brush stamp centred on the world point, widens the stroke rectangle (left, top,
    // right, bottom; empty when right <= left) and uploads the rows it touched.
    void Stamp(const PainterBrush& brush, const Vec3& point, int strokeRect[4]);
    // Copies pixel rows first .. last - 1 into the overlay texture.
    void UploadOverlay(int firstRow = 0, int lastRow = -1);

    ResourceRef overlayTexture;
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    uint32_t pixelCount = 0;
    bool eraseView = false;
};
