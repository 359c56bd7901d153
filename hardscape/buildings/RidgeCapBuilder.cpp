/*
 * Lays cap strips along the folds of a roof and adds them to a mesh. Build collects the faces as
 * welded facets, takes their edges, joins edges that continue each other, and pairs opposite edges
 * of two facets into folds. Each fold is trimmed where the roof beside it is flat, then covered by
 * a strip that is cut to the facets, raised above them and shaded as if rounded. The stages share
 * the points, facets and folds, so their order is fixed. Facets also remember the pieces laid on
 * them, so later strips are cut around earlier ones.
 */
#include "hardscape/buildings/RidgeCapBuilder.h"
#include "hardscape/buildings/RoofMath.h"

#include "core/BoundBox.h"
#include "core/CoreHost.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/WeldVertices.h"
#include "hardscape/buildings/RoofBuilder.h"
#include "render/Mesh.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>

namespace {

// Cosine of 20 degrees: two planes whose normals are closer than this count as flat, both when
// pairing edges and when probing.
constexpr double kCos20 = 0.9396926164627075;

// Squared distance of p from the line through a. The direction must have unit length, or the part
// along the line is not fully removed.
double LineDistSq(const Vec3D& p, const Vec3D& a, const Vec3D& dir)
{
    const Vec3D r = p - a;
    const Vec3D q = r - dir * Dot(r, dir);
    return Dot(q, q);
}

// Height of the plane at a plan point; false on a vertical plane.
bool PlaneHeight(const PlaneD& p, double x, double z, double& y)
{
    if (std::fabs(p.b) < 1e-9)
        return false;
    y = -(p.a * x + p.c * z + p.d) / p.b;
    return true;
}

} // namespace

// Builds the facet's plan outline at the first request and keeps it. This relies on points and
// indices staying as CollectFacets left them. The height range is widened slightly so that corners
// on its limits still fall inside.
const OutlineBsp& RidgeCapBuilder::FacetOutline(RidgeFacet& facet)
{
    if (!facet.outline) {
        facet.outline = std::make_unique<OutlineBsp>();
        std::vector<Vec2> outline;
        for (uint32_t i : facet.indices)
            outline.push_back({float(points[i].x), float(points[i].z)});
        facet.outline->Build(outline, facet.box.minY - 1e-5f, facet.box.maxY + 1e-5f, false, 0.0f);
    }
    return *facet.outline;
}

void RidgeCapBuilder::CollectFacets()
{
    WeldableList<Vec3d> list;
    std::vector<uint32_t> indices;
    std::vector<size_t> starts;
    for (const RoofFace& face : roof.faces) {
        // Gable faces get no caps, and fewer than three points make no face.
        if (face.gable || face.points.size() < 3)
            continue;
        RidgeFacet facet;
        const RoofPlane& plane = roof.planes[size_t(face.plane)];
        facet.plane = {plane.nx, plane.ny, plane.nz, plane.d};
        starts.push_back(indices.size());
        for (const Vec3D& p : face.points) {
            // Each face first adds its own copies of its corners; the welding below makes corners
            // shared by neighbours one point.
            indices.push_back(uint32_t(list.Items.size()));
            list.Items.push_back(p);
            const Vec3 f = RoofToFloat(p);
            Box3Extend(facet.box, f);
            Box3Extend(box, f);
        }
        facets.push_back(std::move(facet));
    }
    // The closing entry gives the last facet an end as well. Two faces of four corners give starts
    // of 0, 4 and 8, so the second takes indices 4 to 7.
    starts.push_back(indices.size());
    // Welding may renumber the indices, but the slices below need their count and order unchanged.
    // That is why facets receive their indices only afterwards.
    WeldPointsVariants(list, indices, 1e-5);
    points = std::move(list.Items);
    welded = true;
    for (size_t f = 0; f < facets.size(); ++f)
        facets[f].indices.assign(indices.begin() + std::ptrdiff_t(starts[f]),
                                 indices.begin() + std::ptrdiff_t(starts[f + 1]));
    const Vec3 c = Box3Center(box);
    centre = {c.x, c.y, c.z};
}

