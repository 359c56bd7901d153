// The stream's rebuild: its region part, default flow path, rock border and water surface, and
// how it draws and answers picks.
#include "water/features/Stream.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/Terrain.h"
#include "water/features/BuildRockBorderEdges.h"
#include "water/features/OutlineSplashes.h"
#include "water/features/StreamWater.h"
#include "water/features/WaterStream.h"

#include <algorithm>
#include <cmath>

namespace {
bool TerrainFlat() { return DesignSettings().TerrainResIndex == 1; }

// A box still holding its starting extremes (min 9999999, max -9999999) fails here and so counts
// as empty.
bool ValidBox(const Box3& b) { return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ; }

// Grows box to take in by. A box inverted on any axis is ignored and leaves the target as it was.
void Extend(Box3& box, const Box3& by)
{
    if (!ValidBox(by))
        return;
    box = {std::min(box.minX, by.minX), std::min(box.minY, by.minY), std::min(box.minZ, by.minZ),
           std::max(box.maxX, by.maxX), std::max(box.maxY, by.maxY), std::max(box.maxZ, by.maxZ)};
}

// NaN and infinity become 0, which the callers treat as no water; std::clamp alone would let NaN
// through.
float BoundedLevel(float level) { return std::isfinite(level) ? std::clamp(level, 0.0f, Stream::kMaxWaterLevel) : 0; }
} // namespace

// Renews the region, the flow path and the rocks, but normally leaves the water to
// BeforeTerrainApply. During editing it stops after the flow path, so the rocks and the water stay
// as last built.
void Stream::Rebuild()
{
    Region::Rebuild();
    if (flowPath.curves.empty() || !flowPath.curves[0] || flowPath.curves[0]->points.empty()) {
        MakeDefaultFlowPath();
        // Has to follow the call, because MakeDefaultFlowPath clears the flag. Left true, it makes
        // BuildWater lay the default path again from the outline it samples then.
        regenerateFlowPath = true;
    }
    flowPath.Rebuild(0, 0.0f);
    if (IsBeingEdited())
        return;
    rockBorderLength = 0;
    rockVolume = 0;
    Model* rocks = GetRockModel();
    // Done even with the border off, so that switching RockBorder off removes the rocks already
    // built.
    if (rocks)
        rocks->ResetParts();
    if (RockBorder) {
        const float size = std::isfinite(RockSize) ? std::clamp(RockSize, kMinRockSize, kMaxRockSize) : 12.0f;
        BuildRockBorderEdges(rocks, rockMaterial, m_shape, size, RockSmooth, rockBorderLength, rockVolume);
        if (rocks)
            Extend(bounds, rocks->GetBounds());
    }
    // The list still holds the previous surface here; BuildWater adds the new one's box once it
    // exists.
    waterList.ExtendBounds(bounds);
    waterRebuilt = true;
    // In these two cases BuildWater only clears the old surface, splashes and counters and
    // returns, so it can run at once.
    if (BoundedLevel(WaterLevel) == 0 || TerrainFlat())
        BuildWater();
}

// Lays a two-point path from the highest outline sample to the lowest. If the heights differ by
// less than 1, it runs along x through the middle instead: an outline over x 10 to 50 and z 0 to
// 20 gives (10, 0, 10) to (50, 0, 10). Without samples the path is (0, 0, 0) to (10, 0, 0).
void Stream::MakeDefaultFlowPath()
{
    const std::vector<Vec3>& samples = m_shape.poly.points;
    Vec3 from = {0, 0, 0}, to = {10, 0, 0};
    if (!samples.empty()) {
        Box3 box = {9999999.0f, 9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f, -9999999.0f};
        size_t highest = 0, lowest = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Vec3& p = samples[i];
            box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::min(box.minZ, p.z),
                   std::max(box.maxX, p.x), std::max(box.maxY, p.y), std::max(box.maxZ, p.z)};
            // Strict comparisons, here and for the lowest, let the first of several equal samples
            // win.
            if (p.y > samples[highest].y)
                highest = i;
            if (p.y < samples[lowest].y)
                lowest = i;
        }
        if (box.maxY - box.minY < 1) {
            const float midZ = (box.minZ + box.maxZ) * 0.5f;
            from = {box.minX, 0, midZ};
            to = {box.maxX, 0, midZ};
        } else {
            from = samples[highest];
            to = samples[lowest];
        }
    }
    // The samples already include the shape's transform, and the path is given that transform too.
    // Taking the points through the inverse first keeps it from being applied twice.
    Mat4 inverse = m_shape.transform;
    Mat4Invert(inverse);
    Vec3 points[2] = {from, to};
    Mat4TransformPoints(inverse, points, 2);
    flowPath.SetFromPoints(m_shape.transform, {points[0], points[1]}, {CurvePoint::Spline, CurvePoint::Spline}, false);
    regenerateFlowPath = false;
}

