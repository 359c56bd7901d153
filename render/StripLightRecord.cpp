/*
 * Converts strip light settings into the values a record stores and divides long strips into
 * records. SplitStripSegments copies the given settings into each record, so ranges, beam and
 * colour must be set before it is called.
 */
#include "render/StripLightRecord.h"

#include "render/LightEmitter.h"

#include <algorithm>
#include <cmath>

void StripLightRecord::SetRanges(float startInches, float endInches)
{
    // A start of 50 with an end of 20 becomes 19, and the end then rises to 31, so with finite
    // input the division below never meets zero.
    float start = std::max(std::min(startInches, endInches - 1), 0.0f);
    if (!std::isfinite(start))
        start = 0;
    const float end = std::max(endInches, start + 12);
    startRange = start * 0.0254f;
    inverseEndRange2 = 1.0f / ((end * 0.0254f) * (end * 0.0254f));
}

void StripLightRecord::SetBeam(float beamDegrees)
{
    LightConeScaleOffset(beamDegrees * 0.017453292f, 0.5f, beamScale, beamOffset);
}

std::vector<StripLightRecord> SplitStripSegments(const std::vector<StripLightSegment>& segments,
                                                 const StripLightRecord& settings, float endRangeInches)
{
    std::vector<StripLightRecord> records;
    const float grow = std::isfinite(endRangeInches) ? std::max(endRangeInches, 0.0f) : 0.0f;
    // 1100 segments give records of 512, 512 and 76; no segments give no records.
    for (size_t first = 0; first < segments.size(); first += StripLightRecord::kMaxSegments) {
        const size_t count = std::min(segments.size() - first, size_t(StripLightRecord::kMaxSegments));
        StripLightRecord& r = records.emplace_back(settings);
        r.segmentCount = int32_t(count);
        // The bounds start inside out, so the first segment sets them.
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (size_t i = 0; i < count; ++i) {
            const StripLightSegment& s = segments[first + i];
            r.segments[i] = s;
            for (int k = 0; k < 3; ++k) {
                const float a = s.start[k], b = s.start[k] + s.direction[k] * s.length;
                lo[k] = std::min({lo[k], a, b});
                hi[k] = std::max({hi[k], a, b});
            }
        }
        Mat4 volume = kIdentityMatrix;
        for (int k = 0; k < 3; ++k) {
            // A strip along one axis has no thickness across it; the least half size of 0.1 keeps
            // the volume matrix invertible.
            const float half = std::max((hi[k] - lo[k]) / 2 + grow, 0.1f);
            volume.m[k * 5] = half;
            volume.m[12 + k] = (lo[k] + hi[k]) / 2;
        }
        r.volume = volume;
    }
    return records;
}
