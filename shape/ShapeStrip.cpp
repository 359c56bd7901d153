#include "core/PolylineEdit.h"
#include "core/PolylineOffset.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <cmath>

namespace {
// Samples per span: dense enough that the thinning, not the sampling, decides the stations.
constexpr int kStripSamplesPerSpan = 200;
// What the strip stands on: the terrain and what others build on.
constexpr int kStripGroundMode = 2;
constexpr float kStripThinning = 0.01f;
} // namespace

void Shape::RebuildDraped(std::vector<Vec3>& left, std::vector<Vec3>& right,
                          std::vector<std::vector<Vec3>>& outlines, float elevationOffset, float width,
                          float maxSegmentLength)
{
    left.clear();
    right.clear();
    outlines.clear();
    poly.Clear();
    if (curves.empty() || !curves[0])
        return;
    // The control points stand on the ground as the outline's own rebuild puts them.
    curves[0]->ApplyElevation(transform, kStripGroundMode, elevationOffset, heightChannel, heightsDown, kNone, 0);
    curves[0]->ComputeAutoHandles();
    Curve copy = *curves[0];
    copy.Transform(transform);
    for (size_t i = 0; i < copy.points.size(); ++i)
        copy.points[i].id = SubObjectId::Make(int(i), 0, slot);
    // The copy's points stand at their height channel; sampling adds the ground under each sample.
    copy.ApplyElevation(kIdentityMatrix, 0, elevationOffset, heightChannel, heightsDown, kNone, 0);
    copy.ComputeAutoHandles();
    poly.SampleCurve(copy, kStripGroundMode, true, kNone, kStripSamplesPerSpan, kNone, false, 0);
    std::vector<Vec3>& points = poly.points;
    if (points.size() > 2) {
        std::vector<int32_t> removed;
        // Corner points of the curve stay: the thinning would cut the corner by a hair.
        std::vector<uint8_t> keep = GetCornerFlags(poly.records);
        keep.resize(points.size(), 0);
        SimplifyPolyline(points, poly.closed, &removed, kStripThinning, maxSegmentLength, &keep);
        // Removed indices come highest first, so the records can follow one by one.
        if (poly.records.size() == points.size() + removed.size())
            for (int32_t index : removed)
                if (index >= 0 && size_t(index) < poly.records.size())
                    poly.records.erase(poly.records.begin() + index);
        if (poly.records.size() != points.size())
            poly.records.clear();
    }
    // A path whose samples are all within a tenth of an inch has no direction to widen along.
    bool distinct = false;
    for (size_t i = 1; i < points.size() && !distinct; ++i)
        distinct = std::hypot(points[i].x - points[0].x, points[i].z - points[0].z) > 0.1f;
    if (!distinct)
        return;
    const bool closed = poly.closed;
    std::vector<Vec3> directions;
    std::vector<float> factors;
    ComputeMiterVectors(points, nullptr, closed, directions, &factors);
    const float half = width * 0.5f;
    left.resize(points.size());
    right.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const float reach = half * factors[i];
        left[i] = {points[i].x + directions[i].x * reach, points[i].y, points[i].z + directions[i].z * reach};
        right[i] = {points[i].x - directions[i].x * reach, points[i].y, points[i].z - directions[i].z * reach};
    }
    std::vector<uint8_t> joins = GetCornerFlags(poly.records);
    joins.resize(points.size(), 1);
    std::vector<Vec3> sideA, sideB;
    BuildPathRibbon(points, width, joins, outlines, sideA, sideB, closed);
    for (std::vector<Vec3>& outline : outlines)
        for (Vec3& p : outline)
            p.y = SurfaceHeightForMode(p.x, p.z, kStripGroundMode, 0);
}
