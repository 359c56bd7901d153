/*
 * Builds a pool's 3D shell by lofting a cross-section for each of seven edge kinds along the pool
 * outline. The constructor settles sizes and materials and draws up the sections, in a frame where
 * x runs from 0 at the inner wall face to -wallWidth at the outer one and y is measured from the
 * top elevation. BuildEdges samples each curve, has BuildCurveWalls lay coping, walls, caps and
 * water paths along it, then adds the floor. Coping and caps reach the caller's list at once,
 * while walls, tile, finish, floor and glass gather in member meshes until Finish hands them over,
 * so Finish must come last.
 */
#include "water/pools/PoolShellBuilder.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/PolyVertexInfo.h"
#include "core/PolylineEdit.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/DesignHost.h"
#include "render/ModelMesh.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"
#include "water/pools/Pool.h"
#include "water/pools/WaterSheetGrid.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 Normalize(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

// Normals in the section frame: outward is negative x, because the outer face lies at -wallWidth.
constexpr Vec3 kOut{-1, 0, 0};
constexpr Vec3 kIn{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};
constexpr float kInv36 = 1.0f / 36.0f;

// The fall comes lowest first; the sheet profile runs from the lip down.
void PoolShellAppendFall(const PoolShellBuilder& builder, std::vector<Vec3>& sheetProfile, const Vec3& start,
                         const Vec3& normal)
{
    std::vector<Vec3> fall;
    BuildFallCurve(builder, fall, start, normal);
    sheetProfile.insert(sheetProfile.end(), fall.rbegin(), fall.rend());
}

MeshVertex P(float across, float height, const Vec3& normal, float v)
{
    return {{across, height, 0}, normal, 0.0f, v};
}

// By default v is the height over 36, so faces that meet at one height carry the same v there.
MeshVertex P(float across, float height, const Vec3& normal) { return P(across, height, normal, height * kInv36); }

// The normal stays zero here because it depends on where the cap ends up; PlaceEdgeCap fills it
// in.
MeshVertex CapPoint(float across, float height) { return {{across, height, 0}, {0, 0, 0}, across / 36.0f, height / 36.0f}; }

LoftSegment Segment(Mesh& mesh, const Material& material, int first, int last, float scale, int mode,
                    const Mat4* matrix = nullptr)
{
    // The segment keeps bare pointers to the mesh and the material, so both must stay at their
    // address as long as the section is in use. The sections point at members of the builder
    // itself, which is why a builder can't be copied.
    LoftSegment s;
    s.mesh = &mesh;
    s.material = &material;
    s.first = first;
    s.last = last;
    s.texScale = scale;
    s.texMode = mode;
    if (matrix)
        s.texMatrix = *matrix;
    return s;
}

Texture* GlassTexture()
{
    // Loaded on the first call and shared by every later builder; whatever that first load
    // returned is kept and not tried again.
    static Texture* texture = TheDesignHost().LoadTexture(L"data\\default\\default_white.dds", 0);
    return texture;
}

} // namespace

