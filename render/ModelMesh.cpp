/*
 * Builds, copies, measures, picks, stores and frees triangle meshes. Geometry enters through
 * SetGeometry, which copies the caller's arrays into a MeshData and hands it to MeshData::Create;
 * that derives the bounds, the GPU buffers, the triangle tree and the convex hull. The query
 * methods then depend on those results: Pick needs the tree, AddToBounds uses the box, and
 * AddToViewRect prefers the hull. Transformed goes back through SetGeometry, so a copy gets
 * derived data of its own. Ownership follows sharesGeometry, which Create clears and
 * DeleteModelMesh tests before it frees the geometry.
 */
#include "render/ModelMesh.h"
#include "core/ConvexHull.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/MeshBuild.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "render/RenderContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelFileIo.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {
// Row vector times matrix, with the translation in m[12] to m[14]: (1, 2, 3) under an identity
// whose m[12] is 10 gives (11, 2, 3). There is no divide by w, so a projective matrix needs the
// extra step in TransformVertices.
Vec3 PointTimes(const Vec3& p, const Mat4& m)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

// Leaves out m[12] to m[14], since moving a mesh must not turn its directions. The length follows
// the matrix scale, so callers normalize the result.
Vec3 DirectionTimes(const Vec3& d, const Mat4& m)
{
    return {d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
            d.x * m[2] + d.y * m[6] + d.z * m[10]};
}

// 36-byte GPU vertex: (x, y, z, u), (nx, ny, nz, v), packed tangent.
struct GpuVertex
{
    float x, y, z, u;
    float nx, ny, nz, v;
    uint32_t tangent;
};
static_assert(sizeof(GpuVertex) == 36, "the vertex layout of the mesh shaders");

// The hull points (every vertex without a hull) as the part's bones place them.
template <class Fn>
void ForEachSkinnedPoint(const MeshData& d, const PartSkin& skin, Fn&& fn)
{
    // Entry i belongs to vertex i, so the skin data must hold one entry for every vertex visited
    // below.
    const auto* weights = reinterpret_cast<const BoneWeights*>(d.skin.data());
    const size_t count = skin.matrices.size();
    const auto visit = [&](size_t i) {
        // Works on a copy, so that replacing a bone number does not change the mesh's stored
        // weights. With 4 matrices, bone 7 becomes 0 while bone 3 stays.
        BoneWeights w = weights[i];
        // Bone numbers were checked on reading; anything else falls back to the identity.
        for (uint8_t& b : w.bones)
            if (b >= count)
                b = 0;
        fn(SkinnedPosition(d.vertices[i].position, skin.matrices.data(), w));
    };
    if (d.hull.empty()) {
        for (size_t i = 0; i < d.vertices.size(); ++i)
            visit(i);
        return;
    }
    // Hull entries are vertex numbers that SetGeometry copies unchecked; negative or too large
    // ones are skipped here.
    for (int32_t i : d.hull)
        if (i >= 0 && size_t(i) < d.vertices.size())
            visit(size_t(i));
}


} // namespace

MeshData::~MeshData() { delete gpu; }

// Counts the targets in use. Write puts this number in its header and skips the same empty
// targets, so the two must keep the same test.
int MeshData::MorphCount() const
{
    int n = 0;
    for (const auto& target : morphs)
        n += target.empty() ? 0 : 1;
    return n;
}

