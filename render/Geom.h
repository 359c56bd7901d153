#pragma once

// GPU geometry: small objects owning the vertex and index buffers of one piece of drawable
// geometry, created once from complete CPU data (or, for the dynamic members, rewritten by their
// owner every frame). Index buffers hold 32-bit indices, three per triangle.
#include <cstdint>

namespace gpu {
class Buffer;
}

class RenderGeom
{
public:
    RenderGeom() = default;
    virtual ~RenderGeom();
    RenderGeom(const RenderGeom&) = delete;
    RenderGeom& operator=(const RenderGeom&) = delete;

    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};

// 36-byte vertices: "POSITIONU" (x, y, z, u), "NORMALV" (nx, ny, nz, v), "TANGENT" u8x4n;
// optional skin (16 bytes: "WEIGHTS", "BONEINDICES") and wind (16 bytes: "WIND") streams.
class MeshRenderGeom : public RenderGeom
{
public:
    MeshRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount,
                   const void* skin, const void* wind, bool noGpuBuffers);
    ~MeshRenderGeom() override;
    // Morph target k's per-vertex offsets (12 bytes each, vertexCount of them); a stream that
    // was set before is replaced.
    void SetMorphStream(int k, const void* deltas);

    static constexpr int kMorphStreams = 4;
    gpu::Buffer* skinBuffer = nullptr;
    gpu::Buffer* windBuffer = nullptr;
    gpu::Buffer* morphBuffers[kMorphStreams] = {};
};

// 20-byte vertices: "POSITION" f3, "UV" f2.
class PlanShapeRenderGeom : public RenderGeom
{
public:
    PlanShapeRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount);
};

// 20-byte vertices, no indices.
class WideLineRenderGeom : public RenderGeom
{
public:
    WideLineRenderGeom(const void* vertices, int32_t vertexCount);
};

// Terrain tiles: stream 0 "POSITION" f2, stream 1 "HEIGHT" f1 and "TNORMAL" u8x4, 8 bytes each.
class TileRenderGeom : public RenderGeom
{
public:
    TileRenderGeom(const void* stream0, const void* stream1, int32_t vertexCount, const uint32_t* indices,
                   int32_t indexCount);
    ~TileRenderGeom() override;
    gpu::Buffer* heightBuffer = nullptr; // stream 1
};

// 12-byte positions drawn as a triangle strip, two per point of a boundary line.
class SkirtRenderGeom : public RenderGeom
{
public:
    SkirtRenderGeom(const void* positions, int32_t vertexCount);
};

// 12-byte positions drawn as one line strip.
class LineStripRenderGeom : public RenderGeom
{
public:
    LineStripRenderGeom(const void* positions, int32_t vertexCount);
};

// 36-byte vertices: "POSITION" f3, "INFO" u8x4n, "NORMAL" f3, "UV" f2.
class WaterSheetRenderGeom : public RenderGeom
{
public:
    WaterSheetRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount,
                         bool dynamic);
};

// A pool's water surface: the plan shapes' 20-byte vertices, built once.
class WaterPoolRenderGeom : public PlanShapeRenderGeom
{
public:
    using PlanShapeRenderGeom::PlanShapeRenderGeom;
};

// A stream's water: the sheets' 36-byte vertices, built once.
class WaterStreamRenderGeom : public WaterSheetRenderGeom
{
public:
    WaterStreamRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount)
        : WaterSheetRenderGeom(vertices, vertexCount, indices, indexCount, false)
    {
    }
};

// 48-byte rain-stream vertices ("POSA" f4, "VELD" f4, "UVXY" f4) drawn as one strip, no indices.
class WaterCurtainRenderGeom : public RenderGeom
{
public:
    WaterCurtainRenderGeom(const void* vertices, int32_t vertexCount);
};

// Four 24-byte vertices per particle ("POSITION" f3, "COLOR" u8x4n, "UV" f2), quad indices.
class ParticleGeom : public RenderGeom
{
public:
    ParticleGeom(int32_t particles, bool indexBufferOnly);
    int32_t particleCount;
};

// Four 24-byte vertices per flake ("POSA" f4, "UV" f2).
class SnowflakeGeom : public RenderGeom
{
public:
    SnowflakeGeom(int32_t flakes, bool withIndexBuffer);
    int32_t flakeCount;
};

// Four 40-byte vertices per bulb ("POSX" f4, "UPY" f4, "EFFECT" f2).
class StringLightGeom : public RenderGeom
{
public:
    explicit StringLightGeom(int32_t bulbs);
};

// 24-byte vertices: "POSITION" f3, "COLOR" u8x4n, "UV" f2; immutable.
class SkylineRenderGeom : public RenderGeom
{
public:
    SkylineRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount);
};

// 12-byte vertices: "POSITION" f3.
class MaskRenderGeom : public RenderGeom
{
public:
    MaskRenderGeom(const void* vertices, int32_t vertexCount, const uint32_t* indices, int32_t indexCount);
};

// The cube from -1 to +1: 8 corners, 36 indices.
class BoxGeom : public RenderGeom
{
public:
    BoxGeom();
};

// The unit view pyramid: apex at the origin, base at z = 1; 5 vertices, 18 indices.
class PyramidGeom : public RenderGeom
{
public:
    PyramidGeom();
};

// The full-screen quad as a 4-vertex triangle strip of (x, y, z, u, v).
class ScreenQuadGeom : public RenderGeom
{
public:
    ScreenQuadGeom();
};

// Quad k of n: 4k, 4k+1, 4k+2, 4k, 4k+2, 4k+3.
void BuildQuadIndices(int32_t quads, uint32_t* out);