PoolShellBuilder::PoolShellBuilder(const Pool& pool_, float wallWidth_, float tileSize_, const Shape& depthShape_,
                                   float floorElevationLessOne, float lowestElevation, float topElevation,
                                   bool addTile_, uint32_t copingType_, float copingHeight_, float copingOverhang_,
                                   int negEdgeWater_, bool seamlessDecking_, bool singleTile_, float glassHeight_,
                                   float glassThickness_, int numTiers_, bool vanishingEverywhere_,
                                   const std::vector<const OutlineBsp*>& clipList_, uint32_t waterColor_)
    : pool(pool_), depthShape(depthShape_), clipList(clipList_)
{
    // An unknown coping type counts as none. This must come before the next two lines, which drop
    // height and overhang to zero for type 0, so that each section can subtract copingHeight
    // without asking whether there is a coping.
    copingType = copingType_ <= 4 ? copingType_ : 0;
    copingHeight = copingType == 0 ? 0.0f : copingHeight_;
    copingOverhang = copingType == 0 ? 0.0f : copingOverhang_;
    wallWidth = wallWidth_;
    tileSize = tileSize_;
    floorLessOne = floorElevationLessOne;
    lowest = lowestElevation;
    top = topElevation;
    addTile = addTile_;
    negEdgeWater = negEdgeWater_;
    seamlessDecking = seamlessDecking_;
    singleTile = singleTile_;
    glassHeight = glassHeight_;
    glassThickness = glassThickness_;
    // Tiers come from the panel as 1 to 8; a design may store anything.
    numTiers = std::clamp(numTiers_, 1, 8);
    vanishingEverywhere = vanishingEverywhere_;
    waterColor = waterColor_;

    copingMaterial = Material(pool.copingMaterial.material3D, int32_t(Pool::kCopingKind), -1);
    tileMaterial = Material(pool.tileMaterial, int32_t(Pool::kTileKind), -1);
    finishMaterial = Material(pool.finishMaterial.material3D, int32_t(Pool::kFinishKind), -1);
    // The floor wears the finish material but carries its own kind, so it can be told apart from
    // the finished walls.
    floorMaterial = Material(pool.finishMaterial.material3D, int32_t(Pool::kFloorKind), -1);
    wallMaterial = Material(pool.wallMaterial, int32_t(Pool::kWallKind), -1);
    // The lowest byte of waterColor is the first channel, and its top byte is ignored: 0xFFFFFFFF
    // gives 1, 1, 1 with the fixed alpha of 0.2.
    const float glass[4] = {float(waterColor & 0xFF) / 255.0f, float((waterColor >> 8) & 0xFF) / 255.0f,
                            float((waterColor >> 16) & 0xFF) / 255.0f, 0.2f};
    glassMaterial = Material(glass, GlassTexture(), int32_t(Pool::kGlassKind), AlphaMeshShader, false);
    vanishingMaterial = Material(pool.NegEdgeUseWall ? pool.wallMaterial : pool.vanishingMaterial,
                                 int32_t(Pool::kVanishingKind), -1);
    const float white[4] = {1, 1, 1, 1};
    groundMaterial = Material(white, nullptr, int32_t(Pool::kGroundPatchKind), 1, false);
    // With a single tile the picture is fitted to the band, so the material's own scale gives way
    // to 1 by -1 while its offset and angle are kept. The minus sign goes with v, which runs from
    // 0 down to -1 over the band.
    if (singleTile) {
        UvMatrix uv{};
        std::copy(tileMaterial.UVMat0, tileMaterial.UVMat0 + 4, uv.u);
        std::copy(tileMaterial.UVMat1, tileMaterial.UVMat1 + 4, uv.v);
        Vec2 scale{}, offset{};
        float angle = 0.0f;
        DecomposeUvMatrix(uv, scale, offset, angle);
        ComposeUvMatrix(uv, {1.0f, -1.0f}, offset, angle);
        std::copy(uv.u, uv.u + 4, tileMaterial.UVMat0);
        std::copy(uv.v, uv.v + 4, tileMaterial.UVMat1);
    }
    // Has to be ready before BuildPlainWallSection runs, because Segment copies the matrix into
    // the segment.
    Mat4RotateX(topMapping, -kPi / 2.0f);
    Mat4Scale(topMapping, kInv36, kInv36, 1.0f);
    // A single tile of size 6 gives 1/6, so a band 6 high spans v exactly once. The lower limit of
    // 0.1 keeps a zero size from dividing by zero.
    tileVScale = singleTile ? 1.0f / std::max(tileSize, 0.1f) : kInv36;
    // Depth points above the top count as lying at the top, the same cap BuildFloor applies to its
    // copy, so the range and the floor agree.
    for (const Vec3& p : depthShape.poly.points) {
        const float h = std::min(p.y, top);
        floorMin = std::min(floorMin, h);
        floorMax = std::max(floorMax, h);
    }
    // The sections read the sizes, the tile scale, the tier count and the water setting, so they
    // are built only once all of these are set.
    BuildPlainWallSection();
    BuildCopingWallSection();
    BuildTieredEdgeSection();
    BuildSlopedEdgeSection();
    BuildRoundedEdgeSection();
    BuildGlassWallSection();
    BuildGlassEdgeSection();
    for (PoolEdgeSection& s : sections)
        s.capMaterial = &wallMaterial;
}

PoolShellBuilder::~PoolShellBuilder() = default;

int PoolShellBuilder::KindOf(float stored) const
{
    // NaN and infinity are caught first, since converting them to int is undefined. Other values
    // are rounded: 2.4 becomes kind 2, while 6.6 rounds to 7 and falls back to 0.
    if (!std::isfinite(stored))
        return 0;
    const float r = std::round(stored);
    int kind = r >= 0.0f && r <= 6.0f ? int(r) : 0;
    // The coped section has no upward face, as the coping covers it. Without a coping the wall
    // would be open on top, so the plain section, which has that face, takes over.
    if (kind == 1 && copingType == 0)
        kind = 0;
    return kind;
}

// ---- Sections ----

