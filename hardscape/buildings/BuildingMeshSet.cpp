/*
 * Turns a footprint and its roof settings into the meshes of a house and files them under the
 * parts of a model. BuildBuildingMesh drives the work: it cleans the footprint, derives two
 * pitches and an eave flag per wall, builds the roof, then walls, trim and floor, and finally
 * hands each filled mesh over with its material. The roof comes first because it may shift the
 * footprint, and because the corner trim asks the finished roof builder how high it may reach.
 * Lists with one value per wall are indexed by the wall's start corner and must change in step
 * with the footprint. The legacy builders at file level make simpler forms of the same surfaces
 * and write into a mesh given by the caller.
 */
#include "hardscape/buildings/BuildingMeshSet.h"

#include "core/Log.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/RoofBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/Material.h"
#include "shape/kernels/GeometryD.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

// The row is picked by attempt plus corner, modulo 10, so neighbouring corners move in different
// directions and the footprint changes its form instead of just sliding.
const Vec2 RoofRetryOffsets[10] = {{-0.5f, 0.5f},  {0.5f, -0.5f},   {-0.75f, 0.5f}, {0.5f, -0.75f}, {-0.25f, 0.75f},
                                   {0.75f, -0.25f}, {-0.25f, 0.25f}, {0.25f, -0.25f}, {0.25f, -0.75f}, {-0.75f, 0.25f}};

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kTexScale = 1.0f / 36.0f;
constexpr const wchar_t* kTrimWoodTexture = L"data\\deck_fence\\painted wood11.jpg";

Vec3 Up(const Vec2& p, float y) { return {p.x, y, p.y}; }

// Plan mapping: one repeat per 36 inches, centred on the bounds of the points.
Mat4 PlanMapping(const std::vector<Vec3>& points)
{
    // The limits start inside out so that the first point replaces all four. With no points they
    // stay that way, which is why the centring below is skipped for an empty list.
    float minX = 9999999.0f, minZ = 9999999.0f, maxX = -9999999.0f, maxZ = -9999999.0f;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    Mat4 m = kIdentityMatrix;
    if (!points.empty())
        Mat4Translate(m, -(minX + maxX) * 0.5f, 0.0f, -(minZ + maxZ) * 0.5f);
    // Tips the plan so that x and z become the two texture directions. Points from x = 0 to 72 are
    // centred on 36 and then scaled by 1/36, so they run from -1 to 1.
    Mat4RotateX(m, -kHalfPi);
    Mat4Scale(m, kTexScale, kTexScale, 1.0f);
    return m;
}

void AddFlatPolygon(Mesh& mesh, std::vector<Vec3> points, const Vec3& normal)
{
    if (points.size() < 3)
        return;
    const Mat4 uv = PlanMapping(points);
    mesh.AddPolygon(&points, 1, normal, uv);
}

Vec2 Unit2(Vec2 v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector too short to have a direction comes back unchanged, which avoids a division by zero
    // for coinciding points.
    if (l > 1e-5f)
        v = {v.x / l, v.y / l};
    return v;
}

