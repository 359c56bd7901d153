// The stone edging's layout: runs between corners, rows of stones along each run, fitted to the
// ground and trimmed where they overhang.
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "core/PolylineOffset.h"
#include "hardscape/walls/StoneEdging.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/kernels/MeshBoolean.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCornerAngle = 0.61086524f;   // 35 degrees
constexpr float kSteepest = 1.2217305f;       // 70 degrees
constexpr float kQuarterTurn = 1.5707964f;
constexpr int kGroundPickMask = 0x30000;

float DistanceSq(const Vec3& a, const Vec3& b)
{
    const Vec3 d = b - a;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float SafeAsin(float v) { return std::asin(std::clamp(v, -1.0f, 1.0f)); }

// Flattens the part tree into copies moved by each part's world matrix, so nested parts end up in
// one list in model space. The matrices have to be current, which BuildStones sees to with
// UpdateMatrices.
void CollectStoneMeshes(const Part& part, OwnedPtrList<ModelMesh>& out)
{
    for (const ModelMesh* mesh : part.meshes)
        out.Add(mesh->Transformed(part.world, nullptr, true));
    for (const Part* child : part.children)
        CollectStoneMeshes(*child, out);
}

// The pointers are borrowed: the list still owns the meshes, so the result must not go to
// DeleteAll.
std::vector<ModelMesh*> Listed(const OwnedPtrList<ModelMesh>& list)
{
    std::vector<ModelMesh*> out;
    for (ModelMesh* mesh : list)
        out.push_back(mesh);
    return out;
}

void DeleteAll(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* mesh : meshes)
        DeleteModelMesh(mesh);
    meshes.clear();
}

} // namespace

float StoneEdging::GroundAt(float x, float z) const
{
    float y = 0.0f;
    if (!TheDesignHost().SurfaceHeight(x, z, kGroundPickMask, y) || !std::isfinite(y))
        return 0.0f;
    return y;
}

float StoneEdging::HeightAt(float x, float z) const
{
    return IsAbsoluteElevation() ? Elevation : GroundAt(x, z) + Elevation;
}

void StoneEdging::BuildStones()
{
    StoneCount = 0;
    Model* edging = GetEdgingModel();
    Model* stone = GetStoneModel();
    if (!edging)
        return;
    // The old stones go before the stone model is checked, so an edging without a model ends up
    // empty.
    edging->ResetParts();
    StoneMeshes.DeleteAll();
    if (!stone || !stone->Root() || !edging->Root())
        return;

    // The scale replaces the root's matrix instead of multiplying it, so repeated rebuilds do not
    // add up: natural width 4 and Size.x 8 give factor 2 each time.
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, Size.x / NaturalSize.x, Size.y / NaturalSize.y, Size.z / NaturalSize.z);
    stone->Root()->local = scale;
    stone->MarkChanged();
    stone->UpdateMatrices();
    CollectStoneMeshes(*stone->Root(), StoneMeshes);
    const Box3 bounds = stone->GetBounds();
    StoneSize = Box3IsEmpty(bounds) ? Vec3{1, 1, 1}
                                    : Vec3{std::max(bounds.maxX - bounds.minX, 1.0f),
                                           std::max(bounds.maxY - bounds.minY, 1.0f),
                                           std::max(bounds.maxZ - bounds.minZ, 1.0f)};
    // Length 12 with overlap 2 steps by 10.05; overlap -3 leaves gaps, stepping by 15.05. The
    // floor of 1 keeps LayRow advancing when the overlap is as long as the stone.
    const float step = std::max(StoneSize.z - Overlap + 0.05f, 1.0f);
    StoneBounds = kEmptyBox3;
    for (const ModelMesh* mesh : StoneMeshes)
        if (mesh->data && !Box3IsEmpty(mesh->data->bounds)) {
            Box3Extend(StoneBounds, Box3Min(mesh->data->bounds));
            Box3Extend(StoneBounds, Box3Max(mesh->data->bounds));
        }
    if (Box3IsEmpty(StoneBounds))
        StoneBounds = Box3{0, 0, 0, 0, 0, 0};
    // True for a stone that reaches well behind its own origin. SplitPath then lengthens each run,
    // and LayRow leaves out the first stone of a shifted row.
    StartOverhang = StoneBounds.minZ < -0.5f;

    std::vector<std::vector<Vec3>> runs;
    SplitPath(runs);
    for (const std::vector<Vec3>& run : runs)
        LayRows(run, edging->Root(), step);
    edging->Root()->CollapseChildren();
    edging->Root()->MergeMeshesByMaterial();
    edging->MarkChanged();
}

