/*
 * Builds a raised or flat band along an outline by sweeping a cross-section over the edges flagged
 * for it. Build resets the state, makes the section, and lets PrepareOutline produce the outline
 * and its offset line as parallel lists with one edge and one corner flag per point. BuildEdges
 * then finds runs of flagged edges, and BuildEdge fits the ends of each edge to its neighbours
 * before SweepSection lays the faces and BuildEndCap closes the open ends. Trims made on the way
 * are recorded, so GetInnerOutline has to be called after Build to return the line the band leaves
 * inside it.
 */
#include "hardscape/regions/SlabBuilder.h"

#include "core/GeomTests.h"
#include "core/ListAppend.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "render/TextureInfo.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

constexpr double kOffsetSpeedLimit = 32.0;

Vec3 PlanUnit(const Vec3& v)
{
    const float len = std::sqrt(v.x * v.x + v.z * v.z);
    // A vector with next to no plan length gives zero rather than a division by zero. BuildEndCap
    // relies on this to recognise a missing direction.
    return len > 1e-12f ? Vec3{v.x / len, 0.0f, v.z / len} : Vec3{0, 0, 0};
}

float PlanLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The plan direction of v when it is longer than 0.01.
bool PlanDirection(const Vec3& v, Vec3& out)
{
    const float len = PlanLength(v);
    if (len <= 0.01f)
        return false;
    out = {v.x / len, 0.0f, v.z / len};
    return true;
}

// How far the section's top stays in from its front, and how far its front rounding reaches
// across.
float TopInset(const EdgeProfile& profile) { return profile.cornerRadius; }
float EndInset(const EdgeProfile& profile) { return profile.cornerRadius + profile.frontRadius; }

// Whether the picture is laid as a strip: very wide, or one of the four paver strips.
bool IsStripTexture(const Texture* texture)
{
    if (!texture)
        return false;
    // A picture of 1024 by 256 has a ratio of 4 and counts as a strip.
    if (texture->height > 0 && float(texture->width) / float(texture->height) > 3.9f)
        return true;
    std::wstring name = texture->name;
    const size_t slash = name.find_last_of(L"\\/");
    // Folder and extension are dropped and the rest lowered, so the comparison doesn't depend on
    // where the picture lies or how its name is written.
    if (slash != std::wstring::npos)
        name = name.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name = name.substr(0, dot);
    for (wchar_t& c : name)
        c = wchar_t(std::towlower(c));
    return name == L"paver222" || name == L"paver223" || name == L"paver224" || name == L"paver225";
}

} // namespace

SlabBuilder::SlabBuilder() = default;
SlabBuilder::~SlabBuilder() = default;

// Later tests override earlier ones: a quarter round replaces the kind chosen by edge type, and a
// height under 0.01 replaces both with the flat kind 6. An unknown edge type returns -1 before
// that, which makes Build stop.
int SlabBuilder::ProfileKind(int edgeType, bool profiledEnds, bool quarterRound, float height)
{
    int kind = 0;
    switch (edgeType) {
    case 0: kind = 0; break;
    case 1: kind = 1 + (profiledEnds ? 1 : 0); break;
    case 2:
    case 3: kind = 3 + (profiledEnds ? 1 : 0); break;
    case 4: kind = 7 + (profiledEnds ? 1 : 0); break;
    default: return -1;
    }
    if (quarterRound)
        kind = 5;
    if (height < 0.01f)
        kind = 6;
    return kind;
}