// The trim boards at a corner: two outer faces and two leg ends between the bottom and the top
// ring. The top height is asked per corner.
template <class TopAt>
void AddCornerBoards(Mesh& mesh, const std::vector<Vec2>& pts, const std::vector<uint8_t>* eaves, float baseHeight,
                     float trimWidth, float thickness, float mapScale, TopAt topAt)
{
    const size_t n = pts.size();
    if (n < 3)
        return;
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = Unit2({pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y});
        // Points out of the footprint only for the winding that the mesher sets up in its step 9.
        // With the other winding the boards would grow into the house.
        normals[i] = Unit2({-d.y, d.x});
    }
    for (size_t k = 0; k < n; ++k) {
        const size_t prev = (k + n - 1) % n, next = (k + 1) % n;
        // Corner k lies between wall prev and wall k, and both need an eave. One gable wall
        // without an eave therefore drops the trim at both of its ends. A null list skips this
        // test.
        if (eaves && ((*eaves)[k] != 1 || (*eaves)[prev] != 1))
            continue;
        const Vec2 a{pts[prev].x - pts[k].x, pts[prev].y - pts[k].y};
        const Vec2 b{pts[k].x - pts[next].x, pts[k].y - pts[next].y};
        // The sign tells which way the outline turns. At corner (1,1) between (0,1) and (1,0) it
        // is +1, an outer corner, which gets boards; a negative value is an inner corner and is
        // skipped.
        const float c = a.y * b.x - a.x * b.y;
        if (c < 0.0f)
            continue;
        const Vec2 nk = normals[k], np = normals[prev];
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN. NaN would pass both range tests below, hence the clamp.
        const float t = std::acos(std::clamp(nk.x * np.x + nk.y * np.y, -1.0f, 1.0f));
        // Only turns between 20 and 150 degrees get boards: a right angle does, while a 15 degree
        // bend in a many-sided footprint does not.
        if (t < 0.34906584f || t > 2.6179938f)
            continue;
        const Vec2 d1 = Unit2({pts[next].x - pts[k].x, pts[next].y - pts[k].y});
        const Vec2 d2 = Unit2({pts[prev].x - pts[k].x, pts[prev].y - pts[k].y});
        const Vec2 bis = Unit2({nk.x + np.x, nk.y + np.y});
        // The cosine of half the turn. Dividing the thickness by it puts the outer corner where
        // both board faces meet: at a right angle it is 0.707, so a 1.5 board reaches 2.12 along
        // the bisector. The test below keeps that division from running away.
        const float N = nk.x * bis.x + nk.y * bis.y;
        if (std::fabs(N) < 0.1f)
            continue;
        const Vec2 p = pts[k];
        Vec2 e[6];
        // Points 0 to 2 lie on the wall lines and 3 to 5 are their counterparts moved outward,
        // listed in the opposite direction so that the six form one closed ring.
        e[0] = {p.x + d1.x * trimWidth, p.y + d1.y * trimWidth};
        e[1] = p;
        e[2] = {p.x + d2.x * trimWidth, p.y + d2.y * trimWidth};
        e[3] = {e[2].x + np.x * thickness, e[2].y + np.y * thickness};
        e[4] = {p.x + bis.x * (thickness / N), p.y + bis.y * (thickness / N)};
        e[5] = {e[0].x + nk.x * thickness, e[0].y + nk.y * thickness};
        const float top = topAt(p);
        Vec3 lo[6], hi[6];
        for (int i = 0; i < 6; ++i) {
            lo[i] = Up(e[i], baseHeight);
            hi[i] = Up(e[i], top);
        }
        // Spans one upright face between two ring points. The last two indices choose the points
        // that set the direction of the texture, so the grain is laid out from the wall side of
        // the ring.
        auto quad = [&](int i0, int i1, const Vec3& normal, int o0, int o1) {
            std::vector<Vec3> q{lo[i0], hi[i0], hi[i1], lo[i1]};
            Mat4 uv;
            Mat4FaceFrame(uv, lo[o0], lo[o1], normal, mapScale);
            mesh.AddPolygon(&q, 1, normal, uv);
        };
        quad(5, 4, Up(nk, 0), 1, 0);
        quad(4, 3, Up(np, 0), 2, 1);
        quad(0, 5, Up(d1, 0), 5, 0);
        quad(3, 2, Up(d2, 0), 2, 3);
    }
}