void PoolShellBuilder::BuildPlainWallSection()
{
    PoolEdgeSection& s = sections[0];
    const float W = wallWidth, c = copingHeight, t = tileSize, K = tileVScale;
    // Bottom of the outer face and foot of the inner face, relative to the top: with top 100,
    // lowest 40 and floorLessOne 51 they are -60 and -49.
    const float B = lowest - top, F = floorLessOne - top;
    // The point at (-W, -c) appears twice because each face needs its own normal for a hard edge.
    // Across the top v runs on by the width: with W 12 and c 2 it goes from -2/36 to 10/36.
    s.profile = {P(-W, B, kOut), P(-W, -c, kOut), P(-W, -c, kUp), P(0, -c, kUp, (W - c) * kInv36)};
    s.segments.push_back(Segment(wallMesh, wallMaterial, 0, 1, kInv36, 1));
    s.segments.push_back(Segment(wallMesh, wallMaterial, 2, 3, kInv36, 3, &topMapping));
    if (addTile) {
        // The lower edge of the tile band is doubled too: the first copy ends the tile with tile
        // v, the second starts the finish with v from the height.
        s.profile.insert(s.profile.end(), {P(0, -c, kIn, 0.0f), P(0, -c - t, kIn, -t * K), P(0, -c - t, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(tileMesh, tileMaterial, 4, 5, K, 0));
        s.segments.push_back(Segment(finishMesh, finishMaterial, 6, 7, kInv36, 2));
    } else {
        s.profile.insert(s.profile.end(), {P(0, -c, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(finishMesh, finishMaterial, 4, 5, kInv36, 2));
    }
}

void PoolShellBuilder::BuildCopingWallSection()
{
    PoolEdgeSection& s = sections[1];
    const float W = wallWidth, c = copingHeight, t = tileSize, K = tileVScale;
    const float B = lowest - top, F = floorLessOne - top;
    // Only the outer face and the inner one are made; the strip between them at -c lies under the
    // coping and is left out.
    s.profile = {P(-W, B, kOut), P(-W, -c, kOut)};
    s.segments.push_back(Segment(wallMesh, wallMaterial, 0, 1, kInv36, 1));
    if (addTile) {
        s.profile.insert(s.profile.end(), {P(0, -c, kIn, 0.0f), P(0, -c - t, kIn, -t * K), P(0, -c - t, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(tileMesh, tileMaterial, 2, 3, K, 0));
        s.segments.push_back(Segment(finishMesh, finishMaterial, 4, 5, kInv36, 2));
    } else {
        s.profile.insert(s.profile.end(), {P(0, -c, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(finishMesh, finishMaterial, 2, 3, kInv36, 2));
    }
    // Covers the end of the coping's height, from -c up to 0, where a neighbouring edge has no
    // coping. The plain section leaves its polygon empty, so it gets no cap.
    s.capPolygon = {CapPoint(-W, -c), CapPoint(-W, 0), CapPoint(0, 0), CapPoint(0, -c)};
}

namespace {

// The inner face of the vanishing kinds: from the water line down, with or without the band.
void AddVanishingInnerFace(PoolEdgeSection& s, PoolShellBuilder& b, float w, float F)
{
    // The indices count from the end of what the caller has already put in, so the outer face must
    // be complete before this is called and nothing may be inserted ahead of it later.
    const int C = int(s.profile.size());
    const float c = b.copingHeight, t = b.tileSize;
    if (b.addTile) {
        // The band starts at the water line, 2 below the coping's underside, and so does its v.
        // With singleTile on and a tile size of 12, a neighbouring wall runs from v 0 at -c to -1
        // at -c - 12, which is -2/12 at this height, so the pictures line up.
        s.profile.insert(s.profile.end(), {P(0, w, kIn, -2.0f / std::max(t, 0.1f)), P(0, -c - t, kIn, -1.0f),
                                           P(0, -c - t, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(b.tileMesh, b.tileMaterial, C, C + 1, b.tileVScale, 0));
        s.segments.push_back(Segment(b.finishMesh, b.finishMaterial, C + 2, C + 3, kInv36, 2));
    } else {
        s.profile.insert(s.profile.end(), {P(0, w, kIn), P(0, F, kIn)});
        s.segments.push_back(Segment(b.finishMesh, b.finishMaterial, C, C + 1, kInv36, 2));
    }
}

} // namespace

void PoolShellBuilder::BuildTieredEdgeSection()
{
    PoolEdgeSection& s = sections[2];
    const float W = wallWidth, c = copingHeight;
    const float B = lowest - top, F = floorLessOne - top, w = -c - 2.0f;
    const int N = numTiers;
    // The steps are as high as they are wide and together climb W. With W 12, three tiers and c 2,
    // m is 4 and w is -4: the outer face ends at -16 and the treads lie at -12, -8 and -4, the
    // last one level with the water line.
    const float m = W / float(N);
    s.profile = {P(-W, B, kOut), P(-W, w - W, kOut)};
    if (vanishingEverywhere)
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 0, 1, kInv36, 1));
    else
        s.segments.push_back(Segment(wallMesh, wallMaterial, 0, 1, kInv36, 1));
    for (int i = 0; i < N; ++i) {
        const float x = -W + float(i) * m, y = w - W + float(i) * m;
        // Four points a tier, riser then tread, after the two of the outer face: tier 0 takes
        // points 2 to 5, tier 1 points 6 to 9. Changing the number of points here means changing
        // the segment range below.
        s.profile.insert(s.profile.end(), {P(x, y, kOut), P(x, y + m, kOut), P(x, y + m, kUp),
                                           P(x + m, y + m, kUp, (y + m + m) * kInv36)});
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 4 * i + 2, 4 * i + 5, kInv36, 1));
    }
    AddVanishingInnerFace(s, *this, w, F);
    if (negEdgeWater != 0) {
        s.sheetProfile.push_back({0, w, 0});
        // The water touches just the outer edge of each tread, innermost first. In the example
        // with three tiers it passes (0, -4), (-4, -4), (-8, -8) and (-12, -12), then falls free
        // from there.
        for (int i = N - 1; i >= 0; --i)
            s.sheetProfile.push_back({-W + float(i) * m, w - W + float(i + 1) * m, 0});
        PoolShellAppendFall(*this, s.sheetProfile, {-W, w - W + m, 0}, kUp);
    }
    // Fills the gap between the foot of the tiers and the coping's underside, which a plain or
    // coped neighbour would otherwise leave visible.
    s.capPolygon = {CapPoint(0, w - W), CapPoint(0, -c), CapPoint(-W, -c), CapPoint(-W, w - W)};
}

void PoolShellBuilder::BuildSlopedEdgeSection()
{
    PoolEdgeSection& s = sections[3];
    const float W = wallWidth, c = copingHeight;
    const float B = lowest - top, F = floorLessOne - top, w = -c - 2.0f;
    // The slope drops W / 2 over a width of W, so its normal is in the ratio -1 to 2 whatever the
    // wall width. Changing the drop below means changing this too.
    const Vec3 slope = Normalize(Vec3{-0.3535f, 0.707f, 0});
    s.profile = {P(-W, B, kOut), P(-W, w - W / 2, kOut), P(-W, w - W / 2, slope),
                 P(0, w, slope, (W + w - W / 2) * kInv36)};
    if (vanishingEverywhere) {
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 0, 3, kInv36, 1));
    } else {
        s.segments.push_back(Segment(wallMesh, wallMaterial, 0, 1, kInv36, 1));
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 2, 3, kInv36, 1));
    }
    AddVanishingInnerFace(s, *this, w, F);
    if (negEdgeWater != 0) {
        s.sheetProfile = {{0, w, 0}, {-W, w - W / 2, 0}};
        PoolShellAppendFall(*this, s.sheetProfile, {-W, w - W / 2, 0}, slope);
    }
    s.capPolygon = {CapPoint(0, w), CapPoint(0, -c), CapPoint(-W, -c), CapPoint(-W, w - W / 2)};
}

void PoolShellBuilder::BuildRoundedEdgeSection()
{
    PoolEdgeSection& s = sections[4];
    const float W = wallWidth, c = copingHeight;
    const float B = lowest - top, F = floorLessOne - top, w = -c - 2.0f;
    s.profile.push_back(P(-W, B, kOut, B * kInv36));
    // A quarter circle of radius W in steps of 15 degrees, from straight outward at k = 1 to 75
    // degrees at k = 6. With W 12, k = 3 stands at 30 degrees: x is -10.39 and the height is w -
    // 6. The normals follow the curve, so no point is doubled.
    for (int k = 1; k <= 6; ++k) {
        const float a = float(k - 1) * 0.2617994f;
        s.profile.push_back(P(-W * std::cos(a), w - W + W * std::sin(a), {-std::cos(a), std::sin(a), 0}));
    }
    // The last point is written out instead of computed, which puts the lip at exactly x 0 and
    // height w, where the inner face begins.
    s.profile.push_back(P(0, w, kUp));
    // v runs on up the outer face and over the lip.
    float along = 0.0f;
    // Height alone would squeeze the picture near the lip, where the curve is almost level, so v
    // follows the length travelled. It must run before the inner face is added, as it rewrites v
    // for every point in the profile.
    for (size_t k = 1; k < s.profile.size(); ++k) {
        along += Length(s.profile[k].position - s.profile[k - 1].position);
        s.profile[k].v = (B + along) * kInv36;
    }
    if (vanishingEverywhere) {
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 0, 7, kInv36, 1));
    } else {
        s.segments.push_back(Segment(wallMesh, wallMaterial, 0, 1, kInv36, 1));
        // Point 1 can serve both materials, since its normal is still straight outward.
        s.segments.push_back(Segment(vanishingMesh, vanishingMaterial, 1, 7, kInv36, 1));
    }
    AddVanishingInnerFace(s, *this, w, F);
    if (negEdgeWater != 0) {
        // The water follows the curve from the lip down to point 3 and breaks away at point 2, 15
        // degrees above the curve's foot, along the normal there.
        for (int k = 7; k >= 3; --k)
            s.sheetProfile.push_back(s.profile[size_t(k)].position);
        PoolShellAppendFall(*this, s.sheetProfile, s.profile[2].position, s.profile[2].normal);
    }
    s.capPolygon = {CapPoint(0, w), CapPoint(0, -c), CapPoint(-W, -c), CapPoint(-W, w - W)};
}