// Expects mesh.data to be filled already, with at least vertexCount vertices and indexCount
// indices. Can run again on the same data: bounds and GPU geometry are rebuilt, while an existing
// tree or hull is kept.
void MeshData::Create(ModelMesh& mesh, int vertexCount, int indexCount, const Material& material, bool cpuOnly)
{
    mesh.sharesGeometry = false;
    mesh.material = material;
    MeshData& data = *mesh.data;
    data.cpuOnly = cpuOnly;
    data.bounds = kEmptyBox3;
    for (const MeshVertex& v : data.vertices)
        Box3Extend(data.bounds, v.position);
    // Cleared before the new allocation, so that a throw in between leaves no dangling pointer for
    // the destructor to delete again.
    delete data.gpu;
    data.gpu = nullptr;
    // Without a device (tools, tests) the geometry stays on the CPU; picking and bounds still work.
    if (cpuOnly || !g_D3DDevice) {
        data.gpu = new MeshRenderGeom(nullptr, vertexCount, nullptr, indexCount, nullptr, nullptr, true);
    } else {
        std::vector<GpuVertex> gpuVertices(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            const MeshVertex& s = data.vertices[size_t(i)];
            gpuVertices[size_t(i)] = {s.position.x, s.position.y, s.position.z, s.u, s.normal.x, s.normal.y,
                                      s.normal.z,   s.v,          size_t(i) < data.tangents.size() ? data.tangents[size_t(i)] : 0u};
        }
        data.gpu = new MeshRenderGeom(gpuVertices.data(), vertexCount, data.indices.data(), indexCount,
                                      data.skin.empty() ? nullptr : data.skin.data(),
                                      data.wind.empty() ? nullptr : data.wind.data(), false);
        // Targets of another vertex count than the mesh's would be read past their end.
        for (int k = 0; k < MeshData::kMaxMorphs; ++k)
            if (data.morphs[size_t(k)].size() == size_t(vertexCount) && vertexCount > 0)
                data.gpu->SetMorphStream(k, data.morphs[size_t(k)].data());
    }
    // Tested on cpuOnly alone: a mesh made without a device still gets its tree and hull below,
    // whereas a cpuOnly mesh gets neither here.
    if (cpuOnly)
        return;
    // Pick turns away skinned and wind meshes, so a tree over their resting vertices would serve
    // no query.
    if (data.skin.empty() && data.wind.empty() && !data.bvh.IsBuilt())
        data.bvh.Build(data.vertices.data(), data.indices.data(), vertexCount, indexCount);
    // A hull given by the caller wins. Meshes at or above the limit stay without one, and
    // AddToViewRect then falls back to the corners of their box.
    if (data.hull.empty() && vertexCount < kHullVertexLimit && vertexCount > 0) {
        std::vector<Vec3> points(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i)
            points[size_t(i)] = data.vertices[size_t(i)].position;
        data.hull = ConvexHullIndices(points.data(), uint32_t(vertexCount));
    }
}

// Expects a mesh that owns no geometry yet, because the data pointer is simply replaced.
void ModelMesh::SetGeometry(ModelMesh& mesh, const MeshVertex* vertices, const uint32_t* indices,
                            const uint32_t* tangents, int vertexCount, int indexCount,
                            const Material& material, const float* wind, const int32_t* hull,
                            int hullCount, bool cpuOnly)
{
    auto* data = new MeshData;
    data->vertices.assign(vertices, vertices + vertexCount);
    data->indices.assign(indices, indices + indexCount);
    // One zero per vertex first, so the list has its full length even when no branch below fills
    // it.
    data->tangents.assign(static_cast<std::size_t>(vertexCount), 0u);
    // Four floats per vertex: 3 vertices take 12.
    if (wind)
        data->wind.assign(wind, wind + static_cast<std::size_t>(vertexCount) * 4);
    if (!cpuOnly) {
        if (tangents) {
            data->tangents.assign(tangents, tangents + vertexCount);
        } else if (!wind) {
            ComputeTangents(data->tangents.data(), data->vertices.data(), data->indices.data(),
                            vertexCount, indexCount, material.TextureRows());
        }
        if (hull && hullCount > 0)
            data->hull.assign(hull, hull + hullCount);
    }
    // Must come before Create, which reads the arrays through mesh.data.
    mesh.data = data;
    MeshData::Create(mesh, vertexCount, indexCount, material, cpuOnly);
}

