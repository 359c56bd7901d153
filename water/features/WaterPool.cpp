/*
 * Builds, draws and picks a level water surface backed by a ripple simulation. The constructor
 * copies the triangles once, and the render geometry, the simulation's extent, the optional mirror
 * mask, picking and mesh export all work from those copies. Draw steps the simulation and hands
 * its state to the shaders, while DrawMask fades the mirror out with distance. Disturbances go to
 * the simulation and come back as an id for removing them.
 */
#include "water/features/WaterPool.h"

#include "core/Rect2.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/MirrorSurface.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterPoolSnowDepthShader.h"
#include "render/shaders/WaterSimInputs.h"
#include "water/features/WaterSim.h"
#include "render/shaders/WaterSpaShader.h"
#include "water/features/WaterSim.h"
#include "water/features/WaterSurfacePick.h"

#include <algorithm>
#include <cmath>

namespace {
// Counts up by one for each pool built, starting at 1.
int g_nextPoolSerial = 1;
} // namespace

WaterPool::WaterPool(const WaterPoolVertex* v, int vertexCount, const uint32_t* ix, int indexCount,
                     const Box3& box, int effectValue, uint32_t colourValue, bool withMask)
    : Water(0, box), effect(effectValue)
{
    UnpackWaterColour(colourValue, colour);
    serial = g_nextPoolSerial++;
    vertexCount = std::max(vertexCount, 0);
    indexCount = std::max(indexCount, 0);
    // Kept as copies because picking and mesh export read them long after construction. A null
    // array leaves the member empty whatever its count says.
    if (v)
        vertices.assign(v, v + vertexCount);
    if (ix)
        indices.assign(ix, ix + indexCount);
    geometry = std::make_unique<WaterPoolRenderGeom>(vertices.data(), int32_t(vertices.size()), indices.data(),
                                                     int32_t(indices.size()));
    // Small pools share a floor: radius 50 gives 121, radius 100 gives 200.
    fadeStart = std::max(2.0f * radius, 121.0f);
    // Grows with the pool between two stops: radius 50 gives 2.5, anything up to 10 gives 0.5, and
    // from 120 on it stays at 6.
    detail = std::clamp(0.05f * radius, 0.5f, 6.0f);
    // The simulation covers the surface's extent in texture coordinates, not in world units, so
    // its rectangle is gathered from s and t.
    Rect2 rect = {9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f};
    for (const WaterPoolVertex& p : vertices) {
        rect.minX = std::min(rect.minX, p.s);
        rect.minY = std::min(rect.minY, p.t);
        rect.maxX = std::max(rect.maxX, p.s);
        rect.maxY = std::max(rect.maxY, p.t);
    }
    simulation = std::make_unique<WaterSim>(rect, false);
    const float smaller = std::min(box.maxX - box.minX, box.maxZ - box.minZ);
    // The shorter side must exceed 36, so a 100 by 30 pool gets no mirror. Effect 5 never gets
    // one.
    if (effect != 5 && withMask && smaller > 36.0f) {
        std::vector<Vec3> positions;
        positions.reserve(vertices.size());
        for (const WaterPoolVertex& p : vertices)
            positions.push_back({p.x, p.y, p.z});
        mask = std::make_unique<MirrorMask>();
        mask->normal = {0, 1, 0};
        mask->boundsMin = {box.minX, box.minY, box.minZ};
        mask->boundsMax = {box.maxX, box.maxY, box.maxZ};
        // A starting value; DrawMask overwrites it before each submission.
        mask->fade = 1;
        mask->geometry = std::make_unique<MaskRenderGeom>(positions.data(), int32_t(positions.size()),
                                                          indices.data(), int32_t(indices.size()));
    }
}

WaterPool::~WaterPool() = default;

