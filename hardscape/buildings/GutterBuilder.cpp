/*
 * Hangs gutters along the eaves of a roof. Build welds the corners of the faces that are not
 * gables, picks the edges lying at eave height and joins them into chains, and Sweep draws a
 * profile along each chain into the mesh, with caps at the ends of an open one. The profile is cut
 * from the end face of a model by LoadProfile and kept in a cache that all builders share. While
 * that cache is empty, Build tries to load it again and adds nothing if that fails.
 */
#include "hardscape/buildings/GutterBuilder.h"

#include "core/Mat4.h"
#include "core/PolylineOffset.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "core/WeldVertices.h"
#include "hardscape/buildings/RoofBuilder.h"
#include "objects/DesignHost.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>

namespace {

const wchar_t kGutterModel[] = L"data\\building\\gutter\\gutter.bfm";

bool SamePlan(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

bool SamePosition(const MeshVertex& a, const MeshVertex& b)
{
    return std::fabs(a.position.x - b.position.x) < 1e-5f &&
           std::fabs(a.position.y - b.position.y) < 1e-5f &&
           std::fabs(a.position.z - b.position.z) < 1e-5f;
}

// Compares eight floats in a row from position.x, so it counts on position, normal, u and v lying
// one after the other in MeshVertex. A NaN in either vertex makes them differ.
bool SameVertex(const MeshVertex& a, const MeshVertex& b)
{
    const float* p = &a.position.x;
    const float* q = &b.position.x;
    for (int i = 0; i < 8; ++i)
        if (!(std::fabs(p[i] - q[i]) < 1e-5f))
            return false;
    return true;
}

Vec3 PlanPerpendicular(const Vec3& a, const Vec3& b)
{
    // Outward: the eave edges run with the footprint, whose inside lies at (dz, -dx).
    Vec3 d = {b.x - a.x, 0, b.z - a.z};
    // An edge from (0, 0) to (10, 0) in x and z gives (0, 0, 1), with the footprint on the -z
    // side. An edge of no length gives the zero vector instead of a division by 0.
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len <= 0)
        return {0, 0, 0};
    return {-d.z / len, 0, d.x / len};
}

Vec3 TurnY(const Vec3& v, float angle)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, angle);
    Vec3 out = v;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

} // namespace

std::vector<MeshVertex>& GutterBuilder::ProfileCache()
{
    static std::vector<MeshVertex> profile;
    return profile;
}

void GutterBuilder::LoadProfile()
{
    // The model is held only during this call, so the profile has to be copied out of it. Each
    // early return leaves the cache empty.
    ResourceRef hold(static_cast<Resource*>(TheDesignHost().LoadModelCopy(kGutterModel)));
    Model* model = static_cast<Model*>(hold.Get());
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    if (meshes.size() != 1 || !meshes[0]->data)
        return;
    const Box3 bounds = model->GetBounds();
    const MeshData& data = *meshes[0]->data;
    const float endZ = bounds.minZ + 1e-5f;
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    const size_t vertexCount = data.vertices.size();
    // An edge belongs to the profile when both its ends lie on the face at the lowest z. A side
    // triangle with two corners there gives one edge, a triangle with one corner there gives none.
    for (size_t t = 0; t + 2 < data.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = data.indices[t + size_t(k)],
                           b = data.indices[t + size_t((k + 1) % 3)];
            if (a >= vertexCount || b >= vertexCount)
                continue;
            if (data.vertices[a].position.z < endZ && data.vertices[b].position.z < endZ)
                edges.emplace_back(a, b);
        }
    if (edges.empty())
        return;
    // The walk starts at the end-face vertex nearest to the model's origin.
    uint32_t start = edges[0].first;
    float best = 1e30f;
    for (const auto& e : edges)
        for (uint32_t v : {e.first, e.second}) {
            const Vec3& p = data.vertices[v].position;
            const float d = p.x * p.x + p.y * p.y + p.z * p.z;
            if (d < best) {
                best = d;
                start = v;
            }
        }
    std::vector<MeshVertex> chain{data.vertices[start]};
    std::vector<uint8_t> used(edges.size(), 0);
    // Each edge is walked at most once, so a damaged model cannot keep the walk going.
    for (size_t step = 0; step < edges.size(); ++step) {
        // Refers into chain, so it must not be used once the push_back calls below have run: they
        // may move the vertices.
        const MeshVertex& here = chain.back();
        size_t found = edges.size();
        uint32_t nearEnd = 0, farEnd = 0;
        // Edges are joined by position and not by index, because a sharp corner has several
        // vertices in one place with different normals. An edge may be met from either end.
        for (size_t e = 0; e < edges.size() && found == edges.size(); ++e) {
            if (used[e])
                continue;
            if (SamePosition(data.vertices[edges[e].first], here)) {
                found = e;
                nearEnd = edges[e].first;
                farEnd = edges[e].second;
            } else if (SamePosition(data.vertices[edges[e].second], here)) {
                found = e;
                nearEnd = edges[e].second;
                farEnd = edges[e].first;
            }
        }
        if (found == edges.size())
            break;
        // Mark every copy of this edge (the two triangles of a quad may both hold it).
        for (size_t e = 0; e < edges.size(); ++e) {
            const MeshVertex& a = data.vertices[edges[e].first];
            const MeshVertex& b = data.vertices[edges[e].second];
            const MeshVertex& n = data.vertices[nearEnd];
            const MeshVertex& f = data.vertices[farEnd];
            if ((SamePosition(a, n) && SamePosition(b, f)) ||
                (SamePosition(a, f) && SamePosition(b, n)))
                used[e] = 1;
        }
        // At a sharp corner the next edge starts with another normal, so the corner is put in
        // twice. Sweep makes a quad of no width between the two, and each side keeps its own
        // shading.
        if (!SameVertex(data.vertices[nearEnd], here))
            chain.push_back(data.vertices[nearEnd]);
        chain.push_back(data.vertices[farEnd]);
        if (SamePosition(chain.back(), chain.front()))
            break;
    }
    // Two points are the least that can be swept.
    if (chain.size() < 2)
        return;
    std::reverse(chain.begin(), chain.end());
    ProfileCache() = std::move(chain);
}

