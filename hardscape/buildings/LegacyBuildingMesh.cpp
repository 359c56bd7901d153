/*
 * Builds walls, gables, trim, floor and roof from a building's plan outline.
 * BuildLegacyBuildingMesh tidies the outline, gives each edge a slope and collects polygons in one
 * mesh per material before handing them to the model's parts. For a pitched roof, BuildLegacyRoof
 * runs the straight skeleton and ExtractSkeletonFace walks its arcs to get one face per outline
 * edge. Face j belongs to edge j, and points 0 and 1 of a face are the ends of its eave; the
 * overhang, texture frames and trim rely on both.
 */
#include "hardscape/buildings/LegacyBuildingMesh.h"
#include "hardscape/buildings/RoofMath.h"

#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/BuildingMeshSet.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/kernels/CStraightSkeleton.h"
#include "shape/kernels/SkeletonLine.h"
#include "shape/kernels/SkeletonVertex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTexScale = 0.027777778f;
constexpr const char* kNoRoof = "Invalid shape -- cannot build roof";

bool SamePlan(const Vec3D& a, const Vec3& b)
{
    return std::fabs(a.x - double(b.x)) < 5e-5 && std::fabs(a.z - double(b.z)) < 5e-5;
}

Vec3 NewellNormal(const std::vector<Vec3>& points)
{
    if (points.empty())
        return {0, 1, 0};
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n;
}

Vec3 UnitOrSelf(Vec3 v)
{
    const float l = Length(v);
    // A vector of almost no length comes back unchanged instead of being divided by nearly zero,
    // so the result is not sure to be a unit vector.
    return l > 1e-5f ? v * (1.0f / l) : v;
}

bool Near(const Vec3& a, const Vec3& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

} // namespace

// Finds the arc running from start to end, then follows the links from arc to arc until it is back
// there. Gives false when no arc matches, a link is missing, or the loop does not close; face may
// then hold part of the walk.
bool ExtractSkeletonFace(const std::vector<SkeletonLine>& arcs, const Vec3& start, const Vec3& end,
                         std::vector<Vec3>& face)
{
    face.clear();
    int wall = -1;
    for (size_t i = 0; i < arcs.size(); ++i)
        if (arcs[i].lower && arcs[i].higher && SamePlan(arcs[i].lower->point, start) &&
            SamePlan(arcs[i].higher->point, end)) {
            wall = int(i);
            break;
        }
    if (wall < 0)
        return false;
    // Every arc is met at most once around a face: a walk that comes to one again is lost.
    std::vector<uint8_t> visited(arcs.size(), 0);
    const SkeletonLine* r = &arcs[size_t(wall)];
    bool up = true;
    for (size_t steps = 0; steps <= arcs.size(); ++steps) {
        const SkeletonVertex* node = up ? r->higher : r->lower;
        if (!node)
            return false;
        face.push_back(RoofToFloat(node->point));
        const SkeletonLine* link = up ? r->higherRight : r->lowerLeft;
        if (!link || link->id < 0 || size_t(link->id) >= arcs.size())
            return false;
        // Ids are used as indices, so each arc's id must be its place in arcs.
        const SkeletonLine* s = &arcs[size_t(link->id)];
        // Back at the wall, the loop is closed. A triangle collected as end, peak, start becomes
        // start, end, peak.
        if (s->id == wall) {
            // Collected from the wall's end round to its start: the start goes first.
            std::rotate(face.rbegin(), face.rbegin() + 1, face.rend());
            return face.size() >= 3;
        }
        if (visited[size_t(s->id)])
            return false;
        visited[size_t(s->id)] = 1;
        // If the next arc's higherLeft is the arc just left, it was entered at its higher end and
        // is walked down; otherwise it is walked up.
        up = !(s->higherLeft && s->higherLeft->id == r->id);
        r = s;
    }
    return false;
}

