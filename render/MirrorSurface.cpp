/*
 * Turns mirror meshes into world-space surfaces and passes them to the mirror mask shader with a
 * strength that fades with distance. CollectMirrorItems walks a model's parts and makes one owned
 * surface per usable mirror mesh; RegisterModelMirrors later takes plain pointers to surfaces,
 * sets their fade and adds them to the pass.
 */
#include "render/MirrorSurface.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Box3.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <vector>

MirrorSurface::MirrorSurface() = default;
MirrorSurface::~MirrorSurface() = default;

// Returns null for a mesh without a full triangle or whose first triangle names a missing vertex.
std::unique_ptr<MirrorSurface> MakeMirrorSurface(const Mat4& world, const MeshData& mesh)
{
    if (mesh.indices.size() < 3)
        return nullptr;
    std::vector<Vec3> positions;
    positions.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        positions.push_back(v.position);
    if (!positions.empty())
        Mat4TransformPoints(world, positions.data(), int(positions.size()));
    // The first triangle's indices come from the mesh: they must name vertices.
    for (int k = 0; k < 3; ++k)
        if (mesh.indices[k] >= positions.size())
            return nullptr;
    auto surface = std::make_unique<MirrorSurface>();
    // The bounds start inside out, so the first point replaces both.
    surface->boundsMin = {kNone, kNone, kNone};
    surface->boundsMax = {-kNone, -kNone, -kNone};
    for (const Vec3& p : positions) {
        surface->boundsMin = {std::min(surface->boundsMin.x, p.x), std::min(surface->boundsMin.y, p.y),
                              std::min(surface->boundsMin.z, p.z)};
        surface->boundsMax = {std::max(surface->boundsMax.x, p.x), std::max(surface->boundsMax.y, p.y),
                              std::max(surface->boundsMax.z, p.z)};
    }
    const Vec3& p0 = positions[mesh.indices[0]];
    // The first triangle alone gives the normal, so the mesh is taken to be flat.
    Vec3 normal = Cross(positions[mesh.indices[1]] - p0, positions[mesh.indices[2]] - p0);
    Vec3Normalize(normal);
    // A mirroring world matrix reverses the triangle's corner order and with it the cross product;
    // the sign is turned back here.
    surface->normal = Mat4IsMirrored(world) ? normal * -1.0f : normal;
    surface->geometry = std::make_unique<MaskRenderGeom>(positions.data(), int32_t(positions.size()),
                                                         mesh.indices.data(), int32_t(mesh.indices.size()));
    return surface;
}

namespace {
constexpr int kMirrorMaskSlot = 139;
} // namespace

// Returns the strength from 0 to 1, also when there is no mask shader to register with.
float RegisterModelMirrors(const std::vector<MirrorSurface*>& mirrors, const Vec3& position, const Box3& box)
{
    const RenderContext* context = RenderContext::Current();
    if (mirrors.empty() || !context || Box3IsEmpty(box))
        return 0.0f;
    const bool wide = context->lighting.mode == 2 || context->lighting.mode == 3;
    const float nearDistance = wide ? 720.0f : 192.0f;
    const float farDistance = wide ? 960.0f : 288.0f;
    const float halfDiagonal = Length(Box3Max(box) - Box3Min(box)) / 2.0f;
    // The distance counts from a sphere around the box, so inside it the value is negative and the
    // strength is 1. With limits 192 and 288, a distance of 240 gives 48 / 96 = 0.5.
    const float beyond = Length(context->eye - position) - halfDiagonal;
    const float strength = std::clamp((farDistance - beyond) / (farDistance - nearDistance), 0.0f, 1.0f);
    auto* pass = g_Device ? static_cast<MirrorMaskShader*>(g_Device->GetShader(kMirrorMaskSlot)) : nullptr;
    if (!(strength > 0.0f) || !pass)
        return strength;
    for (MirrorSurface* mirror : mirrors)
        if (mirror) {
            mirror->fade = strength;
            pass->AddMirror(*mirror);
        }
    return strength;
}

namespace {

// Reads part.world as it stands, so the model's matrices must be up to date before the walk.
void CollectPartMirrors(const Part& part, std::vector<std::unique_ptr<MirrorSurface>>& items)
{
    for (const ModelMesh* mesh : part.meshes)
        if (mesh && mesh->data && mesh->material.GetShader() == AlphaMirrorShader)
            if (std::unique_ptr<MirrorSurface> surface = MakeMirrorSurface(part.world, *mesh->data))
                items.push_back(std::move(surface));
    for (const Part* child : part.children)
        if (child)
            CollectPartMirrors(*child, items);
}

} // namespace

void CollectMirrorItems(Model& model, std::vector<std::unique_ptr<MirrorSurface>>& items)
{
    // This destroys the surfaces still held from an earlier call; plain pointers to them must not
    // be used afterwards.
    items.clear();
    model.UpdateMatrices();
    if (model.Root())
        CollectPartMirrors(*model.Root(), items);
}
