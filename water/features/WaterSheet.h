/*
 * Declares a water sheet whose geometry and flow values are fixed at construction, leaving only
 * its lights to be set later.
 */
#pragma once

// A falling sheet of water under a waterfall, fountain or water curtain.
#include "water/features/Water.h"

#include <memory>

class RenderGeom;

class WaterSheet final : public Water
{
public:
    WaterSheet(const WaterVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
               const Box3& bounds, int flowLevel, uint32_t colour);
    ~WaterSheet() override;

    void Draw() override;
    void DrawSnowDepth() override;
    int SurfaceType() const override { return 2; }
    void RayTest(PickQuery& query, Object* owner) override;
    void SetLights(const float value[3]) override;

    std::unique_ptr<RenderGeom> geometry;
    // Index 0 holds the second flow value and index 1 the first, the reverse of the order Draw
    // submits.
    float flowPair[2];
    float colour[4];
    float light[3] = {0, 0, 0};
};