void RidgeCapBuilder::CollectEdges()
{
    if (!welded)
        TheCoreHost().FatalError("Attempt to use unwelded verts");
    for (const RidgeFacet& facet : facets) {
        const size_t n = facet.indices.size();
        // The modulo closes the loop from the last corner to the first. Edges keep the direction
        // of their facet's outline, and FindFolds expects the two sides of a shared edge to run
        // opposite ways.
        for (size_t k = 0; k < n; ++k) {
            const Vec3D a = points[facet.indices[k]], b = points[facet.indices[(k + 1) % n]];
            const Vec3D d = b - a;
            const double len = LengthD(d);
            // Skipping very short edges also keeps the division by len away from zero.
            if (len <= 0.01)
                continue;
            Fold f;
            f.start = a;
            f.end = b;
            f.direction = d * (1.0 / len);
            f.normal = {facet.plane.a, facet.plane.b, facet.plane.c};
            folds.push_back(f);
        }
    }
}

// Joins edges of equal normal and direction on one line, so that a side split by extra corners can
// become a single edge. Each edge not yet taken leads a group, and the positions of its members
// are measured along the leader's line.
void RidgeCapBuilder::MergeEdges()
{
    std::vector<Fold> merged;
    std::vector<uint8_t> taken(folds.size(), 0);
    for (size_t i = 0; i < folds.size(); ++i) {
        if (taken[i])
            continue;
        const Fold& first = folds[i];
        std::vector<Fold> group;
        // Starting at i puts the leader into its own group, so group[0] exists below.
        for (size_t j = i; j < folds.size(); ++j) {
            const Fold& f = folds[j];
            if (taken[j] || std::fabs(f.normal.x - first.normal.x) > 0.001 ||
                std::fabs(f.normal.y - first.normal.y) > 0.001 ||
                std::fabs(f.normal.z - first.normal.z) > 0.001 ||
                Dot(f.direction, first.direction) <= 0.999 ||
                LineDistSq(f.start, first.start, first.direction) >= 1e-4 ||
                LineDistSq(f.end, first.start, first.direction) >= 1e-4)
                continue;
            taken[j] = 1;
            Fold g = f;
            g.startParam = Dot(f.start - first.start, first.direction);
            g.endParam = Dot(f.end - first.start, first.direction);
            group.push_back(g);
        }
        std::sort(group.begin(), group.end(),
                  [](const Fold& a, const Fold& b) { return a.startParam < b.startParam; });
        Fold current = group[0];
        for (size_t k = 1; k < group.size(); ++k) {
            // Sorted by start, touching or overlapping edges grow the current one and a gap above
            // 0.01 begins a new one: 0 to 10, 10 to 25 and 30 to 40 become 0 to 25 and 30 to 40.
            if (group[k].startParam <= current.endParam + 0.01) {
                // An edge lying wholly within the current one must not shorten it.
                if (group[k].endParam > current.endParam) {
                    current.endParam = group[k].endParam;
                    current.end = group[k].end;
                }
            } else {
                merged.push_back(current);
                current = group[k];
            }
        }
        merged.push_back(current);
    }
    folds = std::move(merged);
}

