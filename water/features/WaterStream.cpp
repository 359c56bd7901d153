/*
 * Holds a stream's mesh twice, as render geometry for drawing and as plain positions with indices
 * for picking, next to a ripple simulation spanning the mesh's texture coordinates. Draw advances
 * the ripples and hands their state to the stream shader. Disturbances and ray tests go through
 * the helpers shared with other water surfaces, which read the plain copy.
 */
#include "water/features/WaterStream.h"

#include "core/Rect2.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/WaterSimInputs.h"
#include "render/shaders/WaterStreamShader.h"
#include "render/shaders/WaterStreamSnowDepthShader.h"
#include "water/features/WaterSim.h"
#include "water/features/WaterSurfacePick.h"

#include <algorithm>

WaterStream::WaterStream(const WaterVertex* v, int vertexCount, const uint32_t* ix, int indexCount,
                         const Box3& box, int flowLevel, uint32_t colourValue)
    : Water(1, box)
{
    UnpackWaterColour(colourValue, colour);
    // A null array counts as empty and a negative count as zero, so the loop, the copy and the
    // geometry below all work with the same corrected counts.
    vertexCount = v ? std::max(vertexCount, 0) : 0;
    indexCount = ix ? std::max(indexCount, 0) : 0;
    // Starts inside out so that the first vertex sets all four limits. Without vertices it stays
    // so, and WaterSim falls back to its smallest grid.
    Rect2 rect = {9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f};
    positions.reserve(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        positions.push_back({v[i].x, v[i].y, v[i].z, v[i].u, v[i].v});
        rect.minX = std::min(rect.minX, v[i].u);
        rect.minY = std::min(rect.minY, v[i].v);
        rect.maxX = std::max(rect.maxX, v[i].u);
        rect.maxY = std::max(rect.maxY, v[i].v);
    }
    if (indexCount)
        indices.assign(ix, ix + indexCount);
    geometry = std::make_unique<WaterStreamRenderGeom>(v, vertexCount, indices.data(), int32_t(indices.size()));
    flowPair[0] = kStreamSecondFlowValue;
    flowPair[1] = FirstFlowValue(flowLevel);
    simulation = std::make_unique<WaterSim>(rect, true);
}

WaterStream::~WaterStream() = default;

void WaterStream::Draw()
{
    if (!simulation)
        return;
    // Step swaps the two states, so Inputs has to come after it to pick up the one just written.
    simulation->Step();
    WaterSimInputs sim;
    simulation->Inputs(sim);
    if (g_Device)
        if (auto* streams = static_cast<WaterStreamShader*>(g_Device->GetShader(49)))
            streams->AddStream(*geometry, colour, bounds, flowPair[1], flowPair[0], &sim);
}

void WaterStream::DrawSnowDepth()
{
    if (g_Device)
        if (auto* snow = static_cast<WaterStreamSnowDepthShader*>(g_Device->GetShader(79)))
            snow->Add(*geometry);
}

unsigned WaterStream::AddDisturbance(Object* owner, const Vec3& point, int mode, float start, float onTime,
                                     float offTime, bool repeat)
{
    return AddSurfaceDisturbance(*this, simulation.get(), owner, point, mode, start, onTime, offTime, repeat);
}

void WaterStream::RemoveDisturbance(unsigned id)
{
    if (simulation)
        simulation->RemoveSource(id);
}

void WaterStream::RayTest(PickQuery& query, Object* owner)
{
    // Only the size is checked here. The cast also relies on both structs holding their five
    // floats in the same order, with u and v read as s and t.
    static_assert(sizeof(WaterPickPoint) == sizeof(PickVertex));
    PickWaterSurface(query, owner, *this, reinterpret_cast<const WaterPickPoint*>(positions.data()),
                     positions.size(), indices);
}