// The height of the roof surface above a plan point in the roof's own frame: the nearest hit of
// a ray cast up from just below the footprint's level through the sloped faces.
bool RoofHeightAbove(const RoofBuilder& roof, const Vec2& p, double& height)
{
    // Starting at -1 lets a face that touches height 0 right at the corner still count as a hit.
    const Vec3D origin{double(p.x), -1.0, double(p.y)};
    const Vec3D up{0.0, 1.0, 0.0};
    bool found = false;
    double best = 0.0;
    std::vector<Vec3D> reversed;
    for (const RoofFace& face : roof.Faces()) {
        if (face.gable || face.points.size() < 3)
            continue;
        reversed.assign(face.points.rbegin(), face.points.rend());
        Vec3D hit{0, 0, 0};
        // Several faces can lie over one point, so the lowest hit wins, whatever the order of the
        // faces.
        if (RayHitsPolygon(origin, up, 2400.0, nullptr, reversed.data(), int(reversed.size()), &hit, 1e-5) &&
            (!found || hit.y < best)) {
            best = hit.y;
            found = true;
        }
    }
    if (found)
        height = best;
    return found;
}

} // namespace

// ---- Shared by both meshers ----

// c' = n / 10, n the nearest integer to 10 c (in single precision), halves away from zero.
float SnapTenth(float c) { return float(std::round(10.0f * c)) / 10.0f; }

Material ColourMaterial(uint32_t colour, Texture* texture, uint32_t type)
{
    // The lowest byte is red and the highest alpha: 0xFF0000FF gives 1, 0, 0, 1, an opaque red.
    const float rgba[4] = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                           float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f};
    return Material(rgba, texture, int32_t(type), -1, false);
}

bool ApplyPitchLimits(float& pitch, float& wallHeight, bool& walls)
{
    walls = wallHeight > 1e-5f;
    // Written as a negated comparison so that a NaN pitch also counts as flat and does not reach
    // the roof builder.
    const bool flat = !(pitch >= kOneDegree);
    if (flat) {
        pitch = kOneDegree;
        // A flat roof needs something to sit on, so walls are switched on even for height 0, which
        // becomes 1. The caller's pitch and height are changed in place, and later steps must use
        // the new values.
        walls = true;
        wallHeight = std::max(wallHeight, 1.0f);
    }
    return flat;
}

Part* ResetBuildingParts(Model& model)
{
    model.ResetParts();
    Part* root = model.Root();
    root->name.clear();
    model.MarkChanged();
    return root;
}

void LiftRoofPart(Model& model, Part& roof, float lift)
{
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, 0.0f, lift, 0.0f);
    // The matrix is replaced, and the model marked as changed, only if some element differs by
    // 1e-5 or more.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - roof.local[i]) >= 1e-5f) {
            roof.local = m;
            model.MarkChanged();
            return;
        }
}

// ---- The set ----

BuildingMeshSet::BuildingMeshSet(Building& b) : building(b) {}

BuildingMeshSet::~BuildingMeshSet() = default;

bool BuildingMeshSet::BuildRoof(const std::vector<Vec2>& footprint, const std::vector<float>& lowerPitches,
                                const std::vector<float>& upperPitches, float upperOffset, float ridgeCapWidth,
                                const std::vector<uint8_t>& eaveFlags, float overhang, float roofThickness,
                                bool addGutters, float wallHeight)
{
    // Each call starts with a fresh builder, so nothing inside it carries over from a failed
    // attempt. It is kept afterwards because BuildCornerTrim reads its faces.
    roof.reset();
    roof = std::make_unique<RoofBuilder>();
    return roof->Build(footprint, lowerPitches, upperPitches, upperOffset, &At(kRoofSurface), &At(kRidgeCaps),
                       &At(kRoofUnderside), &At(kGutters), &At(kGableOutside), &At(kGableInside), ridgeCapWidth,
                       eaveFlags, overhang, roofThickness, addGutters, wallHeight);
}

void BuildingMeshSet::BuildFloor(float baseHeight, const std::vector<Vec2>& points)
{
    std::vector<Vec3> ring;
    // The floor lies 1 above the base, so it does not coincide with anything drawn at the base
    // height itself.
    for (const Vec2& p : points)
        ring.push_back(Up(p, baseHeight + 1.0f));
    AddFlatPolygon(At(kFloor), ring, {0, 1, 0});
    // The second polygon has the reverse order and the opposite normal, which gives the floor a
    // face from below too.
    std::reverse(ring.begin(), ring.end());
    AddFlatPolygon(At(kFloor), ring, {0, -1, 0});
}