ModelMesh* ModelMesh::Transformed(const Mat4& matrix, const Mat4* textureMatrix, bool cpuOnly) const
{
    const MeshData& src = *data;
    const bool mirrored = Mat4IsMirrored(matrix);
    std::vector<MeshVertex> vertices = src.vertices;
    for (MeshVertex& v : vertices) {
        v.position = PointTimes(v.position, matrix);
        v.normal = DirectionTimes(v.normal, matrix);
        Vec3Normalize(v.normal);
        if (textureMatrix) {
            const Mat4& t = *textureMatrix;
            // Both results are computed before either is stored, as the second line still needs
            // the old u. With t[0] = 2, t[4] = 0 and t[12] = 0.5, a u of 0.25 becomes 1.
            const float u = v.u * t[0] + v.v * t[4] + t[12];
            const float w = v.u * t[1] + v.v * t[5] + t[13];
            v.u = u;
            v.v = w;
        }
    }
    std::vector<float> wind = src.wind;
    // The first three floats of each group are a point and move with the mesh; the fourth is
    // carried over unchanged.
    for (size_t i = 0; i + 3 < wind.size(); i += 4) {
        const Vec3 p = PointTimes({wind[i], wind[i + 1], wind[i + 2]}, matrix);
        wind[i] = p.x;
        wind[i + 1] = p.y;
        wind[i + 2] = p.z;
    }
    std::vector<uint32_t> indices = src.indices;
    // A reflection flips the apparent winding; exchanging the outer corners, (0, 1, 2) to (2, 1,
    // 0), flips it back.
    if (mirrored)
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i], indices[i + 2]);
    auto* copy = new ModelMesh;
    // Null tangents make SetGeometry derive new ones from the moved vertices where it computes
    // them at all. The hull can be passed on as it is, because its entries are vertex numbers and
    // the vertex order has not changed.
    SetGeometry(*copy, vertices.data(), indices.data(), nullptr, src.VertexCount(), src.IndexCount(), material,
                wind.empty() ? nullptr : wind.data(), src.hull.empty() ? nullptr : src.hull.data(),
                int(src.hull.size()), cpuOnly);
    return copy;
}

