/*
 * Queues strip light records and draws one volume for each. QueueLight copies a record into an
 * item, and Draw later uploads that item's strip block to the inherited constant buffer and its
 * segments to a second buffer, which the constructor creates and the destructor releases.
 */
#include "render/shaders/StripLightGeomShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/StripLightItem.h"

StripLightGeomShader::StripLightGeomShader(const ShaderSlot& row, bool quad) : LocalLightShader(row, quad)
{
    // Without a device segmentBuffer stays null, which Draw tests before it updates the buffer.
    if (!g_D3DDevice)
        return;
    gpu::BufferDesc desc;
    desc.byteWidth = StripLightParms::kSegmentBytes;
    desc.bindFlags = gpu::kBindConstantBuffer;
    CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &segmentBuffer), __FILE__, __LINE__);
}

StripLightGeomShader::~StripLightGeomShader()
{
    gpu::SafeRelease(segmentBuffer);
}

ShaderItem* StripLightGeomShader::CreateItem() { return new StripLightItem(); }

void StripLightGeomShader::QueueLight(const StripLightRecord& record)
{
    auto* item = static_cast<StripLightItem*>(TakeItem());
    if (!item)
        return;
    item->Renew(0, 0, 0);
    // The item holds a full copy, so the caller may change the record after queuing it.
    item->parms.Fill(record);
    Shader::QueueItem(item);
}

void StripLightGeomShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    const RenderGeom* box = g_Device->box;
    BindPass(box);
    gpu::Context* c = g_D3DContext;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<StripLightItem*>(it);
        // The segments follow these 112 bytes in the same struct and travel separately.
        UploadConstants(&item->parms, StripLightParms::kStripBytes);
        if (segmentBuffer)
            c->UpdateBuffer(segmentBuffer, item->parms.segments, 0, StripLightParms::kSegmentBytes);
        // The vertex stage gets the strip block alone; the pixel stage gets it in slot 1 and the
        // segments in slot 2.
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        gpu::Buffer* pixelBuffers[2] = {constantBuffer, segmentBuffer};
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 2, pixelBuffers);
        DrawVolume(box);
    }
    UnbindPass(8);
}
