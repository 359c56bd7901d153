/*
 * Draws streams whose vertices someone else rewrites: UploadVertices copies the array into one of
 * two geometries, and Draw submits the one that current names. Until the first upload current is
 * -1 and Draw does nothing.
 */
#include "water/features/WaterJet.h"

#include "core/CheckDx.h"
#include "core/PickQuery.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/WaterSheetShader.h"

#include <algorithm>
#include <cstring>

// The vertex array is borrowed as well as handed to the geometries. Later uploads read it through
// the stored pointer, so it must outlive them and keep its length.
WaterJet::WaterJet(const WaterVertex* v, int count, const uint32_t* ix, int indexCount, const Box3& box)
    : Water(3, box), vertices(v), vertexCount(v ? std::max(count, 0) : 0)
{
    indexCount = ix ? std::max(indexCount, 0) : 0;
    geometryA = std::make_unique<WaterSheetRenderGeom>(v, vertexCount, ix, indexCount, true);
    geometryB = std::make_unique<WaterSheetRenderGeom>(v, vertexCount, ix, indexCount, true);
}

WaterJet::~WaterJet() = default;

void WaterJet::UploadVertices()
{
    current = current == 0 ? 1 : 0;
    RenderGeom& target = current == 0 ? *geometryA : *geometryB;
    if (!target.vertexBuffer || !vertices || !g_D3DContext)
        return;
    gpu::Mapped mapped;
    const gpu::Result result = g_D3DContext->Map(target.vertexBuffer, gpu::MapKind::WriteDiscard, &mapped);
    CheckDx(result, "water", __LINE__);
    if (gpu::Failed(result) || !mapped.data)
        return;
    // Mapping with discard leaves the old contents undefined, so the whole array is written, not
    // just the vertices that moved.
    std::memcpy(mapped.data, vertices, size_t(vertexCount) * sizeof(WaterVertex));
    g_D3DContext->Unmap(target.vertexBuffer);
}

void WaterJet::Draw()
{
    if (!g_Device || current < 0)
        return;
    auto* sheets = static_cast<WaterSheetShader*>(g_Device->GetShader(53));
    if (!sheets)
        return;
    const float flowValues[2] = {flowPair[0], flowPair[1]};
    sheets->AddSheet(current == 0 ? *geometryA : *geometryB, colour, flowValues, 0.0f, flowPair[0], flowPair[1]);
}

void WaterJet::SetLights(const float value[3])
{
    std::copy(value, value + 3, light);
}

void WaterJet::RayTest(PickQuery& query, Object* owner)
{
    const RenderContext* view = RenderContext::Current();
    // Only the bounding box is tested, and without a current view the jet can't be picked.
    if (query.Mode == 1 && view)
        PickQuery::TestBounds(query, *view, bounds, owner);
}
