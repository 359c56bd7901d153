#pragma once

// One drawable piece of a strip light (or of the light a string light throws): its volume,
// colour, beam and up to 512 segments. Longer strips are split into several records.
#include "core/Mat4.h"

#include <cstdint>
#include <vector>

struct StripLightSegment
{
    float start[3];
    float length;
    float direction[3]; // unit
    float on;           // 1.0 while the segment's point is switched on
    float facing[3];
    float zero;
};
static_assert(sizeof(StripLightSegment) == 48);

struct StripLightRecord
{
    static constexpr int kMaxSegments = 512;

    Mat4 volume = kIdentityMatrix; // unit box to the lit volume (world)
    float colour[3] = {1, 1, 1};   // linear, with brightness / (4 pi) and the light scale
    float beamScale = 0, beamOffset = 1;
    int32_t segmentCount = 0;
    float startRange = 0;          // metres
    float feetPerMetre = 3.2808399f;
    float inverseEndRange2 = 1;    // 1 / (end range in metres)^2
    StripLightSegment segments[kMaxSegments] = {};

    // Sets the ranges from the light's "StartRange" and "EndRange" (inches): the start limited
    // to end - 1 and to 0 or more, the end at least start + 12.
    void SetRanges(float startInches, float endInches);
    // The beam from "BeamAngle" (degrees): the inner angle is half the half angle.
    void SetBeam(float beamDegrees);
};

// The records of a strip of any length, 512 segments each; the volume is the segments' bounds
// grown by the end range (inches) on every side, each extent at least 0.1.
std::vector<StripLightRecord> SplitStripSegments(const std::vector<StripLightSegment>& segments,
                                                 const StripLightRecord& settings, float endRangeInches);