void ModelMesh::TransformVertices(const Mat4& m, std::vector<MeshVertex>& out) const
{
    const MeshData& src = *data;
    out.resize(src.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: doubling x turns (1,
    // 1, 0) into (0.5, 1, 0) before normalizing.
    Mat4 normalMatrix = m;
    Mat4Invert(normalMatrix);
    Mat4Transpose(normalMatrix);
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        const MeshVertex& v = src.vertices[i];
        const Vec3 p = PointTimes(v.position, m);
        // The fourth coordinate, which PointTimes drops. It is 1 for an affine matrix, and a value
        // of 2 halves the position.
        const double w = double(v.position.x) * m[3] + double(v.position.y) * m[7] + double(v.position.z) * m[11] + m[15];
        // A zero w would divide by zero, so such a point stays undivided.
        const float inv = w != 0 ? float(1.0 / w) : 1.0f;
        out[i].position = p * inv;
        out[i].normal = DirectionTimes(v.normal, normalMatrix);
        Vec3Normalize(out[i].normal);
        out[i].u = v.u;
        out[i].v = v.v;
    }
}

void ModelMesh::AddToBounds(const Mat4& world, Box3& box, const Part* skinnedPart) const
{
    const MeshData& d = *data;
    const PartSkin* skin = skinnedPart ? skinnedPart->skin.get() : nullptr;
    // The bone matrices alone place skinned points; the world matrix is not applied on this path.
    if (skin && d.HasSkin()) {
        ForEachSkinnedPoint(d, *skin, [&box](const Vec3& p) { Box3Extend(box, p); });
        return;
    }
    // Without vertices the bounds are still the empty box, whose corners must not reach the
    // caller's box.
    if (Box3IsEmpty(d.bounds))
        return;
    // All eight corners are needed, since after a rotation any of them can become an extreme.
    Vec3 corners[8];
    Box3GetCorners(d.bounds, corners);
    Mat4TransformPoints(world, corners, 8);
    for (const Vec3& corner : corners)
        Box3Extend(box, corner);
}

void ModelMesh::AddToViewRect(const Mat4& world, Rect2& rect, const RenderContext& view, const Part* skinnedPart) const
{
    const MeshData& d = *data;
    const PartSkin* skin = skinnedPart ? skinnedPart->skin.get() : nullptr;
    // Only ever grows the rectangle, so a caller can gather several meshes in one.
    const auto widen = [&rect](const Vec2& p) {
        rect.minX = std::min(rect.minX, p.x);
        rect.minY = std::min(rect.minY, p.y);
        rect.maxX = std::max(rect.maxX, p.x);
        rect.maxY = std::max(rect.maxY, p.y);
    };
    if (skin && d.HasSkin()) {
        ForEachSkinnedPoint(d, *skin, [&](const Vec3& p) {
            Vec2 screen;
            // Points behind the viewer have no usable screen position and are left out.
            if (!(ProjectPoint(p, screen, view.Viewport, view.ViewProjection) & OutBehind))
                widen(screen);
        });
        return;
    }
    if (!d.hull.empty()) {
        // World and view-projection are combined once, so each hull point takes a single
        // transform.
        Mat4 m = world;
        Mat4Multiply(m, view.ViewProjection);
        for (int32_t i : d.hull) {
            if (i < 0 || size_t(i) >= d.vertices.size())
                continue;
            Vec2 screen;
            if (!(ProjectPoint(d.vertices[size_t(i)].position, screen, view.Viewport, m) & OutBehind))
                widen(screen);
        }
        // An empty rectangle means no point has landed on screen yet, and it must stay empty.
        // Otherwise a width from 10.2 to 10.5 is stretched to 11.5.
        if (!Rect2IsEmpty(rect)) {
            // A mesh seen edge-on or from afar still covers a pixel.
            if (rect.maxX - rect.minX < 1)
                rect.maxX += 1;
            if (rect.maxY - rect.minY < 1)
                rect.maxY += 1;
        }
        return;
    }
    // The counterpart of the hull limit in Create: from the limit upward eight box corners stand
    // in for the vertices, which can give a larger rectangle than the mesh itself covers.
    if (d.VertexCount() > MeshData::kHullVertexLimit - 1) {
        Vec3 corners[8];
        Box3GetCorners(d.bounds, corners);
        Rect2AddProjectedPoints(rect, world, corners, 8, sizeof(Vec3), view);
    } else if (!d.vertices.empty()) {
        Rect2AddProjectedPoints(rect, world, d.vertices.data(), d.VertexCount(), sizeof(MeshVertex), view);
    }
}

void ModelMesh::Pick(const Mat4& world, PickQuery& query, Part* part, Object* owner) const
{
    const MeshData& d = *data;
    if (d.indices.empty() || d.HasSkin() || d.HasWind() || query.IsDone())
        return;
    // The ray is brought into mesh space once, instead of moving every triangle into the world.
    Mat4 inverse = world;
    Mat4Invert(inverse);
    const Vec3 start = PointTimes(query.Start, inverse);
    const Vec3 end = PointTimes(query.End, inverse);
    Vec3 dir = end - start;
    const float length = Vec3Normalize(dir);
    // The box test cheaply rejects most misses before the tree is walked. Without a built tree the
    // mesh cannot be hit.
    if (!RayIntersectBox(d.bounds, start, dir, length, nullptr, 0.01f) || !d.bvh.IsBuilt())
        return;
    TriangleBvhQuery tree;
    tree.origin = start;
    tree.direction = dir;
    tree.length = length;
    tree.firstHitSuffices = (query.Flags & PickQuery::StopAtFirstHit) != 0;
    if (!d.bvh.Intersect(d.vertices.data(), d.indices.data(), tree))
        return;
    // Distance is measured again in world space, because the matrix may scale: 3 units in a mesh
    // scaled by 2 are 6 in the world, and hits of different meshes must compare alike.
    const Vec3 point = PointTimes(tree.point, world);
    const float distance = Length(point - query.Start);
    Vec3 normal = DirectionTimes(tree.normal, world);
    Vec3Normalize(normal);
    // The part is noted only when the query accepts the hit, so a rejected one leaves the earlier
    // reference standing.
    if (PickQuery::RecordHit(query, owner, point, normal, distance, -1, int(material.type)))
        query.HitRef = reinterpret_cast<intptr_t>(part);
}

// The record runs header, material, vertices, tangents, indices, skin, hull, morph targets, wind.
// The first failed write ends it with false, leaving what was already written in the stream.
bool ModelMesh::Write(DataStream& stream, PersistStream* document, bool mirrored) const
{
    using namespace modelfile;
    const MeshData& d = *data;
    // Starts as zeros, so the words not set below are stored as 0.
    uint32_t header[13] = {};
    header[0] = kMeshMagic;
    header[1] = uint32_t(d.VertexCount());
    // Counts triangles, rounding down: 7 indices give 2, and 6 indices are written below.
    header[2] = uint32_t(d.IndexCount() / 3);
    header[3] = d.HasSkin() ? 1 : 0;
    header[5] = uint32_t(d.hull.size());
    header[6] = uint32_t(d.MorphCount());
    header[7] = d.HasWind() ? uint32_t(d.VertexCount()) : 0;
    if (!WriteBytes(stream, header, sizeof header) || !material.WriteBinary(stream, document))
        return false;
    // The header has no tangent count of its own, so the list is brought to exactly one per
    // vertex.
    std::vector<uint32_t> tangents = d.tangents;
    tangents.resize(d.vertices.size(), 0u);
    // Whole triangles only: a trailing partial triangle is not part of the record.
    std::vector<uint32_t> indices(d.indices.begin(), d.indices.begin() + std::ptrdiff_t(header[2]) * 3);
    if (mirrored)
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i], indices[i + 2]);
    if (!WriteArray(stream, d.vertices) || !WriteArray(stream, tangents) || !WriteArray(stream, indices))
        return false;
    if (d.HasSkin() && !WriteBytes(stream, d.skin.data(), size_t(d.VertexCount()) * 16))
        return false;
    if (!WriteArray(stream, d.hull))
        return false;
    for (const auto& target : d.morphs) {
        if (target.empty())
            continue;
        uint32_t morphHeader[6] = {kMorphMagic, 0, 0, 0, 0, 0};
        if (!WriteBytes(stream, morphHeader, sizeof morphHeader) ||
            !WriteBytes(stream, target.data(), size_t(d.VertexCount()) * sizeof(Vec3)))
            return false;
    }
    // A mesh without wind data is complete at this point and counts as success.
    return !d.HasWind() || WriteBytes(stream, d.wind.data(), size_t(d.VertexCount()) * 16);
}

