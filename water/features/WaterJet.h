#pragma once

// The arcing streams of a jumping jet: the owner animates the vertices, which go up into two
// alternating buffers so that the one the GPU may still read is never written.
#include "water/features/Water.h"

#include <memory>

class RenderGeom;

class WaterJet final : public Water
{
public:
    WaterJet(const WaterVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
             const Box3& bounds);
    ~WaterJet() override;

    void UploadVertices() override;
    void Draw() override;
    int SurfaceType() const override { return 3; }
    void RayTest(PickQuery& query, Object* owner) override;
    void SetLights(const float value[3]) override;

    std::unique_ptr<RenderGeom> geometryA, geometryB;
    // -1 none yet, 0 A, 1 B: the geometry uploaded last.
    int current = -1;
    float flowPair[2] = {1.5f, 4.0f};
    float colour[4] = {1, 1, 1, 1};
    const WaterVertex* vertices;
    int vertexCount;
    float light[3] = {0, 0, 0};
};