// Appends the band's meshes to meshesOut and keeps the prepared outlines in the builder for
// GetInnerOutline. The edge flag at i stands for the edge from point i to the next, the corner
// flag at i for the point itself.
void SlabBuilder::Build(std::vector<ModelMesh*>& meshesOut, const Material& material, float width_, float height,
                        float overhang_, const std::vector<Vec3>& source, bool closed_,
                        const std::vector<uint8_t>& edges, int edgeType_,
                        const std::vector<const OutlineBsp*>* extraGeometry_, float side_, bool profiledEnds_,
                        const void* ignored1, float baseOffset, const std::vector<uint8_t>& corners, bool exactHeight,
                        const void* ignored2, bool trimRunEnds_, bool quarterRound, bool trimOuterSide_)
{
    (void)ignored1;
    (void)ignored2;
    // Kept as a pointer, not a copy: the caller's list must last until the meshes are finished at
    // the end of this call.
    extraGeometry = extraGeometry_;
    mainMaterial = edgeMaterial = material;
    closed = closed_;
    width = width_;
    overhang = overhang_;
    edgeType = edgeType_;
    side = side_ < 0 ? -1.0f : 1.0f;
    profiledEnds = profiledEnds_;
    trimRunEnds = trimRunEnds_;
    trimOuterSide = trimOuterSide_;
    // Length of the short piece that BuildEdge puts at a mitred corner when the picture is a
    // strip.
    cornerGap = 0.08f;
    // A builder used again starts from nothing: its outlines and section are this build's.
    outline.clear();
    offsetOutline.clear();
    cornerFlags.clear();
    edgeFlags.clear();
    trimmedOffsetOutline.clear();
    trimMarkers.clear();
    profile = EdgeProfile();
    // Too few points leave the outlines empty, and GetInnerOutline then returns empty lists.
    if (source.size() < 2)
        return;
    profileKind = ProfileKind(edgeType, profiledEnds, quarterRound, height);
    if (profileKind < 0)
        return;
    const float lift = exactHeight ? 0.0f : 0.1f;
    BuildEdgeProfile(profileKind, profile, width, height + lift, overhang);
    const Texture* colour = mainMaterial.GetColorTexture();
    stripTexture = IsStripTexture(colour);
    vScale = 1.0f;
    if (stripTexture && profile.length > 0.01f) {
        // One picture across the section, whatever the picture's own laid size.
        float aspect = 1.0f;
        if (Texture* picture = mainMaterial.GetColorTexture())
            if (const TextureInfo* info = picture->GetInfo())
                aspect = info->width / std::max(info->height, 1.0f);
        // SweepSection computes v as distance / 36 * vScale, so over the section's full length v
        // runs from 0 to 1 / aspect: with an aspect of 4, up to 0.25. The checks keep an aspect
        // that is zero or not finite out of the division.
        vScale = 36.0f / profile.length;
        if (std::isfinite(aspect) && aspect > 1e-5f)
            vScale /= aspect;
    }
    if (baseOffset + lift != 0.0f)
        for (MeshVertex& p : profile.points)
            p.position.y += baseOffset + lift;
    // Takes plan coordinates to texture coordinates at 36 units a picture. It serves the faces of
    // edge type 3, whose picture runs on across edges and corners without following the band.
    textureMatrix = kIdentityMatrix;
    Mat4RotateX(textureMatrix, -kPi / 2.0f);
    Mat4Scale(textureMatrix, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    roughMaterial = edgeMaterial;
    // Edge type 4 sends its front, back and end faces to this second material, while the rest
    // stays with the main one.
    if (edgeType == 4) {
        roughMaterial.type = kMaterialRoughCut;
        // The material hands out the program's one rough-cut bump picture for this type.
        roughMaterial.SetBumpTexture(nullptr);
    }
    PrepareOutline(source, edges, corners);
    // Edge type 0 prepares the outline but makes no mesh.
    if (edgeType != 0)
        BuildEdges(meshesOut);
}

// Brings the outline, its offset line and both flag lists to the same length and order. Later code
// indexes them together, so a point added or removed in one must be added or removed in the
// others.
void SlabBuilder::PrepareOutline(const std::vector<Vec3>& source, const std::vector<uint8_t>& edges,
                                 const std::vector<uint8_t>& corners)
{
    outline = source;
    edgeFlags = edges;
    cornerFlags = corners;
    const size_t n = outline.size();
    // One flag per point in both lists, whatever the caller handed in.
    edgeFlags.resize(n, 0);
    cornerFlags.resize(n, 0);
    std::vector<uint8_t> keep(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Where the flag changes, a run starts or ends. Both points are kept from the
        // simplification, since losing one would lengthen or shorten the band.
        if (edgeFlags[i] != edgeFlags[j])
            keep[i] = keep[j] = 1;
    }
    std::vector<int32_t> removed;
    SimplifyPolyline(outline, closed, &removed, 0.05f, kNone, &keep);
    for (int32_t index : removed)
        if (index >= 0 && size_t(index) < edgeFlags.size()) {
            // The flags go with their point, so that the following ones stay on the right edges.
            edgeFlags.erase(edgeFlags.begin() + index);
            cornerFlags.erase(cornerFlags.begin() + index);
        }

    PolyOffset offset(kOffsetSpeedLimit);
    offset.Compute(outline, width * side, closed);
    std::vector<int> gone, added;
    std::vector<Vec3> source2 = outline;
    // The offset may drop or add points in the outline as well, so it works on a copy that then
    // becomes the outline. It is given the corner flags directly; the edge flags are brought into
    // line below from the two index lists.
    offset.GetResultWithMap(source2, offsetOutline, cornerFlags, gone, added);
    outline = source2;
    for (int index : gone)
        if (index >= 0 && size_t(index) < edgeFlags.size())
            edgeFlags.erase(edgeFlags.begin() + index);
    for (int index : added) {
        if (index < 0 || size_t(index) > edgeFlags.size())
            continue;
        // A point added on an edge splits it, so the new piece takes the flag of the one before,
        // and at index 0 that of the last. With flags 1, 0, 0 and a point added at 1, the result
        // is 1, 1, 0, 0.
        const uint8_t copy = edgeFlags.empty() ? 0 : (index == 0 ? edgeFlags.back() : edgeFlags[size_t(index) - 1]);
        InsertAt(edgeFlags, index, copy);
    }
    const size_t m = std::min(outline.size(), offsetOutline.size());
    outline.resize(m);
    offsetOutline.resize(m);
    edgeFlags.resize(m, 0);
    cornerFlags.resize(m, 0);

    // Square ends on an open outline.
    if (!closed && m >= 2) {
        // The offset of an open end is set at a right angle to its edge, exactly one width away,
        // whatever the offset calculation put there.
        auto squareEnd = [&](size_t at, const Vec3& p0, const Vec3& p1) {
            const Vec3 n = PlanUnit({-(p1.z - p0.z), 0.0f, p1.x - p0.x});
            offsetOutline[at] = outline[at] + n * (width * side);
        };
        squareEnd(0, outline[0], outline[1]);
        squareEnd(m - 1, outline[m - 2], outline[m - 1]);
    }
    // After the reversal the band lies on the same side of its direction for both values of side.
    // The turn tests in SquareJoint and TrimRunEnds depend on that, and so does the winding of the
    // faces. The edge flags need the extra rotation because they belong to edges, not points.
    if (side < 0) {
        ReversePoints(outline);
        ReversePoints(offsetOutline);
        std::reverse(edgeFlags.begin(), edgeFlags.end());
        if (!edgeFlags.empty())
            std::rotate(edgeFlags.begin(), edgeFlags.begin() + 1, edgeFlags.end());
        std::reverse(cornerFlags.begin(), cornerFlags.end());
    }
    // TrimRunEnds changes this copy and the markers for good, while its changes to offsetOutline
    // are undone after each edge. Marker 0 means the point wasn't trimmed.
    trimmedOffsetOutline = offsetOutline;
    trimMarkers.assign(outline.size(), 0);
}

// Walks the flagged edges in order and collects their faces in two meshes, one per material. The
// texture position u is handed from edge to edge, so the picture runs on along the band.
void SlabBuilder::BuildEdges(std::vector<ModelMesh*>& meshesOut)
{
    Mesh main, rough;
    const int n = int(outline.size());
    if (n < 2)
        return;
    // An open outline has no edge from its last point back to the first.
    const int edges = closed ? n : n - 1;
    auto built = [&](int j) { return j >= 0 && j < edges && edgeFlags[size_t(j)] == 1; };
    float u = 0.0f;
    for (int j = 0; j < edges; ++j) {
        if (!built(j))
            continue;
        const int previous = j > 0 ? j - 1 : (closed ? edges - 1 : -1);
        const int next = j + 1 < edges ? j + 1 : (closed ? 0 : -1);
        // A run starts where the edge before isn't built and ends where the next one isn't. On a
        // closed square with flags 1, 1, 0, 0, edge 0 starts the run and edge 1 ends it; with four
        // ones there is neither start nor end, and the band closes on itself.
        const bool runStart = !(built(previous) && (closed || j > 0));
        const bool runEnd = !built(next) || (!closed && j == edges - 1);
        u = BuildEdge(j, (j + 1) % n, main, rough, u, runStart, runEnd);
    }
    static const std::vector<const OutlineBsp*> none;
    const std::vector<const OutlineBsp*>& outlines = extraGeometry ? *extraGeometry : none;
    main.FinishWith(meshesOut, mainMaterial, outlines);
    rough.FinishWith(meshesOut, roughMaterial, outlines);
}

// Fits both ends of one edge, sweeps the section between them and returns the u at which the next
// edge goes on. The outline points are moved for this edge alone.
float SlabBuilder::BuildEdge(int a, int b, Mesh& main, Mesh& rough, float u, bool runStart, bool runEnd)
{
    // Both edges at a corner share its point but may need it in different places. The prepared
    // positions are saved here and put back at the end, so the next edge starts from them.
    const Vec3 savedA = outline[size_t(a)], savedB = outline[size_t(b)];
    const Vec3 savedOA = offsetOutline[size_t(a)], savedOB = offsetOutline[size_t(b)];
    const int last = int(outline.size()) - 1;
    const float topInset = TopInset(profile);
    // Open ends reach past the outline by what the overhang leaves beyond the profile's top.
    const float h = std::max(overhang - topInset, 0.0f);
    if (h > 0.0f && !closed) {
        const Vec3 along = PlanUnit(savedB - savedA);
        if (a == 0 && runStart) {
            outline[size_t(a)] = outline[size_t(a)] - along * h;
            offsetOutline[size_t(a)] = offsetOutline[size_t(a)] - along * h;
        }
        if (b == last && runEnd) {
            outline[size_t(b)] = outline[size_t(b)] + along * h;
            offsetOutline[size_t(b)] = offsetOutline[size_t(b)] + along * h;
        }
    }
    // The trims and joints come before the lengths and frames are taken, because they move the
    // points from which those are measured.
    if (trimRunEnds)
        TrimRunEnds(a, b, runStart, runEnd);
    // At a corner inside the run SquareJoint may set runStart or runEnd, which from then on means
    // that this end gets a cap, not that the run ends there.
    if (!runStart)
        SquareJoint(a, b, true, runStart);
    if (!runEnd)
        SquareJoint(a, b, false, runEnd);
    const Vec3 oa = outline[size_t(a)], ob = outline[size_t(b)];
    const Vec3 fa = offsetOutline[size_t(a)], fb = offsetOutline[size_t(b)];
    // The mean of the two long sides, in pictures of 36 units: an outline side of 72 and an offset
    // side of 36 advance u by 1.5.
    const float du = (PlanLength(ob - oa) + PlanLength(fb - fa)) * 0.5f / 36.0f;
    const Vec3 d = PlanUnit((ob - oa) + (fb - fa));
    const float startWidth = PlanLength(oa - fa), endWidth = PlanLength(ob - fb);
    // Frames: origin at the offset point, x towards the outline point, y up, z along the edge.
    const Vec3 up{0, 1, 0};
    // A capped end steps in by the front's reach, so that the turned front ends at the run end.
    const float endInset = EndInset(profile);
    const Vec3 startOrigin = runStart && endInset > 0.0f ? fa + d * endInset : fa;
    const Vec3 endOrigin = runEnd && endInset > 0.0f ? fb - d * endInset : fb;
    const Vec3 startFrame[4] = {startOrigin, PlanUnit(oa - offsetOutline[size_t(a)]), up, d};
    const Vec3 endFrame[4] = {endOrigin, PlanUnit(ob - offsetOutline[size_t(b)]), up, d};
    // A strip picture would run round a mitre crooked: a short piece at the corner carries the
    // picture's end (u 0) and the piece along the edge starts or ends clean.
    auto splits = [&](int at, bool runEndHere) {
        const uint8_t corner = cornerFlags[size_t(at)];
        return stripTexture && corner != 0 && corner <= 1 && !runEndHere;
    };
    // Corner flag 1 is the mitre; squared corners need no split. One edge is split at one end at
    // most, and the far end goes first.
    const bool splitEnd = splits(b, runEnd);
    const bool splitStart = !splitEnd && splits(a, runStart);
    float end = 0.0f;
    if (splitEnd) {
        // The gap piece keeps the section's slant at the corner and is moved back along the edge,
        // so it is as wide as the mitre itself.
        Vec3 gapFrame[4] = {endFrame[0] - d * cornerGap, endFrame[1], endFrame[2], endFrame[3]};
        SweepSection(startFrame, startWidth, gapFrame, endWidth, main, rough, u, u + du, a, b, true, runStart, false);
        // The short piece stays at u 0 from end to end and returns 0, so the next edge starts its
        // picture afresh.
        end = SweepSection(gapFrame, endWidth, endFrame, endWidth, main, rough, 0.0f, 0.0f, a, b, false);
    } else if (splitStart) {
        Vec3 gapFrame[4] = {startFrame[0] + d * cornerGap, startFrame[1], startFrame[2], startFrame[3]};
        SweepSection(startFrame, startWidth, gapFrame, startWidth, main, rough, 0.0f, 0.0f, a, b, false);
        end = SweepSection(gapFrame, startWidth, endFrame, endWidth, main, rough, 0.0f, du, a, b, true, false, runEnd);
    } else {
        end = SweepSection(startFrame, startWidth, endFrame, endWidth, main, rough, u, u + du, a, b, true, runStart,
                           runEnd);
    }
    // The saved positions go back whichever way the edge was swept. What TrimRunEnds noted in
    // trimmedOffsetOutline and trimMarkers stays.
    outline[size_t(a)] = savedA;
    outline[size_t(b)] = savedB;
    offsetOutline[size_t(a)] = savedOA;
    offsetOutline[size_t(b)] = savedOB;
    return end;
}

// Turns a mitred corner into a butt joint for corner flags 2 and 3: one piece runs through to the
// neighbour's far side, the other stops against it. It is called once for each of the two edges,
// with the roles swapped. If no meeting point is found, the mitre stays and capped isn't changed.
void SlabBuilder::SquareJoint(int a, int b, bool atStart, bool& capped)
{
    const int n = int(outline.size());
    const int corner = atStart ? a : b;
    const int kind = cornerFlags[size_t(corner)];
    if (kind != 2 && kind != 3)
        return;
    // The point across the corner, on the neighbouring edge.
    const int other = atStart ? (a > 0 ? a - 1 : (closed ? n - 1 : -1)) : (b + 1 < n ? b + 1 : (closed ? 0 : -1));
    // The end of an open outline has no neighbour to fit to.
    if (other < 0)
        return;
    const float height = outline[size_t(a)].y;
    const float reach = 2.0f * width;
    // nDir runs along the edge after the corner, pDir back along the edge before it, both away
    // from the corner.
    Vec3 nDir, pDir;
    const Vec3 c = outline[size_t(corner)], fc = offsetOutline[size_t(corner)];
    if (atStart) {
        if (!PlanDirection(outline[size_t(b)] - c, nDir) || !PlanDirection(outline[size_t(other)] - c, pDir))
            return;
    } else if (!PlanDirection(outline[size_t(other)] - c, nDir) || !PlanDirection(outline[size_t(a)] - c, pDir)) {
        return;
    }
    // Both directions have unit length, so the size of turn is the sine of the angle between them.
    // Its sign tells whether the band lies on the outside of the corner (negative) or on the
    // inside.
    const float turn = nDir.x * pDir.z - nDir.z * pDir.x;
    const Vec3 far = atStart ? outline[size_t(b)] : outline[size_t(a)];
    const Vec3 farOffset = atStart ? offsetOutline[size_t(b)] : offsetOutline[size_t(a)];
    const Vec3 across = outline[size_t(other)], acrossOffset = offsetOutline[size_t(other)];
    // With "Square Left" the piece after the corner runs through, with "Square Right" the one before.
    const bool through = atStart ? kind == 2 : kind == 3;
    const Vec3 back = atStart ? nDir : pDir;
    const Vec3 side = atStart ? pDir : nDir;
    Vec3 meet;
    bool moved = false;
    bool movesOutline = false;
    // The through piece is extended past the corner until it meets the neighbour's far line; the
    // other is cut along the neighbour's near line. Example in x, z with width 4: corner at 0,0,
    // edge along +x, neighbour towards -z, offset corner at -4,4. The edge's own line goes back to
    // meet the neighbour's offset line at -4,0, and the end stands square at x = -4.
    if (through) {
        if (turn < 0) {
            moved = MeetingPoint(c, c - back * reach, fc, acrossOffset, height, meet);
            movesOutline = true;
        } else {
            moved = MeetingPoint(fc, fc - back * reach, c, across, height, meet);
        }
    } else if (turn < 0) {
        moved = MeetingPoint(c, c - side * reach, fc, farOffset, height, meet);
    } else {
        moved = MeetingPoint(fc, fc - side * reach, c, far, height, meet);
        movesOutline = true;
    }
    if (!moved)
        return;
    (movesOutline ? outline : offsetOutline)[size_t(corner)] = meet;
    const float topInset = TopInset(profile), endInset = EndInset(profile);
    // Part of the overhang already covered by the rounding at the section's top, so it isn't added
    // again below. A positive shift lengthens the piece and a negative one draws it back.
    const float hidden = std::min(overhang, topInset);
    float shift = 0.0f;
    bool cap = through;
    if (profiledEnds) {
        shift = through ? overhang - hidden + 0.025f : hidden - overhang + endInset;
    } else if (turn >= 0) {
        shift = through ? overhang - hidden : 0.0f;
    } else {
        shift = through ? 0.0f : hidden - overhang + endInset;
        cap = false;
    }
    // Set before the return below, so a through piece gets its cap even if it needs no shift.
    if (cap)
        capped = true;
    const float s = std::fabs(turn);
    if (std::fabs(shift) < 1e-5f || !(s > 1e-5f))
        return;
    // Both points of this end move along the edge, away from its other end.
    const Vec3 away = atStart ? nDir * -1.0f : pDir * -1.0f;
    // Dividing by the sine makes shift the distance square to the neighbour: at a corner of 30
    // degrees a shift of 1 moves the points 2 along the edge. Nearly straight corners were turned
    // away above, where this would grow without bound.
    outline[size_t(corner)] = outline[size_t(corner)] + away * (shift / s);
    offsetOutline[size_t(corner)] = offsetOutline[size_t(corner)] + away * (shift / s);
}

// Finds where two segments cross in the plan, with the ends of both at the given height to within
// 0.01. The caller's reach of two widths limits how far an end may be extended. On false, out
// isn't written.
bool SlabBuilder::MeetingPoint(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, float height,
                               Vec3& out) const
{
    for (const Vec3* p : {&a0, &a1, &b0, &b1})
        if (std::fabs(p->y - height) > 0.01f)
            return false;
    Vec3 onA, onB;
    float tA = 0, tB = 0;
    if (!ClosestPointsOfSegments(a0, a1, b0, b1, onA, onB, &tA, &tB, false))
        return false;
    // The closest points count as a crossing only if they lie within both segments and practically
    // on top of each other.
    if (tA < 0 || tA > 1 || tB < 0 || tB > 1 || PlanLength(onA - onB) > 0.01f)
        return false;
    out = onA;
    return true;
}

// Fits the two ends of a run to the edges next to it that carry no band. The moves of outline and
// offsetOutline last for this edge; trimmedOffsetOutline and trimMarkers keep the result for
// GetInnerOutline.
void SlabBuilder::TrimRunEnds(int a, int b, bool runStart, bool runEnd)
{
    const int n = int(outline.size());
    const float height = outline[size_t(a)].y;
    const float reach = 2.0f * width;
    Vec3 meet;
    const int p = a > 0 ? a - 1 : (closed ? n - 1 : -1);
    Vec3 dir, back;
    if (runStart && p >= 0 && PlanDirection(outline[size_t(b)] - outline[size_t(a)], dir) &&
        PlanDirection(outline[size_t(p)] - outline[size_t(a)], back)) {
        const float turn = dir.x * back.z - dir.z * back.x;
        const Vec3 oa = outline[size_t(a)], fa = offsetOutline[size_t(a)];
        if (turn < 0 && trimOuterSide) {
            // Extends the outline side until it meets the neighbour's offset line. No marker is
            // set, so the inner outline doesn't show this move.
            if (MeetingPoint(oa, oa - dir * reach, fa, offsetOutline[size_t(p)], height, meet))
                outline[size_t(a)] = meet;
        } else if (turn < 0) {
            if (MeetingPoint(oa, oa + Vec3{-dir.z, dir.y, dir.x} * reach, fa, offsetOutline[size_t(b)], height, meet)) {
                // On an outer corner the slanted end is cut square at the outline point. With the
                // corner at 0,0, the edge along +x and width 4, the offset point moves from -4,4
                // to 0,4. Marker 255 stands for this cut.
                offsetOutline[size_t(a)] = trimmedOffsetOutline[size_t(a)] = meet;
                trimMarkers[size_t(a)] = 255;
            }
        } else if (MeetingPoint(fa, fa - dir * reach, oa, outline[size_t(p)], height, meet)) {
            // On an inner corner the offset line is run on to the neighbour's outline, which fills
            // the wedge the mitre would leave open. With the neighbour towards +z and width 4, the
            // offset point moves from 4,4 to 0,4. Marker 1 stands for this extension.
            offsetOutline[size_t(a)] = trimmedOffsetOutline[size_t(a)] = meet;
            trimMarkers[size_t(a)] = 1;
        }
    }
    const int q = b + 1 < n ? b + 1 : (closed ? 0 : -1);
    Vec3 ahead;
    if (runEnd && q >= 0 && (b + 1 < n || closed) && PlanDirection(outline[size_t(a)] - outline[size_t(b)], back) &&
        PlanDirection(outline[size_t(q)] - outline[size_t(b)], ahead)) {
        // The product is taken with the edge's own direction first, as at the start. Since that
        // direction now points backwards, the signs mean the opposite: negative is the inner
        // corner here.
        const float turn = back.x * ahead.z - back.z * ahead.x;
        const Vec3 ob = outline[size_t(b)], fb = offsetOutline[size_t(b)];
        if (turn < 0) {
            if (MeetingPoint(fb, fb - back * reach, ob, outline[size_t(q)], height, meet)) {
                offsetOutline[size_t(b)] = trimmedOffsetOutline[size_t(b)] = meet;
                trimMarkers[size_t(b)] = 1;
            }
        } else if (trimOuterSide) {
            if (MeetingPoint(ob, ob - back * reach, fb, offsetOutline[size_t(q)], height, meet))
                outline[size_t(b)] = meet;
        } else if (MeetingPoint(ob, ob + Vec3{back.z, -back.y, -back.x} * reach, offsetOutline[size_t(a)], fb, height,
                                meet)) {
            offsetOutline[size_t(b)] = trimmedOffsetOutline[size_t(b)] = meet;
            trimMarkers[size_t(b)] = 255;
        }
    }
}

// Places the section at both frames and joins them with a strip of quads, adding caps where asked.
// Returns the u the next edge continues from. With no usable section or width it adds nothing and
// passes uEnd on.
float SlabBuilder::SweepSection(const Vec3 startFrame[4], float startWidth, const Vec3 endFrame[4], float endWidth,
                                Mesh& main, Mesh& rough, float uStart, float uEnd, int a, int b, bool alignU,
                                bool capStart, bool capEnd)
{
    const size_t count = profile.points.size();
    if (count < 2 || !(width > 0.0f))
        return uEnd;
    // Where the underside of a narrow overhang doubles back on itself (the front's bottom
    // corner lies behind the strip's edge), the turned-back piece is laid flat onto the point it
    // returns to: the section keeps its outline and its texture, and no face winds inward.
    std::vector<Vec3> placed(count);
    for (size_t k = 0; k < count; ++k)
        placed[k] = profile.points[k].position;
    for (size_t k = 1; k + 1 < count; ++k) {
        const Vec3 in = placed[k] - placed[k - 1], out = placed[k + 1] - placed[k];
        const float turn = in.x * out.y - in.y * out.x, inLength = Length(in), outLength = Length(out);
        // Example: three points at x 0, 3 and 1 on one height become 0, 1, 1. The zero-length step
        // is skipped when the quads are made, and the texture distance below still comes from the
        // unchanged profile.
        if (std::fabs(turn) <= 1e-6f * inLength * outLength && Dot(in, out) < 0.0f && outLength <= inLength)
            placed[k] = placed[k + 1];
    }
    std::vector<MeshVertex> start(count), end(count);
    float along = 0.0f;
    // Normals turn with the edge: across it towards the outline, and up.
    Vec3 across = PlanUnit({-startFrame[3].z, 0.0f, startFrame[3].x});
    // Taken square to the edge and not from the frame's own x, which slants along the mitre at a
    // corner and would tilt the shading there.
    if (across.x * startFrame[1].x + across.z * startFrame[1].z < 0)
        across = across * -1.0f;
    for (size_t k = 0; k < count; ++k) {
        const MeshVertex& p = profile.points[k];
        if (k > 0) {
            const Vec3 step = p.position - profile.points[k - 1].position;
            along += std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
        }
        const float v = along / 36.0f * vScale;
        const Vec3 normal = across * p.normal.x + startFrame[2] * p.normal.y;
        const Vec3& at = placed[k];
        // The section is stretched to the width at this end. At a right-angled mitre a band 4 wide
        // measures 5.66 along the slant, so a point 2 across sits at 2.83 on it and is still 2
        // from the edge's line.
        start[k] = {startFrame[0] + startFrame[1] * (at.x * startWidth / width) + startFrame[2] * at.y, normal,
                    uStart, v};
        end[k] = {endFrame[0] + endFrame[1] * (at.x * endWidth / width) + endFrame[2] * at.y, normal, uEnd, v};
    }
    const bool seamless = edgeType == 3;
    float result = uEnd;
    if (seamless) {
        // These faces take their texture from plan coordinates, so there is no u to carry on.
        result = 0.0f;
    } else if (alignU && count > 0) {
        // From a corner the picture is laid from the corner's outline point, so that the pieces
        // on either side of a mitre meet in step.
        const Vec3 d = startFrame[3];
        const Vec3& origin = outline[size_t(a)];
        const bool fromStart = cornerFlags[size_t(a)] != 0;
        const bool toEnd = fromStart || cornerFlags[size_t(b)] != 0;
        float sum = 0.0f;
        for (size_t k = 0; k < count; ++k) {
            if (fromStart) {
                // Measured along the edge, so points on the slant get different values, and those
                // lying behind the corner point get negative ones.
                const Vec3 rel = start[k].position - origin;
                start[k].u = (rel.x * d.x + rel.y * d.y + rel.z * d.z) / 36.0f;
            }
            if (toEnd)
                end[k].u = start[k].u + Length(end[k].position - start[k].position) / 36.0f;
            sum += end[k].u;
        }
        // After a mitre the section points end at different u values, so their mean is passed on
        // to the next edge.
        result = sum / float(count);
    }
    Mesh& capMesh = edgeType == 4 ? rough : main;
    // The caps copy the u of the end points, so they have to come after the alignment above.
    if (capStart)
        BuildEndCap(start, startFrame, capMesh, a, b, true);
    if (capEnd)
        BuildEndCap(end, endFrame, capMesh, a, b, false);
    for (size_t k = 0; k + 1 < count; ++k) {
        const Vec3 gap = start[k + 1].position - start[k].position;
        // Steps of up to 0.01 are left out. They would give slivers, among them the steps folded
        // flat above.
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z <= 1e-4f)
            continue;
        if (seamless) {
            main.AddQuadByMatrix(start[k], end[k], end[k + 1], start[k + 1], textureMatrix);
            continue;
        }
        const int ki = int(k);
        const bool inA = profile.frontStart >= 0 && profile.frontEnd >= 0 && ki >= profile.frontStart &&
                         ki + 1 < profile.frontEnd;
        const bool inB = profile.backStart >= 0 && profile.backEnd >= 0 && ki > profile.backStart &&
                         ki + 1 < profile.backEnd;
        Mesh& target = (edgeType == 4 && (inA || inB)) ? rough : main;
        target.AddQuad(start[k], end[k], end[k + 1], start[k + 1]);
    }
    return result;
}

