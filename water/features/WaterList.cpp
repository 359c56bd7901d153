/*
 * Passes uploads, draw passes, bounds and picks on to the water elements of one object, after
 * checks that hold for all of them, such as the kind of view. It also turns a flat model part into
 * a pool: AddPartPool moves the mesh into place, derives texture coordinates, rejects parts that
 * don't face up, and appends the result, with steam if wanted.
 */
#include "water/features/WaterList.h"

#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/PickQuery.h"
#include "objects/Object.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "water/features/Water.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSim.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
bool ViewShowsWater(const RenderContext* context)
{
    // A null context gives false, so callers may pass the current context unchecked.
    return context && (context->viewKind == 2 || context->viewKind == -1);
}
// A box still at its inverted start values, with minima above maxima, fails here, as does one
// holding a NaN.
bool ValidBox(const Box3& b) { return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ; }
} // namespace

WaterList::WaterList() = default;
WaterList::~WaterList() = default;

void WaterList::UpdateBuffers()
{
    for (auto& e : elements)
        e->UploadVertices();
}

void WaterList::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // The purpose must share a bit with 0x21b, that is bit 0, 1, 3, 4 or 9. The mask and snow
    // depth passes go by the view kind alone.
    if (!context || !(context->purpose & 0x21bu) || !ViewShowsWater(context))
        return;
    // An owner greyed out on an inactive layer keeps its dry parts only.
    if (GetSceneRenderer().dimming > 0)
        return;
    for (auto& e : elements)
        e->Draw();
}

void WaterList::DrawMasks()
{
    if (!ViewShowsWater(RenderContext::Current()))
        return;
    for (auto& e : elements)
        e->DrawMask();
}

void WaterList::DrawSnowDepth()
{
    if (!ViewShowsWater(RenderContext::Current()))
        return;
    for (auto& e : elements)
        e->DrawSnowDepth();
}

bool WaterList::HasMask() const
{
    return std::any_of(elements.begin(), elements.end(), [](const auto& e) { return e->HasMask(); });
}

// Only ever widens the box, so the caller must start it off. Invalid element boxes are skipped, or
// their huge start values would swallow the result.
void WaterList::ExtendBounds(Box3& box) const
{
    for (const auto& e : elements) {
        const Box3& b = e->bounds;
        if (!ValidBox(b))
            continue;
        box.minX = std::min(box.minX, b.minX);
        box.minY = std::min(box.minY, b.minY);
        box.minZ = std::min(box.minZ, b.minZ);
        box.maxX = std::max(box.maxX, b.maxX);
        box.maxY = std::max(box.maxY, b.maxY);
        box.maxZ = std::max(box.maxZ, b.maxZ);
    }
}

void WaterList::RayTest(PickQuery& query, Object* owningObject)
{
    if (!(query.Flags & 8u))
        return;
    for (auto& e : elements)
        e->RayTest(query, owningObject);
}

// Type 0 is what a WaterPool reports; sheets give 2 and jets 3. The pointer is borrowed from the
// list, and null means there is no such surface.
Water* WaterList::FirstRippleSurface() const
{
    for (const auto& e : elements)
        if (e->SurfaceType() == 0)
            return e.get();
    return nullptr;
}

void WaterList::AddPartPool(const std::vector<ModelMesh*>& meshes, const Mat4& partMatrix, int effect, bool steam,
                            bool withMask)
{
    // Effect 0 means no pool. Only the first mesh is used, whatever else the vector holds.
    if (effect == 0 || meshes.empty() || !meshes.front() || !meshes.front()->data)
        return;
    const MeshData& mesh = *meshes.front()->data;
    if (mesh.indices.size() < 3)
        return;
    // The low corner of the mesh's own box, moved into place, anchors the texture mapping to the
    // part.
    Vec3 p = {mesh.bounds.minX, mesh.bounds.minY, mesh.bounds.minZ};
    Mat4TransformPoints(partMatrix, &p, 1);
    Mat4 surface = kIdentityMatrix;
    Mat4Translate(surface, -p.x, -p.y, -p.z);
    Mat4RotateX(surface, -1.5707964f);
    // One texture unit spans 36 units of length: two vertices 72 apart along x differ by 2 in s.
    Mat4Scale(surface, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    std::vector<WaterPoolVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    Box3 bounds = {9999999.0f, 9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f, -9999999.0f};
    Vec3 normalSum = {0, 0, 0};
    for (const MeshVertex& mv : mesh.vertices) {
        Vec3 w = mv.position;
        Mat4TransformPoints(partMatrix, &w, 1);
        Vec3 st = w;
        Mat4TransformPoints(surface, &st, 1);
        vertices.push_back({w.x, w.y, w.z, st.x, st.y});
        bounds.minX = std::min(bounds.minX, w.x);
        bounds.minY = std::min(bounds.minY, w.y);
        bounds.minZ = std::min(bounds.minZ, w.z);
        bounds.maxX = std::max(bounds.maxX, w.x);
        bounds.maxY = std::max(bounds.maxY, w.y);
        bounds.maxZ = std::max(bounds.maxZ, w.z);
        normalSum += mv.normal;
    }
    Vec3Normalize(normalSum);
    // The summed mesh normals must point within about 8 degrees of straight up, whose cosine is
    // 0.99. Written as a negation, the test also turns away a NaN.
    if (!(normalSum.y > 0.99f))
        return;
    // Drops a trailing partial triangle: 10 indices become 9.
    std::vector<uint32_t> indices(mesh.indices.begin(), mesh.indices.end() - ptrdiff_t(mesh.indices.size() % 3));
    // A mirroring matrix reverses the winding, and swapping the first and third index of each
    // triangle turns it back.
    if (Mat4IsMirrored(partMatrix))
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i], indices[i + 2]);
    auto pool = std::make_unique<WaterPool>(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                                            bounds, effect, 0xFFFFFFFFu, withMask);
    // Taken before the move empties pool. It stays valid afterwards because the list owns the same
    // heap object.
    Water* added = pool.get();
    elements.push_back(std::move(pool));
    if (!steam)
        return;
    // Steam samples the surface through its owner's pick: an owner that is gone gets none.
    if (Object* object = Object::FromHandle(owner))
        SpawnSpaSteam(*added, *object);
}

// Destroys the elements, so a pointer got earlier from FirstRippleSurface must not be used after
// this.
void WaterList::Clear()
{
    elements.clear();
}

void WaterList::Add(std::unique_ptr<Water> element)
{
    if (element)
        elements.push_back(std::move(element));
}
