#pragma once

// The design as the grass map sees it in the grass tests and benchmarks: one square of ground
// at height 0 painted by one region of a grass kind (within a square of its own around the
// origin), and optional blockers.
#include "core/CheckDx.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/ModelMesh.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/tests/FakeRenderHost.h"

#include <utility>

struct GrassGround : FakeRenderHost
{
    // The ground from -half to half on both axes, painted whole.
    explicit GrassGround(float half)
    {
        const float plan[8] = {-half, -half, half, -half, half, half, -half, half};
        const uint32_t up = 0x00FF00u; // normal (0, 1, 0), sign code 0
        const uint32_t streams[8] = {0, up, 0, up, 0, up, 0, up};
        const uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
        positions = Immutable(plan, sizeof plan, gpu::kBindVertexBuffer);
        heights = Immutable(streams, sizeof streams, gpu::kBindVertexBuffer);
        indices = Immutable(corners, sizeof corners, gpu::kBindIndexBuffer);
        PaintWithin(half);
    }
    ~GrassGround() override
    {
        for (gpu::Buffer* b : {positions, heights, indices})
            if (b)
                b->Release();
    }
    // The region's mask covers -half to half on both axes.
    void PaintWithin(float half)
    {
        cell = {};
        cell[0] = cell[9] = 0.5f / half;
        cell[12] = cell[13] = 0.5f;
        cell[15] = 1;
    }
    void QueueGrassMap() override
    {
        ++queued;
        if (auto* tiles = static_cast<GrassMapTileShader*>(g_Device->GetShader(154)))
            tiles->AddTile(this, positions, heights, indices, 6, origin, kind, kIdentityMatrix, cell,
                           g_Device->neutralTextures[0], g_Device->neutralTextures[0]);
        if (blocker)
            blocker->DrawGrassBlocker(blockerWorld, true);
    }
    bool TakeGrassMapRequest() override { return std::exchange(request, false); }
    bool TakeLightingResetRequest() override { return false; }

    static gpu::Buffer* Immutable(const void* data, uint32_t bytes, uint32_t bind)
    {
        gpu::BufferDesc desc;
        desc.byteWidth = bytes;
        desc.usage = gpu::Usage::Immutable;
        desc.bindFlags = bind;
        gpu::Buffer* b = nullptr;
        CheckDx(g_D3DDevice->CreateBuffer(desc, data, &b), __FILE__, __LINE__);
        return b;
    }

    gpu::Buffer *positions = nullptr, *heights = nullptr, *indices = nullptr;
    float origin[3] = {0, 0, 0};
    int32_t kind = 15;
    Mat4 cell = kIdentityMatrix;
    const ModelMesh* blocker = nullptr;
    Mat4 blockerWorld = kIdentityMatrix;
    int queued = 0;
    bool request = false;
};