void Stream::BeforeTerrainApply()
{
    BuildWater();
}

// Collects the outline, flow path, ground and cover lookups into a StreamWaterInput, has the mesh
// built and wraps it in a single WaterStream. Everything old is cleared first, so each early
// return leaves the stream without water.
void Stream::BuildWater()
{
    waterList.owner = Handle();
    waterList.Clear();
    splashes.Clear();
    lastWaterVertices = lastWaterTriangles = lastWaterHidden = 0;
    m_shape.Rebuild(0, 0.0f);
    const float level = BoundedLevel(WaterLevel);
    if (level == 0 || TerrainFlat())
        return;
    const Terrain* terrain = Terrain::Current;
    StreamWaterInput input;
    for (const Vec3& p : m_shape.poly.points)
        input.outline.push_back({p.x, p.z});
    // Without a terrain the lot stays 0 by 0, which leaves the clipped outline no area for water.
    if (terrain) {
        input.lotWidth = terrain->GetExtent().x;
        input.lotDepth = terrain->GetExtent().z;
    }
    // Must come after m_shape.Rebuild, whose samples the default path is taken from.
    if (regenerateFlowPath)
        MakeDefaultFlowPath();
    flowPath.Rebuild(0, 0.0f);
    for (const Vec3& p : flowPath.poly.points)
        input.flowSamples.push_back({p.x, p.z});
    // Only the copied samples are turned round; the stored path keeps its direction, and its
    // length is the same either way.
    if (RevFlowDir)
        std::reverse(input.flowSamples.begin(), input.flowSamples.end());
    input.flowPlanLength = flowPath.poly.GetPlanLength();
    input.topologyHeight = std::isfinite(TopologyHeight) ? std::clamp(TopologyHeight, -3600.0f, 3600.0f) : 0.0f;
    input.waterLevel = level;
    input.ground = [terrain](float x, float z, Vec3& normal) {
        normal = {0, 1, 0};
        if (!terrain)
            return 0.0f;
        // Converts to cell coordinates. floor, unlike a plain cast, sends -0.5 to cell -1 rather
        // than to cell 0.
        const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
        return terrain->GetHeightInCell(int(std::floor(gx)), int(std::floor(gz)), gx, gz, &normal);
    };
    Scene* scene = TheDesignHost().OpenDesign();
    SpatialGrid* grid = scene ? scene->GetGrid() : nullptr;
    // topologyHeight is minus the depth, so a depth of 24 gives 2 * 24 + 12 = 60: the ray starts
    // 60 above the ground at the vertex and runs down to -3600.
    const float lift = -2.0f * input.topologyHeight + 12.0f;
    // With no grid the lookup stays empty and no vertex is hidden.
    if (grid)
        input.covered = [this, grid, lift](const Vec3& v) {
            PickQuery query;
            PickQuery::Init(query, {v.x, v.y + lift, v.z}, {v.x, -3600, v.z}, 0x80008u, SkipStreamsFilter, nullptr,
                            this, 2);
            grid->RayCast(query);
            // Terrain, water and other streams do not count as cover, even when the ray meets
            // them.
            return query.Hit && query.HitObject && !query.HitObject->IsTerrain() && !query.HitWater &&
                   !query.HitObject->IsKindOf(kClassId);
        };
    StreamWaterMesh mesh;
    if (!BuildStreamWaterMesh(input, mesh))
        return;
    lastWaterVertices = int(mesh.vertices.size());
    lastWaterTriangles = int(mesh.indices.size() / 3);
    // Alpha is the top byte; the mesh builder sets it to 0 for covered vertices.
    lastWaterHidden = int(std::count_if(mesh.vertices.begin(), mesh.vertices.end(),
                                        [](const WaterVertex& v) { return (v.colour >> 24) == 0; }));
    waterList.Add(std::make_unique<WaterStream>(mesh.vertices.data(), int(mesh.vertices.size()), mesh.indices.data(),
                                                int(mesh.indices.size()), mesh.bounds, FlowLevel(), 0xFFFFFFFFu));
    Extend(bounds, mesh.bounds);
}

