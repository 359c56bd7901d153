/*
 * Turns closed outlines into the meshes of a raised slab with an edge strip, and measures flat
 * decking. BuildCoping runs each outline through SlabBuilder, builds wall and band quads from the
 * face outline it gets back, then lays top and bottom as polygons over all outlines together.
 * BuildDeckingSurface meshes and clips the outlines for the area, and takes the perimeter from the
 * outlines less the pools. SampleCopingOutline prepares a curve as three arrays that must stay
 * index for index in step.
 */
#include "hardscape/decks/BuildCoping.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "core/Tessellate.h"
#include "core/Vec3.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/Object.h"
#include "plan/dimensions/BuildWideLineGeom.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/Mesh.h"
#include "shape/Curve.h"
#include "shape/kernels/OutlineBsp.h"
#include "water/pools/Pool.h"

#include <algorithm>
#include <cmath>

namespace {

// Scale from lengths to texture coordinates: one repeat per 36 units, so a 72 unit edge runs from
// 0 to 2.
constexpr float kCopingPerInch = 1.0f / 36.0f;

Vec3 CopingPlanDirection(const Vec3& from, const Vec3& to)
{
    Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    Vec3Normalize(d);
    return d;
}

// The quad of one edge between two heights, corners k-upper, k+1-upper, k+1-lower, k-lower.
void CopingAddFaceQuad(Mesh& mesh, const Vec3& p, const Vec3& q, const Vec3& np, const Vec3& nq, float upper,
                 float lower, float u0, float u1, float vUpper, float vLower)
{
    const MeshVertex a{{p.x, upper, p.z}, np, u0, vUpper};
    const MeshVertex b{{q.x, upper, q.z}, nq, u1, vUpper};
    const MeshVertex c{{q.x, lower, q.z}, nq, u1, vLower};
    const MeshVertex d{{p.x, lower, p.z}, np, u0, vLower};
    mesh.AddQuad(a, b, c, d);
}

void CopingFinishClipped(Mesh& mesh, std::vector<ModelMesh*>& target, const Material& material,
                   const std::vector<const OutlineBsp*>& clips)
{
    // Without a single triangle nothing is appended to the target list.
    if (mesh.indices.size() < 3)
        return;
    mesh.FinishWith(target, material, clips);
}

} // namespace

