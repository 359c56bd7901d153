#include "render/BufferMgr.h"

#include "core/Log.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuQuery.h"
#include "render/Device.h"

#include <algorithm>
#include <cstring>

BufferMgr::BufferMgr(uint32_t size, uint32_t flags) : defaultSize(size), bindFlags(flags) {}

BufferMgr::~BufferMgr()
{
    if (ownsBuffers)
        Release();
}

BufferRef BufferMgr::Append(const void* data, uint32_t length)
{
    PooledBuffer* target = nullptr;
    for (PooledBuffer* b : buffers) {
        if (!b->fence && b->size - b->offset >= length) {
            target = b;
            break;
        }
    }
    if (!target) {
        // A frame that outgrows the pool starts another block rather than failing: a plan of many
        // thousand outlines appends far more than one block holds.
        if (!g_D3DDevice || length > UINT32_MAX - 15u)
            return {};
        gpu::BufferDesc desc;
        desc.byteWidth = std::max(defaultSize, (length + 15u) & ~15u);
        desc.usage = gpu::Usage::Dynamic;
        desc.bindFlags = bindFlags == kIndexBinding ? gpu::kBindIndexBuffer : gpu::kBindVertexBuffer;
        desc.cpuAccess = gpu::kCpuWrite;
        gpu::Buffer* created = nullptr;
        const gpu::Result r = g_D3DDevice->CreateBuffer(desc, nullptr, &created);
        if (gpu::Failed(r) || !created) {
            // Out of GPU memory (or a driver refusal) costs this draw, not the program.
            Log("Temporary %s buffer of %u bytes not created (error 0x%X): draw skipped",
                bindFlags == kIndexBinding ? "index" : "vertex", desc.byteWidth, uint32_t(r));
            gpu::SafeRelease(created);
            return {};
        }
        target = new PooledBuffer();
        target->size = desc.byteWidth;
        target->buffer = created;
        buffers.push_back(target);
        totalBytes += target->size;
        if (bindFlags == kIndexBinding)
            Log("Temporary index size: %u", totalBytes);
        else
            Log("Temporary buffer size: %u", totalBytes);
    }
    if (data && length) {
        gpu::Mapped mapped;
        const gpu::Result r = g_D3DContext->Map(target->buffer, gpu::MapKind::WriteNoOverwrite, &mapped);
        if (gpu::Failed(r) || !mapped.data) {
            // Drawing from bytes never written would show garbage: skip the draw instead.
            Log("Temporary buffer not mapped (error 0x%X): draw skipped", uint32_t(r));
            return {};
        }
        std::memcpy(static_cast<uint8_t*>(mapped.data) + target->offset, data, length);
        g_D3DContext->Unmap(target->buffer);
    }
    BufferRef ref{target->buffer, target->offset};
    ref.buffer->AddRef();
    // The next append starts 16-byte aligned and at least one byte past this one.
    target->offset =
        uint32_t(std::min(((uint64_t(target->offset) + length) & ~uint64_t(15)) + 16, uint64_t(target->size)));
    return ref;
}

void BufferMgr::EndFrame()
{
    for (PooledBuffer* b : buffers) {
        if (b->fence) {
            bool done = false;
            if (g_D3DContext->GetData(b->fence, false, &done) == gpu::kOk && done) {
                gpu::SafeRelease(b->fence);
                b->offset = 0;
            }
        } else if (b->offset >= b->size * 3 / 4) {
            // Without a fence the buffer fills up and stays out of use: a cost, not a reason to stop.
            const gpu::Result r = g_D3DDevice->CreateQuery(&b->fence);
            if (b->fence)
                g_D3DContext->End(b->fence);
            else
                Log("Temporary buffer fence not created (error 0x%X)", uint32_t(r));
        }
    }
}

void BufferMgr::Release()
{
    for (PooledBuffer* b : buffers) {
        gpu::SafeRelease(b->fence);
        gpu::SafeRelease(b->buffer);
        delete b;
    }
    buffers.clear();
}