void BuildingMeshSet::BuildWalls(float baseHeight, float wallHeight, const std::vector<Vec2>& points)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const float top = baseHeight + wallHeight;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % n];
        std::vector<Vec3> upper{Up(p, top), Up(q, top)};
        std::vector<Vec3> lower{Up(p, baseHeight), Up(q, baseHeight)};
        At(kInnerWalls).AddStripBetween(upper, lower, kTexScale, false, true, false, 0.0f, false);
        // The outer strip covers the same rectangle as the inner one with its points in reverse
        // order, so the two face opposite ways and can carry different materials.
        std::reverse(upper.begin(), upper.end());
        std::reverse(lower.begin(), lower.end());
        At(kOuterWalls).AddStripBetween(upper, lower, kTexScale, false, true, false, 0.0f, false);
    }
}

void BuildingMeshSet::BuildCornerTrim(float baseHeight, float trimWidth, float wallHeight,
                                      const std::vector<Vec2>& points, const std::vector<uint8_t>& eaveFlags)
{
    const float wallTop = baseHeight + wallHeight;
    const RoofBuilder* builder = roof.get();
    AddCornerBoards(At(kCornerTrim), points, &eaveFlags, baseHeight, trimWidth, 1.5f, 0.055555556f,
                    [&](const Vec2& p) {
                        // The roof reports heights above the wall top: a hit at 6 over walls
                        // ending at 120 takes the boards to 126. Without a builder, as under a
                        // flat roof, or without a hit, the boards stop at the wall top.
                        double above = 0.0;
                        if (builder && RoofHeightAbove(*builder, p, above))
                            return wallTop + float(above);
                        return wallTop;
                    });
}

// ---- Legacy forms of the builders ----

void BuildFlatRoof(Mesh& mesh, float height, const std::vector<Vec2>& points)
{
    std::vector<Vec3> ring;
    for (const Vec2& p : points)
        ring.push_back(Up(p, height));
    AddFlatPolygon(mesh, ring, {0, 1, 0});
}

void BuildLegacyFlatRoof(Mesh& mesh, float height, const std::vector<Vec3>& points)
{
    std::vector<Vec3> ring = points;
    // Here the height is added to each point's own y, while BuildLegacyFloor and BuildLegacyWalls
    // discard that y.
    for (Vec3& p : ring)
        p.y += height;
    AddFlatPolygon(mesh, ring, {0, 1, 0});
}

void BuildLegacyFloor(Mesh& mesh, float baseHeight, const std::vector<Vec3>& points)
{
    std::vector<Vec3> ring(points.rbegin(), points.rend());
    for (Vec3& p : ring)
        p.y = baseHeight;
    AddFlatPolygon(mesh, ring, {0, -1, 0});
}

void BuildLegacyWalls(Mesh& mesh, float baseHeight, float wallHeight, const std::vector<Vec3>& points)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const float top = baseHeight + wallHeight;
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the ring, so the last wall runs back to the first point.
        const Vec3 p = points[i], q = points[(i + 1) % n];
        const std::vector<Vec3> lower{{p.x, baseHeight, p.z}, {q.x, baseHeight, q.z}};
        const std::vector<Vec3> upper{{p.x, top, p.z}, {q.x, top, q.z}};
        mesh.AddStripBetween(lower, upper, kTexScale, false, true, false, 0.0f, false);
    }
}

void BuildLegacyCornerTrim(Mesh& mesh, float baseHeight, float trimWidth, float wallHeight,
                           const std::vector<Vec3>& points)
{
    std::vector<Vec2> plan;
    for (const Vec3& p : points)
        plan.push_back({p.x, p.z});
    const float top = baseHeight + wallHeight;
    // No eave flags are passed, so each suitable corner gets boards, and they all end at the wall
    // top because no roof is asked.
    AddCornerBoards(mesh, plan, nullptr, baseHeight, trimWidth, 0.5f, kTexScale, [&](const Vec2&) { return top; });
}