void GutterBuilder::Build(double eaveHeight)
{
    WeldableList<Vec3d> points;
    std::vector<uint32_t> indices;
    std::vector<size_t> starts;
    for (const RoofFace& face : roof.faces) {
        if (face.gable)
            continue;
        // Face f owns the indices from starts[f] up to starts[f + 1]; the extra entry after the
        // loop closes the last face.
        starts.push_back(indices.size());
        for (const Vec3D& p : face.points) {
            indices.push_back(uint32_t(points.Items.size()));
            points.Items.push_back(p);
        }
    }
    starts.push_back(indices.size());
    WeldPointsVariants(points, indices, 1e-5);
    std::vector<std::vector<uint32_t>> faces;
    for (size_t f = 0; f + 1 < starts.size(); ++f) {
        std::vector<uint32_t> list;
        // Welded corners can repeat within a face. The indices 4, 4, 7, 9, 4 become 4, 7, 9:
        // neighbours first, then the last against the first. Fewer than three corners make no
        // face.
        for (size_t k = starts[f]; k < starts[f + 1]; ++k)
            if (list.empty() || list.back() != indices[k])
                list.push_back(indices[k]);
        while (list.size() > 1 && list.back() == list.front())
            list.pop_back();
        if (list.size() >= 3)
            faces.push_back(std::move(list));
    }

    if (ProfileCache().empty())
        LoadProfile();
    if (ProfileCache().empty())
        return;

    std::vector<std::pair<Vec3, Vec3>> eaves;
    for (const std::vector<uint32_t>& list : faces)
        for (size_t k = 0; k < list.size(); ++k) {
            const Vec3d& a = points.Items[list[k]];
            const Vec3d& b = points.Items[list[(k + 1) % list.size()]];
            // Both ends have to lie within 0.01 of the eave height, so edges rising to a ridge
            // drop out. The height is set to 0 here, because Sweep adds it again.
            if (std::fabs(a.y - eaveHeight) < 0.01 && std::fabs(b.y - eaveHeight) < 0.01)
                eaves.push_back({{float(a.x), 0, float(a.z)}, {float(b.x), 0, float(b.z)}});
        }

    while (!eaves.empty()) {
        std::vector<Vec3> chain{eaves.front().first, eaves.front().second};
        eaves.erase(eaves.begin());
        // Edges are attached only head to tail, at either end of the chain, so the chain keeps the
        // direction from which PlanPerpendicular finds the outside. With A-B, C-D and B-C, the
        // first pass passes over C-D and attaches B-C; the next pass then attaches C-D. After an
        // erase the indices have shifted, so the search starts over.
        for (bool attached = true; attached;) {
            attached = false;
            for (size_t k = 0; k < eaves.size(); ++k) {
                if (SamePlan(eaves[k].first, chain.back())) {
                    chain.push_back(eaves[k].second);
                } else if (SamePlan(eaves[k].second, chain.front())) {
                    chain.insert(chain.begin(), eaves[k].first);
                } else {
                    continue;
                }
                eaves.erase(eaves.begin() + std::ptrdiff_t(k));
                attached = true;
                break;
            }
        }
        bool closed = false;
        // The smallest ring is a triangle, stored as A, B, C, A, hence more than three points. The
        // repeated point is dropped because Sweep wraps round by itself.
        if (chain.size() > 3 && SamePlan(chain.back(), chain.front())) {
            chain.pop_back();
            closed = true;
        }
        if (chain.size() >= 2)
            Sweep(chain, closed, eaveHeight);
    }
}