void BuildCoping(const CopingMaterials& materials, std::vector<ModelMesh*>& surfaceMeshes,
                 std::vector<ModelMesh*>& wallMeshes, std::vector<ModelMesh*>& copingMeshes, float depth,
                 float top, const std::vector<std::vector<Vec3>>& outlines,
                 const std::vector<std::vector<uint8_t>>& copingFlags, int copingType, float copingLength,
                 float copingHeight, float overhang, const std::vector<const OutlineBsp*>& clipOutlines,
                 std::vector<std::vector<Vec3>>& edgeOutlines, std::vector<std::vector<Vec3>>& innerOutlines,
                 const std::vector<std::vector<uint8_t>>& cornerData, bool seamless, float bandHeight,
                 std::vector<ModelMesh*>& bandMeshes, bool addBand, bool quarterRound, bool stretchBand,
                 bool addBottom)
{
    // The slab builder knows five edge types; anything else a file may hold builds no coping
    // rather than reading outlines it never prepared.
    if (copingType < 0 || copingType > 4)
        copingType = 0;
    // With height 0 lipBottom equals top, so no lip quads are built and the walls start right at
    // the top.
    if (copingType == 0)
        copingHeight = 0.0f;
    const float lipBottom = top - copingHeight;
    const float bottom = lipBottom - depth;
    // The band stops at the base. With lipBottom 18 and bottom 12, a band height of 4 ends at 14
    // and one of 10 ends at 12.
    const float bandBottom = std::max(lipBottom - bandHeight, bottom);
    // A stretched band shows one texture repeat over its full height. The floor of 0.1 keeps a
    // zero height from dividing by zero.
    const float bandScale = stretchBand ? 1.0f / std::max(bandHeight, 0.1f) : kCopingPerInch;

    Mat4 horizontal = kIdentityMatrix; // (x/36, z/36)
    // The identity's other diagonal terms would mix the height into the texture coordinates, so
    // the matrix is zeroed before its two scales are set.
    std::fill(std::begin(horizontal.m), std::end(horizontal.m), 0.0f);
    horizontal.m[0] = kCopingPerInch;
    horizontal.m[9] = kCopingPerInch;
    horizontal.m[15] = 1.0f;

    const size_t count = outlines.size();
    // Both lists get one entry per outline up front, so index i still matches outlines[i] when the
    // loop skips an outline's faces.
    edgeOutlines.assign(count, {});
    innerOutlines.assign(count, {});
    std::vector<std::vector<Vec3>> topOutlines;
    Mesh wall, band;
    static const std::vector<uint8_t> kNone;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t>& flags = i < copingFlags.size() ? copingFlags[i] : kNone;
        const std::vector<uint8_t>& corners = i < cornerData.size() ? cornerData[i] : kNone;
        SlabBuilder builder;
        builder.Build(copingMeshes, copingType == 3 ? materials.surface : materials.coping, copingLength,
                      copingHeight, overhang, outlines[i], true, flags, copingType, &clipOutlines, -1.0f, false,
                      nullptr, 0.0f, corners, seamless, nullptr, false, quarterRound, false);
        edgeOutlines[i] = builder.outline;
        ReversePoints(edgeOutlines[i]);
        innerOutlines[i] = builder.offsetOutline;

        std::vector<Vec3> inner, face;
        std::vector<uint8_t> marks;
        builder.GetInnerOutline(inner, face, marks);
        if (!inner.empty())
            topOutlines.push_back(std::move(inner));
        const size_t n = face.size();
        // An outline without usable face data gets no walls or band, but keeps the strip, the edge
        // outlines and the top polygon stored above.
        if (n < 2 || marks.size() != n)
            continue;

        // Each point's normal is the normalised sum of the perpendiculars of the two edges meeting
        // there. An edge along +x followed by one along +z gives (0, 0, 1) + (-1, 0, 0), so about
        // (-0.71, 0, 0.71). Which side it points to is settled per face below.
        std::vector<Vec3> smooth(n);
        for (size_t k = 0; k < n; ++k) {
            const Vec3& prev = face[(k + n - 1) % n];
            const Vec3& next = face[(k + 1) % n];
            const Vec3 in = CopingPlanDirection(prev, face[k]);
            const Vec3 out = CopingPlanDirection(face[k], next);
            Vec3 sum = Vec3{-in.z, 0.0f, in.x} + Vec3{-out.z, 0.0f, out.x};
            Vec3Normalize(sum);
            smooth[k] = sum;
        }
        float d0 = 0.0f;
        for (size_t k = 0; k < n; ++k) {
            const Vec3& p = face[k];
            const Vec3& q = face[(k + 1) % n];
            const float d1 = d0 + std::hypot(q.x - p.x, q.z - p.z);
            const float drop = bottom - top;
            // The negative drop turns the perpendicular to the wanted side. For an edge from (0,
            // 0) to (10, 0) with a drop of -8 this is (0, 0, -80), normalised to (0, 0, -1).
            Vec3 faceNormal{drop * (p.z - q.z), 0.0f, drop * (q.x - p.x)};
            Vec3Normalize(faceNormal);
            // Flips the shared normal to the face's side and uses it only where the outline turns
            // gently. At a 90 degree corner the dot product is 0.71, so the face's own normal
            // keeps the edge sharp; at a 30 degree turn it is 0.97 and the shading runs through.
            auto endNormal = [&](Vec3 s) {
                if (Dot(s, faceNormal) < 0.0f)
                    s = s * -1.0f;
                return Dot(s, faceNormal) < 0.9f ? faceNormal : s;
            };
            const Vec3 np = endNormal(smooth[k]);
            const Vec3 nq = endNormal(smooth[(k + 1) % n]);
            if (!marks[k] && copingHeight > 0.0f)
                CopingAddFaceQuad(wall, p, q, np, nq, top, lipBottom, d0 * kCopingPerInch, d1 * kCopingPerInch,
                            copingHeight * kCopingPerInch, 0.0f);
            // The faces stack downwards: the band, when taller than 0.1, takes the upper part and
            // moves the wall's start to its lower edge. A band reaching the base leaves no wall.
            float wallTop = lipBottom;
            if (addBand && bandBottom < lipBottom - 0.1f) {
                CopingAddFaceQuad(band, p, q, np, nq, lipBottom, bandBottom, d0 * bandScale, d1 * bandScale, 0.0f,
                            -(lipBottom - bandBottom) * bandScale);
                wallTop = bandBottom;
            }
            if (bottom < wallTop)
                CopingAddFaceQuad(wall, p, q, np, nq, wallTop, bottom, d0 * kCopingPerInch, d1 * kCopingPerInch, 0.0f,
                            -(wallTop - bottom) * kCopingPerInch);
            // The distance carries on from edge to edge, so the texture runs around the outline
            // without restarting at corners.
            d0 = d1;
        }
    }

    if (!topOutlines.empty()) {
        for (std::vector<Vec3>& outline : topOutlines) {
            ReversePoints(outline);
            for (Vec3& p : outline)
                p.y = top;
        }
        Mesh surface;
        surface.AddPolygon(topOutlines.data(), int(topOutlines.size()), {0, 1, 0}, horizontal);
        CopingFinishClipped(surface, surfaceMeshes, materials.surface, clipOutlines);
    }

    if (addBottom) {
        std::vector<std::vector<Vec3>> base = edgeOutlines;
        for (std::vector<Vec3>& outline : base) {
            for (Vec3& p : outline)
                p.y = bottom;
            // edgeOutlines was reversed when it was stored; reversing this copy gives the downward
            // polygon the slab builder's own order again.
            ReversePoints(outline);
        }
        Mesh under;
        under.AddPolygon(base.data(), int(base.size()), {0, -1, 0}, horizontal);
        Box3 clipBox = kEmptyBox3;
        for (const OutlineBsp* clip : clipOutlines) {
            if (!clip)
                continue;
            const Box3& b = clip->Bounds();
            if (Box3IsEmpty(b))
                continue;
            Box3Extend(clipBox, Box3Min(b));
            Box3Extend(clipBox, Box3Max(b));
        }
        // Below everything the clip outlines reach, nothing can cut the bottom.
        if (Box3IsEmpty(clipBox) || bottom < clipBox.minY)
            under.Finish(surfaceMeshes, materials.surface);
        else
            CopingFinishClipped(under, surfaceMeshes, materials.surface, clipOutlines);
    }

    CopingFinishClipped(wall, wallMeshes, materials.surface, clipOutlines);
    if (addBand)
        CopingFinishClipped(band, bandMeshes, materials.band, clipOutlines);
}