// Carries the front's rounding round the end of the band, so that an open end looks like its
// front. Four rows of points are made from the front part of the section and joined in two pairs.
// A section without a front or a top gets no cap.
void SlabBuilder::BuildEndCap(const std::vector<MeshVertex>& section, const Vec3 frame[4], Mesh& mesh, int a, int b,
                              bool isStart)
{
    const int count = int(section.size());
    const int first = profile.frontStart, last = std::min(profile.frontEnd, count - 1);
    const int apex = profile.topStart;
    if (profile.frontStart < 0 || profile.frontEnd < 0 || first >= last || apex < 0 || apex >= count)
        return;
    (void)frame;
    // Out of the band at this end, and across it from the top towards the front.
    const Vec3 e = PlanUnit(isStart ? outline[size_t(a)] - outline[size_t(b)] : outline[size_t(b)] - outline[size_t(a)]);
    // Square to the end even where the section itself lies on a mitre.
    Vec3 k = PlanUnit(section[size_t(first)].position - section[size_t(apex)].position);
    // The part along e is taken out, which leaves k square to the end direction.
    k = PlanUnit(k - e * (k.x * e.x + k.z * e.z));
    // PlanUnit returns length 1 or 0, so this asks whether either direction is missing.
    if (PlanLength(e) < 0.5f || PlanLength(k) < 0.5f)
        return;
    const Vec3 mitre = k + e;
    const float mitreLength = PlanLength(mitre);
    if (mitreLength <= 1e-5f)
        return;
    const Vec3 m = mitre * (1.0f / mitreLength);
    const Vec3 up{0, 1, 0};
    const Texture* colour = mainMaterial.GetColorTexture();
    const bool stripU = stripTexture && colour && colour->width > 0;
    // On a strip picture the cap starts from one fixed column, 4 pixels short of the middle: for a
    // width of 2048 that is u = 0.498.
    const float stripCapU = stripU ? 0.5f - 4.0f / float(colour->width) : 0.0f;

    // How far along k each front point lies from a reference point, and its height.
    auto across = [&](int j, const Vec3& from) {
        const Vec3 d = section[size_t(j)].position - from;
        return d.x * k.x + d.z * k.z;
    };
    const size_t rowSize = size_t(last - first + 1);
    // Row 0 is the section itself and row 1 the line where front and end meet. Row 2 repeats the
    // places of row 1 with the end's normals, which makes that edge sharp, and row 3 lies at the
    // back of the end face.
    std::vector<MeshVertex> rows[4];
    for (std::vector<MeshVertex>& row : rows)
        row.resize(rowSize);
    const Vec3& base = section[size_t(first)].position;
    const int backIndex = first >= 2 ? first - 2 : 0;
    const Vec3& back = section[size_t(backIndex)].position;
    for (size_t r = 0; r < rowSize; ++r) {
        const int j = first + int(r);
        MeshVertex p0 = section[size_t(j)];
        if (stripU)
            p0.u = stripCapU;
        rows[0][r] = p0;
        MeshVertex p1 = p0;
        const float s = across(j, base);
        // m times mitreLength is k + e again, so a point s in front of the base moves s along both
        // directions. A point 0.5 out on the front ends up 0.5 out on the end as well.
        p1.position = Vec3{base.x, p0.position.y, base.z} + m * (s * mitreLength);
        const Vec3 step = p1.position - p0.position;
        const float shift = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z) / 36.0f;
        // The picture goes on past the end: backwards in u at the start of the band, forwards at
        // its far end.
        p1.u = p0.u + (isStart ? -shift : shift);
        rows[1][r] = p1;
        MeshVertex p2 = p1;
        const float nk = p0.normal.x * k.x + p0.normal.z * k.z;
        // The part of the normal that faced the front now faces the end; the upward part stays as
        // it was.
        p2.normal = e * nk + up * p0.normal.y;
        Vec3Normalize(p2.normal);
        rows[2][r] = p2;
        // The turned front runs along the end back to the section's top.
        MeshVertex p3 = p2;
        p3.position = Vec3{back.x, p0.position.y, back.z} + e * s;
        rows[3][r] = p3;
    }
    // Counts the sides longer than 0.01. Where the first front point sits on the base, two corners
    // fall together and three sides remain, which still makes a triangle; with fewer than two
    // there is nothing to draw.
    auto longSides = [](const MeshVertex& q0, const MeshVertex& q1, const MeshVertex& q2, const MeshVertex& q3) {
        int n = 0;
        const MeshVertex* q[4] = {&q0, &q1, &q2, &q3};
        for (int i = 0; i < 4; ++i) {
            const Vec3 d = q[(i + 1) % 4]->position - q[i]->position;
            n += d.x * d.x + d.y * d.y + d.z * d.z > 1e-4f ? 1 : 0;
        }
        return n;
    };
    const bool seamless = edgeType == 3;
    for (int pair = 0; pair < 2; ++pair) {
        const std::vector<MeshVertex>& r0 = rows[pair * 2];
        const std::vector<MeshVertex>& r1 = rows[pair * 2 + 1];
        for (size_t r = 0; r + 1 < rowSize; ++r) {
            MeshVertex q0 = r0[r], q1 = r1[r], q2 = r1[r + 1], q3 = r0[r + 1];
            for (MeshVertex* q : {&q0, &q1, &q2, &q3})
                q->v *= vScale;
            if (longSides(q0, q1, q2, q3) < 2)
                continue;
            // The start end faces back along the edge, the far end forward: each winds out.
            if (isStart)
                std::swap(q1, q3);
            if (seamless)
                mesh.AddQuadByMatrix(q0, q1, q2, q3, textureMatrix);
            else
                mesh.AddQuad(q0, q1, q2, q3);
        }
    }
    // With profiled ends the turned section is the finish, and no flat face is added.
    if (profiledEnds)
        return;
    // The end face closes the turned front.
    std::vector<MeshVertex> face = rows[3];
    for (MeshVertex& q : face) {
        q.normal = k * -1.0f;
        q.v *= vScale;
    }
    // The far end looks the other way, so its points are reversed to keep the winding outward.
    if (!isStart)
        std::reverse(face.begin(), face.end());
    if (face.size() < 3)
        return;
    if (seamless)
        mesh.AddFanByMatrix(face, textureMatrix);
    else
        mesh.AddFan(face.data(), int(face.size()));
}

