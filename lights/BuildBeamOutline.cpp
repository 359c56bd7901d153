/*
 * Turns a strip light's lit segments into pairs of line vertices that show its beam.
 * BuildBeamOutline makes the inner and outer arcs once about the origin, and AddBeamFanLines
 * places a copy at a segment's start, oriented by its facing and direction. Both only append to
 * lines, so what the caller already holds there stays.
 */
#include "lights/BuildBeamOutline.h"

#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "lights/StripLightBatch.h"
#include "lights/StripLightBatchList.h"
#include "render/SceneRenderer.h"

#include <cmath>

namespace {
constexpr uint32_t kBeamOutlineColour = 0x80FFFFFFu;

void BeamLine(std::vector<LineVertex>& lines, const Vec3& a, const Vec3& b)
{
    lines.push_back({a.x, a.y, a.z, kBeamOutlineColour});
    lines.push_back({b.x, b.y, b.z, kBeamOutlineColour});
}
} // namespace

void AddBeamFanLines(const StripLightSegment& segment, const std::vector<Vec3>& arc, float radius, bool inner,
                     std::vector<LineVertex>& lines)
{
    // The calls to front() and back() below need at least one point.
    if (arc.empty())
        return;
    const Vec3 start{segment.start[0], segment.start[1], segment.start[2]};
    const Vec3 axis{segment.facing[0], segment.facing[1], segment.facing[2]};
    const Vec3 direction{segment.direction[0], segment.direction[1], segment.direction[2]};
    Vec3 up = Cross(axis, direction);
    Vec3Normalize(up);
    Mat4 place;
    Mat4Orient(place, start, start + axis * radius, up);
    // The same arc serves every fan, so a copy is transformed and the original stays about the
    // origin.
    std::vector<Vec3> placed = arc;
    Mat4TransformPoints(place, placed.data(), int(placed.size()));
    for (size_t i = 0; i + 1 < placed.size(); ++i)
        BeamLine(lines, placed[i], placed[i + 1]);
    // A full turn ends where it began: no edges to join.
    const bool fullTurn = Length(arc.front() - arc.back()) < 1e-3f * std::max(radius, 1.0f);
    // Both arcs span the same angle, so the outer fan's edges already run from the start through
    // the inner arc's ends.
    if (!inner && !fullTurn) {
        BeamLine(lines, start, placed.front());
        BeamLine(lines, start, placed.back());
    }
}

void BuildBeamOutline(float beamAngle, float startRadius, float endRadius, const StripLightBatchList& batches,
                      bool closed, std::vector<LineVertex>& lines)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateZ(turn, kPi / 2);
    auto makeArc = [&](float radius) {
        std::vector<Vec3> arc;
        MakeArcPoints(Vec3{0, 0, 0}, arc, -beamAngle / 2, beamAngle / 2, radius, -1);
        Mat4TransformPoints(turn, arc.data(), int(arc.size()));
        return arc;
    };
    // A start radius of 0 or less leaves this empty, and only the outer fan is drawn.
    const std::vector<Vec3> startArc = startRadius > 0 ? makeArc(startRadius) : std::vector<Vec3>();
    const std::vector<Vec3> endArc = makeArc(endRadius);
    auto fan = [&](const StripLightSegment& s) {
        if (!startArc.empty())
            AddBeamFanLines(s, startArc, startRadius, true, lines);
        AddBeamFanLines(s, endArc, endRadius, false, lines);
    };
    for (const StripLightBatch* batch : batches.batches)
        for (int32_t i = 0; i < batch->segmentCount; ++i)
            if (batch->segments[i].on > 0)
                fan(batch->segments[i]);
    // Fans stand at segment starts, so an open path gets one more at its far end: start (0,0,0),
    // length 2 and direction (1,0,0) put it at (2,0,0).
    if (!closed && !batches.batches.empty()) {
        const StripLightBatch& last = *batches.batches.back();
        if (last.segmentCount > 0) {
            // Taken by value, so the batch's own segment keeps its start.
            StripLightSegment end = last.segments[last.segmentCount - 1];
            for (int k = 0; k < 3; ++k)
                end.start[k] += end.length * end.direction[k];
            fan(end);
        }
    }
}