// ---- The mesher ----

bool BuildBuildingMesh(BuildingMeshSet& set, Building& /*building*/, Model& model, Shape& shape, float pitch,
                       float upperPitch, float upperOffset, const ObjectMaterial& roofMaterial, Texture* ridgeTexture,
                       const ObjectMaterial& wallMaterial, const ObjectMaterial& gableMaterial, float trimWidth,
                       uint32_t trimColor, float wallHeight, float elevation, float ridgeCapWidth, float overhang,
                       float roofThickness, bool addCornerTrim, float baseHeight, std::vector<Vec3>& eaveOutline,
                       bool addGutters)
{
    // 1. Limits.
    bool walls = false;
    const bool flat = ApplyPitchLimits(pitch, wallHeight, walls);
    // Kept before the lower limit is applied, since walls of an unknown roof kind take the pitch
    // exactly as passed.
    const float upperAsPassed = upperPitch;
    upperPitch = std::max(upperPitch, kOneDegree);

    // 2. Parts.
    Part* root = ResetBuildingParts(model);
    Part* wallsPart = new Part(L"Walls", &model);
    Part* roofPart = new Part(L"Roof", &model);
    Part* otherPart = new Part(L"Other", &model);

    // 3. Footprint.
    std::vector<Vec3> world;
    shape.GetWorldPoints(world);
    std::vector<Vec2> footprint;
    footprint.reserve(world.size());
    // Snapping to tenths makes corners that nearly coincide equal before the clean-up and the
    // checks; 12.34 becomes 12.3.
    for (const Vec3& p : world)
        footprint.push_back({SnapTenth(p.x), SnapTenth(p.z)});

    // 4. Per-wall values from the roof kinds.
    const size_t count = footprint.size();
    std::vector<float> lower(count, upperAsPassed), upper(count, upperAsPassed);
    std::vector<uint8_t> eaves(count, 0);
    const std::vector<CurvePoint>* cps = shape.curves.empty() ? nullptr : &shape.curves[0]->points;
    for (size_t i = 0; i < count; ++i) {
        // A world point without a matching curve point counts as kind 0, a plain hip.
        const int kind = cps && i < cps->size() ? Building::RoofKind((*cps)[i].data[0]) : 0;
        // With pitch 0.7 and upper pitch 0.5, kind 0 slopes at 0.7 and then 0.5. Kinds 1 and 2
        // stand upright throughout and differ only in the eave. Kind 3 slopes at 0.7 and then
        // stands upright; kind 4 does the reverse and uses the main pitch above. Other values keep
        // the initial pitches and have no eave.
        switch (kind) {
        case 0: lower[i] = pitch; upper[i] = upperPitch; eaves[i] = 1; break;
        case 1: lower[i] = upper[i] = kHalfPi; eaves[i] = 1; break;
        case 2: lower[i] = upper[i] = kHalfPi; eaves[i] = 0; break;
        case 3: lower[i] = pitch; upper[i] = kHalfPi; eaves[i] = 1; break;
        case 4: lower[i] = kHalfPi; upper[i] = pitch; eaves[i] = 1; break;
        default: break;
        }
    }

    // 5. The change of pitch only where some wall has one.
    float offset = 2400.0f;
    // One wall whose two pitches differ brings in the caller's offset for the whole roof. If both
    // pitches are 0.7 on a hip roof, the offset stays at 2400.
    for (size_t i = 0; i < count; ++i)
        if (std::fabs(lower[i] - upper[i]) >= 1e-5f)
            offset = upperOffset;

    // 6. Clean-up: every remaining wall keeps the values of its start point.
    std::vector<int32_t> removed;
    SimplifyPolyline2D(footprint, true, &removed, 2.0f, kNone);
    for (int32_t r : removed)
        if (r >= 0 && size_t(r) < lower.size()) {
            // The three lists must lose the same entries. The indices are applied in the order
            // given, each to lists already shortened by the ones before it.
            lower.erase(lower.begin() + r);
            upper.erase(upper.begin() + r);
            eaves.erase(eaves.begin() + r);
        }
    const size_t n = footprint.size();

    // 7. Checks.
    bool valid = true;
    if (n < 3) {
        Log("Invalid building shape (not enough non-collinear vertices)");
        valid = false;
    } else if (PolylineSelfIntersects(footprint, true)) {
        Log("Invalid building shape (self-intersects)");
        valid = false;
    }

    // 8. A roof of gables alone would have no slope to rise on.
    if (n > 0) {
        // Either list alone triggers this. Four walls of kind 3 have sloping lower parts but
        // upright upper ones, so the first wall gets the main pitch in both. It must run before
        // the winding step, which moves that wall to another index. An empty footprint is skipped
        // because min_element would have nothing to point at.
        const float minLower = *std::min_element(lower.begin(), lower.end());
        const float minUpper = *std::min_element(upper.begin(), upper.end());
        if (double(minLower) >= 1.5707863705062866 || double(minUpper) >= 1.5707863705062866)
            lower[0] = upper[0] = pitch;
    }

    // 9. Winding: the wall normals (dz, -dx) point into the footprint.
    if (valid) {
        // Twice the signed area: the corners (0,0), (1,0), (1,1), (0,1) give -2 and are reversed.
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = footprint[i], b = footprint[(i + 1) % n];
            sum += double(a.y - b.y) * double(a.x + b.x);
        }
        if (sum < 0.0) {
            std::reverse(footprint.begin(), footprint.end());
            for (auto* v : {&lower, &upper}) {
                std::reverse(v->begin(), v->end());
                // Values belong to walls, not corners, so reversing alone is one place off. For
                // walls A B C D the reversed corners start with C, and D C B A rotated by one
                // gives C B A D.
                std::rotate(v->begin(), v->begin() + 1, v->end());
            }
            std::reverse(eaves.begin(), eaves.end());
            std::rotate(eaves.begin(), eaves.begin() + 1, eaves.end());
        }
    }

    // 10. Eave outline.
    eaveOutline.resize(n);
    // Taken before the roof attempts, so the outline keeps the cleaned footprint even if the
    // corners are shifted later. It is filled for an invalid shape too.
    for (size_t i = 0; i < n; ++i)
        eaveOutline[i] = {footprint[i].x, wallHeight + elevation, footprint[i].y};

    // 11. Render materials.
    const float white[4] = {1, 1, 1, 1};
    const Material roofRender(roofMaterial, int32_t(Building::kRoofKind), -1);
    // Ridge caps use a copy of the roof material without its rotation and offset, so the roof's
    // own mapping is left alone. The transform is updated again after the offsets are cleared, as
    // the first update still saw the old ones.
    ObjectMaterial ridgeSource = roofMaterial;
    ridgeSource.angle = 0.0f;
    ridgeSource.UpdateUVTransform();
    ridgeSource.offsetX = ridgeSource.offsetY = 0.0f;
    ridgeSource.UpdateUVTransform();
    Material ridgeRender(ridgeSource, int32_t(Building::kRidgeKind), -1);
    if (ridgeTexture)
        ridgeRender.SetColorTexture(ridgeTexture);
    const Material wallRender(wallMaterial, int32_t(Building::kWallKind), -1);
    const Material gableRender(gableMaterial, int32_t(Building::kGableKind), -1);
    const Material white16(white, nullptr, 16, -1, false);
    const Material white6(white, nullptr, 6, -1, false);
    const Material trimColour = ColourMaterial(trimColor, nullptr, 0);
    const Material trimWood = ColourMaterial(trimColor, LoadMaterialTexture(kTrimWoodTexture, 0), 0);

    // 12. Roof.
    if (flat) {
        // This surface already holds its full height, so the roof part is not lifted here.
        BuildFlatRoof(set.At(BuildingMeshSet::kRoofSurface), wallHeight + baseHeight, footprint);
    } else if (valid) {
        // Each attempt shifts the corners from this copy, so the shifts do not add up. After the
        // first failure corner 0 moves by (-0.55, 0.55), and the factor then grows by 1.1 per
        // attempt.
        const std::vector<Vec2> s0 = footprint;
        bool built = false;
        for (int a = 0; a < 10 && !built; ++a) {
            built = set.BuildRoof(footprint, lower, upper, offset, ridgeCapWidth, eaves, overhang, roofThickness,
                                  addGutters, wallHeight);
            if (built)
                break;
            // A footprint moved a little often gets past what stopped the wavefront.
            for (size_t k = 0; k < n; ++k) {
                const Vec2 o = RoofRetryOffsets[(size_t(a) + k) % 10];
                footprint[k] = {s0[k].x + float(a + 1) * 1.1f * o.x, s0[k].y + float(a + 1) * 1.1f * o.y};
            }
        }
        if (built) {
            const float lift = wallHeight + baseHeight + roofThickness;
            LiftRoofPart(model, *roofPart, lift);
            // The gable faces go into the walls part, which does not get the roof part's lift, so
            // their points are raised by the same amount here.
            set.At(BuildingMeshSet::kGableOutside).Translate({0.0f, lift, 0.0f});
            set.At(BuildingMeshSet::kGableInside).Translate({0.0f, lift, 0.0f});
        } else {
            valid = false;
        }
    }

    // 13. Walls and trim on the footprint the roof was built on.
    if (walls) {
        set.BuildWalls(baseHeight, wallHeight, footprint);
        if (addCornerTrim)
            set.BuildCornerTrim(baseHeight, trimWidth, wallHeight, footprint, eaves);
    }

    // 14. Parts.
    root->AddChild(wallsPart);
    root->AddChild(roofPart);
    root->AddChild(otherPart);
    // The floor exists only together with walls, and its mesh must be filled before the hand-over
    // below, which skips empty meshes.
    if (walls) {
        root->AddChild(new Part(L"Floor", &model));
        set.BuildFloor(baseHeight, footprint);
    }

    // 15. Meshes into parts.
    auto hand = [&](BuildingMeshSet::MeshIndex i, Part* part, const Material& material) {
        Mesh& mesh = set.At(i);
        // Surfaces that were not built, such as trim that is switched off, add no mesh to the
        // part.
        if (mesh.Vertices().empty())
            return;
        std::vector<ModelMesh*> out;
        mesh.Finish(out, material);
        part->AddMeshes(out);
        model.MarkChanged();
    };
    hand(BuildingMeshSet::kCornerTrim, otherPart, trimWood);
    hand(BuildingMeshSet::kFloor, otherPart, white6);
    hand(BuildingMeshSet::kRoofUnderside, roofPart, trimColour);
    // Gable faces depend on this too: a roof without walls shows only its surface, underside,
    // ridge caps and gutters.
    if (walls) {
        hand(BuildingMeshSet::kInnerWalls, wallsPart, white16);
        hand(BuildingMeshSet::kOuterWalls, wallsPart, wallRender);
        hand(BuildingMeshSet::kGableOutside, wallsPart, gableRender);
        hand(BuildingMeshSet::kGableInside, wallsPart, white16);
    }
    hand(BuildingMeshSet::kRoofSurface, roofPart, roofRender);
    hand(BuildingMeshSet::kRidgeCaps, roofPart, ridgeRender);
    hand(BuildingMeshSet::kGutters, roofPart, trimColour);

    // 16. The plan outline at the base.
    shape.Rebuild(0, baseHeight);
    return valid;
}