void OutlineDifference(const std::vector<std::vector<Vec3>>& outer, const std::vector<std::vector<Vec3>>& holes,
                       std::vector<std::vector<Vec3>>& out)
{
    // The result is emptied before the inputs are read, so it must not be the same list as outer
    // or holes.
    out.clear();
    OutlineSubtract(outer, holes, out);
}

namespace {

constexpr uint32_t kDeckingSurfaceType = 10;
constexpr int32_t kDeckingSurfaceShader = 115;
constexpr float kDeckingLift = 0.2f;

void DeckingSetHeight(std::vector<Vec3>& outline, float y)
{
    for (Vec3& p : outline)
        p.y = y;
}

} // namespace

void BuildDeckingSurface(float elevation, const std::vector<std::vector<Vec3>>& outlines,
                         const std::vector<const OutlineBsp*>& clipOutlines, const std::vector<ObjectHandle>& handles,
                         float& perimeter, float& area, std::unique_ptr<WideLineRenderGeom>* planOutline,
                         std::vector<ModelMesh*>* highlightMeshes)
{
    static const float kWhite[4] = {1, 1, 1, 1};
    const Material white(kWhite, nullptr, kDeckingSurfaceType, kDeckingSurfaceShader, false);

    // These meshes belong to this function: they are measured, copied into the highlight if one is
    // asked for, and then deleted.
    std::vector<ModelMesh*> surface;
    if (!outlines.empty()) {
        Mesh mesh;
        mesh.AddPolygon(outlines.data(), int(outlines.size()), {0, 1, 0}, kIdentityMatrix);
        CopingFinishClipped(mesh, surface, white, clipOutlines);
    }

    // Every triangle counts, whichever way it faces.
    double total = 0.0;
    for (const ModelMesh* m : surface) {
        if (!m || !m->data || m->material.type != kDeckingSurfaceType)
            continue;
        const std::vector<MeshVertex>& v = m->data->vertices;
        const std::vector<uint32_t>& idx = m->data->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size())
                continue;
            const Vec3 a = v[idx[i]].position;
            const Vec3 e1 = v[idx[i + 1]].position - a;
            const Vec3 e2 = v[idx[i + 2]].position - a;
            // Half the cross product's length: edges of 3 and 4 at a right angle give 6. The sum
            // is kept in double so that many small triangles do not lose precision.
            total += 0.5 * double(Length(Cross(e1, e2)));
        }
    }
    area = float(total);

    if (highlightMeshes) {
        // The caller's list owns its old meshes up to here, so they are deleted before it is
        // emptied.
        for (ModelMesh* m : *highlightMeshes)
            DeleteModelMesh(m);
        highlightMeshes->clear();
        Mesh lifted;
        for (const ModelMesh* m : surface)
            if (m)
                lifted.AppendModelMesh(*m);
        lifted.Translate({0, kDeckingLift, 0});
        lifted.Finish(*highlightMeshes, white);
    }
    for (ModelMesh* m : surface)
        DeleteModelMesh(m);

    const float lineHeight = elevation + kDeckingLift;
    std::vector<std::vector<Vec3>> outer = outlines;
    for (std::vector<Vec3>& outline : outer)
        DeckingSetHeight(outline, lineHeight);
    std::vector<std::vector<Vec3>> pools;
    for (const ObjectHandle& handle : handles) {
        // Handles of deleted objects and of objects that are not pools are passed over.
        Object* object = Object::FromHandle(handle);
        if (!object || !object->IsKindOf(Pool::kClassId))
            continue;
        // The pool's outer outline (its walls' outside) once the pool is built; before that, the
        // outline drawn.
        const Pool* pool = static_cast<const Pool*>(object);
        std::vector<std::vector<Vec3>> own;
        if (pool->outerClosed && !pool->outerOutline.empty())
            own = pool->outerOutline;
        else
            own.push_back(pool->Outline().poly.points);
        for (std::vector<Vec3>& outline : own) {
            DeckingSetHeight(outline, lineHeight);
            pools.push_back(std::move(outline));
        }
    }
    std::vector<std::vector<Vec3>> result;
    OutlineDifference(outer, pools, result);
    // Hole boundaries count too: a 100 by 50 deck around a 20 by 10 pool lying wholly inside
    // measures 300 + 60 = 360.
    double length = 0.0;
    for (std::vector<Vec3>& outline : result) {
        DeckingSetHeight(outline, lineHeight);
        length += PolylineLength(outline.data(), int(outline.size()), true);
    }
    perimeter = float(length);

    if (planOutline) {
        planOutline->reset();
        LineStyle style;
        style.type = 1;
        style.width = 3.0f;
        style.corner = 0;
        *planOutline = BuildWideLineGeom(style, result, true, 9999999.0f, 0.0f);
    }
}

