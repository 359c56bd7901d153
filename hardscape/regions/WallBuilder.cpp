/*
 * Builds a wall as a body, an optional band below the top and an optional cap along a line. Build
 * has a SlabBuilder make the cap meshes and takes over the two side lines it prepared, paired
 * point by point with edge and corner flags. It thins these lines, then hands them through the
 * members to the band, top and side helpers, so the helpers rely on Build having filled and
 * simplified that state first. Body faces gather in one mesh and band faces in another, each
 * finished with its own material.
 */
#include "hardscape/regions/WallBuilder.h"

#include "core/PolylineEdit.h"
#include "core/TessellateBand.h"
#include "core/TrimPolyline.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Texture repeats per unit of length: an edge 72 long advances u by 2.
constexpr float kRepeat = 1.0f / 36.0f;

float WallPlanDistance(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Direction in plan, heights ignored. Points that coincide give a zero vector instead of a
// division by zero.
Vec3 PlanUnit(const Vec3& from, const Vec3& to)
{
    const float len = WallPlanDistance(from, to);
    return len > 1e-12f ? Vec3{(to.x - from.x) / len, 0.0f, (to.z - from.z) / len} : Vec3{0, 0, 0};
}

Material MakeMaterial(const ObjectMaterial& source, int32_t shader)
{
    Material m;
    m.SetTexture(source, 0);
    m.SetShader(shader);
    return m;
}

} // namespace

WallBuilder::WallBuilder(const ObjectMaterial& body, const ObjectMaterial& band, const ObjectMaterial& cap)
    : capMaterial(MakeMaterial(cap, 1)), bandMaterial(MakeMaterial(band, 3)), bodyMaterial(MakeMaterial(body, 13))
{
}

WallBuilder::~WallBuilder() = default;

void WallBuilder::Build(float thickness_, float bandHeight_, std::vector<ModelMesh*>& meshesOut,
                        std::vector<ModelMesh*>& capMeshesOut, bool topBand_, int capType_,
                        const std::vector<Vec3>& line, const std::vector<uint8_t>& capEdgeFlags, float capHeight_,
                        float capOverhang_, std::vector<Vec3>* footprintOut, float baseHeight_, bool bottomFace_,
                        bool closed_, const std::vector<uint8_t>& corners, bool fitBandTexture_)
{
    // Returns before any member or output list is touched.
    if (line.size() < 2)
        return;
    thickness = thickness_;
    capHeight = capHeight_;
    capOverhang = capOverhang_;
    bandHeight = bandHeight_;
    // A cap type the slab builder does not know would leave no outline to build on: no cap.
    capType = capType_ >= 0 && capType_ <= 4 ? capType_ : 0;
    topBand = topBand_;
    baseHeight = baseHeight_;
    bottomFace = bottomFace_;
    closed = closed_;
    fitBandTexture = fitBandTexture_;
    // A fitted band scales u by its own height, so the texture keeps its proportions: at height 12
    // it repeats every 12 units. The floor of 0.1 keeps a flat band from dividing by zero.
    bandTexScale = fitBandTexture ? 1.0f / std::max(bandHeight, 0.1f) : kRepeat;
    {
        // Runs for cap type 0 as well, because both side lines come from it. They are copied out
        // before the builder goes out of scope.
        SlabBuilder slab;
        slab.Build(capMeshesOut, capType == 3 ? bodyMaterial : capMaterial, thickness, capHeight, capOverhang, line,
                   closed, capEdgeFlags, capType, nullptr, 1.0f, true, nullptr, 0.0f, corners, true, nullptr, true,
                   false, true);
        lineA = slab.outline;
        lineB = slab.offsetOutline;
        edgeFlags = slab.edgeFlags;
        cornerFlags = slab.cornerFlags;
    }
    // Everything below pairs lineA[i] with lineB[i], so lines of unequal length cannot be used.
    // Cap meshes may already have been added by then.
    if (lineA.size() < 2 || lineB.size() != lineA.size())
        return;
    const size_t n = lineA.size();
    edgeFlags.resize(n, 0);
    cornerFlags.resize(n, 0);
    // Points that simplification must keep: the corners, and both points of a place where the edge
    // flag changes. With flags 0, 0, 1, 1 points 1 and 2 are kept, so edges with different flags
    // are never merged into one.
    std::vector<uint8_t> keep = cornerFlags;
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 == n && !closed)
            break;
        const size_t j = (i + 1) % n;
        if (edgeFlags[i] != edgeFlags[j])
            keep[i] = keep[j] = 1;
    }
    std::vector<int32_t> removed;
    SimplifyPolylineTo(lineA, lineB, closed, &removed, 0.001f, kNone, &keep);
    // The flags must stay parallel to the thinned lines. Each erase shifts the later entries, so
    // the indices have to run from high to low or refer to the list as already shortened.
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < edgeFlags.size()) {
            edgeFlags.erase(edgeFlags.begin() + index);
            cornerFlags.erase(cornerFlags.begin() + index);
        }
    if (topBand)
        BuildTopBand(meshesOut);
    Mesh body(true);
    BuildTop(body);
    BuildSides(body);
    if (body.indices.size() >= 3)
        body.Finish(meshesOut, bodyMaterial);
    // Uses the thinned lines. The reversal works on a copy, which leaves lineA paired with lineB.
    if (footprintOut) {
        std::vector<Vec3> reversed = lineA;
        ReversePoints(reversed);
        TessellateBand(reversed, lineB, *footprintOut, closed);
    }
}