void RidgeCapBuilder::FindFolds()
{
    std::vector<Fold> found;
    for (size_t i = 0; i < folds.size(); ++i)
        for (size_t j = i + 1; j < folds.size(); ++j) {
            const Fold& a = folds[i];
            const Fold& b = folds[j];
            const Vec3D sum = a.direction + b.direction;
            // Opposite unit directions add up to nearly zero, as they do for one edge seen from
            // the two facets beside it.
            if (std::fabs(sum.x) > 0.01 || std::fabs(sum.y) > 0.01 || std::fabs(sum.z) > 0.01)
                continue;
            if (LineDistSq(b.start, a.start, a.direction) >= 1e-4 ||
                LineDistSq(b.end, a.start, a.direction) >= 1e-4)
                continue;
            const double cosine = Dot(a.normal, b.normal);
            // Leaves out pairs that bend by less than 20 degrees and pairs whose normals are
            // nearly opposite. Written as a negated range, the test also drops a NaN.
            if (!(cosine > -0.9 && cosine < kCos20))
                continue;
            const double a0 = 0, a1 = Dot(a.end - a.start, a.direction);
            const double b0 = Dot(b.start - a.start, a.direction),
                         b1 = Dot(b.end - a.start, a.direction);
            // The shared stretch, measured from a.start. With a running from 0 to 20 and b from 25
            // back to 5, the fold covers 5 to 20.
            const double lo = std::max(a0, std::min(b0, b1)), hi = std::min(a1, std::max(b0, b1));
            if (hi - lo <= 0.01)
                continue;
            Fold f;
            f.start = a.start + a.direction * lo;
            f.end = a.start + a.direction * hi;
            f.direction = a.direction;
            f.normal = RoofUnit(a.normal + b.normal);
            found.push_back(f);
        }
    folds = std::move(found);
    for (Fold& f : folds) {
        // Folds run from the lower end to the higher one, and LayCap counts on this when it
        // shortens the upper end. If the heights differ by less than 1, the end farther from the
        // roof's centre becomes the start.
        bool swap = f.end.y < f.start.y;
        if (std::fabs(f.end.y - f.start.y) < 1.0) {
            const double ds = (f.start.x - centre.x) * (f.start.x - centre.x) +
                              (f.start.z - centre.z) * (f.start.z - centre.z);
            const double de = (f.end.x - centre.x) * (f.end.x - centre.x) +
                              (f.end.z - centre.z) * (f.end.z - centre.z);
            swap = de > ds;
        }
        if (swap) {
            std::swap(f.start, f.end);
            f.direction = f.direction * -1.0;
        }
    }
}

// Tells whether the roof is flat across the fold at a point. It drops a ray on each side, one unit
// away in plan and from 12 above, and compares the planes of the highest facets hit. A side that
// hits nothing counts as not flat, so trimming stops there.
bool RidgeCapBuilder::ProbeFlat(const Vec3D& at, const Vec3D& direction) const
{
    Vec3D side = {-direction.z, 0, direction.x};
    NormalizeD(side);
    const PlaneD* hitPlane[2] = {nullptr, nullptr};
    for (int s = 0; s < 2; ++s) {
        const Vec3D origin = {at.x + side.x * (s ? -1 : 1), at.y + 12,
                              at.z + side.z * (s ? -1 : 1)};
        double nearest = 1e30;
        for (const RidgeFacet& facet : facets) {
            std::vector<Vec3D> poly;
            for (uint32_t i : facet.indices)
                poly.push_back(points[i]);
            Vec3D hit;
            // Keeping the smallest drop picks the top facet where several lie above one another.
            if (RayHitsPolygon(origin, {0, -1, 0}, 2400, nullptr, poly.data(),
                                     int(poly.size()), &hit, 1e-5) &&
                origin.y - hit.y < nearest) {
                nearest = origin.y - hit.y;
                hitPlane[s] = &facet.plane;
            }
        }
        if (!hitPlane[s])
            return false;
    }
    const double cosine = hitPlane[0]->a * hitPlane[1]->a + hitPlane[0]->b * hitPlane[1]->b +
                          hitPlane[0]->c * hitPlane[1]->c;
    return cosine >= kCos20;
}

// Moves each end inward one unit at a time while the roof there is flat, by at most half the
// length or 24 units. A fold 100 long loses up to 24 at each end; one 30 long can lose 15 at both,
// which leaves nothing and drops it. Returns false when less than 6 remains.
bool RidgeCapBuilder::Trim(Fold& fold) const
{
    const double length = LengthD(fold.end - fold.start);
    const int steps = int(std::min(length / 2.0, 24.0));
    for (int k = 0; k < steps && ProbeFlat(fold.start, fold.direction); ++k)
        fold.start = fold.start + fold.direction;
    for (int k = 0; k < steps && ProbeFlat(fold.end, fold.direction); ++k)
        fold.end = fold.end - fold.direction;
    return LengthD(fold.end - fold.start) >= 6.0 && Dot(fold.end - fold.start, fold.direction) > 0;
}