namespace {

// The glass kinds share everything but the pane's top and thickness.
void BuildGlassSection(PoolEdgeSection& s, PoolShellBuilder& b, float paneTop, float thickness, float f)
{
    const float W = b.wallWidth;
    const float B = b.lowest - b.top, F = b.floorLessOne - b.top;
    const float g = thickness;
    // Points 0 to 5 are the pane, standing flush with the inner face from its foot f up to
    // paneTop. Points 6 to 9 are the wall below with its ledge at f, and the rest is the finished
    // inner face under the pane.
    s.profile = {P(-g, f, kOut),
                 P(-g, paneTop, kOut),
                 P(-g, paneTop, kUp),
                 P(0, paneTop, kUp, 2.0f * paneTop * kInv36),
                 P(0, paneTop, kIn),
                 P(0, f, kIn),
                 P(-W, B, kOut),
                 P(-W, f, kOut),
                 P(-W, f, kUp),
                 P(0, f, kUp, (f + W) * kInv36),
                 P(0, f, kIn),
                 P(0, F + 1.0f, kIn)};
    s.segments.push_back(Segment(b.glassMesh, b.glassMaterial, 0, 5, kInv36, 1));
    s.segments.push_back(Segment(b.wallMesh, b.wallMaterial, 6, 9, kInv36, 1));
    s.segments.push_back(Segment(b.finishMesh, b.finishMaterial, 9, 11, kInv36, 1));
    const float c = b.copingHeight;
    s.capPolygon = {CapPoint(0, f), CapPoint(0, -c), CapPoint(-W, -c), CapPoint(-W, f)};
}

} // namespace

