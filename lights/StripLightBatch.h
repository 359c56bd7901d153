#pragma once

// One queued draw of the strip-light shaders: the lit box, the light's colour and beam, its
// ranges and up to 512 segments of its path. Strip lights and string lights build them when
// they rebuild; drawing only writes the colour and queues them.
#include "core/Mat4.h"
#include "render/StripLightRecord.h"

#include <cstdint>
#include <memory>

struct StripLightBatch
{
    Mat4 matrix = kIdentityMatrix;  // the cube -1..1 onto the lit box
    float colour[3] = {0, 0, 0};    // written before every queueing
    float spotScale = 0, spotOffset = 1;
    float startRange = 0;           // metres
    float feetPerMetre = 3.28084f;
    float inverseEndRange2 = 1;     // 1 / (end range in metres)^2
    std::unique_ptr<StripLightSegment[]> segments;
    int32_t segmentCount = 0;

    // The shaders' record of this batch.
    void FillRecord(StripLightRecord& record) const;
};