void WaterPool::Draw()
{
    if (!simulation)
        return;
    simulation->Step();
    WaterSimInputs sim;
    // Read after Step, so that the shaders get the state just computed.
    simulation->Inputs(sim);
    if (!g_Device)
        return;
    if (auto* pools = static_cast<WaterPoolShader*>(g_Device->GetShader(48)))
        pools->AddPool(*geometry, colour, bounds, effect, &sim, detail);
    // Effect 5 is drawn by both shaders: the spa pass comes on top of the ordinary pool pass, from
    // the same geometry and simulation inputs.
    if (effect == 5)
        if (auto* spas = static_cast<WaterSpaShader*>(g_Device->GetShader(50)))
            spas->AddSpa(*geometry, &sim, detail);
}

float WaterPool::MaskAlphaAt(float eyeDistance) const
{
    // Full strength up to radius plus fadeStart, then linear to nothing over 120 units. With
    // radius 100 and fadeStart 200, alpha is 1 up to distance 300, 0.5 at 360 and 0 from 420.
    const float f = std::clamp((eyeDistance - radius - fadeStart) / 120.0f, 0.0f, 1.0f);
    return 1.0f - f;
}

void WaterPool::DrawMask()
{
    const RenderContext* context = RenderContext::Current();
    if (!mask || !context)
        return;
    const float alpha = MaskAlphaAt(Length(context->eye - centre));
    if (!(alpha > 0))
        return;
    // Must be set before AddMirror, which is given the mask record itself.
    mask->fade = alpha;
    if (g_Device)
        if (auto* masks = static_cast<MirrorMaskShader*>(g_Device->GetShader(139)))
            masks->AddMirror(*mask);
}

void WaterPool::DrawSnowDepth()
{
    if (g_Device)
        if (auto* snow = static_cast<WaterPoolSnowDepthShader*>(g_Device->GetShader(77)))
            snow->Add(*geometry);
}

unsigned WaterPool::AddDisturbance(Object* owner, const Vec3& point, int mode, float start, float onTime,
                                   float offTime, bool repeat)
{
    return AddSurfaceDisturbance(*this, simulation.get(), owner, point, mode, start, onTime, offTime, repeat);
}

void WaterPool::RemoveDisturbance(unsigned id)
{
    if (simulation)
        simulation->RemoveSource(id);
}

void WaterPool::RayTest(PickQuery& query, Object* owner)
{
    // The cast below reads pool vertices as pick points. This catches a change in size but not in
    // field order, so the two structs must be changed together.
    static_assert(sizeof(WaterPickPoint) == sizeof(WaterPoolVertex));
    PickWaterSurface(query, owner, *this, reinterpret_cast<const WaterPickPoint*>(vertices.data()),
                     vertices.size(), indices);
}

void WaterPool::AddMeshesTo(std::vector<ModelMesh*>& meshes) const
{
    // The coloured-water material type of the photo scene's water: its colour carries the
    // water's tint, the photo design puts its reflection strength into the alpha.
    constexpr int32_t kStillWaterType = 5;
    std::vector<MeshVertex> still;
    still.reserve(vertices.size());
    for (const WaterPoolVertex& p : vertices)
        still.push_back({{p.x, p.y, p.z}, {0, 1, 0}, p.s, p.t});
    std::vector<uint32_t> triangles;
    triangles.reserve(indices.size());
    // A triangle naming a vertex that doesn't exist is left out: with 4 vertices, 2, 3, 4 is
    // dropped and the rest stay.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < still.size() && indices[i + 1] < still.size() && indices[i + 2] < still.size())
            triangles.insert(triangles.end(), indices.begin() + long(i), indices.begin() + long(i) + 3);
    const Material material(colour, nullptr, kStillWaterType, PlanZezavWaterShader, false);
    // If no mesh can be made, the list is left as it was.
    if (ModelMesh* mesh = CreateModelMesh(material, triangles, still, false))
        meshes.push_back(mesh);
}

int WaterPool::AddSteam(Water& surface, Object& owner) { return SpawnSpaSteam(surface, owner); }
