/*
 * Copies a strip light record into the layout of its two constant blocks, limiting the segment
 * count to the array size.
 */
#include "render/shaders/StripLightParms.h"

#include <algorithm>
#include <cstring>

void StripLightParms::Fill(const StripLightRecord& r)
{
    // The matrix is transposed on the way: m[1] of the record lands in volume[4].
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            volume[row * 4 + c] = r.volume.m[c * 4 + row];
    std::copy(r.colour, r.colour + 3, colour);
    unused0 = unused1 = unused2 = 0;
    beamScale = r.beamScale;
    beamOffset = r.beamOffset;
    segmentCount = std::clamp(r.segmentCount, 0, StripLightRecord::kMaxSegments);
    startRange = r.startRange;
    feetPerMetre = r.feetPerMetre;
    inverseEndRange2 = r.inverseEndRange2;
    std::memcpy(segments, r.segments, sizeof segments);
}