// Without a cap the whole top is covered. With one, just the edges whose flag is zero get a strip,
// lowered by the cap height to meet the top of the band or, without a band, of the sides.
void WallBuilder::BuildTop(Mesh& mesh)
{
    const size_t n = lineA.size();
    const size_t edges = closed ? n : n - 1;
    if (capType == 0) {
        // Across the top u runs from the second line (0) to the first; along it the distance
        // run on the first line.
        float along = 0.0f;
        const Vec3 up{0, 1, 0};
        for (size_t i = 0; i < edges; ++i) {
            const size_t j = (i + 1) % n;
            const float next = along + WallPlanDistance(lineA[i], lineA[j]) * kRepeat;
            const float across = thickness * kRepeat;
            // Wound to face up, as every other face of the wall winds outward.
            mesh.AddQuad({lineB[i], up, 0.0f, along}, {lineB[j], up, 0.0f, next}, {lineA[j], up, across, next},
                         {lineA[i], up, across, along});
            along = next;
        }
        return;
    }
    for (size_t i = 0; i < edges; ++i) {
        if (edgeFlags[i] != 0)
            continue;
        const size_t j = (i + 1) % n;
        const Vec3 drop{0, capHeight, 0};
        mesh.AddStripBetween({lineB[i] - drop, lineB[j] - drop}, {lineA[i] - drop, lineA[j] - drop}, kRepeat, false,
                             false, false, 0.0f, false);
    }
}

void WallBuilder::BuildSides(Mesh& mesh)
{
    // The top is trimmed and the same points are then dropped from the bottom, so both still match
    // one to one when the strip is made.
    std::vector<Vec3> topA = lineA, bottomA = lineA;
    std::vector<int32_t> removed;
    TrimPolyline(topA, closed, &removed, cornerFlags.empty() ? nullptr : &cornerFlags, 0.001f);
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < bottomA.size())
            bottomA.erase(bottomA.begin() + index);
    for (Vec3& p : bottomA)
        p.y = baseHeight;

    // The second side takes the first side's heights, so both end level. This has to come before
    // the trim, while the indices of the two lines still agree.
    std::vector<Vec3> topB = lineB, bottomB = lineB;
    for (size_t i = 0; i < topB.size() && i < lineA.size(); ++i)
        topB[i].y = lineA[i].y;
    for (Vec3& p : bottomB)
        p.y = baseHeight;
    removed.clear();
    TrimPolyline(topB, closed, &removed, cornerFlags.empty() ? nullptr : &cornerFlags, 0.001f);
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < bottomB.size())
            bottomB.erase(bottomB.begin() + index);

    // The body sides start where the band ends: a cap of 2 and a band of 12 lower them by 14.
    float d = topBand ? -bandHeight : 0.0f;
    if (capType != 0)
        d -= capHeight;
    for (Vec3& p : topA)
        p.y += d;
    for (Vec3& p : topB)
        p.y += d;
    mesh.AddStripBetween(topA, bottomA, kRepeat, closed, true, true, baseHeight, false);
    // Bottom and top swap places compared with the first side, which turns the faces the opposite
    // way, outward on this side too.
    mesh.AddStripBetween(bottomB, topB, kRepeat, closed, true, true, baseHeight, false);
    if (bottomFace) {
        // Starts again from the member lines, since the two sides were trimmed separately and may
        // no longer have equal counts.
        std::vector<Vec3> a = lineA, b = lineB;
        for (Vec3& p : a)
            p.y = baseHeight;
        for (Vec3& p : b)
            p.y = baseHeight;
        mesh.AddStripBetween(a, b, kRepeat, closed, false, false, 0.0f, false);
    }
    // A closed wall has no ends. The far end passes top before bottom, the reverse of the near
    // end, so the two face away from each other.
    if (!closed && !topA.empty() && !topB.empty() && !bottomA.empty() && !bottomB.empty()) {
        mesh.AddStripBetween({bottomA.front(), bottomB.front()}, {topA.front(), topB.front()}, kRepeat, false, true,
                             true, baseHeight, false);
        mesh.AddStripBetween({topA.back(), topB.back()}, {bottomA.back(), bottomB.back()}, kRepeat, false, true, true,
                             baseHeight, false);
    }
}

