/*
 * Turns a lit path into the segments its light volumes are built from, and decides by the hour
 * whether a light is on. Each pair of neighbouring points becomes one segment; together they give
 * one lit box, and they are then copied into batches that share the same matrix, cone factors and
 * ranges. The list is emptied first, so a path of fewer than two points leaves it empty.
 */
#include "lights/BuildStripLightBatches.h"

#include "core/PolylineOffset.h"
#include "lights/StripLightBatch.h"
#include "lights/StripLightBatchList.h"

#include <algorithm>
#include <cmath>

const int DayPhaseByHour[24] = {5, 5, 5, 5, 5, 5, 0, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5};

bool IsOnAtHour(int onTime, float hour)
{
    // NaN and hours past the day count as the last hour, as negative ones do.
    int h = 23;
    if (hour >= 0.0f && hour < 24.0f)
        h = int(hour);
    // The fraction is dropped: 18.9 reads hour 18, phase 4, which is on for setting 2 and off for
    // setting 1.
    const int phase = DayPhaseByHour[h];
    switch (onTime) {
    case 1: return phase == 5;
    case 2: return phase == 0 || phase == 4 || phase == 5;
    case 3: return true;
    default: return false;
    }
}

Box3 BuildStripLightBatches(const std::vector<Vec3>& points, const std::vector<float>& rotations,
                            const std::vector<uint8_t>& flags, float startRange, float endRange,
                            float beamAngle, StripLightBatchList& list)
{
    Box3 result = kEmptyBox3;
    list.Clear();
    const size_t n = points.size();
    if (n < 2)
        return result;
    // The end range stays at least 12 inches past the start range: 24 and 30 become 24 and 36.
    if (endRange < startRange + 12)
        endRange = startRange + 12;

    // The path's own frames; the lights' path is never closed here (a closed one repeats its
    // first point at the end).
    std::vector<Vec3> tangents, sides, ups;
    ComputePathFrames(points, &flags, &rotations, false, tangents, sides, ups);

    std::vector<StripLightSegment> segments(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        StripLightSegment& s = segments[i];
        const Vec3& p = points[i];
        s.start[0] = p.x, s.start[1] = p.y, s.start[2] = p.z;
        s.length = Length(points[i + 1] - p);
        s.direction[0] = tangents[i].x, s.direction[1] = tangents[i].y, s.direction[2] = tangents[i].z;
        // A segment takes the flag of its start point; a flag list that is too short counts as
        // off.
        s.on = i < flags.size() && flags[i] ? 1.0f : 0.0f;
        s.facing[0] = sides[i].x, s.facing[1] = sides[i].y, s.facing[2] = sides[i].z;
        s.zero = 0.0f;
    }

    Box3 lit = kEmptyBox3;
    for (const StripLightSegment& s : segments)
        Box3Extend(lit, Vec3{s.start[0], s.start[1], s.start[2]});
    const StripLightSegment& last = segments.back();
    // The starts cover every point but the last, which is rebuilt from the last segment's length
    // and direction.
    Box3Extend(lit, Vec3{last.start[0] + last.length * last.direction[0], last.start[1] + last.length * last.direction[1],
                         last.start[2] + last.length * last.direction[2]});
    const float lo[3] = {lit.minX, lit.minY, lit.minZ}, hi[3] = {lit.maxX, lit.maxY, lit.maxZ};
    Mat4 matrix = kIdentityMatrix;
    for (int k = 0; k < 3; ++k) {
        // Half the grown extent goes on the diagonal and the centre in the translation, so the
        // matrix maps -1..1 onto the lit box. Points from 0 to 100 with an end range of 24 give
        // half 74 and centre 50, hence -24 to 124.
        const float extent = std::max(hi[k] - lo[k] + 2 * endRange, 0.1f);
        matrix.m[k * 5] = extent / 2;
        matrix.m[12 + k] = (lo[k] + hi[k]) / 2;
    }
    result = {matrix.m[12] - matrix.m[0], matrix.m[13] - matrix.m[5], matrix.m[14] - matrix.m[10],
              matrix.m[12] + matrix.m[0], matrix.m[13] + matrix.m[5], matrix.m[14] + matrix.m[10]};

    float scale = 0.0f, offset = 1.0f;
    // Cosine times scale plus offset is 1 at a quarter of the beam angle off the axis and 0 at
    // half of it. A beam of 2 radians gives about 2.96 and -1.60. From about 359 degrees up, 0 and
    // 1 stay, which give 1 in every direction.
    if (std::fabs(beamAngle) < 6.265732f) {
        const float inner = std::cos(beamAngle / 4), outer = std::cos(beamAngle / 2);
        scale = 1.0f / std::max(inner - outer, 0.0001f);
        offset = -outer * scale;
    }
    const double start = double(startRange) * 0.0254, end = double(endRange) * 0.0254;

    // The last batch takes the remainder: 1200 segments at 512 a batch make 512, 512 and 176.
    for (size_t first = 0; first < segments.size(); first += StripLightRecord::kMaxSegments) {
        const size_t count = std::min(segments.size() - first, size_t(StripLightRecord::kMaxSegments));
        auto* batch = new StripLightBatch;
        batch->matrix = matrix;
        batch->spotScale = scale;
        batch->spotOffset = offset;
        batch->startRange = float(start);
        batch->inverseEndRange2 = float(1.0 / (end * end));
        batch->segments = std::make_unique<StripLightSegment[]>(count);
        std::copy(segments.begin() + long(first), segments.begin() + long(first + count), batch->segments.get());
        batch->segmentCount = int32_t(count);
        list.batches.push_back(batch);
    }
    return result;
}