void PoolShellBuilder::BuildGlassWallSection()
{
    const float c = copingHeight, B = lowest - top;
    // The pane can't reach below the wall's bottom: with c 2, a glass height of 36 and B at -30,
    // the foot is -30 and not -38, and the wall beneath shrinks to nothing.
    BuildGlassSection(sections[5], *this, -c, glassThickness, std::max(-c - glassHeight, B));
}

void PoolShellBuilder::BuildGlassEdgeSection()
{
    const float c = copingHeight, B = lowest - top, w = -c - 2.0f;
    // Limited to the wall width, so that the water, which crosses the pane's top and falls from
    // its outer edge, never starts beyond the outer wall face.
    const float g = std::min(wallWidth, glassThickness);
    PoolEdgeSection& s = sections[6];
    BuildGlassSection(s, *this, w, g, std::max(w - glassHeight, B));
    if (negEdgeWater != 0) {
        s.sheetProfile = {{0, w, 0}, {-g, w, 0}};
        PoolShellAppendFall(*this, s.sheetProfile, {-g, w, 0}, kUp);
    }
}

// ---- Walls ----

void PoolShellBuilder::BuildEdges(const Shape& outlineShape, std::vector<ModelMesh*>& meshes,
                                  std::vector<std::vector<Vec3>>& innerPolylines,
                                  std::vector<std::vector<Vec3>>& outerPolylines)
{
    // One entry for each curve, so the indices match those of the outline; a null curve leaves its
    // entry empty.
    innerPolylines.assign(outlineShape.curves.size(), {});
    outerPolylines.assign(outlineShape.curves.size(), {});
    for (size_t c = 0; c < outlineShape.curves.size(); ++c) {
        if (!outlineShape.curves[c])
            continue;
        // A copy, because the transform must not alter the outline itself.
        Curve curve = *outlineShape.curves[c];
        curve.Transform(outlineShape.transform);
        std::vector<Vec3> points;
        std::vector<PolyVertexInfo> records;
        curve.Sample(points, false, &records);
        // Points and records are read by the same index from here on, so they must be equally
        // long.
        if (records.size() != points.size())
            records.resize(points.size(), {0, 0.0f, 0});
        // A closed curve's sampling may end on its first point again.
        if (points.size() >= 2 && LengthSq(points.back() - points.front()) < 1e-10f) {
            points.pop_back();
            records.pop_back();
        }
        std::vector<uint8_t> corners = GetCornerFlags(records);
        corners.resize(points.size(), 0);
        std::vector<int> kinds(points.size(), 0);
        for (size_t i = 0; i < points.size(); ++i) {
            const int at = records[i].source;
            // A sampled point takes the kind of the control point it came from, and this kind
            // holds for the edge that starts there. A source out of range gives a plain wall.
            kinds[i] = at >= 0 && size_t(at) < curve.points.size() ? KindOf(curve.points[size_t(at)].data[1]) : 0;
        }
        if (points.size() >= 2) {
            Vec3 n{0, 0, 0};
            PolygonNormal(n, points.data(), int(points.size()));
            // The first curve is turned so that its normal points up, each further one so that it
            // points down.
            const bool reverse = c == 0 ? !(n.y > 0.0f) : n.y > 0.0f;
            if (reverse) {
                std::reverse(points.begin(), points.end());
                std::reverse(kinds.begin(), kinds.end());
                std::reverse(corners.begin(), corners.end());
                // Kinds belong to edges, corners to points, so only the kinds need a shift after
                // reversing. For A B C D with kinds ab bc cd da, reversing gives D C B A with da
                // cd bc ab; the shift makes it cd bc ab da, and the edge from D to C has its own
                // kind again.
                std::rotate(kinds.begin(), kinds.begin() + 1, kinds.end());
            }
        }
        std::vector<Vec3> outer;
        // Changes points as well: what is stored below is the inner outline as the coping returned
        // it, thinned, not the sampled curve.
        BuildCurveWalls(points, outer, kinds, corners, meshes);
        innerPolylines[c] = std::move(points);
        outerPolylines[c] = std::move(outer);
    }
    BuildFloor(const_cast<Shape&>(outlineShape).poly.GetBounds());
}