void Stream::FrameUpdate()
{
    waterList.UpdateBuffers();
    // The flag limits this to the first update after a Rebuild; it is cleared below even if there
    // was no water to add splashes to.
    if (waterRebuilt && !waterList.elements.empty())
        AddOutlineSplashes(*this, m_shape, waterList.elements.front().get(), splashes);
    waterRebuilt = false;
}

void Stream::Draw()
{
    Region::DrawPlan();
    if (RockBorder)
        if (Model* rocks = GetRockModel())
            rocks->Draw(this);
    waterList.Draw();
    const RenderContext* context = RenderContext::Current();
    // What follows is the editing overlay: it needs a view of kind 0 and a selected stream in
    // flow-path mode.
    if (!context || context->viewKind != 0 || !WantsShapeOverlay() || !IsSelected() ||
        editMode != kEditFlowPath)
        return;
    flowPath.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
    const bool editPoints = TheDesignHost().EditPointsMode();
    if (editPoints)
        flowPath.DrawControlPoints();
    if (DesignSettings().AutoDim && (editPoints || flowPath.alwaysShowLengths))
        flowPath.DrawPlanOutline();
    DrawFlowArrows();
}

// Puts one arrow at the middle of each stretch between neighbouring control points, measured along
// the curve.
void Stream::DrawFlowArrows() const
{
    if (flowPath.curves.empty() || !flowPath.curves[0])
        return;
    std::vector<Vec3> samples;
    std::vector<PolyVertexInfo> records;
    flowPath.curves[0]->Sample(samples, true, &records);
    Mat4TransformPoints(flowPath.transform, samples.data(), int(samples.size()));
    // A span runs from the first sample of a control point to the first sample of the next.
    size_t begin = 0;
    while (begin + 1 < samples.size()) {
        size_t end = begin + 1;
        // With sources 0, 0, 0, 1, 1 the first span covers samples 0 to 3 and the second 3 to 4.
        // The shared sample leaves no gap between them.
        while (end + 1 < samples.size() && end < records.size() && begin < records.size() &&
               records[end].source == records[begin].source)
            ++end;
        std::vector<Vec3> span(samples.begin() + ptrdiff_t(begin), samples.begin() + ptrdiff_t(end) + 1);
        const float length = PolylineLength(span.data(), int(span.size()), false);
        // Spans of almost no length have no usable direction and are skipped.
        if (length > 0.1f) {
            const float h = length * 0.5f;
            // Finds the point at distance d along the span; a negative d gives its start, one past
            // the end its last point.
            const auto at = [&span](float d) {
                d = std::max(d, 0.0f);
                for (size_t i = 1; i < span.size(); ++i) {
                    const float seg = Length(span[i] - span[i - 1]);
                    if (d <= seg && seg > 0)
                        return span[i - 1] + (span[i] - span[i - 1]) * (d / seg);
                    d -= seg;
                }
                return span.back();
            };
            // The direction comes from 12 units either side of the middle, which evens out small
            // bends. On a span of length 10 these are at -7 and 17, so both ends are used instead.
            const Vec3 a = at(h - 12), mid = at(h), c = at(h + 12);
            Vec3 dir = {c.x - a.x, 0, c.z - a.z};
            Vec3Normalize(dir);
            if (RevFlowDir)
                dir = -dir;
            DrawDirectionArrow(mid, mid + dir, 1.5f, 0xFFFFFF5Au);
        }
        begin = end;
    }
}

void Stream::DrawShadow()
{
    if (RockBorder)
        if (Model* rocks = GetRockModel())
            rocks->DrawShadow(this);
}

// Mode 8 is accepted only with a rock border, as there are no rocks to answer it otherwise.
bool Stream::AcceptsPickMode(const PickQuery& query) const
{
    if ((query.Flags & 8u) || query.Mode == 1 || query.Mode == 5)
        return true;
    if (query.Mode == 8)
        return RockBorder;
    return false;
}

// Tests the box first, so rocks or water lying outside bounds could not be picked; that is why
// Rebuild and BuildWater extend it. The three tests after it are independent, and one query may
// reach more than one.
void Stream::IntersectRay(PickQuery& query)
{
    if (!RayIntersectBox(bounds, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return;
    if (RockBorder && (query.Flags & 0x80000u) && (query.Mode == 1 || query.Mode == 4 || query.Mode == 5))
        if (Model* rocks = GetRockModel())
            rocks->Pick(query, this, 0);
    // Mode 1 passes the water by and goes to the region's own test below.
    if ((query.Flags & 8u) && query.Mode != 1)
        waterList.RayTest(query, this);
    if ((query.Flags & 0x10000u) && query.Mode == 1)
        Region::IntersectRay(query);
}