// Needs one slope per point, where entry i belongs to the edge from point i to the next. On false
// the reason is logged, and faces may be partly filled.
bool BuildLegacyRoof(std::vector<LegacyRoofFace>& faces, const std::vector<Vec3>& points,
                     const std::vector<float>& slopes)
{
    const size_t n = points.size();
    std::vector<std::vector<SkeletonPoint>> contours(1);
    for (size_t i = 0; i < n; ++i)
        contours[0].push_back({double(points[i].x), 0.0, double(points[i].z), double(slopes[i])});
    CStraightSkeleton skeleton;
    skeleton.MakeSkeleton(contours);
    // Faces can be matched to edges only while the contour still has its n points; another count
    // is treated as no skeleton.
    const std::vector<SkeletonLine> arcs = contours[0].size() == n ? skeleton.GetFaces(contours[0])
                                                                   : std::vector<SkeletonLine>();
    if (arcs.empty()) {
        Log(kNoRoof);
        return false;
    }
    faces.assign(n, LegacyRoofFace());
    int gables = 0;
    for (size_t j = 0; j < n; ++j) {
        LegacyRoofFace& f = faces[j];
        if (!ExtractSkeletonFace(arcs, points[j], points[(j + 1) % n], f.points)) {
            Log(kNoRoof);
            return false;
        }
        f.normal = UnitOrSelf(NewellNormal(f.points));
        const bool gable = std::fabs(slopes[j] - kLegacyGableSlope) < 1e-5f;
        // Gables are numbered from 1 in edge order, because 0 stands for no gable here and in
        // gableMarks.
        f.gableNumber = gable ? ++gables : 0;
        f.gableMarks.assign(f.points.size(), f.gableNumber);
        if (gable)
            Mat4FaceFrame(f.mapping, f.points[0], f.points[1], -f.normal, kTexScale);
        else
            Mat4FaceFrame(f.mapping, f.points[1], f.points[0], f.normal, kTexScale);
    }
    for (LegacyRoofFace& f : faces)
        f.overhang.assign(f.points.size(), {0, 0, 0});
    for (size_t gi = 0; gi < n; ++gi) {
        // Gable faces keep a zero overhang and so stay where the skeleton put them.
        LegacyRoofFace& g = faces[gi];
        if (g.gableNumber)
            continue;
        const size_t m = g.points.size();
        std::vector<Vec3> outward(m);
        for (size_t k = 0; k < m; ++k) {
            const Vec3 a = g.points[k], b = g.points[(k + 1) % m];
            Vec3 d{b.x - a.x, 0, b.z - a.z};
            d = UnitOrSelf(d);
            // The horizontal direction away from the face: an edge along +x gives {0, 0, 1}.
            outward[k] = UnitOrSelf({-d.z, 0, d.x});
            for (size_t oi = 0; oi < n; ++oi) {
                if (oi == gi)
                    continue;
                const LegacyRoofFace& o = faces[oi];
                const size_t om = o.points.size();
                bool shares = false;
                // Neighbours walk a shared edge in opposite directions, so the other face's end is
                // compared with a and its start with b.
                for (size_t e = 0; e < om && !shares; ++e)
                    shares = Near(o.points[(e + 1) % om], a, 0.5f) && Near(o.points[e], b, 0.5f);
                if (!shares)
                    continue;
                if (o.gableNumber && Dot(o.normal, outward[k]) > 1e-5f)
                    g.gableMarks[k] = o.gableNumber;
                break;
            }
        }
        for (size_t k = 0; k < m; ++k) {
            // Only the eave, which is edge 0, and the edges marked with a gable are pushed out.
            if (k != 0 && g.gableMarks[k] == 0)
                continue;
            const Vec3 u = outward[k];
            const Vec3 din = UnitOrSelf(g.points[k] - g.points[(k + m - 1) % m]);
            const Vec3 dout = UnitOrSelf(g.points[(k + 1) % m] - g.points[(k + 2) % m]);
            // Each end of the edge slides along the edge adjoining it, scaled to move exactly one
            // unit outwards. With u {0, 0, 1} and din {0, -0.6, 0.8}, L is 0.8 and the shift {0,
            // -0.75, 1}, so the eave drops along the slope as it moves out. A corner between two
            // pushed edges sums both shifts.
            const float L = u.x * din.x + u.z * din.z;
            const float K = u.x * dout.x + u.z * dout.z;
            // An adjoining edge almost parallel to this one would need a shift of 100 units or
            // more, so it adds nothing.
            if (std::fabs(L) > 0.01f)
                g.overhang[k] = g.overhang[k] + din * (1.0f / L);
            if (std::fabs(K) > 0.01f)
                g.overhang[(k + 1) % m] = g.overhang[(k + 1) % m] + dout * (1.0f / K);
        }
    }
    return true;
}