void DeleteModelMesh(ModelMesh* mesh)
{
    if (!mesh)
        return;
    // Shared geometry belongs to another mesh, so only the ModelMesh itself goes; deleting the
    // data here would free it twice.
    if (!mesh->sharesGeometry)
        delete mesh->data;
    delete mesh;
}

ModelMesh* CreateModelMesh(const Material& material, const std::vector<uint32_t>& indices,
                           const std::vector<MeshVertex>& vertices, bool cpuOnly)
{
    if (indices.empty() || vertices.empty())
        return nullptr;
    auto* mesh = new ModelMesh;
    ModelMesh::SetGeometry(*mesh, vertices.data(), indices.data(),
                           nullptr, static_cast<int>(vertices.size()),
                           static_cast<int>(indices.size()), material, nullptr, nullptr, 0,
                           cpuOnly);
    return mesh;
}

void AppendTransformedMeshes(OwnedPtrList<ModelMesh>& target, const OwnedPtrList<ModelMesh>& source,
                             const Mat4& matrix, bool cpuOnly)
{
    // Null entries and meshes without geometry are skipped, as Transformed reads the data
    // unchecked; the target may therefore gain fewer meshes than the source holds.
    for (const ModelMesh* mesh : source)
        if (mesh && mesh->data)
            target.Add(mesh->Transformed(matrix, nullptr, cpuOnly));
}