// Needs at least two points, as it reads the neighbour of each end. A closed chain must not repeat
// its first point.
void GutterBuilder::Sweep(const std::vector<Vec3>& chain, bool closed, double eaveHeight)
{
    const size_t n = chain.size();
    const std::vector<MeshVertex>& profile = ProfileCache();
    std::vector<Vec3> mitres;
    std::vector<float> scales;
    PolylineMitres(chain, mitres, scales, closed);
    std::vector<Vec3> outgoing(n);
    for (size_t i = 0; i < n; ++i)
        outgoing[i] = closed || i + 1 < n ? PlanPerpendicular(chain[i], chain[(i + 1) % n])
                                          : PlanPerpendicular(chain[i - 1], chain[i]);
    // Sets the profile up at point i: flattened to z = 0, stretched in x by the mitre scale,
    // turned to the mitre and lifted to the eave. The normals turn with the segment instead, so a
    // segment is shaded alike at both ends and the shading breaks at the corner. That is why each
    // segment places its own two rings.
    auto place = [&](size_t i, const Vec3& segmentPerp) {
        std::vector<MeshVertex> ring;
        const float heading = HeadingAngle(mitres[i]);
        const float normalHeading = HeadingAngle(segmentPerp);
        for (const MeshVertex& v : profile) {
            Vec3 p = {v.position.x, v.position.y, 0};
            if (scales[i] != 1.0f)
                p.x *= scales[i];
            p = TurnY(p, heading);
            MeshVertex out;
            out.position = {p.x + chain[i].x, p.y + float(eaveHeight), p.z + chain[i].z};
            out.normal = TurnY(v.normal, normalHeading);
            out.u = out.v = 0;
            ring.push_back(out);
        }
        return ring;
    };
    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const size_t a = s, b = (s + 1) % n;
        const Vec3 perp = PlanPerpendicular(chain[a], chain[b]);
        const std::vector<MeshVertex> ra = place(a, perp), rb = place(b, perp);
        for (size_t k = 0; k + 1 < ra.size(); ++k) {
            mesh.AddQuad(ra[k], ra[k + 1], rb[k + 1], rb[k]);
            // The same quad again with its order and normals reversed, so the thin sheet shows
            // from inside and outside.
            MeshVertex q[4] = {rb[k], rb[k + 1], ra[k + 1], ra[k]};
            for (MeshVertex& v : q)
                v.normal = {-v.normal.x, -v.normal.y, -v.normal.z};
            mesh.AddQuad(q[0], q[1], q[2], q[3]);
        }
    }
    if (closed)
        return;
    for (size_t end : {size_t(0), n - 1}) {
        std::vector<MeshVertex> cap = place(end, outgoing[end]);
        const size_t other = end == 0 ? 1 : n - 2;
        // Points away from the chain: with points at x = 0 and x = 10 it is -x at the first end
        // and +x at the last. It replaces the profile's normals, which face sideways, so the cap
        // is shaded flat.
        Vec3 along = {chain[end].x - chain[other].x, 0, chain[end].z - chain[other].z};
        const float len = std::sqrt(along.x * along.x + along.z * along.z);
        if (len > 0)
            along = {along.x / len, 0, along.z / len};
        for (MeshVertex& v : cap)
            v.normal = along;
        mesh.AddConcavePolygon(cap.data(), int(cap.size()));
        std::reverse(cap.begin(), cap.end());
        for (MeshVertex& v : cap)
            v.normal = {-along.x, -along.y, -along.z};
        mesh.AddConcavePolygon(cap.data(), int(cap.size()));
    }
}