namespace {

float CopingOutlineNormalY(const std::vector<Vec3>& points)
{
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y;
}

} // namespace

CopingOutline SampleCopingOutline(const Curve& source, const Mat4& transform, bool outer)
{
    CopingOutline out;
    Curve curve = source;
    curve.Transform(transform);
    std::vector<PolyVertexInfo> records;
    curve.Sample(out.points, false, &records);
    const size_t n = out.points.size();
    // Flags are looked up by point index, so without one record per point an empty outline is
    // returned.
    if (records.size() != n) {
        out.points.clear();
        return out;
    }
    out.corners = GetCornerFlags(records);
    out.corners.resize(n, 0);
    out.edges.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const int at = records[i].source;
        const CurvePoint* control = at >= 0 && size_t(at) < curve.points.size() ? &curve.points[size_t(at)] : nullptr;
        if (out.corners[i]) {
            // A corner kind from 1 to 3 is kept and another value becomes 1, so 0 or 7 reads as 1.
            // Points that are not corners stay 0.
            const int type = control ? int(control->data[1]) : 1;
            out.corners[i] = uint8_t(type >= 1 && type <= 3 ? type : 1);
        }
        out.edges[i] = control && control->data[0] > 0.0f ? 1 : 0;
    }
    const bool up = n < 2 || CopingOutlineNormalY(out.points) > 0.0f;
    if (n >= 2 && up != outer) {
        ReversePoints(out.points);
        std::reverse(out.corners.begin(), out.corners.end());
        std::reverse(out.edges.begin(), out.edges.end());
        // Corners belong to points, but edges lie between them. Points A B C with edges AB BC CA
        // reverse to C B A with CA BC AB; the rotation by one gives BC AB CA, which fits the edges
        // leaving C, B and A.
        std::rotate(out.edges.begin(), out.edges.begin() + 1, out.edges.end());
    }
    return out;
}