// Returns the line left inside the band and the seam along the outline with its flags. Where edges
// are built, the inner line follows the trimmed offset line, elsewhere the outline, and it steps
// across the band where a run starts or ends.
void SlabBuilder::GetInnerOutline(std::vector<Vec3>& innerOut, std::vector<Vec3>& seamOut,
                                  std::vector<uint8_t>& seamFlagsOut) const
{
    innerOut.clear();
    seamOut.clear();
    seamFlagsOut.clear();
    const size_t n = outline.size();
    // Nothing prepared (too short an outline, an unknown edge type): nothing to return.
    if (n == 0 || offsetOutline.size() != n || trimmedOffsetOutline.size() != n || trimMarkers.size() != n ||
        edgeFlags.size() != n)
        return;
    // Without a band the inner line and the seam are both the outline itself.
    if (edgeType == 0) {
        innerOut = outline;
        seamOut = outline;
        seamFlagsOut.assign(n, 0);
        return;
    }
    auto isBuilt = [&](size_t i) { return edgeFlags[i] == 1; };
    auto same = [](const Vec3& p, const Vec3& q) {
        return std::fabs(p.x - q.x) <= 1e-5f && std::fabs(p.y - q.y) <= 1e-5f && std::fabs(p.z - q.z) <= 1e-5f;
    };
    // The line opens with the last point, so that it closes on itself. For that reason the loop
    // leaves the same position out when it gets to that point.
    innerOut.push_back(isBuilt(n - 1) ? trimmedOffsetOutline[n - 1] : outline[n - 1]);
    for (size_t i = 0; i < n; ++i) {
        const bool prevBuilt = isBuilt(i == 0 ? n - 1 : i - 1);
        const bool built = isBuilt(i);
        const bool lastPoint = i == n - 1;
        AddSeamPoint(int(i), prevBuilt, seamOut, seamFlagsOut);
        const bool coincide = same(offsetOutline[i], trimmedOffsetOutline[i]);
        // Start of a run. Example with points 0 to 3, edge 1 alone built and nothing trimmed: the
        // result is outline 3, 0, 1, then offset 1, 2, then outline 2.
        if (built && !prevBuilt) {
            if (coincide) {
                innerOut.push_back(outline[i]);
                if (!lastPoint)
                    innerOut.push_back(trimmedOffsetOutline[i]);
            } else if (trimMarkers[i] == 255) {
                innerOut.push_back(outline[i]);
                innerOut.push_back(trimmedOffsetOutline[i]);
            } else {
                // An extended end already reaches the neighbour's outline at the trimmed point, so
                // the line enters there and goes on to the offset point, and the outline's corner
                // is left out.
                innerOut.push_back(trimmedOffsetOutline[i]);
                innerOut.push_back(offsetOutline[i]);
            }
        } else if (prevBuilt && !built) {
            // End of a run: the same steps in the opposite order, from the offset line back to the
            // outline.
            if (coincide) {
                innerOut.push_back(offsetOutline[i]);
                if (!lastPoint)
                    innerOut.push_back(outline[i]);
            } else if (trimMarkers[i] == 255) {
                innerOut.push_back(trimmedOffsetOutline[i]);
                innerOut.push_back(outline[i]);
            } else {
                innerOut.push_back(offsetOutline[i]);
                innerOut.push_back(trimmedOffsetOutline[i]);
            }
        } else if (!lastPoint) {
            innerOut.push_back(built ? trimmedOffsetOutline[i] : outline[i]);
        }
    }
}