void WallBuilder::BuildTopBand(std::vector<ModelMesh*>& meshesOut)
{
    Mesh mesh(true);
    const size_t n = lineA.size();
    // Each side keeps its own running u, because at a bend the outer side is longer than the
    // inner. Carrying it over makes the texture continue from edge to edge.
    float uA = 0.0f, uB = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 == n && !closed)
            break;
        const size_t j = (i + 1) % n;
        const float a1 = uA + WallPlanDistance(lineA[i], lineA[j]) * bandTexScale;
        const float b1 = uB + WallPlanDistance(lineB[i], lineB[j]) * bandTexScale;
        AddTopBandSegment(int(i), int(j), mesh, uA, a1, uB, b1);
        uA = a1;
        uB = b1;
    }
    if (mesh.indices.size() >= 3)
        mesh.Finish(meshesOut, bandMaterial);
}

void WallBuilder::AddTopBandSegment(int i, int j, Mesh& mesh, float uA0, float uA1, float uB0, float uB1)
{
    const size_t si = size_t(i), sj = size_t(j), last = lineA.size() - 1;
    // Normals point across the wall from the second line to the first. Neighbouring segments
    // compute the same one at a shared point, so shading runs on smoothly through a bend.
    const Vec3 nI = PlanUnit(lineB[si], lineA[si]), nJ = PlanUnit(lineB[sj], lineA[sj]);
    const float lower = capType != 0 ? capHeight : 0.0f;
    // A fitted band shows the full texture height whatever its size; otherwise v follows the
    // height, so 18 gives -0.5.
    const float vBottom = fitBandTexture ? -1.0f : -bandHeight / 36.0f;
    auto top = [&](const Vec3& p) { return Vec3{p.x, p.y - lower, p.z}; };
    auto bottom = [&](const Vec3& p) { return Vec3{p.x, p.y - lower - bandHeight, p.z}; };
    // Each piece winds towards its normal, away from the wall.
    mesh.AddQuad({bottom(lineA[si]), nI, uA0, vBottom}, {top(lineA[si]), nI, uA0, 0.0f},
                 {top(lineA[sj]), nJ, uA1, 0.0f}, {bottom(lineA[sj]), nJ, uA1, vBottom});
    // This side is walked from j back to i, and 1 - u keeps u rising in that direction: for u from
    // 0 to 2 it goes from -1 to 1.
    mesh.AddQuad({bottom(lineB[sj]), -nJ, 1.0f - uB1, vBottom}, {top(lineB[sj]), -nJ, 1.0f - uB1, 0.0f},
                 {top(lineB[si]), -nI, 1.0f - uB0, 0.0f}, {bottom(lineB[si]), -nI, 1.0f - uB0, vBottom});
    const float across = bandTexScale * thickness;
    // Closes the open start, facing back along the first edge. A wall of a single edge gets both
    // ends from the same call.
    if (i == 0 && !closed && lineA.size() > 1) {
        const Vec3 n = PlanUnit(lineA[1], lineA[0]);
        mesh.AddQuad({bottom(lineB[0]), n, 0.0f, vBottom}, {top(lineB[0]), n, 0.0f, 0.0f},
                     {top(lineA[0]), n, across, 0.0f}, {bottom(lineA[0]), n, across, vBottom});
    }
    // The sides are taken in the reverse order of the start, as this end faces the other way.
    if (sj == last && !closed && last > 0) {
        const Vec3 n = PlanUnit(lineA[last - 1], lineA[last]);
        mesh.AddQuad({bottom(lineA[last]), n, 0.0f, vBottom}, {top(lineA[last]), n, 0.0f, 0.0f},
                     {top(lineB[last]), n, across, 0.0f}, {bottom(lineB[last]), n, across, vBottom});
    }
}
