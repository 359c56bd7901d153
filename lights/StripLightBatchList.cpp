/*
 * Frees the batches of an owning list and copies a batch into the fixed-size record the shaders
 * read.
 */
#include "lights/StripLightBatchList.h"

#include "lights/StripLightBatch.h"

#include <algorithm>

StripLightBatchList::~StripLightBatchList()
{
    if (ownsBatches)
        Clear();
}

void StripLightBatchList::Clear()
{
    // A list that doesn't own its batches only forgets the pointers.
    if (ownsBatches)
        for (StripLightBatch* batch : batches)
            delete batch;
    batches.clear();
}

void StripLightBatch::FillRecord(StripLightRecord& record) const
{
    record.volume = matrix;
    std::copy(colour, colour + 3, record.colour);
    record.beamScale = spotScale;
    record.beamOffset = spotOffset;
    record.startRange = startRange;
    record.feetPerMetre = feetPerMetre;
    record.inverseEndRange2 = inverseEndRange2;
    // Capped at the record's capacity: 600 segments copy 512, and a null array gives 0. Entries
    // past segmentCount keep what the record held.
    const int32_t count = std::clamp(segmentCount, 0, int32_t(StripLightRecord::kMaxSegments));
    record.segmentCount = segments ? count : 0;
    for (int32_t i = 0; i < record.segmentCount; ++i)
        record.segments[i] = segments[i];
}