void PoolShellBuilder::PlaceEdgeCap(const std::vector<MeshVertex>& polygon, const Vec3& p, const Vec3& q,
                                    bool reversed, Mesh& mesh)
{
    if (polygon.size() < 3)
        return;
    // The width is read from the first and last points, so a cap polygon must begin and end on
    // opposite wall faces.
    const float w = std::fabs(polygon.back().position.x - polygon.front().position.x);
    if (w <= 0.0f)
        return;
    // Across 0 lies on the inner point, across -w on the outer one.
    std::vector<MeshVertex> placed = polygon;
    for (MeshVertex& v : placed) {
        // Turns the section's x into a share of the way from p to q: with w 12, -6 lands halfway.
        // The cap therefore fits even where the outer point is further off than the wall width, as
        // at a mitred corner.
        const float a = v.position.x, h = v.position.y;
        v.position = p + (q - p) * (-a / w) + Vec3{0, h, 0};
    }
    // Turns the face round. It has to come before the normal is taken from the first three points.
    if (reversed)
        std::reverse(placed.begin(), placed.end());
    const Vec3 normal = Normalize(Cross(placed[1].position - placed[0].position, placed[2].position - placed[0].position));
    for (MeshVertex& v : placed)
        v.normal = normal;
    // A fan from the first point, which is right only for convex polygons; the sections' caps are
    // all convex with four points.
    for (size_t k = 2; k < placed.size(); ++k)
        mesh.AddTriangle(placed[0], placed[k - 1], placed[k]);
}

void PoolShellBuilder::BuildCurveWalls(std::vector<Vec3>& inner, std::vector<Vec3>& outer, std::vector<int>& kinds,
                                       std::vector<uint8_t>& corners, std::vector<ModelMesh*>& meshes)
{
    outer.clear();
    if (inner.size() < 2)
        return;
    // Coping and the outer outline.
    {
        SlabBuilder slab;
        std::vector<uint8_t> edges(kinds.begin(), kinds.end());
        // Seamless coping is of the wall's picture, but still coping: the panel re-textures it
        // by its kind.
        Material coping = copingMaterial;
        if (copingType == 3) {
            coping = wallMaterial;
            coping.type = Pool::kCopingKind;
        }
        slab.Build(meshes, coping, wallWidth, copingHeight, copingOverhang, inner, true, edges, int(copingType),
                   &clipList, 1.0f, true, nullptr, 0.0f, corners, seamlessDecking, nullptr, false, false, false);
        // The slab may return other points than it was given, so outline, offset outline, kinds
        // and corners are all taken back from it together.
        inner = slab.outline;
        outer = slab.offsetOutline;
        kinds.assign(slab.edgeFlags.begin(), slab.edgeFlags.end());
        corners = slab.cornerFlags;
    }
    const size_t m = std::min(inner.size(), outer.size());
    inner.resize(m);
    outer.resize(m);
    kinds.resize(m, 0);
    corners.resize(m, 0);
    if (m < 2)
        return;
    // Both outlines thinned together; the points where the kind changes stay.
    {
        std::vector<uint8_t> keep(m, 0);
        for (size_t i = 0; i < m; ++i)
            if (kinds[i] != kinds[(i + 1) % m])
                keep[i] = keep[(i + 1) % m] = 1;
        std::vector<int32_t> removed;
        SimplifyPolylineTo(inner, outer, true, &removed, 0.001f, kNone, &keep);
        // Each erase moves the later entries down, so the indices work only in the order in which
        // they were reported.
        for (int32_t index : removed)
            if (index >= 0 && size_t(index) < kinds.size()) {
                kinds.erase(kinds.begin() + index);
                corners.erase(corners.begin() + index);
            }
    }
    const size_t n = std::min(inner.size(), kinds.size());
    if (n < 2)
        return;

    // Runs of one kind between corners.
    LoftDistances distances;
    // Shared by the runs of this curve, as are the distances above, which each Build call receives
    // in turn.
    Lofter lofter;
    size_t start = 0;
    for (bool last = false; !last;) {
        const int kind = kinds[start];
        std::vector<size_t> run{start};
        size_t j = start;
        for (;;) {
            ++j;
            if (j == n) {
                run.push_back(0);
                last = true;
                break;
            }
            // The point that ends a run also starts the next, so neighbouring walls meet. With
            // five points of kinds 0 0 2 2 2 and no corners, the runs are 0 1 2 and 2 3 4 0.
            run.push_back(j);
            if (corners[j] || kinds[j] != kind)
                break;
        }
        // A single run went all the way round. The repeated first point is removed because the
        // lofter closes the ring itself when told it is a loop.
        const bool loop = start == 0 && last;
        if (loop)
            run.pop_back();
        std::vector<Vec3> railA, railB;
        std::vector<uint8_t> runCorners;
        for (size_t i : run) {
            railA.push_back(inner[i]);
            railB.push_back(outer[i]);
            runCorners.push_back(corners[i]);
        }
        const PoolEdgeSection& section = sections[size_t(kind)];
        if (!section.segments.empty())
            lofter.Build(section.segments, section.profile, railA, railB, runCorners, loop, wallWidth, &distances);
        if (negEdgeWater != 0 && railA.size() >= 2 && !section.sheetProfile.empty()) {
            std::vector<Vec3> path = railA;
            std::vector<Vec3> outerPath = railB;
            // The water path gets no loop setting, so here the first point is repeated to close
            // it.
            if (loop) {
                path.push_back(railA.front());
                outerPath.push_back(railB.front());
            }
            std::vector<Vec3> directions;
            for (size_t k = 0; k < path.size(); ++k) {
                // Unit vectors from the inner point to the outer one. Where the two nearly
                // coincide the difference is left as it is, to avoid dividing by almost zero.
                Vec3 d = outerPath[k] - path[k];
                const float len = Length(d);
                if (len > 1e-5f)
                    d = d * (1.0f / len);
                directions.push_back(d);
            }
            // Bit 0 says that another kind lies before the run, bit 1 that another follows. A run
            // that merely ends at a corner sets neither. In the five-point example the run of kind
            // 2 has kind 0 on both sides and gets 3.
            uint8_t flags = 0;
            if (!loop) {
                if (kinds[(run.front() + n - 1) % n] != kind)
                    flags |= 1;
                if (kinds[run.back()] != kind)
                    flags |= 2;
            }
            // These four lists go together by index, so an entry must be added to each of them at
            // once.
            sheetProfiles.push_back(section.sheetProfile);
            sheetPaths.push_back(std::move(path));
            sheetDirections.push_back(std::move(directions));
            sheetFlags.push_back(flags);
        }
        start = j;
    }

    // End caps where a plain or coped edge meets another kind.
    std::array<Mesh, kKinds> caps;
    for (size_t i = 0; i < n; ++i) {
        const int now = kinds[i];
        const int before = kinds[(i + n - 1) % n];
        // Two kinds above 1 may meet without a cap; one is made only where kind 0 or 1 is on one
        // side.
        if (now == before || (now > 1 && before > 1))
            continue;
        // Both sides get their own polygon and material, facing opposite ways. The caps are
        // gathered by kind, so that each kind is finished once with its own material.
        PlaceEdgeCap(sections[size_t(before)].capPolygon, inner[i], outer[i], true, caps[size_t(before)]);
        PlaceEdgeCap(sections[size_t(now)].capPolygon, inner[i], outer[i], false, caps[size_t(now)]);
    }
    for (size_t k = 0; k < kKinds; ++k)
        caps[k].FinishWith(meshes, *sections[k].capMaterial, clipList);
}