void StoneEdging::SplitPath(std::vector<std::vector<Vec3>>& runs)
{
    runs.clear();
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0]->closed;
    std::vector<Vec3> points = m_shape.poly.points;
    if (SwitchSides)
        ReversePoints(points);
    // Placement 0 lays everything level at the path's lowest point. LayRow leaves these heights
    // alone and looks up new ones for the other placements.
    if (Placement == 0 && !points.empty()) {
        float lowest = points[0].y;
        for (const Vec3& p : points)
            lowest = std::min(lowest, p.y);
        for (Vec3& p : points)
            p.y = lowest;
    }
    if (Elevation != 0.0f)
        for (Vec3& p : points)
            p.y += Elevation;
    if (points.empty()) {
        PathLength = 0.0f;
        return;
    }
    PathLength = PolylineLength(points.data(), int(points.size()), closed);
    // A lone point is doubled so that the splitting below has a run of two points to work with.
    if (points.size() == 1)
        points.push_back(points[0]);
    const size_t n = points.size();
    std::vector<uint8_t> corners;
    MarkCorners(points, kCornerAngle, closed, corners);
    corners.resize(n, 0);
    // A corner point ends one run and starts the next: a corner at 2 in points 0..4 gives 0-1-2
    // and 2-3-4. The last point of an open path starts no run.
    if (!closed) {
        std::vector<Vec3> run{points[0]};
        for (size_t i = 1; i < n; ++i) {
            run.push_back(points[i]);
            if (corners[i] && i + 1 < n) {
                runs.push_back(run);
                run = {points[i]};
            }
        }
        runs.push_back(run);
    } else {
        // A closed path with corners starts at its last one, so no run breaks at a point that is
        // not a corner. A square with corners 0..3 starts at 3 and gives 3-0, 0-1, 1-2 and 2-3;
        // the single point then left in run is dropped. If no corner lies past index 0, one run
        // goes round from point 0 back to it.
        size_t start = 0;
        for (size_t i = n; i-- > 1;)
            if (corners[i]) {
                start = i;
                break;
            }
        if (start == 0) {
            std::vector<Vec3> run = points;
            run.push_back(points[0]);
            runs.push_back(run);
        } else {
            std::vector<Vec3> run{points[start]};
            for (size_t k = 1; k <= n; ++k) {
                const size_t i = (start + k) % n;
                run.push_back(points[i]);
                if (corners[i]) {
                    runs.push_back(run);
                    run = {points[i]};
                }
            }
        }
    }
    // Points closer than 0.1 to the last one kept are dropped, yet the run still ends at its true
    // end: of points at 0, 5, 9.95 and 10, the 10 replaces 9.95.
    std::vector<std::vector<Vec3>> kept;
    for (const std::vector<Vec3>& run : runs) {
        std::vector<Vec3> out{run[0]};
        for (size_t j = 1; j < run.size(); ++j) {
            const bool last = j + 1 == run.size();
            if (DistanceSq(out.back(), run[j]) >= 0.01f)
                out.push_back(run[j]);
            else if (last && out.size() >= 2)
                out.back() = run[j];
            else if (last)
                out.push_back(run[j]);
        }
        if (out.size() < 2)
            continue;
        // The added length lets a last stone start past the end and reach back over it. LayRow
        // takes it off again when cutting: run 20 with minZ -6 becomes 26, and 26 - 6 puts the cut
        // at 20.
        if (StartOverhang) {
            Vec3& end = out.back();
            Vec3 along = end - out[out.size() - 2];
            if (Vec3Normalize(along) > 1e-5f)
                end = end + along * -StoneBounds.minZ;
        }
        kept.push_back(std::move(out));
    }
    runs = std::move(kept);
}

