/*
 * Declares a water surface that owns its render geometry, its ripple simulation and a plain copy
 * of its triangles, the copy letting rays be tested without the render geometry.
 */
#pragma once

// The flowing surface of a stream.
#include "water/features/Water.h"

#include <memory>
#include <vector>

class RenderGeom;
class WaterSim;

class WaterStream final : public Water
{
public:
    // Position and texture coordinates of a vertex, kept for picking.
    struct PickVertex
    {
        // RayTest reads these as WaterPickPoint, so the order and type of the fields must match
        // that struct.
        float x, y, z, u, v;
    };

    WaterStream(const WaterVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                const Box3& bounds, int flowLevel, uint32_t colour);
    ~WaterStream() override;

    void Draw() override;
    void DrawSnowDepth() override;
    int SurfaceType() const override { return 0; }
    unsigned AddDisturbance(Object* owner, const Vec3& point, int mode, float start, float onTime, float offTime,
                            bool repeat) override;
    void RemoveDisturbance(unsigned id) override;
    void RayTest(PickQuery& query, Object* owner) override;

    std::unique_ptr<RenderGeom> geometry;
    std::vector<PickVertex> positions;
    std::vector<uint32_t> indices;
    // Second flow value first: Draw passes element 1 before element 0.
    float flowPair[2];
    float colour[4];
    std::unique_ptr<WaterSim> simulation;
};