// ---- Floor ----

void PoolShellBuilder::BuildFloor(const Box3& outlineBounds)
{
    std::vector<Vec3> q = depthShape.poly.points;
    if (q.empty())
        return;
    for (Vec3& p : q)
        p.y = std::min(p.y, top);
    const bool emptyBounds = Box3IsEmpty(outlineBounds);
    // A depth range under 1 is treated as level: heights of 40 and 40.6 give one quad at 40.
    if (std::fabs(floorMin - floorMax) < 1.0f) {
        const float h = floorMin;
        float x0 = outlineBounds.minX, z0 = outlineBounds.minZ, x1 = outlineBounds.maxX, z1 = outlineBounds.maxZ;
        if (!emptyBounds) {
            // The floor reaches 12 past the outline on each side; Finish trims it with the pool's
            // own outline when it is given one.
            x0 -= 12.0f;
            z0 -= 12.0f;
            x1 += 12.0f;
            z1 += 12.0f;
        }
        // Mapped from above in world x and z, as the sloped floor is, so the two meet.
        auto corner = [&](float x, float z) { return MeshVertex{{x, h, z}, kUp, x * kInv36, z * kInv36}; };
        floorMesh.AddQuad(corner(x0, z0), corner(x0, z1), corner(x1, z1), corner(x1, z0));
        return;
    }
    // The floor varies only along the depth line: work in its frame (x' along it, y' across it,
    // z' the height).
    const Vec3 d = q.back() - q.front();
    // Depth points that lie above one another give no direction, so the world x axis stands in.
    const float planLength = std::sqrt(d.x * d.x + d.z * d.z);
    const Vec3 along = planLength > 0.0f ? Vec3{d.x / planLength, 0, d.z / planLength} : Vec3{1, 0, 0};
    const Vec3 across{-along.z, 0, along.x};
    auto toFrame = [&](const Vec3& p) { return Vec3{p.x * along.x + p.z * along.z, p.x * across.x + p.z * across.z, p.y}; };
    auto toWorld = [&](float xs, float ys, float height) {
        return Vec3{along.x * xs + across.x * ys, height, along.z * xs + across.z * ys};
    };
    std::vector<Vec3> f;
    for (const Vec3& p : q)
        f.push_back(toFrame(p));
    // A box turned into the frame is no longer aligned with it, so all eight corners are needed to
    // find its extent.
    float fx0 = kNone, fy0 = kNone, fx1 = -kNone, fy1 = -kNone;
    Vec3 corners[8];
    Box3GetCorners(outlineBounds, corners);
    for (const Vec3& c : corners) {
        const Vec3 p = toFrame(c);
        fx0 = std::min(fx0, p.x);
        fx1 = std::max(fx1, p.x);
        fy0 = std::min(fy0, p.y);
        fy1 = std::max(fy1, p.y);
    }
    if (emptyBounds || !(fx0 <= fx1))
        return;
    fx0 -= 12.0f;
    fy0 -= 12.0f;
    fx1 += 12.0f;
    fy1 += 12.0f;
    // Beyond the ends of the depth line the floor runs on level. If the line spans x' 10 to 100
    // and the bounds -12 to 132, points are added at -12 and 132 with the heights of the two ends.
    if (f.front().x > fx0) {
        Vec3 first = f.front();
        first.x = fx0;
        f.insert(f.begin(), first);
    }
    if (fx1 > f.back().x) {
        Vec3 lastPoint = f.back();
        lastPoint.x = fx1;
        f.push_back(lastPoint);
    }
    // Clip to fx0 <= x' <= fx1 along the line.
    std::vector<Vec3> clipped;
    for (size_t i = 0; i < f.size(); ++i) {
        const Vec3& a = f[i];
        if (a.x >= fx0 && a.x <= fx1)
            clipped.push_back(a);
        if (i + 1 < f.size()) {
            const Vec3& b = f[i + 1];
            for (float bound : {fx0, fx1}) {
                // Strictly below zero, so a point lying exactly on a bound, which the test above
                // has already taken, isn't added twice.
                if ((a.x - bound) * (b.x - bound) < 0.0f) {
                    const float t = (bound - a.x) / (b.x - a.x);
                    clipped.push_back(a + (b - a) * t);
                }
            }
        }
    }
    if (clipped.size() < 2)
        return;
    f = std::move(clipped);
    const size_t n = f.size();
    // At least two points are certain here, which the first and last normals below rely on.
    std::vector<Vec3> segNormals(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float dx = f[i + 1].x - f[i].x, dz = f[i + 1].z - f[i].z;
        Vec3 nn{-dz, 0, dx};
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 1e-5f)
            nn = nn * (1.0f / len);
        segNormals[i] = nn;
    }
    std::vector<float> positions(n);
    positions[0] = f[0].x;
    // Each station lies at least 0.1 past the one before. A sheer drop with two points at x' 50
    // becomes 50 and 50.1, a very steep slope, instead of a quad with no width in plan.
    for (size_t i = 1; i < n; ++i)
        positions[i] = std::max(f[i].x, positions[i - 1] + 0.1f);
    std::vector<MeshVertex> rowA(n), rowB(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points average the normals of both neighbouring segments for smooth shading; the
        // two ends have just one to use.
        Vec3 nn = i == 0 ? segNormals[0] : i == n - 1 ? segNormals[n - 2] : segNormals[i - 1] + segNormals[i];
        const float len = Length(nn);
        if (len > 1e-5f)
            nn = nn * (1.0f / len);
        // Frame normal (along, across, up) back in the world.
        const Vec3 worldNormal = Normalize(Vec3{along.x * nn.x, nn.z, along.z * nn.x});
        const Vec3 a = toWorld(positions[i], fy1, f[i].z);
        const Vec3 b = toWorld(positions[i], fy0, f[i].z);
        rowA[i] = {a, worldNormal, a.x * kInv36, a.z * kInv36};
        rowB[i] = {b, worldNormal, b.x * kInv36, b.z * kInv36};
    }
    for (size_t i = 0; i + 1 < n; ++i)
        floorMesh.AddQuad(rowA[i], rowB[i], rowB[i + 1], rowA[i + 1]);
}