void StoneEdging::LayRows(const std::vector<Vec3>& run, Part* root, float step)
{
    // Every second row starts half a stone earlier, so its joints fall between those of the row
    // below. LayRow gets the same half as shift, to trim the part that stands out before the run.
    std::vector<Vec3> odd = run;
    const float half = StoneSize.z * 0.5f;
    if (NumRows > 1 && OffsetRows && odd.size() >= 2) {
        Vec3 back = odd[1] - odd[0];
        if (Vec3Normalize(back) > 1e-5f)
            odd[0] = odd[0] - back * half;
    }
    float rise = 0.0f;
    const int rows = std::clamp(NumRows, 0, kMaxRows);
    for (int i = 0; i < rows; i += 2) {
        LayRow(run, root, step, rise, 0.0f);
        rise += StoneSize.y + 0.05f;
        if (i < rows - 1) {
            LayRow(odd, root, step, rise, OffsetRows ? half : 0.0f);
            rise += StoneSize.y + 0.05f;
        }
    }
}

void StoneEdging::LayRow(const std::vector<Vec3>& run, Part* root, float step, float rise, float shift)
{
    const float c = std::max(PolylineLength(run.data(), int(run.size()), false), 0.1f);
    const float length = StoneSize.z;
    auto pointAt = [&](float s) {
        Vec3 p;
        PolylineWalkState state{0, 0.0f};
        PolylineWalk(run, s, p, state, false);
        if (Placement != 0)
            p.y = HeightAt(p.x, p.z);
        return p;
    };
    std::vector<Vec3> positions, directions;
    std::vector<float> distances;
    // A path read from a file may reach any length: the stones of a row are bounded, and a
    // step the float no longer resolves ends the row.
    for (float m = 0.0f; m < c && positions.size() < size_t(kMaxStonesPerRow); m = m + step > m ? m + step : c) {
        // A stone points at the place of the next one, so on a curve it lies along the chord and
        // not the tangent.
        const Vec3 p = pointAt(m);
        Vec3 d = pointAt(m + step) - p;
        Vec3Normalize(d);
        positions.push_back(p);
        distances.push_back(m);
        directions.push_back(d);
    }
    // The stone stays level at the mean of the heights under its two ends: 10 and 14 give 12.
    if (Placement == 1)
        for (size_t i = 0; i < positions.size(); ++i) {
            Vec3& p = positions[i];
            const Vec3& d = directions[i];
            p.y = (p.y + HeightAt(p.x + length * d.x, p.z + length * d.z)) * 0.5f;
        }
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        if (distances[i] >= 9999999.0f)
            continue;
        // Such a stone lies before the run: 12 long with minZ -6 and its origin half a length
        // back, it spans -12..0.
        if (i == 0 && StartOverhang && shift > 0.0f)
            continue;
        float startCut = i == 0 ? shift : 0.0f;
        // How far the stone reaches past the end of the run. With a stone from 0 to 12 and a run
        // of 30, the one at 20.1 gives 12 - 9.9 = 2.1; the one at 0 gives -18, so no cut.
        float endCut = StoneBounds.maxZ - (c + StoneBounds.minZ - distances[i]);
        // A lone stone stays whole, even when the run is shorter than it.
        if (n == 1)
            startCut = endCut = 0.0f;
        Mat4 m = kIdentityMatrix;
        // The tilt goes in before the heading and the move, while the stone still lies along z at
        // the origin. A stone on ground that is too steep is left out.
        if (!IsAbsoluteElevation() && (Placement == 2 || Placement == 3) && !TiltStone(m, positions[i], directions[i]))
            continue;
        const float heading = HeadingAngle(directions[i]) + kQuarterTurn;
        if (heading != 0.0f)
            Mat4RotateY(m, heading);
        const Vec3 at{positions[i].x, positions[i].y + rise, positions[i].z};
        if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f)
            Mat4TranslateVec(m, at);
        auto* part = new Part(std::wstring(), GetEdgingModel());
        if (!Mat4NearlyEqual(m, kIdentityMatrix, 1e-5f))
            part->local = m;
        // The root takes over a part that is added; a part without meshes is deleted here and not
        // counted.
        if (AddStoneMeshes(part, startCut, endCut)) {
            root->AddChild(part);
            ++StoneCount;
        } else {
            DeletePart(part);
        }
    }
}

