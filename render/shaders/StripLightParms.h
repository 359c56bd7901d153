#pragma once

// The two constant blocks of one strip record: 112 bytes of the strip, then its segments.
#include "render/StripLightRecord.h"

#include <cstddef>

struct StripLightParms
{
    float volume[16]; // unit box to world, transposed
    float colour[3];
    float unused0;
    float beamScale, beamOffset;
    int32_t segmentCount;
    float unused1;
    float startRange;
    float feetPerMetre;
    float inverseEndRange2;
    float unused2;
    StripLightSegment segments[StripLightRecord::kMaxSegments];

    static constexpr uint32_t kStripBytes = 112;
    static constexpr uint32_t kSegmentBytes = sizeof(StripLightSegment) * StripLightRecord::kMaxSegments;
    void Fill(const StripLightRecord& record);
};
static_assert(offsetof(StripLightParms, segments) == StripLightParms::kStripBytes);
static_assert(StripLightParms::kSegmentBytes == 24576);