// ---- Finishing ----

void PoolShellBuilder::Finish(std::vector<ModelMesh*>& meshes, std::vector<ModelMesh*>& glassMeshes,
                              std::vector<ModelMesh*>& groundPatchMeshes, const OutlineBsp* ownOutline)
{
    // A copy, because clipList refers to the caller's list. The pool's own outline joins it for
    // the floor and the ground patch alone; walls, tile and glass are clipped by the shared list.
    std::vector<const OutlineBsp*> floorClip = clipList;
    if (ownOutline)
        floorClip.push_back(ownOutline);
    tileMesh.FinishWith(meshes, tileMaterial, clipList);
    finishMesh.FinishWith(meshes, finishMaterial, clipList);
    floorMesh.FinishWith(meshes, floorMaterial, floorClip);
    wallMesh.FinishWith(meshes, wallMaterial, clipList);
    vanishingMesh.FinishWith(meshes, vanishingMaterial, clipList);
    // The ground patch needs both a current terrain and the pool's own outline; without either,
    // none is made.
    if (Terrain::Current && ownOutline) {
        Mat4 zero{};
        Terrain::Current->BuildOutlinePatch(groundPatchMeshes, floorClip, groundMaterial, zero, 0.1f, floorLessOne);
    }
    // The glass comes last, so everything from this index on is glass. Those meshes then stand in
    // both lists as the same pointers.
    const size_t before = meshes.size();
    glassMesh.FinishWith(meshes, glassMaterial, clipList);
    for (size_t i = before; i < meshes.size(); ++i)
        glassMeshes.push_back(meshes[i]);
}