bool StoneEdging::TiltStone(Mat4& matrix, const Vec3& p, const Vec3& d) const
{
    const float length = StoneSize.z, width = StoneSize.x;
    // Pitches the stone along the path only, from its start to the ground one length ahead: 12
    // along and 3 up is about 14 degrees.
    if (Placement == 2) {
        const Vec3 f{p.x + length * d.x, 0.0f, p.z + length * d.z};
        Vec3 v{f.x - p.x, GroundAt(f.x, f.z) + Elevation - p.y, f.z - p.z};
        const float size = std::sqrt(Dot(v, v));
        if (size < 1e-5f)
            return false;
        const float pitch = -SafeAsin(v.y / size);
        if (std::fabs(pitch) > kSteepest)
            return false;
        Mat4RotateX(matrix, pitch);
        return true;
    }
    if (Placement == 3) {
        // Samples the ground at three points across the near end and three across the far end. The
        // far ones are stored backwards (5 - k) so that the six go round the outline in order, as
        // a polygon normal needs.
        const Vec3 across{-d.z, d.y, d.x};
        Vec3 loop[6];
        const float ks[3] = {0.0f, 0.5f, 1.0f};
        for (int k = 0; k < 3; ++k) {
            loop[k] = p + across * (ks[k] * width);
            loop[5 - k] = loop[k] + d * length;
        }
        for (Vec3& q : loop)
            q.y = GroundAt(q.x, q.z) + Elevation;
        // A sample more than a stone length above or below the first, as at a ledge, is replaced
        // by the first so that it does not throw the plane off.
        for (int k = 1; k < 6; ++k)
            if (std::fabs(loop[k].y - loop[0].y) > length)
                loop[k] = loop[0];
        Vec3 normal{0, 1, 0};
        PolygonNormal(normal, loop, 6);
        if (normal.y < 0.0f)
            normal = normal * -1.0f;
        // The path direction is laid into the ground plane: side gives the roll across the path
        // and forward the pitch along it.
        Vec3 side = Cross(normal, d);
        Vec3Normalize(side);
        Vec3 forward = Cross(side, normal);
        Vec3Normalize(forward);
        const float pitch = -SafeAsin(forward.y);
        if (std::fabs(pitch) > kSteepest)
            return false;
        Mat4RotateZ(matrix, SafeAsin(side.y));
        Mat4RotateX(matrix, pitch);
        return true;
    }
    return true;
}

bool StoneEdging::AddStoneMeshes(Part* part, float startCut, float endCut)
{
    // A stone that would lose more than nine tenths of its length is dropped, even with Trim off:
    // for length 12, a cut over 10.8. Cuts up to 0.1 are ignored.
    if (startCut > 0.9f * StoneSize.z || endCut > 0.9f * StoneSize.z)
        return false;
    if (Trim && (startCut > 0.1f || endCut > 0.1f))
        return CutStone(part, StoneBounds.minZ + startCut, StoneBounds.maxZ - endCut);
    std::vector<ModelMesh*> copies;
    // The part gets copies, since StoneMeshes has to serve the stones that follow.
    for (const ModelMesh* mesh : StoneMeshes)
        copies.push_back(mesh->Transformed(kIdentityMatrix, nullptr, false));
    part->AddMeshes(copies);
    return true;
}