void RidgeCapBuilder::LayCap(const Fold& fold)
{
    // m is half the cap's width and o the half width of its narrowed tips: a width of 12 gives 6
    // and 1.2.
    const double m = width / 2.0, o = 0.2 * m;
    Vec3D end = fold.end;
    // The strip reaches m beyond its end. On a sloping fold the end is drawn back by m, so that
    // the upper tip stops at the fold's end; a level fold overhangs at both ends.
    if (std::fabs(fold.direction.y) > 1e-5)
        end = end - fold.direction * m;
    const double l = LengthD(end - fold.start);
    if (l <= 0)
        return;
    const float mf = float(m), of = float(o), lf = float(l);
    // An eight-cornered strip in local space, with z along the fold: full width from 0 to lf,
    // tapering to the tips at -mf and lf + mf.
    const Vec3 local[8] = {{-of, 0, -mf},    {-mf, 0, 0}, {-mf, 0, lf}, {-of, 0, lf + mf},
                           {of, 0, lf + mf}, {mf, 0, lf}, {mf, 0, 0},   {of, 0, -mf}};
    // u runs from 0 to 1 across the width. The tips lie 0.2 of the half width from the middle,
    // hence 0.4 and 0.6.
    const float us[8] = {0.4f, 0, 0, 0.4f, 0.6f, 1, 1, 0.6f};
    Mat4 placement;
    Mat4Orient(placement, RoofToFloat(fold.start), RoofToFloat(end), {0, 1, 0});
    std::vector<MeshVertex> strip(8);
    for (int k = 0; k < 8; ++k) {
        Vec3 p = local[k];
        Mat4TransformPoints(placement, &p, 1);
        // v grows by 1 for every 36 units of length. The upward normal is replaced once a piece is
        // kept.
        strip[size_t(k)] = {p, {0, 1, 0}, us[k], local[k].z / 36.0f};
    }
    Box3 stripBox = kEmptyBox3;
    BoundBox::AddPoints(stripBox, strip.data(), int(strip.size()), int(sizeof(MeshVertex)));

    struct Laid
    {
        size_t facet, piece;
    };
    // Holds indices rather than pointers, because adding a piece can move the others in the
    // facet's list.
    std::vector<Laid> laid;
    for (size_t f = 0; f < facets.size(); ++f) {
        RidgeFacet& facet = facets[f];
        // A cheap test in plan before the cutting; heights are checked further down.
        if (facet.box.maxX < stripBox.minX || facet.box.minX > stripBox.maxX ||
            facet.box.maxZ < stripBox.minZ || facet.box.minZ > stripBox.maxZ)
            continue;
        std::vector<std::vector<MeshVertex>> parts;
        FacetOutline(facet).SplitTriangles(strip, parts, nullptr, 1);
        // What earlier caps cover on this facet is cut away, so caps meeting at a corner do not
        // overlap there. The fold handled first keeps its full piece, so the order of folds
        // affects the result.
        for (const RidgeFacet::Piece& earlier : facet.pieces) {
            std::vector<std::vector<MeshVertex>> rest;
            for (const std::vector<MeshVertex>& part : parts)
                earlier.outline->SplitTriangles(part, rest, nullptr, 0);
            parts = std::move(rest);
        }
        for (std::vector<MeshVertex>& part : parts) {
            if (part.size() < 3)
                continue;
            // A plan cut also catches facets far above or below the fold. A part is kept if one
            // corner has the facet at most width below the strip raised by 1, and within width of
            // the fold's height. With a width of 12 and a strip corner at 100, the facet must lie
            // between 89 and 101 there.
            bool keep = false;
            for (const MeshVertex& v : part) {
                double y = 0;
                if (!PlaneHeight(facet.plane, v.position.x, v.position.z, y))
                    continue;
                const double top = v.position.y + 1.0;
                if (top - y < 0 || top - y > width)
                    continue;
                const Vec3 a = RoofToFloat(fold.start), b = RoofToFloat(end);
                Vec3 nearest;
                ClosestPointOnSegment(nearest, v.position, a, b);
                if (std::fabs(y - nearest.y) < width) {
                    keep = true;
                    break;
                }
            }
            if (!keep)
                continue;
            for (MeshVertex& v : part) {
                double y = 0;
                if (PlaneHeight(facet.plane, v.position.x, v.position.z, y))
                    v.position.y = float(y + 0.5);
                v.normal = {float(facet.plane.a), float(facet.plane.b), float(facet.plane.c)};
            }
            RidgeFacet::Piece piece;
            piece.vertices = part;
            piece.outline = std::make_unique<OutlineBsp>();
            std::vector<Vec2> outline;
            for (const MeshVertex& v : part)
                outline.push_back({v.position.x, v.position.z});
            // The height range is made so wide that later strips are cut by this piece in plan
            // alone.
            piece.outline->Build(outline, -1e6f, 1e6f, false, 0.0f);
            facet.pieces.push_back(std::move(piece));
            laid.push_back({f, facet.pieces.size() - 1});
        }
    }
    if (laid.empty())
        return;
    // Rounded over the fold: the blended normal on the line, each facet's own at the strip's
    // edges.
    Vec3 sum = {0, 0, 0};
    // Each corner adds its facet's normal, so a side with more corners weighs more in the blend.
    for (const Laid& p : laid)
        for (const MeshVertex& v : facets[p.facet].pieces[p.piece].vertices)
            sum = sum + v.normal;
    Vec3 blended = sum;
    Vec3Normalize(blended);
    const Vec3 a = RoofToFloat(fold.start), b = RoofToFloat(end);
    for (const Laid& p : laid)
        for (MeshVertex& v : facets[p.facet].pieces[p.piece].vertices) {
            Vec3 nearest;
            ClosestPointOnSegment(nearest, v.position, a, b);
            const Vec3 off = {v.position.x - nearest.x, 0, v.position.z - nearest.z};
            // The weight is the plan distance from the fold over half the width, held between 0
            // and 1. With m = 6, a corner 3 away gets 0.5, halfway between the blended normal and
            // its facet's own.
            const float w =
                std::clamp(std::sqrt(off.x * off.x + off.z * off.z) / float(m), 0.0f, 1.0f);
            Vec3 n = blended + (v.normal - blended) * w;
            Vec3Normalize(n);
            v.normal = n;
        }
    for (const Laid& p : laid) {
        const std::vector<MeshVertex>& piece = facets[p.facet].pieces[p.piece].vertices;
        mesh.AddFan(piece.data(), int(piece.size()));
        const size_t n = piece.size();
        // Each edge of the piece gets a side wall half a unit deep, which closes the gap left by
        // raising the cap above the facet.
        for (size_t k = 0; k < n; ++k) {
            const Vec3 top0 = piece[k].position, top1 = piece[(k + 1) % n].position;
            const Vec3 quad[4] = {top1, top0, top0 - Vec3{0, 0.5f, 0}, top1 - Vec3{0, 0.5f, 0}};
            Vec3 qn;
            PolygonNormal(qn, quad, 4);
            mesh.AddQuad({quad[0], qn, 0, 0}, {quad[1], qn, 0, 0}, {quad[2], qn, 0, 0},
                         {quad[3], qn, 0, 0});
        }
    }
}

// Runs the stages in the order they depend on. They add to facets, folds and box without clearing
// them first, so a run expects these to be empty.
void RidgeCapBuilder::Build()
{
    if (width <= 0)
        return;
    CollectFacets();
    CollectEdges();
    MergeEdges();
    FindFolds();
    std::vector<Fold> capped;
    // The fold is copied, so trimming does not alter the list being walked. Afterwards folds holds
    // the trimmed folds that passed Trim.
    for (Fold fold : folds)
        if (Trim(fold)) {
            LayCap(fold);
            capped.push_back(fold);
        }
    folds = std::move(capped);
}