// Adds one or two seam points for outline point i. A seam flag tells whether the piece after that
// point borders on a built edge.
void SlabBuilder::AddSeamPoint(int i, bool prevBuilt, std::vector<Vec3>& seamOut,
                               std::vector<uint8_t>& seamFlagsOut) const
{
    const size_t at = size_t(i);
    // A point the corner trim moved keeps both places on the seam, the built side's first.
    if (trimMarkers[at] != 1) {
        // Points that weren't moved or were cut square (markers 0 and 255) stay single, since the
        // band's corner is still at the outline point.
        seamOut.push_back(outline[at]);
        seamFlagsOut.push_back(edgeFlags[at] == 1 ? 1 : 0);
    } else if (prevBuilt) {
        // Leaving a run, the piece from the outline point to the trimmed point still borders on
        // the band, and what follows doesn't: flags 1, then 0.
        seamOut.push_back(outline[at]);
        seamFlagsOut.push_back(1);
        seamOut.push_back(trimmedOffsetOutline[at]);
        seamFlagsOut.push_back(0);
    } else {
        // Entering a run, the band begins at the trimmed point, ahead of the outline point, so
        // both pieces carry flag 1.
        seamOut.push_back(trimmedOffsetOutline[at]);
        seamFlagsOut.push_back(1);
        seamOut.push_back(outline[at]);
        seamFlagsOut.push_back(1);
    }
}
