#pragma once

// The geometry of a queued water surface: the surface's own vertex and index buffers (32-bit
// indices), referenced for as long as the item is queued, never copied.
#include <cstdint>

namespace gpu {
class Buffer;
}
class RenderGeom;

struct WaterGeomRef
{
    WaterGeomRef() = default;
    ~WaterGeomRef() { Reset(); }
    WaterGeomRef(const WaterGeomRef&) = delete;
    WaterGeomRef& operator=(const WaterGeomRef&) = delete;

    // Takes references on the geometry's buffers (dropping the ones held before).
    void Set(const RenderGeom& geom);
    void Reset();
    bool Drawable() const { return vertexBuffer && indexBuffer && indexCount > 0; }

    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};