// Cuts the far end first, then the near end from what is left. The stone's meshes are borrowed
// from StoneMeshes and not deleted here; cutters and the intermediate result are, and the final
// meshes go to the part.
bool StoneEdging::CutStone(Part* part, float startZ, float endZ)
{
    const Box3& b = StoneBounds;
    std::vector<ModelMesh*> stone = Listed(StoneMeshes);
    std::vector<ModelMesh*> endResult, result;
    MeshBoolean boolean;
    if (endZ < b.maxZ - 0.1f) {
        std::vector<ModelMesh*> cutter;
        // The box stands 1 out beyond the stone's sides so that its faces do not coincide with the
        // stone's. A stone of 0..12 with endCut 2.1 is cut from 9.9, by a box reaching to 13.
        BuildCutter(Box3{b.minX - 1, b.minY - 1, endZ, b.maxX + 1, b.maxY + 1, StoneSize.z + 1}, cutter);
        boolean.Combine(stone, cutter, SolidBooleanOp::Subtract, endResult);
        DeleteAll(cutter);
    }
    if (startZ > b.minZ + 0.1f) {
        std::vector<ModelMesh*> cutter;
        BuildCutter(Box3{b.minX - 1, b.minY - 1, b.minZ - 1, b.maxX + 1, b.maxY + 1, startZ}, cutter);
        boolean.Combine(endResult.empty() ? stone : endResult, cutter, SolidBooleanOp::Subtract, result);
        DeleteAll(cutter);
        DeleteAll(endResult);
    } else {
        result = std::move(endResult);
    }
    if (result.empty())
        return false;
    part->AddMeshes(result);
    return true;
}

void StoneEdging::BuildCutter(const Box3& box, std::vector<ModelMesh*>& out) const
{
    // Without meshes from an fx_cut part the cutter is a plain box in the material of the first
    // stone mesh.
    if (CutterMeshes.Empty()) {
        if (StoneMeshes.Empty())
            return;
        Mesh mesh;
        mesh.AddBox(box, kIdentityMatrix, 1.0f / 12.0f, true);
        mesh.Finish(out, StoneMeshes[0]->material, true, true);
        return;
    }
    Box3 own = kEmptyBox3;
    for (const ModelMesh* mesh : CutterMeshes)
        if (mesh->data && !Box3IsEmpty(mesh->data->bounds)) {
            Box3Extend(own, Box3Min(mesh->data->bounds));
            Box3Extend(own, Box3Max(mesh->data->bounds));
        }
    if (Box3IsEmpty(own))
        return;
    // Fits the model's own cutter to the box: centred on the origin, scaled there, then moved to
    // the box's centre. Scaling before centring would shift it. The floor of 1 keeps a flat cutter
    // from dividing by zero.
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, -(own.minX + own.maxX) / 2, -(own.minY + own.maxY) / 2, -(own.minZ + own.maxZ) / 2);
    const float sx = std::max(box.maxX - box.minX, 1.0f) / std::max(own.maxX - own.minX, 1.0f);
    const float sy = std::max(box.maxY - box.minY, 1.0f) / std::max(own.maxY - own.minY, 1.0f);
    const float sz = std::max(box.maxZ - box.minZ, 1.0f) / std::max(own.maxZ - own.minZ, 1.0f);
    if (sx != 1.0f || sy != 1.0f || sz != 1.0f)
        Mat4Scale(m, sx, sy, sz);
    Mat4Translate(m, (box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2);
    for (const ModelMesh* mesh : CutterMeshes)
        out.push_back(mesh->Transformed(m, nullptr, true));
}