// Closes the underside of each sloped face and the outer edges that BuildLegacyRoof pushed out.
// lift sets the top and thickness is measured down from it: with lift 112 and thickness 4, a point
// at y 0 gives a band from 108 to 112.
void BuildLegacyRoofEdges(Mesh& trim, const std::vector<LegacyRoofFace>& faces, float thickness, float lift)
{
    for (const LegacyRoofFace& f : faces) {
        if (f.gableNumber || f.points.size() < 3)
            continue;
        // The order is reversed so that the winding agrees with the negated normal.
        std::vector<Vec3> under(f.points.rbegin(), f.points.rend());
        for (Vec3& p : under)
            p.y = p.y - thickness + lift;
        trim.AddPolygon(&under, 1, -f.normal, f.mapping);
        const size_t m = f.points.size();
        for (size_t k = 0; k < m; ++k) {
            if (k != 0 && f.gableMarks[k] == 0)
                continue;
            const Vec3 a = f.points[k], b = f.points[(k + 1) % m];
            Vec3 normal{0, 0, 1};
            if (k == 0) {
                Vec3 d{f.points[1].x - f.points[0].x, 0, f.points[1].z - f.points[0].z};
                // An eave too short to have a direction keeps the default normal.
                if (Length(d) >= 1e-5f) {
                    d = d * (1.0f / Length(d));
                    normal = UnitOrSelf({-d.z, 0, d.x});
                }
            } else {
                for (const LegacyRoofFace& o : faces)
                    if (o.gableNumber == f.gableMarks[k])
                        normal = o.normal;
            }
            std::vector<Vec3> quad{{b.x, b.y + lift, b.z}, {a.x, a.y + lift, a.z},
                                   {a.x, a.y + lift - thickness, a.z}, {b.x, b.y + lift - thickness, b.z}};
            Mat4 uv;
            Mat4FaceFrame(uv, a, b, normal, kTexScale);
            trim.AddPolygon(&quad, 1, normal, uv);
        }
    }
}

bool BuildLegacyBuildingMesh(Building& /*building*/, Model& model, Shape& shape, float pitch,
                             const ObjectMaterial& roofMaterial, const ObjectMaterial& wallMaterial,
                             const ObjectMaterial& gableMaterial, float trimWidth, uint32_t trimColor,
                             float wallHeight, float elevation, float overhang, float roofThickness,
                             bool addCornerTrim, float baseHeight, std::vector<Vec3>& eaveOutline)
{
    bool walls = false;
    const bool flat = ApplyPitchLimits(pitch, wallHeight, walls);
    Part* root = ResetBuildingParts(model);
    // Both parts are owned here until they join the root, so the early return for a bad outline
    // frees them.
    std::unique_ptr<Part> wallsPart(new Part(L"Walls", &model));
    std::unique_ptr<Part> roofPart(new Part(L"Roof", &model));

    std::vector<Vec3> world;
    shape.GetWorldPoints(world);
    std::vector<Vec3> points;
    for (const Vec3& p : world)
        points.push_back({SnapTenth(p.x), 0.0f, SnapTenth(p.z)});
    std::vector<float> slopes(points.size(), pitch);
    const std::vector<CurvePoint>* cps = shape.curves.empty() ? nullptr : &shape.curves[0]->points;
    bool allGables = !points.empty();
    for (size_t i = 0; i < points.size(); ++i) {
        // The first data value of a curve point decides the edge that starts there; a point
        // without curve data counts as sloped.
        const int kind = cps && i < cps->size() ? Building::RoofKind((*cps)[i].data[0]) : 0;
        slopes[i] = kind == 0 ? pitch : kLegacyGableSlope;
        allGables = allGables && kind != 0;
    }
    // With a gable on every edge no sloped face would be left, so the first edge gets the pitch
    // back. An empty outline never gets here with allGables set.
    if (allGables)
        slopes[0] = pitch;
    std::vector<int32_t> removed;
    SimplifyPolyline(points, true, &removed, 2.0f, kNone);
    // slopes has to lose the entries of the removed points, or later edges would take a
    // neighbour's slope.
    for (int32_t r : removed)
        if (r >= 0 && size_t(r) < slopes.size())
            slopes.erase(slopes.begin() + r);
    if (points.size() < 3) {
        Log("Invalid building shape");
        shape.Rebuild(0, baseHeight);
        return false;
    }
    if (NewellNormal(points).y < 0.0f) {
        std::reverse(points.begin(), points.end());
        std::reverse(slopes.begin(), slopes.end());
        // Slopes belong to edges, not points, so reversing is not enough. Points A B C D with
        // slopes AB BC CD DA become D C B A with DA CD BC AB; moving the first slope to the end
        // gives CD BC AB DA, which fits the new edges.
        std::rotate(slopes.begin(), slopes.begin() + 1, slopes.end());
    }
    // Filled from the simplified and turned outline, and before the roof is tried, so it is set
    // even when the roof fails.
    eaveOutline.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        eaveOutline[i] = {points[i].x, wallHeight + elevation, points[i].z};

    const Material wallRender(wallMaterial, int32_t(Building::kWallKind), -1);
    const Material gableRender(gableMaterial, int32_t(Building::kGableKind), -1);
    const Material trimRender = ColourMaterial(trimColor, nullptr, 0);
    const Material roofRender(roofMaterial, int32_t(Building::kRoofKind), -1);
    Mesh wallMesh(true), gableMesh(true), trimMesh(true), roofMesh(true);

    if (walls) {
        BuildLegacyWalls(wallMesh, baseHeight, wallHeight, points);
        if (addCornerTrim)
            BuildLegacyCornerTrim(trimMesh, baseHeight, trimWidth, wallHeight, points);
    }
    bool valid = true;
    if (flat) {
        BuildLegacyFlatRoof(roofMesh, wallHeight + baseHeight, points);
    } else {
        std::vector<LegacyRoofFace> faces;
        if (!BuildLegacyRoof(faces, points, slopes)) {
            // A failed roof only changes the result: the walls and floor are still built and
            // handed over.
            valid = false;
        } else {
            // Applied after the normals and texture frames were computed, so neither changes with
            // the overhang. overhang[k] is the shift for one unit: {0, -0.75, 1} with an overhang
            // of 12 moves the point by {0, -9, 12}.
            if (overhang > 0.0f)
                for (LegacyRoofFace& f : faces)
                    for (size_t k = 0; k < f.points.size(); ++k)
                        f.points[k] = f.points[k] + f.overhang[k] * overhang;
            const float raise = wallHeight + baseHeight;
            for (const LegacyRoofFace& f : faces) {
                std::vector<Vec3> ring = f.points;
                if (ring.size() < 3)
                    continue;
                // Sloped faces stay at roof height 0 because their part is lifted as a whole
                // below. Gables go into the walls part, so their points are raised here: with
                // walls of 96 on a base of 12 that is 108, while the roof goes to 112 and the trim
                // fills the 4 between.
                if (!f.gableNumber) {
                    roofMesh.AddPolygon(&ring, 1, f.normal, f.mapping);
                } else if (walls) {
                    for (Vec3& p : ring)
                        p.y += raise;
                    gableMesh.AddPolygon(&ring, 1, f.normal, f.mapping);
                }
            }
            BuildLegacyRoofEdges(trimMesh, faces, 4.0f, raise + 4.0f);
            LiftRoofPart(model, *roofPart, raise + 4.0f);
        }
    }
    (void)roofThickness;
    // The raw pointers are kept because the meshes are added only after the parts have joined the
    // root.
    Part* wallsRaw = wallsPart.release();
    Part* roofRaw = roofPart.release();
    root->AddChild(wallsRaw);
    root->AddChild(roofRaw);
    if (walls) {
        root->AddChild(new Part(L"Floor", &model));
        // The floor goes into trimMesh, so it has to be built before that mesh is handed over
        // below.
        BuildLegacyFloor(trimMesh, baseHeight, points);
    }
    auto hand = [&](Mesh& mesh, Part* part, const Material& material) {
        // Fewer than three indices make no triangle, so an unused mesh adds nothing to its part.
        if (mesh.indices.size() <= 2)
            return;
        std::vector<ModelMesh*> out;
        mesh.Finish(out, material);
        part->AddMeshes(out);
        model.MarkChanged();
    };
    hand(wallMesh, wallsRaw, wallRender);
    hand(gableMesh, wallsRaw, gableRender);
    hand(trimMesh, wallsRaw, trimRender);
    hand(roofMesh, roofRaw, roofRender);
    shape.Rebuild(0, baseHeight);
    return valid;
}
